// The recent-files list: six entries kept across runs, choosing an entry, and the entries that
// untitled pages put there and take away again.
#include "tests/app/app_fixture.h"

#include "platform/profile.h"
#include "platform/recent_files.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the recent-files list first on its own and then through the application, where opening,
// saving, choosing and closing pages reorder it. The list is backed by vexu.ini, so a test can
// fill it before the application starts and read it back afterwards. Untitled pages appear under
// their titles, saved ones under their paths, and the newest entry comes first.
TEST_F(AppTest, RecentFilesKeepSixNewestFirstAcrossRuns)
{
    {
        // The inner scope ends this list before the next one is made, so the entries checked below
        // come from the profile.
        TRecentFiles list("vexu.ini", 6);
        for (const char* name : { "/p/1.htm", "/p/2.htm", "/p/3.htm", "/p/4.htm", "/p/5.htm", "/p/6.htm", "/p/7.htm" })
            list.SaveMenuChoice(name);
        list.SaveMenuChoice("/p/./x/../5.htm"); // the same file: it moves up
    }
    TRecentFiles list("vexu.ini", 6);
    // Seven saves into six places leave 7, 6, 5, 4, 3, 2. Saving 5 again moves it to the front
    // under its newest spelling, and nothing else drops out.
    EXPECT_EQ(list.Entries(), Strings({ "/p/./x/../5.htm", "/p/7.htm", "/p/6.htm", "/p/4.htm", "/p/3.htm", "/p/2.htm" }));
    // Profile keys count from 1 and menu commands from 0, so File6 is the entry at index 5.
    EXPECT_EQ(ProfileGetString("vexu.ini", "Recent Files", "File6"), "/p/2.htm");
    EXPECT_EQ(ProfilePath("vexu.ini"), WindowsFolder() + "vexu.ini");
    EXPECT_EQ(list.GetMenuText(TRecentFiles::RecentFileCommand(1)), "/p/7.htm");
    // Index 6 is one past the last entry and gives an empty text.
    EXPECT_EQ(list.GetMenuText(TRecentFiles::RecentFileCommand(6)), "");
    // Case is kept: another file.
    list.SaveMenuChoice("/P/7.htm");
    EXPECT_EQ(list.Entries().size(), 6u);
    EXPECT_EQ(list.Entries()[1], "/p/./x/../5.htm");
}

TEST_F(AppTest, SaveAsReplacesThePagesOwnTitleNotTheNewestEntry)
{
    const std::string a = Page("Publish/a.htm");
    zarnApp& app = Start(WelcomeChoice::New);
    // Kept because opening the next page makes that one current.
    TFileDocument* untitled = Current();
    app.AddFiles({ a });
    app.GetRecentFiles().SaveMenuChoice(a); // the newest entry is another page's
    const std::string saved = Home() + "Publish/mine.htm";
    // The answer is queued first, since the dialog is asked for inside CmFileSaveAs.
    Headless().ScriptFileDialog(IDOK, saved);
    Docs().SetCurrentDoc(untitled);
    Docs().GetView(*untitled)->SetDirty();
    Docs().GetView(*untitled)->CmFileSaveAs();
    // Document1 has given way to the saved path, and the other page's entry is untouched.
    EXPECT_EQ(app.GetRecentFiles().Entries(), Strings({ saved, a }));
}

TEST_F(AppTest, ChoosingAnOpenEntryFocusesItsPageByPathOrTitle)
{
    const std::string a = Page("Publish/a.htm"), b = Page("Publish/b.htm");
    zarnApp& app = Start(WelcomeChoice::New);
    TFileDocument* first = Current();
    // A changed page stays open when others open; an untouched first page would be closed.
    Docs().GetView(*first)->SetDirty();
    for (const std::string& path : { a, b }) {
        Headless().ScriptFileDialog(IDOK, path);
        app.CmFileOpen();
    }
    // Entries: b, a, Document1.
    app.CmFileSelected(TRecentFiles::RecentFileCommand(1));
    EXPECT_EQ(Current()->GetDocPath(), a);
    EXPECT_EQ(app.GetRecentFiles().Entries(), Strings({ a, b, "Document1" }));
    // Index 2 is now Document1, which has no path and is found by its title.
    app.CmFileSelected(TRecentFiles::RecentFileCommand(2));
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(app.GetRecentFiles().Entries(), Strings({ "Document1", a, b }));
    // Still three pages: choosing an entry opened no second copy.
    EXPECT_EQ(Titles().size(), 3u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AppTest, ChoosingAClosedEntryReopensItAndAMissingOneLeavesTheList)
{
    const std::string a = Page("Publish/a.htm"), gone = Page("Publish/gone.htm");
    {
        // Filled and closed before Start, so the application finds these entries when it reads the
        // profile.
        TRecentFiles list("vexu.ini", 6);
        for (const std::string& entry : { a, gone, std::string("Document3") })
            list.SaveMenuChoice(entry);
    }
    std::remove(gone.c_str());
    zarnApp& app = Start(WelcomeChoice::New);
    // Entries: Document1, Document3 (left by a run that ended abruptly), gone, a.
    app.CmFileSelected(TRecentFiles::RecentFileCommand(3));
    EXPECT_EQ(Titles(), Strings({ "a.htm" })); // the untouched first page closed
    EXPECT_EQ(app.GetRecentFiles().Entries().front(), a);

    for (const std::string& missing : { gone, std::string("Document3") }) {
        // Clears the boxes of the previous round, so the count of one below belongs to this entry.
        Headless().Reset();
        const Strings& entries = app.GetRecentFiles().Entries();
        // Looked up afresh, because each choice can shift the other entries.
        const int index = int(std::find(entries.begin(), entries.end(), missing) - entries.begin());
        app.CmFileSelected(TRecentFiles::RecentFileCommand(index));
        EXPECT_FALSE(app.GetRecentFiles().Contains(missing));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_NE(Boxes()[0].find(missing), std::string::npos);
    }
    EXPECT_EQ(Titles(), Strings({ "a.htm" }));
}

TEST_F(AppTest, UntitledPagesLeaveTheListWhenTheyClose)
{
    const std::string tpl = Page("Template/Plain/plain.htm");
    zarnApp& app = Start(WelcomeChoice::New);
    app.SetTemplateChooser([&](TWindow&) { return tpl; });
    Docs().GetCurrentView()->SetDirty();
    app.CmOpenTemplate();
    EXPECT_EQ(app.GetRecentFiles().Entries(), Strings({ "Template: plain", "Document1" }));
    // The answers for the two untitled pages must be queued before closing begins.
    Headless().ScriptAnswers({ IDNO, IDNO });
    app.CloseMainWindow();
    EXPECT_TRUE(app.GetRecentFiles().Entries().empty());
}

} // namespace
