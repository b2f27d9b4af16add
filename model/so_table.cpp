// The table element: its grid of cells, writing, layout and column widths, resizing, mouse and menu.
#include "model/so_table.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>
#include <unordered_set>

#include "model/column_widths.h"
#include "model/dialog_factory.h"
#include "model/editor_app.h"
#include "model/element_menu.h"
#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/mo_table_top.h"
#include "model/page_view.h"
#include "model/shown_size.h"
#include "model/so_cell.h"
#include "model/storage_object_anchor.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "settings/app_data.h"

namespace {

// Indexes into pieces_, in the order in which the constructor adds them: the four frame lines,
// then the four bands around them.
enum { TopFrame, BottomFrame, LeftFrame, RightFrame, BandAbove, BandBelow, BandLeft, BandRight };

// The measuring layouts of a cell: at right 1 it reports its minimum width, at 32000 its
// unwrapped width.
constexpr int MinimumRight = 1;
constexpr int UnlimitedRight = 32000;

// Commands of the table's popup menu.
constexpr int CmTableProperties = 19143;
constexpr int CmMoveElement = 10038;
constexpr int CmDeleteTable = 10025;

// The words for the table type attribute in WriteHtml; a type not listed is written as free-form.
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

// A table's layout and everything laid out inside it form one pass: the outermost table starts
// a new one. Cells measured within the pass keep their reports for it.
class TTableLayout {
public:
    TTableLayout()
    {
        // Only the outermost table raises the pass: with three nested tables open_ goes from 0 to
        // 3 while pass_ rises once, so the inner tables can use their reports again.
        if (open_++ == 0)
            ++pass_;
    }
    ~TTableLayout() { --open_; }
    TTableLayout(const TTableLayout&) = delete;
    TTableLayout& operator=(const TTableLayout&) = delete;

    static unsigned Pass() { return pass_; }
    // Whether a cell of an enclosing table is being measured.
    static bool Measuring() { return measuring_ > 0; }

private:
    friend class TCellMeasurement;
    static inline unsigned pass_ = 0;
    static inline int open_ = 0;       // table layouts under way, one inside the other
    static inline int measuring_ = 0;  // cells being measured, one inside the other
};

// A cell laid out to measure it, at right 1 or 32000.
class TCellMeasurement {
public:
    // A counter and not a flag, because a measured cell can hold a table that measures cells of
    // its own.
    TCellMeasurement() { ++TTableLayout::measuring_; }
    ~TCellMeasurement() { --TTableLayout::measuring_; }
    TCellMeasurement(const TCellMeasurement&) = delete;
    TCellMeasurement& operator=(const TCellMeasurement&) = delete;
};

// Whether the element lies in one of the cells (an element embedded in a text has the text as parent).
bool WithinAny(const TStorageObject* element, const std::vector<TSOCell*>& cells)
{
    // Null lies in no cell, so callers can pass a getter's answer untested.
    return element && std::any_of(cells.begin(), cells.end(), [&](TSOCell* c) { return element->IsWithin(c); });
}

} // namespace

TSOTable::TSOTable(TSOLayout* parent, TPageView* view)
    : TSOLayout(parent, view), width_(AppData.GetInt(AppKey::TableRowWidth)),
      width_unit_(AppData.GetInt(AppKey::TableRowWidthType)), renderer_(AppData.GetInt(AppKey::TableSizing))
{
    // The order of these calls has to match the enum above, since Format and the size methods pick
    // the pieces by those indexes.
    AddPiece(std::make_unique<TMOTableTop>(this));
    AddPiece(std::make_unique<TMOTableBottom>(this));
    AddPiece(std::make_unique<TMOTableLeft>(this));
    AddPiece(std::make_unique<TMOTableRight>(this));
    for (int band = BandAbove; band <= BandRight; ++band)
        AddPiece(std::make_unique<TManipulationObject>(this));
}

// ---- The grid

