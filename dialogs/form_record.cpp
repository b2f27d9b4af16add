/*
 * Moves values between form elements and plain records that the dialogs can edit. A field record
 * is filled on construction, which also picks the dialog and proposes names for unnamed fields,
 * and Store writes back the values that belong to that dialog. Between the two the field keeps its
 * old values, so dropping the record cancels the edit. The record holds a bare pointer to the
 * field, which must outlive it.
 */
#include "dialogs/form_record.h"

#include "dialogs/table_record.h"
#include "model/page_view.h"
#include "model/storage_object_form.h"
#include "model/storage_object_input.h"

TFormSetupRecord TFormSetupRecord::Of(TStorageObjectForm& form, TPageView* view)
{
    TFormSetupRecord r;
    r.enctype = *form.GetEncType();
    r.get = form.GetMethod() == FormMethodGet;
    // Without a view there is no page path, and the action is formatted against an empty one.
    form.GetAction()->Format(r.action, view ? view->GetDocPath() : std::string());
    return r;
}

void TFormSetupRecord::Store(TStorageObjectForm& form) const
{
    *form.GetEncType() = enctype.substr(0, 256);
    // The cut at 256 characters matches what the dialog reads; shorter texts pass whole.
    form.GetAction()->Parse(action.substr(0, 256));
    form.SetMethod(get ? FormMethodGet : FormMethodPost);
}

namespace {

struct TFieldKind {
    int type;        // FieldType
    int dialog;      // FieldDialog
    int name_index;  // the form's type index of default names; -1 for buttons
};

// KindOf falls back to the last row, so Text must stay at the end.
constexpr TFieldKind kinds[] = {
    { FieldType::Checkbox, FieldDialog::Checkbox, FieldIndex::Checkbox },
    { FieldType::Radio, FieldDialog::Radio, FieldIndex::Radio },
    { FieldType::Submit, FieldDialog::Submit, -1 },
    { FieldType::Reset, FieldDialog::Reset, -1 },
    { FieldType::TextArea, FieldDialog::Multiline, FieldIndex::Multiline },
    { FieldType::Hidden, FieldDialog::Hidden, FieldIndex::Hidden },
    { FieldType::Password, FieldDialog::Password, FieldIndex::Password },
    { FieldType::Text, FieldDialog::Text, FieldIndex::Text },
};

// Any type without a dialog of its own is edited as a text field.
const TFieldKind& KindOf(int type)
{
    for (const TFieldKind& kind : kinds) {
        if (kind.type == type)
            return kind;
    }
    return kinds[std::size(kinds) - 1];
}

std::string Text255(const std::string& text)
{
    return text.substr(0, 255);
}

// The inverse of NumberOr for typed text: "" gives -1, the mark for an unset size, and "20" gives
// 20. Nine digits at most keep the result within int.
int NumberOrUnset(const std::string& text)
{
    return text.empty() ? -1 : LeadingNumber(text.substr(0, 9));
}

std::string NumberOr(int n, const char* unset)
{
    // Zero counts as a set value and is shown as "0"; negative numbers alone give the unset text.
    return n < 0 ? std::string(unset) : std::to_string(n);
}

} // namespace

TFieldRecord::TFieldRecord(TStorageObjectInput* field)
    : field_(field)
{
    const TFieldKind& kind = KindOf(field->GetInputType());
    dialog_ = kind.dialog;
    TStorageObjectForm* form = field->GetFieldForm();
    name = field->GetName();
    value = field->GetValue();
    checked = field->GetChecked() == 1;
    if (dialog_ == FieldDialog::Radio) {
        if (form)
            form->FillRadioGroupNames(&groups, field->GetName());
        // An unnamed radio button joins the first existing group. If there is none, it gets a new
        // group name from its form, and the focus goes to the name so the user can change it.
        if (name.empty() && !groups.empty()) {
            name = groups.front();
        } else if (name.empty()) {
            if (form)
                form->MakeDefaultName(name, FieldIndex::Radio);
            focus_group = true;
        }
        if (value.empty() && form)
            form->MakeDefaultValue(value, FieldIndex::Radio);
    } else if (name.empty() && kind.name_index >= 0 && form) {
        // Submit and reset buttons have index -1 and stay unnamed, as does a field outside a form.
        form->MakeDefaultName(name, kind.name_index);
    }
    switch (dialog_) {
    case FieldDialog::Text:
        // Unset sizes show as 20 and 256, and OK stores those numbers even if the user left them
        // alone. A text area shows blanks instead, which Store turns back into -1.
        size = NumberOr(field->GetFieldSize(), "20");
        length = NumberOr(field->GetMaxLength(), "256");
        break;
    case FieldDialog::Multiline:
        size = NumberOr(field->GetFieldSize(), "");
        length = NumberOr(field->GetMaxLength(), "");
        break;
    case FieldDialog::Password: size = NumberOr(field->GetFieldSize(), "20"); break;
    default: break;
    }
}

void TFieldRecord::NewGroup()
{
    // A field without a form keeps its present name, but the focus is still requested.
    if (TStorageObjectForm* form = field_->GetFieldForm())
        form->MakeDefaultName(name, FieldIndex::Radio);
    focus_group = true;
}

void TFieldRecord::Store() const
{
    // The type is taken from the table row, so a type that has no row is written back at the end
    // as Text.
    const int type = KindOf(field_->GetInputType()).type;
    switch (dialog_) {
    case FieldDialog::Checkbox:
        field_->SetName(Text255(name));
        // A check box's VALUE from the page is what its form sends; only a box without one
        // gets the usual "CHECKED".
        if (field_->GetValue().empty())
            field_->GetValue() = "CHECKED";
        field_->SetChecked(checked ? 1 : -1);
        break;
    case FieldDialog::Radio:
        field_->SetName(Text255(name));
        field_->SetValue(Text255(value));
        field_->SetChecked(checked ? 1 : -1);
        break;
    case FieldDialog::Submit:
    // Buttons write their label alone; their NAME, which the dialog does not show, is left as it
    // was.
    case FieldDialog::Reset: field_->GetValue() = Text255(value); break;
    case FieldDialog::Hidden:
        field_->SetName(Text255(name));
        field_->GetValue() = Text255(value);
        break;
    // Covers text, password and multiline fields.
    default:
        field_->SetFieldSize(NumberOrUnset(size));
        // The password dialog has no length edit, so the field's own maximum is kept rather than
        // overwritten with -1.
        if (dialog_ != FieldDialog::Password)
            field_->SetMaxLength(NumberOrUnset(length));
        field_->SetName(Text255(name));
        field_->GetValue() = Text255(value);
        break;
    }
    field_->SetInputType(type);
}
