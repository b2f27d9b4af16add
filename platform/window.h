// A window of the program: its client area with the retained back buffer that shows it, the part
// of it that is out of date, its styles, background colour, cursor and scroll-bar state, and an
// optional scroller (platform/scroller.h) that moves the client area over a larger page. The window
// keeps all of this itself; the headless backend shows nothing, and a backend with a screen shows
// the back buffer and feeds the window its size and scroll events.
//
// Painting: Invalidate marks parts of the client area as out of date; UpdateWindow paints them at
// once through the virtual Paint, with a device context on the back buffer whose origin the
// scroller has moved (so Paint draws in page coordinates). A device context made outside a paint
// (TClientDC on GetBackBuffer) draws in client coordinates and invalidates what it touches.
//
// Ownership: the window owns its back buffer and its scroller; the parent is not owned and outlives
// the window.
#pragma once

#include <memory>

#include "platform/back_buffer.h"
#include "platform/color.h"
#include "platform/geometry.h"

class TDC;
class TScroller;

// Window styles (TWindow::Attr.Style).
inline constexpr unsigned WS_MAXIMIZE = 0x01000000;
inline constexpr unsigned WS_VSCROLL = 0x00200000;
inline constexpr unsigned WS_HSCROLL = 0x00100000;

// Cursors of the system (TWindow::SetCursor).
inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_WAIT = 32514;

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

    // Makes the window: runs SetupWindow once.
    void Create();
    bool IsCreated() const { return created_; }
    // Whether the window may be closed now; the window itself always agrees.
    virtual bool CanClose() { return true; }

    // The client area changed size (the frame or the backend says so); 0 for a minimised window.
    // The new area is invalid and erased at the next paint; the window hears it through EvSize.
    void SetClientSize(const TSize& size, unsigned sizeType = SIZE_RESTORED);
    // Client coordinates: left and top 0.
    TRect GetClientRect() const { return TRect(TPoint(), client_size_); }
    // The headless window lies at the screen's origin.
    TPoint ClientToScreen(const TPoint& client) const { return client; }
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
    // IDC_ARROW or IDC_WAIT.
    void SetCursor(int id) { cursor_ = id; }
    int GetCursor() const { return cursor_; }
    // SB_HORZ or SB_VERT (platform/scroll_bar.h). A disabled bar stays shown, greyed.
    void EnableScrollBar(int bar, bool enable);
    bool IsScrollBarEnabled(int bar) const;

    // A scroll event of one bar (SB_HORZ, SB_VERT) as the window receives it: EvHScroll or EvVScroll.
    void ScrollEvent(int bar, unsigned code, int thumbPos = 0);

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

private:
    TWindow* parent_;
    bool created_ = false;
    TSize client_size_;
    TBackBuffer buffer_;
    bool erase_pending_ = false;
    bool painting_ = false;
    TColor background_ = TColor::White;
    int cursor_ = IDC_ARROW;
    bool scroll_bar_enabled_[2] = { false, false };
};
