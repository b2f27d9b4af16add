// The application object.
#include "app/zarn_app.h"

#include <algorithm>

#include "dialogs/program_dialogs.h"
#include "model/my_image.h"
#include "outside/data_wizard.h"
#include "platform/backend.h"
#include "platform/charset.h"
#include "platform/choose_dialogs.h"
#include "platform/dc.h"
#include "platform/file_dialog.h"
#include "platform/folders.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "platform/virtual_keys.h"
#include "resources/app_command_ids.h"
#include "resources/menus.h"
#include "resources/string_table.h"
#include "settings/app_data.h"
#include "text/font_builder.h"

namespace {

// Carries the application from its settings to its pages and back: the constructor prepares
// documents and helpers, InitInstance shows the frame and opens the first pages, and the
// destructor saves. A command goes through help mode, the application's own commands, recent
// files, close and exit, and last to the current view; CommandState must agree with that path.
// Methods that open files mostly share one pattern: note the current document, create the new one,
// record it as recent and close an untouched first page.
constexpr std::string_view kAppName = "Zoredadadozu Curvanta";
// CloseUntouchedFirstPage knows the first blank page by this title alone.
constexpr std::string_view kFirstPageTitle = "Document1";

std::string SettingString(int key)
{
    std::string value;
    AppData.GetString(key, value);
    return value;
}

} // namespace

zarnApp::zarnApp()
    : welcome_dialog_([](TWindow& owner) { return RunWelcomeDialog(&owner); }), recent_files_("vexu.ini", 6)
{
    ini_file_path_ = ProgramPath() + ".ini";
    help_file_path_ = ShippedDataFolder() + "help/vexu.hlp";
    splash_ = ReadSplash();
    // The manager keeps a reference to the frame's client window, so the destructor drops the
    // manager while frame_ still exists.
    doc_manager_ = std::make_unique<TMyDocManager>(frame_.GetClient(), *this);
    std::string support = ProgramFolder();
    // Removes the closing slash. The string must not be empty here, as pop_back needs a character
    // to remove.
    support.pop_back();
    RDW_SetSupportPath(support);
    // Zero means the wizard can be used; CmCareerSitesWizard does nothing for other values.
    wizard_unavailable_ = InitializeResumeDataWizard();
}

zarnApp::~zarnApp()
{
    // The order matters. The moved element belongs to a page, so its pointer goes before the pages
    // do. The pages go while the status bar and button pointers are still good, and those are
    // cleared before the frame that holds their targets is destroyed.
    moving_ = nullptr;
    doc_manager_.reset();
    StatusBar = nullptr;
    BoldButton = ItalicButton = CenterButton = nullptr;
    // The settings remember the publishing folder as the last folder.
    SetCurrentFolder(SettingString(AppKey::PublishFolder));
    paste_jar_.reset();
    // Saving comes after the pages are gone and the folder is set, so settings changed by those
    // steps are written too.
    AppData.Save();
    CMyImage::Shutdown();
}

void zarnApp::InitMainWindow()
{
    frame_.Maximized = AppData.GetInt(AppKey::OpenMaximized) != 0;
    const int x = AppData.GetInt(AppKey::WindowX), y = AppData.GetInt(AppKey::WindowY);
    frame_.WindowRect = TRect(TPoint(x, y), TSize(AppData.GetInt(AppKey::WindowWidth), AppData.GetInt(AppKey::WindowHeight)));
    // New pages take their size from the client, so it needs one before the first document opens;
    // without it PageSize falls back to 640 by 400.
    frame_.GetClient().SetClientSize(frame_.WindowRect.Size());
    frame_.ToolTips = AppData.GetInt(AppKey::UseToolTips) != 0;
    // The shared pointers are set before the window is created and shown, so code that runs during
    // those calls finds them.
    StatusBar = &frame_.GetStatusBar();
    BoldButton = &frame_.GetBoldButton();
    ItalicButton = &frame_.GetItalicButton();
    CenterButton = &frame_.GetCenterButton();
    frame_.Create();
    frame_.Show(true);
}

