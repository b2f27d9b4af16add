// The data wizard library with its dialogs of ours: the five steps keep what was typed going back
// and forth, Finish stores it and the file of the support folder keeps it for the next run, Cancel
// and an unset save flag change nothing; the keywords dialog edits the META tags of the head file
// it is given, and the view's keywords command takes them into the page.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "dialogs/data_wizard_dialogs.h"
#include "outside/data_wizard.h"
#include "platform/file.h"
#include "platform/path.h"
#include "resources/wizard_dialogs.h"
#include "model/storage_object_main.h"
#include "tests/dialogs/page_fixture.h"

namespace W = WizardControl;
namespace KC = KeywordsControl;

namespace {

class DataWizardTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        RDW_SetSupportPath(dir_.Path());
    }
    void TearDown() override
    {
        DestroyResumeDataWizard();
        DialogTest::TearDown();
    }
    void Script(const TDialogScript& script) { Headless().ScriptDialog(DialogResumeWizard.Id, script); }
};

// Fills every step, going back once to see that what was typed stays.
void FillEveryStep(TDialogDriver& d)
{
    EXPECT_EQ(d.Text(W::Step), "Step 1 of 5: Your name and how to reach you");
    EXPECT_FALSE(d.IsEnabled(W::Back));
    EXPECT_FALSE(d.IsVisible(W::Text));
    d.SetText(W::Name, "Ren\xE9" " Dubois");
    d.SetText(W::Address, "1 Main Street\nSpringfield");
    d.SetText(W::Phone, "555-0100");
    d.SetText(W::EMail, "rene@example.org");
    d.Press(IDOK);
    EXPECT_EQ(d.Text(W::Step), "Step 2 of 5: Objective");
    EXPECT_FALSE(d.IsVisible(W::Name));
    d.SetText(W::Text, "A job as a baker");
    d.Press(W::Back);
    EXPECT_EQ(d.Text(W::Name), "Ren\xE9" " Dubois");
    d.Press(IDOK);
    EXPECT_EQ(d.Text(W::Text), "A job as a baker");
    d.Press(IDOK);
    d.SetText(W::Text, "Baker, 2020-2025\nApprentice = 2019");
    d.Press(IDOK);
    d.SetText(W::Text, "C:\\School of baking");
    d.Press(IDOK);
    EXPECT_EQ(d.Text(W::Step), "Step 5 of 5: Skills");
    EXPECT_EQ(d.Text(IDOK), "&Finish");
    d.SetText(W::Text, "Bread, pastry");
    d.Press(IDOK);
}

TEST_F(DataWizardTest, FinishedDataIsKeptInTheSupportFolderAndComesBackNextTime)
{
    ASSERT_EQ(InitializeResumeDataWizard(), 0);
    EXPECT_TRUE(DataWizardAvailable());
    Script(FillEveryStep);
    ASSERT_EQ(StartResumeDataWizard(), WizardFinished);
    SetSaveFlag(1);
    UpdateResumeFile();
    ASSERT_TRUE(FileExists(ResumeDataPath()));
    struct stat st {};
    stat(ResumeDataPath().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Shut down and started again: the wizard starts from what was kept; Cancel keeps it as it is.
    DestroyResumeDataWizard();
    EXPECT_FALSE(DataWizardAvailable());
    const std::string kept = ReadAll(ResumeDataPath());
    ASSERT_EQ(InitializeResumeDataWizard(), 0);
    Script([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(W::Name), "Ren\xE9" " Dubois");
        EXPECT_EQ(d.Text(W::Address), "1 Main Street\nSpringfield");
        d.Press(IDOK);
        d.Press(IDOK);
        EXPECT_EQ(d.Text(W::Text), "Baker, 2020-2025\nApprentice = 2019");
        d.Press(IDOK);
        EXPECT_EQ(d.Text(W::Text), "C:\\School of baking");
        d.SetText(W::Text, "changed, then cancelled");
        d.Cancel();
    });
    EXPECT_EQ(StartResumeDataWizard(), 0);
    SetSaveFlag(1);
    DestroyResumeDataWizard();
    EXPECT_EQ(ReadAll(ResumeDataPath()), kept);
}

TEST_F(DataWizardTest, ChangesAreWrittenOnlyWithTheSaveFlag)
{
    ASSERT_EQ(InitializeResumeDataWizard(), 0);
    Script(FillEveryStep);
    ASSERT_EQ(StartResumeDataWizard(), WizardFinished);
    UpdateResumeFile();
    EXPECT_FALSE(FileExists(ResumeDataPath()));
    // At shutdown the program sets the flag: what the user finished is not lost.
    SetSaveFlag(1);
    DestroyResumeDataWizard();
    EXPECT_EQ(ReadResumeData(ReadAll(ResumeDataPath())).skills, "Bread, pastry");
}

TEST_F(DataWizardTest, UnusableWithoutItsDialogsOrSupportFolder)
{
    RDW_SetSupportPath(dir_.File("missing"));
    EXPECT_NE(InitializeResumeDataWizard(), 0);
    EXPECT_FALSE(DataWizardAvailable());
    EXPECT_EQ(StartResumeDataWizard(), 0);
    EXPECT_EQ(InsertKeywordsDialog(dir_.Write("head.txt", "<HEAD>\n</HEAD>")), 0);

    RDW_SetSupportPath(dir_.Path());
    SetDataWizard(nullptr);
    EXPECT_NE(InitializeResumeDataWizard(), 0);
    InstallDataWizard();
    EXPECT_EQ(InitializeResumeDataWizard(), 0);
}