const std::vector<TSOCell*>& TSOTable::Grid() const
{
    // The grid is brought up to date on demand, and only children added since the last call are
    // looked at. The vector answered is the stored one: a caller that still needs the old cells
    // after an insert or delete has to copy it.
    const size_t n = children_.size();
    // The children looked at before are still the first ones when the last of them stands where
    // it stood; cells come and go only through this table, which forgets the grid then.
    if (grid_children_ > n || (grid_children_ > 0 && children_[grid_children_ - 1].get() != grid_last_))
        ForgetGrid();
    for (; grid_children_ < n; ++grid_children_) {
        // A child that is no cell counts as looked at but gets no place in the grid, so child and
        // grid indexes can differ.
        if (auto* cell = AsCell(children_[grid_children_].get())) {
            cell->grid_index_ = int(grid_.size());
            grid_.push_back(cell);
        }
    }
    grid_last_ = n > 0 ? children_[n - 1].get() : nullptr;
    return grid_;
}

void TSOTable::ForgetGrid() const
{
    grid_.clear();
    grid_children_ = 0;
    grid_last_ = nullptr;
}

std::unique_ptr<TStorageObject> TSOTable::RemoveChild(TStorageObject* child)
{
    std::unique_ptr<TStorageObject> removed = TSOLayout::RemoveChild(child);
    // The stored grid still holds a plain pointer to the removed cell.
    ForgetGrid();
    return removed;
}

int TSOTable::CellIndex(const TSOCell* cell) const
{
    const std::vector<TSOCell*>& grid = Grid();
    const int index = cell ? cell->grid_index_ : -1;
    // The index kept in the cell counts only when that slot holds this very cell; one left from an
    // earlier grid or from another table gives -1.
    return index >= 0 && size_t(index) < grid.size() && grid[size_t(index)] == cell ? index : -1;
}

int TSOTable::GridColumns(size_t cells) const
{
    // Without a column count all cells form one row, so 5 cells make 5 columns; an empty table has
    // 0.
    if (columns_ > 0)
        return columns_;
    return cells > 0 ? int(cells) : 0;
}

int TSOTable::GetRows() const
{
    size_t cells = Grid().size();
    int columns = GridColumns(cells);
    // Rounded up: 7 cells in 3 columns are 3 rows, the last one short.
    return columns > 0 ? int((cells + columns - 1) / columns) : 0;
}

int TSOTable::ColumnOfCell(const TSOCell* cell) const
{
    // An unknown cell is treated as cell 0 and a missing column count as 1, so the answer is never
    // negative. In 3 columns cell 7 stands in column 1.
    int index = std::max(CellIndex(cell), 0);
    int columns = columns_ > 0 ? columns_ : 1;
    return index % columns;
}

// Rebuilds the children in one walk: each old child is moved over, followed by the new cells of
// the groups that name it. The groups must be in the order of their cells, because the walk does
// not go back. A group whose cell is not met, such as null, holds back those after it, and they
// all go to the end.
void TSOTable::InsertCells(const std::vector<TNewCells>& groups)
{
    if (groups.empty())
        return;
    auto add = [&](TChildren& to, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            auto cell = std::make_unique<TSOCell>(this, view_);
            cell->SetForm(StoredForm());
            to.push_back(std::move(cell));
        }
    };
    TChildren children;
    children.reserve(children_.size() + std::accumulate(groups.begin(), groups.end(), size_t(0),
                                                        [](size_t sum, const TNewCells& g) { return sum + g.count; }));
    auto group = groups.begin();
    for (auto& child : children_) {
        // Taken before the move below empties the pointer; the groups are matched by this address.
        const TStorageObject* raw = child.get();
        children.push_back(std::move(child));
        for (; group != groups.end() && group->after == raw; ++group)
            add(children, group->count);
    }
    for (; group != groups.end(); ++group)
        add(children, group->count);
    children_ = std::move(children);
    // The cells after an insertion have new places, so the indexes kept in them no longer hold.
    ForgetGrid();
}

void TSOTable::IncColumns()
{
    ++columns_;
    // Notes where a row begins, as an index into the cells: a call after 3 cells stores 3.
    // BuildColumns turns these starts into rows and then sets columns_ from the widest.
    row_starts_.push_back(Grid().size());
}

