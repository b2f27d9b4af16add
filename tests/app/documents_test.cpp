// Documents: New, Open, Open Template with its linked pages, Open Form, Import text, dropped
// files, the untitled counter and the untouched first page.
#include "tests/app/app_fixture.h"


namespace {

using Strings = std::vector<std::string>;

// Runs the commands that create, open, import, drop and close pages, and judges them by the
// document manager's list: titles in opening order, paths, the current page and save modes.
// Answers for file dialogs and message boxes are queued before the command that asks for them, and
// the headless backend records what was asked. Files come from Page, below the test's private data
// root, and some tests also follow the folder settings and the recent files that a command leaves
// behind. An empty path marks an untitled page, whatever file its content came from.
TEST_F(AppTest, NewPagesCountUpAndTemplatesAndFormsTakeOneNumberEach)
{
    zarnApp& app = Start(WelcomeChoice::New);
    EXPECT_EQ(Titles(), Strings({ "Document1" }));
    const std::string tpl = Page("Template/Plain/plain.htm");
    const std::string frm = Page("Forms/order.frm");

    // One count serves all untitled pages: Document1 took 1, the template takes 2, New gives 3,
    // the form takes 4 and the last New gives 5.
    app.SetTemplateChooser([&](TWindow&) { return tpl; });
    app.CmOpenTemplate();
    app.CmFileNew();
    Headless().ScriptFileDialog(IDOK, frm);
    app.CmOpenForm();
    app.CmFileNew();
    // The untouched "Document1" closed when the template opened.
    EXPECT_EQ(Titles(), Strings({ "Template: plain", "Document3", "Form: order", "Document5" }));
    for (TFileDocument* document : Docs().GetDocuments())
        EXPECT_EQ(document->GetDocPath(), "") << document->GetTitle();
}

TEST_F(AppTest, UntouchedFirstPageClosesWhenAnotherOpensButNotAfterTyping)
{
    const std::string a = Page("Publish/a.htm"), b = Page("Publish/b.htm");
    zarnApp& app = Start(WelcomeChoice::New);
    Headless().ScriptFileDialog(IDOK, a);
    app.CmFileOpen();
    EXPECT_EQ(Titles(), Strings({ "a.htm" }));

    app.CmFileNew(); // "Document2": only the first page's title closes
    Headless().ScriptFileDialog(IDOK, b);
    app.CmFileOpen();
    EXPECT_EQ(Titles(), Strings({ "a.htm", "Document2", "b.htm" }));

    // A new application counts from 1 again, so the page is once more Document1 and only the dirty
    // flag differs from the first case.
    Restart(WelcomeChoice::New);
    Docs().GetCurrentView()->SetDirty();
    Headless().ScriptFileDialog(IDOK, a);
    app_->CmFileOpen();
    EXPECT_EQ(Titles(), Strings({ "Document1", "a.htm" }));
}

TEST_F(AppTest, OpeningAnOpenPageAgainWarnsAndFocusesIt)
{
    const std::string a = Page("Publish/a.htm"), b = Page("Publish/b.htm");
    zarnApp& app = Start();
    // The third path is a.htm spelled differently: dropping "." and "sub/.." leaves Publish/a.htm,
    // although no folder sub exists.
    for (const std::string& path : { a, b, Home() + "Publish/./sub/../a.htm" }) {
        Headless().ScriptFileDialog(IDOK, path);
        app.CmFileOpen();
    }
    EXPECT_EQ(Titles(), Strings({ "a.htm", "b.htm" }));
    EXPECT_EQ(Current()->GetDocPath(), a);
    EXPECT_EQ(Boxes(), Strings({ "One instance per doc allowed" }));
    EXPECT_EQ(Headless().Boxes()[0].caption, "Warning");
    // b.htm was opened after a.htm, so a.htm in front shows that the refused second opening still
    // counts as a use.
    EXPECT_EQ(app.GetRecentFiles().Entries().front(), a);
}

TEST_F(AppTest, PathsDifferingInCaseAreDifferentPages)
{
    // This needs a file system that tells case apart; elsewhere both names would be one file.
    const std::string lower = Page("Publish/page.htm"), upper = Page("Publish/Page.htm");
    zarnApp& app = Start();
    app.AddFiles({ lower, upper });
    EXPECT_EQ(Titles(), Strings({ "page.htm", "Page.htm" }));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AppTest, OpenDialogAsksForAnHtmlPageInTheSaveFolder)
{
    zarnApp& app = Start();
    app.CmFileOpen(); // cancelled
    ASSERT_EQ(Headless().FileDialogs().size(), 1u);
    const TOpenSaveDialog::TData& data = Headless().FileDialogs()[0].data;
    EXPECT_EQ(data.Filter, "HTML files (*.html, *.htm)|*.html;*.htm");
    EXPECT_EQ(data.DefExt, "HTML");
    std::string save;
    AppData.GetString(AppKey::SaveFolder, save);
    EXPECT_EQ(data.InitialDir, save);
    EXPECT_TRUE(Titles().empty());
}

TEST_F(AppTest, TemplateOpensWithItsLinkedPagesAsUntitledCopies)
{
    const std::string folder = "Template/Resume/";
    Page(folder + "work.htm", "<P>work</P>");
    Page(folder + "school.htm", "<P>school</P>");
    // Of the five links only the first two open pages, and "#top" is cut off to find school.htm.
    // The others name a file that does not exist, a file outside the template's folder and a web
    // address.
    const std::string tpl = Page(folder + "template.htm",
                                 "<P><A HREF=\"work.htm\">Work</A> <A HREF=\"school.htm#top\">School</A> "
                                 "<A HREF=\"missing.htm\">Missing</A> <A HREF=\"../../program/vexu.ini\">Out</A> "
                                 "<A HREF=\"http://example.com/x.htm\">Web</A></P>");
    zarnApp& app = Start();
    app.SetTemplateChooser([&](TWindow&) { return tpl; });
    app.CmOpenTemplate();

    EXPECT_EQ(Titles(), Strings({ "Template: template", "work.htm", "school.htm" }));
    for (TFileDocument* document : Docs().GetDocuments()) {
        EXPECT_EQ(document->GetDocPath(), "");
        // The linked pages are treated like the template itself: unsaved from the start and opened
        // under the same template index.
        EXPECT_TRUE(Docs().GetView(*document)->IsDirty());
        EXPECT_EQ(document->GetTemplateIndex(), DocTemplate::Tpl);
    }
    // The chosen page gets save mode 1 and a page reached through its links gets 2; a form opened
    // alone has 0.
    EXPECT_EQ(Docs().GetView(*Docs().GetDocuments()[0])->GetSaveMode(), 1);
    EXPECT_EQ(Docs().GetView(*Docs().GetDocuments()[1])->GetSaveMode(), 2);
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].caption, "Template Open");
    // One message covers the whole set, and its count includes the template: 1 + 2 linked pages.
    EXPECT_NE(Boxes()[0].find("(3 pages)"), std::string::npos);
    // The template is current again although the linked pages opened after it.
    EXPECT_EQ(Current(), Docs().GetDocuments()[0]);
    // Newest first, so the template, opened before its linked pages, comes last. The entries are
    // titles because these pages have no path.
    EXPECT_EQ(app.GetRecentFiles().Entries(), Strings({ "school.htm", "work.htm", "Template: template" }));
    // The working folder is given back.
    EXPECT_EQ(CurrentFolder(), saved_folder_);
}

