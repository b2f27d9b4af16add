// The table element: its grid of cells, writing, layout and column widths, resizing, mouse and menu.
#include "model/so_table.h"

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>

#include "model/column_widths.h"
#include "model/dialog_factory.h"
#include "model/editor_app.h"
#include "model/html_attributes.h"
#include "model/mo_table_top.h"
#include "model/page_view.h"
#include "model/so_cell.h"
#include "model/storage_object_anchor.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "settings/app_data.h"

namespace {

enum { TopFrame, BottomFrame, LeftFrame, RightFrame, BandAbove, BandBelow, BandLeft, BandRight };

// The measuring layouts of a cell: at right 1 it reports its minimum width, at 32000 its
// unwrapped width.
constexpr int MinimumRight = 1;
constexpr int UnlimitedRight = 32000;

// Commands of the table's popup menu.
constexpr int CmTableProperties = 19143;
constexpr int CmMoveElement = 10038;
constexpr int CmDeleteTable = 10025;

const char* TableTypeWord(int type)
{
    switch (type) {
    case TableType::Float: return "TT_FLOAT";
    case TableType::Pixel: return "TT_PIXEL";
    case TableType::Percent: return "TT_PERCENT";
    case TableType::PixelCol: return "TT_PIXELCOL";
    case TableType::PercentCol: return "TT_PERCENTCOL";
    default: return "TT_FREEFORM";
    }
}

const char* RendererWord(int renderer)
{
    switch (renderer) {
    case TableRenderer::Cern: return "RT_CERN";
    case TableRenderer::Msie: return "RT_MSIE";
    default: return "RT_NNAV";
    }
}

// Whether the element lies in one of the cells (an element embedded in a text has the text as parent).
bool WithinAny(const TStorageObject* element, const std::vector<TSOCell*>& cells)
{
    return element && std::any_of(cells.begin(), cells.end(), [&](TSOCell* c) { return element->IsWithin(c); });
}

} // namespace

TSOTable::TSOTable(TSOLayout* parent, TPageView* view)
    : TSOLayout(parent, view), width_(AppData.GetInt(AppKey::TableRowWidth)),
      width_unit_(AppData.GetInt(AppKey::TableRowWidthType)), renderer_(AppData.GetInt(AppKey::TableSizing))
{
    AddPiece(std::make_unique<TMOTableTop>(this, view));
    AddPiece(std::make_unique<TMOTableBottom>(this, view));
    AddPiece(std::make_unique<TMOTableLeft>(this, view));
    AddPiece(std::make_unique<TMOTableRight>(this, view));
    for (int band = BandAbove; band <= BandRight; ++band)
        AddPiece(std::make_unique<TManipulationObject>(view, this));
}

// ---- The grid

std::vector<TSOCell*> TSOTable::GetCells() const
{
    std::vector<TSOCell*> cells;
    cells.reserve(children_.size());
    for (auto& child : children_) {
        if (auto* cell = AsCell(child.get()))
            cells.push_back(cell);
    }
    return cells;
}

int TSOTable::CellIndex(const TSOCell* cell) const
{
    // While the table lays its cells out, the cell being laid out asks for its column.
    if (layout_cells_ && layout_index_ < layout_cells_->size() && (*layout_cells_)[layout_index_] == cell)
        return int(layout_index_);
    int index = 0;
    for (auto& child : children_) {
        if (child.get() == cell)
            return index;
        if (AsCell(child.get()))
            ++index;
    }
    return -1;
}

int TSOTable::GridColumns(size_t cells) const
{
    if (columns_ > 0)
        return columns_;
    return cells > 0 ? int(cells) : 0;
}

int TSOTable::GetRows() const
{
    size_t cells = GetCells().size();
    int columns = GridColumns(cells);
    return columns > 0 ? int((cells + columns - 1) / columns) : 0;
}

int TSOTable::ColumnOfCell(const TSOCell* cell) const
{
    int index = std::max(CellIndex(cell), 0);
    int columns = columns_ > 0 ? columns_ : 1;
    return index % columns;
}