void zarnApp::InitInstance(const std::vector<std::string>& files)
{
    // The frame comes first: pages are placed in its client window and the welcome dialog takes it
    // as owner.
    InitMainWindow();
    frame_.AcceptsDroppedFiles = true;
    // Pages named on the command line open as dropped files; a launcher expects no welcome then.
    if (!files.empty()) {
        AddFiles(files);
        return;
    }
    Welcome(welcome_dialog_(frame_));
}

void zarnApp::Welcome(int choice)
{
    switch (choice) {
    case WelcomeChoice::Exit:
        // Only the flag is set here; the shell learns of it through QuitRequested.
        quit_ = true;
        break;
    case WelcomeChoice::New:
        CmFileNew();
        break;
    case WelcomeChoice::Template:
        CmOpenTemplate();
        break;
    case WelcomeChoice::Wizard:
        CmCareerSitesWizard();
        // The template choice follows whether or not the wizard was finished.
        CmOpenTemplate();
        break;
    case WelcomeChoice::Open:
        CmFileOpen();
        break;
    default:
        break; // closed: an empty frame
    }
}

// Besides answering, this puts the frame's place into the settings, which the destructor writes
// out. A maximised or minimised frame leaves the stored rectangle alone, so the next start still
// has the normal size.
bool zarnApp::CanClose()
{
    const bool answer = doc_manager_->CanCloseAll();
    if (answer && help_used_)
        WinHelp(help_file_path_, HELP_QUIT);
    // Whatever the pages said.
    if (!frame_.Maximized && !frame_.Minimized) {
        AppData.SetInt(AppKey::WindowX, frame_.WindowRect.left);
        AppData.SetInt(AppKey::WindowY, frame_.WindowRect.top);
        AppData.SetInt(AppKey::WindowWidth, frame_.WindowRect.Width());
        AppData.SetInt(AppKey::WindowHeight, frame_.WindowRect.Height());
    }
    AppData.SetInt(AppKey::OpenMaximized, frame_.Maximized ? 1 : 0);
    return answer;
}

bool zarnApp::CloseMainWindow()
{
    // All pages are asked before the first one is closed, so a refusal loses nothing.
    if (!CanClose())
        return false;
    for (TFileDocument* document : doc_manager_->GetDocuments())
        doc_manager_->CloseDoc(*document);
    quit_ = true;
    return true;
}

void zarnApp::SetHelpCursor(bool on)
{
    frame_.SetCursor(on ? IDC_HELP_MODE : IDC_ARROW);
}

// Answers true when the message is used up and must not be handled further. Help mode begins with
// Shift+F1, or with F1 in an open menu, and ends with the next command or with Escape.
bool zarnApp::ProcessAppMsg(const TAppMsg& msg)
{
    switch (msg.kind) {
    case TAppMsg::Command:
        // Holding F1 while choosing a command works like help mode. The mode is left before help
        // opens, so one Shift+F1 explains one command.
        if (help_mode_ || Backend().IsKeyDown(VK_F1)) {
            help_mode_ = false;
            SetHelpCursor(false);
            // The command's id serves as the topic's context number, so a renumbered command needs
            // its help topic renumbered as well.
            WinHelp(help_file_path_, HELP_CONTEXT, unsigned(msg.id));
            return true;
        }
        return false;
    case TAppMsg::KeyDown:
        if (msg.key == VK_F1) {
            if (msg.shift) {
                help_mode_ = true;
                SetHelpCursor(true);
            } else {
                WinHelp(help_file_path_, HELP_FINDER);
            }
            return true;
        }
        // Outside help mode Escape is left for the page.
        if (msg.key == VK_ESCAPE && help_mode_) {
            help_mode_ = false;
            SetHelpCursor(false);
            return true;
        }
        // Plain Insert switches the overtype indicator and goes on to the page. Shift+Insert and
        // Ctrl+Insert, the usual paste and copy keys, leave it alone.
        if (msg.key == VK_INSERT && !msg.shift && !msg.ctrl)
            frame_.GetStatusBar().SetOvertype(!frame_.GetStatusBar().IsOvertype());
        return false;
    case TAppMsg::MouseMove:
    case TAppMsg::NcMouseMove:
    case TAppMsg::InitMenu:
        if (help_mode_) {
            // The cursor is set again at each of these messages, so the help shape returns if
            // something else changed it.
            SetHelpCursor(true);
            return true;
        }
        return false;
    case TAppMsg::MenuIdle:
        // F1 on a highlighted menu item: the item's command arrives in help mode.
        if (Backend().IsKeyDown(VK_F1)) {
            help_mode_ = true;
            return true;
        }
        return false;
    case TAppMsg::Other:
        break;
    }
    return false;
}

