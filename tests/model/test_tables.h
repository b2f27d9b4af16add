// What the table tests share: cell content whose size the test chooses, tables built as the reader
// and the insert command build them, and a text dump of a laid-out table.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/so_cell.h"
#include "model/so_table.h"
#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/dc.h"
#include "tests/model/test_elements.h"

// Cell content of a chosen size: `wide` pixels on one line when it has the room, else wrapped to
// two lines no narrower than `narrow`. Like a text, it starts at its parent's current y and moves it
// below itself. It records the mouse events that reach it.
class TContent : public TStorageObject {
public:
    TContent(TSOLayout* parent, TPageView* view, int wide = 100, int narrow = 40, int line = 20)
        : TStorageObject(parent, view), line_(line), wide_(wide), narrow_(narrow)
    {
        AddPiece(std::make_unique<TManipulationObject>(this));
    }
    void Format(int left, int right) override
    {
        ++formats;
        range = { left, right };
        int y = parent_->GetCurrentY();
        int width = right - left >= wide_ ? wide_ : std::max(narrow_, right - left);
        int height = width >= wide_ ? line_ : 2 * line_;
        TRect r(left, y, left + width, y + height);
        pieces_.front()->SetRect(r);
        SetFrameRect(r.left, r.top, r.right, r.bottom);
        parent_->SetCurrentY(r.bottom);
    }
    TSize GetSize() override { return frame_.Size(); }
    int WriteHtml(std::ostream& os, const std::string&, int& column) override
    {
        os << "[" << name << "]";
        columns.push_back(column);
        return column;
    }
    bool EvLButtonDblClk(unsigned, const TPoint& p) override { return Record("dblclk", p); }
    bool EvLButtonDown(unsigned, const TPoint& p) override { return Record("down", p); }
    bool EvRButtonDown(unsigned, const TPoint& p) override { return Record("right", p); }

    std::string name = "x";
    int line_;                 // height of one line
    std::pair<int, int> range; // left and right of the last layout
    int formats = 0;           // how often it was laid out
    std::vector<int> columns;  // the columns it was written at
    std::vector<std::pair<std::string, TPoint>> events;

private:
    bool Record(const char* what, const TPoint& p)
    {
        events.push_back({ what, p });
        return true;
    }
    int wide_, narrow_;
};

inline TSOTable* AddTable(TSOLayout* parent)
{
    auto table = std::make_unique<TSOTable>(parent, parent->GetView());
    TSOTable* raw = table.get();
    parent->AddChild(std::move(table));
    return raw;
}

inline TSOCell* AddCell(TSOTable* table)
{
    return static_cast<TSOCell*>(table->AddChild(std::make_unique<TSOCell>(table, table->GetView())));
}

// A table that sizes itself to its content (type float, no width set) of rows by columns cells.
inline TSOTable* Automatic(TSOLayout* parent, int rows, int columns)
{
    TSOTable* table = AddTable(parent);
    table->SetTableType(TableType::Float);
    table->SetTableWidth(-1);
    table->CreateGrid(rows, columns);
    return table;
}

// A table filled the way the reader fills one: rows[i] is the content names of row i, each cell
// with the WIDTH given by widths (value, type; -1, -1 when absent) in the same order.
struct TReadCell {
    std::string name;
    int value = -1;
    int type = -1;
};

inline TSOTable* ReadTable(TSOLayout* parent, const std::vector<std::vector<TReadCell>>& rows, bool tr = true)
{
    TSOTable* table = AddTable(parent);
    table->SetTableType(TableType::FreeForm);
    table->SetRenderer(TableRenderer::NNav);
    for (auto& row : rows) {
        if (tr)
            table->IncColumns();
        for (auto& c : row) {
            TSOCell* cell = AddCell(table);
            cell->SetColumnWidthType(c.type);
            cell->SetColumnWidth(c.value);
            Add<TContent>(cell)->name = c.name;
        }
    }
    table->BuildColumns();
    return table;
}

// Fills every cell of a table with content of the given size; answers the content, in grid order.
inline std::vector<TContent*> Fill(TSOTable* table, int wide = 100, int narrow = 40, int line = 20)
{
    std::vector<TContent*> contents;
    int i = 0;
    for (TSOCell* cell : table->GetCells()) {
        auto* content = Add<TContent>(cell, wide, narrow, line);
        content->name = std::to_string(i++);
        contents.push_back(content);
    }
    return contents;
}

// The element as written, from column 0.
inline std::string Html(TStorageObject* element)
{
    std::ostringstream os;
    int column = 0;
    element->WriteHtml(os, "", column);
    return os.str();
}

// The written rows of a table: each row's cell contents, as "[name]" runs, one row per entry.
inline std::vector<std::string> WrittenRows(TSOTable* table)
{
    std::string html = Html(table);
    std::vector<std::string> rows;
    size_t at = 0;
    while ((at = html.find("<TR>", at)) != std::string::npos) {
        size_t end = html.find("</TR>", at);
        std::string row;
        for (size_t open = html.find('[', at); open < end; open = html.find('[', open + 1))
            row += html.substr(open, html.find(']', open) - open + 1);
        rows.push_back(row);
        at = end;
    }
    return rows;
}

inline std::string RectText(const TRect& r)
{
    std::ostringstream os;
    os << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    return os.str();
}

// The laid-out table as text: its eight pieces, then every cell's four lines and its content.
inline std::string LayoutDump(TSOTable* table)
{
    static const char* table_pieces[] = { "top", "bottom", "left", "right", "above", "below", "band left", "band right" };
    static const char* cell_lines[] = { "top", "bottom", "left", "right" };
    std::ostringstream os;
    for (size_t i = 0; i < table->GetPieces().size(); ++i)
        os << "table " << table_pieces[i] << ": " << RectText(table->GetPieces()[i]->GetRect()) << "\n";
    int k = 0;
    for (TSOCell* cell : table->GetCells()) {
        for (size_t i = 0; i < cell->GetPieces().size(); ++i)
            os << "cell " << k << " " << cell_lines[i] << ": " << RectText(cell->GetPieces()[i]->GetRect()) << "\n";
        for (auto& child : cell->GetChildren())
            os << "cell " << k << " content: " << RectText(child->GetFrameRect()) << "\n";
        ++k;
    }
    return os.str();
}

// Paints a laid-out table on a page of the background colour.
inline TBitmap PaintTable(TTestView& view, TSOTable* table, TColor background, int width, int height)
{
    view.root->background = background;
    TBitmap bitmap(width, height);
    TMemoryDC dc(bitmap);
    dc.FillRect(TRect(0, 0, width, height), TBrush(background));
    table->Paint(dc, TRect(0, 0, width, height));
    return bitmap;
}

// A page with the table settings at their defaults, whose root lays a table out as the page does:
// from the root's current y.
class TableTest : public PageTest {
protected:
    TableTest()
    {
        for (auto [key, value] : { std::pair { AppKey::TableMargin, 15 }, { AppKey::MinimumTableCellWidth, 25 },
                                   { AppKey::ColumnPixel, 50 }, { AppKey::ColumnPercent, 25 },
                                   { AppKey::TableRowWidth, 100 }, { AppKey::TableRowWidthType, 1 },
                                   { AppKey::TableSizing, 2 } })
            settings.SetInt(key, value);
    }

    void Layout(TSOTable* table, int left = 0, int right = 600, int y = 0)
    {
        root()->SetCurrentY(y);
        table->Format(left, right);
    }
};
