// The table element: its cells are its children, held row-major with no row objects (cell i of the
// grid lies in row i / columns, column i mod columns). It keeps the TABLE attributes, a table type
// that says how the table and column widths are chosen, a renderer code, and one width setting per
// column shared by all cells of that column. It writes itself as TABLE with one TR per row, lays
// its cells out (column widths from the cells' content and the settings), grows and shrinks by
// whole rows and columns, and moves the caret between cells.
//
// The grid counts only the children that are cells: anything else a page put between the cells
// (a comment, markup the reader kept) stays where it is, is written back in its place and takes no
// part in the layout. Whenever the table has cells it has at least one column.
//
// Ownership: the table owns its cells and other children and its eight screen objects: 0-3 the
// bevelled frame (model/mo_table_top.h), 4-7 plain bands above, below, left and right of it.
#pragma once

#include <memory>
#include <vector>

#include "model/so_layout.h"

class TSOCell;

// Table types (GetTableType).
namespace TableType {
inline constexpr int Float = 1;        // automatic: no table width, columns sized by their content
inline constexpr int Pixel = 2;        // fixed table width in pixels
inline constexpr int Percent = 3;      // table width in percent of the window; new tables
inline constexpr int PixelCol = 4;     // every column has a pixel width; the table is their sum
inline constexpr int PercentCol = 5;   // every column has a percent width
inline constexpr int FreeForm = 6;     // table width with per-column widths; tables read from pages
} // namespace TableType

// Renderers (GetRenderer); the layout is the same for all of them.
namespace TableRenderer {
inline constexpr int NNav = 1;
inline constexpr int Cern = 2;
inline constexpr int Msie = 3;
} // namespace TableRenderer

// Width units of the table width (GetWidthUnit).
namespace WidthUnit {
inline constexpr int Pixels = 1;
inline constexpr int Percent = 2;  // of the available width
inline constexpr int Automatic = 3; // stored for an automatic table; counts as pixels
} // namespace WidthUnit

class TSOTable : public TSOLayout {
public:
    // Border, spacing and padding absent; width and its unit from the "Row Width" settings; table
    // type 3; renderer from "Table Sizing"; no cells.
    TSOTable(TSOLayout* parent, TPageView* view);

    int GetKind() const override { return ElementKind::Table; }
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    // Measures the cells, computes the column widths, places the cells row by row and sets the
    // frame and the bands around the table. The layout of the outermost table is one pass, in
    // which every cell is measured once: a table in a cell that is being measured is laid out for
    // its width only, and its cells are placed when that cell is. So the cost grows with the
    // number of cells, however deep the tables lie in one another.
    void Format(int left, int right) override;
    int GetBottom() override;
    int GetTop() override;
    int GetFlowTop() override;
    int GetFlowBottom() override;
    TSize GetSize() override;
    void SetCentered(int centered) override { centered_ = centered; }
    // Content of a table never counts as centred through the table.
    bool IsCenteredInherited() override { return false; }
    void ToggleCenter() override;
    bool TakesOwnClicks() const override { return true; }
    void ShowContextMenu(const TPoint& point) override;
    // The table property sheet; true when it ended with OK.
    bool EditProperties() override;
    // A cell's content changed: the whole table is laid out again.
    void ChildChanged(TStorageObject* child) override;
    void GrowChild(TStorageObject* child, int dx, int dy) override;
    // A table ignores width requests of its cells.
    bool ExtendWidth(int right) override { (void)right; return false; }
    // Takes a child out; the grid is looked at again.
    std::unique_ptr<TStorageObject> RemoveChild(TStorageObject* child) override;

    // The caret to the text of the next (direction 1) or previous cell, wrapping around; nothing
    // for a cell of another table.
    void MoveToCell(TSOCell* cell, int direction);

