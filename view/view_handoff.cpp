// The view hands its page to other programs and services: the browser, the text editor, the
// keywords dialog, web publishing; and it checks the page's links.
#include "view/window_view.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <glib.h>
#include <unistd.h>

#include "model/dialog_factory.h"
#include "model/editor_app.h"
#include "model/link_validation.h"
#include "outside/data_wizard.h"
#include "outside/launcher.h"
#include "outside/publisher.h"
#include "platform/charset.h"
#include "platform/file.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "resources/string_table.h"
#include "settings/app_data.h"

namespace {

// String-table texts.
constexpr int ProductName = 1;
constexpr int SaveBeforePublishing = 37;
constexpr int SaveBeforeBrowser = 85;
constexpr int BrowserWarning = 86;
constexpr int SaveBeforeEditor = 87;
constexpr int EditorWarning = 88;
constexpr int BrowserError = 89;
constexpr int EditorError = 90;
constexpr int BrowserNoMemory = 91;
constexpr int BrowserNotFound = 92;
constexpr int BrowserUnspecified = 93;
constexpr int EditorNoMemory = 95;
constexpr int EditorNotFound = 96;
constexpr int EditorUnspecified = 97;
constexpr int NoEditor = 98;

// The head text is handed to the keywords dialog between these.
constexpr std::string_view HeadStart = "<HEAD>\n";
constexpr std::string_view HeadEnd = "</HEAD>";

void Inform(int text, int caption)
{
    MessageBox(LoadString(text), LoadString(caption), MB_OK | MB_ICONINFORMATION);
}

std::string SettingText(int key)
{
    std::string value;
    AppData.GetString(key, value);
    return value;
}

// The Windows text editor of old settings means the desktop's own.
bool IsDesktopEditor(std::string_view setting)
{
    return CompareNoCase(setting, "NOTEPAD.EXE") == 0 || CompareNoCase(setting, "NOTEPAD") == 0;
}

// The account file's values, read as the publishing commands and their enablers read them.
int Published()
{
    // A missing entry reads as 0, so an account that was never filled in counts as unpublished.
    // The enablers and Publish all go through here, and the file is read again at each call, so no
    // copy of the state can go stale.
    return ProfileGetInt(PublishAccountPath(), "General", "Published", 0);
}

std::string SiteName()
{
    return ProfileGetString(PublishAccountPath(), "General", "Site Name", {}, 260);
}

// The local files a saved page shows: the values of SRC and BACKGROUND as the page writers write
// them (a blank, the name, " = " and the value in double quotes), without scheme or fragment.
void CollectPictures(std::string_view html, std::vector<std::string>& files)
{
    // The match is exact in case and blanks, so markup written in another style is not picked up.
    // For example, SRC = "pics/a.gif#x" after a blank adds pics/a.gif.
    for (std::string_view name : { std::string_view(" SRC = \""), std::string_view(" BACKGROUND = \"") }) {
        for (size_t at = html.find(name); at != std::string_view::npos; at = html.find(name, at + 1)) {
            size_t start = at + name.size();
            size_t end = html.find('"', start);
            // An unclosed quote ends the search for this name only; the outer loop still goes on
            // to the next one.
            if (end == std::string_view::npos)
                break;
            std::string_view value = html.substr(start, end - start);
            // A colon marks a value with a scheme, such as http: or file:, which is not a local
            // file beside the page. The fragment is cut off because it is no part of the file's
            // name.
            if (!value.empty() && value.find(':') == std::string_view::npos)
                files.emplace_back(value.substr(0, value.find('#')));
        }
    }
}

} // namespace

int zarnWindowView::AskSaveBeforeHandOff(int question, int caption)
{
    // An unchanged page needs no question. IDNO lets the callers go on, as they stop only at
    // IDCANCEL.
    if (!dirty_)
        return IDNO;
    int answer = MessageBox(LoadString(question), LoadString(caption), MB_YESNOCANCEL | MB_ICONINFORMATION);
    // A save that was cancelled or failed turns the yes into IDCANCEL, so the caller does not hand
    // over an outdated file. Answering no goes ahead with the file as it was last saved.
    if (answer == IDYES && CmFileSave() != IDYES)
        return IDCANCEL;
    return answer;
}

