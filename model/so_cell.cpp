// The table cell: writing, layout inside its frame, alignment in its row, mouse routing, commands.
#include "model/so_cell.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "model/column_widths.h"
#include "model/dialog_factory.h"
#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/mo_cell_top.h"
#include "model/page_view.h"
#include "model/shown_size.h"
#include "model/so_table.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "resources/string_table.h"
#include "settings/app_data.h"

namespace {

// Indexes into pieces_, in the order the constructor adds the lines.
enum { TopLine, BottomLine, LeftLine, RightLine };

// Widths that mark the measuring layouts: right 1 asks for the minimum, right 32000 for the
// unwrapped width (anything from 31999 up counts as unlimited).
constexpr int UnlimitedRight = 31999;

// Command of the cell's popup menu.
constexpr int CmCellProperties = 19144;

// Dialog resources of the column-width dialog by table type.
constexpr int DlgColumnPixels = 100;
constexpr int DlgColumnPercent = 14;
constexpr int DlgColumnFreeForm = 6;

} // namespace

// The four lines must go in first and in this order: Line, AlignInRow and the unchecked cast in
// BottomFrame all reach them by index.
TSOCell::TSOCell(TSOTable* table, TPageView* view) : TSOLayout(table, view)
{
    pieces_.UseRoom(piece_room_);
    pieces_.emplace_back(&top_line_);
    pieces_.emplace_back(&bottom_line_);
    pieces_.emplace_back(&left_line_);
    pieces_.emplace_back(&right_line_);
}

TSOTable* TSOCell::GetTable() const
{
    return AsTable(parent_);
}

TRect TSOCell::Line(int index) const
{
    return pieces_[index]->GetRect();
}

TMOCellBottom* TSOCell::BottomFrame() const
{
    return static_cast<TMOCellBottom*>(pieces_[BottomLine].get());
}

// A negative span or width means absent and is not written. The alignment starts as Top, so a cell
// that was never aligned still writes VALIGN. The amounts added to column are fixed estimates,
// whatever the number of digits.
int TSOCell::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    TPageOut out(os);
    if (IsCentered())
        out += "<CENTER>";
    column = 0;
    out += "<TD";
    if (col_span_ >= 0) {
        WriteAttribute(out, "COLSPAN", std::to_string(col_span_));
        column += 12;
    }
    if (row_span_ >= 0) {
        WriteAttribute(out, "ROWSPAN", std::to_string(row_span_));
        column += 12;
    }
    int width = GetColumnWidth();
    if (width >= 0) {
        WriteAttribute(out, "WIDTH", std::to_string(width) + (GetColumnWidthType() == CW_PERCENT ? "%" : ""));
        column += 12;
    }
    if (valign_ >= 0) {
        if (valign_ == CellAlign::Bottom) {
            WriteAttribute(out, "VALIGN", "BOTTOM");
            column += 18;
        } else if (valign_ == CellAlign::Middle || valign_ == CellAlign::ReadMiddle) {
            // The reader's code 2 and the command's code 10 are both written as CENTER.
            WriteAttribute(out, "VALIGN", "CENTER");
            column += 18;
        } else {
            WriteAttribute(out, "VALIGN", "TOP");
            column += 15;
        }
    }
    if (!ExtraAttributes().empty()) {
        out += ' ';
        ++column;
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += ">\n";
    for (auto& child : children_)
        child->WriteHtml(out.Stream(), folder, column);
    out += "\n</TD>\n";
    if (IsCentered())
        out += "</CENTER>";
    column = 0;
    return column;
}

// The child's own answer wins when it has one. Otherwise the result is a right edge: a child 80
// wide laid out from 10 gives 10 + 80 + 5 = 95.
int TSOCell::NaturalWidth(TStorageObject* child, int left)
{
    if (int width = child->GetNaturalWidth(); width >= 0)
        return width;
    // A nested table reaches beyond its frame by its margins: its own rectangle says where it ends.
    if (AsTable(child))
        return child->GetFrameRect().right + 5;
    return left + child->GetSize().cx + 5;
}

