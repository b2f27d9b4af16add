// The application on screen: zarnApp's main window (app/frame.h) as a wxMDIParentFrame with the
// menu bar of menu 100, the tool bar and the status bar, and each page window (zarnMDIChild) as a
// wxMDIChildFrame with the menu bar of menu 10200. GTK shows the page windows as tabs, always
// maximised and never cascaded, and a page's menu bar replaces the frame's while its tab is
// active (the page bar repeats the frame's menus).
//
// The application keeps all state; the screen mirrors it and reports back:
// - commands from the menus, the tool bar and the keys go to zarnApp::Command; keys pass first
//   through zarnApp::ProcessAppMsg (F1, Shift+F1 help mode, Esc, Insert) and then through
//   zarnApp::AcceleratorCommand (the active page's table before the frame's);
// - menu items and tool buttons take the state of zarnApp::CommandState when a menu opens and
//   while the program is idle; the Bold, Italic and Center buttons show BoldButton, ItalicButton
//   and CenterButton;
// - while idle the screen takes over what the application changed: the active page, the tabs'
//   titles, the recent files in the File menus, the status bar's text and indicators; and the
//   frame's place goes back to zarnFrame for the settings;
// - the help viewer (platform/help.h) is a window of the program that shows our HTML help pages.
//
// Ownership: the application's windows own their peers, and the peers their wx windows. The shell
// is made after the application and goes before it; its windows stop calling it when it goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/timer.h"

class wxFrame;
class zarnApp;
class zarnMDIChild;
class TFileDocument;
class TWxMainFrame;
class TWxPageFrame;
class TWxHelpViewer;
class TWxKeyFilter;

// A menu item or tool button as the screen shows it.
struct TWxItemShown {
    bool found = false;
    bool enabled = false;
    bool checked = false;
    std::string label; // UTF-8, with its "&" and without the shortcut; a tool's tool tip
};

class TWxShell {
public:
    // Installs the peers of the application's windows, the key and mouse filter and the help
    // viewer. The wx backend must be installed and outlive the shell.
    explicit TWxShell(zarnApp& app);
    ~TWxShell();
    TWxShell(const TWxShell&) = delete;
    TWxShell& operator=(const TWxShell&) = delete;

    // Start-up on screen, run from the event loop: the splash picture for its time (events keep
    // running), then zarnApp::InitInstance with the files (the welcome dialog when there are
    // none). Returns at once. The loop is ended when the application asks to quit.
    void Start(std::vector<std::string> files);
    // Whether InitInstance has returned.
    bool IsStarted() const { return started_; }
    // Whether the splash picture is on screen.
    bool IsSplashShown() const;

    // Brings the screen up to date with the application (the program does this when idle).
    void Sync();

    // What the windows report. A command chosen in a menu, the tool bar or by a key (a page of
    // the Window menu is activated; every other command goes to the application).
    void Command(int id);
    // The message line shows a text (a menu item's hint while the item is highlighted).
    void ShowStatus(const std::string& text);
    // The frame's close box: the application's close check; answers whether the program ends.
    bool CloseRequested();
    // A tab's close: the page closes after its question, once the event is over.
    void ClosePage(zarnMDIChild& page);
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
    std::vector<int> ToolCommands() const;
    // The tabs' titles in order, and the active tab's place (-1 for none).
    std::vector<std::string> TabTitles() const;
    int ActiveTab() const;
    std::string StatusText(int field) const;
    // The page the help viewer shows; empty while it is closed.
    std::string HelpPageShown() const;
    // Asks the frame to close, as its close box does; answers whether it agreed.
    bool CloseFrame();

    zarnApp& App() { return app_; }
    TWxMainFrame* MainFrame() const { return frame_; }

private:
    friend class TWxKeyFilter;
    void Continue();
    void MainFrameMade(TWxMainFrame* frame);
    // The frame's place, maximised and minimised states go to zarnFrame for the settings.
    void KeepFramePlace();
    TWxPageFrame* PageFrame(TFileDocument& document) const;

    zarnApp& app_;
    // What the windows hold of the shell: cleared when it goes.
    std::shared_ptr<TWxShell*> link_;
    TWxMainFrame* frame_ = nullptr;
    wxFrame* splash_ = nullptr;
    TTimer splash_timer_;
    std::vector<std::string> files_;
    bool started_ = false;
    bool quitting_ = false;
    bool accepts_drops_ = false;
    // The current page as the application and as the screen last had it.
    TFileDocument* app_current_ = nullptr;
    TFileDocument* screen_current_ = nullptr;
    // What the menus and the status bar show.
    std::vector<std::string> shown_pages_;
    int shown_active_ = -1;
    std::vector<std::string> shown_recent_;
    std::string shown_status_;
    std::unique_ptr<TWxKeyFilter> filter_;
    std::unique_ptr<TWxHelpViewer> help_;
};
