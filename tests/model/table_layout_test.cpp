#include <gtest/gtest.h>

#include "model/column_widths.h"
#include "tests/model/test_tables.h"

namespace {

// The x at which each cell of the first row starts (its left line).
std::vector<int> CellLefts(TSOTable* table)
{
    std::vector<int> lefts;
    auto cells = table->GetCells();
    for (int c = 0; c < table->GetColumns(); ++c)
        lefts.push_back(cells[c]->GetPieces()[2]->GetRect().left);
    return lefts;
}

} // namespace

// Content 100 wide unwrapped (40 wrapped): minimum report 3 + 40 + 5 + 5 = 53, unlimited report
// 3 + 100 + 5 + 5 = 113. The table is placed at 0 + bw + 15 + 2.
TEST_F(TableTest, OneCellAutomaticTable)
{
    TSOTable* table = Automatic(root(), 1, 1);
    Fill(table, 100, 40, 20);
    Layout(table, 0, 600, 0);
    EXPECT_EQ(LayoutDump(table), "table top: 18 17 132 18\n"
                                 "table bottom: 17 45 131 45\n"
                                 "table left: 17 17 18 44\n"
                                 "table right: 132 18 132 45\n"
                                 "table above: 0 0 600 17\n"
                                 "table below: 0 45 600 62\n"
                                 "table band left: 0 17 17 45\n"
                                 "table band right: 132 17 600 45\n"
                                 "cell 0 top: 21 18 131 20\n"
                                 "cell 0 bottom: 18 42 129 43\n"
                                 "cell 0 left: 18 18 21 42\n"
                                 "cell 0 right: 129 20 131 44\n"
                                 "cell 0 content: 21 21 121 41\n");
    EXPECT_EQ(table->GetColumnMinWidth(table->GetCells()[0]), 53);
    EXPECT_EQ(root()->GetCurrentY(), 62);
    EXPECT_EQ(TRect(table->GetFrameRect()), TRect(0, 0, 149, 62));
    EXPECT_EQ(table->GetTop(), 0);
    EXPECT_EQ(table->GetBottom(), 62);
    EXPECT_EQ(table->GetSize(), TSize(114, 28));
    EXPECT_EQ(view.layout_width, 132u);
    EXPECT_EQ(table->GetCenterOffset(), (600 - 115) / 2);
}

// Border 2, spacing 3, padding 4: inner offsets 3 + 4 + 1; rows start 1 pixel below the one before.
TEST_F(TableTest, TwoByTwoWithBorderSpacingAndPadding)
{
    TSOTable* table = Automatic(root(), 2, 2);
    table->SetBorder(2);
    table->SetCellSpacing(3);
    table->SetCellPadding(4);
    std::vector<TContent*> contents = Fill(table, 50, 30, 10);
    contents[3]->line_ = 30;
    table->GetCells()[2]->SetVAlign(CellAlign::Middle);
    Layout(table, 10, 600, 100);
    // Columns 8 + 50 + 5 + 13 = 76 wide; the middle cell of the second row is moved down by half
    // of the 20 pixels its row is taller; the last row's bottom lines reach over the spacing.
    EXPECT_EQ(LayoutDump(table),
                                 "table top: 29 117 188 119\n"
                                 "table bottom: 27 188 186 193\n"
                                 "table left: 27 117 29 191\n"
                                 "table right: 183 119 188 193\n"
                                 "table above: 10 100 600 117\n"
                                 "table below: 10 193 600 210\n"
                                 "table band left: 10 117 27 193\n"
                                 "table band right: 188 117 600 193\n"
                                 "cell 0 top: 37 119 105 126\n"
                                 "cell 0 bottom: 29 138 98 142\n"
                                 "cell 0 left: 29 119 37 138\n"
                                 "cell 0 right: 98 126 105 142\n"
                                 "cell 0 content: 37 127 87 137\n"
                                 "cell 1 top: 114 119 182 126\n"
                                 "cell 1 bottom: 106 138 175 142\n"
                                 "cell 1 left: 106 119 114 138\n"
                                 "cell 1 right: 175 126 182 142\n"
                                 "cell 1 content: 114 127 164 137\n"
                                 "cell 2 top: 37 143 105 160\n"
                                 "cell 2 bottom: 29 172 98 190\n"
                                 "cell 2 left: 29 143 37 172\n"
                                 "cell 2 right: 98 160 105 187\n"
                                 "cell 2 content: 37 161 87 171\n"
                                 "cell 3 top: 114 143 182 150\n"
                                 "cell 3 bottom: 106 182 175 190\n"
                                 "cell 3 left: 106 143 114 182\n"
                                 "cell 3 right: 175 150 182 187\n"
                                 "cell 3 content: 114 151 164 181\n");
}

