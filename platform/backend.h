// The seam between the program and the screen. One backend is installed for the process:
// the headless backend (platform/headless/headless_backend.h, the default, used by the tests and
// the test tools) or the wx backend (platform/wx/, the real program). Every call that needs the
// user goes through here; the platform classes hold their own state and call the backend only to
// show it or to ask.
//
// A backend that keeps no timers, posted calls or clipboard of its own (a test's backend that
// only answers boxes) leaves them to the headless backend, which the defaults below call.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "platform/geometry.h"

class TCaret;
class TDialog;
class TFileSaveDialog;
class TPopupMenu;
class TPropertySheet;
class TChooseColorDialog;
class TChooseFontDialog;
class TFileOpenDialog;
class TTimer;
class TWindow;
class TWindowPeer;

class TBackend {
public:
    virtual ~TBackend() = default;

    // A modal message box (platform/message_box.h); answers the IDxxx of the button pressed.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // A popup menu at a point in screen coordinates (platform/menu.h); answers the command of the
    // item chosen, 0 when the menu was dismissed.
    virtual int TrackPopupMenu(const TPopupMenu& menu, unsigned flags, const TPoint& screen) = 0;
    // The caret (platform/caret.h) changed: a backend with a screen shows its new state. The
    // caret keeps its state itself, so the headless backend does nothing.
    virtual void CaretChanged(const TCaret& caret) { (void)caret; }
    // Whether a key (platform/virtual_keys.h) is held down at this moment, as the keyboard
    // reports it asynchronously; the modifiers are VK_SHIFT and VK_CONTROL.
    virtual bool IsKeyDown(unsigned key) { (void)key; return false; }
    // A modal file-save dialog (platform/file_dialog.h): IDOK with the chosen path left in the
    // dialog's data, or IDCANCEL (the answer of a backend that shows none).
    virtual int FileSaveDialog(TFileSaveDialog& dialog);
    // Dialogs (platform/dialog.h), already set up. A modal run lasts until the dialog ends
    // (TDialog::EndDialog) and answers its result; a modeless dialog is shown and returns at once,
    // and stays shown until it ends. A property sheet (platform/property_sheet.h) runs modally the
    // same way. A backend that shows none answers IDCANCEL.
    virtual int ExecuteDialog(TDialog& dialog);
    virtual void ShowModelessDialog(TDialog& dialog) { (void)dialog; }
    virtual int ExecutePropertySheet(TPropertySheet& sheet);
    // The same for opening a file; the colour and font dialogs (platform/choose_dialogs.h).
    virtual int FileOpenDialog(TFileOpenDialog& dialog);
    virtual int ChooseColor(TChooseColorDialog& dialog);
    virtual int ChooseFont(TChooseFontDialog& dialog);

    // The peer that shows a window being created (platform/window.h); null: the window has none.
    virtual std::unique_ptr<TWindowPeer> CreatePeer(TWindow& window);
    // Timers and posted calls (platform/timer.h): the timer's interval and call are its own;
    // the backend runs TTimer::Fire when it is due, until TimerStopped.
    virtual void TimerStarted(TTimer& timer);
    virtual void TimerStopped(TTimer& timer);
    virtual void Post(std::function<void()> call);
    // The clipboard or the PRIMARY selection (platform/clipboard.h), as the desktop holds it.
    virtual void SetClipboard(TClipboardKind kind, const TClipboardData& data);
    virtual TClipboardData GetClipboard(TClipboardKind kind);
    // Whether it holds text, asked without taking the text (menus ask it often).
    virtual bool ClipboardHasText(TClipboardKind kind);

    // The warning sound (a refused key).
    virtual void Beep() { }
};

// The installed backend; the headless one until another is installed.
TBackend& Backend();
// Installs a backend (not owned); nullptr restores the headless one.
void SetBackend(TBackend* backend);
