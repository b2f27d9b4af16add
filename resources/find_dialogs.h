// The templates of the find, replace, spelling and thesaurus dialogs.
#pragma once

#include "platform/dialog_template.h"

extern const TDialogTemplate DialogFind;      // 1540 "Find"
extern const TDialogTemplate DialogReplace;   // 1541 "Replace"
extern const TDialogTemplate DialogSpelling;  // 1542 "Spelling"
extern const TDialogTemplate DialogThesaurus; // 1543 "Thesaurus"

// Control ids.
namespace FindControl {
inline constexpr int FindNext = 1;      // the default button
inline constexpr int Replace = 1024;
inline constexpr int ReplaceAll = 1025;
inline constexpr int WholeWord = 1040;
inline constexpr int MatchCase = 1041;
inline constexpr int FindWhat = 1152;
inline constexpr int ReplaceWith = 1153;
} // namespace FindControl

namespace SpellControl {
inline constexpr int Word = 1001;        // the word not found (a label)
inline constexpr int ChangeTo = 1002;
inline constexpr int Suggestions = 1003;
inline constexpr int Ignore = 1004;
inline constexpr int IgnoreAll = 1005;
inline constexpr int Change = 1006;      // the default button
inline constexpr int ChangeAll = 1007;
inline constexpr int Add = 1008;
} // namespace SpellControl

namespace ThesaurusControl {
inline constexpr int LookedUp = 1101;
inline constexpr int LookUp = 1102;
inline constexpr int Meanings = 1103;
inline constexpr int Synonyms = 1104;
inline constexpr int ReplaceWith = 1105;
} // namespace ThesaurusControl
