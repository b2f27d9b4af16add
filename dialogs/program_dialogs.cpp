/*
 * Runs the program's small dialogs over the settings in AppData and the caller's own data.
 * Constructors wire the buttons and edit limits; SetupWindow then fills the controls from the
 * settings, the product strings or the caller's link. The preferences and the background picture
 * write their values back only in CmOk, just before the dialog ends. The Run functions keep the
 * dialog object on the stack while Execute runs and pass on its result, if there is one. The
 * palette instead reports characters through a callback and stores its place when its window goes.
 */
#include "dialogs/program_dialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "outside/image_chooser.h"
#include "platform/brush.h"
#include "platform/dc.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/system_metrics.h"
#include "platform/virtual_keys.h"
#include "resources/product_version.h"
#include "resources/program_dialogs.h"
#include "resources/string_table.h"
#include "settings/app_data.h"

namespace {

// Help topics.
constexpr int PreferencesHelp = 155;
constexpr int PaletteHelpTopic = 54;

// Strings.
constexpr int BadCharNotice = 77;
constexpr int BadCharsNotice = 78;
constexpr int FileNameWarning = 82;

class TWelcomeDlg : public TDialog {
public:
    explicit TWelcomeDlg(TWindow* parent) : TDialog(parent, DialogWelcome)
    {
        // The first entry names std::pair so that the list's type can be deduced; the rest can
        // then be plain braces. Each handler copies its result, because the loop variable is gone
        // by the time a button is pressed.
        for (auto [id, result] : { std::pair{ 101, WelcomeChoice::Template }, { 105, WelcomeChoice::New },
                                   { 103, WelcomeChoice::Open }, { 102, WelcomeChoice::Wizard },
                                   { 104, WelcomeChoice::Exit } })
            OnCommand(id, [this, result] { EndDialog(result); });
        // The banner: the product's name on the button face.
        Button(106).SetDrawItem([](TDC& dc, const TRect& rect) {
            dc.FillRect(rect, TBrush(GetSysColor(COLOR_BTNFACE)));
            // Without this the text would paint its own background box over the fill.
            dc.SetBkMode(TRANSPARENT);
            // Centres a strip 13 units high: in a rectangle 33 high the text starts 10 below the
            // top.
            dc.TextOut(rect.left + 8, rect.top + (rect.Height() - 13) / 2, ProductName);
        });
    }
};

// The credits, reached from the About box.
class TEasterEggDlg : public TDialog {
public:
    explicit TEasterEggDlg(TWindow* parent) : TDialog(parent, DialogCredits) { }
};

class TUserOptionsDlg : public TDialog {
public:
    explicit TUserOptionsDlg(TWindow* parent) : TDialog(parent, DialogPreferences)
    {
        Edit(152).SetTextLimit(256);
        OnCommand(154, [this] { CmBrowseEditor(); });
        SetHelpContext(PreferencesHelp);
    }

protected:
    void SetupWindow() override
    {
        std::string editor;
        AppData.GetString(AppKey::TextEditor, editor);
        Edit(152).SetText(editor);
        // Any nonzero setting shows as checked, and OK stores it again as 1.
        CheckBox(158).SetCheck(AppData.GetInt(AppKey::NotifyOnDelete) ? BF_CHECKED : BF_UNCHECKED);
        CheckBox(159).SetCheck(AppData.GetInt(AppKey::MaximizeChild) ? BF_CHECKED : BF_UNCHECKED);
    }
    void CmOk() override
    {
        AppData.SetString(AppKey::TextEditor, Edit(152).GetText(256));
        AppData.SetInt(AppKey::NotifyOnDelete, CheckBox(158).IsChecked() ? 1 : 0);
        AppData.SetInt(AppKey::MaximizeChild, CheckBox(159).IsChecked() ? 1 : 0);
        EndDialog(IDOK);
    }

private:
    // The chosen program goes into the edit; only OK stores it. Programs here mostly have no
    // extension: "Other files" lists every file, and no extension is added to a chosen name.
    void CmBrowseEditor()
    {
        TOpenSaveDialog::TData data;
        data.Flags = OFN_HIDEREADONLY | OFN_LONGNAMES | OFN_EXPLORER;
        data.Filter = "EXE Files (*.exe)|*.exe|Other files (*.*)|*";
        // Leaving the file dialog without a choice keeps the text that is in the edit.
        if (TFileOpenDialog(this, data, "Select Text Editor Application").Execute() == IDOK)
            Edit(152).SetText(data.FileName);
    }
};

// Whether most web servers take the character in a file name.
bool ServerSafe(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // above 127 can have.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '_' || c == '-' || c == '.' || c == '+';
}

// Puts the two texts in place of the first two "%s" of the format, in order. The search goes on in
// the format behind each placeholder, not in the inserted text, so a "%s" inside a file name stays
// as it is. A format with fewer placeholders just leaves the remaining texts out.
std::string Format(const std::string& format, const std::string& first, const std::string& second)
{
    std::string text;
    size_t from = 0;
    const std::string* args[] = { &first, &second };
    for (const std::string* arg : args) {
        size_t at = format.find("%s", from);
        if (at == std::string::npos)
            break;
        text += format.substr(from, at - from) + *arg;
        from = at + 2;
    }
    return text + format.substr(from);
}

// Edits the caller's link through a reference, which is assigned only in CmOk.
class TBGImageDlg : public TDialog {
public:
    TBGImageDlg(TWindow* parent, std::string& link) : TDialog(parent, DialogBackgroundImage), link_(link)
    {
        Edit(101).SetTextLimit(255);
        OnCommand(102, [this] { CmBrowse(); });
    }

protected:
    void SetupWindow() override { Edit(101).SetText(link_); }
    void CmOk() override
    {
        std::string typed = Edit(101).GetText(255);
        // The name and extension, after the last folder separator.
        size_t name = typed.find_last_of("/\\");
        // Only the name is checked, not the folders: in "img/my pic.gif" the separator is at 3,
        // the name starts at 4, and the proposal becomes "img/my_pic.gif".
        name = name == std::string::npos ? 0 : name + 1;
        std::string proposal = typed;
        int unsafe = 0;
        for (size_t i = name; i < proposal.size(); ++i) {
            if (!ServerSafe(proposal[i])) {
                proposal[i] = '_';
                ++unsafe;
            }
        }
        // The notice only informs: whatever the user answers, the typed link is used and not the
        // proposal.
        if (unsafe > 0)
            MessageBox(Format(LoadString(unsafe == 1 ? BadCharNotice : BadCharsNotice), typed, proposal),
                       LoadString(FileNameWarning), MB_OK | MB_ICONINFORMATION);
        // Kept as typed, case included: the file system tells a name's cases apart, so a link
        // in lower case would miss the file.
        link_ = typed;
        // An empty link is accepted and clears the caller's link, but the remembered folder then
        // stays.
        if (!link_.empty())
            AppData.SetFolderFromPath(AppKey::BackgroundFolder, link_);
        EndDialog(IDOK);
    }

private:
    // The chooser runs in the background folder, and only when the program could go there and
    // come back.
    void CmBrowse()
    {
        std::string fileName = " ";
        std::string folder;
        AppData.GetString(AppKey::BackgroundFolder, folder);
        std::error_code error;
        std::filesystem::path current = std::filesystem::current_path(error);
        if (error || folder.empty())
            return;
        // The current folder belongs to the whole process, so it is changed only after the old one
        // was read and can be put back.
        std::filesystem::current_path(folder, error);
        if (error)
            return;
        if (ImageChooser(fileName, "", this))
            Edit(101).SetText(fileName);
        // Runs whether or not a picture was chosen; otherwise relative paths elsewhere in the
        // program would resolve against the picture folder.
        std::filesystem::current_path(current, error);
    }

