/*
 * Plays the user's part for dialogs and property sheets. TDialogScripts takes the first queued
 * script that matches, wraps the dialog in a TDialogDriver and calls the script, which works the
 * controls through it. Actions on a control pass through UserControl, which checks that a user
 * could reach it and moves the focus; the reading methods skip those checks. Misuse ends in a
 * std::logic_error, and a modal run that succeeds is recorded and returns the dialog's result.
 */
#include "platform/headless/headless_dialog.h"

#include <stdexcept>

#include "platform/dialog.h"
#include "platform/property_sheet.h"

namespace {

std::string Name(const TDialog& dialog)
{
    return "dialog " + std::to_string(dialog.GetId()) + " \"" + dialog.GetCaption() + "\"";
}

}  // namespace

// Each constructor sets one of the two pointers and leaves the other null; the methods choose
// their branch by testing sheet_. The driver does not own the dialog, which must outlive it.
TDialogDriver::TDialogDriver(TDialog& dialog) : dialog_(&dialog)
{
}

TDialogDriver::TDialogDriver(TPropertySheet& sheet) : sheet_(&sheet)
{
}

TDialog& TDialogDriver::Dialog() const
{
    // The page is looked up at every call, so after SelectPage the same control id addresses the
    // new page.
    if (sheet_) {
        if (sheet_->GetPageCount() == 0)
            throw std::logic_error("property sheet \"" + sheet_->GetTitle() + "\" has no pages");
        return sheet_->GetPage(sheet_->GetCurrentPage());
    }
    return *dialog_;
}

int TDialogDriver::Id() const
{
    return Dialog().GetId();
}

bool TDialogDriver::IsOpen() const
{
    return sheet_ ? sheet_->IsWindow() && !sheet_->HasEnded() : dialog_->IsWindow() && !dialog_->HasEnded();
}

const std::string& TDialogDriver::Caption() const
{
    return sheet_ ? sheet_->GetTitle() : dialog_->GetCaption();
}

// The page's name comes from Dialog, so on a sheet without pages that function's own error is
// thrown in place of this one.
void TDialogDriver::Fault(const std::string& what) const
{
    std::string where = sheet_ ? "property sheet \"" + sheet_->GetTitle() + "\", page " : std::string();
    throw std::logic_error(where + Name(Dialog()) + ": " + what);
}

TControl& TDialogDriver::UserControl(int id) const
{
    // Tested first, so that a script which goes on after the dialog has ended hears that reason
    // and not one about the control.
    if (!IsOpen())
        Fault("the dialog has ended; control " + std::to_string(id) + " cannot be used");
    TControl* control = Dialog().GetControl(id);
    if (!control)
        Fault("there is no control " + std::to_string(id));
    if (!control->IsWindowEnabled() || !control->IsWindowVisible())
        Fault("control " + std::to_string(id) + " is disabled or hidden");
    // A control that cannot take the focus is still returned, and the focus then stays where it
    // was.
    if (control->CanTakeFocus())
        control->SetFocus();
    return *control;
}

std::string TDialogDriver::Text(int id) const
{
    if (TControl* control = Dialog().GetControl(id))
        return control->GetText();
    // Fault never returns, which is why no value follows it here or at the end of SetText and
    // Type.
    Fault("there is no control " + std::to_string(id));
}

bool TDialogDriver::IsChecked(int id) const
{
    return Dialog().CheckBox(id).IsChecked();
}

bool TDialogDriver::IsEnabled(int id) const
{
    TControl* control = Dialog().GetControl(id);
    if (!control)
        Fault("there is no control " + std::to_string(id));
    return control->IsWindowEnabled();
}

bool TDialogDriver::IsVisible(int id) const
{
    TControl* control = Dialog().GetControl(id);
    if (!control)
        Fault("there is no control " + std::to_string(id));
    return control->IsWindowVisible();
}

int TDialogDriver::Focus() const
{
    TControl* focus = Dialog().GetFocus();
    return focus ? focus->GetId() : 0;
}

int TDialogDriver::Selection(int id) const
{
    // The cast gives null for a missing control as well as for one of another kind, so both end in
    // the same fault.
    auto* list = dynamic_cast<TListControl*>(Dialog().GetControl(id));
    if (!list)
        Fault("control " + std::to_string(id) + " is no list or combo box");
    return list->GetSelIndex();
}

std::vector<std::string> TDialogDriver::Items(int id) const
{
    auto* list = dynamic_cast<TListControl*>(Dialog().GetControl(id));
    if (!list)
        Fault("control " + std::to_string(id) + " is no list or combo box");
    return list->GetItems();
}

bool TDialogDriver::SetText(int id, std::string_view text)
{
    TControl& control = UserControl(id);
    if (auto* edit = dynamic_cast<TEdit*>(&control))
        return edit->UserReplaceAll(text);
    if (auto* combo = dynamic_cast<TComboBox*>(&control))
        return combo->UserReplaceAll(text);
    Fault("control " + std::to_string(id) + " takes no typing");
}

bool TDialogDriver::Type(int id, std::string_view text)
{
    TControl& control = UserControl(id);
    if (auto* edit = dynamic_cast<TEdit*>(&control))
        return edit->UserType(text);
    // For a combo box, typing means adding at the end: with "ab" in it, typing "c" replaces the
    // whole text by "abc".
    if (auto* combo = dynamic_cast<TComboBox*>(&control))
        return combo->UserReplaceAll(combo->GetText() + std::string(text));
    Fault("control " + std::to_string(id) + " takes no typing");
}

