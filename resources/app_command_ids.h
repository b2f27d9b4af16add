// The command numbers the application answers itself (the page commands are in command_ids.h),
// and the help-mode cursor (the welcome dialog's results are in dialogs/program_dialogs.h).
#pragma once

namespace AppCommand {
inline constexpr int HelpContents = 2001;
inline constexpr int HelpUsing = 2002;
inline constexpr int HelpSearch = 2003;
inline constexpr int HelpAbout = 2009;
inline constexpr int ResumeTips = 19204;
inline constexpr int SelectPropFont = 24503;
inline constexpr int SelectFixedFont = 24504;
inline constexpr int InternationalChars = 24505;
inline constexpr int Preferences = 24506;
inline constexpr int FileNew = 24331;
inline constexpr int FileOpen = 24332;
inline constexpr int FileSave = 24333;
inline constexpr int FileClose = 24339;
inline constexpr int Exit = 24310;
inline constexpr int OpenTemplate = 30682;
inline constexpr int OpenForm = 30684;
inline constexpr int ImportTextFile = 19127;
inline constexpr int CareerSitesWizard = 19148;
inline constexpr int NoOp19123 = 19123;
inline constexpr int FrameDelete = 24329; // Ctrl+Delete of the frame, no menu item
inline constexpr int WindowMenu = 40;      // the submenu id of the page windows' list
} // namespace AppCommand

// The help cursor of help mode.
inline constexpr int IDC_HELP_MODE = 24000;