void zarnWindowView::CmViewInBrowser()
{
    if (AskSaveBeforeHandOff(SaveBeforeBrowser, BrowserWarning) == IDCANCEL)
        return;
    const std::string& path = document_.GetDocPath();
    // The path travels through the settings file: it is stored first, and LaunchURL is then given
    // that file and not the page. Swapping the two steps would launch with the entry of the
    // previous page.
    ProfileWriteString(AppData.IniPath(), "HTTPS", "Current Page", path);
    LaunchURL(AppData.IniPath());
}

void zarnWindowView::CmFilePrint()
{
    // Pages are printed from the browser.
    if (DialogFactory().ExecutePrintDlg(this) == IDOK)
        CmViewInBrowser();
}

void zarnWindowView::OpenSettingsUrl(int key)
{
    std::string address = SettingText(key);
    if (address.empty()) {
        MessageBox("No URL set in .ini file", LoadString(BrowserError), MB_OK | MB_ICONINFORMATION);
        return;
    }
    LaunchBrowser(address);
}

int zarnWindowView::LaunchBrowser(const std::string& address)
{
    // A result above 32 means success, as with the Windows launch functions. A failure is reported
    // to the user here and its code is still returned, so callers need no message of their own.
    std::vector<std::string> command = SplitCommand(SettingText(AppKey::Browser));
    int result;
    // Without a browser command in the settings the launcher opens the address itself. Otherwise
    // the address is added after splitting, as one argument, so blanks in it cannot break it
    // apart.
    if (command.empty()) {
        result = Launcher().OpenUri(address);
    } else {
        command.push_back(address);
        result = Launcher().Run(command);
    }
    if (result > 32)
        return result;
    switch (result) {
    case 0:
    case 11:
        Inform(BrowserNoMemory, BrowserError);
        break;
    case 2:
    case 3:
        Inform(BrowserNotFound, BrowserError);
        // The preferences follow the message, but the launch is not tried again; the user has to
        // repeat the command.
        DialogFactory().ExecutePreferencesDlg(this);
        break;
    case 28:
    case 30:
        MessageBox("Browser application is busy or not answering", LoadString(BrowserError),
                   MB_OK | MB_ICONINFORMATION);
        break;
    default:
        Inform(BrowserUnspecified, BrowserError);
        break;
    }
    return result;
}

void zarnWindowView::CmViewHtmlText()
{
    if (AskSaveBeforeHandOff(SaveBeforeEditor, EditorWarning) == IDCANCEL)
        return;
    std::string setting = SettingText(AppKey::TextEditor);
    std::vector<std::string> command = SplitCommand(setting);
    // Unlike the browser, the editor has no fallback for an empty setting, so the command ends in
    // the preferences.
    if (command.empty()) {
        Inform(NoEditor, EditorError);
        DialogFactory().ExecutePreferencesDlg(this);
        return;
    }
    const std::string& path = document_.GetDocPath();
    int result;
    // Only the bare name is redirected to the desktop's editor. With a switch after it the setting
    // splits into two parts and is run as an ordinary command.
    if (command.size() == 1 && IsDesktopEditor(command[0])) {
        result = Launcher().OpenInTextEditor(path);
    } else {
        command.push_back(path);
        result = Launcher().Run(command);
    }
    if (result > 32)
        return;
    switch (result) {
    case 0:
    case 8:
        Inform(EditorNoMemory, EditorError);
        break;
    case 2:
    case 3:
        Inform(EditorNotFound, EditorError);
        DialogFactory().ExecutePreferencesDlg(this);
        break;
    default:
        Inform(EditorUnspecified, EditorError);
        break;
    }
}

void zarnWindowView::CmSearchKeywords()
{
    if (!DataWizardAvailable() || document_.GetDocPath().empty()) {
        MessageBox("Please save document before setting keywords", "Warning", MB_OK);
        return;
    }
    // The file holds the page's head text, so it is the user's alone and is made where only
    // mkstemp can name it.
    std::string name = std::string(g_get_tmp_dir()) + "/MetaXXXXXX";
    // mkstemp fills in the six X characters in place, so name holds the real path from here on.
    // The descriptor is not needed, as the steps below work by name.
    int fd = mkstemp(name.data());
    if (fd < 0)
        return;
    close(fd);
    // This is a reference to the root's own text, so the assignment below changes the page itself.
    std::string& head = root_->GetHeadText();
    std::string bytes = std::string(HeadStart) + head + std::string(HeadEnd);
    // The steps run in this order and stop at the first failure, so the page keeps its head text
    // and its clean state unless the file was written, the dialog answered 1 and the result could
    // be read. The read reuses bytes, replacing the text that was sent.
    if (WriteFileAtomic(name, bytes, nullptr, 0600) && InsertKeywordsDialog(name) == 1
        && ReadFileBytes(name, bytes)) {
        head = HeadTextFromKeywordsFile(bytes);
        dirty_ = 1;
        Invalidate(true);
    }
    // The file is removed on success, cancel and failure alike, since it holds page content.
    std::remove(name.c_str());
}