TSOCell* TSOTable::InsertCellAfter(TStorageObject* after)
{
    auto cell = std::make_unique<TSOCell>(this, view_);
    TSOCell* raw = cell.get();
    cell->SetForm(form_);
    int at = after ? IndexOf(after) + 1 : int(children_.size());
    if (at <= 0)
        at = int(children_.size());
    children_.insert(children_.begin() + at, std::move(cell));
    return raw;
}

void TSOTable::IncColumns()
{
    ++columns_;
    row_starts_.push_back(GetCells().size());
}

void TSOTable::BuildColumns()
{
    if (has_column_arrays_)
        return;
    std::vector<TSOCell*> cells = GetCells();
    // The rows as read: cells before the first TR (or in a table without TR) form a row too;
    // a TR without cells makes no row.
    std::vector<size_t> starts = row_starts_;
    if (starts.empty() || starts.front() > 0)
        starts.insert(starts.begin(), 0);
    std::vector<std::vector<TSOCell*>> rows;
    for (size_t r = 0; r < starts.size(); ++r) {
        size_t begin = std::min(starts[r], cells.size());
        size_t end = r + 1 < starts.size() ? std::min(starts[r + 1], cells.size()) : cells.size();
        if (begin < end)
            rows.emplace_back(cells.begin() + begin, cells.begin() + end);
    }
    size_t widest = 0;
    for (auto& row : rows)
        widest = std::max(widest, row.size());
    columns_ = int(widest);

    has_column_arrays_ = true;
    AllocColumnArrays();
    for (size_t c = 0; c < widest; ++c) {
        auto first = std::find_if(rows.begin(), rows.end(), [c](auto& row) { return row.size() > c; });
        auto entry = pending_widths_.find((*first)[c]);
        if (entry != pending_widths_.end()) {
            column_values_[c] = entry->second.value;
            column_types_[c] = entry->second.type;
        }
    }
    for (auto& row : rows) {
        TStorageObject* last = row.back();
        for (size_t c = row.size(); c < widest; ++c)
            last = InsertCellAfter(last);
    }
    if (!width_given_)
        width_ = -1;
    pending_widths_.clear();
    row_starts_.clear();
    FitArrays();
}

void TSOTable::SetTableWidth(int width)
{
    width_ = width;
    width_given_ = true;
}

void TSOTable::AllocColumnArrays()
{
    int columns = std::max(columns_, 0);
    column_values_.assign(columns, default_column_value_);
    column_types_.assign(columns, default_column_type_);
}

void TSOTable::FitArrays()
{
    size_t columns = size_t(std::max(columns_, 0));
    if (!has_column_arrays_)
        return;
    column_values_.resize(columns, default_column_value_);
    column_types_.resize(columns, default_column_type_);
    min_widths_.resize(columns, 0);
    desired_widths_.resize(columns, 0);
}

void TSOTable::CreateGrid(int rows, int columns)
{
    if (!GetCells().empty() || rows < 1 || columns < 1)
        return;
    columns_ = columns;
    for (int i = 0; i < rows * columns; ++i)
        InsertCellAfter(nullptr);
    desired_widths_.assign(columns, 0);
    min_widths_.assign(columns, 0);
    has_column_arrays_ = true;
    AllocColumnArrays();
    pending_widths_.clear();
    row_starts_.clear();
}

void TSOTable::NewColumnSetting(int& value, int& type) const
{
    value = -1;
    type = CW_NONE;
    if (table_type_ == TableType::PixelCol) {
        value = AppData.GetInt(AppKey::ColumnPixel);
        type = CW_PIXELS;
    } else if (table_type_ == TableType::PercentCol) {
        value = AppData.GetInt(AppKey::ColumnPercent);
        type = CW_PERCENT;
    }
}

void TSOTable::CompleteLastRow()
{
    std::vector<TSOCell*> cells = GetCells();
    if (cells.empty() || columns_ < 1)
        return;
    TStorageObject* last = cells.back();
    for (size_t n = cells.size(); n % size_t(columns_) != 0; ++n)
        last = InsertCellAfter(last);
}

