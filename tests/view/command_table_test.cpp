// The view's command table on real pages: the enablers and submenu states by the current element,
// the table commands, the raw-HTML and background commands, the tool-bar toggles, and a walk over
// every row of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/so_cell.h"
#include "model/so_table.h"
#include "platform/tool_button.h"
#include "platform/virtual_keys.h"
#include "resources/command_ids.h"
#include "tests/view/view_fixture.h"
#include "text/storage_object_text.h"

namespace {

using namespace CommandId;

// A paragraph, a 2x2 table, a raw HTML block, a paragraph with a picture, a form with a field, and
// a last paragraph.
const std::string Page = "<BODY>\n"
                         "<P>Plain words here</P>\n"
                         "<TABLE><TR><TD>one</TD><TD>two</TD></TR><TR><TD>three</TD><TD>four</TD></TR></TABLE>\n"
                         "<!-- kept as it stands -->\n"
                         "<P>An <IMG SRC=\"pic.png\"> image</P>\n"
                         "<FORM><P>Field <INPUT TYPE=\"checkbox\" NAME=\"c\"></P></FORM>\n"
                         "<P>Last</P>\n"
                         "</BODY>";

// Opens small pages in a real view and checks what the command table answers for them and what its
// commands do. A test gets its view from OpenPage, makes an element or a range of characters
// current, then reads CommandState or SubmenuStates or runs Command and looks at the page again.
// Pages are addressed by position among the root's children, so the indexes in the tests depend on
// the order of elements in the HTML they open. The document lives in the fixture and the view in
// the test body, so the view goes first. The buttons and settings used here are shared by the
// whole program, which is why SetUp and TearDown put them into a known state.
class CommandTableTest : public ViewTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the settings changed in the next step belong
        // to it.
        ViewTest::SetUp();
        // Several tests select a raw HTML block, and the test of DisplayHtmlText counts on
        // starting from 1: its first run must give 0 and its second 1 again.
        settings.SetInt(AppKey::DisplayRawText, 1);
    }
    void TearDown() override
    {
        // The tool-bar test points these globals at buttons that are locals of its body. They are
        // gone when TearDown runs, so the pointers are cleared before anything later can reach
        // them.
        BoldButton = nullptr;
        ItalicButton = nullptr;
        CenterButton = nullptr;
        ViewTest::TearDown();
    }

    // The page above, opened; pic.png is an 8x8 picture.
    std::unique_ptr<zarnWindowView> OpenPage(const std::string& html = Page, TSize size = { 320, 400 })
    {
        // The picture is written before the page is opened, so that the page finds it beside
        // itself when it is read.
        TBitmap picture(8, 8);
        EXPECT_TRUE(picture.WritePng(dir_.File("pic.png")));
        // Assigning document_ destroys the document of an earlier call, so a test that opens
        // several pages must let the earlier view go first. The loops below do so by declaring the
        // view inside the loop body.
        document_ = std::make_unique<TFileDocument>(dir_.Write("page.htm", html));
        auto view = Open(*document_, size);
        // Tests start with the root selected, so a case does not depend on what opening a page
        // happens to leave current.
        view->GetRoot()->Select();
        return view;
    }

    // Counts elements, not lines of HTML: in the default page 0 is the first paragraph, 1 the
    // table, 2 the raw block, 3 the picture paragraph, 4 the form and 5 the last paragraph. An
    // index past the end throws from at() and so fails the test.
    TStorageObject* Child(zarnWindowView& view, size_t index) { return view.GetRoot()->GetChildren().at(index).get(); }
    TStorageObjectText* Text(zarnWindowView& view, size_t index)
    {
        // Gives null when the child is not a text, such as the table at index 1. Callers
        // dereference the result, so they must name a child that is a text.
        return dynamic_cast<TStorageObjectText*>(Child(view, index));
    }
    // The text of a cell (row-major) of the table that is the page's child at table.
    TStorageObjectText* CellText(zarnWindowView& view, size_t cell, size_t table = 1)
    {
        // Cells are direct children of the table, with no element for the row between them. In the
        // 2x2 table of the default page cell 3 is therefore row 1, column 1, the one holding
        // "four".
        TStorageObject* c = Child(view, table)->GetChildren().at(cell).get();
        return dynamic_cast<TStorageObjectText*>(c->GetChildren().at(0).get());
    }
    // The paragraph inside the form.
    TStorageObjectText* FormText(zarnWindowView& view)
    {
        return dynamic_cast<TStorageObjectText*>(Child(view, 4)->GetChildren().at(0).get());
    }

    // Equal start and end give a caret without a selection; otherwise end is the position after
    // the last selected character, so 0 to 5 selects "Plain".
    static void Select(TStorageObjectText& text, int start, int end) { SelectRange(text, start, end); }

    static bool Enabled(zarnWindowView& view, int id)
    {
        // A number without a row in the table answers an empty optional. That is recorded as a
        // failure, and the return below tests the optional before reading it, so the test goes on
        // with false.
        const std::optional<TCommandState> state = view.CommandState(id);
        EXPECT_TRUE(state.has_value()) << id;
        return state && state->enabled;
    }

    std::unique_ptr<TFileDocument> document_;
};