void zarnApp::Command(int id)
{
    TAppMsg msg;
    msg.kind = TAppMsg::Command;
    msg.id = id;
    // Help mode comes first, or a command picked for explanation would run. The order also means
    // that an id AppCommand handles never reaches the view.
    if (ProcessAppMsg(msg) || AppCommand(id))
        return;
    if (TRecentFiles::IsRecentFileCommand(id, recent_files_.GetMaxEntries())) {
        CmFileSelected(id);
        return;
    }
    TFileDocument* current = doc_manager_->GetCurrentDoc();
    // Without a page the command ends here and is not sent on.
    if (id == AppCommand::FileClose) {
        if (current)
            doc_manager_->CloseDoc(*current, true);
        return;
    }
    if (id == AppCommand::Exit) {
        // The answer can be ignored: if a page refuses, quit_ stays unset and the program goes on.
        CloseMainWindow();
        return;
    }
    // Whatever is left belongs to the page; with none open it is dropped.
    if (zarnWindowView* view = doc_manager_->GetCurrentView())
        view->SendCommand(id);
}

int zarnApp::AcceleratorCommand(unsigned key, unsigned modifiers) const
{
    // The page table is used only with a document open, so its keys give no page commands when
    // there is no view to take them.
    if (doc_manager_->GetCurrentDoc())
        return TranslateAccelerator({ zarnMDIChild::MenuId, zarnFrame::MenuId }, key, modifiers);
    return TranslateAccelerator({ zarnFrame::MenuId }, key, modifiers);
}

// True means the command was taken, even when the user then cancels its dialog.
bool zarnApp::AppCommand(int id)
{
    switch (id) {
    case AppCommand::FileNew: CmFileNew(); return true;
    case AppCommand::FileOpen: CmFileOpen(); return true;
    case AppCommand::OpenTemplate: CmOpenTemplate(); return true;
    case AppCommand::OpenForm: CmOpenForm(); return true;
    case AppCommand::ImportTextFile: CmImportTextFile(); return true;
    case AppCommand::HelpContents: CmHelpContents(); return true;
    case AppCommand::HelpUsing: CmHelpUsing(); return true;
    case AppCommand::HelpSearch: CmHelpSearch(); return true;
    case AppCommand::ResumeTips: CmResumeTips(); return true;
    case AppCommand::CareerSitesWizard: CmCareerSitesWizard(); return true;
    case AppCommand::HelpAbout: CmHelpAbout(); return true;
    case AppCommand::Preferences: CmPreferences(); return true;
    case AppCommand::InternationalChars: CmInternationalChars(); return true;
    case AppCommand::SelectFixedFont: CmSelectFixedFont(); return true;
    case AppCommand::SelectPropFont: CmSelectPropFont(); return true;
    // Taken without effect, so that it is not sent to the view.
    case AppCommand::NoOp19123: return true;
    default: return false;
    }
}

