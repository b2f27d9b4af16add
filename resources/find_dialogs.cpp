/*
 * Holds four dialog layouts as constant data: number, title, size, then the controls in order.
 * There is no logic here; whoever runs a dialog tells its controls apart by the id in each row.
 * The find and replace layouts use the same ids for the controls they share, so code that reads
 * those by id works with either. Captions that need no access carry IDC_STATIC, and Cancel is 2,
 * the Windows IDCANCEL.
 */
#include "resources/find_dialogs.h"

using namespace FindControl;

// Each label stands directly before its field, because in a Windows dialog the & key of a label
// moves the focus to the control that follows it. Putting a row between them would send Alt+N
// elsewhere.
const TDialogTemplate DialogFind = {
    1540, "Find", { 0, 0, 236, 62 },
    {
        { IDC_STATIC, TControlKind::Static, "Fi&nd what:", { 6, 8, 42, 8 } },
        { FindWhat, TControlKind::Edit, "", { 50, 6, 124, 12 }, ES_AUTOHSCROLL },
        { WholeWord, TControlKind::CheckBox, "Match &whole word only", { 6, 26, 100, 12 } },
        { MatchCase, TControlKind::CheckBox, "Match &case", { 6, 42, 64, 12 } },
        { FindNext, TControlKind::DefPushButton, "&Find Next", { 180, 5, 50, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 180, 23, 50, 14 } },
    },
};

// The button column steps by 18 units (5, 23, 41, 59), so another button would go at 77 and end at
// 91 of the 94 available.
const TDialogTemplate DialogReplace = {
    1541, "Replace", { 0, 0, 236, 94 },
    {
        { IDC_STATIC, TControlKind::Static, "Fi&nd what:", { 6, 8, 48, 8 } },
        { FindWhat, TControlKind::Edit, "", { 56, 6, 118, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, TControlKind::Static, "Re&place with:", { 6, 26, 48, 8 } },
        { ReplaceWith, TControlKind::Edit, "", { 56, 24, 118, 12 }, ES_AUTOHSCROLL },
        { WholeWord, TControlKind::CheckBox, "Match &whole word only", { 6, 58, 100, 12 } },
        { MatchCase, TControlKind::CheckBox, "Match &case", { 6, 74, 64, 12 } },
        { FindNext, TControlKind::DefPushButton, "&Find Next", { 180, 5, 50, 14 } },
        { Replace, TControlKind::PushButton, "&Replace", { 180, 23, 50, 14 } },
        { ReplaceAll, TControlKind::PushButton, "Replace &All", { 180, 41, 50, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 180, 59, 50, 14 } },
    },
};

// Word is a label but has an id of its own, so its empty text can be replaced. The default button
// is Change, not id 1, so Enter arrives as SpellControl::Change. The list ends at 42 + 80 = 122,
// level with the bottom of Cancel at 108 + 14.
const TDialogTemplate DialogSpelling = {
    1542, "Spelling", { 0, 0, 250, 130 },
    {
        { IDC_STATIC, TControlKind::Static, "Not in dictionary:", { 6, 8, 64, 8 } },
        { SpellControl::Word, TControlKind::Static, "", { 72, 8, 110, 8 } },
        { IDC_STATIC, TControlKind::Static, "Change &to:", { 6, 26, 64, 8 } },
        { SpellControl::ChangeTo, TControlKind::Edit, "", { 72, 24, 110, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, TControlKind::Static, "Suggestio&ns:", { 6, 42, 64, 8 } },
        { SpellControl::Suggestions, TControlKind::ListBox, "", { 72, 42, 110, 80 } },
        { SpellControl::Change, TControlKind::DefPushButton, "&Change", { 190, 5, 54, 14 } },
        { SpellControl::ChangeAll, TControlKind::PushButton, "Change A&ll", { 190, 23, 54, 14 } },
        { SpellControl::Ignore, TControlKind::PushButton, "&Ignore", { 190, 41, 54, 14 } },
        { SpellControl::IgnoreAll, TControlKind::PushButton, "I&gnore All", { 190, 59, 54, 14 } },
        { SpellControl::Add, TControlKind::PushButton, "&Add", { 190, 77, 54, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 190, 108, 54, 14 } },
    },
};

// ReplaceWith needs its ThesaurusControl prefix: the using directive above makes the bare name
// FindControl's 1153 instead of 1105. The button captioned Replace has id 1, the Windows IDOK, and
// not FindControl::Replace.
const TDialogTemplate DialogThesaurus = {
    1543, "Thesaurus", { 0, 0, 280, 150 },
    {
        { IDC_STATIC, TControlKind::Static, "&Looked up:", { 6, 8, 50, 8 } },
        { ThesaurusControl::LookedUp, TControlKind::Edit, "", { 58, 6, 150, 12 }, ES_AUTOHSCROLL },
        { ThesaurusControl::LookUp, TControlKind::PushButton, "Look &Up", { 216, 5, 58, 14 } },
        { IDC_STATIC, TControlKind::Static, "&Meanings:", { 6, 26, 100, 8 } },
        { ThesaurusControl::Meanings, TControlKind::ListBox, "", { 6, 36, 130, 80 } },
        { IDC_STATIC, TControlKind::Static, "&Synonyms:", { 144, 26, 100, 8 } },
        { ThesaurusControl::Synonyms, TControlKind::ListBox, "", { 144, 36, 130, 80 } },
        { IDC_STATIC, TControlKind::Static, "&Replace with:", { 6, 128, 50, 8 } },
        { ThesaurusControl::ReplaceWith, TControlKind::Edit, "", { 58, 126, 94, 12 }, ES_AUTOHSCROLL },
        { 1, TControlKind::DefPushButton, "&Replace", { 160, 125, 54, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 220, 125, 54, 14 } },
    },
};
