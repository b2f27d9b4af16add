// Handing the page to the browser, the text editor, the keywords dialog and web publishing, run
// through the real view with a launcher that records instead of starting programs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "model/dialog_factory.h"
#include "outside/data_wizard.h"
#include "outside/launcher.h"
#include "outside/publisher.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "tests/view/view_fixture.h"

namespace {

// Runs the view's hand-off commands on page files in a temporary folder and checks what would have
// been started, what the user was told and what was written to disk. The fixture puts a recording
// launcher and counting dialogs in place of the program's own, and single tests add a keywords
// wizard or an account editor. A test queues answers with ScriptAnswers, runs a command of the
// view, then reads the recorded calls, the message boxes and the files. Calls and boxes pile up
// until they are cleared, so the expected counts depend on the order of the steps.
struct TRecordingLauncher : TLauncher {
    int OpenUri(const std::string& uri) override
    {
        calls.push_back("uri " + uri);
        return result;
    }
    int Run(const std::vector<std::string>& argv) override
    {
        // Brackets around the arguments show where one ends: a path with a blank in it reads
        // differently from two arguments.
        std::string call = "run";
        for (const std::string& arg : argv)
            call += " [" + arg + "]";
        calls.push_back(call);
        return result;
    }
    int OpenInTextEditor(const std::string& path) override
    {
        calls.push_back("editor " + path);
        return result;
    }
    std::vector<std::string> calls;
    // What the calls answer to the view. Tests set it to an error number to see how the view
    // reports a launch that failed.
    int result = LaunchStarted;
};

// Answers the dialogs without showing them, with a value that declines or ignores. Preferences are
// counted because the view opens that dialog itself when a program is not set or not found.
struct TCountingDialogs : TDialogFactory {
    int ExecuteInsertDlg(TPageView*) override { return IDNO; }
    int ExecuteTableSheet(TPageView*, TSOTable*, int&, int&) override { return IDCANCEL; }
    int ExecuteCellDlg(TPageView*, TSOCell*, int) override { return IDCANCEL; }
    int ExecuteLinkDlg(TPageView*, int, std::string&) override { return IDCANCEL; }
    int ExecuteDuplicateNameDlg(TPageView*, const std::string&, std::string&) override { return IDIGNORE; }
    int ExecutePreferencesDlg(TPageView*) override
    {
        ++preferences;
        return IDCANCEL;
    }
    int preferences = 0;
};

// The keywords dialog: records the file it was given and writes what the test says.
struct TKeywordsWizard : TDataWizard {
    bool RunWizard(TResumeData&) override { return false; }
    int InsertKeywordsDialog(const std::string& file) override
    {
        this->file = file;
        // Read during the call, because the view deletes the file once the dialog has returned.
        ReadFileBytes(file, given);
        struct stat st {};
        stat(file.c_str(), &st);
        // Keeps the permission bits alone, without the file type, so that they can be compared
        // with 0600.
        mode = st.st_mode & 0777;
        // An empty answer leaves the file as it was handed over. Together with changed set to 1
        // that is a dialog which reports a change but made none.
        if (!answer.empty())
            WriteFileAtomic(file, answer);
        return changed;
    }
    std::string file, given, answer;
    unsigned mode = 0;
    int changed = 0;
};

// Fixture that installs the launcher and the dialogs for a test. They are its own members and the
// program holds plain pointers to them, so TearDown must take them out before the fixture is
// destroyed.
class HandOffTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeFolders(ProgramFolder());
        SetLauncher(&launcher_);
        SetDialogFactory(&dialogs_);
        UX_SetPublishPath(dir_.Path() + "/publish/");
        // The tests overwrite these three strings, so they are passed to KeepString before the
        // first SetString.
        for (int key : { AppKey::Browser, AppKey::TextEditor, AppKey::HomePage })
            settings.KeepString(key);
    }
    void TearDown() override
    {
        SetLauncher(nullptr);
        SetDialogFactory(nullptr);
        DestroyResumeDataWizard();
        SetDataWizard(nullptr);
        SetPublishAccountEditor(nullptr);
        ViewTest::TearDown();
    }
    std::string Page(const std::string& name, const std::string& html)
    {
        std::string path = dir_.Path() + "/" + name;
        WriteFileAtomic(path, html);
        return path;
    }

    TRecordingLauncher launcher_;
    TCountingDialogs dialogs_;
};