TCommandState zarnApp::CommandState(int id)
{
    TCommandState state;
    // Recent entries and Exit are available at all times, so they get the state as constructed.
    const bool recent = TRecentFiles::IsRecentFileCommand(id, recent_files_.GetMaxEntries());
    if (recent || id == AppCommand::Exit)
        return state;
    if (id == AppCommand::FileClose) {
        state.enabled = doc_manager_->GetCurrentDoc() != nullptr;
        return state;
    }
    if (id == AppCommand::InternationalChars) {
        state.enabled = CeInternationalChars();
        return state;
    }
    // These need no page. A command added to AppCommand has to be listed here as well, or it shows
    // as disabled unless the current view knows it.
    switch (id) {
    case AppCommand::FileNew: case AppCommand::FileOpen: case AppCommand::OpenTemplate:
    case AppCommand::OpenForm: case AppCommand::ImportTextFile: case AppCommand::HelpContents:
    case AppCommand::HelpUsing: case AppCommand::HelpSearch: case AppCommand::ResumeTips:
    case AppCommand::CareerSitesWizard: case AppCommand::HelpAbout: case AppCommand::Preferences:
        return state;
    default:
        break;
    }
    zarnWindowView* view = doc_manager_->GetCurrentView();
    std::optional<TCommandState> page = view ? view->CommandState(id) : std::nullopt;
    if (page)
        return *page;
    // Neither the application nor a current view knows the command.
    state.enabled = false;
    return state;
}

// Documents.

TFileDocument* zarnApp::CreateThrough(int template_index, const std::string& path)
{
    // A caller may ask for an HTML page and name "notes.txt"; the text template is used then, so
    // that the file is not read as HTML.
    if (template_index == DocTemplate::Html && EndsWithNoCase(path, ".txt"))
        template_index = DocTemplate::Txt;
    return doc_manager_->CreateDoc(template_index, path, dtAutoDelete);
}

// Takes the document that was current before an opening and closes it if it is still the blank
// first page. Callers must fetch it before they create the new document.
void zarnApp::CloseUntouchedFirstPage(TFileDocument* before)
{
    // If it is still the current one, nothing new came to the front, and closing it would take
    // away the page in use.
    if (!before || before == doc_manager_->GetCurrentDoc())
        return;
    // The pointer may be stale by now, so it is compared with the open documents before it is
    // read.
    const std::vector<TFileDocument*> open = doc_manager_->GetDocuments();
    if (std::find(open.begin(), open.end(), before) == open.end())
        return;
    zarnWindowView* view = doc_manager_->GetView(*before);
    // A changed or retitled first page is kept, so no work is lost.
    if (before->GetTitle() == kFirstPageTitle && view && !view->IsDirty())
        doc_manager_->CloseDoc(*before);
}

void zarnApp::AddRecentTitle(TFileDocument& document, const std::string& title)
{
    recent_files_.SaveMenuChoice(title);
    // Remembers which recent entry stands for this document, so that ReplaceRecentFirst can remove
    // the title once the page has a path.
    recent_titles_[&document] = title;
}

void zarnApp::Focus(TFileDocument& document)
{
    doc_manager_->SetCurrentDoc(&document);
}

void zarnApp::CmFileNew()
{
    TFileDocument* document = doc_manager_->CreateDoc(DocTemplate::Html, {}, dtNewDoc | dtAutoDelete);
    if (document)
        AddRecentTitle(*document, document->GetTitle());
}

// A file that is already open is brought forward after a message, so it does not get a second page
// with edits of its own. The answer is null if the page cannot be created.
TFileDocument* zarnApp::OpenPage(const std::string& path)
{
    if (TFileDocument* open = doc_manager_->FindDocument(path)) {
        MessageBox(LoadString(83), LoadString(84), MB_OK | MB_ICONQUESTION);
        Focus(*open);
        return open;
    }
    return CreateThrough(DocTemplate::Html, path);
}

void zarnApp::CmFileOpen()
{
    TOpenSaveDialog::TData data;
    data.Flags = OFN_HIDEREADONLY | OFN_LONGNAMES | OFN_CREATEPROMPT | OFN_EXPLORER;
    data.Filter = "HTML files (*.html, *.htm)|*.html;*.htm";
    data.DefExt = "HTML";
    data.InitialDir = SettingString(AppKey::SaveFolder);
    TFileOpenDialog dialog(&frame_, data);
    if (dialog.Execute() != IDOK)
        return;
    TFileDocument* before = doc_manager_->GetCurrentDoc();
    // The path is made absolute before it is looked up and recorded: CmFileSelected tells files
    // from mere page titles by whether the entry is absolute.
    const std::string path = MakeAbsolute(data.FileName);
    OpenPage(path);
    recent_files_.SaveMenuChoice(path);
    CloseUntouchedFirstPage(before);
}