std::string zarnWindowView::HeadTextFromKeywordsFile(std::string_view bytes)
{
    // The marker is compared without its line break, so it is still recognised when the dialog
    // changed or dropped the break. Shorter or empty input just fails to match, because substr
    // stops at the end of the text.
    constexpr std::string_view Start = HeadStart.substr(0, HeadStart.size() - 1);
    if (CompareNoCase(bytes.substr(0, Start.size()), Start) == 0) {
        bytes.remove_prefix(Start.size());
        if (!bytes.empty() && bytes.front() == '\n')
            bytes.remove_prefix(1);
    }
    // The last "</HEAD>", in any case, ends what the dialog gave back.
    for (size_t end = bytes.size(); end >= HeadEnd.size(); --end) {
        if (CompareNoCase(bytes.substr(end - HeadEnd.size(), HeadEnd.size()), HeadEnd) == 0) {
            bytes = bytes.substr(0, end - HeadEnd.size());
            break;
        }
    }
    return std::string(bytes);
}

void zarnWindowView::Publish(int mode)
{
    // Mode 0 is an update, which needs an earlier publication; without one it becomes mode 1, the
    // same as the first-time command.
    if (mode == 0 && Published() == 0)
        mode = 1;
    if (dirty_ || document_.GetDocPath().empty()) {
        int answer = MessageBox(document_.GetTitle() + LoadString(SaveBeforePublishing), LoadString(ProductName),
                                MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        // A save that is cancelled or fails publishes nothing: the site would get an old page
        // or none.
        if (answer == IDYES && CmFileSave() != IDYES)
            return;
    }
    // After a no, a page that was saved before is published as it stands on disk, while one
    // without a path ends here.
    const std::string& path = document_.GetDocPath();
    if (path.empty())
        return;
    // The pages it links to, and the pictures the last save put beside it.
    std::vector<std::string> files;
    root_->CollectLinkedFiles(files);
    // The pictures are taken from the saved file, not from the elements, so their names are those
    // the site's visitors will request. If the file cannot be read, the linked files are still
    // published.
    std::string html;
    if (ReadFileBytes(path, html))
        CollectPictures(html, files);
    // Relative names count from the page's folder, whatever the working folder is at the moment.
    const std::string folder = PathFolder(path);
    for (std::string& file : files)
        file = MakeAbsolute(file, folder);
    UX_Publish(mode, path, files);
}

void zarnWindowView::CmPublishFirstTime() { Publish(1); }
void zarnWindowView::CmPublishTrial() { Publish(2); }
void zarnWindowView::CmUpdateWebSite() { Publish(0); }
void zarnWindowView::CmChangeAccountInfo() { UX_ChangeAccountInformation(); }
void zarnWindowView::CmCloseAccount() { UX_CloseAccount(); }

bool zarnWindowView::CePublishFirstTime() const { return Published() == 0; }
bool zarnWindowView::CeUpdateWebSite() const { return Published() != 0; }
bool zarnWindowView::CeViewSiteUrl() const { return !SiteName().empty(); }
bool zarnWindowView::CeWebPagePassword() const { return !document_.GetDocPath().empty(); }

void zarnWindowView::CmViewSiteUrl()
{
    DialogFactory().ExecuteSiteUrlDlg(this, SiteName());
}

void zarnWindowView::CmWebPagePassword()
{
    const std::string& path = document_.GetDocPath();
    // The page counts as changed only after OK; a cancelled dialog leaves its state alone.
    if (!path.empty() && DialogFactory().ExecutePasswordDlg(this, path) == IDOK)
        SetDirty();
}

void zarnWindowView::CmValidateLinks()
{
    ValidatePageLinks(*this, document_.GetTitle());
}
