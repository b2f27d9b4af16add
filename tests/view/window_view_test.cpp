// A page's way through the view: opened from disk, laid out and painted, changed through the
// model, saved (with its ".bck" copy) and read again.
#include <gtest/gtest.h>

#include "platform/path.h"
#include "platform/scroll_bar.h"
#include "platform/scroller.h"
#include "platform/tool_button.h"
#include "tests/support/golden.h"
#include "tests/view/view_fixture.h"
#include "model/so_cell.h"
#include "model/so_table.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"

namespace {

// Opens documents through the fixture, which creates the view, sizes it and paints once, and then
// checks three things against each other: the element tree, the pixels shown and the bytes on
// disk. Other tests cover what opening does for each kind of document, what a reload carries over,
// where new elements go and how the tool bar follows the page. A reload gives the view a new root,
// so roots and elements fetched before it must be fetched again. Positions and pixels are read
// after a paint where the page was reloaded.
constexpr TColor PageYellow(255, 255, 128);
constexpr TColor PageNavy(0, 0, 128);

// The two colours are the constants above in hex: FF is 255 and 80 is 128. Change them together.
// The text is also compared byte for byte with the backup copy.
const std::string Page = "<HTML><HEAD><TITLE>Test</TITLE></HEAD>\n"
                         "<BODY BGCOLOR=\"#FFFF80\" TEXT=\"#000080\">\n"
                         "<H1>Heading</H1>\n"
                         "<P>Some text of the page.</P>\n"
                         "</BODY></HTML>\n";

// A paragraph of the words, as typing would leave it.
std::unique_ptr<TStorageObject> Paragraph(TStorageObjectMain& root, TPageView& view, std::string_view words)
{
    auto text = std::make_unique<TStorageObjectText>(&root, &view, TextKind::Paragraph);
    // The characters carry the size step and style bits that belong to the paragraph kind.
    text->AppendChars(words, TCharData(nullptr, nullptr, 0, TStorageObjectText::KindSizeDelta(TextKind::Paragraph),
                                       TStorageObjectText::KindBits(TextKind::Paragraph)));
    return text;
}

// Whether some pixel of the row between x0 and x1 has the colour.
bool RowHas(const TBitmap& picture, int y, int x0, int x1, TColor color)
{
    // x1 itself is left out, and an empty span gives false. The colour must match exactly, so a
    // blended pixel at a letter's edge does not count.
    for (int x = x0; x < x1; ++x) {
        if (picture.GetPixel(x, y) == color)
            return true;
    }
    return false;
}

} // namespace