std::string zarnApp::ChooseTemplate()
{
    // An installed chooser replaces the plain file dialog. Either way an empty answer means that
    // nothing was chosen.
    if (template_chooser_)
        return template_chooser_(frame_);
    TOpenSaveDialog::TData data;
    data.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    data.Filter = "Page templates (*.htm, *.html, *.tpl)|*.htm;*.html;*.tpl";
    // CmOpenTemplate has just made the template folder the working folder, so the dialog starts
    // there.
    data.InitialDir = CurrentFolder();
    TFileOpenDialog dialog(&frame_, data, "Open Template");
    return dialog.Execute() == IDOK ? MakeAbsolute(data.FileName) : std::string();
}

void zarnApp::CmOpenTemplate()
{
    const std::string template_folder = SettingString(AppKey::TemplateFolder);
    const std::string working = CurrentFolder();
    // Without a known working folder there would be nothing to go back to at the end, so the
    // command stops before changing it.
    if (working.empty())
        return;
    SetCurrentFolder(template_folder);
    const std::string chosen = ChooseTemplate();
    if (chosen.empty())
        return; // the working folder stays the template folder
    TFileDocument* before = doc_manager_->GetCurrentDoc();
    TFileDocument* document = doc_manager_->CreateDoc(doc_manager_->TemplateLookup(chosen), chosen, dtAutoDelete);
    if (document) {
        // The template's own folder becomes the working folder because OpenTemplatePages resolves
        // relative links against it.
        const std::string folder = PathFolder(chosen);
        SetCurrentFolder(folder);
        // The template folder setting stays where the templates are: a template of another folder
        // makes that folder the setting, one inside the template folder leaves it as it is.
        if (template_folder.empty() || !IsInFolder(chosen, template_folder))
            AppData.SetFolderFromPath(AppKey::TemplateFolder, chosen);
        const std::string title = "Template: " + SplitPath(chosen).name;
        zarnWindowView* view = doc_manager_->GetView(*document);
        // The page starts as unsaved work. Its path is cleared below, which parts the document
        // from the template file; the view keeps the template's name through SetSaveMode.
        view->SetDirty();
        view->SetSaveMode(1, chosen);
        doc_manager_->ClearDocPath(*document);
        AddRecentTitle(*document, title);
        doc_manager_->DecUntitledIndex();
        document->SetTitle(title);
        // This has to run before the working folder is put back, and after the document's view
        // exists, since the links are read from it.
        OpenTemplatePages(*document);
        CloseUntouchedFirstPage(before);
    }
    // Reached after a failed opening too, so only a cancelled choice leaves the folder changed.
    SetCurrentFolder(working);
}

void zarnApp::OpenTemplatePages(TFileDocument& template_document)
{
    std::vector<std::string> names;
    doc_manager_->GetView(template_document)->GetRoot()->CollectLinkedFiles(names);
    const std::string folder = CurrentFolder();
    const std::string template_folder = SettingString(AppKey::TemplateFolder);
    int opened = 0;
    for (std::string name : names) {
        // With the folder "/t/cv", the link "skills.html" becomes "/t/cv/skills.html" and is
        // opened if it exists, while "/other/a.html" is passed over as lying outside.
        const std::string path = MakeAbsolute(name, folder);
        // A linked page is one of the template's own pages: a link out of its folder is none.
        if (!IsInFolder(path, folder) || !FileExists(path))
            continue;
        ++opened;
        TFileDocument* document = doc_manager_->CreateDoc(doc_manager_->TemplateLookup(path), path, dtAutoDelete);
        if (!document)
            continue;
        zarnWindowView* view = doc_manager_->GetView(*document);
        view->SetDirty();
        // The view gets the link's name as collected, before it is shortened below for the title.
        view->SetSaveMode(2, name);
        doc_manager_->DecUntitledIndex();
        // For a template folder "/t", the name "/t/cv/a.html" is cut to "/cv/a.html" and then to
        // "cv/a.html". The names are compared without regard to case, and the loop works on a
        // copy, so the collected list is unchanged.
        if (!template_folder.empty() && StartsWithNoCase(name, template_folder)) {
            name.erase(0, template_folder.size());
            if (!name.empty() && name[0] == '/')
                name.erase(0, 1);
        }
        AddRecentTitle(*document, name);
        document->SetTitle(name);
    }
    // The template itself is counted in the message, so two linked pages are reported as 3. A
    // template without linked pages shows no box.
    if (opened > 0)
        MessageBox("Multiple documents have been opened.\r\rTo access one of the other documents\rgo to the Window menu. ("
                       + std::to_string(opened + 1) + " pages)",
                   "Template Open", MB_OK | MB_ICONINFORMATION);
    // Creating the linked pages can change the current document, so the template is brought to the
    // front again.
    Focus(template_document);
}

