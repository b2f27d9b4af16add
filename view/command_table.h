// The editor view's command table: one row per page command (its number from
// resources/command_ids.h, the handler that runs it and the enabler that greys, checks or renames
// its menu item), and the states of the submenus that the view greys as a whole. Most handlers
// forward to one operation of the current element, so that each element kind decides what the
// command means; the others are small functions of the view.
//
// Enablers and submenu states are pure: they read only a TCommandContext (the page's current
// element and active container and a few facts of the view) and the settings, and answer a state;
// the view applies it (menu item, tool-bar toggle). A command number listed twice is answered by its
// first row.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

class TSOLayout;
class TStorageObject;
class TStorageObjectMain;
class zarnWindowView;

// What the enablers look at. The element pointers are not owned and may be null.
struct TCommandContext {
    TStorageObjectMain* root = nullptr;
    TSOLayout* active = nullptr;       // the root's active container
    TStorageObject* current = nullptr; // the active container's current child
    bool dirty = false;                // the page has unsaved changes
    bool has_file = false;             // the page has a file name
    bool clipboard_has_text = false;
    bool published = false;            // the web site was published once
    bool site_named = false;           // the publishing account names the site
    bool may_find = false;             // no find dialog is open and no spelling run is active
    bool find_open = false;            // the Find dialog is open
};

// A command's menu state; what is unset stays as it is.
struct TCommandState {
    bool enabled = true;
    std::optional<bool> checked;
    std::optional<std::string> text;        // the menu item's new text
    std::optional<bool> button_down;        // the command's tool-bar toggle (Bold, Italic, Center)
    bool operator==(const TCommandState&) const = default;
};

using TCommandHandler = void (*)(zarnWindowView& view);
using TCommandEnabler = TCommandState (*)(const TCommandContext& context);

// A row without an enabler is enabled; a row without a handler is not built yet: its command does
// nothing and, unless an enabler says otherwise, is greyed.
struct TCommandRow {
    int id;
    TCommandHandler handler;
    TCommandEnabler enabler;
};

// Every row, in table order.
std::span<const TCommandRow> CommandTable();
// The first row of the command number; null when the view has none.
const TCommandRow* FindCommand(int id);
// The command's state in the context; nullopt when the view has no row for it.
std::optional<TCommandState> CommandStateIn(int id, const TCommandContext& context);

// A submenu greyed or enabled as a whole (SubmenuId of resources/command_ids.h).
struct TSubmenuState {
    int id;
    bool enabled;
    bool operator==(const TSubmenuState&) const = default;
};
// The submenus' states when a menu opens; empty (change nothing) when nothing is current.
std::vector<TSubmenuState> SubmenuStates(const TCommandContext& context);