TEST_F(ViewTest, OpensPaintsChangesSavesAndReloadsAPage)
{
    const std::string path = dir_.Write("page.htm", Page);
    TFileDocument document(path);
    auto view = Open(document);
    // Good until CmReload below, which replaces the root; after that the test uses a new
    // reference.
    TStorageObjectMain& root = *view->GetRoot();

    // The heading and the paragraph; the title is kept apart and is no child.
    ASSERT_EQ(root.GetChildren().size(), 2u);
    EXPECT_EQ(root.GetTitle(), "Test");
    EXPECT_FALSE(view->IsDirty());
    // Save depends on changes, while Reload needs just a file to read again.
    EXPECT_FALSE(view->CeFileSave());
    EXPECT_TRUE(view->CeReload());
    EXPECT_EQ(view->GetBkgndColor(), PageYellow);
    EXPECT_EQ(view->GetMainWindow()->GetCursor(), IDC_ARROW); // the first layout ended the loading
    EXPECT_GT(view->GetPageHeight(), AppData.GetInt(AppKey::TopMargin));
    EXPECT_EQ(view->GetLayoutWidth(), 240u);
    EXPECT_FALSE(view->GetBackBuffer().IsInvalid());

    // Page colour in the margins, text colour in the heading's line.
    const TBitmap shown = Shown(*view);
    EXPECT_EQ(shown.GetPixel(2, 2), PageYellow);
    // The far corner of a 240 by 160 window: its last pixel is (239, 159), so this lies two pixels
    // inside, as (2, 2) does at the other end.
    EXPECT_EQ(shown.GetPixel(237, 157), PageYellow);
    const TRect heading = root.GetChildren()[0]->GetFrameRect();
    bool inked = false;
    // Goes down the heading row by row and stops at the first one with a pixel in the text colour.
    for (int y = heading.top; y < heading.bottom && !inked; ++y)
        inked = RowHas(shown, y, heading.left, heading.right, PageNavy);
    EXPECT_TRUE(inked);
    ExpectGolden(shown, "tests/view/golden", "page");

    // A new paragraph through the model marks the page changed and shows at the next paint.
    std::unique_ptr<TStorageObject> added = Paragraph(root, *view, "Added words");
    ASSERT_TRUE(root.InsertChild(added, true, true));
    EXPECT_TRUE(view->IsDirty());
    EXPECT_TRUE(document.IsDirty());
    EXPECT_TRUE(view->CeFileSave());
    // The new paragraph is the last child, at index 2. Its top is kept, because the page read back
    // from disk must place it at the same height.
    const int added_top = root.GetChildren()[2]->GetTop();
    EXPECT_GE(added_top, root.GetChildren()[1]->GetBottom());

    // Save: the old file becomes the ".bck" copy, the new one holds the paragraph.
    AppData.SetInt(AppKey::AutoSave, 1);
    // A backup already lies there, so saving has to replace it and not merely create one.
    dir_.Write("page.bck", "an older copy");
    EXPECT_EQ(view->CmFileSave(), IDYES);
    // The copy holds the file's original bytes, not the page written out anew.
    EXPECT_EQ(ReadAll(dir_.File("page.bck")), Page);
    const std::string saved = ReadAll(path);
    EXPECT_NE(saved.find("Added words"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Some text of the page."), std::string::npos) << saved;
    // The writer puts blanks around the equals sign where the source had none, so a saved page
    // differs from Page even in parts that nobody changed.
    EXPECT_NE(saved.find("BGCOLOR = \"#FFFF80\""), std::string::npos) << saved;
    EXPECT_FALSE(view->IsDirty());
    EXPECT_FALSE(document.IsDirty());
    EXPECT_FALSE(view->CeFileSave());
    EXPECT_TRUE(Headless().Boxes().empty());

    // Reload: a new root read from the saved file, unchanged and laid out again at the next paint.
    view->CmReload();
    TStorageObjectMain& reloaded = *view->GetRoot();
    ASSERT_EQ(reloaded.GetChildren().size(), 3u);
    EXPECT_FALSE(view->IsDirty());
    // The new root has no positions to compare until this paint has laid it out.
    view->UpdateWindow();
    EXPECT_EQ(reloaded.GetChildren()[2]->GetTop(), added_top);
    EXPECT_EQ(Shown(*view).GetPixel(2, 2), PageYellow);

    // Writing it again gives the same bytes.
    EXPECT_EQ(view->CmFileSave(), IDYES);
    // Compared with the first saved file and not with Page, since the writer's own spacing makes
    // the first save differ. From then on reading and writing must change nothing.
    EXPECT_EQ(ReadAll(path), saved);
}

TEST_F(ViewTest, SettingUpReadsWhatTheDocumentNames)
{
    // Differs from the doctype in "own.htm", so the check of the head can tell a page's own
    // doctype from the default.
    AppData.SetString(AppKey::DefaultDocType, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
    struct Case {
        const char* name;
        std::string file;           // the file's name; empty for a new page
        std::string bytes;
        // 0 for an ordinary document. The row with 1 has its page read but loses its path, so that
        // saving cannot fall on the template.
        int template_index;
        size_t children;
        bool dirty;
        // Whether the document still has a path after opening; Reload is available in just those
        // cases, the missing file among them.
        bool keeps_name;
        std::string head;
    } cases[] = {
        { "new page", "", "", 0, 0, false, false, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">" },
        { "page with its own doctype", "own.htm", "<!DOCTYPE html><P>One</P>", 0, 1, false, true, "<!DOCTYPE html>" },
        { "plain text", "notes.TXT", "one\n\ntwo\n", 0, 2, true, true, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">" },
        { "page template", "template.htm", "<P>One</P>", 1, 1, false, false, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">" },
        { "missing file", "missing.htm", "", 0, 0, false, true, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path;
        // No file name gives an empty path. A name without bytes gives a path where nothing is
        // written, which is the missing file; so a row cannot stand for an existing empty file.
        if (!c.file.empty())
            path = c.bytes.empty() ? dir_.File(c.file) : dir_.Write(c.file, c.bytes);
        TFileDocument document(path);
        // Has to come before Open, which reads the file.
        document.SetTemplateIndex(c.template_index);
        auto view = Open(document);
        // For the plain text the blank line parts "one" from "two", which makes two children.
        EXPECT_EQ(view->GetRoot()->GetChildren().size(), c.children);
        EXPECT_EQ(view->IsDirty() != 0, c.dirty);
        EXPECT_EQ(document.GetDocPath().empty(), !c.keeps_name);
        EXPECT_EQ(view->CeReload(), c.keeps_name);
        EXPECT_NE(view->GetRoot()->GetHeadText().find(c.head), std::string::npos) << view->GetRoot()->GetHeadText();
    }
}

TEST_F(ViewTest, ReloadKeepsTheBackgroundPictureShown)
{
    TBitmap tile(8, 8);
    ASSERT_TRUE(tile.WritePng(dir_.File("tile.png")));
    const std::string path = dir_.Write("page.htm", "<BODY BACKGROUND=\"tile.png\"><P>One</P></BODY>");
    TFileDocument document(path);
    auto view = Open(document);
    ASSERT_NE(view->GetRoot()->GetBackgroundBitmap(), nullptr);
    EXPECT_TRUE(view->GetBackgroundShown());
    EXPECT_TRUE(view->GetRoot()->GetShowBackground());

    view->CmReload();
    EXPECT_TRUE(view->GetBackgroundShown());
    EXPECT_TRUE(view->GetRoot()->GetShowBackground());

    // The reload above would also pass if a new root showed its picture by default. Switched off
    // in the view, the setting must reach the new root from there.
    view->SetBackgroundShown(false);
    view->CmReload();
    EXPECT_FALSE(view->GetRoot()->GetShowBackground());
    EXPECT_TRUE(Headless().Boxes().empty());
}

TEST_F(ViewTest, NewElementsGoAfterTheListOrTableThatHoldsTheCaret)
{
    TFileDocument document;
    auto view = Open(document);
    TStorageObjectMain& root = *view->GetRoot();
    // The parent takes ownership and the plain pointer returned stays usable while the tree lives.
    // Elements are added from the outside in, because each constructor needs its parent.
    auto add = [](TSOLayout* parent, std::unique_ptr<TSOLayout> child) {
        return static_cast<TSOLayout*>(parent->AddChild(std::move(child)));
    };
    TSOLayout* list = add(&root, std::make_unique<TStorageObjectList>(&root, view.get()));
    TSOLayout* item = add(list, std::make_unique<TStorageObjectListItem>(list, view.get()));
    TSOLayout* item_text = add(item, std::make_unique<TStorageObjectText>(item, view.get(), TextKind::Bare));
    auto* table = static_cast<TSOTable*>(add(&root, std::make_unique<TSOTable>(&root, view.get())));
    TSOLayout* cell = add(table, std::make_unique<TSOCell>(table, view.get()));
    TSOLayout* cell_text = add(cell, std::make_unique<TStorageObjectText>(cell, view.get(), TextKind::Bare));
    TSOLayout* after = add(&root, std::make_unique<TStorageObjectText>(&root, view.get(), TextKind::Paragraph));
    struct Case {
        const char* name;
        TStorageObject* selected;   // its parent becomes the active container
        // Lists are passed over up to the page, but a table cell counts as a container of its own.
        TSOLayout* current_list;
        TStorageObject* current_after;
    } cases[] = {
        { "text of a list item", item_text, &root, list },
        { "list item", item, &root, list },
        { "text of a table cell", cell_text, cell, table },
        { "paragraph", after, &root, after },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row selects afresh, because the calls below can leave another element current.
        // With the text of the cell selected, the current list is the cell, yet the insertion goes
        // to the page and the table ends up current, so a new element follows the table.
        c.selected->Select();
        EXPECT_EQ(view->GetCurrentList(), c.current_list);
        EXPECT_EQ(view->GetInsertionContainer(), &root);
        EXPECT_EQ(view->CurrentContainer(), &root);
        EXPECT_EQ(view->CurrentElement(), c.current_after);
    }
}

TEST_F(ViewTest, ToolBarTogglesAreReleasedForEveryNewPage)
{
    TToolButton bold, italic, center;
    // These pointers are global and the buttons live on this test's stack, so they are cleared at
    // the end, before the buttons go.
    BoldButton = &bold;
    ItalicButton = &italic;
    CenterButton = &center;
    auto press = [&] {
        for (TToolButton* button : { &bold, &italic, &center })
            button->SetDown(true);
    };
    auto released = [&] { return !bold.IsDown() && !italic.IsDown() && !center.IsDown(); };
    const std::string path = dir_.Write("page.htm", "<P>One</P>");
    {
        // The buttons are pressed before each step, so that finding them up shows the step
        // released them and not the one before.
        press();
        TFileDocument document(path);
        auto view = Open(document);
        EXPECT_TRUE(released());
        press();
        view->CmReload();
        EXPECT_TRUE(released());
        // Pressed once more just before the block ends: the view is destroyed there, and that has
        // to release them too.
        press();
    }
    EXPECT_TRUE(released());
    BoldButton = ItalicButton = CenterButton = nullptr;
}
