// The scroller's position, range and steps.
#include "platform/scroller.h"

#include <algorithm>

#include "platform/dc.h"
#include "platform/scroll_bar.h"
#include "platform/window.h"

namespace {

// The new position for a scroll request of one bar; the old one for a request that moves nothing.
long ScrollTarget(unsigned code, int thumbPos, long pos, long range, int line, int page)
{
    switch (code) {
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumbPos;
    case SB_TOP: return 0;
    case SB_BOTTOM: return range;
    default: return pos;
    }
}

} // namespace

// Units of at least 1 keep SetPageSize from dividing by zero, and ranges of at least 0 give
// ScrollTo valid clamp bounds.
TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window), XRange(std::max(xRange, 0L)), YRange(std::max(yRange, 0L)), XUnit(std::max(xUnit, 1)),
      YUnit(std::max(yUnit, 1))
{
    SetPageSize();
}

void TScroller::SetUnits(int xUnit, int yUnit)
{
    XUnit = std::max(xUnit, 1);
    YUnit = std::max(yUnit, 1);
    SetPageSize();
}

void TScroller::SetRange(long xRange, long yRange)
{
    XRange = std::max(xRange, 0L);
    YRange = std::max(yRange, 0L);
    // Scrolling to the present position clamps it to the new range; if it still fits, ScrollTo
    // returns without a repaint.
    ScrollTo(XPos, YPos);
}

void TScroller::SetPageSize()
{
    if (!Window)
        return;
    const TRect client = Window->GetClientRect();
    // The division drops a partly visible unit: 100 pixels at 16 per unit give a page of 6.
    XPage = client.Width() / XUnit;
    YPage = client.Height() / YUnit;
}

void TScroller::ScrollTo(long x, long y)
{
    x = std::clamp(x, 0L, XRange);
    y = std::clamp(y, 0L, YRange);
    // A request that is already at its end, or one that moves nothing, such as SB_ENDSCROLL, stops
    // here without a repaint.
    if (x == XPos && y == YPos)
        return;
    XPos = x;
    YPos = y;
    if (Window) {
        Window->Invalidate(false);
        Window->UpdateWindow();
    }
}

void TScroller::HScroll(unsigned code, int thumbPos)
{
    // The target may lie outside the range: a page up from 3 with a page of 10 gives -7, which
    // ScrollTo brings back to 0.
    ScrollTo(ScrollTarget(code, thumbPos, XPos, XRange, XLine, XPage), YPos);
}

void TScroller::VScroll(unsigned code, int thumbPos)
{
    ScrollTo(XPos, ScrollTarget(code, thumbPos, YPos, YRange, YLine, YPage));
}

void TScroller::BeginView(TDC& dc, TRect& rect) const
{
    // At position 10 with 8-pixel units the offset is 80: the origin moves to -80, so page pixel
    // 80 falls on the client's left edge, and a rect from 0 to 100 becomes 80 to 180.
    const TPoint offset(int(XPos * XUnit), int(YPos * YUnit));
    dc.SetViewportOrg(TPoint(-offset.x, -offset.y));
    rect.Offset(offset.x, offset.y);
}