TEST_F(TableTest, PixelColumnGrowsToItsContent)
{
    struct Case {
        const char* name;
        int unit, width;
        int value;         // after the layout
        int table_width;   // after the layout
    } cases[] = {
        // content that wraps no narrower than 67 reports 3 + 67 + 5 + 5 = 80
        { "pixel table grows with it", WidthUnit::Pixels, 200, 80, 230 },
        { "percent table does not", WidthUnit::Percent, 90, 80, 90 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = AddTable(root());
        table->SetTableType(TableType::FreeForm);
        table->SetTableWidth(c.width);
        table->SetWidthUnit(c.unit);
        table->CreateGrid(1, 1);
        table->CopyColumnsIn({ CW_PIXELS }, { 50 });
        Fill(table, 150, 67);
        Layout(table);
        EXPECT_EQ(table->GetCells()[0]->GetColumnWidth(), c.value);
        EXPECT_EQ(table->GetTableWidth(), c.table_width);
    }
}

TEST_F(TableTest, ColumnWidthsBySettings)
{
    struct Case {
        const char* name;
        int type, width, unit;
        std::vector<int> types, values;
        std::vector<int> lefts;  // of the first row's cells
    } cases[] = {
        // unwrapped 113 each
        { "automatic", TableType::Float, -1, 1, { -1, -1 }, { -1, -1 }, { 18, 132 } },
        // a percent column of a table without width is sized by its content
        { "percent without table width", TableType::FreeForm, -1, 1, { 2, -1 }, { 30, -1 }, { 18, 132 } },
        // effective width 600 - 30 = 570: 30 % is 171 and 70 % is 399
        { "percent columns", TableType::PercentCol, 100, 2, { 2, 2 }, { 30, 70 }, { 18, 190 } },
        // 113 + 113 wanted in 300: stretched to 150 each (113 of 226 is 50 %)
        { "pixel table", TableType::Pixel, 300, 1, { -1, -1 }, { -1, -1 }, { 18, 169 } },
        // no usable width: the columns keep their widths instead of collapsing
        { "zero width", TableType::Pixel, 0, 1, { -1, -1 }, { -1, -1 }, { 18, 132 } },
        // 0 % of the window: the percent column wants no more than its minimum, 53
        { "zero percent", TableType::Percent, 0, 2, { 2, -1 }, { 50, -1 }, { 18, 72 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = AddTable(root());
        table->SetTableType(c.type);
        table->SetTableWidth(c.width);
        table->SetWidthUnit(c.unit);
        table->CreateGrid(1, 2);
        table->CopyColumnsIn(c.types, c.values);
        Fill(table, 100, 40);
        Layout(table);
        EXPECT_EQ(CellLefts(table), c.lefts);
    }
}

// Minimum widths (50, 50) and wanted widths (100, 300) squeezed into a table of 302 pixels give
// (83, 216), which the table then stretches to fill its width: 27 % and 72 % of 302.
TEST_F(TableTest, WantedWidthsAreSqueezedIntoTheTable)
{
    TSOTable* table = AddTable(root());
    table->SetTableType(TableType::Pixel);
    table->SetTableWidth(302);
    table->SetWidthUnit(WidthUnit::Pixels);
    table->CreateGrid(1, 2);
    Add<TContent>(table->GetCells()[0], 87, 37);
    Add<TContent>(table->GetCells()[1], 287, 37);
    Layout(table);
    EXPECT_EQ(CellLefts(table), (std::vector<int> { 18, 18 + 81 + 1 }));
}

TEST_F(TableTest, TableThatDoesNotFitWidensItsContainer)
{
    TSOTable* table = Automatic(root(), 1, 3);
    Fill(table, 100, 40);
    Layout(table, 0, 60);
    // The columns keep their unwrapped widths; the page grows to the table's right edge.
    EXPECT_EQ(CellLefts(table), (std::vector<int> { 18, 132, 246 }));
    EXPECT_EQ(view.layout_width, unsigned(18 + 3 * 114));
}

TEST_F(TableTest, CentredTableIsShifted)
{
    struct Case {
        bool centred;
        int left;
    } cases[] = { { false, 18 }, { true, 218 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centred);
        TSOTable* table = Automatic(root(), 1, 1);
        table->SetCentered(c.centred);
        Fill(table, 185, 40);  // 198 wide: the table is 200
        Layout(table);
        EXPECT_EQ(table->GetCenterOffset(), 200);
        EXPECT_EQ(CellLefts(table), (std::vector<int> { c.left }));
        EXPECT_EQ(table->GetPieces()[2]->GetRect().left, c.left - 1);
    }
}

TEST_F(TableTest, TableWithoutCellsHasAFrame)
{
    TSOTable* table = AddTable(root());
    Layout(table);
    EXPECT_EQ(RectText(table->GetPieces()[0]->GetRect()), "18 17 18 18");
    EXPECT_EQ(root()->GetCurrentY(), (18 + 1 - 1 + 2) + 17);
}

TEST_F(TableTest, ChangeInACellLaysTheTableOutAgain)
{
    TSOTable* table = Automatic(root(), 1, 2);
    std::vector<TContent*> contents = Fill(table);
    TContent* after = Add<TContent>(root());
    Layout(table, 0, 600, 40);
    after->Format(0, 600);
    int before = after->GetFrameRect().top;
    int invalidations = view.invalidations;

    table->GetCells()[0]->ChildChanged(contents[0]);
    EXPECT_EQ(after->GetFrameRect().top, before);
    EXPECT_EQ(view.invalidations, invalidations + 1);

    contents[1]->line_ = 50;
    table->GetCells()[1]->ChildChanged(contents[1]);
    EXPECT_EQ(after->GetFrameRect().top, before + 30);
    EXPECT_EQ(table->GetTop(), 40);
    EXPECT_FALSE(table->ExtendWidth(5000));
}

TEST_F(TableTest, NestedTableFitsItsCell)
{
    TSOTable* outer = Automatic(root(), 1, 1);
    TSOCell* cell = outer->GetCells()[0];
    auto* inner = static_cast<TSOTable*>(cell->AddChild(std::make_unique<TSOTable>(cell, &view)));
    inner->SetTableType(TableType::Float);
    inner->SetTableWidth(-1);
    inner->CreateGrid(1, 1);
    Fill(inner);
    Layout(outer);
    // The inner table, margins included, lies inside the cell's right line.
    EXPECT_LE(inner->GetFrameRect().right, cell->GetPieces()[3]->GetRect().left);
    EXPECT_LE(inner->GetPieces()[7]->GetRect().right, cell->GetPieces()[3]->GetRect().left);
}

// Each table measures its cells once per layout of the page, however deep it lies: a table in a
// cell is laid out for each measurement of that cell, but only for its width. The content of the
// deepest cell is laid out three times (its cell's minimum, unwrapped and final widths), and one
// level up the same; the deepest content gets the same room at every depth.
TEST_F(TableTest, NestedTablesMeasureEachCellOncePerLayout)
{
    int room = 0;
    for (int depth : { 1, 2, 5, 25 }) {
        SCOPED_TRACE(depth);
        TSOTable* outer = Automatic(root(), 1, 1);
        TSOTable* table = outer;
        std::vector<TContent*> levels;
        for (int d = 1; d < depth; ++d) {
            TSOCell* cell = table->GetCells()[0];
            levels.push_back(Add<TContent>(cell, 30, 20));
            table = static_cast<TSOTable*>(cell->AddChild(std::make_unique<TSOTable>(cell, &view)));
            table->SetTableType(TableType::Float);
            table->SetTableWidth(-1);
            table->CreateGrid(1, 1);
        }
        TContent* deepest = Add<TContent>(table->GetCells()[0], 100, 40);
        levels.push_back(deepest);
        for (int pass = 1; pass <= 2; ++pass) {
            Layout(outer);
            for (TContent* content : levels)
                EXPECT_EQ(content->formats, 3 * pass);
        }
        if (depth == 1)
            room = deepest->range.second - deepest->range.first;
        EXPECT_EQ(deepest->range.second - deepest->range.first, room);
        root()->GetChildren().clear();
    }
}
