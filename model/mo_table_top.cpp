// Painting of the table bevel; what every frame piece shares.
#include "model/mo_table_top.h"

#include "model/so_layout.h"
#include "model/so_table.h"
#include <algorithm>

#include "model/shown_size.h"
#include "platform/dc.h"
#include "platform/pen.h"

namespace {

// The palette-relative flag of a colour value; it is complemented away with the colour bits.
constexpr uint32_t PaletteRelative = 0x02000000;

TColor PageBackground(const TManipulationObject& piece)
{
    TSOLayout* root = piece.GetRoot();
    return root ? root->GetBackgroundColor() : TColor::White;
}

// The table's border value as drawn: no border only at 0 (absent, -1, counts as a border).
bool HasBorder(const TSOTable& table) { return table.GetBorder() != 0; }

} // namespace

TFrameColors::TFrameColors(TColor background)
    : dark(TColor::Gray), light(background == TColor::White ? TColor::LtGray : TColor::White),
      ghost(TColor(~(background.GetValue() | PaletteRelative)))
{
}

TFramePainter::TFramePainter(TDC& dc, const TManipulationObject& piece)
    : colors(PageBackground(piece)), dc_(dc), saved_(dc.SaveDC()), clip_(dc.GetClipBox())
{
    dc_.SetBkMode(TRANSPARENT);
}

TFramePainter::~TFramePainter()
{
    dc_.RestoreDC(saved_);
}

void TFramePainter::MoveTo(int x, int y)
{
    position_ = TPoint(x, y);
}

namespace {

// The pixels from a to b, b left out, along one axis (coordinate of a, of b), cut to the range
// low .. high - 1; false when none is left. The cut line runs the same way.
bool CutLine(int& a, int& b, int low, int high)
{
    if (a < b) {
        a = std::max(a, low);
        b = std::min(b, high);
        return a < b;
    }
    const int first = std::min(a, high - 1);
    const int last = std::max(b + 1, low);
    a = first;
    b = last - 1;
    return first >= last;
}

} // namespace

void TFramePainter::LineTo(TColor color, int x, int y)
{
    TPoint a = position_;
    TPoint b(x, y);
    position_ = b;
    if (a == b)
        return;
    if (a.y == b.y) {
        if (a.y < clip_.top || a.y >= clip_.bottom || !CutLine(a.x, b.x, clip_.left, clip_.right))
            return;
    } else if (a.x == b.x) {
        if (a.x < clip_.left || a.x >= clip_.right || !CutLine(a.y, b.y, clip_.top, clip_.bottom))
            return;
    }
    dc_.SelectObject(TPen(color));
    dc_.MoveTo(a.x, a.y);
    dc_.LineTo(b.x, b.y);
}

// The lit top band, mitred at its right end where the shadow takes over.
void TMOTableTop::Paint(TDC& dc)
{
    auto* table = TStorageObject::AsTable(owner_);
    if (!table || !HasBorder(*table))
        return;
    TFramePainter p(dc, *this);
    const TRect& r = rect_;
    for (int i = 0; i < r.Height(); ++i) {
        p.MoveTo(r.left - 1, r.top + i);
        p.LineTo(p.colors.light, r.right - i - 1, r.top + i);
        p.LineTo(p.colors.dark, r.right - i - 1, r.bottom);
    }
}

// The shadowed bottom band, mitred at its left end; its first rows (the cell spacing) stay empty.
void TMOTableBottom::Paint(TDC& dc)
{
    auto* table = TStorageObject::AsTable(owner_);
    if (!table)
        return;
    TFramePainter p(dc, *this);
    const TRect& r = rect_;
    const int sp = ShownSize(table->GetCellSpacing());
    if (!HasBorder(*table)) {
        p.MoveTo(r.left + 1, r.top + sp);
        p.LineTo(p.colors.ghost, r.right, r.top + sp);
        return;
    }
    int h = r.Height();
    for (int i = sp; i < h; ++i) {
        p.MoveTo(r.right, r.top + i);
        p.LineTo(p.colors.dark, r.left + h - i - 1, r.top + i);
        p.LineTo(p.colors.light, r.left + h - i - 1, r.top - 1);
    }
}

void TMOTableLeft::Paint(TDC& dc)
{
    auto* table = TStorageObject::AsTable(owner_);
    if (!table || !HasBorder(*table))
        return;
    TFramePainter p(dc, *this);
    const TRect& r = rect_;
    for (int i = 0; i < r.Width(); ++i) {
        p.MoveTo(r.left + i, r.bottom);
        p.LineTo(p.colors.light, r.left + i, r.top - 1);
    }
}

// The right band; its first columns (the cell spacing) stay empty.
void TMOTableRight::Paint(TDC& dc)
{
    auto* table = TStorageObject::AsTable(owner_);
    if (!table)
        return;
    TFramePainter p(dc, *this);
    const TRect& r = rect_;
    if (!HasBorder(*table)) {
        p.MoveTo(r.left, r.top);
        p.LineTo(p.colors.ghost, r.left, r.bottom);
        return;
    }
    for (int i = ShownSize(table->GetCellSpacing()); i < r.Width(); ++i) {
        p.MoveTo(r.left + i, r.top);
        p.LineTo(p.colors.dark, r.left + i, r.bottom);
    }
}
