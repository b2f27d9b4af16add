// The resize tracker: the user drags a new size for a picture as a dotted rubber-band frame whose
// position and size the status bar shows. Shift keeps the starting aspect ratio from the height,
// Ctrl from the width; both together cancel, as Esc does. Enter or a button release accepts.
//
// The view and the status bar are not owned; the status bar may be null (then no text is shown).
#pragma once

#include <functional>

#include "model/mouse_tracker.h"
#include "platform/geometry.h"

class TMessageBar;
class TPageView;

class ResizeImage : public TMouseTracker {
public:
    // Called once when the tracking ends, with the frame's width and height, or -1 and -1 when
    // the user cancelled.
    using TDone = std::function<void(TSize)>;

    ResizeImage(TPageView* view, TMessageBar* status_bar, TDone done);

    // Starts tracking the frame r (client coordinates): hides the caret, shows the arrow cursor
    // and draws the frame. Answers where the pointer goes: the frame's bottom-right corner.
    TPoint Track(const TRect& r);

    bool EvKeyDown(unsigned key) override;
    bool EvMouseMove(unsigned keys, const TPoint& point) override;
    bool EvButtonUp(const TPoint& point) override;

    // The frame as it stands.
    const TRect& GetFrame() const { return frame_; }

private:
    // Inverts the frame's outline on the window (drawing it twice erases it).
    void DrawFrame();
    void ClearStatus();
    // Ends the tracking with a result.
    bool Finish(TSize size);

    TPageView* view_;
    TMessageBar* status_bar_;
    TDone done_;
    TRect frame_;
    int start_width_ = 0;
    int start_height_ = 0;
};