TEST_F(CommandTableTest, EnablersFollowTheCurrentElement)
{
    auto view = OpenPage();
    // The commands of a group are expected to be enabled together, so one flag in a case stands
    // for the whole group.
    const int inserts[] = { InsertText, InsertPlainRule, InsertTable, InsertList, InsertForm, InsertRawHtml };
    const int pictures[] = { InsertImage, InsertBullet, InsertLibraryButton, InsertCustomButton,
                             InsertLibraryHeading, InsertCustomHeading };
    const int fields[] = { InsertCheckbox, InsertTextField, InsertField, FormItemProperties };
    struct Case {
        const char* name;
        std::function<void(zarnWindowView&)> select;
        // Block inserts and picture inserts part ways inside a cell: a caret in "four" still takes
        // a picture but no rule, table or form. In the raw HTML block it is the other way round.
        // The form case puts the caret at 6, just behind the six characters of "Field " and before
        // the checkbox.
        bool block_inserts, picture_inserts, style_buttons, field_inserts, table_properties, cell_properties, cut_copy;
    } cases[] = {
        { "caret in a paragraph", [&](zarnWindowView& v) { Text(v, 0)->Select(); },
          true, true, true, false, false, false, false },
        { "words selected", [&](zarnWindowView& v) { Select(*Text(v, 0), 0, 5); },
          true, true, true, false, false, false, true },
        { "caret in a cell", [&](zarnWindowView& v) { CellText(v, 3)->Select(); },
          false, true, true, false, true, true, false },
        { "the table itself", [&](zarnWindowView& v) { Child(v, 1)->Select(); },
          true, true, false, false, true, false, false },
        { "raw HTML", [&](zarnWindowView& v) { Child(v, 2)->Select(); },
          true, false, false, false, false, false, false },
        { "caret on a form field", [&](zarnWindowView& v) { Select(*FormText(v), 6, 6); },
          true, true, true, true, false, false, false },
    };
    // The cases share one view. That works because they merely select and ask for states, and no
    // command runs that could change the page for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select(*view);
        for (int id : inserts)
            EXPECT_EQ(Enabled(*view, id), c.block_inserts) << id;
        for (int id : pictures)
            EXPECT_EQ(Enabled(*view, id), c.picture_inserts) << id;
        for (int id : { ToggleBold, ToggleItalic })
            EXPECT_EQ(Enabled(*view, id), c.style_buttons) << id;
        for (int id : fields)
            EXPECT_EQ(Enabled(*view, id), c.field_inserts) << id;
        EXPECT_EQ(Enabled(*view, TableProperties), c.table_properties);
        EXPECT_EQ(Enabled(*view, CellProperties), c.cell_properties);
        for (int id : { EditCut, EditCopy, DeleteSelection })
            EXPECT_EQ(Enabled(*view, id), c.cut_copy) << id;
        // Whole elements are deleted where they are inserted: never from inside a cell.
        EXPECT_EQ(Enabled(*view, DeleteElement), c.block_inserts);
    }
    // The root selected: it is its own current child.
    view->CmUnselectAll();
    // The root has no child selected now, so there is nothing left to unselect and the command for
    // it must be disabled. Selecting the paragraph further down enables it again.
    EXPECT_EQ(view->CurrentElement(), view->GetRoot());
    EXPECT_FALSE(Enabled(*view, UnselectAll));
    EXPECT_FALSE(Enabled(*view, DeleteElement)) << "the page root is never deleted";
    Text(*view, 0)->Select();
    EXPECT_TRUE(Enabled(*view, UnselectAll));
}

