// Saving a page: failures that keep the page dirty and its file as it was, the close check's
// answers, the Save As dialog and its questions, the internet file-name check and the plain text.
#include <gtest/gtest.h>

#include <cstdio>

#include "model/editor_app.h"
#include "platform/file_dialog.h"
#include "platform/path.h"
#include "tests/view/view_fixture.h"

namespace {

// Each test puts a view over a file document, queues answers for the message boxes and file
// dialogs, runs a save or close call, and then reads back the recorded boxes and dialogs, the
// document's path and title, and the files on disk. Answers have to be queued before the call that
// uses them up, and table-driven tests reset the headless record for each row so that box counts
// start from zero. This text is the baseline for telling a file that was rewritten from one left
// alone. Tests that watch the recent-files calls construct the view themselves, to hand it an
// application object.
const std::string Page = "<P>One</P>";

// The recent-files calls the view makes.
class RecentFilesApp : public TEditorApp {
public:
    // The move calls are inert: no move starts, so the view sees none in progress.
    bool StartMove(TStorageObject*) override { return false; }
    void EndMove() override { }
    bool CancelMove() override { return false; }
    TStorageObject* GetMovingObject() override { return nullptr; }
    bool IsMoving() override { return false; }
    void TrackMoveTarget(TStorageObject*) override { }
    void ReplaceRecentFirst(const std::string& path) override { replaced.push_back(path); }
    void ForgetRecentFile(const std::string& title) override { forgotten.push_back(title); }

    // Kept in call order, so comparing the whole list also catches a repeated or extra call.
    std::vector<std::string> replaced;
    std::vector<std::string> forgotten;
};

} // namespace

TEST_F(ViewTest, FailedSaveShowsTheErrorAndKeepsThePageDirty)
{
    dir_.Write("plain", "a file, not a folder");
    const std::string cases[] = {
        dir_.File("missing/page.htm"), // a folder that is not there
        dir_.File("plain/page.htm"),   // a file where the folder should be
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Drops the box recorded for the previous path; without this the count of one below would
        // fail on the second path.
        Headless().Reset();
        TFileDocument document(path);
        auto view = Open(document);
        view->SetDirty();
        // A failed write is answered with IDNO, the same value a declined question gives, so a
        // caller must not read it as saved.
        EXPECT_EQ(view->CmFileSave(), IDNO);
        ASSERT_EQ(Headless().Boxes().size(), 1u);
        EXPECT_EQ(Headless().Boxes()[0].text, "The file \"" + path + "\" was not successfully saved.");
        EXPECT_EQ(Headless().Boxes()[0].caption, "Save error");
        EXPECT_TRUE(view->IsDirty());
        EXPECT_TRUE(document.IsDirty());
        EXPECT_EQ(document.GetDocPath(), path);
    }
    // The file standing in the folder's place must not be replaced by the attempt.
    EXPECT_EQ(ReadAll(dir_.File("plain")), "a file, not a folder");
}

