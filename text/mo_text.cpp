/*
 * Draws one line of a text block, finds the character at an x position and places the caret before
 * a character. The line holds only the inclusive range start_ to end_; string and style records
 * are read from the owning text object and walked index for index, so there must be a record for
 * each character. Because end_ may lie past the string, the walks clamp it first. Painting and hit
 * testing make a record's font current through FontBuilder before they draw or measure with it,
 * and both start from StartX, so that they agree. The methods at the end measure with whatever
 * font the view's context has.
 */
#include "text/mo_text.h"

#include <algorithm>
#include <memory>

#include "model/page_view.h"
#include "model/storage_object_anchor.h"
#include "model/storage_object_main.h"
#include "model/view_dc.h"
#include "platform/caret.h"
#include "platform/dc.h"
#include "platform/message_bar.h"
#include "text/font_builder.h"
#include "text/storage_object_text.h"

namespace {

// A tab is measured as a blank, so it is drawn as one.
std::string RunText(const std::string& text, int start, int end)
{
    // The end is exclusive here, unlike end_.
    std::string run = text.substr(size_t(start), size_t(end - start));
    std::replace(run.begin(), run.end(), '\t', ' ');
    return run;
}

} // namespace

// Such an image is painted at a distance from the line's right edge and takes no width in the flow
// of characters; null gives false.
bool IsFloatedImage(TStorageObject* element)
{
    return element && element->GetKind() == ElementKind::Image && element->GetAlign() == AlignCodeRight &&
        element->GetLineOffset() > 0;
}

void DestroyTextCaret()
{
    Caret().Destroy();
}

// A page has one for every line of its text: 48 bytes is the allocator's size class below 56.
static_assert(sizeof(TMOText) <= 48);

TMOText::TMOText(TStorageObjectText* owner, int start, int end)
    : TManipulationObject(owner), start_(start), end_(end)
{
}

// The cast is unchecked and relies on the constructor, which accepts only a TStorageObjectText as
// owner.
TStorageObjectText* TMOText::OwnerText() const { return static_cast<TStorageObjectText*>(owner_); }

const std::string& TMOText::GetString() const
{
    return OwnerText()->GetString();
}

const TCharRecords& TMOText::GetCharData() const
{
    return OwnerText()->GetCharData();
}

// The offset of a centred line is added here and not stored in rect_, so code that needs the first
// character's x must call this instead of reading rect_.left.
int TMOText::StartX()
{
    const bool shifted = OwnerText()->GetStyle() != TextKind::RawHtml && OwnerText()->IsCenteredInherited();
    return rect_.left + (shifted ? x_offset_ : 0);
}

// Reads the widths of FontBuilder's current entry, so the caller must have selected the font of
// the record at this position. An element counts with its own width.
int TMOText::AdvanceAt(int position)
{
    const TCharData& r = GetCharData()[size_t(position)];
    if (r.element)
        return IsFloatedImage(r.element) ? 0 : r.element->GetSize().cx;
    const auto c = static_cast<unsigned char>(GetString()[size_t(position)]);
    if (c == '\t')
        return FontBuilder.CharExtra() + FontBuilder.CharWidth(' ');
    return FontBuilder.CharWidth(c);
}