    std::string& link_;
};

} // namespace

zarnAboutDlg::zarnAboutDlg(TWindow* parent) : TDialog(parent, DialogAbout) { }

void zarnAboutDlg::SetupWindow()
{
    std::string name = ProductName, version = ProductVersion;
    // The control's own text becomes the middle part, cut to 127 characters: "Version" turns into
    // name, "Version", number. If the name or the number is empty, the text stays as it was.
    if (!name.empty() && !version.empty())
        Static(6000).SetText(name + " " + Static(6000).GetText().substr(0, 127) + " " + version);
    Static(6001).SetText(ProductCopyright);
    Static(6002).SetText(ProductSpecialBuild);
}

void zarnAboutDlg::EvRButtonDblClk(const TMouseEvent& event)
{
    if (event.Shift() || event.Control())
        TEasterEggDlg(this).Execute();
}

TVirtualKeyboardDlg::TVirtualKeyboardDlg(TWindow* parent, TTypeChar type)
    : TDialog(parent, DialogCharPalette), type_(std::move(type))
{
    SetBkgndColor(GetSysColor(COLOR_BTNFACE));
    // The range stops before PaletteHelp, which has its own handler. The commands are wired once
    // for the object, while SetupWindow runs for its window. The callback must hold a function,
    // since calling an empty one throws.
    for (int id = PaletteFirstChar; id < PaletteHelp; ++id)
        OnCommand(id, [this, id] { type_(PaletteCode(id)); });
    OnCommand(PaletteHelp, [this] { CmHelp(); });
    SetHelpContext(PaletteHelpTopic);
}

void TVirtualKeyboardDlg::SetupWindow()
{
    // A stored place is kept on the screen; none (-1) centres the palette.
    TRect rect = GetWindowRect();
    int screenX = GetSystemMetrics(SM_CXSCREEN), screenY = GetSystemMetrics(SM_CYSCREEN);
    int x = AppData.GetInt(AppKey::PaletteX), y = AppData.GetInt(AppKey::PaletteY);
    // On a screen 1920 wide, a palette 300 wide is centred at 810, and a stored 1800 is pulled
    // back to 1620. The inner max keeps the upper bound from falling below 0 for a palette wider
    // than the screen, as std::clamp needs ordered bounds.
    x = x < 0 ? (screenX - rect.Width()) / 2 : std::clamp(x, 0, std::max(0, screenX - rect.Width()));
    y = y < 0 ? (screenY - rect.Height()) / 2 : std::clamp(y, 0, std::max(0, screenY - rect.Height()));
    MoveWindow({ x, y });
}

// Reads the place while the window still exists. A negative coordinate is stored as it is, and
// SetupWindow then centres the palette on that axis.
void TVirtualKeyboardDlg::CleanupWindow()
{
    TRect rect = GetWindowRect();
    AppData.SetInt(AppKey::PaletteX, rect.left);
    AppData.SetInt(AppKey::PaletteY, rect.top);
}

int RunWelcomeDialog(TWindow* parent)
{
    return TWelcomeDlg(parent).Execute();
}

void RunAboutDialog(TWindow* parent)
{
    zarnAboutDlg(parent).Execute();
}

int RunPreferencesDialog(TWindow* parent)
{
    return TUserOptionsDlg(parent).Execute();
}

int RunBackgroundImageDialog(TWindow* parent, std::string& link)
{
    return TBGImageDlg(parent, link).Execute();
}