TEST_F(ViewTest, CloseCheckAsksAboutUnsavedChanges)
{
    // Closing and saving are separate outcomes: No closes without saving, while a cancelled file
    // dialog after Yes does neither.
    struct Case {
        const char* name;
        bool dirty;
        bool has_file;
        // For example, { IDYES, IDCANCEL } says Yes to saving and then cancels the file dialog,
        // which keeps the page open.
        std::vector<int> answers;     // the question, then the file dialog
        bool closes;
        bool saved;
    } cases[] = {
        { "clean page", false, true, {}, true, false },
        { "Cancel", true, true, { IDCANCEL }, false, false },
        { "No", true, true, { IDNO }, true, false },
        { "Yes", true, true, { IDYES }, true, true },
        { "Yes, dialog cancelled", true, false, { IDYES, IDCANCEL }, false, false },
        { "Yes, dialog chooses", true, false, { IDYES, IDOK }, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().Reset();
        const std::string chosen = dir_.File("chosen.htm");
        // The rows share one folder, so a chosen.htm left over from another row would make a row
        // that saves nothing look saved. Writing page.htm again likewise undoes an earlier save.
        std::remove(chosen.c_str());
        const std::string path = dir_.Write("page.htm", Page);
        // An empty path makes a document without a file, which is what sends the Yes answer on to
        // the file dialog.
        TFileDocument document(c.has_file ? path : "");
        document.SetTitle(c.has_file ? "page.htm" : "Untitled1");
        auto view = Open(document);
        if (c.dirty)
            view->SetDirty();
        // The clean row lists no answers; it gets one queued all the same, and the empty box list
        // below shows that no question used it.
        Headless().ScriptAnswers({ c.answers.empty() ? IDOK : c.answers[0] });
        if (c.answers.size() > 1)
            Headless().ScriptFileDialog(c.answers[1], chosen);

        // Taken before the close check, because saving under a chosen name changes the title while
        // the question shows the old one.
        const std::string title = document.GetTitle();
        EXPECT_EQ(view->CanClose(), c.closes);
        if (c.dirty) {
            ASSERT_FALSE(Headless().Boxes().empty());
            EXPECT_EQ(Headless().Boxes()[0].text, title + " has changed. Save file before closing?");
            EXPECT_EQ(Headless().Boxes()[0].caption, "Zoredadadozu Curvanta");
            EXPECT_EQ(Headless().Boxes()[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION);
        } else {
            EXPECT_TRUE(Headless().Boxes().empty());
        }
        // A save writes a whole page, so the file then differs from the short baseline text. An
        // untouched page.htm still equals the baseline, and a chosen.htm that was not created
        // reads as empty; both count as not saved.
        const std::string written = ReadAll(c.has_file ? path : chosen);
        EXPECT_EQ(written != Page && !written.empty(), c.saved) << written;
        // After No the page may close but is still dirty: the close check does not clear the flag
        // for discarded changes.
        EXPECT_EQ(view->IsDirty() != 0, c.dirty && !c.saved);
    }
}

TEST_F(ViewTest, CloseCheckKeepsAPageWhoseSaveFailed)
{
    // The folder does not exist, so the save started by the Yes answer fails.
    TFileDocument document(dir_.File("missing/page.htm"));
    auto view = Open(document);
    view->SetDirty();
    Headless().ScriptAnswers({ IDYES });
    EXPECT_FALSE(view->CanClose());
    // The first box is the question and the second the error. The failure has to turn the Yes into
    // a refusal to close, or the changes would be lost.
    ASSERT_EQ(Headless().Boxes().size(), 2u);
    EXPECT_EQ(Headless().Boxes()[1].caption, "Save error");
    EXPECT_TRUE(view->IsDirty());
}

TEST_F(ViewTest, SaveAsCompletesAndChecksTheChosenName)
{
    struct Case {
        const char* name;
        bool html_extension;
        std::string typed;            // the name chosen in the dialog, in the folder
        bool exists;                  // a file of the completed or changed name is there
        std::vector<int> answers;     // the program's questions
        // IDYES means saved, IDNO given up at one of the questions or checks, and IDCANCEL given
        // up in the file dialog itself.
        int result;
        std::string saved_as;         // empty: nothing saved
    } cases[] = {
        { "extension completed", false, "page", false, {}, IDYES, "page.htm" },
        { "HTML extension completed", true, "page", false, {}, IDYES, "page.html" },
        { "completed name exists, replaced", false, "page", true, { IDYES }, IDYES, "page.htm" },
        { "completed name exists, kept", false, "page", true, { IDNO }, IDNO, "" },
        { "typed extension kept", true, "page.htm", false, {}, IDYES, "page.htm" },
        { "blank changed", false, "my page.htm", false, { IDYES }, IDYES, "my_page.htm" },
        { "blank kept", false, "my page.htm", false, { IDNO }, IDYES, "my page.htm" },
        { "file-name check cancelled", false, "my page.htm", false, { IDCANCEL }, IDNO, "" },
        { "changed name exists, kept", false, "my page.htm", true, { IDYES, IDNO }, IDNO, "" },
        { "dialog cancelled", false, "", false, {}, IDCANCEL, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().Reset();
        // A fresh folder for each row keeps files saved by one row from raising the replace
        // question in another.
        TempDir folder;
        // The setting picks the extension added to a name typed without one: "page" becomes
        // page.htm or page.html. A typed extension wins over it.
        AppData.SetInt(AppKey::UseHtmlExtension, c.html_extension);
        // The file has to carry the name the save ends up with, not the typed one: "my page.htm"
        // collides as my_page.htm, "page" as page.htm. The rows with an existing file have the
        // HTML extension setting off, so .htm is right for them.
        const std::string existing = c.typed.find(' ') != std::string::npos ? "my_page.htm" : "page.htm";
        if (c.exists)
            folder.Write(existing, "old");
        if (c.typed.empty())
            Headless().ScriptFileDialog(IDCANCEL);
        else
            Headless().ScriptFileDialog(IDOK, folder.File(c.typed));
        // Queued in the order the questions come: in the row "changed name exists, kept", IDYES
        // accepts my_page.htm and IDNO then refuses to replace it.
        for (int answer : c.answers)
            Headless().ScriptAnswers({ answer });
        // Without a path, SaveDocument has to ask for a name, so each row goes through the dialog.
        TFileDocument document;
        document.SetTitle("Untitled1");
        auto view = Open(document);
        view->SetDirty();

        EXPECT_EQ(view->SaveDocument(), c.result);
        // One box per listed answer: neither a surprise question nor one that was skipped goes
        // unnoticed.
        EXPECT_EQ(Headless().Boxes().size(), c.answers.size());
        if (c.saved_as.empty()) {
            // A save given up at any stage must leave no trace of the chosen name in the document.
            EXPECT_TRUE(document.GetDocPath().empty());
            EXPECT_EQ(document.GetTitle(), "Untitled1");
            EXPECT_TRUE(view->IsDirty());
            if (c.exists) {
                EXPECT_EQ(ReadAll(folder.File(existing)), "old");
            }
        } else {
            EXPECT_EQ(document.GetDocPath(), folder.File(c.saved_as));
            EXPECT_EQ(document.GetTitle(), c.saved_as);
            EXPECT_NE(ReadAll(folder.File(c.saved_as)).find("<HTML>"), std::string::npos);
            EXPECT_FALSE(view->IsDirty());
        }
    }
}

TEST_F(ViewTest, SaveAsDialogStartsInTheSaveFolderWithAFreeName)
{
    TempDir folder;
    AppData.SetString(AppKey::SaveFolder, folder.Path());
    RecentFilesApp app;
    TFileDocument document(dir_.Write("page.htm", Page));
    // Made by hand, to pass the application object, so Create has to be called here too.
    auto view = std::make_unique<zarnWindowView>(document, &app);
    view->Create();
    const std::string chosen = folder.File("other.htm");
    Headless().ScriptFileDialog(IDOK, chosen);
    view->CmFileSaveAs();
    // With Index.htm taken in the save folder, the second dialog must propose another name.
    folder.Write("Index.htm", "taken");
    Headless().ScriptFileDialog(IDCANCEL);
    view->CmFileSaveAs();
    ASSERT_EQ(Headless().FileDialogs().size(), 2u);
    const TOpenSaveDialog::TData& first = Headless().FileDialogs()[0].data;
    EXPECT_EQ(first.FileName, "Index.htm");
    // Both sides get a trailing slash, so the comparison does not depend on whether the dialog
    // data has one.
    EXPECT_EQ(WithTrailingSlash(first.InitialDir), WithTrailingSlash(folder.Path()));
    EXPECT_EQ(first.Filter, "HTML files (*.htm)|*.html;*.htm");
    EXPECT_TRUE(first.Flags & OFN_OVERWRITEPROMPT);
    EXPECT_EQ(Headless().FileDialogs()[1].data.FileName, "Untitled.htm");
    EXPECT_EQ(document.GetDocPath(), chosen);
    // A single entry: the cancelled second dialog must not touch the recent files, just as it
    // leaves the path from the first save.
    EXPECT_EQ(app.replaced, std::vector<std::string> { chosen });
}

TEST_F(ViewTest, FailedSaveAsKeepsThePreviousName)
{
    const std::string path = dir_.Write("page.htm", Page);
    RecentFilesApp app;
    TFileDocument document(path);
    auto view = std::make_unique<zarnWindowView>(document, &app);
    view->Create();
    view->SetDirty();
    // The dialog accepts this name but its folder is missing, so the failure comes at the write,
    // after the name was chosen.
    const std::string elsewhere = dir_.File("missing/other.htm");
    Headless().ScriptFileDialog(IDOK, elsewhere);

    view->CmFileSaveAs();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    // The wording differs from that of a plain failed save and names the new file, not the page's
    // own.
    EXPECT_EQ(Headless().Boxes()[0].text, "Cannot save as file \"" + elsewhere + "\"");
    EXPECT_EQ(Headless().Boxes()[0].caption, "Save error");
    EXPECT_EQ(document.GetDocPath(), path);
    EXPECT_EQ(document.GetTitle(), "page.htm");
    EXPECT_TRUE(view->IsDirty());
    // The page is dirty, so a write to the old path would show here as changed text.
    EXPECT_EQ(ReadAll(path), Page);
    EXPECT_TRUE(app.replaced.empty());
}

TEST_F(ViewTest, FileNameCheckOffersTheInternetForm)
{
    const std::string one = "The file name you have choosen \"my page.htm\" contains a character not allowed by "
                            "most internet servers.\r\rDo you wish to change the file name to \"my_page.htm\"?";
    // Two characters are replaced, the ampersand and the blank, so the wording turns to the
    // plural. Each becomes one underscore: "a&b c.htm" gives "a_b_c.htm".
    const std::string several = "The file name you have choosen \"a&b c.htm\" contains characters not allowed by "
                                "most internet servers.\r\rDo you wish to change the file name to \"a_b_c.htm\"?";
    struct Case {
        std::string name;
        int answer;
        // The check returns 1 when the name stands, 2 when it was changed and 0 when cancelled.
        int result;
        std::string after;
        std::string message;   // empty: no question
    } cases[] = {
        { "page-1_$+.htm", IDOK, 1, "page-1_$+.htm", "" },
        { "my page.htm", IDYES, 2, "my_page.htm", one },
        { "my page.htm", IDNO, 1, "my page.htm", one },
        { "my page.htm", IDCANCEL, 0, "my_page.htm", one },
        { "a&b c.htm", IDYES, 2, "a_b_c.htm", several },
    };
    TFileDocument document;
    zarnWindowView view(document);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.answer));
        Headless().Reset();
        Headless().ScriptAnswers({ c.answer });
        // The check changes its argument in place, so it gets a copy and the table row stays
        // intact.
        std::string name = c.name;
        EXPECT_EQ(view.CheckFileName(name), c.result);
        // After a cancel the name is not to be used, so its content is left open.
        if (c.result != 0) {
            EXPECT_EQ(name, c.after);
        }
        if (c.message.empty()) {
            EXPECT_TRUE(Headless().Boxes().empty());
            continue;
        }
        ASSERT_EQ(Headless().Boxes().size(), 1u);
        EXPECT_EQ(Headless().Boxes()[0].text, c.message);
        EXPECT_EQ(Headless().Boxes()[0].caption, "Warning");
        EXPECT_EQ(Headless().Boxes()[0].flags, MB_YESNOCANCEL | MB_ICONINFORMATION);
    }
}