// Lays the children out inside the inner edges, reports a width to the table, then places the four
// lines around the result. AlignInRow and MarkLastRow adjust those lines, so they have to come
// after this.
void TSOCell::Format(int left, int right)
{
    if (children_.empty() && empty_text_maker_)
        AddChild(empty_text_maker_(this, view_));
    TSOTable* table = GetTable();
    int t = GetColumnWidthType();
    int v = GetColumnWidth();
    TSOLayout::Format(left, right);
    // From here on the edges are the ones held after the base layout, not the arguments.
    left = left_edge_;
    right = right_edge_;
    widest_right_ = right;

    // Without a table, or with a negative (absent) setting, spacing and padding become 1; a
    // written 0 stays 0.
    int sp = table ? ShownSize(table->GetCellSpacing()) : -1;
    int pad = table ? ShownSize(table->GetCellPadding()) : -1;
    if (sp < 0)
        sp = 1;
    if (pad < 0)
        pad = 1;
    v = ShownSize(v);
    // The width the column setting asks for, 0 for none. In a table of effective width 600, 25
    // percent asks for 150; 100 percent or more asks for the whole 600.
    int want = 0;
    if (t == CW_PERCENT && table && table->GetTableWidth() > 0) {
        int eff = table->GetEffectiveWidth();
        want = v < 100 ? eff * v / 100 : eff;
    } else if (t != CW_PERCENT && v > 0) {
        want = v;
    }

    const int minCell = AppData.GetInt(AppKey::MinimumTableCellWidth);
    const int top = current_y_;
    const int innerLeft = left + sp + pad + 1;
    int innerRight = right - pad - 1;
    // Measuring at right 1 leaves no room between the inner edges, so the minimum width opens it.
    // With left 0, spacing and padding 1 and a minimum of 20, the inner edges become 3 and 23.
    if (innerRight - innerLeft < minCell)
        innerRight = innerLeft + minCell;
    current_y_ += sp + pad + 1;
    for (auto& child : children_) {
        child->Format(innerLeft, innerRight);
        int nat = NaturalWidth(child.get(), innerLeft);
        if (right > 1 && nat < minCell) {
            nat = minCell;
            innerRight = innerLeft + minCell;
        }
        // In a bounded layout the cell fills the room it was given and the column's wish is
        // dropped; the wish counts only in the unlimited measure. From 0 to 99 with spacing and
        // padding 1, the inner edges are 3 and 97, so the width is at least 94 + 2 + 1 + 2 = 99,
        // the full room again.
        if (right < UnlimitedRight) {
            nat = std::max(nat, innerRight - innerLeft);
            want = 0;
        }
        width_ = std::max(want, nat + 2 * pad + sp + 2);
        if (table)
            table->SetMeasuredWidth(width_);
    }
    const int bottom = current_y_ + pad + 1;

    const int off = sp + pad;
    // The lines interlock around the content so that no corner belongs to two of them: the top
    // line starts right of the left one, the right line starts below the top one, the bottom line
    // stops short of the right one, and the left line stops above the bottom one.
    pieces_[TopLine]->SetRect(TRect(innerLeft, top, right, top + off));
    pieces_[BottomLine]->SetRect(TRect(left, bottom - pad, right - off, bottom));
    // Each layout clears the mark, so the cells of the last row need MarkLastRow again after it.
    BottomFrame()->SetLastRow(false);
    pieces_[LeftLine]->SetRect(TRect(left, top, innerLeft, bottom - pad));
    pieces_[RightLine]->SetRect(TRect(right - off, top + off, right, bottom));
    if (table)
        table->SetRowBottom(bottom);
}

void TSOCell::AlignInRow(int rowHeight)
{
    auto& top = *pieces_[TopLine];
    auto& bottom = *pieces_[BottomLine];
    auto& left = *pieces_[LeftLine];
    auto& right = *pieces_[RightLine];
    // The height still missing is measured from the lines as they stand, so Format must have
    // placed them. An odd amount is split without loss: a row of 60 and a cell of 45 give extra
    // 15, half 7 and rest 8.
    int extra = rowHeight - (bottom.GetRect().bottom - top.GetRect().top);
    int half = extra / 2;
    int rest = extra - half;
    if (valign_ == CellAlign::Bottom) {
        top.Inflate(0, extra);
        left.Inflate(0, extra);
        right.Inflate(0, rest);
        bottom.Offset(0, extra);
        right.Offset(0, half);
        for (auto& child : children_)
            child->Offset(0, extra);
    } else if (valign_ == CellAlign::Middle || valign_ == CellAlign::ReadMiddle) {
        top.Inflate(0, half);
        left.Inflate(0, half);
        bottom.Inflate(0, rest);
        right.Inflate(0, rest);
        bottom.Offset(0, half);
        right.Offset(0, half);
        for (auto& child : children_)
            child->Offset(0, half);
    } else {
        bottom.Inflate(0, extra);
        left.Inflate(0, half);
        right.Inflate(0, extra);
        // The content starts right below the top line; it keeps its x.
        int y = top.GetRect().bottom + 1;
        // A child without screen objects has no front piece to take the x from, so it is passed
        // over.
        for (auto& child : children_) {
            if (!child->GetPieces().empty())
                child->MoveTo(child->GetPieces().front()->GetRect().left, y);
        }
    }
}

