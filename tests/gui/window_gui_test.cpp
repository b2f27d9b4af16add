// The page window on a real screen (Xvfb): what the screen shows is the back buffer pixel for
// pixel, with the caret drawn over it while it is on; a frame drawn and drawn again in XOR outside
// a paint leaves the screen as it was; a resized window shows the page painted anew; keys, AltGr
// characters, the mouse, the wheel, timers and the clipboard reach the program as the seam says.
// Every step waits for its condition, never for a fixed time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/pen.h"
#include "platform/scroller.h"
#include "platform/system_metrics.h"
#include "platform/timer.h"
#include "platform/wx/wx_backend.h"
#include "platform/wx/wx_dialog_driver.h"
#include "platform/wx/wx_window_peer.h"
#include "tests/support/temp_dir.h"
#include "view/program_state.h"
#include "view/window_view.h"

namespace {

// The first pixel where the picture differs from the buffer (with the caret rectangle inverted),
// as "x,y"; empty when they are the same.
std::string Difference(const TBitmap& screen, TBackBuffer& buffer, const TRect& caret = {})
{
    const TSize size = buffer.GetSize();
    if (screen.Size() != size)
        return "size " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height());
    TClientDC shown(buffer);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            TColor want = shown.GetPixel(x, y);
            if (caret.Contains(TPoint(x, y)))
                want = TColor(255 - want.Red(), 255 - want.Green(), 255 - want.Blue());
            if (screen.GetPixel(x, y) != want)
                return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

// Runs an xdotool command line on the test's X server; true when it succeeded.
bool Xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

// Counts the beeps of refused characters; everything else is the wx backend's.
class TCountingWxBackend : public TWxBackend {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class OnScreen : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WxEnsureApp();
        // For the whole run: fontconfig is shared with GTK, which holds it until the process ends.
        StartProgramState();
    }

    void SetUp() override
    {
        if (std::string(std::getenv("GDK_SCALE") ? std::getenv("GDK_SCALE") : "1") != "1")
            GTEST_SKIP() << "the screen is compared with the buffer pixel for pixel at scale 1";
        backend.Install();
        backend.SetCaretBlinkTime(0);
    }
    void TearDown() override
    {
        view.reset();
        window.reset();
        WxWaitFor([] { return true; });
    }

    // The editor's view of a page, shown in a frame of its own with a client area of size.
    void OpenPage(const std::string& html, TSize size = { 320, 240 })
    {
        document = std::make_unique<TFileDocument>(dir.Write("page.htm", html));
        view = std::make_unique<zarnWindowView>(*document);
        view->Create();
        Show(*view, size);
    }

    void Show(TWindow& shown, TSize size)
    {
        TWxWindowPeer* peer = TWxWindowPeer::Of(&shown);
        ASSERT_NE(peer, nullptr);
        peer->SetClientSize(size);
        shown.Show(true);
        ASSERT_TRUE(WxWaitFor([&] { return peer->IsOnScreen() && shown.GetClientRect().Size() == size; }));
        ASSERT_TRUE(ShowsBuffer(shown));
    }

    static TWxWindowPeer& Peer(TWindow& shown) { return *TWxWindowPeer::Of(&shown); }

    // Waits until the screen shows the window's buffer (with the caret rectangle inverted).
    static bool ShowsBuffer(TWindow& shown, const TRect& caret = {})
    {
        std::string last;
        const bool same = WxWaitFor([&] {
            last = Difference(Peer(shown).ScreenPicture(), shown.GetBackBuffer(), caret);
            return last.empty();
        });
        if (!same)
            ADD_FAILURE() << "the screen differs from the buffer at " << last;
        return same;
    }

    // Puts the pointer into the window and clicks, so that the keyboard goes to it.
    static void Focus(TWindow& shown)
    {
        const TRect place = Peer(shown).ScreenRect();
        ASSERT_TRUE(Xdotool("mousemove " + std::to_string(place.left + 5) + " " + std::to_string(place.top + 5) + " click 1"));
        ASSERT_TRUE(WxWaitFor([&] { return shown.HasFocus(); }));
    }

