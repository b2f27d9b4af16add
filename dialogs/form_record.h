// The form dialogs' record logic: the form's ENCTYPE, ACTION and METHOD, and the values of each
// kind of form field (NAME, VALUE, initial state, sizes), read from the element with the form's
// default names for empty NAMEs and written back into it on OK.
#pragma once

#include <string>
#include <vector>

class TPageView;
class TStorageObjectForm;
class TStorageObjectInput;

namespace FormControl {
inline constexpr int EncType = 101;
inline constexpr int Action = 105;
inline constexpr int Get = 109;
inline constexpr int Post = 110;
// The duplicate-name dialog.
inline constexpr int UsedName = 501;
inline constexpr int Proposal = 502;
inline constexpr int Ignore = 1001;
} // namespace FormControl

struct TFormSetupRecord {
    std::string enctype;  // 101
    std::string action;   // 105, relative to the page's file
    bool get = false;     // "Get" (109) rather than "Post" (110)

    static TFormSetupRecord Of(TStorageObjectForm& form, TPageView* view);
    void Store(TStorageObjectForm& form) const;
};

// One form field's dialog: its resource and the values of its controls. Which control shows which
// value depends on the dialog (FieldDialog below).
class TFieldRecord {
public:
    explicit TFieldRecord(TStorageObjectInput* field);

    // The dialog resource of the field's type: 46 to 55.
    int Dialog() const { return dialog_; }

    std::string name;   // NAME; the button group of a radio button
    std::string value;  // VALUE: a button's label, a field's default text, a radio button's name
    bool checked = false;  // initial setting "Checked" (check boxes and radio buttons)
    std::string size;      // SIZE (ROWS of a text area)
    std::string length;    // MAXLENGTH (COLS of a text area)
    // A radio button's other groups, the combo box's list.
    std::vector<std::string> groups;
    // Whether the radio button's group box should get the focus (it shows a new group's name).
    bool focus_group = false;

    // "New group": a new group name for the radio button.
    void NewGroup();
    // OK, after the numeric edits were found valid.
    void Store() const;

private:
    TStorageObjectInput* field_;
    int dialog_;
};

// The dialog resources of the field dialogs and their controls.
namespace FieldDialog {
inline constexpr int Checkbox = 46;
inline constexpr int Radio = 47;
inline constexpr int Submit = 48;
inline constexpr int Reset = 49;
inline constexpr int Password = 52;
inline constexpr int Hidden = 53;
inline constexpr int Multiline = 54;
inline constexpr int Text = 55;
} // namespace FieldDialog