TEST_F(CommandTableTest, ChecksAndTextsOfTheFormatCommands)
{
    // The five children take one text kind each, so the index in a case picks the kind: 0 plain, 1
    // heading, 2 preformatted, 3 quote, 4 address.
    auto view = OpenPage("<P>Para</P><H3>Three</H3><PRE>Pre</PRE><BLOCKQUOTE>Quote</BLOCKQUOTE><ADDRESS>At</ADDRESS>");
    struct Case {
        size_t child;
        int checked_heading; // 0: none
        // Monospace and Indent are enabled for a plain paragraph and for the kind they produce,
        // where they are also checked. A quote can thus be turned back by Indent but offers no
        // Monospace, and a heading offers neither.
        bool plain_checked, monospace_enabled, monospace_checked, indent_enabled, indent_checked;
    } cases[] = {
        { 0, 0, true, true, false, true, false },
        { 1, Heading3, false, false, false, false, false },
        { 2, 0, false, true, true, false, false },
        { 3, 0, false, false, false, true, true },
        { 4, 0, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        Text(*view, c.child)->Select();
        // Counts through the heading numbers, so it needs Heading1 to Heading6 to be consecutive.
        // Headings stay enabled for the five kinds of text; for child 1 just Heading3 may be
        // checked.
        for (int id = Heading1; id <= Heading6; ++id) {
            const TCommandState state = *view->CommandState(id);
            EXPECT_TRUE(state.enabled);
            EXPECT_EQ(state.checked, id == c.checked_heading) << id;
        }
        EXPECT_EQ(view->CommandState(PlainText)->checked, c.plain_checked);
        EXPECT_EQ(view->CommandState(Monospace)->enabled, c.monospace_enabled);
        EXPECT_EQ(view->CommandState(Monospace)->checked, c.monospace_checked);
        EXPECT_EQ(view->CommandState(Indent)->enabled, c.indent_enabled);
        EXPECT_EQ(view->CommandState(Indent)->checked, c.indent_checked);
    }

    // The text names what the command would do next, not the present state: with raw HTML
    // displayed it offers to hide it.
    settings.SetInt(AppKey::DisplayRawText, 1);
    EXPECT_EQ(view->CommandState(DisplayHtmlText)->text, "Hide Raw HTML");
    settings.SetInt(AppKey::DisplayRawText, 0);
    EXPECT_EQ(view->CommandState(DisplayHtmlText)->text, "Show Raw HTML");
}

TEST_F(CommandTableTest, SubmenusFollowTheSelectionNotTheirPlaceInTheMenu)
{
    auto view = OpenPage();
    // Positions in the picture paragraph "An <picture> image": the picture is character 3.
    struct Case {
        // The range for the whole text ends one short of the length of GetString(), and it gets
        // the same answer as a caret, the entire element. A range of 3 to 4 is the picture alone;
        // one character more, 3 to 5, makes it ordinary selected text.
        const char* name;
        std::function<void(zarnWindowView&)> select;
        bool form_item, entire, selected, image;
    } cases[] = {
        { "caret without selection", [&](zarnWindowView& v) { Select(*Text(v, 3), 1, 1); }, false, true, false, false },
        { "part of the text", [&](zarnWindowView& v) { Select(*Text(v, 3), 0, 2); }, false, false, true, false },
        { "the whole text", [&](zarnWindowView& v) { Select(*Text(v, 3), 0, int(Text(v, 3)->GetString().size()) - 1); },
          false, true, false, false },
        { "exactly the picture", [&](zarnWindowView& v) { Select(*Text(v, 3), 3, 4); }, false, false, false, true },
        { "the picture and more", [&](zarnWindowView& v) { Select(*Text(v, 3), 3, 5); }, false, false, true, false },
        { "raw HTML", [&](zarnWindowView& v) { Child(v, 2)->Select(); }, false, false, false, false },
        { "the table", [&](zarnWindowView& v) { Child(v, 1)->Select(); }, false, false, false, false },
        { "text in a form", [&](zarnWindowView& v) { Select(*FormText(v), 1, 1); }, true, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select(*view);
        // The states are compared as one list, so their order counts as well as their values. A
        // text in a form turns on two submenus at once, the form item and the entire element.
        const std::vector<TSubmenuState> expected = {
            { SubmenuId::FormItem, c.form_item },
            { SubmenuId::EntireTextElement, c.entire },
            { SubmenuId::SelectedText, c.selected },
            { SubmenuId::Image, c.image },
        };
        EXPECT_EQ(view->SubmenuStates(), expected);
    }
    // With nothing current the submenus stay as they are.
    view->GetRoot()->SetActiveLayout(nullptr);
    EXPECT_TRUE(view->SubmenuStates().empty());
}

TEST_F(CommandTableTest, DeleteLastRowAndColumnNeedMoreThanOneOfThem)
{
    // The last row or column can go when at least one other stays. Four cells in one row give
    // columns but no rows to delete, so the two counts must be told apart and not taken from the
    // number of cells.
    struct Case {
        const char* html;
        bool row, column;
    } cases[] = {
        { "<TABLE><TR><TD>a</TD></TR></TABLE>", false, false },
        { "<TABLE><TR><TD>a</TD><TD>b</TD><TD>c</TD><TD>d</TD></TR></TABLE>", false, true },
        { "<TABLE><TR><TD>a</TD></TR><TR><TD>b</TD></TR></TABLE>", true, false },
        { "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        auto view = OpenPage(c.html);
        auto* table = dynamic_cast<TSOTable*>(Child(*view, 0));
        ASSERT_NE(table, nullptr);
        // From the table itself and from the text of its first cell alike.
        for (TStorageObject* current : { static_cast<TStorageObject*>(table), static_cast<TStorageObject*>(CellText(*view, 0, 0)) }) {
            // A text in a cell has the cell as parent and the table above that, so the command
            // must climb to the table to give the same answer.
            current->Select();
            EXPECT_EQ(Enabled(*view, DeleteLastRow), c.row);
            EXPECT_EQ(Enabled(*view, DeleteLastColumn), c.column);
        }
        // Taken before the commands run, since the expectations compare with the counts as they
        // were.
        const int rows = table->GetRows();
        const int columns = table->GetColumns();
        // Both commands are run even where they are disabled, to see that they then leave the
        // table alone: the 1x4 table keeps its row and goes to 3 columns, the 2x2 table ends as
        // 1x1.
        view->Command(DeleteLastRow);
        view->Command(DeleteLastColumn);
        EXPECT_EQ(table->GetRows(), c.row ? rows - 1 : rows);
        EXPECT_EQ(table->GetColumns(), c.column ? columns - 1 : columns);
        // The loop above left the text of the first cell current, so finding the table here shows
        // that the commands moved the selection. This holds for the 1x1 table too, where nothing
        // is deleted.
        EXPECT_EQ(view->CurrentElement(), table) << "the table is selected for the command";
    }
}

TEST_F(CommandTableTest, TableCommandsTakeOnlyATableForATable)
{
    // A table whose columns were never counted answers no rows, without dividing by zero.
    auto view = OpenPage("<TABLE><TR><TD>a</TD></TR></TABLE>");
    auto* table = dynamic_cast<TSOTable*>(Child(*view, 0));
    ASSERT_NE(table, nullptr);
    table->SetColumns(0);
    table->Select();
    EXPECT_FALSE(Enabled(*view, DeleteLastRow));
    EXPECT_FALSE(Enabled(*view, DeleteLastColumn));

    // A text held by the table itself: it lies in the table, but the element above its parent is
    // the page, which is not taken for a table.
    auto* text = static_cast<TStorageObjectText*>(
        table->AddChild(std::make_unique<TStorageObjectText>(table, view.get(), TextKind::Bare)));
    // The table owns the new text through the unique_ptr it was given; the pointer kept here is
    // good for as long as the table keeps that child.
    text->Select();
    // Makes sure the case is the intended one: a check that asked just whether the text is in a
    // table would say yes here and go on with the wrong element.
    ASSERT_TRUE(text->IsInTable());
    EXPECT_FALSE(Enabled(*view, DeleteLastRow));
    EXPECT_FALSE(Enabled(*view, DeleteLastColumn));
    // True means that the number has a row with a handler, not that something was deleted. The
    // selection checked next shows that the command left without touching the page.
    EXPECT_TRUE(view->Command(DeleteLastRow));
    EXPECT_EQ(view->CurrentElement(), text);
}

TEST_F(CommandTableTest, DisplayHtmlTextFlipsTheSettingAndLeavesAHiddenBlock)
{
    auto view = OpenPage("<P>First</P><!-- middle --><P>Last</P><!-- end -->");
    // The children are First, the middle block, Last and the end block, 0 to 3. Leaving block 1
    // therefore leads to child 2, the paragraph behind it.
    Child(*view, 1)->Select();
    view->Command(DisplayHtmlText);
    EXPECT_EQ(AppData.GetInt(AppKey::DisplayRawText), 0);
    EXPECT_EQ(view->CurrentElement(), Child(*view, 2)) << "the next sibling";
    // The setting is 0 now, so this run shows raw HTML again, and still the raw block is left.
    // Child 3 has no next sibling, which is why the one before it, again child 2, becomes current.
    Child(*view, 3)->Select();
    view->Command(DisplayHtmlText);
    EXPECT_EQ(AppData.GetInt(AppKey::DisplayRawText), 1);
    EXPECT_EQ(view->CurrentElement(), Child(*view, 2)) << "the previous one at the end of the page";
}

TEST_F(CommandTableTest, BackgroundPictureCommandsAndTheirTexts)
{
    TBitmap tile(8, 8);
    ASSERT_TRUE(tile.WritePng(dir_.File("tile.png")));
    auto view = OpenPage("<BODY BACKGROUND=\"tile.png\"><P>One</P></BODY>");
    // The texts and states below depend on a picture that was really loaded, so the test stops
    // here if the file was not found.
    ASSERT_NE(view->GetRoot()->GetBackgroundBitmap(), nullptr);
    EXPECT_EQ(view->CommandState(ShowBackgroundImage)->text, "&Hide background image");
    // Hiding changes the view and not the page: the picture can still be removed afterwards, and
    // the page is still unchanged when that is checked after the No.
    view->Command(ShowBackgroundImage);
    EXPECT_FALSE(view->GetBackgroundShown());
    EXPECT_EQ(view->CommandState(ShowBackgroundImage)->text, "S&how background image");
    EXPECT_TRUE(Enabled(*view, RemoveBackgroundImage));

    // The answer must be queued before the command runs, because the command asks its question
    // while it is running.
    Headless().ScriptAnswers({ IDNO });
    view->Command(RemoveBackgroundImage);
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].caption, "Warning!");
    EXPECT_NE(view->GetRoot()->GetBackgroundBitmap(), nullptr) << "No keeps the picture";
    EXPECT_FALSE(view->IsDirty());

    Headless().ScriptAnswers({ IDYES });
    view->Command(RemoveBackgroundImage);
    EXPECT_EQ(view->GetRoot()->GetBackgroundBitmap(), nullptr);
    EXPECT_TRUE(view->GetRoot()->GetBackgroundImage().GetPath().empty());
    EXPECT_TRUE(view->IsDirty());
    // Without a picture there is nothing to show or hide, so the command is disabled and its text
    // falls back to the "show" wording.
    const TCommandState show = *view->CommandState(ShowBackgroundImage);
    EXPECT_FALSE(show.enabled);
    EXPECT_EQ(show.text, "S&how background image");
    EXPECT_FALSE(Enabled(*view, RemoveBackgroundImage));
}

TEST_F(CommandTableTest, ToolBarTogglesFollowAndSetTheSelectionsStyle)
{
    TToolButton bold, italic, center;
    BoldButton = &bold;
    ItalicButton = &italic;
    CenterButton = &center;
    auto view = OpenPage("<P><B>Bold</B> plain</P><CENTER><P>Centred</P></CENTER>");
    TStorageObjectText& text = *Text(*view, 0);
    Select(text, 0, 4);
    // Asking for the state also moves the button, so this line must come before the check of
    // bold.IsDown().
    EXPECT_TRUE(view->CommandState(ToggleBold)->button_down);
    EXPECT_TRUE(bold.IsDown());
    EXPECT_FALSE(italic.IsDown() || view->CommandState(ToggleItalic)->button_down.value());

    // The click left the Bold button up: the selection loses bold.
    bold.SetDown(false);
    // The command takes the style from the button's position instead of flipping the text's own
    // style, as the tool bar has already moved the button by the time the command arrives.
    view->Command(ToggleBold);
    EXPECT_EQ(text.GetCharData()[0].styleFlags & CharStyle::Bold, 0u);
    // Called for its effect on the button; the answer itself is not needed.
    view->CommandState(ToggleBold);
    EXPECT_FALSE(bold.IsDown());
    // Down after the click: the selection becomes bold again.
    Select(text, 0, 4);
    bold.SetDown(true);
    view->Command(ToggleBold);
    EXPECT_NE(text.GetCharData()[0].styleFlags & CharStyle::Bold, 0u);

    Text(*view, 1)->Select();
    const TCommandState centre = *view->CommandState(CenterElement);
    EXPECT_EQ(centre.checked, true);
    EXPECT_TRUE(center.IsDown());
}

// Every row's command runs on a page where it applies, and every row answers a state. Message
// boxes answer their default button, dialogs their default, file dialogs are cancelled; the page
// hand-offs to other programs are left to their own tests.
TEST_F(CommandTableTest, EveryRowOfTheTableRunsAndAnswersItsState)
{
    // Rows listed here are still checked for a unique number, since that comes before they are
    // skipped.
    const int handed_off[] = { ViewInBrowser, FilePrint, LaunchHomePage, LaunchWhatsNew, LaunchTechSupport,
                               ViewHtmlText, SearchKeywords, PublishFirstTime, PublishTrial, UpdateWebSite,
                               ChangeAccountInfo, CloseAccount, ViewSiteUrl, WebPagePassword, ValidateLinks };
    for (const TCommandRow& row : CommandTable()) {
        SCOPED_TRACE(row.id);
        // Compares addresses, not contents. If two rows had the same number, FindCommand could
        // return just one of them and the other row would fail here.
        ASSERT_EQ(FindCommand(row.id), &row) << "each number has one row";
        if (std::find(std::begin(handed_off), std::end(handed_off), row.id) != std::end(handed_off))
            continue;
        // A fresh page for the row, because the command of an earlier row may have changed its
        // page.
        auto view = OpenPage();
        // A text with words selected: where most commands apply.
        Select(*Text(*view, 0), 0, 5);
        ASSERT_TRUE(view->CommandState(row.id).has_value());
        // Command must answer true for a row with a handler and false for one without, so rows
        // that have only a state are covered as well.
        EXPECT_EQ(view->Command(row.id), row.handler != nullptr);
        // Asked again because the command may have changed or removed the current element, and the
        // state must still be answered then.
        EXPECT_TRUE(view->CommandState(row.id).has_value());
        // Drops the boxes and answers this row left behind, so they cannot reach the next one.
        Headless().Reset();
    }
    EXPECT_EQ(FindCommand(1), nullptr);
}

} // namespace