TEST_F(ViewTest, SaveTextOnlyWritesBesideThePageAndKeepsItsName)
{
    // The folder name has a dot of its own: the extension must be exchanged in the file name,
    // giving site.v2/page.txt and not a name cut at "site".
    MakeFolders(dir_.File("site.v2"));
    const std::string path = dir_.Write("site.v2/page.htm", "<P>First line</P><P>Second</P>");
    TFileDocument document(path);
    auto view = Open(document);

    view->CmSaveTextOnly();
    const std::string text_path = dir_.File("site.v2/page.txt");
    const std::string text = ReadAll(text_path);
    EXPECT_NE(text.find("First line"), std::string::npos) << text;
    EXPECT_EQ(text.find('<'), std::string::npos) << text;
    EXPECT_EQ(document.GetDocPath(), path);
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].caption, "Save as text");
    EXPECT_EQ(Headless().Boxes()[0].text,
              "The text has been saved successfully in the text file called:\r\r\"" + text_path + ".\"");
    // A page with a path gets its text file's name from that path, without asking.
    EXPECT_TRUE(Headless().FileDialogs().empty());

    // A text file that cannot be written is reported as the text's failure.
    const std::string blocked = dir_.Write("blocked.htm", "<P>x</P>");
    // A folder already holds the name the text file would get, so the file cannot be opened for
    // writing.
    MakeFolders(dir_.File("blocked.txt"));
    TFileDocument blocked_document(blocked);
    auto blocked_view = Open(blocked_document);
    // Clears the success box of the first half, so that the count below covers the failure alone.
    Headless().Reset();
    blocked_view->CmSaveTextOnly();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].caption, "Save as text error");
    EXPECT_EQ(Headless().Boxes()[0].flags, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(Headless().Boxes()[0].text,
              "The text from file \"" + dir_.File("blocked.txt") + "\" was not successfully saved.");
    EXPECT_EQ(blocked_document.GetDocPath(), blocked);
}