    TCountingWxBackend backend;
    TempDir dir;
    std::unique_ptr<TFileDocument> document;
    std::unique_ptr<zarnWindowView> view;
    std::unique_ptr<TWindow> window;
};

const char* const Page =
    "<HTML><BODY BGCOLOR=\"#FFFFE0\"><H1>Heading</H1><P>Some text on the page, long enough to wrap at "
    "the width of the window it is shown in, with <B>bold</B> words.</P><HR><P>More.</P></BODY></HTML>";

TEST_F(OnScreen, ScreenShowsTheBufferWithTheCaretOnAndOff)
{
    OpenPage(Page);
    Focus(*view);
    TCaret& caret = view->GetCaret();
    caret.Create(2, 18);
    caret.SetPos(TPoint(40, 30));
    caret.Show();
    EXPECT_TRUE(ShowsBuffer(*view, TRect(40, 30, 42, 48)));
    caret.Hide();
    EXPECT_TRUE(ShowsBuffer(*view));

    // Blinking: the screen shows the caret on and off in turn.
    caret.Show();
    backend.SetCaretBlinkTime(40);
    bool seenOn = false, seenOff = false;
    EXPECT_TRUE(WxWaitFor([&] {
        const TBitmap shot = Peer(*view).ScreenPicture();
        seenOn = seenOn || Difference(shot, view->GetBackBuffer(), TRect(40, 30, 42, 48)).empty();
        seenOff = seenOff || Difference(shot, view->GetBackBuffer()).empty();
        return seenOn && seenOff;
    }));
}

TEST_F(OnScreen, AFrameDrawnTwiceInXorOutsideAPaintLeavesTheScreenAsItWas)
{
    OpenPage(Page);
    const TBitmap before = Peer(*view).ScreenPicture();
    auto drawFrame = [this] {
        std::unique_ptr<TDC> dc = view->GetClientDC();
        dc->SetROP2(R2_NOT);
        dc->SelectObject(TPen(TColor::Black));
        dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(TRect(30, 20, 200, 120));
    };
    drawFrame();
    ASSERT_TRUE(ShowsBuffer(*view));
    EXPECT_FALSE(Difference(before, view->GetBackBuffer()).empty()) << "the frame is on the screen";
    // The window system asks for the whole window again: the frame stays as drawn.
    Peer(*view).RepaintScreen();
    ASSERT_TRUE(ShowsBuffer(*view));
    drawFrame();
    ASSERT_TRUE(ShowsBuffer(*view));
    EXPECT_EQ(Difference(before, view->GetBackBuffer()), "") << "no trace of the frame";
}

TEST_F(OnScreen, AResizedWindowShowsThePagePaintedForItsNewSize)
{
    OpenPage(Page, { 240, 160 });
    TWxWindowPeer::Of(view.get())->SetClientSize({ 420, 300 });
    ASSERT_TRUE(WxWaitFor([&] { return view->GetClientRect().Size() == TSize(420, 300); }));
    ASSERT_TRUE(ShowsBuffer(*view));
    // The buffer is what the view paints for the page at this width.
    TBitmap painted(420, 300);
    {
        TMemoryDC dc(painted);
        view->PaintPage(dc, TRect(0, 0, 420, 300));
    }
    TClientDC shown(view->GetBackBuffer());
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 420; x += 3)
            ASSERT_EQ(shown.GetPixel(x, y), painted.GetPixel(x, y)) << x << "," << y;
}