void TSOTable::BuildColumns()
{
    if (has_column_arrays_)
        return;
    const std::vector<TSOCell*> cells = Grid();
    // The rows as read, as ranges of cells: cells before the first TR (or in a table without TR)
    // form a row too; a TR without cells makes no row.
    std::vector<size_t> starts = row_starts_;
    // Makes sure that the first range begins at cell 0.
    if (starts.empty() || starts.front() > 0)
        starts.insert(starts.begin(), 0);
    std::vector<std::pair<size_t, size_t>> rows;
    size_t widest = 0;
    // With 6 cells and the starts 0, 3, 3, 5 the ranges are 0-3, 3-3, 3-5 and 5-6. The empty one
    // is dropped and the widest has 3 cells.
    for (size_t r = 0; r < starts.size(); ++r) {
        size_t begin = std::min(starts[r], cells.size());
        size_t end = r + 1 < starts.size() ? std::min(starts[r + 1], cells.size()) : cells.size();
        if (begin < end) {
            rows.emplace_back(begin, end);
            widest = std::max(widest, end - begin);
        }
    }
    columns_ = int(widest);

    // Set before FitArrays at the end, which does nothing without it.
    has_column_arrays_ = true;
    AllocColumnArrays();
    // The first row that reaches a column decides its width; short rows are filled.
    size_t decided = 0;
    std::vector<TNewCells> fill;
    for (auto [begin, end] : rows) {
        // A row decides only columns that no earlier row reached: after a first row of 2 cells, a
        // second one of 4 sets columns 2 and 3. Columns beyond the recorded widths keep the
        // defaults.
        for (size_t c = decided; c < end - begin && begin + c < pending_widths_.size(); ++c) {
            column_values_[c] = pending_widths_[begin + c].value;
            column_types_[c] = pending_widths_[begin + c].type;
        }
        decided = std::max(decided, end - begin);
        // The missing cells go in after the row's last one. Rows are visited in order, as
        // InsertCells needs its groups.
        if (end - begin < widest)
            fill.push_back({ cells[end - 1], widest - (end - begin) });
    }
    InsertCells(fill);
    // A table read without a width drops the one the constructor took from the settings; at -1
    // WriteHtml leaves the attribute out.
    if (!width_given_)
        width_ = -1;
    // Both lists count the cells as they were read, and the cells filled in have shifted those
    // numbers.
    pending_widths_.clear();
    row_starts_.clear();
    FitArrays();
}

void TSOTable::SetTableWidth(int width)
{
    width_ = width;
    // Keeps BuildColumns from dropping the width.
    width_given_ = true;
}

void TSOTable::AllocColumnArrays()
{
    int columns = std::max(columns_, 0);
    // Puts every column back to the defaults, while FitArrays keeps the present entries and gives
    // defaults only to added columns.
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
    // Works only on a table without cells, so existing content is not touched.
    if (!Grid().empty() || rows < 1 || columns < 1)
        return;
    columns_ = columns;
    // Null names no child, so all cells are appended: 2 rows of 3 columns make 6.
    InsertCells({ { nullptr, size_t(rows) * size_t(columns) } });
    desired_widths_.assign(columns, 0);
    min_widths_.assign(columns, 0);
    // Also marks the reading as finished, so FinishReading will not build the columns again.
    has_column_arrays_ = true;
    AllocColumnArrays();
    pending_widths_.clear();
    row_starts_.clear();
}

void TSOTable::NewColumnSetting(int& value, int& type) const
{
    // This pair stands for the other table types; MeasureColumns sizes such a column by its
    // content.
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
    const std::vector<TSOCell*>& cells = Grid();
    if (cells.empty() || columns_ < 1)
        return;
    // The outer modulo turns a full last row into 0 instead of a whole extra row: in 3 columns 7
    // cells lack 2 and 6 cells lack none.
    size_t missing = (size_t(columns_) - cells.size() % size_t(columns_)) % size_t(columns_);
    if (missing > 0)
        InsertCells({ { cells.back(), missing } });
}

