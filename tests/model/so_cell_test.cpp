/*
 * Tests table cells from several sides: the HTML tag they write, the layout of their content and
 * four edge lines, the mouse events they pass on, and the questions they put to their table. A
 * typical case builds a table, makes a grid, fills it with recording content and lays it out
 * before it looks at rectangles or sends clicks, since both depend on positions set by the layout.
 * Column widths and types, spacing, padding and border are kept by the table, so changing them
 * there changes what a cell writes and answers. Views, dialogs and menus are test doubles that
 * record what reached them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/column_widths.h"
#include "model/mo_cell_top.h"
#include "tests/model/test_tables.h"

namespace {

// The TD tag as written, up to its ">".
std::string CellTag(TSOCell* cell)
{
    std::ostringstream os;
    int column = 0;
    cell->WriteHtml(os, "", column);
    std::string html = os.str();
    size_t begin = html.find("<TD");
    // The cut starts at 0, so a <CENTER> in front of the tag is kept, and the + 1 keeps the
    // closing ">" without its newline. If no <TD is found, both searches give npos, npos + 1 wraps
    // to 0 and the result is empty.
    return html.substr(0, html.find(">\n", begin) + 1);
}

// The pieces stand in the order top, bottom, left, right, so line is 0 to 3 in that order. A cell
// without its four pieces would be read out of range.
TRect LineRect(TSOCell* cell, int line) { return cell->GetPieces()[line]->GetRect(); }

} // namespace

TEST_F(TableTest, NewCell)
{
    TSOTable* table = AddTable(root());
    TSOCell* cell = AddCell(table);
    EXPECT_EQ(cell->GetKind(), 10);
    EXPECT_EQ(cell->GetVAlign(), CellAlign::Top);
    // -1 stands for a span that is not set, and no attribute is written for it.
    EXPECT_EQ(cell->GetRowSpan(), -1);
    EXPECT_EQ(cell->GetTable(), table);
    ASSERT_EQ(cell->GetPieces().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cell->GetPieces()[i]->GetKind(), 14 + i);
}

TEST_F(TableTest, CellTagByColumnAlignmentAndAttributes)
{
    // -1 leaves an attribute out, but an unknown alignment such as 7 is still written as TOP. The
    // kept attributes follow the generated ones unchanged.
    struct Case {
        const char* name;
        int type, value;          // of the column
        int valign, colspan, rowspan, centred;
        const char* extra;
        const char* tag;
    } cases[] = {
        { "new cell", -1, -1, 1, -1, -1, 0, "", "<TD VALIGN = \"TOP\">" },
        { "pixel column", CW_PIXELS, 120, 1, -1, -1, 0, "", "<TD WIDTH = \"120\" VALIGN = \"TOP\">" },
        { "percent column", CW_PERCENT, 30, 1, -1, -1, 0, "", "<TD WIDTH = \"30%\" VALIGN = \"TOP\">" },
        { "middle", -1, -1, CellAlign::Middle, -1, -1, 0, "", "<TD VALIGN = \"CENTER\">" },
        { "middle as read", -1, -1, CellAlign::ReadMiddle, -1, -1, 0, "", "<TD VALIGN = \"CENTER\">" },
        { "bottom", -1, -1, CellAlign::Bottom, -1, -1, 0, "", "<TD VALIGN = \"BOTTOM\">" },
        { "other code", -1, -1, 7, -1, -1, 0, "", "<TD VALIGN = \"TOP\">" },
        { "no alignment", -1, -1, -1, -1, -1, 0, "", "<TD>" },
        { "spans", -1, -1, -1, 2, 3, 0, "", "<TD COLSPAN = \"2\" ROWSPAN = \"3\">" },
        { "kept attributes", CW_PIXELS, 40, -1, -1, -1, 0, "BGCOLOR=\"#FFFF00\" ALIGN=center NOWRAP",
          "<TD WIDTH = \"40\" BGCOLOR=\"#FFFF00\" ALIGN=center NOWRAP>" },
        { "centred", -1, -1, -1, -1, -1, 1, "", "<CENTER><TD>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = AddTable(root());
        table->CreateGrid(1, 1);
        TSOCell* cell = table->GetCells()[0];
        // The width in the tag comes from the table's column, not from the cell, so it is set
        // through the table.
        table->CopyColumnsIn({ c.type }, { c.value });
        cell->SetVAlign(c.valign);
        cell->SetColSpan(c.colspan);
        cell->SetRowSpan(c.rowspan);
        cell->SetCentered(c.centred);
        cell->GetExtraAttributes() = c.extra;
        EXPECT_EQ(CellTag(cell), c.tag);
    }
}

TEST_F(TableTest, CellContentContinuesTheColumnAndEndsTheCell)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(1, 1);
    table->CopyColumnsIn({ CW_PIXELS }, { 40 });
    TSOCell* cell = table->GetCells()[0];
    cell->SetColSpan(2);
    cell->SetVAlign(CellAlign::Middle);
    cell->GetExtraAttributes() = "NOWRAP";
    cell->SetCentered(1);
    TContent* content = Add<TContent>(cell);
    std::ostringstream os;
    // An arbitrary start value, to show that the cell does not count on from it.
    int column = 33;
    cell->WriteHtml(os, "", column);
    EXPECT_EQ(os.str(), "<CENTER><TD COLSPAN = \"2\" WIDTH = \"40\" VALIGN = \"CENTER\" NOWRAP>\n[x]\n</TD>\n</CENTER>");
    // The content is written once and sees 49, not 33 + 49 = 82: the count handed in is dropped.
    EXPECT_EQ(content->columns, (std::vector<int> { 12 + 12 + 18 + 1 + 6 }));
    // The output ends in a newline, so the caller goes on at the start of a line.
    EXPECT_EQ(column, 0);
}

// An empty cell gets its content from the installed maker (the text layer installs one that makes
// a bare text) once, when it is laid out; with none installed it stays empty.
TEST_F(TableTest, EmptyCellGetsTheInstalledMakersContent)
{
    // The maker is static and shared by all cells. Resetting it in the destructor also covers an
    // ASSERT that leaves the test early, which would otherwise leave the maker installed for later
    // tests.
    struct TMaker {
        TMaker() { TSOCell::SetEmptyTextMaker(Make); }
        ~TMaker() { TSOCell::SetEmptyTextMaker(nullptr); }
        static std::unique_ptr<TStorageObject> Make(TSOLayout* parent, TPageView* view)
        {
            return std::make_unique<TContent>(parent, view);
        }
    };
    TSOTable* table = AddTable(root());
    table->CreateGrid(1, 1);
    TSOCell* cell = table->GetCells()[0];
    Layout(table);
    EXPECT_TRUE(cell->GetChildren().empty());

    TMaker maker;
    Layout(table);
    ASSERT_EQ(cell->GetChildren().size(), 1u);
    auto* content = dynamic_cast<TContent*>(cell->GetChildren().front().get());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetParent(), cell);
    // A further layout must find the child already there and not add a second one.
    Layout(table);
    EXPECT_EQ(cell->GetChildren().size(), 1u);
}

// Absent spacing and padding count 1 each: content between left + 3 and right - 2, at least the
// "Minimum Table Cell Width" wide.
TEST_F(TableTest, CellContentLiesInsideSpacingPaddingAndFrame)
{
    // The left edge is left + spacing + padding + 1 and the right edge is right - padding - 1:
    // with 4 and 2, 100 + 7 = 107 and 200 - 3 = 197. In the last case 103 to 108 would leave 5
    // pixels, so the minimum of 25 moves the right edge to 128.
    struct Case {
        int spacing, padding, left, right;
        std::pair<int, int> range;
    } cases[] = {
        { -1, -1, 100, 200, { 103, 198 } },
        { 0, 0, 100, 200, { 101, 199 } },
        { 4, 2, 100, 200, { 107, 197 } },
        { -1, -1, 100, 110, { 103, 128 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spacing << " " << c.padding << " " << c.left << " " << c.right);
        TSOTable* table = AddTable(root());
        table->SetCellSpacing(c.spacing);
        table->SetCellPadding(c.padding);
        table->CreateGrid(1, 1);
        TContent* content = Fill(table, 10, 10)[0];
        table->GetCells()[0]->Format(c.left, c.right);
        EXPECT_EQ(content->range, c.range);
    }
}

TEST_F(TableTest, CellAlignsItsContentInTheRow)
{
    // The 20 spare pixels go below the content for Top, half above for Middle and all above for
    // Bottom, so the content starts at 21, 31 and 41. The top line ends one pixel before that and
    // the bottom line starts at 42, 52 and 62, so the lines take up whatever the content leaves.
    struct Case {
        int valign;
        int content_top;  // in a row 20 pixels taller than the cell
        TRect top, bottom, left, right;
    } cases[] = {
        // the right line reaches 1 pixel further as the last row's
        { CellAlign::Top, 21, { 21, 18, 131, 20 }, { 18, 42, 129, 63 }, { 18, 18, 21, 52 }, { 129, 20, 131, 64 } },
        { CellAlign::Middle, 31, { 21, 18, 131, 30 }, { 18, 52, 129, 63 }, { 18, 18, 21, 52 }, { 129, 30, 131, 64 } },
        { CellAlign::ReadMiddle, 31, { 21, 18, 131, 30 }, { 18, 52, 129, 63 }, { 18, 18, 21, 52 }, { 129, 30, 131, 64 } },
        { CellAlign::Bottom, 41, { 21, 18, 131, 40 }, { 18, 62, 129, 63 }, { 18, 18, 21, 62 }, { 129, 30, 131, 64 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valign);
        TSOTable* table = AddTable(root());
        table->SetTableType(TableType::Float);
        table->SetTableWidth(-1);
        table->CreateGrid(1, 2);
        std::vector<TContent*> contents = Fill(table);
        contents[1]->line_ = 40;  // the row is 20 pixels taller than the first cell needs
        TSOCell* cell = table->GetCells()[0];
        cell->SetVAlign(c.valign);
        Layout(table);
        EXPECT_EQ(contents[0]->GetFrameRect().top, c.content_top);
        EXPECT_EQ(LineRect(cell, 0), c.top);
        EXPECT_EQ(LineRect(cell, 1), c.bottom);
        EXPECT_EQ(LineRect(cell, 2), c.left);
        EXPECT_EQ(LineRect(cell, 3), c.right);
        // Vertical alignment must leave the horizontal place alone.
        EXPECT_EQ(contents[0]->GetFrameRect().left, 21);
    }
}

TEST_F(TableTest, LastRowMarkIsClearedByTheNextLayout)
{
    TSOTable* table = AddTable(root());
    table->SetCellSpacing(3);
    table->CreateGrid(2, 1);
    Fill(table);
    Layout(table);
    // The cast is unchecked and relies on piece 1 being the bottom line.
    auto* first = static_cast<TMOCellBottom*>(table->GetCells()[0]->GetPieces()[1].get());
    auto* last = static_cast<TMOCellBottom*>(table->GetCells()[1]->GetPieces()[1].get());
    EXPECT_FALSE(first->IsLastRow());
    EXPECT_TRUE(last->IsLastRow());
    TSOCell* cell = table->GetCells()[1];
    int height = last->GetRect().Height();
    // Formats the cell alone, between its present outer edges. The table does not take part, so
    // nothing sets the mark again and the cell has to clear it itself.
    cell->Format(LineRect(cell, 2).left, LineRect(cell, 3).right);
    EXPECT_FALSE(last->IsLastRow());
    // The spacing is 3, so the unmarked line is 3 + 1 = 4 pixels shorter.
    EXPECT_EQ(last->GetRect().Height(), height - 4) << "spacing + 1 longer while marked";
}

// Clicks on the frame, padding and spacing go to the text, moved just inside it.
TEST_F(TableTest, ClicksOnTheFrameReachTheText)
{
    // The cell's lines: top 21 18 131 20, bottom 18 42 129 43, left 18 18 21 42, right 129 20 131 44;
    // content 21 21 121 41.
    struct Case {
        const char* where;
        TPoint point;
        // Vertically a click lands on the content's first or last row, 21 or 40, since the bottom
        // edge 41 is exclusive. Horizontally it is placed from the side lines: 21 + 1 = 22 on the
        // left and 129 - 2 = 127 on the right, past the content's own edge at 121.
        TPoint reached;
    } cases[] = {
        { "content", { 30, 30 }, { 30, 30 } },
        { "top line", { 50, 19 }, { 50, 21 } },
        { "bottom line", { 50, 42 }, { 50, 40 } },
        { "left line", { 19, 30 }, { 22, 30 } },
        { "right line", { 130, 30 }, { 127, 30 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TSOTable* table = AddTable(root());
        table->SetTableType(TableType::Float);
        table->SetTableWidth(-1);
        table->CreateGrid(1, 1);
        TContent* content = Fill(table)[0];
        Layout(table);
        TSOCell* cell = table->GetCells()[0];
        // Sends one point through three handlers by member pointer. Each must report it handled
        // and pass on exactly one event, hence the count of 3 below.
        for (auto event : { &TStorageObject::EvLButtonDblClk, &TStorageObject::EvLButtonDown,
                            &TStorageObject::EvRButtonDown })
            EXPECT_TRUE((cell->*event)(0, c.point));
        ASSERT_EQ(content->events.size(), 3u);
        for (auto& [what, point] : content->events)
            EXPECT_EQ(point, c.reached) << what;
    }
}

TEST_F(TableTest, ClickBesideTheTextSelectsTheCell)
{
    TSOTable* table = AddTable(root());
    table->SetTableType(TableType::Float);
    table->SetTableWidth(-1);
    table->CreateGrid(1, 1);
    TContent* content = Fill(table)[0];
    Layout(table);
    TSOCell* cell = table->GetCells()[0];
    // The content ends at 121 and the right line starts at 129, so 125 lies in neither.
    const TPoint beside(125, 30);  // right of the content, left of the right line
    cell->EvLButtonDown(0, beside);
    // Unlike a press on a line, a left press in the gap is not passed on; it makes the cell the
    // current element.
    EXPECT_TRUE(content->events.empty());
    EXPECT_EQ(view.CurrentElement(), cell);
    // A double click and the right button there go to the text's top left corner.
    cell->EvLButtonDblClk(0, beside);
    cell->EvRButtonDown(0, beside);
    ASSERT_EQ(content->events.size(), 2u);
    EXPECT_EQ(content->events[0].second, TPoint(21, 21));
    EXPECT_EQ(content->events[1].second, TPoint(21, 21));
}

TEST_F(TableTest, EmptyCellMenuAndProperties)
{
    TSOTable* table = AddTable(root());
    // The type matters: a free form table lets its cell properties be edited, while some other
    // types only show a message.
    table->SetTableType(TableType::FreeForm);
    table->CreateGrid(1, 1);
    TSOCell* cell = table->GetCells()[0];
    // The answer is queued before the click, so that it is ready when the handler shows its menu.
    // The chosen number must then arrive at the view as a command.
    THeadlessBackend::Instance().ScriptMenuChoices({ 19144 });
    EXPECT_TRUE(cell->EvRButtonDown(0, TPoint(5, 5)));
    ASSERT_EQ(THeadlessBackend::Instance().Menus().size(), 1u);
    EXPECT_EQ(THeadlessBackend::Instance().Menus()[0].items.size(), 1u);
    EXPECT_EQ(THeadlessBackend::Instance().Menus()[0].items[0].text, "Edit Cell Properties...");
    EXPECT_EQ(view.commands, (std::vector<int> { 19144 }));
    EXPECT_EQ(view.CurrentElement(), cell);
    // With no text to receive it, a double click on an empty cell opens the properties dialog
    // instead.
    EXPECT_TRUE(cell->EvLButtonDblClk(0, TPoint(5, 5)));
    ASSERT_EQ(dialogs.cell_dialogs.size(), 1u);
    EXPECT_EQ(dialogs.cell_dialogs[0].cell, cell);
}

TEST_F(TableTest, CellPropertiesByTableType)
{
    // The table type picks the dialog resource. Percent and Float have none and refuse with a
    // warning, so their prepared IDOK is not used and the result is still false.
    struct Case {
        int type;
        int resource;  // 0: no dialog, the message instead
        int answer;
        bool done;
    } cases[] = {
        { TableType::PixelCol, 100, IDOK, true },
        { TableType::PercentCol, 14, IDOK, true },
        { TableType::FreeForm, 6, IDCANCEL, false },
        { TableType::Percent, 0, IDOK, false },
        { TableType::Float, 0, IDOK, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The backend is a single shared instance and the dialog recorder lives as long as the
        // test, so without clearing both the counts of 1 below would fail from the second case on.
        THeadlessBackend::Instance().Reset();
        dialogs.cell_dialogs.clear();
        dialogs.cell_answer = c.answer;
        view.dirty = 0;
        TSOTable* table = AddTable(root());
        table->SetTableType(c.type);
        table->CreateGrid(1, 1);
        TContent* content = Fill(table)[0];
        TSOCell* cell = table->GetCells()[0];
        EXPECT_EQ(cell->EditProperties(), c.done);
        if (c.resource) {
            ASSERT_EQ(dialogs.cell_dialogs.size(), 1u);
            EXPECT_EQ(dialogs.cell_dialogs[0].resource, c.resource);
            // The cell has content, so that becomes the current element; an empty cell is selected
            // itself.
            EXPECT_EQ(view.CurrentElement(), content);
            // Accepting marks the page changed exactly once, and cancelling leaves it untouched.
            EXPECT_EQ(view.dirty, c.done ? 1 : 0);
        } else {
            EXPECT_TRUE(dialogs.cell_dialogs.empty());
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, "Column properties in this table are not editable. To change the column "
                                       "properties, first go to Table Properties and select another Width option.");
            EXPECT_EQ(boxes()[0].caption, "Zoredadadozu Curvanta");
            EXPECT_EQ(boxes()[0].flags, MB_OK | MB_ICONWARNING);
        }
    }
}

TEST_F(TableTest, AlignmentCommands)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(1, 1);
    TSOCell* cell = table->GetCells()[0];
    // A new cell is already aligned to the top, so that command comes last, where it has a real
    // change to make.
    struct Case {
        void (TSOCell::*command)();
        int code;
        const char* tag;
    } cases[] = {
        { &TSOCell::VAlignMiddle, CellAlign::Middle, "<TD VALIGN = \"CENTER\">" },
        { &TSOCell::VAlignBottom, CellAlign::Bottom, "<TD VALIGN = \"BOTTOM\">" },
        { &TSOCell::VAlignTop, CellAlign::Top, "<TD VALIGN = \"TOP\">" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared first, so that a true value afterwards can only come from this command.
        view.relayout_pending = false;
        (cell->*c.command)();
        EXPECT_EQ(cell->GetVAlign(), c.code);
        EXPECT_EQ(CellTag(cell), c.tag);
        EXPECT_TRUE(view.relayout_pending);
    }
}

TEST_F(TableTest, CellAsksItsTable)
{
    TSOTable* table = AddTable(root());
    table->SetBorder(0);
    table->SetCellSpacing(4);
    table->SetCellPadding(2);
    table->SetTableWidth(300);
    table->SetWidthUnit(WidthUnit::Pixels);
    table->SetTableType(TableType::PixelCol);
    table->CreateGrid(1, 3);
    TSOCell* cell = table->GetCells()[2];
    // A border of 0 suppresses the spacing, while -1 does not: the same spacing of 4 is answered
    // as 0 here and as 4 below.
    EXPECT_EQ(cell->GetSpacingIfBorder(), 0);
    table->SetBorder(-1);
    EXPECT_EQ(cell->GetSpacingIfBorder(), 4);
    EXPECT_EQ(cell->GetTablePadding(), 2);
    EXPECT_EQ(cell->GetTableBorder(), -1);
    EXPECT_EQ(cell->GetColumnIndex(), 2);
    EXPECT_EQ(cell->GetTableType(), TableType::PixelCol);
    // The setters reach through the cell to its column in the table, here index 2. Column 1 must
    // stay at -1.
    cell->SetColumnWidthType(CW_PIXELS);
    cell->SetColumnWidth(80);
    EXPECT_EQ(table->GetColumnWidth(table->GetCells()[2]), 80);
    EXPECT_EQ(table->GetColumnWidth(table->GetCells()[1]), -1);
    // The growth is added to the table's own width, 300 + 30 = 330, and the unit is kept.
    cell->GrowTableWidth(30);
    EXPECT_EQ(cell->GetTableWidth(), 330);
    EXPECT_EQ(cell->GetTableWidthUnit(), WidthUnit::Pixels);

    // Moving a cell moves its table.
    cell->BeginMove();
    EXPECT_EQ(app.GetMovingObject(), table);
    app.EndMove();
}

// A cell that is not in a table lays out and answers without one.
TEST_F(TableTest, CellOutsideATable)
{
    TBox* box = Add<TBox>(root());
    // The box owns the cell through the unique_ptr, and cell is only a plain pointer to it. It is
    // made with a null parent and linked to the box afterwards.
    auto* cell = static_cast<TSOCell*>(box->AddChild(std::make_unique<TSOCell>(nullptr, &view)));
    cell->SetParent(box);
    TContent* content = Add<TContent>(cell);
    cell->Format(0, 100);
    // Without a table, spacing and padding count 1 each as when they are absent: 0 + 3 and 100 -
    // 2.
    EXPECT_EQ(content->range, std::make_pair(3, 98));
    EXPECT_EQ(cell->GetTable(), nullptr);
    EXPECT_EQ(cell->GetColumnWidth(), -1);
    EXPECT_EQ(cell->GetTableColumnMinWidth(), -1);
    EXPECT_FALSE(cell->EditProperties());
    // This call has no result to check; it only has to return without a table to work on. The same
    // holds for ChildChanged below.
    cell->MoveToCell(1);
    cell->BeginMove();
    EXPECT_FALSE(app.IsMoving());
    cell->ChildChanged(content);
    EXPECT_NE(CellTag(cell).find("<TD"), std::string::npos);
}

TEST_F(TableTest, CellSizeAndGrowth)
{
    TSOTable* table = AddTable(root());
    table->SetTableType(TableType::Float);
    table->SetTableWidth(-1);
    table->CreateGrid(1, 1);
    Fill(table);
    Layout(table);
    TSOCell* cell = table->GetCells()[0];
    // bottom line 1 + left line 24 + content 20 high; the content is 100 wide
    EXPECT_EQ(cell->GetSize(), TSize(100, 1 + 24 + 20));
    // These are the outer edges of the top and bottom lines. They lie 25 apart, so the height that
    // GetSize answers, 45, cannot be derived from them.
    EXPECT_EQ(cell->GetTop(), 18);
    EXPECT_EQ(cell->GetBottom(), 43);
    // Grows by 0 across and 5 down. The top line becomes 5 taller, ending at 25 instead of 20, and
    // the left line keeps its height but moves down by 5, from 18 to 42 to 23 to 47.
    cell->GrowChild(cell->GetChildren().front().get(), 0, 5);
    EXPECT_EQ(LineRect(cell, 0), TRect(21, 18, 131, 25));
    EXPECT_EQ(LineRect(cell, 2), TRect(18, 23, 21, 47));
}
