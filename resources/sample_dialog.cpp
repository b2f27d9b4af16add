/*
 * Describes one dialog that uses each control kind at least once, along with styles such as
 * read-only, multiline, sorted and owner-drawn. Accented letters are written as single-byte
 * Windows-1252 escapes, so the texts don't depend on the encoding of the source file.
 */
#include "resources/sample_dialog.h"

// A hex escape swallows every hex digit after it, so the check box caption is split into pieces:
// unsplit, \xE9 and the following e would be read as one number. WS_GROUP on 106 opens the radio
// set and on 109 closes it, which leaves 106 to 108 as one choice.
const TDialogTemplate DialogSample = {
    IDD_SAMPLE, "Propri\xE9t\xE9s de l'\xE9l\xE9ment", { 0, 0, 212, 214 },
    {
        { IDC_STATIC, TControlKind::Static, "Nom du fichier (\xE9t\xE9):", { 7, 9, 70, 8 } },
        { 101, TControlKind::Edit, "", { 80, 7, 124, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, TControlKind::Static, "Largeur (0 - 256):", { 7, 26, 70, 8 } },
        { 102, TControlKind::Edit, "", { 80, 24, 40, 12 } },
        { 103, TControlKind::Edit, "", { 7, 42, 197, 30 }, ES_MULTILINE | ES_WANTRETURN },
        { 104, TControlKind::Edit, "Lecture seule \x96 \xE0 ne pas modifier", { 7, 76, 197, 12 }, ES_READONLY },
        { 105, TControlKind::GroupBox, "Alignement du texte", { 7, 92, 120, 50 } },
        { 106, TControlKind::RadioButton, "&Gauche", { 14, 104, 100, 10 }, WS_GROUP },
        { 107, TControlKind::RadioButton, "Centr\xE9", { 14, 116, 100, 10 } },
        { 108, TControlKind::RadioButton, "\xC0 droite", { 14, 128, 100, 10 } },
        { 109, TControlKind::CheckBox, "Cr\xE8" "me br\xFB" "l\xE9" "e", { 134, 94, 70, 10 }, WS_GROUP },
        { 110, TControlKind::ComboBox, "", { 134, 108, 70, 60 }, CBS_DROPDOWN | CBS_SORT },
        { 111, TControlKind::ComboBox, "", { 134, 126, 70, 60 }, CBS_DROPDOWNLIST },
        { 112, TControlKind::ListBox, "", { 7, 148, 120, 40 } },
        { IDC_STATIC, TControlKind::Icon, "", { 134, 148, 20, 20 } },
        { 113, TControlKind::PushButton, "Parcourir\x85", { 154, 148, 50, 14 } },
        { 114, TControlKind::PushButton, "", { 154, 166, 14, 14 }, BS_OWNERDRAW },
        { 1, TControlKind::DefPushButton, "OK", { 44, 194, 50, 14 } },
        { 2, TControlKind::PushButton, "Annuler", { 99, 194, 50, 14 } },
        { IDHELP, TControlKind::PushButton, "Aide", { 154, 194, 50, 14 } },
    },
};