void TSOTable::Resize(int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return;
    // Widths noted during reading have to become columns before the column count changes.
    FinishReading();
    if (Grid().empty()) {
        CreateGrid(rows, columns);
        return;
    }
    if (columns_ < 1)
        columns_ = int(Grid().size());
    // From here on the cell count is a multiple of the column count, so row * c0 + c names a cell
    // in every row.
    CompleteLastRow();
    FitArrays();
    const int c0 = columns_;
    // A copy, because DeleteCells and InsertCells clear the grid it comes from.
    std::vector<TSOCell*> cells = Grid();
    const int r0 = int(cells.size()) / c0;

    // Going from 4 rows to 2 in 3 columns removes the cells from index 6 on.
    if (rows < r0)
        DeleteCells(std::vector<TSOCell*>(cells.begin() + rows * c0, cells.end()));
    else if (rows > r0)
        InsertCells({ { cells.back(), size_t(rows - r0) * size_t(c0) } });

    // The rows have changed, so the cells are read again before the columns are handled.
    cells = Grid();
    const int r = int(cells.size()) / c0;
    if (columns < c0) {
        // All cells are collected first, since these indexes hold only while the rows still have
        // c0 cells.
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
        // Each row grows behind its last cell: going from 2 to 4 columns puts two new cells after
        // each of the cells 1, 3, 5 and so on.
        std::vector<TNewCells> added;
        for (int row = 0; row < r; ++row)
            added.push_back({ cells[row * c0 + c0 - 1], size_t(columns - c0) });
        InsertCells(added);
        columns_ = columns;
        int value, type;
        // Added columns take the setting for the table's type here and not the defaults that
        // FitArrays would give them.
        NewColumnSetting(value, type);
        column_values_.resize(columns, value);
        column_types_.resize(columns, type);
    }
    // The widths of the last layout belong to the old columns; the next Format works them out
    // again.
    desired_widths_.assign(columns_, 0);
    min_widths_.assign(columns_, 0);
}

// Moves every position that may lie in the cells somewhere else. It needs the cells alive and
// still in the table, so it runs before they are erased.
void TSOTable::ReleaseCells(const std::vector<TSOCell*>& cells)
{
    if (TSOLayout* root = GetRoot()) {
        TSOLayout* active = root->GetActiveLayout();
        // The position can show in three places: the root's active container, that container's
        // current child and the root's own current child.
        if (WithinAny(active, cells) || (active && WithinAny(active->GetCurrent(), cells)) ||
            WithinAny(root->GetCurrent(), cells))
            Select();
    }
    if (WithinAny(GetCurrent(), cells))
        KeepCurrent(nullptr);
    // The stored indexes may lie past the cells that remain, so searching and the word scan start
    // over.
    SetResumeIndex(0);
    SetWordScanIndex(-1);
    if (TEditorApp* app = GetApp(); app && app->IsMoving()) {
        if (WithinAny(app->GetMovingObject(), cells))
            app->CancelMove();
        else
            app->TrackMoveTarget(this);  // the drop target may lie in a cell that goes
    }
    if (view_ && WithinAny(view_->GetLastAnchor(), cells))
        view_->SetLastAnchor(nullptr);
}

// Destroys the cells at once; unlike a child removed by DeleteCurrentChild, they are not kept for
// Undelete.
void TSOTable::DeleteCells(const std::vector<TSOCell*>& cells)
{
    if (cells.empty())
        return;
    ReleaseCells(cells);
    // The set lets a single walk over the children decide which go, so the order of the given
    // cells does not matter.
    const std::unordered_set<const TStorageObject*> doomed(cells.begin(), cells.end());
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [&](const auto& child) { return doomed.count(child.get()) > 0; }),
                    children_.end());
    ForgetGrid();
    SetDirty();
}