TEST_F(HandOffTest, BrowserGetsTheSavedPageAfterTheSaveQuestion)
{
    // A blank is not allowed in a URI and "#" would start a fragment, so an unescaped name would
    // lead the browser to a different file.
    std::string path = Page("my page#1.htm", "<P>a</P>");
    TFileDocument document(path);
    auto view = Open(document);

    // Unsaved changes: Cancel stops before anything is written or launched.
    view->SetDirty();
    Headless().ScriptAnswers({ IDCANCEL });
    view->CmViewInBrowser();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].caption, "Browser warning");
    EXPECT_TRUE(launcher_.calls.empty());

    // No: the file as last saved is shown, blank and "#" escaped in its URI.
    Headless().ScriptAnswers({ IDNO });
    view->CmViewInBrowser();
    // One call after two commands: the cancelled one added nothing.
    ASSERT_EQ(launcher_.calls.size(), 1u);
    EXPECT_EQ(launcher_.calls[0], "uri " + FileUri(path));
    EXPECT_NE(launcher_.calls[0].find("my%20page%231.htm"), std::string::npos);
    // The hand-off also leaves the page's plain path, not its URI, in the settings file.
    EXPECT_EQ(ProfileGetString(AppData.IniPath(), "HTTPS", "Current Page"), path);
    // Answering No must not pass for a save; the changes are still unsaved afterwards.
    EXPECT_TRUE(view->IsDirty());
}

TEST_F(HandOffTest, SettingsAddressesAndTheirLaunchResults)
{
    TFileDocument document;
    auto view = Open(document);

    view->CmLaunchHomePage();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].text, "No URL set in .ini file");
    EXPECT_EQ(Headless().Boxes()[0].caption, "Browser error");
    EXPECT_TRUE(launcher_.calls.empty());

    settings.SetString(AppKey::HomePage, "http://example.org/a b");
    // The quotes keep the blank in the program's path from splitting it, so the setting gives two
    // words, the path and --new-window.
    settings.SetString(AppKey::Browser, "'/opt/my browser/run' --new-window");
    // The number the launcher returns picks the message. Of the failures listed, just 2, a browser
    // that was not found, also opens the preferences, where another can be set.
    struct {
        int result;
        const char* text;  // null: no message
        int preferences;
    } cases[] = {
        { LaunchStarted, nullptr, 0 },
        { 0, "Not enough memory to launch browser.", 0 },
        { 2, "Path or file of browser not found.", 1 },
        { 28, "Browser application is busy or not answering", 0 },
        { 31, "An unspecified error has occured.\rCannot launch browser.", 0 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.result);
        // Boxes, calls and the preferences count start from nothing for a row; otherwise the exact
        // counts below would include those of earlier rows.
        Headless().Reset();
        launcher_.calls.clear();
        launcher_.result = row.result;
        dialogs_.preferences = 0;
        view->CmLaunchHomePage();
        ASSERT_EQ(launcher_.calls.size(), 1u);
        // The setting's words, then the address as one argument: no shell sees either.
        EXPECT_EQ(launcher_.calls[0], "run [/opt/my browser/run] [--new-window] [http://example.org/a b]");
        ASSERT_EQ(Headless().Boxes().size(), row.text ? 1u : 0u);
        if (row.text) {
            EXPECT_EQ(Headless().Boxes()[0].text, row.text);
        }
        EXPECT_EQ(dialogs_.preferences, row.preferences);
    }
}

