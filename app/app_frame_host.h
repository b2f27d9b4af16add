// The application as its main window's screen asks for it (platform/frame_host.h): the frame's and
// the pages' menus, the tool bar, the hints and states of the commands, the pages and the input,
// all decided by zarnApp.
#pragma once

#include "app/zarn_app.h"
#include "platform/frame_host.h"

// Puts the TFrameHost interface in front of one zarnApp, so that the screen can show and drive the
// program without handling documents itself. Plain requests are forwarded inline; those that need
// a lookup or a conversion are in the source file. InitInstance has to run before the frame's
// place or the tool buttons mean anything, because it fills them from the settings. In the Preview
// methods true tells the caller that the application has used up the input.
class TAppFrameHost : public TFrameHost {
public:
    explicit TAppFrameHost(zarnApp& app) : app_(app) { }

    std::string SplashFile() const override;
    int SplashTime() const override;
    // Opens the named files, or runs the welcome dialog when there are none, and returns after the
    // choice is carried out.
    void InitInstance(const std::vector<std::string>& files) override { app_.InitInstance(files); }
    // The welcome dialog's exit choice sets this too, so it is worth asking right after
    // InitInstance.
    bool QuitRequested() const override { return app_.QuitRequested(); }

    TWindow& MainWindow() override { return app_.GetMainWindow(); }
    bool IsPageWindow(const TWindow& window) const override;
    TFramePlace GetFramePlace() const override;
    void SetFramePlace(const TFramePlace& place) override;
    bool AcceptsDroppedFiles() const override { return app_.GetMainWindow().AcceptsDroppedFiles; }
    int NarrowestPage() const override;

    std::vector<TMenuNode> FrameMenu() const override;
    std::vector<TMenuNode> PageMenu() const override;
    const std::vector<TToolBarItem>& ToolBar() const override;
    bool ToolTips() const override { return app_.GetMainWindow().ToolTips; }
    std::pair<std::string, std::string> Hint(int command) const override;
    int RecentFilesBefore() const override;
    int PageListMenu() const override;
    std::vector<std::string> RecentFiles() const override { return app_.GetRecentFiles().Entries(); }

    TMenuItemState MenuState(int command) override;
    TMenuItemState ToolState(int command) override;
    std::vector<std::pair<int, bool>> SubmenuStates() override;
    bool ShowsCheck(TWindow& page, int command) override;

    std::vector<TPageShown> Pages() const override;
    TWindow* ActivePage() const override;
    void ActivatePage(TWindow& page) override;
    void ClosePage(TWindow& page) override;

    void Command(int id) override { app_.Command(id); }
    void ToolClicked(int command, bool down) override;
    bool PreviewKey(unsigned key, unsigned modifiers) override;
    int Accelerator(unsigned key, unsigned modifiers) const override;
    bool IsShortcutKey(unsigned key, unsigned modifiers) const override;
    bool PreviewMouseMove() override;
    void MenuOpened() override;
    bool PreviewMenuIdle() override;
    void DropFiles(const std::vector<std::string>& files) override { app_.AddFiles(files); }
    // False when a page refuses; all pages then stay open.
    bool CloseMainWindow() override { return app_.CloseMainWindow(); }

private:
    TFileDocument* DocumentOf(const TWindow& page) const;

    // Not owned: the application must outlive the host, as it does inside OwlMain's run.
    zarnApp& app_;
};
