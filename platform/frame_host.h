// The main window of a program with page windows (a frame with its menu bar, tool bar and status
// bar, and pages in it), as a screen backend shows it (the wx shell, platform/wx/shell/): what the
// screen asks of the program that owns the windows. The program keeps all state and decides;
// the screen shows it and reports what the user does. The status bar's text and Overtype
// indicator are the process's StatusBar (platform/message_bar.h).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/menu.h"
#include "platform/tool_button.h"

class TWindow;

// A command's state in a menu or on the tool bar; what is unset stays as it is.
struct TMenuItemState {
    bool enabled = true;
    std::optional<bool> checked;
    std::optional<std::string> text; // a menu item's new text
};

// Where the frame is, as the settings keep it.
struct TFramePlace {
    TRect rect;
    bool maximized = false;
    bool minimized = false;
};

// An open page: its page window, the view in it and its title.
struct TPageShown {
    TWindow* window = nullptr;
    TWindow* view = nullptr;
    std::string title;
};

class TFrameHost {
public:
    virtual ~TFrameHost() = default;

    // Start-up: the splash picture (a file and its time; 0 for none), then the rest of it.
    virtual std::string SplashFile() const = 0;
    virtual int SplashTime() const = 0;
    virtual void InitInstance(const std::vector<std::string>& files) = 0;
    // Whether the program asked to end.
    virtual bool QuitRequested() const = 0;

    // The windows: the main window and the page windows in it.
    virtual TWindow& MainWindow() = 0;
    virtual bool IsPageWindow(const TWindow& window) const = 0;
    virtual TFramePlace GetFramePlace() const = 0;
    virtual void SetFramePlace(const TFramePlace& place) = 0;
    virtual bool AcceptsDroppedFiles() const = 0;
    // The narrowest a page window may be.
    virtual int NarrowestPage() const = 0;

    // Menus and tool bar as data, with their texts. The recent files stand above the item of
    // RecentFilesBefore in its menu; the pages are listed in the submenu PageListMenu.
    virtual std::vector<TMenuNode> FrameMenu() const = 0;
    virtual std::vector<TMenuNode> PageMenu() const = 0;
    virtual const std::vector<TToolBarItem>& ToolBar() const = 0;
    virtual bool ToolTips() const = 0;
    // A command's status-bar hint and tool tip.
    virtual std::pair<std::string, std::string> Hint(int command) const = 0;
    virtual int RecentFilesBefore() const = 0;
    virtual int PageListMenu() const = 0;
    virtual std::vector<std::string> RecentFiles() const = 0;

    // States: of a menu item as its menu opens, of a tool button, of the submenus greyed as a
    // whole (id and enabled); and whether a page window's menu shows a check mark at a command.
    virtual TMenuItemState MenuState(int command) = 0;
    virtual TMenuItemState ToolState(int command) = 0;
    virtual std::vector<std::pair<int, bool>> SubmenuStates() = 0;
    virtual bool ShowsCheck(TWindow& page, int command) = 0;

    // The pages, oldest first, and the active one (null for none).
    virtual std::vector<TPageShown> Pages() const = 0;
    virtual TWindow* ActivePage() const = 0;
    virtual void ActivatePage(TWindow& page) = 0;
    // The user closes a page window: it closes after its question.
    virtual void ClosePage(TWindow& page) = 0;

    // What the user does. Keys (virtual keys with MK_SHIFT, MK_CONTROL and MK_ALT of
    // platform/events.h) and mouse moves in the
    // main window come before any window sees them: true when the program consumed them.
    virtual void Command(int id) = 0;
    // A tool button's click: a toggle button takes the state the click left it in (down), then its
    // command runs.
    virtual void ToolClicked(int command, bool down) = 0;
    virtual bool PreviewKey(unsigned key, unsigned modifiers) = 0;
    // The command of a key of the accelerator tables now (the active page's first); 0 for none.
    virtual int Accelerator(unsigned key, unsigned modifiers) const = 0;
    // Whether a table of the frame or of the pages names the key (a menu item shows it then).
    virtual bool IsShortcutKey(unsigned key, unsigned modifiers) const = 0;
    virtual bool PreviewMouseMove() = 0;
    virtual void MenuOpened() = 0;
    // A menu is open and waits for the user: true when the program wants its highlighted item
    // chosen (F1 held down on it opens that item's help).
    virtual bool PreviewMenuIdle() = 0;
    virtual void DropFiles(const std::vector<std::string>& files) = 0;
    // The close box: the program's close check; true when the program ends.
    virtual bool CloseMainWindow() = 0;
};
