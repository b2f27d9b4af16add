/*
 * Exercises the table element: its grid of cells, the settings of its columns, the HTML it writes,
 * and its reaction to mouse, menu and commands. The cells lie row by row in the table's flat list
 * of children, possibly between other elements, and a cell's row and column follow from its place
 * among the cells. Tables are filled in two ways: CreateGrid makes a full grid at once, while the
 * reader's way calls IncColumns at the start of a row, adds cells, and needs BuildColumns at the
 * end to settle the column count and widths.
 */
#include <gtest/gtest.h>

#include "model/column_widths.h"
#include "model/storage_object_anchor.h"
#include "tests/model/test_tables.h"

namespace {

// The opening TABLE tag as written, without the lines around it.
std::string TableTag(TSOTable* table)
{
    std::string html = Html(table);
    size_t begin = html.find("<TABLE");
    // The tag ends at a closing bracket followed by a line break, and the added 1 keeps the
    // bracket itself. Output without a TABLE tag makes substr throw, which fails the test.
    return html.substr(begin, html.find(">\n", begin) + 1 - begin);
}

std::vector<int> ColumnValues(TSOTable* table)
{
    std::vector<int> values;
    // CopyColumnsOut takes null for the half that is not wanted; here the types are left out.
    table->CopyColumnsOut(nullptr, &values);
    return values;
}

std::vector<int> ColumnTypes(TSOTable* table)
{
    std::vector<int> types;
    // The counterpart of ColumnValues: null leaves out the widths.
    table->CopyColumnsOut(&types, nullptr);
    return types;
}

} // namespace

TEST_F(TableTest, NewTableTakesItsSettings)
{
    // The settings have to be in place before AddTable, because the table takes them over when it
    // is made.
    settings.SetInt(AppKey::TableRowWidth, 80);
    settings.SetInt(AppKey::TableRowWidthType, 2);
    settings.SetInt(AppKey::TableSizing, 3);
    TSOTable* table = AddTable(root());
    EXPECT_EQ(table->GetKind(), 9);
    EXPECT_EQ(table->GetTableWidth(), 80);
    EXPECT_EQ(table->GetWidthUnit(), 2);
    EXPECT_EQ(table->GetRenderer(), 3);
    EXPECT_EQ(table->GetTableType(), TableType::Percent);
    // -1 stands for a border that was not given, as opposed to 0, which is written out as a value.
    EXPECT_EQ(table->GetBorder(), -1);
    EXPECT_EQ(table->GetColumns(), 0);
    // Stops the test here on a wrong count, since the loop below indexes eight pieces.
    ASSERT_EQ(table->GetPieces().size(), 8u);
    const int kinds[] = { 10, 11, 12, 13, 0, 0, 0, 0 };
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(table->GetPieces()[i]->GetKind(), kinds[i]);
}

TEST_F(TableTest, WritesTheGridRowByRow)
{
    TSOTable* table = AddTable(root());
    table->SetBorder(1);
    table->SetTableWidth(100);
    table->SetWidthUnit(WidthUnit::Percent);
    table->SetRenderer(TableRenderer::Cern);
    table->CreateGrid(2, 2);
    // The cells of a new grid write no text, so all four come out the same and the expected page
    // can be put together from one string.
    const std::string cell = "<TD VALIGN = \"TOP\">\n\n</TD>\n";
    EXPECT_EQ(Html(table), "\n<TABLE BORDER = \"1\" WIDTH = \"100%\" QVAT_TABLETYPE = \"TT_PERCENT\" QVAT_TABLEREN = "
                           "\"RT_CERN\">\n\n<TR>\n" +
                               cell + cell + "\n</TR>\n\n<TR>\n" + cell + cell + "\n</TR>\n\n</TABLE>\n");

    TSOTable* empty = AddTable(root());
    EXPECT_EQ(Html(empty).substr(Html(empty).find(">\n")), ">\n\n</TR>\n\n</TABLE>\n");
}

