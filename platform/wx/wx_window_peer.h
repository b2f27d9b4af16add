// The peer of a program window on wx (platform/window.h): a wx canvas that shows the window's back
// buffer, draws its caret, keeps its cursor and scroll bars, and turns wx's input into the
// window's events (platform/events.h). A window with a parent that has a peer gets a canvas inside
// the parent's; a window without one gets a frame of its own around its canvas.
//
// Screen and buffer: the paint handler only copies the buffer (through the paint DC's cairo
// context; at a HiDPI scale the logical-pixel buffer is drawn scaled) and draws the caret over it.
// After every event and when the loop is idle the peer paints what the window holds invalid into
// the buffer (TWindow::UpdateWindow) and asks wx to copy what is unshown to the screen, so drawing
// done outside a paint reaches the screen exactly as drawn and is never painted over.
//
// The caret is drawn by us, inverted over the buffer's pixels, only while the window has the focus,
// blinking on a TTimer at the backend's blink time (wxCaret is unreliable on GTK 3).
//
// Ownership: the window owns the peer; the peer owns its canvas (and frame), which it destroys
// with itself, and cuts the canvas's reference back to the window first.
#pragma once

#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/timer.h"
#include "platform/window.h"

class wxFrame;
class wxWindow;
class TWxCanvas;

// The virtual key (platform/virtual_keys.h) of a wx key code; 0 for a key the program has no code for.
unsigned WxVirtualKey(int code);

class TWxWindowPeer : public TWindowPeer {
public:
    // parent: the wx window to put the canvas in; null for a frame of its own.
    TWxWindowPeer(TWindow& window, wxWindow* parent);
    ~TWxWindowPeer() override;

    void Show(bool show) override;
    void SetFocus() override;
    void SetCapture(bool capture) override;
    void CursorChanged(int id) override;
    TPoint ClientToScreen(const TPoint& client) const override;

    // Sizes the window's own frame so that the client area (inside the scroll bars) has size.
    void SetClientSize(const TSize& size);
    // The canvas that shows the window, and its own frame (null for a window inside another).
    wxWindow* GetCanvas() const;
    wxFrame* GetFrame() const { return frame_; }
    // The peer of a window, when it has a wx one.
    static TWxWindowPeer* Of(TWindow* window);

    // The window's caret changed, or the blink time: the caret is drawn anew, on.
    void CaretChanged();
    // Whether the caret is drawn on the screen now, and where (client coordinates).
    bool IsCaretDrawn() const { return caret_on_ && CaretVisible(); }
    TRect CaretRect() const;

    // For tests on screen: whether the canvas is shown, its client area in screen coordinates,
    // what the screen shows of it (read back from the X server), and a repaint of all of it now,
    // as the window system asks for one.
    bool IsOnScreen() const;
    TRect ScreenRect() const;
    TBitmap ScreenPicture() const;
    void RepaintScreen();

    // Brings the buffer and the screen up to date: paints what is invalid, asks wx to copy what is
    // unshown, sets the scroll bars from the scroller. The canvas calls it after each event.
    void Sync();

private:
    friend class TWxCanvas;
    bool CaretVisible() const;
    void RefreshCaret();
    void Blink();
    void SyncScrollBars();

    TWindow& window_;
    wxFrame* frame_ = nullptr;
    TWxCanvas* canvas_;
    TTimer blink_;
    bool caret_on_ = true;
    TRect drawn_caret_;  // the caret rectangle the screen shows or last showed
};
