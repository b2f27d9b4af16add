// The window seam as a backend drives it: input routed to the handlers with its own state, the
// focus and the caret of each window, painting kept apart from what is only copied to the screen,
// the wheel, and the peer a backend with a screen puts behind a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/brush.h"
#include "platform/caret.h"
#include "platform/dc.h"
#include "platform/headless/headless_backend.h"
#include "platform/scroller.h"
#include "platform/window.h"

namespace {

// Writes down every handler call with the state the event carried.
class TRecordingWindow : public TWindow {
public:
    explicit TRecordingWindow(TWindow* parent = nullptr) : TWindow(parent) { }

    // Handler calls in the order they arrive, one string each, so a test can check the call, its
    // data and the sequence with a single comparison.
    std::vector<std::string> log;
    int paints = 0;

protected:
    // Fills just the rectangle it is given with solid blue. The painting tests rely on that exact
    // colour to tell painted pixels from ones altered afterwards, and on the counter to tell
    // whether a paint took place.
    void Paint(TDC& dc, bool, TRect& rect) override
    {
        ++paints;
        dc.FillRect(rect, TBrush(TColor(0, 0, 255)));
    }
    void EvKeyDown(const TKeyEvent& e) override { Key("KeyDown", e); }
    void EvSysKeyDown(const TKeyEvent& e) override { Key("SysKeyDown", e); }
    void EvKeyUp(const TKeyEvent& e) override { Key("KeyUp", e); }
    void EvChar(const TCharEvent& e) override
    {
        // The character is logged as its decimal code, so 0xE9 gives "Char 233" whatever the
        // encoding of the terminal or source.
        log.push_back("Char " + std::to_string(e.Char) + (e.Control() ? " ctrl" : "") + (e.Alt() ? " alt" : ""));
    }
    void EvMouseMove(const TMouseEvent& e) override { Mouse("MouseMove", e); }
    void EvLButtonDown(const TMouseEvent& e) override { Mouse("LButtonDown", e); }
    void EvLButtonUp(const TMouseEvent& e) override { Mouse("LButtonUp", e); }
    void EvLButtonDblClk(const TMouseEvent& e) override { Mouse("LButtonDblClk", e); }
    void EvRButtonDown(const TMouseEvent& e) override { Mouse("RButtonDown", e); }
    void EvRButtonUp(const TMouseEvent& e) override { Mouse("RButtonUp", e); }
    void EvRButtonDblClk(const TMouseEvent& e) override { Mouse("RButtonDblClk", e); }
    void EvMButtonDown(const TMouseEvent& e) override { Mouse("MButtonDown", e); }
    void EvMButtonUp(const TMouseEvent& e) override { Mouse("MButtonUp", e); }
    void EvSetFocus() override { log.push_back("SetFocus"); }
    void EvKillFocus() override { log.push_back("KillFocus"); }

private:
    // Modifiers are written in the fixed order shift, ctrl, alt, whatever order the flags were
    // combined in: 'X' with MK_ALT | MK_SHIFT gives "88 shift alt x1". The repeat count comes last
    // and is present even when it is 1.
    void Key(const char* name, const TKeyEvent& e)
    {
        log.push_back(std::string(name) + " " + std::to_string(e.Key) + (e.Shift() ? " shift" : "") +
                      (e.Control() ? " ctrl" : "") + (e.Alt() ? " alt" : "") + " x" + std::to_string(e.RepeatCount));
    }
    // The key mask is logged as a raw number rather than as names, so an unexpected extra flag
    // also changes the string.
    void Mouse(const char* name, const TMouseEvent& e)
    {
        log.push_back(std::string(name) + " " + std::to_string(e.Point.x) + "," + std::to_string(e.Point.y) +
                      " keys " + std::to_string(e.Keys));
    }
};

TEST(WindowInput, KeysGoToTheirHandlersWithTheModifiersOfTheEvent)
{
    struct {
        TKeyEvent event;
        bool down;
        const char* expected;
    } cases[] = {
        { { 'S', MK_CONTROL }, true, "KeyDown 83 ctrl x1" },
        { { VK_RETURN, MK_ALT }, true, "SysKeyDown 13 alt x1" },
        { { 'X', MK_ALT | MK_SHIFT }, true, "SysKeyDown 88 shift alt x1" },
        // Ctrl+Alt is a shortcut of the page, not a menu key.
        { { 'E', MK_ALT | MK_CONTROL }, true, "KeyDown 69 ctrl alt x1" },
        { { VK_DOWN, 0, 3, true }, true, "KeyDown 40 x3" },
        { { VK_SHIFT, 0 }, false, "KeyUp 16 x1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh window for each case keeps the log down to the one entry that case produced.
        TRecordingWindow window;
        if (c.down)
            window.DispatchKeyDown(c.event);
        else
            window.DispatchKeyUp(c.event);
        // This has to be an ASSERT, because the next line reads the first entry and an empty log
        // would make that access invalid.
        ASSERT_EQ(window.log.size(), 1u);
        EXPECT_EQ(window.log[0], c.expected);
    }
}

TEST(WindowInput, CharactersArriveAsWindows1252Bytes)
{
    TRecordingWindow window;
    window.DispatchChar({ 0xE9 });             // é, typed with AltGr: no Ctrl
    window.DispatchChar({ 0x80 });             // the euro sign
    window.DispatchChar({ 0x13, MK_CONTROL }); // Ctrl+S
    EXPECT_EQ(window.log, (std::vector<std::string>{ "Char 233", "Char 128", "Char 19 ctrl" }));
}

TEST(WindowInput, EveryMouseMessageReachesItsOwnHandler)
{
    struct {
        TMouseMessage message;
        const char* name;
    } cases[] = {
        { TMouseMessage::Move, "MouseMove" },
        { TMouseMessage::LButtonDown, "LButtonDown" },
        { TMouseMessage::LButtonUp, "LButtonUp" },
        { TMouseMessage::LButtonDblClk, "LButtonDblClk" },
        { TMouseMessage::RButtonDown, "RButtonDown" },
        { TMouseMessage::RButtonUp, "RButtonUp" },
        { TMouseMessage::RButtonDblClk, "RButtonDblClk" },
        { TMouseMessage::MButtonDown, "MButtonDown" },
        { TMouseMessage::MButtonUp, "MButtonUp" },
    };
    for (const auto& c : cases) {
        TRecordingWindow window;
        // MK_LBUTTON is 1 and MK_SHIFT is 4, hence the "keys 5" expected for every message.
        window.DispatchMouse(c.message, { TPoint(12, 34), MK_LBUTTON | MK_SHIFT });
        EXPECT_EQ(window.log, std::vector<std::string>{ std::string(c.name) + " 12,34 keys 5" });
    }
}

TEST(WindowFocus, MovesFromWindowToWindowAndTakesTheCaretWithIt)
{
    // Taken while no window has the focus, so it is the caret that must come back once the focused
    // window is destroyed.
    TCaret& process = Caret();
    // Held by pointer so that it can be destroyed in the middle of the test, while the second
    // window is still alive.
    auto first = std::make_unique<TRecordingWindow>();
    TRecordingWindow second;
    EXPECT_EQ(TWindow::Focus(), nullptr);

    first->SetFocus();
    EXPECT_TRUE(first->HasFocus());
    EXPECT_EQ(&Caret(), &first->GetCaret());
    // Caret() resolves to the caret of the focused window, so these two calls act on the first
    // window's caret without naming it.
    Caret().Create(2, 16);
    Caret().Show();

    second.SetFocus();
    EXPECT_EQ(first->log, (std::vector<std::string>{ "SetFocus", "KillFocus" }));
    EXPECT_EQ(second.log, std::vector<std::string>{ "SetFocus" });
    EXPECT_EQ(&Caret(), &second.GetCaret());
    EXPECT_TRUE(first->GetCaret().IsShown()) << "each window keeps its own caret";
    EXPECT_FALSE(second.GetCaret().Exists());

    second.SetFocus();  // again: nothing happens
    EXPECT_EQ(second.log.size(), 1u);
    first->SetFocus();
    first.reset();  // a window destroyed with the focus leaves no window focused
    EXPECT_EQ(TWindow::Focus(), nullptr);
    EXPECT_EQ(&Caret(), &process);
}

class PaintingTest : public testing::Test {
protected:
    // Leaves every test with a 100 by 80 window that has been painted once: nothing is invalid any
    // more, but the whole area still waits to be shown. Tests that look at the unshown region call
    // MarkShown first to start from an empty one.
    PaintingTest()
    {
        window.Create();
        window.SetClientSize(TSize(100, 80));
        window.UpdateWindow();
    }
    TColor Pixel(int x, int y) { return TClientDC(window.GetBackBuffer()).GetPixel(x, y); }
    TRecordingWindow window;
};

TEST_F(PaintingTest, WhatAPaintDrewIsLeftToBeShown)
{
    TBackBuffer& buffer = window.GetBackBuffer();
    EXPECT_EQ(window.paints, 1);
    EXPECT_FALSE(buffer.IsInvalid());
    EXPECT_TRUE(buffer.GetUnshownRegion() == TRegion(TRect(0, 0, 100, 80)));

    buffer.MarkShown();
    window.InvalidateRect(TRect(10, 10, 20, 30));
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 2);
    EXPECT_TRUE(buffer.GetUnshownRegion() == TRegion(TRect(10, 10, 20, 30)));
}

TEST_F(PaintingTest, AFrameDrawnTwiceInXorOutsideAPaintLeavesNoTrace)
{
    TBackBuffer& buffer = window.GetBackBuffer();
    buffer.MarkShown();
    const TRect frame(20, 20, 60, 50);
    // R2_NOT inverts the pixels already there, so a second identical call restores them, and the
    // pen's colour has no effect. The null brush keeps the inside of the frame untouched.
    auto drawFrame = [&] {
        TClientDC dc(buffer);
        dc.SetROP2(R2_NOT);
        dc.SelectObject(TPen(TColor::Black));
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(frame);
    };
    drawFrame();
    // The point (20, 30) lies on the frame's left edge, between its top at 20 and its bottom at
    // 50.
    EXPECT_NE(Pixel(20, 30), TColor(0, 0, 255));
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 1) << "the frame is only shown, never painted over";
    EXPECT_FALSE(buffer.GetUnshownRegion().IsEmpty());
    drawFrame();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(Pixel(x, y), TColor(0, 0, 255)) << x << "," << y;
}

