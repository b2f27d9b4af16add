// What elements ask of the editor view that shows their page. The view (view/window_view.h)
// implements this; elements hold a plain, non-owning pointer to it, and the view outlives every
// element of its page (it owns the page root). The view is also what the link checks of TURL ask
// (the page's file and the link-warning flag). Points and rectangles are page pixels unless a
// member says otherwise; scroll positions are in scroller units (1 pixel in the editor's view).
#pragma once

#include <memory>
#include <string>

#include "model/mouse_tracker.h"
#include "model/url.h"
#include "platform/color.h"
#include "platform/geometry.h"

class TDC;
class TEditorApp;
class TSOLayout;
class TStorageObjectAnchor;
class TWindow;

// Receives the NAME texts of the page's targets, one call each (TPageView::ListTargetNames).
class TTargetNameReceiver {
public:
    virtual ~TTargetNameReceiver() = default;
    virtual void AddName(const std::string& name) = 0;
};

class TPageView : public TLinkCheckView {
public:
    virtual ~TPageView() = default;

    // The page root (a TStorageObjectMain).
    virtual TSOLayout* GetRoot() = 0;
    virtual int IsDirty() = 0;
    // Marks the page modified; answers 1.
    virtual int SetDirty() = 0;
    virtual int GetPageHeight() = 0;
    virtual int SetPageHeight(int height) = 0;
    virtual unsigned GetLayoutWidth() = 0;
    // Widens the laid-out page; 0 when width is not greater than the layout width, else 1.
    virtual int EnsureWidth(unsigned width) = 0;
    virtual void Relayout() = 0;
    // The next paint lays the page out again first.
    virtual void RequestRelayout() = 0;
    // The container that receives a new top-level element.
    virtual TSOLayout* GetInsertionContainer() = 0;
    // The container above the current list (Undelete).
    virtual TSOLayout* GetCurrentList() = 0;
    // The application object; null when there is none.
    virtual TEditorApp* GetApp() = 0;
    virtual TWindow* GetMainWindow() = 0;
    virtual void ShowWaitCursor() = 0;
    virtual void ShowArrowCursor() = 0;
    virtual void UpdateScrollBars() = 0;
    // The colour the window erases its background with (the page's background colour).
    virtual void SetBackgroundColor(TColor color) { (void)color; }
    // Hit counters on the page (never below 0).
    virtual void AddCounter() = 0;
    virtual void RemoveCounter() = 0;
    virtual int GetCounterCount() = 0;
    // The internet file-name check: 0 cancelled, 1 keep the name, 2 the name was changed in place.
    virtual int CheckFileName(std::string& name) = 0;
    // The link or target element that a link command created last (not owned).
    virtual int SetLastAnchor(TStorageObjectAnchor* anchor) = 0;
    virtual TStorageObjectAnchor* GetLastAnchor() = 0;
    // Runs Delete Element again after the current message; answers 1.
    virtual int RequestDelete() = 0;
    virtual void SetSaveMode(int mode, const std::string& path) = 0;
    // The registry of the page's target names (entries not owned).
    virtual int RegisterTarget(TStorageObjectAnchor* anchor) = 0;
    virtual int UnregisterTarget(TStorageObjectAnchor* anchor) = 0;
    virtual int AddTarget(TStorageObjectAnchor* anchor) = 0;
    virtual int MakeUniqueTargetName(std::string& name) = 0;
    virtual int ListTargetNames(TTargetNameReceiver* receiver) = 0;
    // The page's file (GetDocPath) and the link-warning flag (SwapLinkWarningFlag) are the
    // TLinkCheckView operations above.

    // The view's window, as elements draw and scroll it.
    // A device context on the client area outside a paint (drawing shows at once).
    virtual std::unique_ptr<TDC> GetClientDC() = 0;
    // The client area in client coordinates (left and top 0).
    virtual TRect GetClientRect() = 0;
    virtual TPoint ClientToScreen(const TPoint& client) = 0;
    // Repaints the whole client area at the next update, erasing the background first when asked.
    virtual void Invalidate(bool erase) = 0;
    // Repaints a rectangle of the client area (client coordinates) at the next update; a view
    // that keeps no rectangles repaints the whole area.
    virtual void InvalidateRect(const TRect& rect, bool erase)
    {
        (void)rect;
        Invalidate(erase);
    }
    // Paints what is invalid now.
    virtual void UpdateWindow() = 0;
    // The scroller: position and pixels per unit of both bars; ScrollTo takes units.
    virtual TPoint GetScrollPos() = 0;
    virtual TSize GetScrollUnit() = 0;
    virtual void ScrollTo(int x, int y) = 0;
    // A scroll request to one bar, as the window would receive it (platform/scroll_bar.h).
    virtual void Scroll(int bar, int request) = 0;
    // The text caret of the window.
    virtual void HideCaret() = 0;
    virtual void ShowCaret() = 0;
    virtual void DestroyCaret() = 0;
    // Runs a menu command of the view now, as if it had been chosen.
    virtual void SendCommand(int id) = 0;
    // Puts the pointer at a client point and gives the view's key and mouse events to the tracker
    // alone until one answers false; the view owns the tracker and deletes it then.
    virtual void BeginTracking(std::unique_ptr<TMouseTracker> tracker, const TPoint& pointer) = 0;
};