    int GetBorder() const { return border_; }
    int GetCellSpacing() const { return spacing_; }
    int GetCellPadding() const { return padding_; }
    int GetTableWidth() const { return width_; }
    int GetWidthUnit() const { return width_unit_; }
    // The table width in pixels: for a percent width, that share of the layout range less twice
    // the "Table Margin"; else the width value itself (-1 for a table without width).
    int GetEffectiveWidth() const;
    void SetBorder(int border) { border_ = border; }
    void SetCellSpacing(int spacing) { spacing_ = spacing; }
    void SetCellPadding(int padding) { padding_ = padding; }
    void SetTableWidth(int width);
    void SetWidthUnit(int unit) { width_unit_ = unit; }

    // Reading a table from a page: every TR calls IncColumns before its cells are added (the column
    // count counts rows meanwhile), every cell's WIDTH goes through SetColumnWidth and
    // SetColumnWidthType, and BuildColumns ends the reading. BuildColumns sets the column count
    // itself: the widest row's, with short rows filled with empty cells; cells before the first
    // TR, or in a table without TR, form a row of their own. The first row that has a column
    // decides its width; a table read without WIDTH has no width.
    void IncColumns();
    void BuildColumns();

    void SetColumns(int columns) { columns_ = columns; }
    int GetColumns() const { return columns_; }
    // The number of rows (a short last row counts); 0 without cells.
    int GetRows() const;
    // The cells in grid order.
    std::vector<TSOCell*> GetCells() const { return Grid(); }

    // Of the cell's column: the minimum width in the last layout (-1 for a cell of another
    // table), and the width setting (-1 while the column arrays do not exist).
    int GetColumnMinWidth(const TSOCell* cell) const;
    int GetColumnWidth(const TSOCell* cell) const;
    int GetColumnWidthType(const TSOCell* cell) const;
    // Sets the cell's column entry; while the table is being read, the cell's own pending entry.
    void SetColumnWidth(const TSOCell* cell, int value);
    void SetColumnWidthType(const TSOCell* cell, int type);
    // The cell's index among the cells modulo the columns; 0 for a cell of another table.
    int ColumnOfCell(const TSOCell* cell) const;

    // Makes rows x columns new cells; nothing when the table has cells already or a count is below 1.
    void CreateGrid(int rows, int columns);
    // Grows or shrinks by whole rows at the bottom and whole columns at the right; counts below 1
    // are ignored. The page's current position, the view's last link and the move mode leave the
    // cells that go first. The caller lays the page out again.
    void Resize(int rows, int columns);
    // Each asks first (Yes, No) and then removes the last row or column; the last one stays.
    void DeleteLastRow();
    void DeleteLastColumn();

    // Report channels of the cells' layout.
    void SetMeasuredWidth(int width) { measured_width_ = width; }
    void SetRowBottom(int bottom) { row_bottom_ = bottom; }

    // Whether a single column's width can be edited (types 4, 5 and 6).
    bool ColumnsEditable() const;
    int GetRenderer() const { return renderer_; }
    int GetTableType() const { return table_type_; }
    void SetRenderer(int renderer) { renderer_ = renderer; }
    void SetTableType(int type) { table_type_ = type; }

    // The defaults for new columns become (type, value) and every column gets them.
    void SetAllColumns(int type, int value);
    // The defaults become the first entries and every column that has an entry takes it; nothing
    // when both are empty.
    void CopyColumnsIn(const std::vector<int>& types, const std::vector<int>& values);
    // Copies of the column settings (either may be null).
    void CopyColumnsOut(std::vector<int>* types, std::vector<int>* values) const;
    // (Re)makes the column settings, one entry per column, from the defaults.
    void AllocColumnArrays();

    // The width computation over the desired and minimum widths of the last measuring pass:
    // FitWidths squeezes them into the room, FinalWidths (which fits first) gives the final widths;
    // ComputeWidths is the same for every renderer.
    void ComputeWidths(std::vector<int>& widths);
    void FitWidths();
    void FinalWidths(std::vector<int>& widths);

private:
    struct TPendingWidth {
        int value = -1;
        int type = -1;
    };
    // Where new cells go: count new cells right after the child after (at the end when null).
    struct TNewCells {
        const TStorageObject* after;
        size_t count;
    };

