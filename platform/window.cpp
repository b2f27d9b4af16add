// The state of a window and its painting into the back buffer.
#include "platform/window.h"

#include <algorithm>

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

} // namespace

TWindow::TWindow(TWindow* parent) : parent_(parent), buffer_(1, 1) { }

TWindow::~TWindow() = default;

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
    created_ = true;
    SetupWindow();
}

void TWindow::SetClientSize(const TSize& size, unsigned sizeType)
{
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
    erase_pending_ = erase_pending_ || erase;
}

void TWindow::UpdateWindow()
{
    if (painting_)
        return;
    painting_ = true;
    for (int pass = 0; pass < MaxPaintPasses && buffer_.IsInvalid(); ++pass) {
        TRect rect = buffer_.GetInvalidRegion().GetBox();
        const bool erase = erase_pending_;
        erase_pending_ = false;
        buffer_.Validate();
        TPaintDC dc(buffer_);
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
