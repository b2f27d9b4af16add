/*
 * Builds a dialog's controls from its template, carries it from opening to closing, and turns
 * control notifications into handler calls or the default OK, Cancel and Help actions. Execute and
 * Create both go through Open and then hand the dialog to the backend; Close is the shared way
 * out, reached after the modal run or through EndDialog or Destroy. The open, ended and modal
 * flags decide which path applies. Program changes are stored here first and then passed to the
 * peer, if one is attached, so the state holds without a screen.
 */
#include "platform/dialog.h"

#include "platform/backend.h"
#include "platform/system_metrics.h"

namespace {

// One handler shared by all dialogs. As a function-local static it is constructed on first use, so
// it can be set during static initialisation.
std::function<void(int)>& helpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

std::unique_ptr<TControl> MakeControl(TDialog& dialog, const TControlTemplate& resource)
{
    switch (resource.Kind) {
    case TControlKind::Static:
    case TControlKind::Icon:
        return std::make_unique<TStatic>(dialog, resource);
    case TControlKind::Edit:
        return std::make_unique<TEdit>(dialog, resource);
    case TControlKind::PushButton:
    case TControlKind::DefPushButton:
        return std::make_unique<TButton>(dialog, resource);
    case TControlKind::CheckBox:
        return std::make_unique<TCheckBox>(dialog, resource);
    case TControlKind::RadioButton:
        return std::make_unique<TRadioButton>(dialog, resource);
    case TControlKind::GroupBox:
        return std::make_unique<TGroupBox>(dialog, resource);
    case TControlKind::ComboBox:
        return std::make_unique<TComboBox>(dialog, resource);
    case TControlKind::ListBox:
        return std::make_unique<TListBox>(dialog, resource);
    }
    return std::make_unique<TStatic>(dialog, resource);
}

// The headless size of a dialog: its dialog units at the 8-point dialog font's base units.
TSize HeadlessSize(const TDialogRect& place)
{
    // Multiplying before dividing matters, since 6 / 4 alone would truncate to 1. A 220 by 120
    // template gives 330 by 195 pixels.
    return { place.cx * 6 / 4, place.cy * 13 / 8 };
}

}  // namespace

// The template is kept by reference, so it must outlive the dialog.
TDialog::TDialog(TWindow* parent, const TDialogTemplate& resource)
    : TWindow(parent), resource_(resource), caption_(resource.Caption)
{
    for (const TControlTemplate& control : resource.Controls)
        controls_.push_back(MakeControl(*this, control));
    rect_ = TRect(TPoint(), HeadlessSize(resource.Place));
}

TDialog::~TDialog()
{
    // The derived part is already gone here, so Close runs TDialog's own CleanupWindow. A subclass
    // that needs its override to run must call Destroy earlier.
    if (open_ && !modal_)
        Destroy();
}

void TDialog::SetCaption(std::string_view caption)
{
    caption_ = caption;
    if (peer_)
        peer_->DialogChanged();
}