void TSOTable::DeleteLastRow()
{
    // Resize ignores a count below 1, so a table's only row stays; the same holds for its only
    // column below.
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
    const int at = CellIndex(cell);
    if (at < 0)
        return;
    const std::vector<TSOCell*>& cells = Grid();
    size_t i = size_t(at);
    size_t n = cells.size();
    // Wraps at both ends, and any direction but 1 goes back. Adding n first keeps the unsigned
    // value from running below 0: from cell 0 of 6 it gives (0 + 6 - 1) % 6 = 5.
    TSOCell* target = cells[direction == 1 ? (i + 1) % n : (i + n - 1) % n];
    // The first element in the cell is selected, or the cell itself when it is empty.
    if (!target->GetChildren().empty())
        target->GetChildren().front()->Select();
    else
        target->Select();
}

// ---- Column settings

int TSOTable::GetColumnMinWidth(const TSOCell* cell) const
{
    // Tested here because ColumnOfCell answers 0 for an unknown cell. -1 means no cell of this
    // table, while 0 can mean that no width has been worked out.
    if (CellIndex(cell) < 0)
        return -1;
    size_t c = size_t(ColumnOfCell(cell));
    return c < min_widths_.size() ? min_widths_[c] : 0;
}

int TSOTable::GetColumnWidth(const TSOCell* cell) const
{
    size_t c = size_t(ColumnOfCell(cell));
    // Until the columns are built the answer is -1, even when a width was already noted for the
    // cell.
    return has_column_arrays_ && c < column_values_.size() ? column_values_[c] : -1;
}

int TSOTable::GetColumnWidthType(const TSOCell* cell) const
{
    size_t c = size_t(ColumnOfCell(cell));
    return has_column_arrays_ && c < column_types_.size() ? column_types_[c] : -1;
}

TSOTable::TPendingWidth* TSOTable::PendingWidth(const TSOCell* cell)
{
    const int index = CellIndex(cell);
    if (index < 0)
        return nullptr;
    // The columns are not known during reading, so the settings are noted per cell. The list grows
    // up to the cell asked for, which can move its entries: the pointer answered holds only until
    // the next call.
    if (size_t(index) >= pending_widths_.size())
        pending_widths_.resize(size_t(index) + 1);
    return &pending_widths_[size_t(index)];
}

void TSOTable::SetColumnWidth(const TSOCell* cell, int value)
{
    // During reading the value is noted for the cell, and BuildColumns later picks the ones that
    // count. Afterwards it goes straight to the cell's column and so applies to all cells in it.
    if (!has_column_arrays_) {
        if (TPendingWidth* pending = PendingWidth(cell))
            pending->value = value;
        return;
    }
    size_t c = size_t(ColumnOfCell(cell));
    if (c < column_values_.size())
        column_values_[c] = value;
}