void TDialogDriver::Click(int id)
{
    auto* box = dynamic_cast<TCheckBox*>(&UserControl(id));
    if (!box)
        Fault("control " + std::to_string(id) + " is no check box or radio button");
    box->UserClick();
}

void TDialogDriver::Press(int id)
{
    // Caught before the control lookup, because these two buttons belong to the sheet and not to
    // the page shown. Skipping UserControl also skips its check for an ended sheet, so that is
    // made here.
    if (sheet_ && (id == IDOK || id == IDCANCEL)) {
        if (!IsOpen())
            Fault("the sheet has ended");
        id == IDOK ? sheet_->PressOk() : sheet_->PressCancel();
        return;
    }
    auto* button = dynamic_cast<TButton*>(&UserControl(id));
    if (!button)
        Fault("control " + std::to_string(id) + " is no push button");
    button->UserClick();
}

void TDialogDriver::Select(int id, int index)
{
    TControl& control = UserControl(id);
    auto* list = dynamic_cast<TListControl*>(&control);
    if (!list)
        Fault("control " + std::to_string(id) + " is no list or combo box");
    if (index < 0 || index >= list->GetCount())
        Fault("control " + std::to_string(id) + " has no item " + std::to_string(index));
    // What is no combo box is taken to be a TListBox without a check; a further class derived from
    // TListControl would need its own branch.
    if (auto* combo = dynamic_cast<TComboBox*>(list))
        combo->UserSelect(index);
    else
        static_cast<TListBox*>(list)->UserSelect(index);
}

void TDialogDriver::Select(int id, std::string_view item)
{
    auto* list = dynamic_cast<TListControl*>(Dialog().GetControl(id));
    // A missing control, one of another kind and an unknown text all give -1 and share one fault.
    // Whether the control is enabled and shown is checked by the index overload called below.
    int index = list ? list->FindStringExact(item) : -1;
    if (index < 0)
        Fault("control " + std::to_string(id) + " has no item \"" + std::string(item) + "\"");
    Select(id, index);
}

void TDialogDriver::DoubleClick(int id, int index)
{
    auto* list = dynamic_cast<TListBox*>(&UserControl(id));
    if (!list || index < 0 || index >= list->GetCount())
        Fault("control " + std::to_string(id) + " is no list box with item " + std::to_string(index));
    list->UserDoubleClick(index);
}

void TDialogDriver::FocusOn(int id)
{
    // UserControl has already moved the focus if the control can take it, so just the refusal is
    // left to handle.
    if (!UserControl(id).CanTakeFocus())
        Fault("control " + std::to_string(id) + " takes no focus");
}

void TDialogDriver::Cancel()
{
    if (!IsOpen())
        Fault("the dialog has ended");
    // A dialog is sent the click notification directly, so cancelling works without looking up a
    // Cancel button.
    if (sheet_)
        sheet_->PressCancel();
    else
        dialog_->Notify(IDCANCEL, BN_CLICKED);
}

bool TDialogDriver::SelectPage(int index)
{
    if (!sheet_)
        Fault("it is no property sheet");
    if (index < 0 || index >= sheet_->GetPageCount())
        Fault("the sheet has no page " + std::to_string(index));
    return sheet_->SelectPage(index);
}

int TDialogDriver::CurrentPage() const
{
    return sheet_ ? sheet_->GetCurrentPage() : 0;
}

TDialogScript TDialogScripts::Take(int id, const std::string& title)
{
    for (auto entry = scripts_.begin(); entry != scripts_.end(); ++entry) {
        // Both parts must match: a sheet asks with id 0 and its title, a dialog with its id and no
        // title. Two scripts for dialog 55 are therefore used in the order queued, while scripts
        // for others keep their places.
        if (entry->id == id && entry->title == title) {
            TDialogScript script = std::move(entry->script);
            scripts_.erase(entry);
            return script;
        }
    }
    return {};
}

int TDialogScripts::RunModal(TDialog& dialog)
{
    // Taken off the queue before it runs, so if the script makes the same dialog open again, that
    // one gets the next script.
    TDialogScript script = Take(dialog.GetId(), {});
    if (!script)
        throw std::logic_error(Name(dialog) + " was shown, but the test scripted no answer for it");
    TDialogDriver driver(dialog);
    script(driver);
    if (driver.IsOpen())
        throw std::logic_error("the script of " + Name(dialog) + " returned with the dialog still open");
    // Added after the script returns, so a modal dialog opened from within this one stands earlier
    // in the records. A run that throws leaves no record.
    records_.push_back({ dialog.GetId(), dialog.GetCaption(), true, dialog.GetResult() });
    return dialog.GetResult();
}

int TDialogScripts::RunModal(TPropertySheet& sheet)
{
    std::string name = "property sheet \"" + sheet.GetTitle() + "\"";
    TDialogScript script = Take(0, sheet.GetTitle());
    if (!script)
        throw std::logic_error(name + " was shown, but the test scripted no answer for it");
    TDialogDriver driver(sheet);
    script(driver);
    if (driver.IsOpen())
        throw std::logic_error("the script of " + name + " returned with the sheet still open");
    records_.push_back({ 0, sheet.GetTitle(), true, sheet.GetResult() });
    return sheet.GetResult();
}

void TDialogScripts::Opened(TDialog& dialog)
{
    // Recorded before its script runs, unlike a modal dialog, and with no result, since it may
    // stay open after the script returns.
    records_.push_back({ dialog.GetId(), dialog.GetCaption(), false, 0 });
    if (TDialogScript script = Take(dialog.GetId(), {})) {
        TDialogDriver driver(dialog);
        script(driver);
    }
}

void TDialogScripts::Clear()
{
    scripts_.clear();
    records_.clear();
}