void TSOCell::MarkLastRow()
{
    TSOTable* table = GetTable();
    // An absent spacing of -1 adds nothing, since -1 + 1 is 0; a spacing of 2 adds 3.
    pieces_[BottomLine]->Inflate(0, (table ? ShownSize(table->GetCellSpacing()) : -1) + 1);
    pieces_[RightLine]->Inflate(0, 1);
    BottomFrame()->SetLastRow(true);
}

int TSOCell::GetTop() { return Line(TopLine).top; }
// The flow answers are crossed against the plain ones: flow bottom is the cell's top edge, and
// flow top is its bottom edge.
int TSOCell::GetFlowBottom() { return Line(TopLine).top; }
int TSOCell::GetBottom() { return Line(BottomLine).bottom; }
int TSOCell::GetFlowTop() { return Line(BottomLine).bottom; }

// The width here is that of the widest child alone, without frame lines, spacing or padding;
// GetWidth answers the full width of the last layout.
TSize TSOCell::GetSize()
{
    TSize size(0, Line(BottomLine).Height() + Line(LeftLine).Height());
    for (auto& child : children_) {
        TSize s = child->GetSize();
        size.cx = std::max(size.cx, s.cx);
        size.cy += s.cy;
    }
    return size;
}

// The table is told that this cell changed, not which child inside it did. Outside a table the
// notice ends here.
void TSOCell::ChildChanged(TStorageObject*)
{
    if (TSOTable* table = GetTable())
        table->ChildChanged(this);
}

void TSOCell::GrowChild(TStorageObject* child, int dx, int dy)
{
    // The top line grows and the left line shifts by the same amounts as the child.
    TSOLayout::GrowChild(child, dx, dy);
    TSize size = pieces_[TopLine]->GetSize();
    pieces_[TopLine]->SetSize(size.cx + dx, size.cy + dy);
    pieces_[LeftLine]->Offset(dx, dy);
}

void TSOCell::BeginMove()
{
    if (TSOTable* table = GetTable())
        table->BeginMove();
}

// The cell must have content, which the callers check first. Only the first child receives the
// event, and its answer is dropped: true means that a place was found for the click. The point is
// moved just past the line that was hit, so a click on a top line whose bottom is 20 arrives at y
// 21.
bool TSOCell::Route(const TPoint& point, bool toCorner, bool (TStorageObject::*event)(unsigned, const TPoint&),
                    unsigned keys)
{
    TStorageObject* text = children_.front().get();
    TRect top = Line(TopLine), bottom = Line(BottomLine), left = Line(LeftLine), right = Line(RightLine);
    TPoint to;
    // The text is asked first, so a point it accepts is passed on unmoved.
    if (text->HitTest(point))
        to = point;
    else if (top.Contains(point))
        to = TPoint(point.x, top.bottom + 1);
    else if (bottom.Contains(point))
        to = TPoint(point.x, bottom.top - 2);
    else if (left.Contains(point))
        to = TPoint(left.right + 1, point.y);
    else if (right.Contains(point))
        to = TPoint(right.left - 2, point.y);
    else if (toCorner)
        to = TPoint(top.left, top.bottom + 1);
    else
        return false;
    (text->*event)(keys, to);
    return true;
}

bool TSOCell::EvLButtonDblClk(unsigned keys, const TPoint& point)
{
    // With toCorner set, each point finds a place in the text, so the base class and the dialog
    // get their turn only in a cell without content.
    if (!children_.empty()) {
        Route(point, true, &TStorageObject::EvLButtonDblClk, keys);
        return true;
    }
    if (!TSOLayout::EvLButtonDblClk(keys, point))
        EditProperties();
    return true;
}

bool TSOCell::EvLButtonDown(unsigned keys, const TPoint& point)
{
    // Here toCorner is false: a click on neither the text nor a line goes on to the base class,
    // and if that declines it, the cell itself is selected.
    if (!children_.empty() && Route(point, false, &TStorageObject::EvLButtonDown, keys))
        return true;
    if (!TSOLayout::EvLButtonDown(keys, point))
        Select();
    return true;
}

