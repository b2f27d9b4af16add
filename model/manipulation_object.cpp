/*
 * Gives screen objects their shared behaviour: finding their surroundings, resizing and drawing
 * imitation scroll bars. A piece stores only its owner and rectangle; view, root and application
 * are looked up through the owner at each call, and a missing link in that chain gives null. The
 * scroll bars are built from system metrics, colours and arrow bitmaps, and nothing of them is
 * kept between calls.
 */
#include "model/manipulation_object.h"

#include "model/editor_app.h"
#include "model/page_view.h"
#include "model/storage_object.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/system_metrics.h"

namespace {

// A system arrow picture stretched from its own size into the arrow's rectangle.
void DrawArrow(TDC& dc, int id, const TRect& dest)
{
    TBitmap arrow = GetSystemBitmap(id);
    TMemoryDC source(arrow);
    dc.StretchBlt(dest, source, TRect(TPoint(), arrow.Size()));
}

// The thumb: a raised button face, shadow along its right and bottom, highlight along its left
// and top.
TBitmap MakeThumb()
{
    // A line leaves out its end point. For a 17 by 17 thumb the shadow runs down column 15 from y
    // 1 to 14, then along row 15 from x 15 to 1; the highlight covers column 1 and row 1. The
    // outermost pixels keep the face colour.
    int w = GetSystemMetrics(SM_CXHTHUMB);
    int h = GetSystemMetrics(SM_CYVTHUMB);
    TBitmap thumb(w, h);
    TMemoryDC dc(thumb);
    dc.FillRect(TRect(0, 0, w, h), TBrush(GetSysColor(COLOR_BTNFACE)));
    dc.SelectObject(TPen(GetSysColor(COLOR_BTNSHADOW)));
    dc.MoveTo(w - 2, 1);
    dc.LineTo(w - 2, h - 2);
    dc.LineTo(0, h - 2);
    dc.SelectObject(TPen(GetSysColor(COLOR_BTNHIGHLIGHT)));
    dc.MoveTo(1, h - 3);
    dc.LineTo(1, 1);
    dc.LineTo(w - 2, 1);
    return thumb;
}

// The thumb is built again for every drawing, so a change of system colours or metrics shows at
// the next paint.
void DrawThumb(TDC& dc, const TPoint& at)
{
    TBitmap thumb = MakeThumb();
    TMemoryDC source(thumb);
    dc.BitBlt(TRect(at, thumb.Size()), source, TPoint());
}

}

TPageView* TManipulationObject::GetView() const
{
    return owner_ ? owner_->GetView() : nullptr;
}

int TManipulationObject::GetCursor()
{
    // Without a view there is no application to ask, and the arrow is the answer.
    TEditorApp* app = GetApp();
    return app && app->IsMoving() ? MoveCursorKeepId : ArrowCursorId;
}

TSOLayout* TManipulationObject::GetRoot() const
{
    TPageView* view = GetView();
    return view ? view->GetRoot() : nullptr;
}

void TManipulationObject::SetSize(int cx, int cy)
{
    // The right and bottom edges lie just outside the piece: left 10 with cx 5 gives right 15.
    rect_.right = rect_.left + cx;
    rect_.bottom = rect_.top + cy;
}

void TManipulationObject::Inflate(int dx, int dy)
{
    rect_.right += dx;
    rect_.bottom += dy;
}

void TManipulationObject::DrawScrollBars(TDC& dc, const TRect& rect, unsigned flags)
{
    bool active = (flags & ScrollBarActive) != 0;
    TColor bar = GetSysColor(COLOR_SCROLLBAR);
    // Paired with the RestoreDC at the end, so the brush and pen chosen here do not leak into the
    // caller's drawing; a return in between would break that.
    dc.SaveDC();
    dc.SelectObject(TBrush(active ? bar : TColor::White));
    dc.SelectObject(TPen(bar));
    if (flags & ScrollBarVertical) {
        int width = GetSystemMetrics(SM_CXVSCROLL);
        int height = GetSystemMetrics(SM_CYVSCROLL);
        // The thumb needs space left over between both arrows. With all metrics 17, a 40 high
        // rectangle has no room (51 is not below 40) but keeps full arrows; one 20 high shrinks
        // them to 10 each so that they do not overlap.
        bool room = GetSystemMetrics(SM_CYVTHUMB) + 2 * height < rect.Height();
        if (!room && 2 * height > rect.Height())
            height = rect.Height() / 2;
        // The frame lies one pixel outside rect on every side, as Rectangle leaves out its right
        // and bottom edges.
        dc.Rectangle(rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
        DrawArrow(dc, active ? OBM_UPARROW : OBM_UPARROWI, TRect(TPoint(rect.left - 1, rect.top), TSize(width, height)));
        DrawArrow(dc, active ? OBM_DNARROW : OBM_DNARROWI,
                  TRect(TPoint(rect.left - 1, rect.bottom - height - 1), TSize(width, height)));
        // The thumb has a fixed place, one thumb height below the top; it does not follow any
        // scroll position.
        if (active && room)
            DrawThumb(dc, { rect.left - 1, rect.top + GetSystemMetrics(SM_CYVTHUMB) });
    }
    if (flags & ScrollBarHorizontal) {
        int width = GetSystemMetrics(SM_CXHSCROLL);
        int height = GetSystemMetrics(SM_CYHSCROLL);
        // Here the thumb is counted as one more arrow width.
        bool room = 3 * width < rect.Width();
        if (!room && 2 * width > rect.Width())
            width = rect.Width() / 2;
        dc.Rectangle(rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
        DrawArrow(dc, active ? OBM_LFARROW : OBM_LFARROWI, TRect(TPoint(rect.left, rect.top - 1), TSize(width, height)));
        DrawArrow(dc, active ? OBM_RGARROW : OBM_RGARROWI,
                  TRect(TPoint(rect.right - width - 1, rect.top - 1), TSize(width, height)));
        if (active && room)
            DrawThumb(dc, { rect.left + GetSystemMetrics(SM_CXHTHUMB), rect.top - 1 });
    }
    dc.RestoreDC();
}

TEditorApp* TManipulationObject::GetApp() const
{
    TPageView* view = GetView();
    return view ? view->GetApp() : nullptr;
}
