/*
 * Draws and erases an element's frame, keeping the pixels it covers in one map keyed by the
 * frame's address. DrawFrame samples the border before its first stroke and EraseFrame writes the
 * samples back; both walk BorderPixels, so sample i belongs to point i. The rectangle must
 * therefore stay the same between the two, which is why Set, Offset and assignment discard the
 * samples first. The any_saved_ flag mirrors whether the map has entries and must change together
 * with it.
 */
#include "model/ch_rect.h"

#include <algorithm>
#include <unordered_map>

#include "model/page_view.h"
#include "model/so_layout.h"
#include "platform/dc.h"

namespace {

// The page root's background picture state and colour; no picture and black without a root.
struct TPageLook {
    bool background = false;
    TColor color;
};

TPageLook LookOf(TPageView* view)
{
    TSOLayout* root = view ? view->GetRoot() : nullptr;
    if (!root)
        return {};
    return { root->GetShowBackground(), root->GetBackgroundColor() };
}

using TSavedPixels = std::unordered_map<const TChRect*, std::vector<TColor>>;

// The saved pixels of every frame that has some. Never destroyed, so that a frame that goes at
// the program's end after the others still finds it.
TSavedPixels& Saved()
{
    static TSavedPixels& saved = *new TSavedPixels();
    return saved;
}

}

void TChRect::DropSavedPixels()
{
    TSavedPixels& saved = Saved();
    saved.erase(this);
    // Other frames may still have entries, so the flag follows the map instead of simply going
    // false.
    any_saved_ = !saved.empty();
}

// The span views the vector inside the map, so it is valid only until this frame's entry is
// dropped.
std::span<const TColor> TChRect::GetSavedPixels() const
{
    const TSavedPixels& saved = Saved();
    auto found = saved.empty() ? saved.end() : saved.find(this);
    return found == saved.end() ? std::span<const TColor>() : std::span<const TColor>(found->second);
}

TChRect& TChRect::operator=(const TChRect& other)
{
    Set(other.left, other.top, other.right, other.bottom);
    return *this;
}

void TChRect::Set(int l, int t, int r, int b)
{
    FreeSavedPixels();
    TRect::Set(l, t, r, b);
}

void TChRect::Offset(int dx, int dy)
{
    FreeSavedPixels();
    TRect::Offset(dx, dy);
}

std::vector<TPoint> TChRect::BorderPixels() const
{
    std::vector<TPoint> points;
    int width = Width();
    int height = Height();
    if (width <= 0 || height <= 0)
        return points;
    // An upper bound, as corners count twice: a 4 by 3 rectangle reserves 14 and yields 4 + 4 + 1
    // + 1 = 10 points.
    points.reserve(size_t(2 * (width + height)));
    for (int x = left; x < right; ++x)
        points.emplace_back(x, top);
    if (height > 1) {
        for (int x = left; x < right; ++x)
            points.emplace_back(x, bottom - 1);
    }
    // The rows already hold the corners, so the columns leave out the first and last y.
    for (int y = top + 1; y < bottom - 1; ++y)
        points.emplace_back(left, y);
    if (width > 1) {
        for (int y = top + 1; y < bottom - 1; ++y)
            points.emplace_back(right - 1, y);
    }
    return points;
}

void TChRect::DrawFrame(TDC& dc, TPageView* view, int style)
{
    if (style == 0 || IsEmpty())
        return;
    TPageLook look = LookOf(view);
    // Samples from an earlier draw are kept: sampling again before an erase would record the
    // frame's own colours as the page.
    if (look.background && GetSavedPixels().empty()) {
        const std::vector<TPoint> points = BorderPixels();
        std::vector<TColor>& pixels = Saved()[this];
        any_saved_ = true;
        pixels.reserve(points.size());
        for (const TPoint& p : points)
            pixels.push_back(dc.GetPixel(p));
    }
    dc.SaveDC();
    if (style == 1) {
        dc.SelectObject(TPen(TColor::White));
        // One clockwise path from the bottom left; the pen changes at the top right corner while
        // the current position carries over.
        dc.MoveTo(left, bottom - 1);
        dc.LineTo(left, top);
        dc.LineTo(right - 1, top);
        dc.SelectObject(TPen(TColor::Gray));
        dc.LineTo(right - 1, bottom - 1);
        dc.LineTo(left, bottom - 1);
    } else {
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(TBrush::Null());
        // Each channel is mirrored, so a page of (255, 255, 192) gets dots of (0, 0, 63); without
        // a root, black gives white.
        TColor inverse(255 - look.color.Red(), 255 - look.color.Green(), 255 - look.color.Blue());
        dc.SelectObject(TPen(inverse, 1, PS_DOT));
        dc.Rectangle(left, top, right, bottom);
    }
    dc.RestoreDC();
}

void TChRect::EraseFrame(TDC& dc, TPageView* view)
{
    TPageLook look = LookOf(view);
    const std::span<const TColor> saved = GetSavedPixels();
    if (IsEmpty()) {
        // No frame was drawn: nothing to take away.
    } else if (look.background && !saved.empty()) {
        std::vector<TPoint> points = BorderPixels();
        // The smaller count keeps the index inside both arrays even if they differ in length.
        size_t count = std::min(points.size(), saved.size());
        for (size_t i = 0; i < count; ++i)
            dc.SetPixel(points[i], saved[i]);
    } else {
        // Also reached with a background picture when this frame has no samples, as when it was
        // drawn before the picture was shown.
        dc.SaveDC();
        dc.SelectObject(TBrush::Null());
        dc.SelectObject(TPen(look.color));
        dc.Rectangle(left, top, right, bottom);
        dc.RestoreDC();
    }
    // Must come last, since saved still points into the map entry that this removes.
    FreeSavedPixels();
}