TEST_F(HandOffTest, TextEditorIsStartedWithTheFileAsOneArgument)
{
    // The name holds blanks and a semicolon, which would break it into several words or commands
    // if it were passed on as a command line.
    std::string path = Page("a page; rm -rf x.htm", "<P>a</P>");
    TFileDocument document(path);
    auto view = Open(document);

    // An empty setting is reported and leads to the preferences, and the launcher is not called at
    // all.
    settings.SetString(AppKey::TextEditor, "");
    view->CmViewHtmlText();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].text, "A text editor has not been specified.");
    EXPECT_EQ(dialogs_.preferences, 1);
    EXPECT_TRUE(launcher_.calls.empty());

    settings.SetString(AppKey::TextEditor, "gedit --new-window");
    view->CmViewHtmlText();
    // This setting does not become a command to run: the file goes to OpenInTextEditor, while the
    // one with gedit is split into words and run.
    settings.SetString(AppKey::TextEditor, "notepad.exe");
    view->CmViewHtmlText();
    ASSERT_EQ(launcher_.calls.size(), 2u);
    EXPECT_EQ(launcher_.calls[0], "run [gedit] [--new-window] [" + path + "]");
    EXPECT_EQ(launcher_.calls[1], "editor " + path);

    launcher_.result = LaunchNotFound;
    Headless().Reset();
    view->CmViewHtmlText();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].text, "Path or file of text editor not found.");
    // The count was not reset: one comes from the empty setting at the start, the second from the
    // editor that was not found.
    EXPECT_EQ(dialogs_.preferences, 2);
}

TEST_F(HandOffTest, KeywordsRoundTripKeepsTheHeadText)
{
    TKeywordsWizard wizard;
    SetDataWizard(&wizard);
    // The support folder is set before the wizard is initialized, and the test stops if that does
    // not answer 0.
    RDW_SetSupportPath(ProgramFolder());
    ASSERT_EQ(InitializeResumeDataWizard(), 0);

    // An unnamed page is refused before any file is made.
    {
        // The document is declared before the view that works on it, so at the end of the block
        // the view is destroyed first.
        TFileDocument unnamed;
        auto view = Open(unnamed);
        view->CmSearchKeywords();
        ASSERT_EQ(Headless().Boxes().size(), 1u);
        EXPECT_EQ(Headless().Boxes()[0].text, "Please save document before setting keywords");
        // Still empty, so the dialog was not reached.
        EXPECT_TRUE(wizard.file.empty());
    }

    std::string path = Page("k.htm", "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><P>a</P></BODY></HTML>");
    TFileDocument document(path);
    auto view = Open(document);
    // One line of 2500 characters without a break, so a round trip that cut or wrapped long lines
    // would show in the comparison.
    std::string head(2500, 'x');
    head = "<META NAME=\"a\">\n" + head + "\n";
    view->GetRoot()->GetHeadText() = head;

    // The dialog changes nothing but says it did: the head text comes back byte for byte.
    wizard.changed = 1;
    view->CmSearchKeywords();
    // The file holds the head text between its tags, with a line break after the start tag. The
    // same frame has to come off again for the text to return unchanged.
    EXPECT_EQ(wizard.given, "<HEAD>\n" + head + "</HEAD>");
    // The temporary file can be read and written by its owner alone.
    EXPECT_EQ(wizard.mode, 0600u);
    EXPECT_EQ(PathFileName(wizard.file).substr(0, 4), "Meta");
    EXPECT_FALSE(FileExists(wizard.file));
    EXPECT_EQ(view->GetRoot()->GetHeadText(), head);
    EXPECT_TRUE(view->IsDirty());

    // What the dialog wrote replaces the head text, up to its last end tag in any case.
    wizard.answer = "<HEAD>\n<META NAME=\"keywords\" CONTENT=\"a</head>b\">\n</head>";
    // The first end tag here lies inside the CONTENT value. Cutting there would lose the b and the
    // closing quote, so the text must run to the last end tag, here in small letters.
    view->CmSearchKeywords();
    EXPECT_EQ(view->GetRoot()->GetHeadText(), "<META NAME=\"keywords\" CONTENT=\"a</head>b\">\n");
}

// Account editor that fills in a fixed target folder and site name. An empty target stands for a
// cancelled dialog; such a call is counted in asked too.
struct TFixedAccount : TPublishAccountEditor {
    bool EditAccount(TPublishAccount& account) override
    {
        ++asked;
        if (target.empty())
            return false;
        account.target = target;
        account.site_name = "http://site.example/";
        return true;
    }
    std::string target;
    int asked = 0;
};

