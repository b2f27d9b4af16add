// The program's menus and tool bar on wx: built from their data in resources/, with the states,
// recent files and page list the application decides.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wx/string.h>

class wxFrame;
class wxMenu;
class wxMenuBar;
class zarnApp;

// Windows-1252 text of the program as wx shows it.
wxString WxText(std::string_view cp1252);
// A command's status-bar hint and tool tip: its hint's text before and after a line feed (both the
// whole hint when it has none).
std::pair<std::string, std::string> WxHintParts(int command);

// The menu bar of menu resource 100 or 10200; checkable answers which commands get a check mark.
wxMenuBar* WxBuildMenuBar(int menu, const std::function<bool(int command)>& checkable);
// Gives a menu's items (and its submenus') the states the application decides now.
void WxUpdateMenu(wxMenu& menu, zarnApp& app);
// Puts the recent files into the File menu of a bar, above Exit, numbered from 1.
void WxShowRecentFiles(wxMenuBar& bar, const std::vector<std::string>& entries);
// Lists the page windows' titles in the Window menu of a bar, the active one checked; the item of
// page n sends WxWindowItem(n).
void WxShowPages(wxMenuBar& bar, const std::vector<std::string>& titles, int active);
inline constexpr int WxWindowItemFirst = 32200;
inline constexpr int WxWindowItemCount = 64;
inline int WxWindowItem(int page) { return WxWindowItemFirst + page; }

// The frame's tool bar in the resources' order, with tool tips when tips is set.
void WxBuildToolBar(wxFrame& frame, bool tips);