void zarnApp::CmOpenForm()
{
    OpenFormTemplate(AppKey::FormsFolder, "Form template files (*.frm)|*.frm", "Open Form");
}

// The folder setting named by folder_key is where the dialog starts, and after a successful
// opening it takes the chosen file's folder.
void zarnApp::OpenFormTemplate(int folder_key, const std::string& filter, const std::string& caption)
{
    TOpenSaveDialog::TData data;
    data.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_READONLY | OFN_EXPLORER;
    data.Filter = filter;
    data.InitialDir = SettingString(folder_key);
    // The extension is what follows the filter's last dot, so "*.frm" at its end gives "frm". A
    // filter without a dot would give the whole filter, as npos + 1 is 0.
    data.DefExt = filter.substr(filter.rfind('.') + 1);
    TFileOpenDialog dialog(&frame_, data, caption);
    if (dialog.Execute() != IDOK)
        return;
    const std::string chosen = MakeAbsolute(data.FileName);
    TFileDocument* before = doc_manager_->GetCurrentDoc();
    TFileDocument* document = doc_manager_->CreateDoc(doc_manager_->TemplateLookup(chosen), chosen, dtAutoDelete);
    if (!document)
        return;
    const std::string title = "Form: " + SplitPath(chosen).name;
    // As with page templates, the new page counts as unsaved and loses its path, so it is no
    // longer tied to the form file.
    doc_manager_->GetView(*document)->SetDirty();
    doc_manager_->ClearDocPath(*document);
    AddRecentTitle(*document, title);
    doc_manager_->DecUntitledIndex();
    document->SetTitle(title);
    // Stored only now, so a cancelled or failed opening keeps the old folder.
    AppData.SetFolderFromPath(folder_key, chosen);
    CloseUntouchedFirstPage(before);
}

void zarnApp::CmImportTextFile()
{
    // The text goes into a document of its own, so the user is told first and can still cancel.
    if (MessageBox(std::string(kAppName)
                       + " is unable to directly import text into this template/document, text will be imported into a new document.\r\rDo you wish to continue?",
                   kAppName, MB_OKCANCEL | MB_ICONQUESTION)
        == IDCANCEL)
        return;
    TOpenSaveDialog::TData data;
    data.Flags = OFN_HIDEREADONLY | OFN_LONGNAMES | OFN_EXPLORER;
    data.Filter = "Text files (*.txt)|*.txt";
    data.DefExt = "TXT";
    TFileOpenDialog dialog(&frame_, data, "Import Text File");
    if (dialog.Execute() != IDOK)
        return;
    const std::string path = MakeAbsolute(data.FileName);
    if (TFileDocument* document = doc_manager_->CreateDoc(DocTemplate::Txt, path, dtAutoDelete))
        AddRecentTitle(*document, document->GetTitle());
}