TEST(WindowWheel, ScrollsThreeLinesANotchAndAddsUpParts)
{
    TWindow window;
    // With a unit of one pixel and YLine set to 10, the three lines of a notch move YPos by 30.
    window.Scroller = std::make_unique<TScroller>(&window, 1, 1, 0, 1000);
    window.Scroller->YLine = 10;
    window.SetClientSize(TSize(100, 100));
    window.DispatchMouseWheel({ TPoint(), -WHEEL_DELTA });
    EXPECT_EQ(window.Scroller->YPos, 30);
    // Half a notch is 1.5 lines, but only the whole line scrolls, from 30 to 40. The remaining
    // half is kept for the next event, where 0.5 + 1.5 makes two lines and YPos reaches 60.
    window.DispatchMouseWheel({ TPoint(), -WHEEL_DELTA / 2 });  // a line and a half
    EXPECT_EQ(window.Scroller->YPos, 40);
    window.DispatchMouseWheel({ TPoint(), -WHEEL_DELTA / 2 });  // the half left over and a line and a half
    EXPECT_EQ(window.Scroller->YPos, 60);
    // Four notches up are 12 lines, or 120, more than the 60 available, so the position stops at
    // 0.
    window.DispatchMouseWheel({ TPoint(), 4 * WHEEL_DELTA });
    EXPECT_EQ(window.Scroller->YPos, 0) << "never above the top";
}

