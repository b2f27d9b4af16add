// Dialog templates: a dialog's caption, size and font, and each control's id, kind, text, style and
// place, all as plain data. The templates themselves are the program's resources and live in
// resources/ (one file per group of dialogs); a TDialog (platform/dialog.h) is made from one and
// makes one control object per entry (platform/controls.h). The headless backend needs nothing
// more; the wx backend (platform/wx/wx_dialog.h) builds the window from the same data.
//
// Places and sizes are in dialog units: a quarter of the dialog font's average character width
// across, an eighth of its height down. Texts are Windows-1252 bytes: write an accented letter as
// its escape ("Caf\xE9"), never as UTF-8; an escape followed by a letter a-f or a digit must end
// the literal, since C++ would read on ("br\xFB" "l\xE9" "e"). A control text's "&" marks the
// mnemonic letter.
//
// Declaring one (in a resources/ file, with its header declaring the object extern):
//
//     const TDialogTemplate DialogPreferences = {
//         7, "Preferences", { 0, 0, 220, 120 },
//         {
//             { -1, TControlKind::Static, "User options:", { 7, 7, 100, 8 } },
//             { 152, TControlKind::Edit, "", { 7, 20, 150, 12 }, ES_AUTOHSCROLL },
//             { 158, TControlKind::CheckBox, "Warn on element delete", { 7, 40, 120, 10 } },
//             { 1, TControlKind::DefPushButton, "OK", { 160, 7, 50, 14 } },
//             { 2, TControlKind::PushButton, "Cancel", { 160, 24, 50, 14 } },
//         },
//     };
#pragma once

#include <string>
#include <vector>

// The id of a control that the program never addresses (labels, most group boxes).
inline constexpr int IDC_STATIC = -1;
// The Help button (OK and Cancel are IDOK 1 and IDCANCEL 2, platform/message_box.h).
inline constexpr int IDHELP = 9;

enum class TControlKind {
    Static,         // a label
    Icon,           // a picture (the dialog sets its bitmap); the text names it
    Edit,           // one-line, or multi-line with ES_MULTILINE
    PushButton,
    DefPushButton,  // the push button that Enter presses
    CheckBox,       // automatic: a click toggles it
    RadioButton,    // automatic: a click checks it and clears the others of its group
    GroupBox,
    ComboBox,       // CBS_SIMPLE, CBS_DROPDOWN (the default) or CBS_DROPDOWNLIST
    ListBox,
};

// Styles every control may have.
inline constexpr unsigned WS_GROUP = 0x00020000;     // starts a group of radio buttons
inline constexpr unsigned WS_DISABLED = 0x08000000;  // starts disabled
inline constexpr unsigned WS_HIDDEN = 0x20000000;    // starts hidden
// Static texts.
inline constexpr unsigned SS_LEFT = 0x0000;
inline constexpr unsigned SS_CENTER = 0x0001;
inline constexpr unsigned SS_RIGHT = 0x0002;
// Edits.
inline constexpr unsigned ES_MULTILINE = 0x0004;
inline constexpr unsigned ES_AUTOHSCROLL = 0x0080;
inline constexpr unsigned ES_READONLY = 0x0800;
inline constexpr unsigned ES_WANTRETURN = 0x1000;  // multi-line: Enter types a new line
inline constexpr unsigned ES_NUMBER = 0x2000;      // digits only
// Buttons.
inline constexpr unsigned BS_OWNERDRAW = 0x000B;   // the dialog draws it (TButton::SetDrawItem)
inline constexpr unsigned BS_BITMAP = 0x0080;      // shows a bitmap (TButton::SetBitmap)
// Combo boxes.
inline constexpr unsigned CBS_SIMPLE = 0x0001;
inline constexpr unsigned CBS_DROPDOWN = 0x0002;
inline constexpr unsigned CBS_DROPDOWNLIST = 0x0003;
inline constexpr unsigned CBS_TYPEMASK = 0x0003;
inline constexpr unsigned CBS_SORT = 0x0100;
// List boxes.
inline constexpr unsigned LBS_SORT = 0x0002;

// A place in dialog units: left, top, width, height.
struct TDialogRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct TControlTemplate {
    int Id = IDC_STATIC;
    TControlKind Kind = TControlKind::Static;
    std::string Text;  // Windows-1252
    TDialogRect Place;
    unsigned Style = 0;
};

struct TDialogTemplate {
    int Id = 0;             // the resource number; the headless driver addresses dialogs by it
    std::string Caption;    // Windows-1252
    TDialogRect Place;      // x and y are ignored: dialogs centre on their owner
    std::vector<TControlTemplate> Controls;  // in tab order
    std::string FontFace = "MS Sans Serif";
    int FontPoints = 8;
};