void TSOTable::Resize(int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return;
    FinishReading();
    if (GetCells().empty()) {
        CreateGrid(rows, columns);
        return;
    }
    if (columns_ < 1)
        columns_ = int(GetCells().size());
    CompleteLastRow();
    FitArrays();
    const int c0 = columns_;
    std::vector<TSOCell*> cells = GetCells();
    const int r0 = int(cells.size()) / c0;

    if (rows < r0) {
        DeleteCells(std::vector<TSOCell*>(cells.begin() + rows * c0, cells.end()));
    } else if (rows > r0) {
        TStorageObject* last = cells.back();
        for (int i = 0; i < (rows - r0) * c0; ++i)
            last = InsertCellAfter(last);
    }

    cells = GetCells();
    const int r = int(cells.size()) / c0;
    if (columns < c0) {
        std::vector<TSOCell*> doomed;
        for (int row = r - 1; row >= 0; --row) {
            for (int c = c0 - 1; c >= columns; --c)
                doomed.push_back(cells[row * c0 + c]);
        }
        DeleteCells(doomed);
        columns_ = columns;
        column_values_.resize(columns);
        column_types_.resize(columns);
    } else if (columns > c0) {
        for (int row = r - 1; row >= 0; --row) {
            TStorageObject* last = cells[row * c0 + c0 - 1];
            for (int c = c0; c < columns; ++c)
                last = InsertCellAfter(last);
        }
        columns_ = columns;
        int value, type;
        NewColumnSetting(value, type);
        column_values_.resize(columns, value);
        column_types_.resize(columns, type);
    }
    desired_widths_.assign(columns_, 0);
    min_widths_.assign(columns_, 0);
}

void TSOTable::ReleaseCells(const std::vector<TSOCell*>& cells)
{
    if (TSOLayout* root = GetRoot()) {
        TSOLayout* active = root->GetActiveLayout();
        if (WithinAny(active, cells) || (active && WithinAny(active->GetCurrent(), cells)) ||
            WithinAny(root->GetCurrent(), cells))
            Select();
    }
    if (WithinAny(current_, cells))
        current_ = nullptr;
    resume_index_ = 0;
    word_scan_index_ = -1;
    if (TEditorApp* app = GetApp(); app && app->IsMoving()) {
        if (WithinAny(app->GetMovingObject(), cells))
            app->CancelMove();
        else
            app->TrackMoveTarget(this);  // the drop target may lie in a cell that goes
    }
    if (view_ && WithinAny(view_->GetLastAnchor(), cells))
        view_->SetLastAnchor(nullptr);
}

void TSOTable::DeleteCells(const std::vector<TSOCell*>& cells)
{
    if (cells.empty())
        return;
    ReleaseCells(cells);
    for (TSOCell* cell : cells)
        RemoveChild(cell);
    SetDirty();
}