// A backend that puts a peer behind every window and notes what the window asks of it.
class TPeerBackend : public THeadlessBackend {
public:
    // Writes into the backend's log by reference, not into one of its own, so that the "gone"
    // entry can still be read after the peer is destroyed. The backend must therefore outlive its
    // peers.
    struct TPeer : TWindowPeer {
        explicit TPeer(std::vector<std::string>& log) : log(log) { }
        ~TPeer() override { log.push_back("gone"); }
        void Show(bool show) override { log.push_back(show ? "show" : "hide"); }
        void SetFocus() override { log.push_back("focus"); }
        void SetCapture(bool capture) override { log.push_back(capture ? "capture" : "release"); }
        void CursorChanged(int id) override { log.push_back("cursor " + std::to_string(id)); }
        // The offsets differ in x and y, so a result that went through the peer can't be confused
        // with unchanged or swapped coordinates.
        TPoint ClientToScreen(const TPoint& client) const override { return TPoint(client.x + 100, client.y + 200); }
        std::vector<std::string>& log;
    };
    std::unique_ptr<TWindowPeer> CreatePeer(TWindow&) override { return std::make_unique<TPeer>(log); }
    std::vector<std::string> log;
};

TEST(WindowPeer, TheWindowTellsItsPeerWhatChangesAndOwnsIt)
{
    TPeerBackend backend;
    SetBackend(&backend);
    {
        // The inner scope destroys the window, and its peer with it, before the backend is unset
        // and the log compared.
        TWindow window;
        EXPECT_EQ(window.GetPeer(), nullptr);
        // Without a peer, client coordinates come back unchanged.
        EXPECT_EQ(window.ClientToScreen(TPoint(1, 2)), TPoint(1, 2));
        window.Create();
        ASSERT_NE(window.GetPeer(), nullptr);
        window.Show(true);
        EXPECT_TRUE(window.IsVisible());
        window.SetCursor(IDC_IBEAM);
        window.SetCursor(IDC_IBEAM);  // unchanged: not told again
        window.SetCapture();
        window.ReleaseCapture();
        // Capture is already released, so this second call must add no entry to the log.
        window.ReleaseCapture();
        // With a peer the request is only passed on, whereas the windows of the focus test, never
        // created, get the focus at once.
        window.SetFocus();
        EXPECT_FALSE(window.HasFocus()) << "the focus comes when the window system gives it";
        EXPECT_EQ(window.ClientToScreen(TPoint(1, 2)), TPoint(101, 202));
    }
    SetBackend(nullptr);
    EXPECT_EQ(backend.log, (std::vector<std::string>{ "show", "cursor 32513", "capture", "release", "focus", "gone" }));
}

} // namespace
