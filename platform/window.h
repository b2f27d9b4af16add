// A window of the program: its client area with the retained back buffer that shows it, the part
// of it that is out of date, its styles, background colour, cursor, caret, focus and scroll-bar
// state, and an optional scroller (platform/scroller.h) that moves the client area over a larger
// page. The window keeps all of this itself. The headless backend (platform/headless/) gives it no
// peer and shows nothing; the wx backend (platform/wx/wx_window_peer.*) gives it a peer that shows
// the back buffer and the caret on screen and delivers the window system's input.
//
// Painting keeps two things apart:
// - "needs painting": Invalidate marks parts of the client area as out of date; UpdateWindow
//   paints them at once through the virtual Paint into the back buffer, with a device context
//   whose origin the scroller has moved (so Paint draws in page coordinates);
// - "the screen is behind the buffer": what a paint or a device context made outside a paint
//   (TClientDC on GetBackBuffer, client coordinates) drew into the buffer is only copied to the
//   screen, never painted over, so a frame drawn in XOR and drawn again goes away without a trace.
//
// Input: a backend delivers events through the public Dispatch... calls, which keep the focus and
// call the protected handlers a window overrides. The handlers are named after the Windows
// messages, each taking the event with the state it happened in (platform/events.h):
//   EvKeyDown, EvSysKeyDown (a key pressed with Alt and without Ctrl), EvKeyUp, EvChar,
//   EvMouseMove, EvLButtonDown/Up/DblClk, EvRButtonDown/Up/DblClk, EvMButtonDown/Up,
//   EvMouseWheel (scrolls through the scroller by default), EvSetFocus, EvKillFocus,
//   and, with their own arguments, EvSize, EvHScroll and EvVScroll.
//
// Ownership: the window owns its back buffer, its scroller, its caret and its peer; the parent is
// not owned and outlives the window.
#pragma once

#include <memory>

#include "platform/back_buffer.h"
#include "platform/caret.h"
#include "platform/color.h"
#include "platform/events.h"
#include "platform/geometry.h"

class TDC;
class TScroller;

// Window styles (TWindow::Attr.Style).
inline constexpr unsigned WS_MAXIMIZE = 0x01000000;
inline constexpr unsigned WS_VSCROLL = 0x00200000;
inline constexpr unsigned WS_HSCROLL = 0x00100000;

// Cursors of the system (TWindow::SetCursor).
inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
// The program's own cursors (resources): moving an element, and context help.
inline constexpr int IDC_MOVE = 2;
inline constexpr int IDC_HELP = 24000;

class TWindow;

// What a backend with a screen puts behind a window: it shows the window's back buffer, caret,
// cursor and scroll bars, and delivers input through the window's Dispatch... calls. The window
// owns its peer and deletes it before anything else of it; the peer keeps a plain reference back.
class TWindowPeer {
public:
    virtual ~TWindowPeer() = default;
    virtual void Show(bool show) = 0;
    virtual void SetFocus() = 0;
    virtual void SetCapture(bool capture) = 0;
    virtual void CursorChanged(int id) = 0;
    // The window's screen position of a client point.
    virtual TPoint ClientToScreen(const TPoint& client) const = 0;
};

// Kinds of size change (TWindow::EvSize).
inline constexpr unsigned SIZE_RESTORED = 0;
inline constexpr unsigned SIZE_MINIMIZED = 1;
inline constexpr unsigned SIZE_MAXIMIZED = 2;

class TWindow {
public:
    explicit TWindow(TWindow* parent = nullptr);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    struct TWindowAttr {
        unsigned Style = 0;
    } Attr;
    // Set by the window's owner (a window that scrolls makes one); null for a window that does not.
    std::unique_ptr<TScroller> Scroller;

    TWindow* GetParent() const { return parent_; }
    // The top window of the parent chain (this window when it has no parent).
    TWindow* GetTopWindow();

    // Makes the window: asks the backend for its peer, then runs SetupWindow, once.
    void Create();
    // Makes the window without a peer: it lays out and paints into bitmaps only (a preview).
    void CreateOffscreen();
    bool IsCreated() const { return created_; }
    // Shows or hides the window; a new window is hidden.
    void Show(bool show);
    bool IsVisible() const { return visible_; }
    // The backend's peer; null for the headless backend and before Create.
    TWindowPeer* GetPeer() const { return peer_.get(); }
    // Whether the window may be closed now; the window itself always agrees.
    virtual bool CanClose() { return true; }

