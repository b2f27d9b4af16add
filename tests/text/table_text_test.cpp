// Tables holding real texts: an empty cell's own text, columns measured from the texts' words,
// the frames painted around them, and the links a text holds when its cell is deleted.
#include <gtest/gtest.h>

#include "model/storage_object_anchor.h"
#include "tests/model/test_tables.h"
#include "tests/support/golden.h"
#include "text/font_builder.h"
#include "text/storage_object_text.h"

namespace {

// A bare text holding one word, put into the cell.
TStorageObjectText* AddWord(TSOCell* cell, const std::string& word)
{
    auto* text = static_cast<TStorageObjectText*>(
        cell->AddChild(std::make_unique<TStorageObjectText>(cell, cell->GetView(), TextKind::Bare)));
    text->InsertChars(0, word, text->GetCharData().back());
    return text;
}

// The table tests, with the project's fonts at 16 pixels.
class TableTextTest : public TableTest {
protected:
    TableTextTest()
    {
        settings.SetInt(AppKey::FontCacheSize, 12);
        FontBuilder.Init("Times New Roman", "Courier New", -16);
    }
};

} // namespace

// The text layer gives an empty cell a bare text when the cell is laid out, once.
TEST_F(TableTextTest, EmptyCellGetsABareText)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(1, 1);
    TSOCell* cell = table->GetCells()[0];
    Layout(table);
    ASSERT_EQ(cell->GetChildren().size(), 1u);
    auto* text = TStorageObject::AsText(cell->GetChildren().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetStyle(), 0);
    EXPECT_EQ(text->GetParent(), cell);
    Layout(table);
    EXPECT_EQ(cell->GetChildren().size(), 1u);
}

// A table built in memory and written has the same cells in the same rows, with their texts.
TEST_F(TableTextTest, BuiltTableIsWrittenWithItsTexts)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(2, 3);
    Layout(table);  // every cell gets its bare text
    int n = 0;
    for (TSOCell* cell : table->GetCells()) {
        ASSERT_EQ(cell->GetChildren().size(), 1u);
        auto* text = TStorageObject::AsText(cell->GetChildren().front().get());
        ASSERT_NE(text, nullptr);
        std::string word = "c" + std::to_string(n++);
        text->InsertChars(0, word, text->GetCharData().back());
    }
    std::string html = Html(table);
    const char* rows[] = { "<TD VALIGN = \"TOP\">\nc0\n</TD>\n<TD VALIGN = \"TOP\">\nc1\n</TD>\n<TD VALIGN = \"TOP\">\nc2\n</TD>\n",
                           "<TD VALIGN = \"TOP\">\nc3\n</TD>\n<TD VALIGN = \"TOP\">\nc4\n</TD>\n<TD VALIGN = \"TOP\">\nc5\n</TD>\n" };
    EXPECT_NE(html.find(std::string("\n<TR>\n") + rows[0] + "\n</TR>\n\n<TR>\n" + rows[1] + "\n</TR>\n"), std::string::npos)
        << html;
}

// Real texts, measured with the project's fonts (Times New Roman 16 pixels: "Name" 38, "Ann Smith" 69,
// "Smith" 37): a column is its text's width plus 3 + 5 + 5; wrapped, as wide as the widest word.
TEST_F(TableTextTest, TextColumnsAreAsWideAsTheirWords)
{
    TSOTable* table = Automatic(root(), 1, 2);
    const char* words[] = { "Name", "Ann Smith" };
    std::vector<TStorageObjectText*> texts;
    for (int c = 0; c < 2; ++c)
        texts.push_back(AddWord(table->GetCells()[c], words[c]));
    Layout(table);
    const int widths[] = { 38 + 13, 69 + 13 };
    const int minimums[] = { 38 + 13, 37 + 13 };
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(words[c]);
        TSOCell* cell = table->GetCells()[c];
        EXPECT_EQ(cell->GetPieces()[3]->GetRect().right - cell->GetPieces()[2]->GetRect().left, widths[c]);
        EXPECT_EQ(table->GetColumnMinWidth(cell), minimums[c]);
        EXPECT_EQ(texts[c]->GetNaturalWidth(), cell->GetPieces()[2]->GetRect().right + widths[c] - 13 + 5);
    }
    EXPECT_EQ(texts[0]->GetSize().cy, texts[1]->GetSize().cy) << "one line each";
}

// The frames around real texts, with the project's fonts.
TEST_F(TableTextTest, FramesAroundTextsGolden)
{
    TSOTable* table = AddTable(root());
    table->SetTableType(TableType::Float);
    table->SetTableWidth(-1);
    table->SetBorder(1);
    table->CreateGrid(2, 2);
    const char* words[] = { "Name", "Ann Smith", "Job", "Editor" };
    for (int c = 0; c < 4; ++c)
        AddWord(table->GetCells()[c], words[c]);
    Layout(table, 0, 300);
    ExpectGolden(PaintTable(view, table, TColor::White, 172, 76), "tests/text/golden", "table-texts");
}

// Whatever points into the cells that go is moved out of them first.
TEST_F(TableTextTest, ResizeMovesTheCurrentPositionOutOfDeletedCells)
{
    struct Case {
        const char* name;
        int rows, columns;
    } cases[] = { { "last row", 1, 2 }, { "last column", 2, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = AddTable(root());
        table->CreateGrid(2, 2);
        std::vector<TContent*> contents = Fill(table);
        TSOCell* doomed = table->GetCells()[3];
        auto* text = static_cast<TStorageObjectText*>(
            doomed->AddChild(std::make_unique<TStorageObjectText>(doomed, &view, 0)));
        text->AppendChars("x", TCharData());
        auto made = std::make_unique<TStorageObjectAnchor>(text, &view);
        auto* link = made.get();
        text->CoverWithLink(0, 1, std::move(made));
        view.last_anchor = link;
        contents[3]->Select();
        app.StartMove(text);
        ASSERT_EQ(root()->GetActiveLayout(), doomed);

        table->Resize(c.rows, c.columns);
        EXPECT_EQ(table->GetCells().size(), 2u);
        EXPECT_EQ(view.CurrentElement(), table);
        EXPECT_FALSE(app.IsMoving());
        EXPECT_EQ(view.last_anchor, nullptr);
        ExpectTreeSound(view);
    }
}

TEST_F(TableTextTest, ResizeKeepsWhatLiesOutsideTheDeletedCells)
{
    TSOTable* table = AddTable(root());
    table->CreateGrid(2, 2);
    std::vector<TContent*> contents = Fill(table);
    auto* text = static_cast<TStorageObjectText*>(root()->AddChild(std::make_unique<TStorageObjectText>(root(), &view, 1)));
    text->AppendChars("x", TCharData());
    auto made = std::make_unique<TStorageObjectAnchor>(text, &view);
    auto* elsewhere = made.get();
    text->CoverWithLink(0, 1, std::move(made));
    view.last_anchor = elsewhere;
    contents[0]->Select();
    app.StartMove(contents[1]);
    table->Resize(1, 2);
    EXPECT_EQ(view.CurrentElement(), contents[0]);
    EXPECT_EQ(app.GetMovingObject(), contents[1]);
    EXPECT_NE(view.last_anchor, nullptr);
    app.EndMove();
}
