// Popup menus built in code (context menus of page elements). The menu is shown by the installed
// backend (platform/backend.h): the wx backend tracks a real popup menu, the headless backend
// (platform/headless/headless_backend.h) records it and answers the command its script names.
// A TPopupMenu is a plain value owned by whoever made it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

// Item flags.
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

// Tracking flags.
inline constexpr unsigned TPM_LEFTALIGN = 0x0000;
inline constexpr unsigned TPM_LEFTBUTTON = 0x0000;
inline constexpr unsigned TPM_RIGHTBUTTON = 0x0002;

struct TMenuItem {
    unsigned flags = MF_STRING;
    int id = 0;        // the command sent when the item is chosen; 0 for a separator
    std::string text;  // Windows-1252, "&" before the mnemonic, "\t" before the shortcut
};

// A node of a menu bar as data (the program's menus, resources/menus.h): an item, a submenu or a
// separator; a screen backend builds its menu bars from them.
struct TMenuNode {
    int id = 0;        // the command sent (an item), or the submenu's id (a submenu), 0 for none
    std::string text;  // "&" before the mnemonic, "\t" before the shortcut; empty: a separator
    std::vector<TMenuNode> items; // a submenu's items

    bool IsSeparator() const { return text.empty() && items.empty(); }
    bool IsSubmenu() const { return !items.empty(); }
};

class TPopupMenu {
public:
    void AppendMenu(unsigned flags, int id = 0, std::string_view text = {});
    int GetMenuItemCount() const { return int(items_.size()); }
    const std::vector<TMenuItem>& GetItems() const { return items_; }

    // Shows the menu with its top left corner at a point in screen coordinates and answers the
    // command of the item chosen, 0 when the menu was dismissed.
    int TrackPopupMenu(unsigned flags, const TPoint& screen) const;

private:
    std::vector<TMenuItem> items_;
};
