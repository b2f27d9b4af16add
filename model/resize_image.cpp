// The resize tracker's states: tracking from Track until a key, a move with Shift and Ctrl, or a
// button release ends it.
#include "model/resize_image.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/page_view.h"
#include "platform/dc.h"
#include "platform/message_bar.h"
#include "platform/virtual_keys.h"

namespace {

// The frame is never narrower or lower than this.
constexpr int kMinSide = 10;

} // namespace

ResizeImage::ResizeImage(TPageView* view, TMessageBar* status_bar, TDone done)
    : view_(view), status_bar_(status_bar), done_(std::move(done))
{
}

// The starting width and height are kept because EvMouseMove takes the aspect ratio from them, not
// from the current frame, so rounding does not build up from move to move.
TPoint ResizeImage::Track(const TRect& r)
{
    frame_ = r;
    start_width_ = r.Width();
    start_height_ = r.Height();
    view_->HideCaret();
    view_->ShowArrowCursor();
    DrawFrame();
    return TPoint(r.right, r.bottom);
}

void ResizeImage::DrawFrame()
{
    // Calls must come in pairs with frame_ unchanged between them: erase first, then change
    // frame_, then draw again. The null brush keeps the picture inside the frame untouched.
    std::unique_ptr<TDC> dc = view_->GetClientDC();
    dc->SetROP2(R2_NOT);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectObject(TBrush::Null());
    dc->SelectObject(TPen(TColor::Black, 1, PS_DOT));
    dc->Rectangle(frame_);
    dc->RestoreObjects();
}

void ResizeImage::ClearStatus()
{
    if (status_bar_)
        status_bar_->SetText(std::string(40, ' '));
}

// The frame must already be erased when this is called. The false travels back through the event
// handlers, which answer true while tracking goes on.
bool ResizeImage::Finish(TSize size)
{
    ClearStatus();
    view_->ShowCaret();
    if (done_)
        done_(size);
    return false;
}

bool ResizeImage::EvKeyDown(unsigned key)
{
    if (key == VK_ESCAPE) {
        DrawFrame();
        return Finish(TSize(-1, -1));
    }
    if (key == VK_RETURN)
        return EvButtonUp(TPoint(frame_.right, frame_.bottom));
    return true;
}

bool ResizeImage::EvMouseMove(unsigned keys, const TPoint& point)
{
    // Erases the frame at its old place before frame_ changes; the cancel below therefore leaves
    // nothing on the window.
    DrawFrame();
    const int x = std::max(point.x, frame_.left + kMinSide);
    const int y = std::max(point.y, frame_.top + kMinSide);
    const bool shift = keys & MK_SHIFT, control = keys & MK_CONTROL;
    if (shift && control)
        return Finish(TSize(-1, -1));
    // Both sides follow the pointer first, then Shift or Ctrl replaces one of them. For a start of
    // 200 by 100, Shift with the pointer 50 below the top gives a width of 50 * 200 / 100 = 100.
    frame_.right = x;
    frame_.bottom = y;
    // Without a starting height (width) there is no ratio to keep: the side follows the pointer.
    if (shift && start_height_ > 0)
        frame_.right = frame_.left + std::max((y - frame_.top) * start_width_ / start_height_, kMinSide);
    else if (control && start_width_ > 0)
        frame_.bottom = frame_.top + std::max((x - frame_.left) * start_height_ / start_width_, kMinSide);
    if (status_bar_) {
        char text[64];
        // Four 32-bit numbers of at most 11 characters and 16 characters of labels make 60, so the
        // text fits.
        std::snprintf(text, sizeof text, "x:%04d  y:%04d  cx:%04d  cy:%04d", frame_.left, frame_.top,
                      frame_.Width(), frame_.Height());
        status_bar_->SetText(text);
    }
    DrawFrame();
    return true;
}

bool ResizeImage::EvButtonUp(const TPoint&)
{
    // The release point is ignored: the result is the frame as the last move left it, with its
    // minimum side and ratio already applied.
    DrawFrame();
    return Finish(frame_.Size());
}
