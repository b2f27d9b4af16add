// The program's menus and tool bar on wx: built from their data (platform/frame_host.h), with the
// states, recent files and page list the program decides.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "platform/frame_host.h"
#include "platform/wx/shell/wx_shell.h"
#include "platform/wx/wx_text.h"

class wxFrame;
class wxMenu;
class wxMenuBar;

// A menu bar; checkable answers which commands get a check mark.
wxMenuBar* WxBuildMenuBar(const std::vector<TMenuNode>& menus, TFrameHost& host, const std::function<bool(int command)>& checkable);
// Gives a menu's items (and its submenus') the states the program decides now.
void WxUpdateMenu(wxMenu& menu, TFrameHost& host);
// Puts the recent files into a bar's menu above the host's item, numbered from 1.
void WxShowRecentFiles(wxMenuBar& bar, TFrameHost& host);
// Lists the page windows' titles in the bar's page-list menu, the active one checked; the item of
// page n sends WxWindowItem(n) (platform/wx/shell/wx_shell.h).
void WxShowPages(wxMenuBar& bar, TFrameHost& host, const std::vector<std::string>& titles, int active);

// The frame's tool bar in the host's order, with its tool tips when the host shows them.
void WxBuildToolBar(wxFrame& frame, TFrameHost& host);