TEST_F(OnScreen, TypedTextReachesThePageAndIsSaved)
{
    OpenPage("<P>ab</P>");
    Focus(*view);
    ASSERT_TRUE(Xdotool("type --delay 20 xy"));
    ASSERT_TRUE(WxWaitFor([&] { return view->IsDirty(); }));
    ASSERT_TRUE(WxWaitFor([&] {
        std::string saved;
        return view->SaveDocument() == IDYES && ReadFileBytes(document->GetDocPath(), saved)
            && saved.find("xy") != std::string::npos;
    }));
    // What the screen shows is the page as typed.
    view->GetCaret().Hide();
    EXPECT_TRUE(ShowsBuffer(*view));
}

TEST_F(OnScreen, TheWheelScrollsThePage)
{
    std::string tall = "<HTML><BODY>";
    for (int i = 0; i < 60; ++i)
        tall += "<P>Line " + std::to_string(i) + "</P>";
    OpenPage(tall + "</BODY></HTML>");
    Focus(*view);
    const TRect place = Peer(*view).ScreenRect();
    // One notch towards the user.
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(place.left + 100) + " " + std::to_string(place.top + 100) + " click 5"));
    ASSERT_TRUE(WxWaitFor([&] { return view->Scroller->YPos > 0; }));
    EXPECT_EQ(view->Scroller->YPos, 3 * view->Scroller->YLine);
    EXPECT_TRUE(ShowsBuffer(*view));
}

// Writes down the input a window receives.
class TInputWindow : public TWindow {
public:
    std::vector<std::string> log;

protected:
    void EvKeyDown(const TKeyEvent& e) override
    {
        if (e.Key != VK_SHIFT && e.Key != VK_CONTROL && e.Key != VK_MENU)
            log.push_back("key " + std::to_string(e.Key) + Mods(e.Modifiers));
    }
    void EvChar(const TCharEvent& e) override { log.push_back("char " + std::to_string(e.Char) + Mods(e.Modifiers)); }
    void EvLButtonDown(const TMouseEvent& e) override { log.push_back("down" + Mods(e.Keys)); }
    void EvLButtonUp(const TMouseEvent& e) override { log.push_back("up" + Mods(e.Keys)); }
    void EvLButtonDblClk(const TMouseEvent& e) override { log.push_back("double" + Mods(e.Keys)); }
    void EvMouseMove(const TMouseEvent& e) override
    {
        if (e.Keys & MK_LBUTTON)
            log.push_back("drag " + std::to_string(e.Point.x));
    }

private:
    static std::string Mods(unsigned m)
    {
        return std::string(m & MK_SHIFT ? " shift" : "") + (m & MK_CONTROL ? " ctrl" : "") + (m & MK_ALT ? " alt" : "") +
               (m & MK_LBUTTON ? " left" : "");
    }
};

class InputOnScreen : public OnScreen {
protected:
    void SetUp() override
    {
        OnScreen::SetUp();
        if (IsSkipped())
            return;
        input = new TInputWindow;
        window.reset(input);
        window->Create();
        Show(*window, { 200, 150 });
        Focus(*window);
        input->log.clear();
    }
    void TearDown() override
    {
        if (switched)
            Keyboard("us", 'y');
        OnScreen::TearDown();
    }
    bool Has(const std::string& entry) const
    {
        return std::find(input->log.begin(), input->log.end(), entry) != input->log.end();
    }
    // The characters logged.
    std::vector<std::string> Chars() const
    {
        std::vector<std::string> chars;
        std::copy_if(input->log.begin(), input->log.end(), std::back_inserter(chars),
                     [](const std::string& e) { return e.rfind("char", 0) == 0; });
        return chars;
    }
    bool Logged(const std::string& entry)
    {
        return WxWaitFor([&] { return Has(entry); });
    }
    // Switches the X server's keyboard layout and waits until the program types with it: the key
    // right of T (evdev keycode 29) types probe.
    void Keyboard(const std::string& layout, char probe)
    {
        switched = layout != "us";
        ASSERT_EQ(std::system(("setxkbmap " + layout).c_str()), 0);
        const std::string typed = "char " + std::to_string(int(probe));
        ASSERT_TRUE(WxWaitFor([&] {
            if (!Has(typed) && std::system("xdotool key 29") != 0)
                return false;
            return Has(typed);
        }));
        input->log.clear();
    }
    bool switched = false;
    TInputWindow* input = nullptr;
};

