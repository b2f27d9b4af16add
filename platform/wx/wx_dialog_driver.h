// A dialog script's hands on screen: the TDialogDriver of platform/headless/headless_dialog.h,
// acting on the widgets that show a dialog (platform/wx/wx_dialog.h) instead of on its controls.
// Buttons, check boxes and radio buttons are clicked with the pointer and Esc is pressed on the
// keyboard, through the X server; texts change in the widget as typing changes them, and lists
// pick as the user picks. What the script reads comes from the widgets too, so a script that
// passes headless and here shows that the screen mirrors the controls both ways. Each action waits
// (the event loop running) until the widget has reported it, never for a fixed time.
//
// For tests on screen; the header needs no wx, so a test includes only platform headers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/geometry.h"
#include "platform/headless/headless_dialog.h"

class wxWindow;

class TWxDialogDriver : public TDialogDriver {
public:
    using TDialogDriver::TDialogDriver;

    std::string Text(int id) const override;
    bool IsChecked(int id) const override;
    bool IsEnabled(int id) const override;
    bool IsVisible(int id) const override;
    int Focus() const override;
    int Selection(int id) const override;
    std::vector<std::string> Items(int id) const override;
    bool SetText(int id, std::string_view text) override;
    bool Type(int id, std::string_view text) override;
    void Click(int id) override;
    void Press(int id) override;
    void Select(int id, int index) override;
    void DoubleClick(int id, int index) override;
    void FocusOn(int id) override;
    void Cancel() override;
    bool SelectPage(int index) override;
    // Puts UTF-8 text into an edit's widget as typing would, for characters Windows-1252 may not
    // have; answers whether the edit took it.
    bool SetScreenText(int id, const std::string& utf8);
};

// Makes the wx application when the process has none yet (a test program of its own).
void WxEnsureApp();
// While it lives, dialogs show on screen: modeless ones stay shown, modal ones and sheets run
// script (when given) through a TWxDialogDriver inside their modal run. Everything else (message
// boxes, popup menus, beeps, file dialogs, windows, timers, the clipboard) goes to the backend
// installed before, which is installed again at the end.
class TWxDialogsOnScreen {
public:
    explicit TWxDialogsOnScreen(TDialogScript script = {});
    ~TWxDialogsOnScreen();
    TWxDialogsOnScreen(const TWxDialogsOnScreen&) = delete;
    TWxDialogsOnScreen& operator=(const TWxDialogsOnScreen&) = delete;
    // Throws again what a script threw (its dialog was then ended with IDCANCEL).
    void Rethrow();

private:
    class TBackendOnScreen;
    std::unique_ptr<TBackendOnScreen> backend_;
};
// Runs a dialog (a sheet) modally on screen, with script acting through a TWxDialogDriver inside
// the modal run; answers the result. A fault the script throws ends the dialog with IDCANCEL and is
// thrown again once the run is over.
int WxRunScripted(TDialog& dialog, const TDialogScript& script);
int WxRunScripted(TPropertySheet& sheet, const TDialogScript& script);

// Where each control of a dialog on screen stands, in pixels of the dialog's client area, with the
// size its widget needs.
struct TWxControlPlace {
    int id = 0;
    TControlKind kind = TControlKind::Static;
    TRect rect;
    TSize best;
    bool shown = false;
};
std::vector<TWxControlPlace> WxControlPlaces(const TDialog& dialog);
// The window that owns a dialog's window on screen (WxDialogWindow, platform/wx/wx_dialog.h);
// null when none does.
wxWindow* WxDialogOwner(const TDialog& dialog);
// The dialog's client area as the screen shows it; the size of the client area.
TSize WxDialogClientSize(const TDialog& dialog);
bool WxSaveDialogPicture(const TDialog& dialog, const std::string& pngPath);
// Runs the event loop until done answers true or about 10 seconds pass; answers done().
bool WxWaitFor(const std::function<bool()>& done);
