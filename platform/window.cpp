// The state of a window and its painting into the back buffer.
#include "platform/window.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/brush.h"
#include "platform/dc.h"
#include "platform/scroll_bar.h"
#include "platform/scroller.h"

namespace {

// The device context of a paint: it draws on the back buffer without making anything out of date,
// since it is what brings the buffer up to date.
class TPaintDC : public TDC {
public:
    explicit TPaintDC(TBackBuffer& buffer) : TDC(buffer.Surface()) { }
};

// A paint can make more of the window out of date (a layout that scrolls it); it is painted again,
// this many times at most, before UpdateWindow gives up until the next call.
constexpr int MaxPaintPasses = 4;

// Line steps of the scroller per notch of the wheel.
constexpr int WheelLines = 3;

// One focus for all windows, changed by DispatchSetFocus, DispatchKillFocus and the destructor.
TWindow* focus = nullptr;

} // namespace

// The buffer is a single pixel until SetClientSize gives it the real size.
TWindow::TWindow(TWindow* parent) : parent_(parent), buffer_(1, 1) { }

TWindow::~TWindow()
{
    // The peer goes while every member still exists. The focus is then cleared without
    // EvKillFocus, because the derived window that would handle it is already destroyed.
    peer_.reset();
    if (focus == this)
        focus = nullptr;
}

TWindow* TWindow::GetTopWindow()
{
    TWindow* window = this;
    while (window->parent_)
        window = window->parent_;
    return window;
}

void TWindow::Create()
{
    if (created_)
        return;
    // Set first, so a Create reached from the peer or from SetupWindow returns at once. The peer
    // is made before SetupWindow, which can then use it.
    created_ = true;
    peer_ = Backend().CreatePeer(*this);
    SetupWindow();
}

void TWindow::CreateOffscreen()
{
    if (created_)
        return;
    created_ = true;
    SetupWindow();
}

void TWindow::Show(bool show)
{
    visible_ = show;
    if (peer_)
        peer_->Show(visible_);
}

TPoint TWindow::ClientToScreen(const TPoint& client) const
{
    return peer_ ? peer_->ClientToScreen(client) : client;
}

void TWindow::SetCursor(int id)
{
    if (id == cursor_)
        return;
    cursor_ = id;
    if (peer_)
        peer_->CursorChanged(id);
}

void TWindow::SetClientSize(const TSize& size, unsigned sizeType)
{
    // Negative sizes become 0. The new size must be stored before Invalidate, which clips to it,
    // and EvSize comes last so that its handler finds the size and buffer already changed.
    client_size_ = TSize(std::max(size.cx, 0), std::max(size.cy, 0));
    buffer_.Resize(client_size_.cx, client_size_.cy);
    Invalidate(true);
    EvSize(sizeType, client_size_);
}

void TWindow::Invalidate(bool erase)
{
    InvalidateRect(GetClientRect(), erase);
}

void TWindow::InvalidateRect(const TRect& rect, bool erase)
{
    const TRect clipped = rect & GetClientRect();
    if (clipped.IsEmpty())
        return;
    buffer_.Invalidate(clipped);
    // Once asked for, erasing stays pending until the next paint: a later call with erase false
    // does not cancel it. It then applies to the whole box painted, not just to the rectangle that
    // asked.
    erase_pending_ = erase_pending_ || erase;
}

void TWindow::UpdateWindow()
{
    if (painting_)
        return;
    painting_ = true;
    for (int pass = 0; pass < MaxPaintPasses && buffer_.IsInvalid(); ++pass) {
        // The box and the erase flag are taken and cleared before Paint runs, so whatever Paint
        // itself makes out of date is kept for the next pass. Clearing them afterwards would lose
        // it.
        TRect rect = buffer_.GetInvalidRegion().GetBox();
        const bool erase = erase_pending_;
        erase_pending_ = false;
        buffer_.Validate();
        buffer_.MarkUnshown(rect);
        TPaintDC dc(buffer_);
        // Filled while dc still uses client coordinates, as rect does; BeginView then moves the
        // origin for a scrolled page.
        if (erase)
            dc.FillRect(rect, TBrush(background_));
        if (Scroller)
            Scroller->BeginView(dc, rect);
        Paint(dc, erase, rect);
    }
    painting_ = false;
}

void TWindow::EnableScrollBar(int bar, bool enable)
{
    // Index 1 is the vertical bar; any other value of bar means the horizontal one.
    scroll_bar_enabled_[bar == SB_VERT ? 1 : 0] = enable;
}

