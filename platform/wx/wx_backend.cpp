// The wx backend: message boxes, menus, common dialogs, timers, posted calls and the clipboard.
#include "platform/wx/wx_backend.h"

#include <clocale>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/caret.h"
#include "platform/charset.h"
#include "platform/choose_dialogs.h"
#include "platform/dialog.h"
#include "platform/property_sheet.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "platform/wx/wx_dialog.h"
#include "platform/wx/wx_text.h"
#include "platform/wx/wx_window_peer.h"

namespace {

// The wx backend now installed, not owned: Install sets it and the destructor clears it. Current()
// answers from here.
TWxBackend* current = nullptr;

// Text from wx back into the program's Windows-1252 bytes. File paths do not come this way:
// RunFileDialog keeps them in UTF-8.
std::string FromWx(const wxString& text)
{
    return Utf8ToCp1252(text.utf8_string());
}

// A wx timer that fires a TTimer; notifying counts the notifications running (a call may stop
// its own timer, whose wx timer must outlive its Notify).
class TCallTimer : public wxTimer {
public:
    // Keeps bare references, so a running TTimer has to be stopped before it is destroyed, and the
    // counter's backend must outlive this timer.
    TCallTimer(TTimer& timer, int& notifying) : timer_(timer), notifying_(notifying) { }
    void Notify() override
    {
        // A count rather than a flag: Fire may open a modal dialog, whose event loop can let other
        // timers notify before this one returns. TimerStopped deletes wx timers at once while the
        // count is 0.
        ++notifying_;
        timer_.Fire();
        --notifying_;
    }

private:
    TTimer& timer_;
    int& notifying_;
};

// Each pattern of a filter in both cases, as GTK compares patterns with case: "*.htm" becomes
// "*.htm;*.HTM".
std::string BothCases(const std::string& patterns)
{
    std::string out;
    size_t start = 0;
    // The bound includes the size itself, so the piece after the last ";" is taken too; an empty
    // piece adds nothing, as empty variants are dropped below.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        const std::string one = patterns.substr(start, end - start);
        // The pattern as written comes first, then lower and upper case. The ";" put around both
        // sides of the search makes it compare whole patterns: "*.htm" is not taken as present
        // because "*.html" is. "*.Htm" gives "*.Htm;*.htm;*.HTM", while "*.*" stays a single
        // pattern.
        for (const std::string& variant : { one, ToLowerAscii(one), ToUpperAscii(one) })
            if (!variant.empty() && (";" + out + ";").find(";" + variant + ";") == std::string::npos)
                out += (out.empty() ? "" : ";") + variant;
        start = end + 1;
    }
    return out;
}

// Builds wx's form of the filter, "description|patterns|description|patterns", with the pairs in
// the order SplitFilter gives them, so a filter index means the same entry on both sides.
wxString Wildcard(const std::string& filter)
{
    std::string wildcard;
    for (const auto& [description, patterns] : TOpenSaveDialog::SplitFilter(filter))
        wildcard += (wildcard.empty() ? "" : "|") + description + "|" + BothCases(patterns);
    return WxText(wildcard);
}

// Shared by the open and save dialogs. The data is written only after OK; on Cancel the caller's
// file name and filter index stay as they were.
int RunFileDialog(wxWindow* parent, const std::string& title, TOpenSaveDialog::TData& data, bool open)
{
    long style = open ? wxFD_OPEN : wxFD_SAVE;
    if (!open && (data.Flags & OFN_OVERWRITEPROMPT))
        style |= wxFD_OVERWRITE_PROMPT;
    if (open && (data.Flags & OFN_FILEMUSTEXIST))
        style |= wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(parent, WxText(title), wxString::FromUTF8(data.InitialDir), wxString::FromUTF8(data.FileName),
                        Wildcard(data.Filter), style);
    // The program counts filters from 1 and wx from 0: FilterIndex 2 selects wx's filter 1, and
    // the way back adds 1 again. At 0 wx keeps its own first choice.
    if (data.FilterIndex > 0)
        dialog.SetFilterIndex(data.FilterIndex - 1);
    if (dialog.ShowModal() != wxID_OK)
        return IDCANCEL;
    data.FileName = dialog.GetPath().utf8_string();
    data.FilterIndex = dialog.GetFilterIndex() + 1;
    return IDOK;
}

