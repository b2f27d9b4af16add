// Dialogs: a window made from a dialog template (platform/dialog_template.h), with one control
// object per template entry (platform/controls.h), a response table from control notifications to
// handlers, validation on OK, and a modal or a modeless run. The installed backend
// (platform/backend.h) shows it: the headless backend runs the script a test installed for the
// dialog's id (platform/headless/headless_dialog.h); the wx backend builds a wxDialog from the
// template and mirrors the controls (platform/wx/wx_dialog.h).
//
// A dialog of the program derives from TDialog, gives the base its template, sets up validators and
// its response table in the constructor, fills its controls in SetupWindow and writes back only in
// its OK handler; Cancel changes nothing:
//
//     class TUserOptionsDlg : public TDialog {
//     public:
//         explicit TUserOptionsDlg(TWindow* parent) : TDialog(parent, DialogPreferences)
//         {
//             OnCommand(154, [this] { CmBrowseEditor(); });
//             SetHelpContext(155);
//         }
//     protected:
//         void SetupWindow() override { Edit(152).SetText(settings.Editor()); }
//         void CmOk() override
//         {
//             if (!CanClose())    // an edit's validator refused: its box was shown, focus is on it
//                 return;
//             settings.SetEditor(Edit(152).GetText(256));
//             EndDialog(IDOK);
//         }
//     };
//     ...
//     if (TUserOptionsDlg(frame).Execute() == IDOK) ...
//
// Control 1 is OK (CmOk: validates, then ends with IDOK), 2 is Cancel (CmCancel: ends with
// IDCANCEL) and 9 is Help (CmHelp: the help handler with the dialog's help context), unless the
// response table holds a handler for them. Esc and the close box press Cancel. Every dialog is
// centred on its owner (on the screen when it has none) unless the program moves it.
//
// Ownership: the dialog owns its controls, and they live as long as it does (also between runs of a
// modeless dialog). The parent is not owned and outlives the dialog; a peer is the backend's.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/message_box.h"
#include "platform/window.h"