void TDialog::Open(bool modal)
{
    open_ = true;
    ended_ = false;
    modal_ = modal;
    result_ = 0;
    // Cleared before SetupWindow, so that a focus chosen there is kept and the search below is
    // skipped.
    focus_ = nullptr;
    if (centred_) {
        TRect owner(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        if (TWindow* parent = GetParent(); parent && !parent->GetClientRect().IsEmpty())
            owner = TRect(parent->ClientToScreen(TPoint()), parent->GetClientRect().Size());
        TSize size = rect_.Size();
        // A 330 by 195 dialog on a 1024 by 768 screen lands at 347, 286. One larger than its owner
        // overhangs it on both sides.
        rect_ = TRect(TPoint(owner.left + (owner.Width() - size.cx) / 2, owner.top + (owner.Height() - size.cy) / 2),
                      size);
    }
    SetupWindow();
    if (!focus_) {
        for (auto& control : controls_) {
            if (control->CanTakeFocus() && control->IsWindowEnabled() && control->IsWindowVisible()) {
                focus_ = control.get();
                break;
            }
        }
    }
}

void TDialog::Close()
{
    CleanupWindow();
    open_ = false;
    if (peer_)
        peer_->DialogEnded();
}

int TDialog::Execute()
{
    Open(true);
    Backend().ExecuteDialog(*this);
    Close();
    return result_;
}

void TDialog::Create()
{
    if (open_)
        return;
    Open(false);
    Backend().ShowModelessDialog(*this);
}

void TDialog::Destroy()
{
    if (open_)
        Close();
}

void TDialog::EndDialog(int result)
{
    // The first result wins: later calls in the same run are ignored.
    if (!open_ || ended_)
        return;
    result_ = result;
    ended_ = true;
    if (!modal_)
        Close();
    else if (peer_)
        peer_->DialogEnded();  // the backend's modal run returns, and Execute closes the dialog
}

bool TDialog::CanClose()
{
    for (auto& control : controls_) {
        auto* edit = dynamic_cast<TEdit*>(control.get());
        // The enabled test comes first, so a disabled edit is never validated and shows no
        // message.
        if (edit && edit->IsWindowEnabled() && !edit->IsValid(true)) {
            edit->SetFocus();
            return false;
        }
    }
    return true;
}

bool TDialog::ValidateEdits(std::initializer_list<int> ids)
{
    for (int id : ids) {
        TEdit& edit = Edit(id);
        if (edit.IsWindowEnabled() && !edit.IsValid(true)) {
            edit.SetFocus();
            return false;
        }
    }
    return true;
}

TControl* TDialog::GetControl(int id) const
{
    for (auto& control : controls_) {
        if (control->GetId() == id)
            return control.get();
    }
    return nullptr;
}

std::vector<TRadioButton*> TDialog::RadioGroup(const TRadioButton& button) const
{
    // The group around the button: from the last WS_GROUP at or before it to the next WS_GROUP.
    size_t first = 0, end = controls_.size(), at = 0;
    // The button must be one of this dialog's controls, because the search has no other end.
    while (controls_[at].get() != &button)
        ++at;
    // With WS_GROUP on controls 2 and 5, a button at 3 gets the radio buttons among 2 to 4.
    // Without any WS_GROUP the range is the whole dialog.
    for (size_t i = 0; i <= at; ++i) {
        if (controls_[i]->GetTemplate().Style & WS_GROUP)
            first = i;
    }
    for (size_t i = at + 1; i < controls_.size(); ++i) {
        if (controls_[i]->GetTemplate().Style & WS_GROUP) {
            end = i;
            break;
        }
    }
    std::vector<TRadioButton*> group;
    for (size_t i = first; i < end; ++i) {
        if (auto* radio = dynamic_cast<TRadioButton*>(controls_[i].get()))
            group.push_back(radio);
    }
    return group;
}

void TDialog::SetFocus(TControl& control)
{
    focus_ = &control;
    if (peer_)
        peer_->FocusChanged(control);
}

void TDialog::On(int id, int code, THandler handler)
{
    handlers_[{ id, code }] = std::move(handler);
}

void TDialog::Notify(int id, int code)
{
    if (auto handler = handlers_.find({ id, code }); handler != handlers_.end()) {
        // A copy: the handler may replace its own entry.
        THandler run = handler->second;
        run();
        return;
    }
    // Reached only without a table entry; a handler for OK or Cancel therefore replaces the
    // default and must end the dialog itself.
    if (code != BN_CLICKED)
        return;
    if (id == IDOK)
        CmOk();
    else if (id == IDCANCEL)
        CmCancel();
    else if (id == IDHELP)
        CmHelp();
}

void TDialog::SetHelpHandler(std::function<void(int context)> handler)
{
    helpHandler() = std::move(handler);
}

TRect TDialog::GetWindowRect() const
{
    return rect_;
}

void TDialog::MoveWindow(const TPoint& topLeft)
{
    rect_ = TRect(topLeft, rect_.Size());
    // Later openings keep this place instead of centring again.
    centred_ = false;
    if (peer_)
        peer_->DialogChanged();
}

void TDialog::ControlChanged(TControl& control)
{
    if (peer_)
        peer_->ControlChanged(control);
}

void TDialog::CmOk()
{
    if (CanClose())
        EndDialog(IDOK);
}

void TDialog::CmCancel()
{
    EndDialog(IDCANCEL);
}

void TDialog::CmHelp()
{
    // Calling an empty std::function would throw, hence the test.
    if (helpHandler())
        helpHandler()(help_context_);
}
