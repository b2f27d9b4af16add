// Regions: sets of pixels made of rectangles, for clipping and for the invalidated area of a window.
// A TRegion is a value (copies are independent) owned by whoever made it; selecting one as a clip
// region copies it into the device context.
#pragma once

#include <vector>

#include "platform/geometry.h"

typedef struct _cairo_region cairo_region_t;

class TRegion {
public:
    TRegion();
    explicit TRegion(const TRect& rect);
    TRegion(const TRegion& other);
    TRegion(TRegion&& other) noexcept;
    TRegion& operator=(const TRegion& other);
    TRegion& operator=(TRegion&& other) noexcept;
    ~TRegion();

    bool IsEmpty() const;
    bool Contains(const TPoint& point) const;
    // Whether some pixel of the rectangle is in the region.
    bool Touches(const TRect& rect) const;
    // The smallest rectangle holding the region; (0, 0, 0, 0) when empty.
    TRect GetBox() const;
    // The region as disjoint rectangles, top to bottom, left to right.
    std::vector<TRect> GetRects() const;

    TRegion& operator|=(const TRect& rect);
    TRegion& operator|=(const TRegion& other);
    TRegion& operator&=(const TRect& rect);
    TRegion& operator&=(const TRegion& other);
    TRegion& operator-=(const TRect& rect);
    TRegion& operator-=(const TRegion& other);
    TRegion& Offset(int dx, int dy);
    void SetEmpty();
    bool operator==(const TRegion& other) const;

    const cairo_region_t* Native() const { return region_; }

private:
    cairo_region_t* region_;
};
