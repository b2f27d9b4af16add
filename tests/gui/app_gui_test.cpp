// The program on a real screen (Xvfb): the application with the wx backend and its shell, driven
// as a user drives it through the welcome dialog, the menus, the keyboard and the frame's close
// box; and the real program started twice, the second start refused. Every step waits for its
// condition, never for a fixed time.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_frame_host.h"
#include "app/zarn_app.h"
#include "dialogs/program_dialogs.h"
#include "platform/file_dialog.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "platform/virtual_keys.h"
#include "platform/wx/shell/wx_shell.h"
#include "platform/wx/wx_backend.h"
#include "platform/wx/wx_dialog_driver.h"
#include "platform/wx/wx_window_peer.h"
#include "resources/app_command_ids.h"
#include "resources/command_ids.h"
#include "settings/app_data.h"
#include "tests/gui/screen_checks.h"
#include "tests/support/temp_dir.h"
#include "text/storage_object_text.h"
#include "view/program_state.h"
#include "view/window_view.h"

namespace {

using Strings = std::vector<std::string>;

// The user's answers to the message boxes (recorded) and the file dialogs; every other window is
// the wx backend's. A box without an answer left gets No where it has one, else OK.
class TAnsweringWxBackend : public TWxBackend {
public:
    int MessageBox(const std::string& text, const std::string&, unsigned flags) override
    {
        boxes.push_back(text);
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (flags & MB_TYPEMASK) == MB_YESNOCANCEL || (flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
    int FileOpenDialog(TFileOpenDialog& dialog) override { return Choose(dialog.GetData()); }
    int FileSaveDialog(TFileSaveDialog& dialog) override { return Choose(dialog.GetData()); }

    std::deque<int> answers;
    std::deque<std::string> files;
    Strings boxes;
    int file_dialogs = 0;

private:
    int Choose(TOpenSaveDialog::TData& data)
    {
        ++file_dialogs;
        if (files.empty())
            return IDCANCEL;
        data.FileName = files.front();
        files.pop_front();
        return IDOK;
    }
};

// Runs an xdotool command line on the test's X server; true when it succeeded.
bool Xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

// The data root of a test: VEXU_HOME names it while the test runs and is given back after.
class TDataRoot {
public:
    TDataRoot()
    {
        const char* home = std::getenv("VEXU_HOME");
        if (home)
            saved_ = home;
    }
    ~TDataRoot()
    {
        if (saved_)
            setenv("VEXU_HOME", saved_->c_str(), 1);
        else
            unsetenv("VEXU_HOME");
    }

private:
    std::optional<std::string> saved_;
};

int ScreenScale()
{
    return std::atoi(Scale().c_str()) > 0 ? std::atoi(Scale().c_str()) : 1;
}

class ProgramOnScreen : public testing::Test {
protected:
    static void SetUpTestSuite() { WxEnsureApp(); }

    void SetUp() override
    {
        setenv("VEXU_HOME", dir_.File("home").c_str(), 1);
        ASSERT_TRUE(PrepareFolders(ShippedDataFolder()));
        StartProgramState();
        backend_.Install();
        backend_.SetCaretBlinkTime(0);
    }
    void TearDown() override
    {
        shell_.reset();
        host_.reset();
        app_.reset();
        WxWaitFor([] { return true; });
    }

    // Starts the program; the welcome dialog is answered with its button.
    void Start(int button)
    {
        app_ = std::make_unique<zarnApp>();
        host_ = std::make_unique<TAppFrameHost>(*app_);
        shell_ = std::make_unique<TWxShell>(*host_);
        TWxDialogsOnScreen screen([&](TDialogDriver& d) {
            EXPECT_TRUE(Shell().MainFrame() != nullptr) << "the frame is there before the welcome dialog";
            d.Press(button);
        });
        shell_->Start({});
        ASSERT_TRUE(WxWaitFor([&] { return shell_->IsStarted(); }));
        screen.Rethrow();
    }

    TWxShell& Shell() { return *shell_; }
    TMyDocManager& Docs() { return app_->GetDocManager(); }
    // Waits until the tabs are the titles, the active one at active.
    bool ShowsTabs(const Strings& titles, int active)
    {
        const bool shown = WxWaitFor([&] {
            Shell().Sync();
            return Shell().TabTitles() == titles && Shell().ActiveTab() == active;
        });
        if (!shown) {
            std::string seen;
            for (const std::string& title : Shell().TabTitles())
                seen += "[" + title + "]";
            ADD_FAILURE() << "tabs " << seen << ", active " << Shell().ActiveTab();
        }
        return shown;
    }
    // Clicks into the active page, as the user does before using the keyboard.
    void ClickIntoActivePage()
    {
        zarnWindowView* view = Docs().GetCurrentView();
        ASSERT_NE(view, nullptr);
        TWxWindowPeer* peer = TWxWindowPeer::Of(view);
        ASSERT_TRUE(WxWaitFor([&] { return peer->IsOnScreen(); }));
        const TRect r = peer->ScreenRect();
        const int scale = ScreenScale();
        ASSERT_TRUE(Xdotool("mousemove " + std::to_string((r.left + 40) * scale) + " " + std::to_string((r.top + 30) * scale) + " click 1"));
        ASSERT_TRUE(WxWaitFor([&] { return view->HasFocus(); }));
    }
    std::string Page(const std::string& name, const std::string& html)
    {
        const std::string path = VexuHome() + "Publish/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(html.data(), 1, html.size(), file);
        std::fclose(file);
        return path;
    }

    TempDir dir_;
    TDataRoot root_;
    TAnsweringWxBackend backend_;
    std::unique_ptr<zarnApp> app_;
    std::unique_ptr<TAppFrameHost> host_;
    std::unique_ptr<TWxShell> shell_;
};

TEST_F(ProgramOnScreen, FrameShowsItsMenusToolBarAndStatusBar)
{
    Start(104); // Exit: the program ends before any page exists
    EXPECT_TRUE(app_->QuitRequested());
    EXPECT_EQ(Shell().MenuBarTitles(), Strings({ "&File", "&Help" }));
    // The tool bar in its order, with its toggles and tips; buttons of page commands are greyed.
    const std::vector<int> tools = Shell().ToolCommands();
    ASSERT_EQ(tools.size(), 25u);
    EXPECT_EQ(tools[0], AppCommand::FileNew);
    EXPECT_EQ(tools[3], 0);
    EXPECT_EQ(tools.back(), AppCommand::HelpContents);
    EXPECT_TRUE(Shell().Tool(AppCommand::FileNew).enabled);
    EXPECT_FALSE(Shell().Tool(CommandId::FileSave).enabled);
    EXPECT_EQ(Shell().Tool(AppCommand::HelpContents).label, "Displays Help topics for Zoredadadozu Curvanta");
    const TWxItemShown exit = Shell().MenuItem(AppCommand::Exit);
    EXPECT_TRUE(exit.found && exit.enabled);
    EXPECT_EQ(exit.label, "E&xit");
    EXPECT_FALSE(Shell().MenuItem(CommandId::FileSave).enabled);
}

// The tool bar's buttons take clicks once their states are shown; a toggle's command sees the
// state the click left it in.
TEST_F(ProgramOnScreen, ToolBarButtonsRunTheirCommandsAndTogglesFollowTheClick)
{
    const std::string page = Page("tools.htm", "<P>Plain words</P>");
    Start(105); // New
    backend_.files = { page };
    Shell().ChooseMenuItem(AppCommand::FileOpen);
    ASSERT_TRUE(ShowsTabs({ "tools.htm" }, 0));
    auto* text = dynamic_cast<TStorageObjectText*>(Docs().GetCurrentView()->GetRoot()->GetChildren().at(0).get());
    ASSERT_NE(text, nullptr);
    text->Select();
    text->EvKeyDown(VK_HOME, MK_CONTROL);
    for (int i = 0; i < 5; ++i)
        text->EvKeyDown(VK_RIGHT, MK_SHIFT);
    auto styled = [&](unsigned style) {
        const auto& records = text->GetCharData();
        return (records[0].styleFlags & style) != 0 && (records[4].styleFlags & style) != 0 && (records[6].styleFlags & style) == 0;
    };

    ASSERT_TRUE(Shell().Tool(CommandId::ToggleBold).enabled) << "the bar itself is enabled";
    Shell().ClickTool(CommandId::ToggleBold);
    EXPECT_TRUE(styled(CharStyle::Bold));
    EXPECT_TRUE(Shell().Tool(CommandId::ToggleBold).checked);
    Shell().ClickTool(CommandId::ToggleBold);
    EXPECT_EQ(text->GetCharData()[0].styleFlags & CharStyle::Bold, 0u);
    EXPECT_FALSE(Shell().Tool(CommandId::ToggleBold).checked);
    Shell().ClickTool(CommandId::ToggleItalic);
    EXPECT_TRUE(styled(CharStyle::Italic));
    Shell().ClickTool(CommandId::CenterElement);
    EXPECT_TRUE(text->IsCentered());
    EXPECT_TRUE(Shell().Tool(CommandId::CenterElement).checked);

    Shell().ClickTool(AppCommand::FileNew);
    ASSERT_TRUE(ShowsTabs({ "tools.htm", "Document2" }, 1));
}

TEST_F(ProgramOnScreen, AUsersSessionFromTheWelcomeDialogToTheQuestionsAtClose)
{
    const std::string first = Page("first.htm", "<P>First page</P>");
    Start(105); // New
    ASSERT_TRUE(ShowsTabs({ "Document1" }, 0));
    // The page's menu bar replaces the frame's.
    EXPECT_EQ(Shell().MenuBarTitles().size(), 10u);

    // Open: the untouched first page gives way.
    backend_.files = { first };
    Shell().ChooseMenuItem(AppCommand::FileOpen);
    ASSERT_TRUE(ShowsTabs({ "first.htm" }, 0));

    // A template with its linked pages, then a form template, each in its tab.
    backend_.files = { VexuHome() + "Template/Homepage/template.htm" };
    Shell().ChooseMenuItem(AppCommand::OpenTemplate);
    ASSERT_TRUE(ShowsTabs({ "first.htm", "Template: template", "interests.htm", "links.htm" }, 1));
    ASSERT_FALSE(backend_.boxes.empty());
    EXPECT_NE(backend_.boxes.back().find("(3 pages)"), std::string::npos);
    backend_.files = { VexuHome() + "Forms/guestbook.frm" };
    Shell().ChooseMenuItem(AppCommand::OpenForm);
    ASSERT_TRUE(ShowsTabs({ "first.htm", "Template: template", "interests.htm", "links.htm", "Form: guestbook" }, 4));

    // Back to the first page through the Window menu; type into it and save with Ctrl+S.
    Shell().ChooseMenuItem(WxWindowItem(0));
    ASSERT_TRUE(ShowsTabs({ "first.htm", "Template: template", "interests.htm", "links.htm", "Form: guestbook" }, 0));
    ClickIntoActivePage();
    ASSERT_TRUE(Xdotool("type --delay 20 Zed"));
    ASSERT_TRUE(WxWaitFor([&] { return Docs().GetCurrentView()->IsDirty(); }));
    ASSERT_TRUE(Xdotool("key ctrl+s"));
    ASSERT_TRUE(WxWaitFor([&] { return ReadAll(first).find("Zed") != std::string::npos; })) << ReadAll(first);
    EXPECT_FALSE(Docs().GetCurrentView()->IsDirty());

    // Closed, it comes back from the recent files of the File menu.
    Shell().ChooseMenuItem(AppCommand::FileClose);
    ASSERT_TRUE(ShowsTabs({ "Template: template", "interests.htm", "links.htm", "Form: guestbook" }, 3));
    const Strings recent = Shell().RecentFileItems();
    int entry = 0;
    while (entry < int(recent.size()) && recent[size_t(entry)] != "&" + std::to_string(entry + 1) + " " + first)
        ++entry;
    ASSERT_LT(entry, int(recent.size())) << "the recent files show the page's path";
    Shell().ChooseMenuItem(TRecentFiles::RecentFileCommand(entry));
    ASSERT_TRUE(ShowsTabs({ "Template: template", "interests.htm", "links.htm", "Form: guestbook", "first.htm" }, 4));

    // F1 held on a highlighted menu item (F10 opens the File menu, Down highlights New): New's
    // topic, and no new page.
    ClickIntoActivePage();
    ASSERT_TRUE(Xdotool("key F10"));
    ASSERT_TRUE(WxWaitFor([&] { return Shell().IsMenuOpen(); }));
    ASSERT_TRUE(Xdotool("key Down"));
    ASSERT_TRUE(WxWaitFor([&] { return Shell().StatusText(0) == host_->Hint(AppCommand::FileNew).first; })) << Shell().StatusText(0);
    ASSERT_TRUE(Xdotool("keydown F1"));
    const bool new_topic = WxWaitFor([&] { return Shell().HelpPageShown().ends_with("/24331.html"); });
    Xdotool("keyup F1");
    ASSERT_TRUE(new_topic) << Shell().HelpPageShown();
    EXPECT_EQ(Shell().TabTitles().size(), 5u);
    // Esc closes the help window.
    ASSERT_TRUE(Xdotool("key Escape"));
    ASSERT_TRUE(WxWaitFor([&] { return Shell().HelpPageShown().empty(); }));

    // Shift+F1, then a menu command: the command's topic instead of the command.
    ASSERT_TRUE(Xdotool("key shift+F1"));
    ASSERT_TRUE(WxWaitFor([&] { return app_->IsHelpMode(); }));
    const int dialogs = backend_.file_dialogs;
    Shell().ChooseMenuItem(AppCommand::FileOpen);
    ASSERT_TRUE(WxWaitFor([&] { return Shell().HelpPageShown().ends_with("/24332.html"); })) << Shell().HelpPageShown();
    EXPECT_EQ(backend_.file_dialogs, dialogs);
    EXPECT_FALSE(app_->IsHelpMode());

    // Closing asks about each unsaved page in tab order; Cancel keeps the program running.
    backend_.boxes.clear();
    backend_.answers = { IDNO, IDCANCEL };
    EXPECT_FALSE(Shell().CloseFrame());
    EXPECT_FALSE(app_->QuitRequested());
    ASSERT_EQ(backend_.boxes.size(), 2u);
    EXPECT_EQ(backend_.boxes[0].rfind("Template: template", 0), 0u) << backend_.boxes[0];
    EXPECT_EQ(backend_.boxes[1].rfind("interests.htm", 0), 0u) << backend_.boxes[1];
    backend_.boxes.clear();
    EXPECT_TRUE(Shell().CloseFrame());
    EXPECT_EQ(backend_.boxes.size(), 4u);
    EXPECT_TRUE(app_->QuitRequested());
}

// A paragraph moved with the mouse: the move starts as the element's menu item starts it; the
// pointer over another paragraph frames it and a click drops the moved one after it.
TEST_F(ProgramOnScreen, AParagraphIsMovedWithTheMouseAndSavedInItsNewPlace)
{
    const std::string path = Page("move.htm", "<P>One</P><P>Two</P><P>Three</P>");
    Start(105); // New
    backend_.files = { path };
    Shell().ChooseMenuItem(AppCommand::FileOpen);
    ASSERT_TRUE(ShowsTabs({ "move.htm" }, 0));
    zarnWindowView* view = Docs().GetCurrentView();
    TWxWindowPeer* peer = TWxWindowPeer::Of(view);
    ASSERT_TRUE(WxWaitFor([&] { return peer->IsOnScreen(); }));
    auto& children = view->GetRoot()->GetChildren();
    ASSERT_EQ(children.size(), 3u);
    TStorageObject* one = children[0].get();
    TStorageObject* three = children[2].get();

    one->BeginMove();
    ASSERT_TRUE(app_->IsMoving());
    // The page's window may still be placed and sized, and the page laid out, after it first
    // shows, and a motion that comes while the page is still loading changes nothing: the pointer
    // goes over the target again whenever the target's place on the screen changes, and again now
    // and then while the view shows no move; it is there once the view shows the move with the
    // target where it was when the pointer went there.
    const int scale = ScreenScale();
    auto target_on_screen = [&] {
        const TRect window = peer->ScreenRect();
        const TRect target = three->GetFrameRect();
        return TPoint((window.left + target.left + 10) * scale, (window.top + (target.top + target.bottom) / 2) * scale);
    };
    TPoint aimed(-1, -1);
    int polls = 0;
    const bool over_target = WxWaitFor([&] {
        const TPoint target = target_on_screen();
        if (target == aimed && view->GetCursor() == IDC_MOVE)
            return true;
        if (target == aimed && ++polls % 40 != 0)
            return false;
        if (Xdotool("mousemove " + std::to_string(target.x) + " " + std::to_string(target.y)))
            aimed = target;
        return false;
    });
    ASSERT_TRUE(over_target) << "pointer at " << aimed.x << "," << aimed.y << ", cursor " << view->GetCursor();
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(aimed.x + 4) + " " + std::to_string(aimed.y) + " click 1"));
    ASSERT_TRUE(WxWaitFor([&] { return !app_->IsMoving(); }));
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[2].get(), one);