// Overloads that take colours rather than text across, so the dialogs below convert both with the
// same pair of names.
wxColour WxText(TColor c)
{
    return wxColour(c.Red(), c.Green(), c.Blue());
}

TColor FromWx(const wxColour& c)
{
    return TColor(c.Red(), c.Green(), c.Blue());
}

// Pixel heights at the 96 dots per inch the program lays out at, and points.
constexpr int Dpi = 96;

} // namespace

TWxBackend::TWxBackend()
{
    // The metric is negative where the desktop does not tell it. That and 0 both become 500 ms
    // here; a caret that does not blink is asked for through SetCaretBlinkTime(0).
    const int blink = wxSystemSettings::GetMetric(wxSYS_CARET_ON_MSEC);
    caret_blink_ = blink > 0 ? unsigned(blink) : 500;
}

TWxBackend::~TWxBackend()
{
    // Uninstalls only itself: if another wx backend has been installed since, that one stays in
    // place.
    if (current == this) {
        current = nullptr;
        SetBackend(nullptr);
    }
}

void TWxBackend::Install()
{
    // This has to come before the LC_NUMERIC call, because LC_ALL sets the numeric category as
    // well and would undo it.
    std::setlocale(LC_ALL, "");
    // Numbers in files and settings are read and written with a point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    current = this;
    SetBackend(this);
}

TWxBackend* TWxBackend::Current()
{
    return current;
}

void TWxBackend::SetCaretBlinkTime(unsigned ms)
{
    caret_blink_ = ms;
    // The focused window's peer is told at once, so that it can take up the new rate.
    if (TWxWindowPeer* peer = TWxWindowPeer::Of(TWindow::Focus()))
        peer->CaretChanged();
}

// Without a window the focused one stands in. The dialog is parented by the top-level window
// around the peer's canvas, not by the canvas itself; where there is no peer, the application's
// top window serves.
wxWindow* TWxBackend::DialogParent(TWindow* window)
{
    if (!window)
        window = TWindow::Focus();
    TWxWindowPeer* peer = TWxWindowPeer::Of(window);
    return peer ? wxGetTopLevelParent(peer->GetCanvas()) : wxTheApp->GetTopWindow();
}

// Maps the Windows button sets onto the sets wx has, relabelling where the words differ, and maps
// wx's answer back to the Windows result.
int TWxBackend::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    long style = 0;
    const unsigned buttons = flags & MB_TYPEMASK;
    const unsigned def = flags & MB_DEFMASK;
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL: style = wxOK | wxCANCEL | (def == MB_DEFBUTTON2 ? wxCANCEL_DEFAULT : 0); break;
    case MB_YESNOCANCEL:
    // Abort, Retry and Ignore borrow the places of Yes, No and Cancel, so MB_DEFBUTTON2 makes
    // Retry the default and MB_DEFBUTTON3 Ignore.
    case MB_ABORTRETRYIGNORE:
        style = wxYES_NO | wxCANCEL | (def == MB_DEFBUTTON2 ? wxNO_DEFAULT : 0) | (def == MB_DEFBUTTON3 ? wxCANCEL_DEFAULT : 0);
        break;
    case MB_YESNO: style = wxYES_NO | (def == MB_DEFBUTTON2 ? wxNO_DEFAULT : 0); break;
    default: style = wxOK; break;
    }
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONEXCLAMATION: style |= wxICON_WARNING; break;
    case MB_ICONASTERISK: style |= wxICON_INFORMATION; break;
    default: break;
    }
    wxMessageDialog box(DialogParent(nullptr), WxText(text), WxText(caption), style);
    if (buttons == MB_RETRYCANCEL)
        box.SetOKCancelLabels(wxString::FromUTF8("&Retry"), wxString::FromUTF8("Cancel"));
    if (buttons == MB_ABORTRETRYIGNORE)
        box.SetYesNoCancelLabels(wxString::FromUTF8("&Abort"), wxString::FromUTF8("&Retry"), wxString::FromUTF8("&Ignore"));
    const int answer = box.ShowModal();
    // Undoes the borrowing of the three buttons. Esc and the close box come back as Cancel and
    // therefore mean Ignore.
    if (buttons == MB_ABORTRETRYIGNORE)
        return answer == wxID_YES ? IDABORT : answer == wxID_NO ? IDRETRY : IDIGNORE;
    switch (answer) {
    case wxID_OK: return buttons == MB_RETRYCANCEL ? IDRETRY : IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default:
        // Esc or the close box: Cancel, or No in a box without Cancel, or OK in a box with OK alone.
        if (buttons == MB_YESNO)
            return IDNO;
        return buttons == MB_OK ? IDOK : IDCANCEL;
    }
}