void TSOTable::SetColumnWidthType(const TSOCell* cell, int type)
{
    if (!has_column_arrays_) {
        if (TPendingWidth* pending = PendingWidth(cell))
            pending->type = type;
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
    // The defaults change too, so columns that FitArrays adds later match the present ones.
    default_column_type_ = type;
    default_column_value_ = value;
    std::fill(column_types_.begin(), column_types_.end(), type);
    std::fill(column_values_.begin(), column_values_.end(), value);
}

void TSOTable::CopyColumnsIn(const std::vector<int>& types, const std::vector<int>& values)
{
    if (types.empty() && values.empty())
        return;
    // The first entry becomes the default for columns added later.
    if (!types.empty())
        default_column_type_ = types.front();
    if (!values.empty())
        default_column_value_ = values.front();
    // Copies no more than both sides hold: 5 values for 3 columns fill those 3, and 2 values leave
    // the third as it was.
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
    if (width_unit_ == WidthUnit::Percent) {
        // The product is formed in 64 bits so that it cannot overflow before the division, then
        // brought back into range for int. Half of a range 600 wide with a margin of 5 gives 300 -
        // 10 = 290.
        const int64_t share = int64_t(right_edge_ - left_edge_) * ShownSize(width_) / 100;
        return ShownSize(int(std::clamp<int64_t>(share, -MaxShownSize, MaxShownSize)) -
                         2 * AppData.GetInt(AppKey::TableMargin));
    }
    return ShownSize(width_);
}

// ---- Writing

int TSOTable::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    TPageOut out(os);
    if (IsCentered())
        out += "<CENTER>";
    out += "\n<TABLE";
    column = 0;
    // A negative value means that the attribute is not set and is left out; 0 is written.
    if (border_ >= 0)
        WriteAttribute(out, "BORDER", std::to_string(border_));
    if (spacing_ >= 0)
        WriteAttribute(out, "CELLSPACING", std::to_string(spacing_));
    if (padding_ >= 0)
        WriteAttribute(out, "CELLPADDING", std::to_string(padding_));
    if (width_ >= 0 && table_type_ != TableType::Float)
        WriteAttribute(out, "WIDTH", std::to_string(width_) + (width_unit_ == WidthUnit::Percent ? "%" : ""));
    if (table_type_ >= 0)
        WriteAttribute(out, "QVAT_TABLETYPE", TableTypeWord(table_type_));
    if (renderer_ >= 0)
        WriteAttribute(out, "QVAT_TABLEREN", RendererWord(renderer_));
    if (!ExtraAttributes().empty()) {
        out += ' ';
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += ">\n";
    column = 0;
    const std::vector<TSOCell*>& cells = Grid();
    // At least 1 whenever there are cells, so the modulo below never divides by 0.
    const size_t columns = size_t(GridColumns(cells.size()));
    size_t i = 0;
    for (auto& child : children_) {
        // Only cells count towards the rows: with 3 columns a row opens before cells 0, 3 and 6.
        // Other children are written where they stand.
        if (i < cells.size() && child.get() == cells[i]) {
            if (i % columns == 0)
                out += (i == 0 ? "\n<TR>\n" : "\n</TR>\n\n<TR>\n");
            ++i;
        }
        child->WriteHtml(out.Stream(), folder, column);
    }
    out += "\n</TR>\n\n</TABLE>\n";
    if (IsCentered())
        out += "</CENTER>";
    column = 0;
    return column;
}

// ---- Layout

void TSOTable::FinishReading()
{
    // Without cells nothing is built, so an empty table can still get its grid from CreateGrid.
    if (!has_column_arrays_ && !Grid().empty())
        BuildColumns();
}

int TSOTable::Measure(TSOCell* cell, int right)
{
    TCellMeasurement measuring;
    cell->Format(0, right);
    // The width comes back through this member and not from Format, so it has to be read before
    // another cell is laid out.
    return measured_width_;
}

void TSOTable::MeasureColumns(const std::vector<TSOCell*>& cells, int columns)
{
    const size_t n = cells.size();
    // Within one layout pass the cells' content does not change: their reports are measured once.
    if (measured_pass_ != TTableLayout::Pass() || minimum_reports_.size() != n) {
        // A different number of cells also drops the reports, since they are kept by cell index.
        measured_pass_ = TTableLayout::Pass();
        minimum_reports_.assign(n, -1);
        unlimited_reports_.assign(n, -1);
    }
    for (size_t k = 0; k < n; ++k) {
        size_t c = k % size_t(columns);
        // -1 marks a report not yet taken, so asking again in the same pass costs no further
        // layout of the cell.
        if (minimum_reports_[k] < 0)
            minimum_reports_[k] = Measure(cells[k], MinimumRight);
        // Grows from cell to cell down the column, so each cell is compared with the largest
        // minimum met so far.
        min_widths_[c] = std::max(min_widths_[c], minimum_reports_[k]);
        int t = column_types_[c];
        const int v = ShownSize(column_values_[c]);
        int h;
        // A percentage needs a table width to be a share of; at -1 the column is sized by its
        // content instead. With an effective width of 400, 25 percent asks for 100 unless the
        // content needs more.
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
                    width_ = ShownSize(width_) + min_widths_[c] - v;
                // Storing the new value makes the next cells compare with it, so the table grows
                // once for the same need: a column of 80 that needs 100 widens a table of 300 to
                // 320, and a further cell that needs 100 adds 0.
                column_values_[c] = min_widths_[c];
            }
        } else {
            if (unlimited_reports_[k] < 0)
                unlimited_reports_[k] = Measure(cells[k], UnlimitedRight);
            h = unlimited_reports_[k];
        }
        desired_widths_[c] = std::max(desired_widths_[c], h);
    }
}