void TMOText::Paint(TDC& dc)
{
    const int length = int(GetString().size());
    if (start_ >= length)
        return;
    // The last character drawn, inclusive: with end_ 10 and a string of 8 characters it is 7.
    const int end = std::min(end_, length - 1);
    if (dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER) {
        PaintForPrinter(dc);
        return;
    }
    const int saved = dc.SaveDC();
    TSOLayout* root = GetRoot();
    const TColor text_color = root ? root->GetTextColor() : TColor::Black;
    const TColor link_color = root ? root->GetLinkColor() : TColor::Black;
    const TStorageObjectMain* page = TStorageObject::AsMain(root);
    const TColor target_color = page ? page->GetTargetColor() : link_color;
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(root ? root->GetBackgroundColor() : TColor::White);
    dc.SetTextColor(text_color);
    const bool raw = OwnerText()->GetStyle() == TextKind::RawHtml;
    if (raw) {
        // Kept markup shows as black text in a white box, whatever the page's colours.
        dc.SetBkColor(TColor::White);
        dc.SetTextColor(TColor::Black);
        dc.FillRect(rect_, TBrush(TColor::White));
    }
    dc.IntersectClipRect(rect_.InflatedBy(-1, -1));

    const auto& records = GetCharData();
    TCharData current = records[size_t(start_)];
    // With these bits cleared, a first character that is selected differs from current, so the
    // style test in the loop sets marked before anything is drawn.
    current.styleFlags &= ~(CharStyle::Blink | CharStyle::Selected);
    bool marked = false;
    FontBuilder.SelectFont(dc, records[size_t(start_)]);
    // Text stands on the baseline and moves the pen, so elements paint where the text left off.
    dc.SetTextAlign(TA_BASELINE | TA_UPDATECP);
    dc.MoveTo(StartX(), rect_.top + baseline_);

    int g = start_;              // first character of the run not drawn yet
    TStorageObject* link = nullptr;
    TColor normal_color = text_color;
    // Characters are gathered into runs and drawn when something changes. For "abcd" with only
    // "cd" bold, p = 2 draws 0 to 2 in the old font and sets g to 2; the call after the loop draws
    // 2 to 4.
    for (int p = start_; p <= end; ++p) {
        const TCharData& r = records[size_t(p)];
        // A run ends before p; an element is never part of one.
        auto end_run = [&] {
            // At an element the run before it is already drawn and g is p + 1; drawing again would
            // pass a start beyond the end.
            if (g != p && !r.element)
                DrawRun(dc, p, g, marked);
            g = r.element ? p + 1 : p;
        };
        if (r.element) {
            if (g != p)
                DrawRun(dc, p, g, marked);
            const bool selected = (r.styleFlags & CharStyle::Selected) != 0;
            const int x0 = dc.GetCurrentPosition().x;
            const bool floated = IsFloatedImage(r.element);
            const TPoint pen = dc.GetCurrentPosition();
            // A floated image is painted away from the text, and the pen is put back afterwards so
            // that the following characters continue where the text stopped.
            if (floated)
                dc.MoveTo(rect_.right - r.element->GetLineOffset(), pen.y);
            r.element->Paint(dc, rect_);
            // Painting the element may have used another font, so the record's own is made current
            // again.
            FontBuilder.SelectFont(dc, r);
            if (floated)
                dc.MoveTo(pen);
            if (selected)
                dc.InvertRect(TRect(x0, rect_.top, dc.GetCurrentPosition().x, rect_.bottom));
            g = p + 1;
        }
        if (r.anchor && r.anchor != link) {
            end_run();
            // Saved only on entering from plain text; between two adjoining links the context
            // holds the first link's colour, which must not be taken for the normal one.
            if (!link)
                normal_color = dc.GetTextColor();
            const TStorageObjectAnchor* anchor = TStorageObject::AsAnchor(r.anchor);
            dc.SetTextColor(anchor && !anchor->GetName().empty() ? target_color : link_color);
            link = r.anchor;
        } else if (link && !r.anchor) {
            end_run();
            dc.SetTextColor(normal_color);
            link = nullptr;
        }
        // In this and the next two tests the pending run is drawn before the new font is selected.
        // If several values change at once, the first test draws and moves g to p, so the others
        // draw nothing more.
        if (r.sizeCode != current.sizeCode) {
            end_run();
            current.sizeCode = r.sizeCode;
            FontBuilder.SelectFont(dc, r);
        }
        if (r.sizeDelta != current.sizeDelta) {
            end_run();
            current.sizeDelta = r.sizeDelta;
            FontBuilder.SelectFont(dc, r);
        }
        if (r.styleFlags != current.styleFlags) {
            end_run();
            current.styleFlags = r.styleFlags;
            marked = (r.styleFlags & CharStyle::Selected) != 0;
            FontBuilder.SelectFont(dc, r);
        }
    }
    // Skipped when the line ends in an element, which leaves g at end + 1.
    if (g <= end)
        DrawRun(dc, end + 1, g, marked);
    // This also brings back the earlier font, behind FontBuilder's back; SelectFont notices
    // because it checks the context's current font.
    dc.RestoreDC(saved);
}

// The exclusive end comes before the start in the parameters.
void TMOText::DrawRun(TDC& dc, int end, int start, bool marked)
{
    const std::string run = RunText(GetString(), start, end);
    if (!marked) {
        // With TA_UPDATECP the coordinates are ignored: text starts at the pen and moves it on.
        dc.TextOut(0, 0, run);
        return;
    }
    const TPoint pen = dc.GetCurrentPosition();
    const TRect box(pen.x, rect_.top, pen.x + dc.GetTextExtent(run).cx, rect_.bottom - 1);
    // The previous colours are put back below, so a following unmarked run keeps its link or text
    // colour.
    const TColor background = dc.SetBkColor(TColor::Black);
    const TColor foreground = dc.SetTextColor(TColor::White);
    dc.ExtTextOut(pen.x, pen.y, ETO_OPAQUE, &box, run);
    dc.SetBkColor(background);
    dc.SetTextColor(foreground);
}

// Walks the advances until a character's right edge reaches x. With round, a point past the middle
// gives the next position: for a character from 10 to 18, x = 14 gives p and x = 15 gives p + 1,
// but the last character never rounds up. An x beyond the text, or an empty line, gives end_.
int TMOText::PositionAtX(int x, bool round)
{
    const int end = std::min(end_, int(GetString().size()) - 1);
    if (start_ > end)
        return end_;
    std::unique_ptr<TDC> dc = ViewDC(GetView());
    const auto& records = GetCharData();
    TCharData current = records[size_t(start_)];
    FontBuilder.SelectFont(*dc, current);
    int x0 = StartX();
    for (int p = start_; p <= end; ++p) {
        const TCharData& r = records[size_t(p)];
        if (!r.SameStyle(current)) {
            current = r;
            FontBuilder.SelectFont(*dc, r);
        }
        // A floated image is tested against its own rectangle, since it lies outside the running
        // x0.
        if (IsFloatedImage(r.element)) {
            const TRect image = r.element->GetPieces().empty() ? TRect() : r.element->GetPieces().front()->GetRect();
            if (image.left <= x && x <= image.right)
                return p;
            continue;
        }
        const int x1 = x0 + AdvanceAt(p);
        if (x1 >= x)
            return round && (x1 - x0) / 2 + x0 < x && p != end ? p + 1 : p;
        x0 = x1;
    }
    return end_;
}