    // The cells in grid order, kept in step with the children: looked at again from the first
    // child that is new or moved (appending, as the reader does, looks only at what was appended).
    const std::vector<TSOCell*>& Grid() const;
    // The cells changed: the grid is made again when it is next asked for.
    void ForgetGrid() const;
    // The cell's index in the grid; -1 for a cell of another table.
    int CellIndex(const TSOCell* cell) const;
    // While reading: the cell's pending width entry; null for a cell of another table.
    TPendingWidth* PendingWidth(const TSOCell* cell);
    // Ends a reading that never came to BuildColumns, so that a table with cells has its columns.
    void FinishReading();
    // The column count the grid works with: never 0 while there are cells.
    int GridColumns(size_t cells) const;
    // The column settings and the width arrays hold one entry per column.
    void FitArrays();
    // Inserts the new cells in one pass over the children; groups in children order.
    void InsertCells(const std::vector<TNewCells>& groups);
    // Fills a short last row, so that every row has the column count of cells.
    void CompleteLastRow();
    // Deletes cells, first moving everything that points into them out of them.
    void DeleteCells(const std::vector<TSOCell*>& cells);
    void ReleaseCells(const std::vector<TSOCell*>& cells);
    // The column a new column gets by the table type.
    void NewColumnSetting(int& value, int& type) const;
    // The measuring pass of the layout: each column's minimum and wanted width.
    void MeasureColumns(const std::vector<TSOCell*>& cells, int columns);
    // A cell's report when laid out at right 1 (its minimum width) or 32000 (unwrapped).
    int Measure(TSOCell* cell, int right);
    // The placing pass: the cells row by row at their columns' widths, each row aligned to its
    // height; answers the height of the last row.
    int PlaceCells(const std::vector<TSOCell*>& cells, int columns, const std::vector<int>& widths, int x0);

    int border_ = -1;
    int spacing_ = -1;
    int padding_ = -1;
    int width_;       // pixels or percent by width_unit_; -1 none
    int width_unit_;
    // Number of columns; while the table is being read, the number of rows read so far.
    int columns_ = 0;
    int measured_width_ = 0;  // the width the cell laid out last reported
    int row_bottom_ = 0;      // the bottom the cell laid out last reported
    std::vector<int> min_widths_;      // per column, the largest minimum width of its cells
    std::vector<int> desired_widths_;  // per column, the width wanted; after layout the final widths
    std::vector<int> column_values_;   // per column, pixels or percent; -1 none
    std::vector<int> column_types_;    // per column, CW_NONE, CW_PIXELS or CW_PERCENT
    bool has_column_arrays_ = false;   // false while the table is being read
    // Only while reading: each cell's WIDTH (by its index in the grid), the number of cells before
    // each TR, and whether the TABLE tag gave a width.
    std::vector<TPendingWidth> pending_widths_;
    std::vector<size_t> row_starts_;
    bool width_given_ = false;
    int table_type_ = TableType::Percent;
    int renderer_;
    int default_column_value_ = -1;
    int default_column_type_ = -1;
    int last_left_ = 0;   // the range and top of the last layout, to lay the table out again
    int last_right_ = 0;
    int last_top_ = 0;
    // The grid (see Grid): the cells, how many children it has looked at and the last of them.
    mutable std::vector<TSOCell*> grid_;
    mutable size_t grid_children_ = 0;
    mutable const TStorageObject* grid_last_ = nullptr;
    // The cells' reports of the measuring pass, per cell in grid order, for the layout pass that
    // measured them: a table laid out again within the same pass (a table in a cell is laid out
    // for each measurement of that cell) measures its cells no more. -1: not measured.
    unsigned measured_pass_ = 0;
    std::vector<int> minimum_reports_;
    std::vector<int> unlimited_reports_;
};