bool TWindow::IsScrollBarEnabled(int bar) const
{
    return scroll_bar_enabled_[bar == SB_VERT ? 1 : 0];
}

void TWindow::ScrollEvent(int bar, unsigned code, int thumbPos)
{
    if (bar == SB_VERT)
        EvVScroll(code, thumbPos);
    else
        EvHScroll(code, thumbPos);
}

void TWindow::Paint(TDC&, bool, TRect&) { }

// An override must call this one if the scroller is to keep following the window's size.
void TWindow::EvSize(unsigned, const TSize&)
{
    if (Scroller)
        Scroller->SetPageSize();
}

void TWindow::EvHScroll(unsigned code, int thumbPos)
{
    if (Scroller)
        Scroller->HScroll(code, thumbPos);
}

void TWindow::EvVScroll(unsigned code, int thumbPos)
{
    if (Scroller)
        Scroller->VScroll(code, thumbPos);
}

void TWindow::DispatchKeyDown(const TKeyEvent& event)
{
    // Windows reports AltGr as Ctrl with Alt, so keys pressed with it are handled as ordinary
    // ones.
    if (event.Alt() && !event.Control())
        EvSysKeyDown(event);
    else
        EvKeyDown(event);
}

void TWindow::DispatchKeyUp(const TKeyEvent& event)
{
    EvKeyUp(event);
}

void TWindow::DispatchChar(const TCharEvent& event)
{
    EvChar(event);
}

void TWindow::DispatchMouse(TMouseMessage message, const TMouseEvent& event)
{
    switch (message) {
    case TMouseMessage::Move: EvMouseMove(event); break;
    case TMouseMessage::LButtonDown: EvLButtonDown(event); break;
    case TMouseMessage::LButtonUp: EvLButtonUp(event); break;
    case TMouseMessage::LButtonDblClk: EvLButtonDblClk(event); break;
    case TMouseMessage::RButtonDown: EvRButtonDown(event); break;
    case TMouseMessage::RButtonUp: EvRButtonUp(event); break;
    case TMouseMessage::RButtonDblClk: EvRButtonDblClk(event); break;
    case TMouseMessage::MButtonDown: EvMButtonDown(event); break;
    case TMouseMessage::MButtonUp: EvMButtonUp(event); break;
    }
}

void TWindow::DispatchMouseWheel(const TWheelEvent& event)
{
    EvMouseWheel(event);
}

void TWindow::DispatchSetFocus()
{
    if (focus == this)
        return;
    // The old window hears of its loss before the new one gains the focus. focus is set before
    // EvSetFocus, so HasFocus is already true in that handler.
    if (focus)
        focus->DispatchKillFocus();
    focus = this;
    EvSetFocus();
}

void TWindow::DispatchKillFocus()
{
    // A late loss reported for a window without the focus is ignored, so it cannot take the focus
    // from the present holder.
    if (focus != this)
        return;
    focus = nullptr;
    EvKillFocus();
}

void TWindow::SetFocus()
{
    // With a peer, focus does not change here but when DispatchSetFocus is called.
    if (peer_)
        peer_->SetFocus();
    else
        DispatchSetFocus();
}

TWindow* TWindow::Focus()
{
    return focus;
}

void TWindow::SetCapture()
{
    capture_ = true;
    if (peer_)
        peer_->SetCapture(true);
}

void TWindow::ReleaseCapture()
{
    // Without a capture to give up, the peer is not told.
    if (!capture_)
        return;
    capture_ = false;
    if (peer_)
        peer_->SetCapture(false);
}

void TWindow::EvMouseWheel(const TWheelEvent& event)
{
    if (!Scroller)
        return;
    // Fine-grained wheels send parts of a notch: they add up to whole line steps.
    const int total = wheel_rest_ + event.Delta * WheelLines;
    // With a WHEEL_DELTA of 120, a Delta of 30 makes 90: no line, rest 90. Another 30 makes 180:
    // one line, rest 60. Division rounds towards zero and the rest keeps its sign, so turning back
    // works alike.
    const int lines = total / WHEEL_DELTA;
    wheel_rest_ = total % WHEEL_DELTA;
    // A positive Delta moves the view up, towards smaller y, hence the minus.
    if (lines != 0)
        Scroller->ScrollBy(0, -long(lines) * Scroller->YLine);
}