// Runs the menu modally and returns the chosen command's id, or 0 when the user chose nothing or
// there is no window to show it over. The caller carries out the command.
int TWxBackend::TrackPopupMenu(const TPopupMenu& menu, unsigned, const TPoint& screen)
{
    TWxWindowPeer* peer = TWxWindowPeer::Of(TWindow::Focus());
    wxWindow* owner = peer ? peer->GetCanvas() : wxTheApp->GetTopWindow();
    if (!owner)
        return 0;
    wxMenu popup;
    for (const TMenuItem& item : menu.GetItems()) {
        if (item.flags & MF_SEPARATOR) {
            popup.AppendSeparator();
            continue;
        }
        // Only a checked item is made checkable, because wx allows Check just on such items; an
        // unchecked one is appended as a plain item.
        wxMenuItem* added = (item.flags & MF_CHECKED) ? popup.AppendCheckItem(item.id, WxText(item.text))
                                                      : popup.Append(item.id, WxText(item.text));
        if (item.flags & MF_CHECKED)
            added->Check(true);
        if (item.flags & MF_GRAYED)
            added->Enable(false);
    }
    // The program gives the place in screen coordinates, while wx expects them relative to the
    // owner window.
    const int chosen = owner->GetPopupMenuSelectionFromUser(popup, owner->ScreenToClient(wxPoint(screen.x, screen.y)));
    return chosen == wxID_NONE ? 0 : chosen;
}

// Asks for the key's state at this moment, not at the last event. Only the keys listed are mapped;
// other codes read as not pressed.
bool TWxBackend::IsKeyDown(unsigned key)
{
    switch (key) {
    case VK_SHIFT: return wxGetKeyState(WXK_SHIFT);
    case VK_CONTROL: return wxGetKeyState(WXK_RAW_CONTROL);
    case VK_MENU: return wxGetKeyState(WXK_ALT);
    case VK_F1: return wxGetKeyState(WXK_F1);
    default: return false;
    }
}

void TWxBackend::CaretChanged(const TCaret& caret)
{
    if (TWxWindowPeer* peer = TWxWindowPeer::Of(caret.GetWindow()))
        peer->CaretChanged();
}

int TWxBackend::FileSaveDialog(TFileSaveDialog& dialog)
{
    return RunFileDialog(DialogParent(dialog.GetParent()), dialog.GetTitle(), dialog.GetData(), false);
}

int TWxBackend::FileOpenDialog(TFileOpenDialog& dialog)
{
    return RunFileDialog(DialogParent(dialog.GetParent()), dialog.GetTitle(), dialog.GetData(), true);
}

// Takes the colour and the sixteen custom colours in and, after OK, back out. On Cancel the
// dialog's data is left alone, the custom colours included.
int TWxBackend::ChooseColor(TChooseColorDialog& dialog)
{
    TChooseColorDialog::TData& data = dialog.GetData();
    wxColourData colours;
    colours.SetChooseFull((data.Flags & CC_FULLOPEN) != 0);
    if (data.Flags & CC_RGBINIT)
        colours.SetColour(WxText(data.Color));
    if (data.CustColors)
        for (int i = 0; i < 16; ++i)
            colours.SetCustomColour(i, WxText((*data.CustColors)[size_t(i)]));
    wxColourDialog box(DialogParent(dialog.GetParent()), &colours);
    if (!dialog.GetTitle().empty())
        box.SetTitle(WxText(dialog.GetTitle()));
    if (box.ShowModal() != wxID_OK)
        return IDCANCEL;
    const wxColourData& chosen = box.GetColourData();
    data.Color = FromWx(chosen.GetColour());
    // A custom colour the user never set is not valid in wx; its slot in the program's array keeps
    // the former value.
    if (data.CustColors)
        for (int i = 0; i < 16; ++i)
            if (chosen.GetCustomColour(i).IsOk())
                (*data.CustColors)[size_t(i)] = FromWx(chosen.GetCustomColour(i));
    return IDOK;
}