TEST_F(ViewTest, SaveTextOnlyOfAnUntitledPageAsksForTheFile)
{
    TFileDocument document;
    auto view = Open(document);
    const std::string chosen = dir_.File("notes.txt");
    // One scripted dialog for each of the three calls below, used in this order: cancelled, a
    // missing folder, a good path.
    Headless().ScriptFileDialog(IDCANCEL);
    Headless().ScriptFileDialog(IDOK, dir_.File("missing/notes.txt"));
    Headless().ScriptFileDialog(IDOK, chosen);

    view->CmSaveTextOnly();
    EXPECT_TRUE(Headless().Boxes().empty());
    view->CmSaveTextOnly();
    // The cancelled first call showed nothing, so this box belongs to the second call.
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].caption, "Save error");
    EXPECT_EQ(Headless().Boxes()[0].text,
              "The file \"" + dir_.File("missing/notes.txt") + "\" was not successfully saved.");
    view->CmSaveTextOnly();
    EXPECT_TRUE(FileExists(chosen));
    // Writing the text does not give the page a name, and that is why each of the three calls
    // asked again.
    EXPECT_TRUE(document.GetDocPath().empty());

    ASSERT_EQ(Headless().FileDialogs().size(), 3u);
    EXPECT_EQ(Headless().FileDialogs()[0].title, "Save Text Only");
    EXPECT_EQ(Headless().FileDialogs()[0].data.Filter, "Text files (*.txt)|*.txt");
    EXPECT_EQ(Headless().FileDialogs()[0].data.DefExt, "txt");
}

TEST_F(ViewTest, ClosingAnUntitledPageForgetsItsRecentEntry)
{
    // Declared outside the blocks, because the views call it while they are being destroyed.
    RecentFilesApp app;
    {
        TFileDocument document;
        document.SetTitle("Untitled3");
        // The view goes at the closing brace, before its document, and its destruction alone makes
        // the call: nothing here closes the page.
        zarnWindowView view(document, &app);
    }
    {
        TFileDocument document(dir_.Write("page.htm", Page));
        zarnWindowView view(document, &app);
    }
    // The page with a file adds no entry, so its place in the recent files is kept.
    EXPECT_EQ(app.forgotten, std::vector<std::string> { "Untitled3" });
}