    ASSERT_TRUE(Xdotool("key ctrl+s"));
    ASSERT_TRUE(WxWaitFor([&] { return !view->IsDirty(); }));
    const std::string saved = ReadAll(path);
    EXPECT_LT(saved.find("Three"), saved.find("One")) << saved;
    EXPECT_LT(saved.find("Two"), saved.find("Three")) << saved;
}

// The real program, started twice on one data folder: the second start says so and ends with -1;
// the first opens the page named, without the welcome dialog, and ends with its Exit key.
TEST(ProgramStarts, ASecondStartIsRefusedAndTheFirstEndsWithItsExitKey)
{
    TempDir dir;
    TDataRoot root;
    const std::string page = dir.Write("page.htm", "<P>Named at start</P>");
    setenv("VEXU_HOME", dir.File("home").c_str(), 1);
    auto start = [&](const std::vector<std::string>& arguments) {
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv = { const_cast<char*>(VEXU_PROGRAM) };
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(VEXU_PROGRAM, argv.data());
            _exit(127);
        }
        return pid;
    };
    // Clicks into the program's first visible window at a height (percent of its height, in the
    // middle of its width) and runs more xdotool commands there, again every half second until the
    // program ends (a window still settling may miss the first click); answers its exit code, or
    // -1000 when it has not ended within 20 seconds (it is killed then).
    auto click_until_it_ends = [](pid_t pid, int height, const std::string& then) {
        const std::string script = "w=$(timeout 5 xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
                                   " | head -n 1); [ -n \"$w\" ] && eval $(xdotool getwindowgeometry --shell $w) && "
                                   "xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT * " + std::to_string(height) +
                                   " / 100)) click 1 " + then;
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? int(static_cast<signed char>(WEXITSTATUS(status))) : -1000;
            if (i % 5 == 0)
                std::system(("sh -c '" + script + "'").c_str());
            usleep(100000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1000;
    };
    const pid_t first = start({ page });
    ASSERT_GT(first, 0);
    ASSERT_TRUE(std::system(("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(first) + " > /dev/null").c_str()) == 0);
    // The box's OK button spans its foot.
    EXPECT_EQ(click_until_it_ends(start({}), 80, ""), -1);
    // Into the page, then the Exit key.
    EXPECT_EQ(click_until_it_ends(first, 50, "sleep 0.3 key F4"), 0);
}

} // namespace
