// A table cell: a child of a table (model/so_table.h) holding the cell's content, normally one bare
// text block. It keeps ROWSPAN, COLSPAN and VALIGN and the other attributes its TD was read with;
// its WIDTH is its column's width setting, kept by the table. It lays its content out inside its
// padding, spacing and frame lines, reports its width and bottom to the table, aligns the content
// in its row, routes clicks on its frame into its text and opens the column-width dialog.
//
// The cell's table is its parent, asked for with a typed cast each time: a cell that is not in a
// table answers the defaults and lays out without column settings.
//
// Ownership: the cell owns its content and holds its four frame lines (model/mo_cell_top.h) among
// its members; they lead its screen objects: 0 top, 1 bottom, 2 left, 3 right.
#pragma once

#include <memory>

#include "model/mo_cell_top.h"
#include "model/so_layout.h"

class TSOTable;

// Vertical alignment codes (GetVAlign); the reader's code for VALIGN=MIDDLE, 2, means middle too.
namespace CellAlign {
inline constexpr int Top = 1;
inline constexpr int ReadMiddle = 2;
inline constexpr int Bottom = 3;
inline constexpr int Middle = 10;
} // namespace CellAlign

class TSOCell : public TSOLayout {
public:
    // Row and column span absent, alignment top.
    TSOCell(TSOTable* table, TPageView* view);
    // The list of screen objects lets the frame lines go while they still live.
    ~TSOCell() override { pieces_.clear(); }

    int GetKind() const override { return ElementKind::Cell; }
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    // Lays the content out between left and right, inside spacing, padding and the frame lines;
    // a cell without content gets an empty bare text first (from the installed maker; none
    // installed, it stays empty). Reports the cell's width and bottom to
    // the table. Laid out at right 1 the width is the minimum, at 32000 the unwrapped one.
    void Format(int left, int right) override;
    int GetBottom() override;
    int GetTop() override;
    int GetFlowTop() override;
    int GetFlowBottom() override;
    TSize GetSize() override;
    bool EvLButtonDblClk(unsigned keys, const TPoint& point) override;
    bool EvLButtonDown(unsigned keys, const TPoint& point) override;
    bool EvRButtonDown(unsigned keys, const TPoint& point) override;
    // The column-width dialog for tables whose columns can be edited, else a message why not.
    bool EditProperties() override;
    void ChildChanged(TStorageObject* child) override;
    void GrowChild(TStorageObject* child, int dx, int dy) override;
    // A cell does not leave its table's grid: moving it moves the table.
    void BeginMove() override;

    // Moves the frame lines and the content to fill a row of the given height by the alignment.
    void AlignInRow(int rowHeight);
    int GetRowSpan() const { return row_span_; }
    int GetColSpan() const { return col_span_; }
    int GetColumnWidth() const;
    int GetColumnWidthType() const;
    int GetVAlign() const { return valign_; }
    void SetRowSpan(int span) { row_span_ = span; }
    void SetColSpan(int span) { col_span_ = span; }
    void SetColumnWidth(int value);
    void SetColumnWidthType(int type);
    void SetVAlign(int align) { valign_ = align; }
    // For the cells of the table's last row: the bottom line reaches down over the spacing.
    void MarkLastRow();
    // The width of the last layout.
    int GetWidth() const { return width_; }
    void MoveToCell(int direction);
    // 0 when the table has no border, else its cell spacing (which may be -1).
    int GetSpacingIfBorder() const;
    int GetTablePadding() const;
    int GetTableBorder() const;
    int GetTableColumnMinWidth() const;
    int GetTableWidth() const;
    int GetTableWidthUnit() const;
    int GetTableType() const;
    void GrowTableWidth(int delta);
    int GetColumnIndex() const;
    TSOTable* GetTable() const;

    // The maker of the empty bare text a cell without content gets; the text layer installs it
    // (text/storage_object_text.cpp), so that the model needs no text to build.
    using TTextMaker = std::unique_ptr<TStorageObject> (*)(TSOLayout* parent, TPageView* view);
    static void SetEmptyTextMaker(TTextMaker maker) { empty_text_maker_ = maker; }
    // The vertical-alignment commands.
    void VAlignTop();
    void VAlignMiddle();
    void VAlignBottom();

private:
    TRect Line(int index) const;
    TMOCellBottom* BottomFrame() const;
    // The width the child needs, as a right edge: where it ends when laid out from left, plus 5 (a
    // text's natural width).
    int NaturalWidth(TStorageObject* child, int left);
    // Passes a click on the frame, padding or spacing to the content, moved into the text; false
    // when the point is on none of them and toCorner is false.
    bool Route(const TPoint& point, bool toCorner, bool (TStorageObject::*event)(unsigned, const TPoint&),
               unsigned keys);
    void SetAlignment(int align);

    friend class TSOTable;

    THeld<TMOCellTop> top_line_{ this };
    THeld<TMOCellBottom> bottom_line_{ this };
    THeld<TMOCellLeft> left_line_{ this };
    THeld<TMOCellRight> right_line_{ this };
    TPieces::TRoom<4> piece_room_;
    int row_span_ = -1;
    int col_span_ = -1;
    int valign_ = CellAlign::Top;
    int width_ = 0;
    int grid_index_ = -1;  // the cell's index in its table's grid, kept by the table
    static inline constinit TTextMaker empty_text_maker_ = nullptr;
};