// A recent entry is either an absolute path or the title of a page without one. An open page is
// looked for by path, then by title without regard to case, so "Document1" brings that page
// forward while it is open. Only an existing file is opened anew.
void zarnApp::CmFileSelected(int command)
{
    const std::string text = recent_files_.GetMenuText(command);
    // A command whose entry is empty does nothing.
    if (text.empty())
        return;
    TFileDocument* before = doc_manager_->GetCurrentDoc();
    TFileDocument* open = IsAbsolutePath(text) ? doc_manager_->FindDocument(text) : nullptr;
    if (!open)
        for (TFileDocument* document : doc_manager_->GetDocuments())
            if (EqualsNoCase(document->GetTitle(), text)) {
                open = document;
                break;
            }
    if (open) {
        Focus(*open);
        recent_files_.SaveMenuChoice(text);
        return;
    }
    // An entry that names no file (a page title left behind, a file removed since) is no page.
    if (!IsAbsolutePath(text) || !FileExists(text)) {
        recent_files_.RemoveMenuChoice(text);
        MessageBox("The file \"" + text + "\" cannot be found. It has been removed from the list of recent files.",
                   LoadString(84), MB_OK | MB_ICONWARNING);
        return;
    }
    CreateThrough(DocTemplate::Html, text);
    recent_files_.SaveMenuChoice(text);
    CloseUntouchedFirstPage(before);
}

void zarnApp::AddFiles(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        const std::string path = MakeAbsolute(file);
        // MatchTemplate keeps "cv.html" an ordinary page, where TemplateLookup would make it a
        // page template. A name that fits no filter gives a negative place and is passed over
        // without a message.
        const int index = doc_manager_->MatchTemplate(path);
        if (index < 0)
            continue;
        if (TFileDocument* open = doc_manager_->FindDocument(path)) {
            MessageBox(LoadString(83), LoadString(84), MB_OK | MB_ICONQUESTION);
            Focus(*open);
            // A file that is already open does not stop the ones after it.
            continue;
        }
        doc_manager_->CreateDoc(index, path, 0);
    }
}

// Call this once the document has its new path, since it is found by that path. If "Document1" was
// saved as "/p/a.html", the entry "Document1" is removed and the path is recorded. An empty path
// changes nothing.
void zarnApp::ReplaceRecentFirst(const std::string& path)
{
    if (TFileDocument* document = path.empty() ? nullptr : doc_manager_->FindDocument(path)) {
        if (auto it = recent_titles_.find(document); it != recent_titles_.end()) {
            recent_files_.RemoveMenuChoice(it->second);
            recent_titles_.erase(it);
        }
    }
    if (!path.empty())
        recent_files_.SaveMenuChoice(path);
}

void zarnApp::ForgetRecentFile(const std::string& title)
{
    recent_files_.RemoveMenuChoice(title);
    // The title goes from the map as well, for every document that carried it, so that list and
    // map stay in step.
    std::erase_if(recent_titles_, [&](const auto& entry) { return entry.second == title; });
}

// Help.

void zarnApp::CmHelpContents()
{
    // CanClose reads this result to decide whether help has to be told to quit.
    help_used_ = WinHelp(help_file_path_, HELP_FINDER);
}

void zarnApp::CmHelpUsing()
{
    help_used_ = WinHelp(help_file_path_, HELP_HELPONHELP);
}

void zarnApp::CmHelpSearch()
{
    help_used_ = WinHelp(help_file_path_, HELP_PARTIALKEY);
}

void zarnApp::CmResumeTips()
{
    // The tips lie beside the main help file: "help/vexu.hlp" leads to "help/restips.hlp".
    help_used_ = WinHelp(PathFolder(help_file_path_) + "restips.hlp", HELP_FINDER);
}

void zarnApp::CmHelpAbout()
{
    RunAboutDialog(&frame_);
}

void zarnApp::CmPreferences()
{
    RunPreferencesDialog(&frame_);
}

void zarnApp::CmInternationalChars()
{
    // The palette is built at first use and then kept. Its callback looks up the view at each
    // character, so typing goes to the page that is current then, not the one that was current
    // when the palette opened; with no page the character is dropped.
    if (!palette_)
        palette_ = std::make_unique<TVirtualKeyboardDlg>(&frame_, [this](unsigned char code) {
            if (zarnWindowView* view = doc_manager_->GetCurrentView()) {
                TCharEvent event;
                event.Char = code;
                view->DispatchChar(event);
            }
        });
    if (palette_->IsWindow())
        return;
    try {
        palette_->Create();
    } catch (const std::exception& e) {
        MessageBox(e.what(), "Virtual Keyboard Exception", MB_OK);
        // The failed palette is thrown away, so the next call builds a new one.
        palette_.reset();
    }
}

