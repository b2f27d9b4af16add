// The templates of the program's own dialogs: the welcome dialog, the About box and its credits,
// the preferences, the international characters palette and the background picture dialog.
#pragma once

#include "platform/dialog_template.h"

extern const TDialogTemplate DialogWelcome;         // 9
extern const TDialogTemplate DialogAbout;           // 22000
extern const TDialogTemplate DialogCredits;         // 19150
extern const TDialogTemplate DialogPreferences;     // 7
extern const TDialogTemplate DialogCharPalette;     // 11
extern const TDialogTemplate DialogBackgroundImage; // 56

// The palette's grid: 16 columns and 6 rows of buttons, the characters 101 to 195 row by row and
// its help button, the last cell.
inline constexpr int PaletteColumns = 16;
inline constexpr int PaletteRows = 6;
inline constexpr int PaletteFirstChar = 101;
inline constexpr int PaletteHelp = 196;
// The Latin-1 code a palette button types.
unsigned char PaletteCode(int id);