// Does more than compute: it scrolls the view to show the position and replaces the caret. The
// returned point is not reduced by the scroll position, while the caret's is. A line that starts
// past the text returns early, with neither scrolling nor caret.
TPoint TMOText::PointAtPosition(int position)
{
    const int length = int(GetString().size());
    if (start_ >= length)
        return rect_.TopLeft();
    TPageView* view = GetView();
    std::unique_ptr<TDC> dc = ViewDC(view);
    const auto& records = GetCharData();
    TCharData current = records[size_t(start_)];
    FontBuilder.SelectFont(*dc, current);

    TPoint scroll;
    TSize unit(1, 1);
    TRect client;
    if (view) {
        scroll = view->GetScrollPos();
        unit = view->GetScrollUnit();
        client = view->GetClientRect();
        // The line comes into view: 2 pixels below the window's top, or above its bottom.
        const int scroll_y = scroll.y * unit.cy;
        // With one-pixel units, scroll_y 150 and a client bottom of 300, a line top of 100 gives
        // 98, and a line bottom of 500 gives 150 + 502 - 150 - 300 = 202.
        int y = scroll_y;
        if (rect_.top - 2 < scroll_y && rect_.Height() < client.Height())
            y = std::max(rect_.top - 2, 0);
        else if (rect_.bottom + 2 > client.bottom + scroll_y)
            y += rect_.bottom + 2 - scroll_y - client.bottom;
        view->ScrollTo(scroll.x, y / std::max(unit.cy, 1));
        // Read back, so that the caret is placed by the position the view really took.
        scroll = view->GetScrollPos();
    }

    int x = StartX();
    // The sum stops before this character, so x is its left edge; a position past the text counts
    // as the last character.
    const int stop = std::min(position, length - 1);
    for (int p = start_; p < stop; ++p) {
        const TCharData& r = records[size_t(p)];
        if (!r.SameStyle(current)) {
            current = r;
            FontBuilder.SelectFont(*dc, r);
        }
        x += AdvanceAt(p);
    }

    int width = 2 * GetSystemMetrics(SM_CXBORDER);
    if (StatusBar && StatusBar->IsOvertype() && stop >= 0) {
        // Overtype: the caret covers what it would replace.
        const TCharData& r = records[size_t(stop)];
        if (r.element) {
            width = r.element->GetPieces().empty() ? 0 : r.element->GetPieces().front()->GetRect().Width();
        } else {
            // The loop ended before this character, so its font may not be current yet.
            FontBuilder.SelectFont(*dc, r);
            width = AdvanceAt(stop);
        }
    }

    if (view) {
        const int scroll_x = scroll.x * unit.cx;
        if (x > scroll_x + client.right || x < scroll_x) {
            view->ScrollTo(x / std::max(unit.cx, 1), scroll.y);
            scroll = view->GetScrollPos();
        }
    }
    // A caret gets its size when created, so a new width or height needs a new caret.
    Caret().Hide();
    Caret().Destroy();
    Caret().Create(width, rect_.Height() - 1);
    Caret().SetPos(TPoint(x - scroll.x * unit.cx, rect_.top - scroll.y * unit.cy));
    Caret().Show();
    return TPoint(x, rect_.top);
}

int TMOText::GetAscent() const
{
    TEXTMETRIC tm;
    ViewDC(GetView())->GetTextMetrics(tm);
    return tm.tmAscent + tm.tmExternalLeading;
}

// Measures the whole range in the one font the view's context has, without regard to the records'
// styles; an empty range has width 0.
void TMOText::Measure()
{
    std::unique_ptr<TDC> dc = ViewDC(GetView());
    TEXTMETRIC tm;
    dc->GetTextMetrics(tm);
    const int end = std::min(end_, int(GetString().size()) - 1);
    const int width = end >= start_ ? dc->GetTextExtent(std::string_view(GetString()).substr(size_t(start_), size_t(end - start_ + 1))).cx : 0;
    rect_.bottom = rect_.top + tm.tmExternalLeading + tm.tmHeight;
    rect_.right = rect_.left + width + dc->GetTextCharacterExtra();
}

// The rectangle becomes one pixel higher than the value returned: leading 0 and height 16 give a
// rectangle of 17 and return 16.
int TMOText::MeasureHeight()
{
    std::unique_ptr<TDC> dc = ViewDC(GetView());
    TEXTMETRIC tm;
    dc->GetTextMetrics(tm);
    rect_.bottom = rect_.top + tm.tmExternalLeading + tm.tmHeight + 1;
    return tm.tmExternalLeading + tm.tmHeight;
}
