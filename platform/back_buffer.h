// The retained picture of a window's client area: what the window shows, with two regions kept
// apart. The invalid region is out of date and must be painted again (through the window's Paint).
// The unshown region is up to date in the buffer but not yet on the screen: what a paint or a
// drawing outside a paint (a client or window DC, platform/dc.h) put there. A backend with a
// screen copies the unshown region to the screen and never repaints it, so what was drawn outside
// a paint (an XOR frame) stays exactly as drawn. The window owns its back buffer.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/region.h"

typedef struct _cairo_surface cairo_surface_t;

class TBackBuffer {
public:
    // A white buffer of the given size (width and height below 1 become 1), all valid.
    TBackBuffer(int width, int height);
    TBackBuffer(const TBackBuffer&) = delete;
    TBackBuffer& operator=(const TBackBuffer&) = delete;
    ~TBackBuffer();

    TSize GetSize() const;
    // A new size; the old pixels stay at the top left, new area is white and invalid; the whole
    // buffer is unshown.
    void Resize(int width, int height);

    void Invalidate(const TRect& rect);  // clipped to the buffer
    void Invalidate();                   // the whole buffer
    void Validate();
    const TRegion& GetInvalidRegion() const { return invalid_; }
    bool IsInvalid() const { return !invalid_.IsEmpty(); }

    void MarkUnshown(const TRect& rect);  // clipped to the buffer
    // Everything is on the screen (a backend copied the unshown region, or shows nothing).
    void MarkShown() { unshown_.SetEmpty(); }
    const TRegion& GetUnshownRegion() const { return unshown_; }
    bool IsUnshown() const { return !unshown_.IsEmpty(); }

    bool WritePng(const std::string& path) const;
    // The surface (the buffer keeps its reference).
    cairo_surface_t* Surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
    TRegion invalid_;
    TRegion unshown_;
};