TEST_F(TableTest, TableTagByTypeRendererAndAttributes)
{
    // A border, spacing or padding of -1 leaves the attribute out, while 0 is written. Unit 2 adds
    // a percent sign, so 60 becomes 60%. Type 1 drops the width even when one is set. Types 0, 6
    // and 7 share one marker, as do renderers 0 and 1, and -1 for either writes no marker. Kept
    // attributes follow last, unchanged.
    struct Case {
        const char* name;
        int type, renderer, width, unit, border, spacing, padding;
        const char* extra;
        const char* tag;
    } cases[] = {
        { "automatic writes no width", 1, 2, 100, 2, -1, -1, -1, "",
          "<TABLE QVAT_TABLETYPE = \"TT_FLOAT\" QVAT_TABLEREN = \"RT_CERN\">" },
        { "pixel width", 2, 1, 300, 1, 0, 0, 5, "",
          "<TABLE BORDER = \"0\" CELLSPACING = \"0\" CELLPADDING = \"5\" WIDTH = \"300\" QVAT_TABLETYPE = \"TT_PIXEL\" "
          "QVAT_TABLEREN = \"RT_NNAV\">" },
        { "type 0 and renderer 0", 0, 0, -1, 1, -1, -1, -1, "",
          "<TABLE QVAT_TABLETYPE = \"TT_FREEFORM\" QVAT_TABLEREN = \"RT_NNAV\">" },
        { "types above 6", 7, 3, -1, 1, -1, -1, -1, "",
          "<TABLE QVAT_TABLETYPE = \"TT_FREEFORM\" QVAT_TABLEREN = \"RT_MSIE\">" },
        { "column types", 4, 2, 150, 1, -1, -1, -1, "", "<TABLE WIDTH = \"150\" QVAT_TABLETYPE = \"TT_PIXELCOL\" QVAT_TABLEREN = \"RT_CERN\">" },
        { "percent columns", 5, 2, 60, 2, -1, -1, -1, "", "<TABLE WIDTH = \"60%\" QVAT_TABLETYPE = \"TT_PERCENTCOL\" QVAT_TABLEREN = \"RT_CERN\">" },
        { "no markers", -1, -1, -1, 1, -1, -1, -1, "", "<TABLE>" },
        { "kept attributes", 6, 1, -1, 1, 2, -1, -1, "BGCOLOR=\"#FF0000\" FRAME=box",
          "<TABLE BORDER = \"2\" QVAT_TABLETYPE = \"TT_FREEFORM\" QVAT_TABLEREN = \"RT_NNAV\" BGCOLOR=\"#FF0000\" "
          "FRAME=box>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, although every field in the row is set, so that nothing else
        // carries over.
        TSOTable* table = AddTable(root());
        table->SetTableType(c.type);
        table->SetRenderer(c.renderer);
        table->SetTableWidth(c.width);
        table->SetWidthUnit(c.unit);
        table->SetBorder(c.border);
        table->SetCellSpacing(c.spacing);
        table->SetCellPadding(c.padding);
        table->GetExtraAttributes() = c.extra;
        EXPECT_EQ(TableTag(table), c.tag);
    }
}

TEST_F(TableTest, CentredTableIsWrappedInCenter)
{
    TSOTable* table = AddTable(root());
    table->SetCentered(1);
    std::string html = Html(table);
    // 15 is the length of the expected opening and 19 that of the expected ending, so nothing may
    // stand before or after the CENTER pair.
    EXPECT_EQ(html.substr(0, 15), "<CENTER>\n<TABLE");
    EXPECT_EQ(html.substr(html.size() - 19), "\n</TABLE>\n</CENTER>");
    // The table is centred by its own setting, which must not be reported as coming from a
    // container around it.
    EXPECT_FALSE(table->IsCenteredInherited());
}

// The reader's way of filling a table, and the grid it ends up with.
TEST_F(TableTest, ReadRowsKeepTheirCells)
{
    // The column count is that of the longest row, wherever it stands. In the short first row case
    // 2 and 3 cells are read, the count is 3, and one cell is added, but it has no content and so
    // does not show in the written row. Rows without any cell do not appear.
    struct Case {
        const char* name;
        std::vector<std::vector<TReadCell>> rows;
        bool tr;
        int columns;
        std::vector<std::string> written;
    } cases[] = {
        { "two rows of three", { { { "a" }, { "b" }, { "c" } }, { { "d" }, { "e" }, { "f" } } }, true, 3,
          { "[a][b][c]", "[d][e][f]" } },
        { "short first row", { { { "a" }, { "b" } }, { { "c" }, { "d" }, { "e" } } }, true, 3,
          { "[a][b]", "[c][d][e]" } },
        { "short last row", { { { "a" }, { "b" }, { "c" } }, { { "d" } } }, true, 3, { "[a][b][c]", "[d]" } },
        { "no TR", { { { "a" }, { "b" }, { "c" } } }, false, 3, { "[a][b][c]" } },
        { "more rows than cells", { { { "a" } }, {}, {} }, true, 1, { "[a]" } },
        { "no cells", { {}, {} }, true, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = ReadTable(root(), c.rows, c.tr);
        EXPECT_EQ(table->GetColumns(), c.columns);
        EXPECT_EQ(WrittenRows(table), c.written);
        // Without columns there is nothing to divide by.
        if (c.columns > 0) {
            EXPECT_EQ(table->GetCells().size() % size_t(c.columns), 0u) << "short rows are filled";
        }
    }
}

TEST_F(TableTest, CellsBeforeTheFirstRowFormARow)
{
    TSOTable* table = AddTable(root());
    // These two cells come before any IncColumns call. The call that follows has to close them off
    // as a row of two, not count them together with c.
    for (const char* name : { "a", "b" })
        Add<TContent>(AddCell(table))->name = name;
    table->IncColumns();
    Add<TContent>(AddCell(table))->name = "c";
    table->BuildColumns();
    EXPECT_EQ(table->GetColumns(), 2);
    EXPECT_EQ(WrittenRows(table), (std::vector<std::string> { "[a][b]", "[c]" }));
}

TEST_F(TableTest, FirstRowThatHasAColumnDecidesItsWidth)
{
    // Columns 0 and 1 take 50 pixels and 30 percent from the first row. Column 2 first appears in
    // the second row and takes 20 pixels from there. The later 70 pixels and 90 percent lose
    // against the values already set.
    TSOTable* table = ReadTable(root(), { { { "a", 50, CW_PIXELS }, { "b", 30, CW_PERCENT } },
                                          { { "c", 70, CW_PIXELS }, { "d" }, { "e", 20, CW_PIXELS } },
                                          { { "f" }, { "g" }, { "h", 90, CW_PERCENT } } });
    EXPECT_EQ(ColumnValues(table), (std::vector<int> { 50, 30, 20 }));
    EXPECT_EQ(ColumnTypes(table), (std::vector<int> { CW_PIXELS, CW_PERCENT, CW_PIXELS }));
    // Every cell of a column writes that column's WIDTH.
    std::string html = Html(table);
    size_t count = 0;
    // Stepping on by one character finds each occurrence. Column 1 has a cell in each of the three
    // rows, hence 3, including the cell that was read with no width.
    for (size_t at = html.find("WIDTH = \"30%\""); at != std::string::npos; at = html.find("WIDTH = \"30%\"", at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
}

TEST_F(TableTest, TableReadWithoutWidthIsWrittenWithoutWidth)
{
    TSOTable* without = ReadTable(root(), { { { "a" } } });
    EXPECT_EQ(without->GetTableWidth(), -1);
    EXPECT_EQ(TableTag(without).find("WIDTH"), std::string::npos);

    TSOTable* with = AddTable(root());
    // The type has to be set as well as the width, because an automatic table would not write the
    // width at all.
    with->SetTableType(TableType::FreeForm);
    with->SetTableWidth(100);
    with->SetWidthUnit(WidthUnit::Pixels);
    with->IncColumns();
    AddCell(with);
    with->BuildColumns();
    EXPECT_NE(TableTag(with).find("WIDTH = \"100\""), std::string::npos);

    // Laying out a pixel column that grows does not give a table without width one.
    TSOTable* grown = ReadTable(root(), { { { "a", 10, CW_PIXELS } } });
    // The content is made wider than the 10 pixels of the column, so the layout has to widen the
    // column. The table's own width must stay at -1 all the same.
    Fill(grown, 100, 90);
    Layout(grown);
    EXPECT_GT(ColumnValues(grown)[0], 10);
    EXPECT_EQ(grown->GetTableWidth(), -1);
}

// Children that are no cells (markup the reader kept, a stray element) stay where they are.
TEST_F(TableTest, ChildrenThatAreNoCellsAreKeptAndIgnored)
{
    TSOTable* table = AddTable(root());
    // Stands before the first row and is written ahead of its TR tag, so it belongs to no row.
    Add<TContent>(table)->name = "comment";
    table->IncColumns();
    for (const char* name : { "a", "b" })
        Add<TContent>(AddCell(table))->name = name;
    Add<TContent>(table)->name = "between";
    table->IncColumns();
    for (const char* name : { "c", "d" })
        Add<TContent>(AddCell(table))->name = name;
    table->BuildColumns();
    EXPECT_EQ(table->GetColumns(), 2);
    EXPECT_EQ(table->GetCells().size(), 4u);
    std::string html = Html(table);
    EXPECT_LT(html.find("[comment]"), html.find("<TR>"));
    EXPECT_LT(html.find("[b]"), html.find("[between]"));
    EXPECT_LT(html.find("[between]"), html.find("[c]"));

    // Cell 3 is child 5 of the table, because two other elements stand before it. Its column is
    // counted among the cells alone: 3 in rows of 2 gives column 1.
    TSOCell* d = table->GetCells()[3];
    EXPECT_EQ(table->ColumnOfCell(d), 1);
    Layout(table);
    table->Resize(3, 3);
    EXPECT_EQ(table->GetCells().size(), 9u);
    // Nine cells and the two other elements; resizing adds cells without dropping what is no cell.
    EXPECT_EQ(table->GetChildren().size(), 11u);
    // From the last cell the step forward wraps to cell 0 and not to child 0, which is the comment
    // element.
    table->MoveToCell(table->GetCells()[8], 1);
    EXPECT_EQ(view.CurrentElement(), table->GetCells()[0]->GetChildren().front().get());
    table->Resize(1, 1);
    // All cells but the first are gone, while the element between the rows stays and now follows
    // cell a.
    EXPECT_EQ(WrittenRows(table), (std::vector<std::string> { "[a][between]" }));
    ExpectTreeSound(view);
}

TEST_F(TableTest, GridIsMadeOnce)
{
    TSOTable* table = AddTable(root());
    // Set before there are columns, so the value is kept as a default and each column of the later
    // grid starts with 40.
    table->SetAllColumns(CW_PIXELS, 40);
    // A count of zero or below on either side makes no grid and leaves the table free for a later
    // call.
    table->CreateGrid(0, 3);
    table->CreateGrid(2, -1);
    EXPECT_TRUE(table->GetCells().empty());
    table->CreateGrid(2, 3);
    EXPECT_EQ(table->GetCells().size(), 6u);
    EXPECT_EQ(table->GetColumns(), 3);
    EXPECT_EQ(table->GetRows(), 2);
    EXPECT_EQ(ColumnValues(table), (std::vector<int> { 40, 40, 40 }));
    // The table has cells now, so a second grid is ignored; changing the size is the task of
    // Resize.
    table->CreateGrid(4, 4);
    EXPECT_EQ(table->GetCells().size(), 6u);
}

TEST_F(TableTest, ResizeByWholeRowsAndColumns)
{
    // The cells are numbered row by row, so from 3 x 4 to 3 x 2 the loss falls at the end of each
    // row and leaves 0 1, 4 5 and 8 9. An added column starts at 50 for the pixel column type, 25
    // for the percent column type and -1 for a type without column widths. Zero rows or columns
    // change nothing.
    struct Case {
        const char* name;
        int type;
        int rows, columns;            // to resize to, from 3 x 4
        std::vector<std::string> written;
        std::vector<int> values;
    } cases[] = {
        { "two columns less", TableType::FreeForm, 3, 2, { "[0][1]", "[4][5]", "[8][9]" }, { 10, 20 } },
        { "one row less", TableType::FreeForm, 2, 4, { "[0][1][2][3]", "[4][5][6][7]" }, { 10, 20, 30, 40 } },
        { "a row more", TableType::FreeForm, 4, 4, { "[0][1][2][3]", "[4][5][6][7]", "[8][9][10][11]", "" },
          { 10, 20, 30, 40 } },
        { "pixel column", TableType::PixelCol, 3, 5, { "[0][1][2][3]", "[4][5][6][7]", "[8][9][10][11]" },
          { 10, 20, 30, 40, 50 } },
        { "percent column", TableType::PercentCol, 3, 5, { "[0][1][2][3]", "[4][5][6][7]", "[8][9][10][11]" },
          { 10, 20, 30, 40, 25 } },
        { "column without width", TableType::Percent, 3, 5, { "[0][1][2][3]", "[4][5][6][7]", "[8][9][10][11]" },
          { 10, 20, 30, 40, -1 } },
        { "no rows", TableType::FreeForm, 0, 4, { "[0][1][2][3]", "[4][5][6][7]", "[8][9][10][11]" },
          { 10, 20, 30, 40 } },
        { "no columns", TableType::FreeForm, 3, 0, { "[0][1][2][3]", "[4][5][6][7]", "[8][9][10][11]" },
          { 10, 20, 30, 40 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = AddTable(root());
        table->SetTableType(c.type);
        table->CreateGrid(3, 4);
        // A different width for each column shows which of them survive a resize and in what
        // order.
        table->CopyColumnsIn({ 1, 1, 1, 1 }, { 10, 20, 30, 40 });
        // Has to come before Resize, so that the cells added by it have no number and an added row
        // is written as an empty string.
        Fill(table);
        table->Resize(c.rows, c.columns);
        EXPECT_EQ(WrittenRows(table), c.written);
        EXPECT_EQ(ColumnValues(table), c.values);
        // Checks that the resize left whole rows. The divisor is not zero, because a resize to no
        // columns is refused.
        EXPECT_EQ(table->GetCells().size() % size_t(table->GetColumns()), 0u);
    }
}

TEST_F(TableTest, ResizeOfATableWithoutCellsMakesTheGrid)
{
    TSOTable* table = AddTable(root());
    table->SetColumns(3);  // a count without cells
    // There are no cells to rearrange, so the table makes a new 2 x 2 grid and the count of 3 is
    // replaced.
    table->Resize(2, 2);
    EXPECT_EQ(table->GetCells().size(), 4u);
    EXPECT_EQ(table->GetColumns(), 2);
}

TEST_F(TableTest, DeleteLastRowAndColumnAsk)
{
    // The question comes up even for the only row or column, but a yes then removes nothing: 1 x 3
    // and 3 x 1 both keep their 3 cells.
    struct Case {
        const char* name;
        bool row;
        int rows, columns, answer;
        size_t cells;
    } cases[] = {
        { "row, yes", true, 3, 2, IDYES, 4 },
        { "row, no", true, 3, 2, IDNO, 6 },
        { "column, yes", false, 2, 3, IDYES, 4 },
        { "the only row stays", true, 1, 3, IDYES, 3 },
        { "the only column stays", false, 3, 1, IDYES, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the message boxes of the case before; otherwise the count of one below would hold
        // for the first case only.
        THeadlessBackend::Instance().Reset();
        TSOTable* table = AddTable(root());
        table->CreateGrid(c.rows, c.columns);
        THeadlessBackend::Instance().ScriptAnswers({ c.answer });
        if (c.row)
            table->DeleteLastRow();
        else
            table->DeleteLastColumn();
        EXPECT_EQ(table->GetCells().size(), c.cells);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, c.row ? "Delete Last Row" : "Delete Last Column");
        EXPECT_EQ(boxes()[0].text, c.row ? "Are you sure you want to delete the last row in the table?"
                                         : "Are you sure you want to delete the last column in the table?");
        EXPECT_EQ(boxes()[0].flags, MB_YESNO | MB_ICONQUESTION);
    }
}

TEST_F(TableTest, MoveToCellWrapsAround)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(2, 2);
    std::vector<TContent*> contents = Fill(table);
    auto cells = table->GetCells();
    // A second argument of 1 steps forward and 0 steps back, along the rows. In a 2 x 2 grid cell
    // 3 leads on to cell 0, and cell 0 leads back to cell 3.
    table->MoveToCell(cells[3], 1);
    EXPECT_EQ(view.CurrentElement(), contents[0]);
    table->MoveToCell(cells[0], 0);
    EXPECT_EQ(view.CurrentElement(), contents[3]);
    // A cell passes the call on to its table: from cell 1, the end of the first row, the step goes
    // to cell 2 in the next row.
    cells[1]->MoveToCell(1);
    EXPECT_EQ(view.CurrentElement(), contents[2]);

    TSOTable* other = AddTable(root());
    other->CreateGrid(1, 1);
    // A cell of another table has no place here, so the current element stays as it was.
    table->MoveToCell(other->GetCells()[0], 1);
    EXPECT_EQ(view.CurrentElement(), contents[2]);
}

TEST_F(TableTest, ColumnQueriesOfCellsOfAnotherTable)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(1, 2);
    table->CopyColumnsIn({ CW_PIXELS, CW_PERCENT }, { 70, 30 });
    TSOTable* other = AddTable(root());
    other->CreateGrid(1, 3);
    TSOCell* stranger = other->GetCells()[2];
    EXPECT_EQ(table->GetColumnMinWidth(stranger), -1);
    // A column of 0 is also the answer for a cell that is not in the table, so it does not prove
    // membership; the minimum width of -1 above does tell a stranger apart.
    EXPECT_EQ(table->ColumnOfCell(stranger), 0);
    EXPECT_EQ(table->GetColumnWidth(stranger), 70);  // counted as the first cell
    EXPECT_EQ(table->GetColumnWidth(table->GetCells()[1]), 30);
    EXPECT_EQ(table->GetColumnWidthType(table->GetCells()[1]), CW_PERCENT);

    TSOTable* reading = AddTable(root());
    // The row is begun but BuildColumns is not called, so the width set on the cell cannot be read
    // back yet.
    reading->IncColumns();
    TSOCell* cell = AddCell(reading);
    cell->SetColumnWidth(40);
    EXPECT_EQ(cell->GetColumnWidth(), -1) << "no column arrays while reading";
}

// The cells' places follow the children as they change around them: other children put in
// before them, taken out, or appended, and cells appended as the reader appends them.
TEST_F(TableTest, CellsKeepTheirColumnsAsTheChildrenChange)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(2, 2);
    table->CopyColumnsIn({ CW_PIXELS, CW_PERCENT }, { 70, 30 });
    // Gives each cell as index:width, so 1:30 is a cell in column 1 with width 30. It asks the
    // cells anew on each call, which is what shows an outdated position.
    auto columns = [&] {
        std::string out;
        for (TSOCell* cell : table->GetCells())
            out += std::to_string(cell->GetColumnIndex()) + ":" + std::to_string(cell->GetColumnWidth()) + " ";
        return out;
    };
    const std::string two_rows = "0:70 1:30 0:70 1:30 ";
    ASSERT_EQ(columns(), two_rows);

    auto stray = std::make_unique<TContent>(table, &view);
    TStorageObject* raw = stray.get();
    // Goes straight into the child list without a call to the table, so the table gets no notice
    // and has to find the shifted places by itself.
    table->GetChildren().insert(table->GetChildren().begin() + 1, std::move(stray));
    EXPECT_EQ(columns(), two_rows);
    EXPECT_EQ(table->GetRows(), 2);
    // The returned owner is dropped at once, so the element is destroyed here and raw must not be
    // used after this line.
    EXPECT_NE(table->RemoveChild(raw), nullptr);
    EXPECT_EQ(columns(), two_rows);
    Add<TContent>(table);
    // The fifth cell starts a new row in column 0. Five cells in two columns count as three rows,
    // the last one incomplete.
    AddCell(table);
    EXPECT_EQ(columns(), two_rows + "0:70 ");
    EXPECT_EQ(table->GetRows(), 3);
    // Asks for the size the table already reports, yet adds the one cell missing from the last
    // row.
    table->Resize(3, 2);
    EXPECT_EQ(columns(), two_rows + "0:70 1:30 ");
    EXPECT_EQ(WrittenRows(table).size(), 3u);
}

TEST_F(TableTest, ColumnSettingsInAndOut)
{
    TSOTable* table = AddTable(root());
    table->CopyColumnsIn({ CW_PIXELS }, { 40 });  // before the grid: the defaults only
    table->CreateGrid(1, 3);
    EXPECT_EQ(ColumnValues(table), (std::vector<int> { 40, 40, 40 }));
    // Two entries for three columns: the third keeps its 40 pixels.
    table->CopyColumnsIn({ CW_PERCENT, CW_PERCENT }, { 60, 40 });
    EXPECT_EQ(ColumnValues(table), (std::vector<int> { 60, 40, 40 }));
    EXPECT_EQ(ColumnTypes(table), (std::vector<int> { CW_PERCENT, CW_PERCENT, CW_PIXELS }));
    // Empty lists are no reset; the columns stay as they are. Clearing them takes SetAllColumns.
    table->CopyColumnsIn({}, {});
    EXPECT_EQ(ColumnValues(table), (std::vector<int> { 60, 40, 40 }));
    table->SetAllColumns(CW_NONE, -1);
    EXPECT_EQ(ColumnValues(table), (std::vector<int> { -1, -1, -1 }));
    // The added column takes the cleared default as well, and not the 40 from before the grid.
    table->Resize(1, 4);
    EXPECT_EQ(ColumnTypes(table), (std::vector<int> { -1, -1, -1, -1 }));
    // Only types 4 to 6 let single columns be edited; 3 and 7 are the neighbours just outside that
    // range.
    for (int type : { 1, 2, 3, 4, 5, 6, 7 }) {
        table->SetTableType(type);
        EXPECT_EQ(table->ColumnsEditable(), type >= 4 && type <= 6) << type;
    }
}

TEST_F(TableTest, EffectiveWidth)
{
    // Only percent widths depend on the range. For the second row the range is 500 - 100 = 400,
    // all of it is 400, less 2 * 15 gives 370. Other units return the width as set, and -1 stays
    // -1.
    struct Case {
        int width, unit, left, right, effective;
    } cases[] = {
        { 50, 2, 0, 600, 270 },  // 600 * 50 / 100 - 2 * 15
        { 100, 2, 100, 500, 370 },
        { 300, 1, 0, 600, 300 },
        { -1, 1, 0, 600, -1 },
        { 200, 3, 0, 600, 200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " unit " << c.unit);
        TSOTable* table = AddTable(root());
        table->SetTableWidth(c.width);
        table->SetWidthUnit(c.unit);
        table->SetRange(c.left, c.right);
        EXPECT_EQ(table->GetEffectiveWidth(), c.effective);
    }
}

TEST_F(TableTest, MouseAndMenu)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(2, 2);
    std::vector<TContent*> contents = Fill(table);
    // The hit areas and frames used below come from the layout, so it has to run before the first
    // click.
    Layout(table);
    view.scroll = { 0, 5 };

    // A click on a cell's content goes there; one on the band around the table selects it.
    table->EvLButtonDown(0, contents[1]->GetFrameRect().TopLeft());
    ASSERT_EQ(contents[1]->events.size(), 1u);
    // A point two pixels inside the fifth piece, one of those with kind 0 that follow the first
    // four.
    TPoint band(table->GetPieces()[4]->GetRect().left + 2, table->GetPieces()[4]->GetRect().top + 2);
    EXPECT_TRUE(table->EvLButtonDown(0, band));
    EXPECT_EQ(view.CurrentElement(), table);

    // The menu choice has to be scripted before the click, because the menu is shown and answered
    // within the handler.
    THeadlessBackend::Instance().ScriptMenuChoices({ 19143 });
    EXPECT_TRUE(table->EvRButtonDown(0, band));
    ASSERT_EQ(THeadlessBackend::Instance().Menus().size(), 1u);
    const TPopupMenuRecord& menu = THeadlessBackend::Instance().Menus()[0];
    std::vector<int> ids;
    for (auto& item : menu.items)
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int> { 19143, 0, 10038, 0, 10025 }));
    EXPECT_EQ(menu.items[4].text, "Delete this table\tCtrl+Del");
    // The menu appears at the point on the screen side of the scrolling: the vertical scroll of 5
    // is taken off the click position.
    EXPECT_EQ(menu.point, TPoint(band.x, band.y - 5));
    EXPECT_EQ(view.commands, (std::vector<int> { 19143 }));

    dialogs.sheet_answer = IDCANCEL;
    // The double click counts as handled even though the sheet is cancelled, while EditProperties
    // itself answers false for a cancel.
    EXPECT_TRUE(table->EvLButtonDblClk(0, band));
    ASSERT_EQ(dialogs.sheets.size(), 1u);
    EXPECT_EQ(dialogs.sheets[0].table, table);
    EXPECT_EQ(dialogs.sheets[0].rows, 2);
    EXPECT_EQ(dialogs.sheets[0].columns, 2);
    EXPECT_FALSE(table->EditProperties());
    dialogs.sheet_answer = IDOK;
    // Cleared so that the 1 below can only come from the accepted sheet.
    view.dirty = 0;
    EXPECT_TRUE(table->EditProperties());
    EXPECT_EQ(view.dirty, 1);
}

TEST_F(TableTest, CentreCommand)
{
    TSOTable* table = AddTable(root());
    table->ToggleCenter();
    EXPECT_TRUE(table->IsCentered());
    // The new alignment takes effect with a later layout, so the command only leaves a request for
    // one with the view.
    EXPECT_TRUE(view.relayout_pending);
    table->ToggleCenter();
    EXPECT_FALSE(table->IsCentered());
}