bool zarnApp::CeInternationalChars() const
{
    // The command is disabled while the palette is on screen and enabled again once its window is
    // gone.
    return !palette_ || !palette_->IsWindow();
}

void zarnApp::CmSelectFixedFont()
{
    SelectFont(AppKey::FixedFontName, "Select fixed font");
}

void zarnApp::CmSelectPropFont()
{
    SelectFont(AppKey::PropFontName, "Select proportional font");
}

// Serves both font commands: face_key tells which face is chosen, while the height is one setting
// shared by both.
void zarnApp::SelectFont(int face_key, const std::string& caption)
{
    TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT;
    data.LogFont.lfHeight = AppData.GetInt(AppKey::FontSize);
    data.LogFont.SetFaceName(SettingString(face_key));
    AppData.GetColor(AppKey::TextColor, data.Color);
    if (TChooseFontDialog(&frame_, data, caption).Execute() != IDOK)
        return;
    AppData.SetInt(AppKey::FontSize, data.LogFont.lfHeight);
    AppData.SetString(face_key, data.LogFont.lfFaceName);
    // Both faces are read back from the settings after the new one is stored, so the builder gets
    // a complete pair whichever was changed.
    FontBuilder.Init(SettingString(AppKey::PropFontName), SettingString(AppKey::FixedFontName), data.LogFont.lfHeight);
    // The other open pages use the same fonts, so each view is laid out and drawn again, not just
    // the current one.
    for (TFileDocument* document : doc_manager_->GetDocuments())
        if (zarnWindowView* view = doc_manager_->GetView(*document)) {
            view->RequestRelayout();
            view->Invalidate(true);
            view->UpdateWindow();
        }
}

void zarnApp::CmCareerSitesWizard()
{
    // The resume file is updated only after a finished run; leaving the wizard early changes
    // nothing here.
    if (wizard_unavailable_ == 0 && StartResumeDataWizard() == WizardFinished) {
        SetSaveFlag(1);
        UpdateResumeFile();
    }
}

// Move mode.

bool zarnApp::StartMove(TStorageObject* element)
{
    // The element is only pointed at, not owned, so the move must end before its page goes.
    // Clearing the target lets the first element under the pointer be framed.
    moving_ = element;
    move_target_ = nullptr;
    return true;
}

void zarnApp::EndMove()
{
    moving_ = nullptr;
    move_target_ = nullptr;
}

bool zarnApp::CancelMove()
{
    // Noted before EndMove clears it, so the caller learns whether there was a move to cancel.
    const bool was = moving_ != nullptr;
    EndMove();
    return was;
}

TTextClipboard* zarnApp::GetPasteJar()
{
    // Created at the first request and owned by the application, so callers must not delete it or
    // use it after the destructor has run.
    if (!paste_jar_)
        paste_jar_ = std::make_unique<TPasteJar>();
    return paste_jar_.get();
}

void zarnApp::TrackMoveTarget(TStorageObject* element)
{
    // Repeated calls over the same element return here without drawing again.
    if (!moving_ || element == move_target_)
        return;
    // A move goes within one page: the targets are the moved element's page's, framed in its view
    // (in page coordinates, as the view is scrolled).
    TPageView* view = moving_->GetView();
    // A null element is let through and becomes the target, so the pointer can leave one element
    // without entering another. An element of another page keeps the old target.
    if (!view || !view->GetRoot() || (element && element->GetView() != view))
        return;
    std::unique_ptr<TDC> dc = view->GetClientDC();
    const TPoint scroll = view->GetScrollPos();
    const TSize unit = view->GetScrollUnit();
    // The scroll position counts in units: position (0, 5) with units of (10, 20) moves the origin
    // to (0, 100), so elements are drawn at their page coordinates.
    const TPoint origin = dc->SetWindowOrg(TPoint(scroll.x * unit.cx, scroll.y * unit.cy));
    view->GetRoot()->ShowSelection(*dc, element);
    dc->SetWindowOrg(origin);
    // Recorded only after drawing, so move_target_ names the element last passed to ShowSelection.
    move_target_ = element;
}