// What a backend with a screen attaches to a dialog while it is shown, to mirror the program's
// changes; it reports the user's changes through the controls' User... calls and
// TDialog::Notify.
class TDialogPeer {
public:
    virtual ~TDialogPeer() = default;
    // The program changed a control's state (text, check, items, selection, enabled, shown).
    virtual void ControlChanged(TControl& control) = 0;
    // The program moved the focus.
    virtual void FocusChanged(TControl& control) = 0;
    // The program changed the caption or moved the dialog.
    virtual void DialogChanged() = 0;
    // The dialog ended: a modal run returns (the backend detaches the peer before it returns), a
    // modeless window closes.
    virtual void DialogEnded() = 0;
};

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, const TDialogTemplate& resource);
    ~TDialog() override;

    int GetId() const { return resource_.Id; }
    const TDialogTemplate& GetTemplate() const { return resource_; }
    const std::string& GetCaption() const { return caption_; }
    void SetCaption(std::string_view caption);

    // Runs the dialog modally: sets it up, lets the backend run it until it ends, cleans it up and
    // answers the result it ended with.
    virtual int Execute();
    // Opens the dialog modelessly (set up and shown) and returns at once; nothing when it is open.
    void Create();
    // Closes a modeless dialog (cleans it up); the object stays and may be created again.
    void Destroy();
    // Whether the dialog is open (set up and not yet closed).
    bool IsWindow() const { return open_; }
    // Whether the dialog has ended (EndDialog) since it opened; a modal dialog stays open until its
    // run returns.
    bool HasEnded() const { return ended_; }
    bool IsModal() const { return modal_; }
    // Ends the dialog: a modal run answers result; a modeless dialog is destroyed.
    void EndDialog(int result);
    // The result the last run ended with (0 while none has).
    int GetResult() const { return result_; }

    // Validates every enabled edit with a validator, in tab order: the first whose text fails shows
    // the validator's message, gets the focus and answers false.
    bool CanClose() override;
    // The same for the given edits only, in the given order (a disabled one passes).
    bool ValidateEdits(std::initializer_list<int> ids);

    // The control with an id, null when the template has none (the first, for repeated ids).
    TControl* GetControl(int id) const;
    const std::vector<std::unique_ptr<TControl>>& GetControls() const { return controls_; }
    // The control with an id as its kind; a missing id or another kind is a fault of the program
    // (std::logic_error).
    TEdit& Edit(int id) const { return As<TEdit>(id); }
    TStatic& Static(int id) const { return As<TStatic>(id); }
    TButton& Button(int id) const { return As<TButton>(id); }
    TCheckBox& CheckBox(int id) const { return As<TCheckBox>(id); }
    TRadioButton& RadioButton(int id) const { return As<TRadioButton>(id); }
    TGroupBox& GroupBox(int id) const { return As<TGroupBox>(id); }
    TComboBox& ComboBox(int id) const { return As<TComboBox>(id); }
    TListBox& ListBox(int id) const { return As<TListBox>(id); }
    // The radio buttons of the group that a radio button belongs to, in template order.
    std::vector<TRadioButton*> RadioGroup(const TRadioButton& button) const;

    // The control with the focus; null when none has it.
    TControl* GetFocus() const { return focus_; }
    // Moves the focus (TControl::SetFocus).
    void SetFocus(TControl& control);

    // The response table: the handler of a control's notification (BN_CLICKED, EN_CHANGE, ...).
    using THandler = std::function<void()>;
    void On(int id, int code, THandler handler);
    void OnCommand(int id, THandler handler) { On(id, BN_CLICKED, std::move(handler)); }
    // A control notifies: runs its handler, or for a click of 1, 2 or 9 without one, CmOk, CmCancel
    // or CmHelp.
    void Notify(int id, int code);

    // The help topic of the dialog's Help button.
    void SetHelpContext(int context) { help_context_ = context; }
    int GetHelpContext() const { return help_context_; }
    // What shows a help topic (the program installs it); without one Help does nothing.
    static void SetHelpHandler(std::function<void(int context)> handler);

    // The dialog's place on the screen, in pixels. Until the program moves it, it is centred on its
    // owner. A headless dialog measures its size with the 8-point dialog font's base units of 6 by 13
    // pixels; a peer reports the real one.
    TRect GetWindowRect() const;
    void MoveWindow(const TPoint& topLeft);
    bool IsCentred() const { return centred_; }
    void SetWindowRect(const TRect& rect) { rect_ = rect; }

    // The backend's mirror while the dialog is shown (not owned), or null.
    void SetPeer(TDialogPeer* peer) { peer_ = peer; }
    TDialogPeer* GetPeer() const { return peer_; }
    // A control changed: the peer shows it.
    void ControlChanged(TControl& control);

protected:
    // Fills the controls; runs each time the dialog opens.
    void SetupWindow() override { }
    // Runs each time the dialog closes, before the peer goes.
    virtual void CleanupWindow() { }
    virtual void CmOk();
    virtual void CmCancel();
    virtual void CmHelp();
    // Sets up the dialog (its state, SetupWindow, the first focus, its place) and cleans it up
    // (CleanupWindow); Execute and Create call them around the backend's run.
    void Open(bool modal);
    void Close();

private:
    template <class T> T& As(int id) const;

    const TDialogTemplate& resource_;
    std::string caption_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::map<std::pair<int, int>, THandler> handlers_;
    TControl* focus_ = nullptr;
    TDialogPeer* peer_ = nullptr;
    bool open_ = false;
    bool ended_ = false;
    bool modal_ = false;
    int result_ = 0;
    int help_context_ = 0;
    bool centred_ = true;
    TRect rect_;
};

template <class T> T& TDialog::As(int id) const
{
    auto* control = dynamic_cast<T*>(GetControl(id));
    if (!control)
        throw std::logic_error("dialog " + std::to_string(GetId()) + " has no control " + std::to_string(id) +
                               " of that kind");
    return *control;
}