TEST_F(HandOffTest, PublishingCopiesThePageAndWhatItLinksToInPlace)
{
    MakeFolders(dir_.Path() + "/site/img");
    // The picture's bytes contain zeros, so the string below is built with its length of 43;
    // without it the text would end at the first zero.
    std::string picture = dir_.Path() + "/site/img/dot.gif";
    // A 1x1 GIF.
    WriteFileAtomic(picture, std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04"
                                         "\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                                         43));
    std::string path = dir_.Path() + "/site/index.htm";
    WriteFileAtomic(path, "<P>a <IMG SRC=\"img/dot.gif\"> <A HREF=\"other.htm\">b</A></P>");
    WriteFileAtomic(dir_.Path() + "/site/other.htm", "<P>other</P>");
    TFileDocument document(path);
    auto view = Open(document);
    TFixedAccount account;
    SetPublishAccountEditor(&account);

    // Before the first publishing that command is the one offered; updating and viewing the site
    // become available once there is a site.
    EXPECT_TRUE(view->CePublishFirstTime());
    EXPECT_FALSE(view->CeUpdateWebSite());
    EXPECT_FALSE(view->CeViewSiteUrl());

    // The account dialog cancelled: nothing is published, the site stays unpublished.
    view->CmUpdateWebSite();
    // Updating a site that does not exist yet asks for the account. The target is still empty, so
    // the editor answers false and nothing changes.
    EXPECT_EQ(account.asked, 1);
    EXPECT_TRUE(view->CePublishFirstTime());

    // A save question answered Yes whose save is cancelled publishes nothing either.
    account.target = dir_.Path() + "/www";
    {
        TFileDocument unnamed;
        auto untitled = Open(unnamed);
        // Yes leads to a save, but the page has no name and the question for one is cancelled, so
        // publishing stops before the target folder is made.
        Headless().ScriptAnswers({ IDYES });
        untitled->CmPublishFirstTime();
        EXPECT_FALSE(FolderExists(dir_.Path() + "/www"));
    }

    view->SetDirty();
    Headless().Reset();
    Headless().ScriptAnswers({ IDYES });
    view->CmPublishFirstTime();
    // The copies keep their places relative to the page, with the picture in img below it, so the
    // links work on the site as they stand.
    EXPECT_TRUE(FileExists(dir_.Path() + "/www/index.htm"));
    EXPECT_TRUE(FileExists(dir_.Path() + "/www/img/dot.gif"));
    EXPECT_TRUE(FileExists(dir_.Path() + "/www/other.htm"));
    EXPECT_FALSE(view->CePublishFirstTime());
    EXPECT_TRUE(view->CeUpdateWebSite());
    EXPECT_TRUE(view->CeViewSiteUrl());

    // A file that cannot be published is named; the site's earlier copies stay whole.
    WriteFileAtomic(path, "<P>new <A HREF=\"gone.htm\">b</A> <A HREF=\"../outside.htm\">c</A></P>");
    // The page was rewritten on disk behind the view's back; without reloading, the view would
    // still hold the old links.
    view->CmReload();
    Headless().Reset();
    view->CmUpdateWebSite();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_NE(Headless().Boxes()[0].text.find("gone.htm"), std::string::npos);
    EXPECT_NE(Headless().Boxes()[0].text.find("outside.htm: not in the page's folder"), std::string::npos);
    // Going up from the target folder www, "../outside.htm" would end up here, beside the site
    // instead of in it.
    EXPECT_FALSE(FileExists(dir_.Path() + "/outside.htm"));
    std::string published;
    // The new page no longer links to other.htm, and yet the copy published earlier must still be
    // there with its text.
    ASSERT_TRUE(ReadFileBytes(dir_.Path() + "/www/other.htm", published));
    EXPECT_EQ(published, "<P>other</P>");
}

TEST_F(HandOffTest, ValidateLinksReportsAllLinksOk)
{
    // The link points to the anchor t in the same page, so it can be checked without another file.
    std::string path = Page("v.htm", "<P><A NAME=\"t\">x</A> <A HREF=\"#t\">y</A></P>");
    TFileDocument document(path);
    auto view = Open(document);
    view->CmValidateLinks();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].text, "Checked document: v.htm\n\nAll links OK!");
    EXPECT_EQ(Headless().Boxes()[0].caption, "Validate Links");
}

} // namespace