void TSOTable::DeleteLastRow()
{
    if (MessageBox("Are you sure you want to delete the last row in the table?", "Delete Last Row",
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        Resize(GetRows() - 1, columns_);
}

void TSOTable::DeleteLastColumn()
{
    if (MessageBox("Are you sure you want to delete the last column in the table?", "Delete Last Column",
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        Resize(GetRows(), columns_ - 1);
}

void TSOTable::MoveToCell(TSOCell* cell, int direction)
{
    std::vector<TSOCell*> cells = GetCells();
    auto at = std::find(cells.begin(), cells.end(), cell);
    if (at == cells.end())
        return;
    size_t i = size_t(at - cells.begin());
    size_t n = cells.size();
    TSOCell* target = cells[direction == 1 ? (i + 1) % n : (i + n - 1) % n];
    if (!target->GetChildren().empty())
        target->GetChildren().front()->Select();
    else
        target->Select();
}

// ---- Column settings

int TSOTable::GetColumnMinWidth(const TSOCell* cell) const
{
    if (CellIndex(cell) < 0)
        return -1;
    size_t c = size_t(ColumnOfCell(cell));
    return c < min_widths_.size() ? min_widths_[c] : 0;
}

int TSOTable::GetColumnWidth(const TSOCell* cell) const
{
    size_t c = size_t(ColumnOfCell(cell));
    return has_column_arrays_ && c < column_values_.size() ? column_values_[c] : -1;
}

int TSOTable::GetColumnWidthType(const TSOCell* cell) const
{
    size_t c = size_t(ColumnOfCell(cell));
    return has_column_arrays_ && c < column_types_.size() ? column_types_[c] : -1;
}

void TSOTable::SetColumnWidth(const TSOCell* cell, int value)
{
    if (!has_column_arrays_) {
        pending_widths_[cell].value = value;
        return;
    }
    size_t c = size_t(ColumnOfCell(cell));
    if (c < column_values_.size())
        column_values_[c] = value;
}

void TSOTable::SetColumnWidthType(const TSOCell* cell, int type)
{
    if (!has_column_arrays_) {
        pending_widths_[cell].type = type;
        return;
    }
    size_t c = size_t(ColumnOfCell(cell));
    if (c < column_types_.size())
        column_types_[c] = type;
}

bool TSOTable::ColumnsEditable() const
{
    return table_type_ == TableType::PixelCol || table_type_ == TableType::PercentCol ||
           table_type_ == TableType::FreeForm;
}

void TSOTable::SetAllColumns(int type, int value)
{
    default_column_type_ = type;
    default_column_value_ = value;
    std::fill(column_types_.begin(), column_types_.end(), type);
    std::fill(column_values_.begin(), column_values_.end(), value);
}

void TSOTable::CopyColumnsIn(const std::vector<int>& types, const std::vector<int>& values)
{
    if (types.empty() && values.empty())
        return;
    if (!types.empty())
        default_column_type_ = types.front();
    if (!values.empty())
        default_column_value_ = values.front();
    std::copy_n(types.begin(), std::min(types.size(), column_types_.size()), column_types_.begin());
    std::copy_n(values.begin(), std::min(values.size(), column_values_.size()), column_values_.begin());
}

void TSOTable::CopyColumnsOut(std::vector<int>* types, std::vector<int>* values) const
{
    if (types)
        *types = column_types_;
    if (values)
        *values = column_values_;
}

int TSOTable::GetEffectiveWidth() const
{
    if (width_unit_ == WidthUnit::Percent)
        return (right_edge_ - left_edge_) * width_ / 100 - 2 * AppData.GetInt(AppKey::TableMargin);
    return width_;
}

// ---- Writing

int TSOTable::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    if (IsCentered())
        os << "<CENTER>";
    os << "\n<TABLE";
    column = 0;
    if (border_ >= 0)
        WriteAttribute(os, "BORDER", std::to_string(border_));
    if (spacing_ >= 0)
        WriteAttribute(os, "CELLSPACING", std::to_string(spacing_));
    if (padding_ >= 0)
        WriteAttribute(os, "CELLPADDING", std::to_string(padding_));
    if (width_ >= 0 && table_type_ != TableType::Float)
        WriteAttribute(os, "WIDTH", std::to_string(width_) + (width_unit_ == WidthUnit::Percent ? "%" : ""));
    if (table_type_ >= 0)
        WriteAttribute(os, "QVAT_TABLETYPE", TableTypeWord(table_type_));
    if (renderer_ >= 0)
        WriteAttribute(os, "QVAT_TABLEREN", RendererWord(renderer_));
    if (!extra_attributes_.empty()) {
        os << ' ';
        WriteExtraAttributes(os, extra_attributes_, column);
    }
    os << ">\n";
    column = 0;
    const int columns = GridColumns(GetCells().size());
    int i = 0;
    for (auto& child : children_) {
        if (AsCell(child.get())) {
            if (i % columns == 0)
                os << (i == 0 ? "\n<TR>\n" : "\n</TR>\n\n<TR>\n");
            ++i;
        }
        child->WriteHtml(os, folder, column);
    }
    os << "\n</TR>\n\n</TABLE>\n";
    if (IsCentered())
        os << "</CENTER>";
    column = 0;
    return column;
}

// ---- Layout

void TSOTable::FinishReading()
{
    if (!has_column_arrays_ && !GetCells().empty())
        BuildColumns();
}

void TSOTable::Format(int left, int right)
{
    FinishReading();
    TSOLayout::Format(left, right);
    left = left_edge_;
    right = right_edge_;
    last_left_ = left;
    last_right_ = right;
    widest_right_ = right;

    std::vector<TSOCell*> cells = GetCells();
    const size_t n = cells.size();
    const int columns = GridColumns(n);
    if (n > 0 && columns_ < 1)
        columns_ = columns;
    FitArrays();
    std::fill(min_widths_.begin(), min_widths_.end(), 0);
    std::fill(desired_widths_.begin(), desired_widths_.end(), 0);
    const int bw = std::max(border_, 1);
    const int sp = spacing_;
    const int m = AppData.GetInt(AppKey::TableMargin);

    // Measuring: every cell at zero width (its minimum), and at unlimited width where the column
    // is sized by its content.
    layout_cells_ = &cells;
    for (size_t k = 0; k < n; ++k) {
        layout_index_ = k;
        size_t c = k % size_t(columns);
        cells[k]->Format(0, MinimumRight);
        min_widths_[c] = std::max(min_widths_[c], measured_width_);
        int t = column_types_[c];
        int& v = column_values_[c];
        int h;
        if (t == CW_PERCENT && width_ != -1) {
            h = std::max(min_widths_[c], GetEffectiveWidth() * v / 100);
        } else if (t == CW_PIXELS) {
            if (min_widths_[c] < v) {
                h = v;
            } else {
                // The column grows to its content; a pixel table grows with it (one without a
                // width stays without).
                h = min_widths_[c];
                if (width_unit_ == WidthUnit::Pixels && width_ >= 0)
                    width_ += min_widths_[c] - v;
                v = min_widths_[c];
            }
        } else {
            cells[k]->Format(0, UnlimitedRight);
            h = measured_width_;
        }
        desired_widths_[c] = std::max(desired_widths_[c], h);
    }
    std::vector<int> widths;
    ComputeWidths(widths);
    measured_width_ = 0;

    const int top = current_y_;
    last_top_ = top;
    const int total = 2 * bw + std::accumulate(widths.begin(), widths.end(), 0);
    SetCenterOffset(total < right - left ? (right - left - total) / 2 : 0);
    const int shift = IsCentered() ? GetCenterOffset() : 0;
    const int x0 = left + bw + m + 2 + shift;
    const int y0 = top + m + 2;
    row_bottom_ = y0 + bw;
    current_y_ = y0 + bw;
    int rowMax = 0;
    int x = x0;

    // Placing, row by row; each row is aligned to its height when the next one starts.
    for (size_t k = 0; k < n; ++k) {
        layout_index_ = k;
        size_t c = k % size_t(columns);
        if (c == 0) {
            if (k > 0) {
                for (size_t j = k - size_t(columns); j < k; ++j)
                    cells[j]->AlignInRow(rowMax);
                current_y_ += rowMax + 1;
            }
            rowMax = 0;
            x = x0;
        }
        cells[k]->Format(x, x + widths[c]);
        x += widths[c] + 1;
        rowMax = std::max(rowMax, row_bottom_ - current_y_);
    }
    layout_cells_ = nullptr;
    // The last row, which may be short.
    if (n > 0) {
        size_t first = (n - 1) / size_t(columns) * size_t(columns);
        for (size_t j = n; j-- > first;) {
            cells[j]->AlignInRow(rowMax);
            cells[j]->MarkLastRow();
        }
    }

    // Where the rows end: after every column and its 1-pixel gap.
    if (n > 0)
        x = x0 + std::accumulate(widths.begin(), widths.end(), 0) + columns;
    const int bottom = current_y_ + rowMax + bw + sp + 2;
    const int fx = left + m + 2 + shift;
    const int rightEdge = x + bw + sp;
    if (right < rightEdge)
        right = rightEdge;
    pieces_[TopFrame]->SetRect(TRect(fx + bw, y0, rightEdge, y0 + bw));
    pieces_[BottomFrame]->SetRect(TRect(fx, bottom - bw - sp, rightEdge - bw, bottom));
    pieces_[LeftFrame]->SetRect(TRect(fx, y0, fx + bw, bottom - bw));
    pieces_[RightFrame]->SetRect(TRect(rightEdge - bw - sp, y0 + bw, rightEdge, bottom));
    pieces_[BandAbove]->SetRect(TRect(left, top, right, y0));
    pieces_[BandBelow]->SetRect(TRect(left, bottom, right, bottom + m + 2));
    pieces_[BandLeft]->SetRect(TRect(left, y0, fx, bottom));
    pieces_[BandRight]->SetRect(TRect(rightEdge, y0, right, bottom));

    current_y_ = bottom;
    if (parent_) {
        parent_->SetCurrentY(bottom + m + 2);
        parent_->ExtendWidth(rightEdge);
    }
    SetFrameRect(fx - 2 - m, top, rightEdge + m + 2, bottom + m + 2);
    SetNoFrame(0);
}

void TSOTable::ComputeWidths(std::vector<int>& widths)
{
    FinalWidths(widths);
}

void TSOTable::FitWidths()
{
    int avail = right_edge_ - left_edge_;
    if (width_ > 0)
        avail = GetEffectiveWidth();
    int widenTo = FitColumnWidths(min_widths_, desired_widths_, std::max(border_, 1), avail);
    if (widenTo > 0 && parent_)
        parent_->ExtendWidth(widenTo);
}

void TSOTable::FinalWidths(std::vector<int>& widths)
{
    FitWidths();
    FinalColumnWidths(column_values_, column_types_, desired_widths_, GetEffectiveWidth());
    widths = desired_widths_;
}

int TSOTable::GetTop() { return pieces_[BandAbove]->GetRect().top; }
int TSOTable::GetFlowTop() { return pieces_[BandAbove]->GetRect().top; }
int TSOTable::GetBottom() { return pieces_[BandBelow]->GetRect().bottom; }
int TSOTable::GetFlowBottom() { return pieces_[BandBelow]->GetRect().bottom; }

TSize TSOTable::GetSize()
{
    return TSize(pieces_[BottomFrame]->GetRect().Width(),
                 pieces_[TopFrame]->GetRect().Height() + pieces_[LeftFrame]->GetRect().Height());
}

void TSOTable::ChildChanged(TStorageObject*)
{
    int oldBottom = current_y_;
    if (parent_)
        parent_->SetCurrentY(last_top_);
    Format(last_left_, last_right_);
    if (current_y_ == oldBottom) {
        if (view_) {
            view_->Invalidate(false);
            view_->UpdateWindow();
        }
    } else if (parent_) {
        parent_->GrowChild(this, 0, current_y_ - oldBottom);
    }
}

void TSOTable::GrowChild(TStorageObject* child, int dx, int dy)
{
    TSOLayout::GrowChild(child, dx, dy);
    TSize size = pieces_[TopFrame]->GetSize();
    pieces_[TopFrame]->SetSize(size.cx + dx, size.cy + dy);
    pieces_[LeftFrame]->Offset(dx, dy);
}

// ---- Mouse, menu and commands

void TSOTable::ToggleCenter()
{
    centered_ = !centered_;
    Refresh(true);
}

bool TSOTable::EvLButtonDblClk(unsigned keys, const TPoint& point)
{
    if (!TSOLayout::EvLButtonDblClk(keys, point))
        EditProperties();
    return true;
}

bool TSOTable::EvLButtonDown(unsigned keys, const TPoint& point)
{
    if (!TSOLayout::EvLButtonDown(keys, point))
        Select();
    return true;
}

TPoint TSOTable::ScreenPoint(const TPoint& page) const
{
    TPoint scroll = view_->GetScrollPos();
    TSize unit = view_->GetScrollUnit();
    return view_->ClientToScreen(TPoint(page.x - scroll.x * unit.cx, page.y - scroll.y * unit.cy));
}

bool TSOTable::EvRButtonDown(unsigned keys, const TPoint& point)
{
    if (TSOLayout::EvRButtonDown(keys, point))
        return true;
    Select();
    if (!view_)
        return true;
    TPopupMenu menu;
    menu.AppendMenu(MF_STRING, CmTableProperties, "Edit Table Properties...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, CmMoveElement, "Move this table");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, CmDeleteTable, "Delete this table\tCtrl+Del");
    if (int command = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ScreenPoint(point)))
        view_->SendCommand(command);
    return true;
}

bool TSOTable::EditProperties()
{
    int columns = columns_;
    int rows = GetRows();
    if (DialogFactory().ExecuteTableSheet(view_, this, rows, columns) != IDOK)
        return false;
    Refresh(false);
    return true;
}