int TSOTable::PlaceCells(const std::vector<TSOCell*>& cells, int columns, const std::vector<int>& widths, int x0)
{
    const size_t n = cells.size();
    int rowMax = 0;
    int x = x0;
    for (size_t k = 0; k < n; ++k) {
        size_t c = k % size_t(columns);
        if (c == 0) {
            // A row's height is known only when the next row begins, so its cells are aligned
            // then, and before y moves on.
            if (k > 0) {
                for (size_t j = k - size_t(columns); j < k; ++j)
                    cells[j]->AlignInRow(rowMax);
                current_y_ += rowMax + 1;
            }
            rowMax = 0;
            x = x0;
        }
        cells[k]->Format(x, x + widths[c]);
        // One pixel separates the columns: from x 10, a first column of 50 puts the second at 61.
        x += widths[c] + 1;
        // The cell's layout leaves its bottom in row_bottom_; the tallest cell gives the row its
        // height.
        rowMax = std::max(rowMax, row_bottom_ - current_y_);
    }
    // The last row, which may be short.
    if (n > 0) {
        // The first cell of the last row: 7 cells in 3 columns give 6 / 3 * 3 = 6, and 6 cells
        // give 5 / 3 * 3 = 3.
        size_t first = (n - 1) / size_t(columns) * size_t(columns);
        // The test is made before j is lowered, so the unsigned counter ends properly even when
        // first is 0.
        for (size_t j = n; j-- > first;) {
            cells[j]->AlignInRow(rowMax);
            cells[j]->MarkLastRow();
        }
    }
    // y has not moved past the last row; the caller adds this height.
    return rowMax;
}

void TSOTable::Format(int left, int right)
{
    // Has to live for the whole layout, because MeasureColumns and the tables inside the cells go
    // by its pass.
    TTableLayout pass;
    FinishReading();
    TSOLayout::Format(left, right);
    left = left_edge_;
    right = right_edge_;
    // Kept, like last_top_ below, so that ChildChanged can repeat this layout.
    last_left_ = left;
    last_right_ = right;
    widest_right_ = right;

    const std::vector<TSOCell*> cells = Grid();
    const size_t n = cells.size();
    const int columns = GridColumns(n);
    // A missing count is settled as one row of all cells, so that FitArrays makes room for every
    // column.
    if (n > 0 && columns_ < 1)
        columns_ = columns;
    FitArrays();
    // Measuring only raises these values, so without the reset a column could not become narrower
    // again.
    std::fill(min_widths_.begin(), min_widths_.end(), 0);
    std::fill(desired_widths_.begin(), desired_widths_.end(), 0);
    // At least 1, so the frame lines have a thickness even without a border.
    const int bw = std::max(ShownSize(border_), 1);
    const int sp = ShownSize(spacing_);
    const int m = AppData.GetInt(AppKey::TableMargin);

    // Measuring: every cell at zero width (its minimum), and at unlimited width where the column
    // is sized by its content.
    MeasureColumns(cells, columns);
    std::vector<int> widths;
    ComputeWidths(widths);
    measured_width_ = 0;

    const int top = current_y_;
    last_top_ = top;
    const int total = 2 * bw + std::accumulate(widths.begin(), widths.end(), 0);
    // In a range of 600 a table of 400 gets an offset of 100; one that fills the range gets 0. The
    // offset is stored in any case but applied only to a centred table.
    SetCenterOffset(total < right - left ? (right - left - total) / 2 : 0);
    const int shift = IsCentered() ? GetCenterOffset() : 0;
    const int x0 = left + bw + m + 2 + shift;
    const int y0 = top + m + 2;
    // Both start below the top frame line, so a row's height counts from its own top.
    row_bottom_ = y0 + bw;
    current_y_ = y0 + bw;
    // Placing, row by row. A table laid out while a cell around it is being measured is asked
    // only for its width, which the placing does not change: its cells are placed when the
    // cell around it is.
    const int rowMax = TTableLayout::Measuring() ? 0 : PlaceCells(cells, columns, widths, x0);

    // Where the rows end: after every column and its 1-pixel gap.
    int x = x0;
    // Worked out from the widths because the placing may have been skipped: from x 10, columns of
    // 50 and 70 end at 10 + 120 + 2 = 132.
    if (n > 0)
        x = x0 + std::accumulate(widths.begin(), widths.end(), 0) + columns;
    const int bottom = current_y_ + rowMax + bw + sp + 2;
    const int fx = left + m + 2 + shift;
    const int rightEdge = x + bw + sp;
    // A table wider than its range carries the outer bands along to its own right edge.
    if (right < rightEdge)
        right = rightEdge;
    // The top line begins right of the left one and the right line below the top one, so these
    // lines do not share the upper corners.
    pieces_[TopFrame]->SetRect(TRect(fx + bw, y0, rightEdge, y0 + bw));
    pieces_[BottomFrame]->SetRect(TRect(fx, bottom - bw - sp, rightEdge - bw, bottom));
    pieces_[LeftFrame]->SetRect(TRect(fx, y0, fx + bw, bottom - bw));
    pieces_[RightFrame]->SetRect(TRect(rightEdge - bw - sp, y0 + bw, rightEdge, bottom));
    // The bands fill the space between the frame and the range; GetTop and GetBottom answer from
    // the upper and lower one and so include the margin.
    pieces_[BandAbove]->SetRect(TRect(left, top, right, y0));
    pieces_[BandBelow]->SetRect(TRect(left, bottom, right, bottom + m + 2));
    pieces_[BandLeft]->SetRect(TRect(left, y0, fx, bottom));
    pieces_[BandRight]->SetRect(TRect(rightEdge, y0, right, bottom));

    // Stays at the frame's bottom for ChildChanged to compare, while the parent goes on below the
    // margin.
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
    // A width of its own replaces the room between the edges.
    if (width_ > 0)
        avail = GetEffectiveWidth();
    int widenTo = FitColumnWidths(min_widths_, desired_widths_, std::max(ShownSize(border_), 1), avail);
    // A positive answer is handed on as the right edge that the parent has to reach.
    if (widenTo > 0 && parent_)
        parent_->ExtendWidth(widenTo);
}

