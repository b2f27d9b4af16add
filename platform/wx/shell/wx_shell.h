// A program's main window on screen (platform/frame_host.h): the main window as a
// wxMDIParentFrame with the frame's menu bar, the tool bar and the status bar, and each page
// window as a wxMDIChildFrame with the page menu bar, the view's canvas filling it. GTK shows the
// page windows as tabs, always maximised and never cascaded, and a page's menu bar replaces the
// frame's while its tab is active (the page bar repeats the frame's menus).
//
// The program keeps all state; the screen mirrors it and reports back:
// - commands from the menus, the tool bar and the keys go to the host's Command; keys in the main
//   window pass first through its PreviewKey (context help) and then its accelerator tables;
// - menu items take their states when their menu opens, tool buttons while the program is idle;
// - while idle the screen takes over what the program changed: the active page, the tabs' titles,
//   the page list and the recent files in the menus, the status bar's text and indicators; and
//   the frame's place goes back to the host for the settings;
// - the help viewer (platform/help.h) is a window of the program that shows our HTML help pages.
//
// Ownership: the program's windows own their peers, and the peers their wx windows. The shell is
// made after the program's windows' owner and goes before it; its windows stop calling it then.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/timer.h"

class wxFrame;
class TFrameHost;
class TWindow;
class TWxMainFrame;
class TWxPageFrame;
class TWxHelpViewer;
class TWxKeyFilter;

// The commands of the page list's items (the Window menu): page n sends WxWindowItem(n).
inline constexpr int WxWindowItemFirst = 32200;
inline constexpr int WxWindowItemCount = 64;
inline constexpr int WxWindowItem(int page) { return WxWindowItemFirst + page; }

// A menu item or tool button as the screen shows it.
struct TWxItemShown {
    bool found = false;
    bool enabled = false;
    bool checked = false;
    std::string label; // UTF-8, with its "&" and without the shortcut; a tool's tool tip
};

class TWxShell {
public:
    // Installs the peers of the program's windows, the key and mouse filter and the help viewer.
    // The wx backend must be installed and outlive the shell.
    explicit TWxShell(TFrameHost& host);
    ~TWxShell();
    TWxShell(const TWxShell&) = delete;
    TWxShell& operator=(const TWxShell&) = delete;

    // Start-up on screen, run from the event loop: the splash picture for its time (events keep
    // running), then the host's InitInstance with the files. Returns at once. The loop is ended
    // when the program asks to quit.
    void Start(std::vector<std::string> files);
    // Whether InitInstance has returned.
    bool IsStarted() const { return started_; }
    // Whether the splash picture is on screen.
    bool IsSplashShown() const;

    // Brings the screen up to date with the program (done when idle).
    void Sync();

    // What the windows report. A command chosen in a menu, the tool bar or by a key (a page of
    // the page list is activated; every other command goes to the host).
    void Command(int id);
    // A click on a tool button, with the state a toggle button is left in.
    void ToolClicked(int command, bool down);
    // The message line shows a text (a menu item's hint while the item is highlighted).
    void ShowStatus(const std::string& text);
    // A menu opened or closed, an item of it was highlighted (0: none). While a menu is open the
    // shell watches F1: held on a highlighted item, the item is chosen in help mode.
    void MenuShown(bool open);
    void MenuItemHighlighted(int command);
    // The frame's close box: the program's close check; answers whether the program ends.
    bool CloseRequested();
    // A tab's close: the page closes after its question, once the event is over.
    void ClosePage(TWindow& page);
    void DropFiles(const std::vector<std::string>& files);

    // For tests on screen. The menu bar is the one shown: the active page's, else the frame's.
    std::vector<std::string> MenuBarTitles() const;
    // A command's menu item with its state as it is when its menu opens.
    TWxItemShown MenuItem(int command) const;
    // The File menu's recent-file items, as labelled.
    std::vector<std::string> RecentFileItems() const;
    // Chooses a command's item of the menu bar shown, as a click on it does.
    void ChooseMenuItem(int command);
    // A tool button with its state as the idle update leaves it.
    TWxItemShown Tool(int command) const;
    // Clicks a tool button as the user does: an enabled toggle changes its state, then its command
    // comes.
    void ClickTool(int command);
    std::vector<int> ToolCommands() const;
    // The tabs' titles in order, and the active tab's place (-1 for none).
    std::vector<std::string> TabTitles() const;
    int ActiveTab() const;
    std::string StatusText(int field) const;
    bool IsMenuOpen() const { return menus_open_ > 0; }
    // The page the help viewer shows; empty while it is closed.
    std::string HelpPageShown() const;
    // Asks the frame to close, as its close box does; answers whether it agreed.
    bool CloseFrame();

    TFrameHost& Host() { return host_; }
    TWxMainFrame* MainFrame() const { return frame_; }

private:
    friend class TWxKeyFilter;
    void Continue();
    void MainFrameMade(TWxMainFrame* frame);
    // The frame's place, maximised and minimised states go to the host for the settings.
    void KeepFramePlace();
    static TWxPageFrame* PageFrame(TWindow* page);

    TFrameHost& host_;
    // What the windows hold of the shell: cleared when it goes.
    std::shared_ptr<TWxShell*> link_;
    TWxMainFrame* frame_ = nullptr;
    wxFrame* splash_ = nullptr;
    TTimer splash_timer_;
    // While a menu is open: how many are, the item highlighted, whether F1 was down at the last look.
    TTimer menu_watch_;
    int menus_open_ = 0;
    int highlighted_ = 0;
    bool f1_down_ = false;
    std::vector<std::string> files_;
    bool started_ = false;
    bool quitting_ = false;
    bool accepts_drops_ = false;
    // The active page as the program and as the screen last had it.
    TWindow* host_active_ = nullptr;
    TWindow* screen_active_ = nullptr;
    // What the menus and the status bar show.
    std::vector<std::string> shown_pages_;
    int shown_active_ = -1;
    std::vector<std::string> shown_recent_;
    std::string shown_status_;
    std::unique_ptr<TWxKeyFilter> filter_;
    std::unique_ptr<TWxHelpViewer> help_;
};