bool TSOCell::EvRButtonDown(unsigned keys, const TPoint& point)
{
    if (!children_.empty()) {
        Route(point, true, &TStorageObject::EvRButtonDown, keys);
        return true;
    }
    if (TSOLayout::EvRButtonDown(keys, point))
        return true;
    Select();
    if (!view_)
        return true;
    // The point includes the scrolled distance, which must come off before converting to screen
    // coordinates. Scrolled by 3 units of 10, a point at y 50 lies at 50 - 30 = 20 in the window.
    TPoint scroll = view_->GetScrollPos();
    TSize unit = view_->GetScrollUnit();
    TPoint screen = view_->ClientToScreen(TPoint(point.x - scroll.x * unit.cx, point.y - scroll.y * unit.cy));
    TPopupMenu menu;
    menu.AppendMenu(MF_STRING, CmCellProperties, "Edit Cell Properties...");
    // A result of 0 sends no command.
    if (int command = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen))
        view_->SendCommand(command);
    return true;
}

// The table's type picks the dialog. A cell outside a table has type -1 and so gets the message,
// as do types without an entry here.
bool TSOCell::EditProperties()
{
    int resource = 0;
    switch (GetTableType()) {
    case TableType::PixelCol: resource = DlgColumnPixels; break;
    case TableType::PercentCol: resource = DlgColumnPercent; break;
    case TableType::FreeForm: resource = DlgColumnFreeForm; break;
    default:
        MessageBox("Column properties in this table are not editable. To change the column properties, first go "
                   "to Table Properties and select another Width option.",
                   LoadString(1), MB_OK | MB_ICONWARNING);
        return false;
    }
    bool ok = DialogFactory().ExecuteCellDlg(view_, this, resource) == IDOK;
    if (ok)
        Refresh(true);
    // The selection goes back to the content whether the dialog was accepted or cancelled.
    if (!children_.empty())
        children_.front()->Select();
    return ok;
}

void TSOCell::SetAlignment(int align)
{
    valign_ = align;
    Refresh(false);
    // The text's caret follows the text to its new place.
    if (!children_.empty())
        children_.front()->UpdateCaret();
}

void TSOCell::VAlignTop() { SetAlignment(CellAlign::Top); }
void TSOCell::VAlignMiddle() { SetAlignment(CellAlign::Middle); }
void TSOCell::VAlignBottom() { SetAlignment(CellAlign::Bottom); }

void TSOCell::MoveToCell(int direction)
{
    if (TSOTable* table = GetTable())
        table->MoveToCell(this, direction);
}

// The -1 answered without a table reads as no width in both users here: WriteHtml leaves WIDTH
// out, and Format asks for no particular width.
int TSOCell::GetColumnWidth() const
{
    TSOTable* table = GetTable();
    return table ? table->GetColumnWidth(this) : -1;
}

int TSOCell::GetColumnWidthType() const
{
    TSOTable* table = GetTable();
    return table ? table->GetColumnWidthType(this) : -1;
}

// The cell has no field of its own for this, so outside a table the value is dropped.
void TSOCell::SetColumnWidth(int value)
{
    if (TSOTable* table = GetTable())
        table->SetColumnWidth(this, value);
}

void TSOCell::SetColumnWidthType(int type)
{
    if (TSOTable* table = GetTable())
        table->SetColumnWidthType(this, type);
}

int TSOCell::GetSpacingIfBorder() const
{
    TSOTable* table = GetTable();
    // Only a border of exactly 0 counts as none; a negative one still answers the spacing.
    if (!table || table->GetBorder() == 0)
        return 0;
    return table->GetCellSpacing();
}

int TSOCell::GetTablePadding() const
{
    TSOTable* table = GetTable();
    return table ? table->GetCellPadding() : -1;
}

int TSOCell::GetTableBorder() const
{
    TSOTable* table = GetTable();
    return table ? table->GetBorder() : -1;
}

int TSOCell::GetTableColumnMinWidth() const
{
    TSOTable* table = GetTable();
    return table ? table->GetColumnMinWidth(this) : -1;
}

int TSOCell::GetTableWidth() const
{
    TSOTable* table = GetTable();
    return table ? table->GetTableWidth() : -1;
}

int TSOCell::GetTableWidthUnit() const
{
    TSOTable* table = GetTable();
    return table ? table->GetWidthUnit() : -1;
}

int TSOCell::GetTableType() const
{
    TSOTable* table = GetTable();
    return table ? table->GetTableType() : -1;
}

void TSOCell::GrowTableWidth(int delta)
{
    if (TSOTable* table = GetTable())
        table->SetTableWidth(table->GetTableWidth() + delta);
}

// Without a table the answer is 0, not the -1 of the other queries; ask GetTable first where the
// difference matters.
int TSOCell::GetColumnIndex() const
{
    TSOTable* table = GetTable();
    return table ? table->ColumnOfCell(this) : 0;
}
