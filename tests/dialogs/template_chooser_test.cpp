// The template chooser of ours: what it lists of the working folder (sub-folders with a
// "template.htm", the folder's own templates, sorted without regard to case), the preview painted
// by the editor's view, what OK and Cancel answer, a template gone before it is picked, and an
// empty folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/template_chooser.h"
#include "platform/path.h"
#include "resources/template_dialogs.h"
#include "tests/dialogs/page_fixture.h"

namespace C = TemplateControl;

namespace {

// The background colour tells the pages apart, so one pixel of a preview is enough to know which
// page was painted.
std::string Page(const std::string& color, const std::string& body = "<P>Hello</P>")
{
    return "<HTML><BODY BGCOLOR=\"" + color + "\">\n" + body + "\n</BODY></HTML>\n";
}

class TemplateChooserTest : public DialogTest {
protected:
    // Lays out one folder with entries that belong in the list and others that do not. Red is kept
    // for pages that must not appear, so it would stand out in a preview.
    void SetUp() override
    {
        DialogTest::SetUp();
        // A sub-folder without a template.htm, which is to be left out of the list.
        std::filesystem::create_directories(dir_.File("tpl/NoPage"));
        std::filesystem::create_directories(dir_.File("tpl/.hidden"));
        std::filesystem::create_directories(dir_.File("empty"));
        dir_.Write("tpl/zeta/template.htm", Page("#00FF00"));
        // The picture does not exist. It is there to show that painting a preview does not bring
        // up a message about it.
        dir_.Write("tpl/Alpha/template.htm", Page("#0000FF", "<P><IMG SRC=\"gone.gif\">Hello</P>"));
        dir_.Write("tpl/Alpha/other.htm", Page("#FF0000"));
        dir_.Write("tpl/.hidden/template.htm", Page("#FF0000"));
        // The extension is in capitals on purpose: such a template has to be found as well.
        dir_.Write("tpl/Middle.TPL", Page("#FFFF00"));
        dir_.Write("tpl/notes.txt", "text");
        dir_.Write("tpl/page.htm", Page("#FF0000"));
        // Remembered before Choose() moves to a folder of the test. TearDown() goes back there
        // first, so that later tests do not start in this one's folder.
        start_ = CurrentFolder();
    }
    void TearDown() override
    {
        SetCurrentFolder(start_);
        DialogTest::TearDown();
    }
    // Changes the working folder, as the chooser lists that one and is not told of any other, and
    // stores the script before the call that opens the dialog.
    std::string Choose(const std::string& folder, const TDialogScript& script)
    {
        SetCurrentFolder(dir_.File(folder));
        Headless().ScriptDialog(DialogTemplateChooser.Id, script);
        TWindow owner(nullptr);
        return ChooseTemplateFile(owner);
    }
    // Needs a preview that is not null, so the callers assert that first. The short line of text
    // does not reach the middle, which leaves the background there.
    static TColor Middle(const TBitmap* preview)
    {
        return preview->GetPixel(preview->Width() / 2, preview->Height() / 2);
    }
    std::string start_;
};

} // namespace

TEST_F(TemplateChooserTest, ListsTheTemplatesSortedAndPreviewsThePickedOne)
{
    const std::string chosen = Choose("tpl", [&](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Open Template");
        // Missing from the list are the folder without a page, the hidden folder although it has a
        // template.htm, the text file and the plain page.htm.
        EXPECT_EQ(d.Items(C::Entries), (std::vector<std::string> { "Alpha", "Middle.TPL", "zeta" }));
        EXPECT_EQ(d.Text(C::Folder), dir_.File("tpl/"));
        // The first is picked and previewed at once: its page's own background, painted by the view.
        EXPECT_EQ(d.Selection(C::Entries), 0);
        const TBitmap* preview = d.Dialog().Static(C::Preview).GetBitmap();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(Middle(preview), TColor(0, 0, 0xFF));
        EXPECT_TRUE(Headless().Boxes().empty()) << "a preview asks nothing, not even for a missing picture";
        d.Select(C::Entries, "zeta");
        // Fetched again, since picking another entry gives the control a new picture.
        preview = d.Dialog().Static(C::Preview).GetBitmap();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(Middle(preview), TColor(0, 0xFF, 0));
        EXPECT_EQ(d.Text(C::Note), "");
        d.Press(IDOK);
    });
    // A folder is shown by its name, but what is answered is the full path of the template.htm
    // inside it.
    EXPECT_EQ(chosen, dir_.File("tpl/zeta/template.htm"));
    EXPECT_EQ(CurrentFolder(), dir_.File("tpl/")) << "the chooser leaves the working folder alone";
}

TEST_F(TemplateChooserTest, DoubleClickChoosesAndCancelAnswersNothing)
{
    // Entry 1 is Middle.TPL, a file of the folder itself, so its own path is the answer. The
    // double click ends the dialog without OK.
    EXPECT_EQ(Choose("tpl", [](TDialogDriver& d) { d.DoubleClick(C::Entries, 1); }), dir_.File("tpl/Middle.TPL"));
    EXPECT_EQ(Choose("tpl", [](TDialogDriver& d) {
                  d.Select(C::Entries, "zeta");
                  d.Press(IDCANCEL);
              }),
              "");
}

TEST_F(TemplateChooserTest, ATemplateGoneBeforeItIsPickedShowsNoPreview)
{
    const std::string chosen = Choose("tpl", [&](TDialogDriver& d) {
        // Removed while the dialog is open, so the entry is still in the list but has no file
        // behind it.
        std::filesystem::remove(dir_.File("tpl/zeta/template.htm"));
        d.Select(C::Entries, "zeta");
        EXPECT_EQ(d.Dialog().Static(C::Preview).GetBitmap(), nullptr);
        EXPECT_EQ(d.Text(C::Note), "No preview");
        // The failure must not stick: the next good entry brings the picture back and clears the
        // note.
        d.Select(C::Entries, "Alpha");
        EXPECT_NE(d.Dialog().Static(C::Preview).GetBitmap(), nullptr);
        EXPECT_EQ(d.Text(C::Note), "");
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(chosen, "");
}

TEST_F(TemplateChooserTest, AnEmptyFolderSaysSoAndOkChoosesNothing)
{
    const std::string chosen = Choose("empty", [&](TDialogDriver& d) {
        EXPECT_TRUE(d.Items(C::Entries).empty());
        EXPECT_EQ(d.Text(C::Note), "There are no page templates in this folder.");
        EXPECT_EQ(d.Dialog().Static(C::Preview).GetBitmap(), nullptr);
        // With nothing picked, OK beeps once and leaves the dialog open, so the script needs
        // Cancel to end it.
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(Headless().Beeps(), 1);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(chosen, "");
}
