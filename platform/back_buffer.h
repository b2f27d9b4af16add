// The retained picture of a window's client area: what the window shows, and which part of it is
// out of date. Drawing outside a paint (a client or window DC, platform/dc.h) goes straight into
// the buffer and marks what it touched as invalid; the backend shows the buffer and asks the
// window to repaint the invalid region. The window owns its back buffer.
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
    // A new size; the old pixels stay at the top left, new area is white and invalid.
    void Resize(int width, int height);

    void Invalidate(const TRect& rect);  // clipped to the buffer
    void Invalidate();                   // the whole buffer
    void Validate();
    const TRegion& GetInvalidRegion() const { return invalid_; }
    bool IsInvalid() const { return !invalid_.IsEmpty(); }

    bool WritePng(const std::string& path) const;
    // The surface (the buffer keeps its reference).
    cairo_surface_t* Surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
    TRegion invalid_;
};