TEST(ResumeDataFile, RoundTripsEveryFieldAndSkipsWhatItDoesNotKnow)
{
    TResumeData data { "A=B", "line 1\nline 2\\n", "", "x@y", "o", "e\n\n", "\\", "s" };
    EXPECT_EQ(ReadResumeData(WriteResumeData(data)), data);
    // Line ends of any kind, unknown keys and lines without "=" are read past.
    const TResumeData read = ReadResumeData("vexu resume data 1\r\nName=Ann\r\nColour=blue\r\nnonsense\nSkills=a\\nb\n");
    EXPECT_EQ(read.name, "Ann");
    EXPECT_EQ(read.skills, "a\nb");
    EXPECT_EQ(read.phone, "");
}

TEST(MetaTags, ContentIsFoundAndReplacedWhateverTheTagsSpelling)
{
    struct Case {
        const char* head;
        const char* found;
        const char* content;
        const char* after;
    };
    const Case cases[] = {
        // Absent: added at the end on a line of its own.
        { "<TITLE>t</TITLE>", "", "bread", "<TITLE>t</TITLE>\n<META NAME=\"keywords\" CONTENT=\"bread\">\n" },
        { "", "", "a \"b\" & <c>", "<META NAME=\"keywords\" CONTENT=\"a &quot;b&quot; &amp; &lt;c&gt;\">\n" },
        // Present in any case and quoting: replaced where it stands; others stay.
        { "<meta name=Keywords content='old &amp; new'>\n<META NAME=\"author\" CONTENT=\"me\">\n", "old & new", "new",
          "<META NAME=\"keywords\" CONTENT=\"new\">\n<META NAME=\"author\" CONTENT=\"me\">\n" },
        { "<META CONTENT=\"x\" NAME=\"KEYWORDS\" />", "x", "y", "<META NAME=\"keywords\" CONTENT=\"y\">" },
        // A second one of the name goes; an empty content removes them all.
        { "<META NAME=keywords CONTENT=a>\n<META NAME=keywords CONTENT=b>\nrest", "a", "c",
          "<META NAME=\"keywords\" CONTENT=\"c\">\nrest" },
        { "<META NAME=keywords CONTENT=a>\nrest", "a", "", "rest" },
        // Not a META tag, and a tag cut short.
        { "<METADATA NAME=keywords CONTENT=a>", "", "", "<METADATA NAME=keywords CONTENT=a>" },
        { "<META NAME=\"keywords\" CONTENT=\"a", "", "", "<META NAME=\"keywords\" CONTENT=\"a" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        EXPECT_EQ(MetaContent(c.head, "keywords"), c.found);
        EXPECT_EQ(WithMetaContent(c.head, "keywords", c.content), c.after);
    }
}

TEST_F(DataWizardTest, KeywordsDialogRewritesTheHeadFileOnlyWhenSomethingChanged)
{
    ASSERT_EQ(InitializeResumeDataWizard(), 0);
    const std::string original = "<HEAD>\n<TITLE>Baker</TITLE>\n<META NAME=\"description\" CONTENT=\"My page\">\n</HEAD>";
    const std::string file = dir_.Write("Meta1", original);
    const std::pair<const char*, std::function<void(TDialogDriver&)>> runs[] = {
        { "cancel", [](TDialogDriver& d) { d.SetText(KC::Keywords, "x"); d.Cancel(); } },
        { "unchanged", [](TDialogDriver& d) { d.Press(IDOK); } },
    };
    for (const auto& [name, script] : runs) {
        SCOPED_TRACE(name);
        Headless().ScriptDialog(DialogSearchKeywords.Id, script);
        EXPECT_EQ(InsertKeywordsDialog(file), 0);
        EXPECT_EQ(ReadAll(file), original);
    }
    Headless().ScriptDialog(DialogSearchKeywords.Id, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(KC::Keywords), "");
        EXPECT_EQ(d.Text(KC::Description), "My page");
        d.SetText(KC::Keywords, "bread, cakes");
        d.SetText(KC::Description, "The baker's page");
        d.Press(IDOK);
    });
    EXPECT_EQ(InsertKeywordsDialog(file), 1);
    EXPECT_EQ(ReadAll(file), "<HEAD>\n<TITLE>Baker</TITLE>\n<META NAME=\"description\" CONTENT=\"The baker's page\">\n"
                             "<META NAME=\"keywords\" CONTENT=\"bread, cakes\">\n</HEAD>");
}

TEST_F(DataWizardTest, TheKeywordsCommandPutsTheTagsIntoThePage)
{
    ASSERT_EQ(InitializeResumeDataWizard(), 0);
    zarnWindowView& view = Open("<P>Hello</P>");
    Headless().ScriptDialog(DialogSearchKeywords.Id, [](TDialogDriver& d) {
        d.SetText(KC::Keywords, "hello, world");
        d.Press(IDOK);
    });
    view.CmSearchKeywords();
    EXPECT_EQ(MetaContent(view.GetRoot()->GetHeadText(), "keywords"), "hello, world");
    EXPECT_NE(Saved().find("<META NAME=\"keywords\" CONTENT=\"hello, world\">"), std::string::npos) << ReadAll(path_);
}

} // namespace