TEST_F(InputOnScreen, AltGrTypesItsCharacterAndCtrlStaysAShortcut)
{
    Keyboard("de", 'z');
    // AltGr+Q is "@" and AltGr+E the euro sign on a German keyboard; neither is a Ctrl shortcut.
    ASSERT_EQ(std::system("xdotool keydown ISO_Level3_Shift key 24 key 26 keyup ISO_Level3_Shift"), 0);
    EXPECT_TRUE(Logged("char 64"));
    EXPECT_TRUE(Logged("char 128"));
    ASSERT_EQ(std::system("xdotool key ctrl+s"), 0);
    EXPECT_TRUE(Logged("char 19 ctrl"));
    EXPECT_EQ(Chars(), (std::vector<std::string>{ "char 64", "char 128", "char 19 ctrl" }));
    for (const std::string& entry : input->log)
        EXPECT_TRUE(entry.find("ctrl") == std::string::npos || entry == "key 83 ctrl" || entry == "char 19 ctrl") << entry;
}

TEST_F(InputOnScreen, ACharacterOutsideWindows1252IsRefusedWithABeep)
{
    Keyboard("de", 'z');
    // AltGr+W is "ł" on a German keyboard, which Windows-1252 does not hold; then A types "a".
    ASSERT_EQ(std::system("xdotool keydown ISO_Level3_Shift key 25 keyup ISO_Level3_Shift key 38"), 0);
    EXPECT_TRUE(Logged("char 97"));
    EXPECT_EQ(backend.beeps, 1);
    EXPECT_EQ(Chars(), std::vector<std::string>{ "char 97" }) << "the refused key typed nothing";
}

TEST_F(InputOnScreen, ClicksDragsAndDoubleClicksCarryTheButtonsHeld)
{
    const TRect place = Peer(*window).ScreenRect();
    auto at = [&](int x, int y) { return std::to_string(place.left + x) + " " + std::to_string(place.top + y); };
    ASSERT_TRUE(Xdotool("mousemove " + at(20, 20) + " mousedown 1"));
    EXPECT_TRUE(Logged("down left"));
    ASSERT_TRUE(Xdotool("mousemove " + at(60, 20)));
    EXPECT_TRUE(Logged("drag 60")) << "a move with the button held carries it";
    ASSERT_TRUE(Xdotool("mouseup 1"));
    EXPECT_TRUE(Logged("up")) << "the button is no longer held once it is up";
    input->log.clear();
    ASSERT_TRUE(Xdotool("click --repeat 2 --delay 50 1"));
    EXPECT_TRUE(Logged("double left"));
}

TEST_F(OnScreen, TimersPostedCallsAndTheClipboardRunInTheEventLoop)
{
    std::vector<std::string> log;
    TTimer once;
    once.Start(20, false, [&] { log.push_back("timer"); });
    Post([&] { log.push_back("posted"); });
    ASSERT_TRUE(WxWaitFor([&] { return log.size() == 2; }));
    EXPECT_EQ(log, (std::vector<std::string>{ "posted", "timer" }));
    EXPECT_FALSE(once.IsRunning());

    SetClipboard("<P>caf\xE9 \x81</P>", "caf\xE9 \x80");
    EXPECT_EQ(GetClipboardHtml(), "<P>caf\xE9 \x81</P>");
    EXPECT_EQ(GetClipboardText(), "caf\xE9 \x80");
    SetClipboard("", "selected", TClipboardKind::Primary);
    EXPECT_EQ(GetClipboardText(TClipboardKind::Primary), "selected");
    EXPECT_EQ(GetClipboardText(), "caf\xE9 \x80") << "the clipboard keeps its own";
}

} // namespace