// Converts between the LOGFONT's pixel heights and wx's points at 96 dots per inch, in both
// directions. On Cancel the dialog's data stays unchanged.
int TWxBackend::ChooseFont(TChooseFontDialog& dialog)
{
    TChooseFontDialog::TData& data = dialog.GetData();
    const LOGFONT& in = data.LogFont;
    wxFontData fonts;
    fonts.EnableEffects((data.Flags & CF_EFFECTS) != 0);
    fonts.SetColour(WxText(data.Color));
    if (data.Flags & CF_INITTOLOGFONTSTRUCT) {
        // The sign of the height is dropped and 0 stands for 16 pixels. The next line rounds to
        // whole points, at least 1: 16 pixels are (16 * 72 + 48) / 96 = 12 points, 13 pixels are
        // 10.
        const int pixels = in.lfHeight < 0 ? -in.lfHeight : in.lfHeight > 0 ? in.lfHeight : 16;
        wxFontInfo info(std::max(1, (pixels * 72 + Dpi / 2) / Dpi));
        info.FaceName(WxText(in.lfFaceName)).Italic(in.lfItalic != 0).Underlined(in.lfUnderline != 0)
            .Strikethrough(in.lfStrikeOut != 0);
        wxFont font(info);
        font.SetNumericWeight(in.lfWeight > 0 ? in.lfWeight : FW_NORMAL);
        fonts.SetInitialFont(font);
    }
    wxFontDialog box(DialogParent(dialog.GetParent()), fonts);
    if (!dialog.GetTitle().empty())
        box.SetTitle(WxText(dialog.GetTitle()));
    if (box.ShowModal() != wxID_OK)
        return IDCANCEL;
    const wxFontData& chosen = box.GetFontData();
    const wxFont font = chosen.GetChosenFont();
    LOGFONT& out = data.LogFont;
    const double points = font.GetFractionalPointSize();
    // Written back as a negative height, rounded: 12 points give -16, and 10 points give 13.33
    // pixels, so -13, which reads back as 10 points the next time.
    out.lfHeight = -int(points * Dpi / 72 + 0.5);
    out.lfWeight = font.GetNumericWeight();
    out.lfItalic = font.GetStyle() != wxFONTSTYLE_NORMAL;
    out.lfUnderline = font.GetUnderlined();
    out.lfStrikeOut = font.GetStrikethrough();
    out.SetFaceName(FromWx(font.GetFaceName()));
    // In tenths of a point: 10.5 points are stored as 105.
    data.PointSize = int(points * 10 + 0.5);
    if (data.Flags & CF_EFFECTS)
        data.Color = FromWx(chosen.GetColour());
    return IDOK;
}

int TWxBackend::ExecuteDialog(TDialog& dialog)
{
    // The parent passed here is a fallback: WxExecuteDialog prefers the window of a shown dialog
    // found up the parent chain.
    return WxExecuteDialog(dialog, DialogParent(dialog.GetParent()));
}

void TWxBackend::ShowModelessDialog(TDialog& dialog)
{
    WxShowModelessDialog(dialog, DialogParent(dialog.GetParent()));
}

int TWxBackend::ExecutePropertySheet(TPropertySheet& sheet)
{
    return WxExecutePropertySheet(sheet, DialogParent(sheet.GetParent()));
}

// The program's own maker is asked first; when it answers null, or none is set, the window gets a
// plain peer. That peer's canvas goes inside the parent's canvas, so a parent needs its peer
// before its children get theirs.
std::unique_ptr<TWindowPeer> TWxBackend::CreatePeer(TWindow& window)
{
    if (peer_maker_)
        if (std::unique_ptr<TWindowPeer> made = peer_maker_(window))
            return made;
    TWxWindowPeer* parent = TWxWindowPeer::Of(window.GetParent());
    return std::make_unique<TWxWindowPeer>(window, parent ? parent->GetCanvas() : nullptr);
}

