// A mouse tracker: an interactive operation (dragging a new size for a picture) that takes the
// view's key and mouse events for itself until it has finished. An element makes one and hands it
// to its view (TPageView::BeginTracking), which owns it from then on: while it runs the view
// dispatches nothing else, gives every key and mouse event to it, and deletes it once an event
// answers false. Points are in the window's client coordinates.
#pragma once

#include "platform/geometry.h"

class TMouseTracker {
public:
    virtual ~TMouseTracker() = default;

    // Each answers whether the tracking goes on.
    // A key pressed (virtual-key code).
    virtual bool EvKeyDown(unsigned key) = 0;
    // The pointer moved; keys are the modifier flags (MK_SHIFT, MK_CONTROL).
    virtual bool EvMouseMove(unsigned keys, const TPoint& point) = 0;
    // The left or right button was released.
    virtual bool EvButtonUp(const TPoint& point) = 0;
};
