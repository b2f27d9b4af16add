// The form dialogs: the form's properties (TFormSetupDlg, dialog 43), the duplicate-name warning
// (TDuplicateInputNameDlg, dialog 63) and the form-field dialogs (TWidgetDlg, dialogs 46 to 55).
#include "dialogs/element_dialogs.h"
#include "dialogs/form_record.h"
#include "dialogs/range_edit.h"
#include "model/storage_object_form.h"
#include "model/storage_object_input.h"
#include "resources/property_dialogs.h"

namespace {

// Works through a TFormSetupRecord in both directions, so the form itself changes only when CmOk
// calls Store.
class TFormSetupDlg : public TDialog {
public:
    TFormSetupDlg(TWindow* parent, TPageView* view, TStorageObjectForm& form)
        : TDialog(parent, DialogFormSetup), view_(view), form_(form)
    {
    }

protected:
    void SetupWindow() override
    {
        const TFormSetupRecord r = TFormSetupRecord::Of(form_, view_);
        Edit(FormControl::EncType).SetText(r.enctype);
        CheckRadio(*this, { FormControl::Post, FormControl::Get }, r.get ? FormControl::Get : FormControl::Post);
        Edit(FormControl::Action).SetText(r.action);
    }
    void CmOk() override
    {
        // A fresh record, not the one shown at the start: Store writes all three values, so each
        // has to be read from its control first.
        TFormSetupRecord r;
        r.enctype = Edit(FormControl::EncType).GetText(256);
        r.action = Edit(FormControl::Action).GetText(256);
        // Get alone is read; if it is not checked the method becomes POST.
        r.get = RadioButton(FormControl::Get).IsChecked();
        r.Store(form_);
        EndDialog(IDOK);
    }

private:
    TPageView* view_;
    TStorageObjectForm& form_;
};

// name_ serves both ways: SetupWindow shows it as the name already in use, and OK overwrites it
// with the edited proposal.
class TDuplicateInputNameDlg : public TDialog {
public:
    TDuplicateInputNameDlg(TWindow* parent, const std::string& proposal, std::string& name)
        : TDialog(parent, DialogDuplicateName), proposal_(proposal), name_(name)
    {
        // The button's control id is 1001, so it is translated into the IDIGNORE that the caller
        // expects.
        OnCommand(FormControl::Ignore, [this] { EndDialog(IDIGNORE); });
    }

protected:
    void SetupWindow() override
    {
        Static(FormControl::UsedName).SetText(name_);
        Edit(FormControl::Proposal).SetText(proposal_);
    }
    void CmOk() override
    {
        name_ = Edit(FormControl::Proposal).GetText(256);
        EndDialog(IDOK);
    }
    // Esc and the close box keep the duplicate, as Ignore does: the caller asks again after any
    // other answer, and the same name would only bring the same question back.
    void CmCancel() override { EndDialog(IDIGNORE); }

private:
    const std::string& proposal_;
    std::string& name_;
};

// Where a field dialog shows each of the record's values: the control numbers, 0 for none.
struct TFieldLayout {
    int dialog;
    const TDialogTemplate& resource;
    int name, value, checked, unchecked, size, length;
    // The validators' field names of the size and length edits, validated in this order.
    const char* first_name;
    int first;
    const char* second_name;
    int second;
};

// The result refers to a static table, which lets TWidgetDlg keep the reference. An unlisted
// dialog number gets the last row, so the Text row must stay last.
const TFieldLayout& LayoutOf(int dialog)
{
    // In the Multiline row, for example, size is shown in control 112 and length in 111, but 111
    // ("Field Width") is validated before 112 ("Lines Down"). The validation order is thus
    // independent of the record's order.
    static const TFieldLayout layouts[] = {
        { FieldDialog::Checkbox, DialogCheckbox, 110, 0, 197, 198, 0, 0, nullptr, 0, nullptr, 0 },
        { FieldDialog::Radio, DialogRadio, 103, 102, 199, 200, 0, 0, nullptr, 0, nullptr, 0 },
        { FieldDialog::Submit, DialogSubmit, 0, 110, 0, 0, 0, 0, nullptr, 0, nullptr, 0 },
        { FieldDialog::Reset, DialogReset, 0, 110, 0, 0, 0, 0, nullptr, 0, nullptr, 0 },
        { FieldDialog::Password, DialogPassword, 110, 111, 0, 0, 112, 0, "Input Box Size", 112, nullptr, 0 },
        { FieldDialog::Hidden, DialogHidden, 112, 111, 0, 0, 0, 0, nullptr, 0, nullptr, 0 },
        { FieldDialog::Multiline, DialogMultiline, 110, 113, 0, 0, 112, 111, "Field Width", 111, "Lines Down", 112 },
        { FieldDialog::Text, DialogText, 110, 111, 0, 0, 112, 113, "Text Field Width", 112,
          "Max # of Characters Allowed", 113 },
    };
    for (const TFieldLayout& layout : layouts) {
        if (layout.dialog == dialog)
            return layout;
    }
    return layouts[std::size(layouts) - 1];
}

class TWidgetDlg : public TDialog {
public:
    // The record is built first because the field's type decides which template the base class is
    // constructed with.
    TWidgetDlg(TWindow* parent, TStorageObjectInput& field)
        : TWidgetDlg(parent, TFieldRecord(&field))
    {
    }

protected:
    void SetupWindow() override
    {
        const TFieldLayout& l = layout_;
        // A radio button's name control is a combo box that lists the form's existing groups, so
        // the button can join one of them.
        if (l.dialog == FieldDialog::Radio) {
            for (const std::string& group : record_.groups)
                ComboBox(l.name).AddString(group);
        }
        SetIf(l.name, record_.name);
        SetIf(l.value, record_.value);
        SetIf(l.size, record_.size);
        SetIf(l.length, record_.length);
        if (l.checked)
            CheckRadio(*this, { l.checked, l.unchecked }, record_.checked ? l.checked : l.unchecked);
        if (record_.focus_group)
            ComboBox(l.name).SetFocus();
    }
    void CmOk() override
    {
        const TFieldLayout& l = layout_;
        // Validation comes before anything is copied. A failing edit returns with the dialog still
        // open and both record_ and the field unchanged; the second edit is checked after the
        // first has passed.
        if (l.first && !ValidateEdits({ l.first }))
            return;
        if (l.second && !ValidateEdits({ l.second }))
            return;
        // A value without a control reads as empty and replaces what the record held. That does no
        // harm as Store skips such values for the type: a check box, for instance, has no value
        // control, and Store does not use the record's value for it.
        record_.name = TextOf(l.name, 255);
        record_.value = TextOf(l.value, 255);
        // Nine characters at most, which keeps the number within a 32-bit int: 999999999 still
        // fits.
        record_.size = TextOf(l.size, 9);
        record_.length = TextOf(l.length, 9);
        // The test of l.checked comes first so that control 0 is not asked for.
        record_.checked = l.checked && RadioButton(l.checked).IsChecked();
        record_.Store();
        EndDialog(IDOK);
    }

private:
    // The base class reads the parameter before it is moved into record_; after that layout_ must
    // ask record_, as the parameter has been emptied.
    TWidgetDlg(TWindow* parent, TFieldRecord record)
        : TDialog(parent, LayoutOf(record.Dialog()).resource), record_(std::move(record)),
          layout_(LayoutOf(record_.Dialog()))
    {
        // Both numeric edits accept 0 to 256. A control number of 0 in the layout means there is
        // no such edit to set up.
        if (layout_.first)
            RangeEdit(*this, layout_.first, layout_.first_name, 0, 256);
        if (layout_.second)
            RangeEdit(*this, layout_.second, layout_.second_name, 0, 256);
        if (layout_.dialog == FieldDialog::Radio) {
            ComboBox(layout_.name).SetTextLimit(255);
            OnCommand(104, [this] {
                // NewGroup changes the record alone, so the combo box has to be given the new name
                // here; CmOk later reads the name back from the box.
                record_.NewGroup();
                ComboBox(layout_.name).SetText(record_.name);
                ComboBox(layout_.name).SetFocus();
            });
        }
    }
    void SetIf(int id, const std::string& text)
    {
        // Controls are numbered from 1 up in the layouts, so 0 can stand for a value the dialog
        // does not show.
        if (id)
            GetControl(id)->SetText(text);
    }
    std::string TextOf(int id, int max) const { return id ? GetControl(id)->GetText(max) : std::string(); }

    // Must stay declared before layout_: members are initialized in this order, and layout_ is
    // looked up from record_.
    TFieldRecord record_;
    const TFieldLayout& layout_;
};

} // namespace

std::unique_ptr<TDialog> MakeFormSetupDlg(TWindow* parent, TPageView* view, TStorageObjectForm& form)
{
    return std::make_unique<TFormSetupDlg>(parent, view, form);
}

std::unique_ptr<TDialog> MakeInputDlg(TWindow* parent, TStorageObjectInput& field)
{
    // One class serves all field types; the layout table makes the difference.
    return std::make_unique<TWidgetDlg>(parent, field);
}

std::unique_ptr<TDialog> MakeDuplicateNameDlg(TWindow* parent, const std::string& proposal, std::string& name)
{
    return std::make_unique<TDuplicateInputNameDlg>(parent, proposal, name);
}