void TSOTable::FinalWidths(std::vector<int>& widths)
{
    // Fitting comes first; the column values and types are brought in on the widths it leaves in
    // desired_widths_.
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
    // Leaves out the bands. The left line stops one border short of the bottom, so the top line's
    // height completes the frame: from 10 to 100 with a border of 2 it is 88 + 2 = 90.
    return TSize(pieces_[BottomFrame]->GetRect().Width(),
                 pieces_[TopFrame]->GetRect().Height() + pieces_[LeftFrame]->GetRect().Height());
}

void TSOTable::ChildChanged(TStorageObject*)
{
    int oldBottom = current_y_;
    // Format starts at the parent's y, which has moved on past this table, so the old top is put
    // back first.
    if (parent_)
        parent_->SetCurrentY(last_top_);
    // One changed cell can alter the column widths, so the whole table is laid out again and not
    // just that cell.
    Format(last_left_, last_right_);
    // With the same bottom nothing below has to move and a repaint is enough; otherwise the parent
    // shifts what follows by the difference.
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

void TSOTable::ShowContextMenu(const TPoint& point)
{
    const TMenuItem separator{ MF_SEPARATOR, 0, {} };
    TrackElementMenu(view_,
                     { { MF_STRING, CmTableProperties, "Edit Table Properties..." }, separator,
                       { MF_STRING, CmMoveElement, "Move this table" }, separator,
                       { MF_STRING, CmDeleteTable, "Delete this table\tCtrl+Del" } },
                     point);
}

bool TSOTable::EditProperties()
{
    int columns = columns_;
    int rows = GetRows();
    // Any answer but OK skips the refresh and is reported as false.
    if (DialogFactory().ExecuteTableSheet(view_, this, rows, columns) != IDOK)
        return false;
    Refresh(false);
    return true;
}