    // The client area changed size (the frame or the backend says so); 0 for a minimised window.
    // The new area is invalid and erased at the next paint; the window hears it through EvSize.
    void SetClientSize(const TSize& size, unsigned sizeType = SIZE_RESTORED);
    // Client coordinates: left and top 0.
    TRect GetClientRect() const { return TRect(TPoint(), client_size_); }
    // Through the peer; a window without one lies at the screen's origin.
    TPoint ClientToScreen(const TPoint& client) const;
    TBackBuffer& GetBackBuffer() { return buffer_; }

    // Marks the whole client area, or a rectangle of it (client coordinates), as out of date; with
    // erase, the paint first fills it with the background colour.
    void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);
    // Paints what is out of date now. A call made while the window paints does nothing: what
    // that paint made out of date is painted after it, before UpdateWindow returns.
    void UpdateWindow();

    void SetBkgndColor(TColor color) { background_ = color; }
    TColor GetBkgndColor() const { return background_; }
    // IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_MOVE or IDC_HELP.
    void SetCursor(int id);
    int GetCursor() const { return cursor_; }
    // SB_HORZ or SB_VERT (platform/scroll_bar.h). A disabled bar stays shown, greyed.
    void EnableScrollBar(int bar, bool enable);
    bool IsScrollBarEnabled(int bar) const;

    // A scroll event of one bar (SB_HORZ, SB_VERT) as the window receives it: EvHScroll or EvVScroll.
    void ScrollEvent(int bar, unsigned code, int thumbPos = 0);

    // Input as the backend delivers it. A key down with Alt held and Ctrl not goes to
    // EvSysKeyDown, every other one to EvKeyDown.
    void DispatchKeyDown(const TKeyEvent& event);
    void DispatchKeyUp(const TKeyEvent& event);
    void DispatchChar(const TCharEvent& event);
    void DispatchMouse(TMouseMessage message, const TMouseEvent& event);
    void DispatchMouseWheel(const TWheelEvent& event);
    // The window gains the keyboard focus (the one that had it has lost it first) or loses it.
    void DispatchSetFocus();
    void DispatchKillFocus();

    // The keyboard focus: asked of the peer; a window without one moves the focus at once.
    void SetFocus();
    bool HasFocus() const { return Focus() == this; }
    // The window that has the keyboard focus; null when none has.
    static TWindow* Focus();
    // Mouse capture: every mouse event comes to this window until released.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const { return capture_; }

    // The window's caret: shown on screen only while the window has the focus.
    TCaret& GetCaret() { return caret_; }

protected:
    virtual void SetupWindow() { }
    // Paints rect, in the coordinates of dc (page coordinates when the window scrolls). erase
    // tells whether the background was filled first.
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    // The size changed: the scroller takes the new page size.
    virtual void EvSize(unsigned sizeType, const TSize& size);
    // Scroll events go to the scroller.
    virtual void EvHScroll(unsigned code, int thumbPos);
    virtual void EvVScroll(unsigned code, int thumbPos);

    // Input handlers (see the top of this file); the defaults do nothing but the wheel's.
    virtual void EvKeyDown(const TKeyEvent& event) { (void)event; }
    virtual void EvSysKeyDown(const TKeyEvent& event) { (void)event; }
    virtual void EvKeyUp(const TKeyEvent& event) { (void)event; }
    virtual void EvChar(const TCharEvent& event) { (void)event; }
    virtual void EvMouseMove(const TMouseEvent& event) { (void)event; }
    virtual void EvLButtonDown(const TMouseEvent& event) { (void)event; }
    virtual void EvLButtonUp(const TMouseEvent& event) { (void)event; }
    virtual void EvLButtonDblClk(const TMouseEvent& event) { (void)event; }
    virtual void EvRButtonDown(const TMouseEvent& event) { (void)event; }
    virtual void EvRButtonUp(const TMouseEvent& event) { (void)event; }
    virtual void EvRButtonDblClk(const TMouseEvent& event) { (void)event; }
    virtual void EvMButtonDown(const TMouseEvent& event) { (void)event; }
    virtual void EvMButtonUp(const TMouseEvent& event) { (void)event; }
    // Three line steps of the scroller per notch, down when the wheel turns towards the user.
    virtual void EvMouseWheel(const TWheelEvent& event);
    virtual void EvSetFocus() { }
    virtual void EvKillFocus() { }

private:
    TWindow* parent_;
    bool created_ = false;
    bool visible_ = false;
    bool capture_ = false;
    int wheel_rest_ = 0;  // wheel delta short of a whole line step
    TCaret caret_{ this };
    TSize client_size_;
    TBackBuffer buffer_;
    bool erase_pending_ = false;
    bool painting_ = false;
    TColor background_ = TColor::White;
    int cursor_ = IDC_ARROW;
    bool scroll_bar_enabled_[2] = { false, false };
    // Last, so it goes first: the peer may still look at the window while it is taken down.
    std::unique_ptr<TWindowPeer> peer_;
};