void TWxBackend::TimerStarted(TTimer& timer)
{
    // With no notification running, no retired timer can still be on the call stack, so this is a
    // moment to delete them.
    if (notifying_ == 0)
        retired_.clear();
    auto& slot = timers_[&timer];
    if (slot)
        retired_.push_back(std::move(slot));
    slot = std::make_unique<TCallTimer>(timer, notifying_);
    // An interval of 0 is raised to 1 ms. A one-shot timer's entry stays in the map after it has
    // fired, until the TTimer is stopped.
    slot->Start(int(std::max(timer.GetInterval(), 1u)), timer.IsRepeating() ? wxTIMER_CONTINUOUS : wxTIMER_ONE_SHOT);
}

void TWxBackend::TimerStopped(TTimer& timer)
{
    auto found = timers_.find(&timer);
    if (found == timers_.end())
        return;
    // Stopped before it is set aside, since a retired timer lives on for a while and would
    // otherwise go on firing its TTimer.
    found->second->Stop();
    // Inside a notification the wx timer may be the one notifying: it goes later.
    if (notifying_ == 0)
        retired_.clear();
    else
        retired_.push_back(std::move(found->second));
    // Outside a notification this deletes the wx timer; inside one the entry is already empty, as
    // the timer has moved to retired_.
    timers_.erase(found);
}

// The call runs later from the event loop, not inside Post, so an event handler can use it for
// work that must wait until the handler has returned.
void TWxBackend::Post(std::function<void()> call)
{
    wxTheApp->CallAfter(std::move(call));
}

// wxGTK waits for the clipboard owner's answer in an event loop of its own; a menu or tool-bar
// update that asks the clipboard from that loop finds it open, where wx would assert and the
// question never return. Such a nested question is not asked: no text, no data, no copy.
namespace {
bool ClipboardInUse()
{
    return wxTheClipboard->IsOpened();
}
} // namespace

void TWxBackend::SetClipboard(TClipboardKind kind, const TClipboardData& data)
{
    if (ClipboardInUse())
        return;
    // Which selection is meant is a setting of the one shared clipboard object. It is chosen
    // before opening and put back at the end, so that other users of wxTheClipboard get the
    // ordinary clipboard.
    wxTheClipboard->UsePrimarySelection(kind == TClipboardKind::Primary);
    if (wxTheClipboard->Open()) {
        // Nothing is deleted here: the composite owns the objects added to it, and the clipboard
        // takes over the composite with SetData.
        auto* both = new wxDataObjectComposite;
        if (data.Html) {
            auto* html = new wxCustomDataObject(wxDataFormat(ClipboardHtmlMimeType));
            html->SetData(data.Html->size(), data.Html->data());
            both->Add(html, true);
        }
        // The HTML is the preferred format where there is some; the text is preferred only when it
        // comes alone.
        if (data.Utf8Text)
            both->Add(new wxTextDataObject(wxString::FromUTF8(*data.Utf8Text)), !data.Html);
        wxTheClipboard->SetData(both);
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
}

// A format that is not offered or cannot be fetched leaves its field unset; if the clipboard
// cannot be opened, both are. Callers must check each field before using it.
TClipboardData TWxBackend::GetClipboard(TClipboardKind kind)
{
    TClipboardData data;
    if (ClipboardInUse())
        return data;
    wxTheClipboard->UsePrimarySelection(kind == TClipboardKind::Primary);
    if (wxTheClipboard->Open()) {
        const wxDataFormat format(ClipboardHtmlMimeType);
        if (wxTheClipboard->IsSupported(format)) {
            wxCustomDataObject html(format);
            // Built with its explicit size, because custom data is plain bytes with no terminating
            // null to rely on.
            if (wxTheClipboard->GetData(html))
                data.Html = std::string(static_cast<const char*>(html.GetData()), html.GetSize());
        }
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
            wxTextDataObject text;
            if (wxTheClipboard->GetData(text))
                data.Utf8Text = text.GetText().utf8_string();
        }
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
    return data;
}

bool TWxBackend::ClipboardHasText(TClipboardKind kind)
{
    if (ClipboardInUse())
        return false;
    wxTheClipboard->UsePrimarySelection(kind == TClipboardKind::Primary);
    bool has = false;
    if (wxTheClipboard->Open()) {
        // Asks only whether the format is on offer and does not fetch the text.
        has = wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
    return has;
}

void TWxBackend::Beep()
{
    wxBell();
}
