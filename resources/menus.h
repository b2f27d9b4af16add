// Menus and accelerator tables as data: the frame's menu and table 100 (File and Help) and the
// page windows' menu and table 10200, whose menu bar replaces the frame's while a page is active
// (it repeats the frame's menus). Submenus the program finds by id carry their SubmenuId.
#pragma once

#include <string>
#include <vector>

#include "platform/menu.h"

// The menu bar of a menu resource (100 or 10200): its submenus; empty for another number.
std::vector<TMenuNode> LoadMenu(int id);
// The item of a command in a menu bar, searched through every submenu; null when absent.
const TMenuNode* FindMenuItem(const std::vector<TMenuNode>& bar, int command);

// Accelerator modifiers.
inline constexpr unsigned FSHIFT = 0x04;
inline constexpr unsigned FCONTROL = 0x08;
inline constexpr unsigned FALT = 0x10;

struct TAccel {
    unsigned modifiers; // FSHIFT, FCONTROL, FALT
    unsigned key;       // virtual key (platform/virtual_keys.h), letters as upper-case ASCII
    int command;
};

// The accelerator table of a resource (100 or 10200); empty for another number.
const std::vector<TAccel>& LoadAccelerators(int id);
// The command of a key in the tables, the first table first; 0 when none names the key.
int TranslateAccelerator(const std::vector<int>& tables, unsigned key, unsigned modifiers);