TEST_F(AppTest, LinksInsideListsAndTablesOpenTheirPagesToo)
{
    const std::string folder = "Template/Nested/";
    Page(folder + "a.htm");
    Page(folder + "b.htm");
    // Neither link is in a text directly below the root, so the search has to go down into list
    // items and table cells; the pages open in the order of their links.
    const std::string tpl = Page(folder + "template.htm",
                                 "<UL><LI><A HREF=\"a.htm\">A</A></UL>"
                                 "<TABLE><TR><TD><A HREF=\"b.htm\">B</A></TD></TR></TABLE>");
    zarnApp& app = Start();
    app.SetTemplateChooser([&](TWindow&) { return tpl; });
    app.CmOpenTemplate();
    EXPECT_EQ(Titles(), Strings({ "Template: template", "a.htm", "b.htm" }));
}

TEST_F(AppTest, TemplateFolderSettingNeverClimbs)
{
    struct Case {
        std::string chosen;   // below the data root
        std::string expected; // the template folder setting afterwards, below the data root
    };
    // A file chosen anywhere below the current template folder leaves the setting alone, so
    // Template/Resume/ does not replace Template/. A file from elsewhere moves the setting to the
    // file's own folder.
    const Case cases[] = {
        { "Template/Resume/template.htm", "Template/" },
        { "Template/plain.htm", "Template/" },
        { "Elsewhere/Mine/template.htm", "Elsewhere/Mine/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const std::string chosen = Page(c.chosen);
        // Restart also serves the first round, when there is no application to end yet.
        zarnApp& app = Restart();
        app.SetTemplateChooser([&](TWindow&) { return chosen; });
        app.CmOpenTemplate();
        std::string folder;
        AppData.GetString(AppKey::TemplateFolder, folder);
        EXPECT_EQ(folder, Home() + c.expected);
        // After the third case the setting is Elsewhere/Mine/ and the same file lies directly in
        // it; the setting must not move up to Elsewhere/.
        app.CmOpenTemplate(); // and again: the same
        AppData.GetString(AppKey::TemplateFolder, folder);
        EXPECT_EQ(folder, Home() + c.expected);
        // Puts the setting back, so that a case added after the last one would start from
        // Template/ too.
        AppData.SetString(AppKey::TemplateFolder, Home() + "Template/");
    }
}

TEST_F(AppTest, CancelledTemplateChooserLeavesTheTemplateFolderCurrent)
{
    zarnApp& app = Start();
    // An empty path is the chooser's way of saying that it was cancelled.
    app.SetTemplateChooser([](TWindow&) { return std::string(); });
    app.CmOpenTemplate();
    EXPECT_TRUE(Titles().empty());
    // Unlike a completed opening, which gives the working folder back, a cancelled one stays in
    // the template folder; TearDown restores it.
    EXPECT_EQ(CurrentFolder(), Home() + "Template/");
}

TEST_F(AppTest, FormDialogStartsInTheFormsFolderAndRemembersTheFolderUsed)
{
    // Lies outside Forms/, so the folder remembered at the end differs from the one where the
    // dialog starts.
    const std::string frm = Page("Elsewhere/guest.frm");
    zarnApp& app = Start();
    Headless().ScriptFileDialog(IDOK, frm);
    app.CmOpenForm();
    const TFileDialogRecord& dialog = Headless().FileDialogs()[0];
    EXPECT_EQ(dialog.title, "Open Form");
    EXPECT_EQ(dialog.data.Filter, "Form template files (*.frm)|*.frm");
    EXPECT_EQ(dialog.data.DefExt, "frm");
    EXPECT_EQ(dialog.data.InitialDir, Home() + "Forms/");
    EXPECT_EQ(Titles(), Strings({ "Form: guest" }));
    EXPECT_EQ(Docs().GetCurrentView()->GetSaveMode(), 0);
    std::string folder;
    AppData.GetString(AppKey::FormsFolder, folder);
    EXPECT_EQ(folder, Home() + "Elsewhere/");
}

TEST_F(AppTest, ImportTextAsksFirstAndMakesAnUntitledPage)
{
    const std::string txt = Page("Publish/notes.txt", "first line\nsecond line\n");
    zarnApp& app = Start();
    Headless().ScriptAnswers({ IDCANCEL });
    app.CmImportTextFile();
    // Cancelling the question ends the command before any file is asked for.
    EXPECT_TRUE(Headless().FileDialogs().empty());

    Headless().ScriptAnswers({ IDOK });
    Headless().ScriptFileDialog(IDOK, txt);
    app.CmImportTextFile();
    // The cancelled attempt recorded no file dialog, so this one is the first.
    EXPECT_EQ(Headless().FileDialogs()[0].title, "Import Text File");
    // The cancelled attempt used up no number either.
    ASSERT_EQ(Titles(), Strings({ "Document1" }));
    EXPECT_EQ(Current()->GetDocPath(), "");
    EXPECT_EQ(ReadAll(txt), "first line\nsecond line\n");
}

TEST_F(AppTest, TextFileOpenedAsPageIsImportedAndSaveNeverOverwritesIt)
{
    const std::string txt = Page("Publish/notes.txt", "plain words\n");
    zarnApp& app = Start();
    Headless().ScriptFileDialog(IDOK, txt);
    app.CmFileOpen();
    ASSERT_NE(Current(), nullptr);
    // With no path the page has nowhere to save to on its own, which keeps Save away from the text
    // file.
    EXPECT_EQ(Current()->GetDocPath(), "");
    // Save asks for a name; cancelled, the text file is as it was.
    Headless().ScriptFileDialog(IDCANCEL);
    Docs().GetCurrentView()->CmFileSave();
    EXPECT_EQ(ReadAll(txt), "plain words\n");
}

TEST_F(AppTest, DroppedFilesOpenThroughTheirTemplateAndSkipOtherKinds)
{
    const std::string htm = Page("Publish/a.htm"), html = Page("Publish/b.html"),
                      txt = Page("Publish/c.txt", "words"), gif = Page("Publish/d.gif", "GIF89a");
    zarnApp& app = Start(WelcomeChoice::New);
    // The picture is skipped without a message, the text file becomes Document2 because the first
    // page holds number 1, and the repeated a.htm opens nothing new.
    app.AddFiles({ htm, gif, txt, html, htm });
    EXPECT_EQ(Titles(), Strings({ "Document1", "a.htm", "Document2", "b.html" }));
    EXPECT_EQ(Docs().GetDocuments()[2]->GetTemplateIndex(), DocTemplate::Txt);
    // The second drop of an open page warns and focuses it.
    EXPECT_EQ(Boxes(), Strings({ "One instance per doc allowed" }));
    EXPECT_EQ(Current()->GetDocPath(), htm);
    // Drops are not recent files, and "Document1" stays.
    EXPECT_EQ(app.GetRecentFiles().Entries(), Strings({ "Document1" }));
}

TEST_F(AppTest, CloseAsksAboutUnsavedPagesInOrderAndCancelStops)
{
    const std::string a = Page("Publish/a.htm");
    zarnApp& app = Start(WelcomeChoice::New);
    app.AddFiles({ a });
    app.CmFileNew();
    for (TFileDocument* document : Docs().GetDocuments())
        Docs().GetView(*document)->SetDirty();
    // Document1: No; a.htm: Cancel. Document2 is never asked.
    Headless().ScriptAnswers({ IDNO, IDCANCEL });
    EXPECT_FALSE(app.CloseMainWindow());
    ASSERT_EQ(Headless().Boxes().size(), 2u);
    EXPECT_NE(Boxes()[0].find("Document1"), std::string::npos);
    EXPECT_NE(Boxes()[1].find("a.htm"), std::string::npos);
    // Document1 was answered No and is still open: no page closes until all the questions have
    // been answered without a Cancel.
    EXPECT_EQ(Titles().size(), 3u);
    EXPECT_FALSE(app.QuitRequested());

    Headless().Reset();
    // The earlier No is not remembered, so all three pages ask again and need an answer each.
    Headless().ScriptAnswers({ IDNO, IDNO, IDNO });
    EXPECT_TRUE(app.CloseMainWindow());
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(app.QuitRequested());
    // No discards the changes, so the file keeps its bytes.
    EXPECT_EQ(ReadAll(a), "<P>text</P>");
}

TEST_F(AppTest, CloseCommandClosesTheActivePageAfterItsQuestion)
{
    zarnApp& app = Start(WelcomeChoice::New);
    Docs().GetCurrentView()->SetDirty();
    Headless().ScriptAnswers({ IDCANCEL });
    app.Command(AppCommand::FileClose);
    EXPECT_EQ(Titles(), Strings({ "Document1" }));
    Headless().ScriptAnswers({ IDNO });
    app.Command(AppCommand::FileClose);
    EXPECT_TRUE(Titles().empty());
    // A page that never had a file leaves the recent files with it.
    EXPECT_TRUE(app.GetRecentFiles().Entries().empty());
}

TEST_F(AppTest, PageWindowsKeepAtLeastTheWidthOfBothMargins)
{
    zarnApp& app = Start(WelcomeChoice::New);
    auto* child = static_cast<zarnMDIChild*>(Docs().GetPageWindow(*Current()));
    const int margins = AppData.GetInt(AppKey::LeftMargin) + AppData.GetInt(AppKey::RightMargin);
    const TSize before = child->GetClientRect().Size();
    // One unit too narrow and the whole resize is refused, height included; exactly the sum of
    // both margins is accepted.
    EXPECT_FALSE(child->Resize({ margins - 1, 50 }));
    EXPECT_EQ(child->GetClientRect().Size(), before);
    EXPECT_TRUE(child->Resize({ margins, 50 }));
    EXPECT_EQ(child->GetView().GetClientRect().Size(), TSize(margins, 50));
    (void)app;
}

} // namespace
