// Painting of a cell's sunken frame: dark top and left, light bottom and right.
#include "model/mo_cell_top.h"

#include "model/mo_table_top.h"
#include "model/shown_size.h"
#include "model/so_cell.h"
#include "platform/dc.h"

namespace {

// The cell's frame inset: the table's spacing when it has a border (1 when the spacing is
// absent), 0 without a border.
int Inset(const TSOCell& cell)
{
    int d = ShownSize(cell.GetSpacingIfBorder());
    return d < 0 ? 1 : d;
}

bool HasBorder(const TSOCell& cell) { return cell.GetTableBorder() != 0; }

} // namespace

void TMOCellTop::Paint(TDC& dc)
{
    auto* cell = TStorageObject::AsCell(owner_);
    if (!cell)
        return;
    TFramePainter p(dc, *this);
    const TRect& r = rect_;
    if (!HasBorder(*cell)) {
        p.MoveTo(r.left, r.top);
        p.LineTo(p.colors.ghost, r.right, r.top);
        return;
    }
    int d = Inset(*cell);
    p.MoveTo(r.left, r.top + d);
    p.LineTo(p.colors.dark, r.right, r.top + d);
    p.LineTo(p.colors.light, r.right, r.bottom);
}

void TMOCellBottom::Paint(TDC& dc)
{
    auto* cell = TStorageObject::AsCell(owner_);
    if (!cell)
        return;
    TFramePainter p(dc, *this);
    const TRect& r = rect_;
    if (!HasBorder(*cell)) {
        p.MoveTo(r.left, r.bottom);
        p.LineTo(p.colors.ghost, r.left, r.top);
        return;
    }
    int d = Inset(*cell);
    int y = last_row_ ? r.bottom - d : r.bottom;
    p.MoveTo(r.right, y);
    p.LineTo(p.colors.light, r.left + d, y);
    p.LineTo(p.colors.dark, r.left + d, r.top);
}

// Up the left side and along the top; without a border the same path as a ghost line.
void TMOCellLeft::Paint(TDC& dc)
{
    auto* cell = TStorageObject::AsCell(owner_);
    if (!cell)
        return;
    TFramePainter p(dc, *this);
    const TRect& r = rect_;
    int d = Inset(*cell);  // 0 without a border
    TColor color = HasBorder(*cell) ? p.colors.dark : p.colors.ghost;
    p.MoveTo(r.left + d, r.bottom);
    p.LineTo(color, r.left + d, r.top + d);
    p.LineTo(color, r.right, r.top + d);
}

void TMOCellRight::Paint(TDC& dc)
{
    auto* cell = TStorageObject::AsCell(owner_);
    if (!cell || !HasBorder(*cell))
        return;
    TFramePainter p(dc, *this);
    const TRect& r = rect_;
    p.MoveTo(r.right, r.top);
    p.LineTo(p.colors.light, r.right, r.bottom);
    p.LineTo(p.colors.light, r.left, r.bottom);
}
