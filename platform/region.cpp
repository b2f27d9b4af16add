// Regions over cairo's integer rectangle regions.
#include "platform/region.h"

#include <cairo.h>
#include <utility>

namespace {

// Wraps a cairo region that each TRegion owns alone: constructors make or copy one, the destructor
// destroys it, and region_ holds one even after a move. Rectangles pass through ToCairo and
// FromCairo, which turn edges into origin and size and back: (10, 20, 40, 60) becomes x 10, y 20,
// width 30, height 40. Whatever IsEmpty reports as empty reaches cairo as a zero-sized rectangle
// at the origin. The operators change the region in place and answer it, so calls can be chained.
cairo_rectangle_int_t ToCairo(const TRect& r)
{
    TRect n = r.IsEmpty() ? TRect() : r;
    return { n.left, n.top, n.Width(), n.Height() };
}

TRect FromCairo(const cairo_rectangle_int_t& r)
{
    return { r.x, r.y, r.x + r.width, r.y + r.height };
}

} // namespace

TRegion::TRegion() : region_(cairo_region_create()) { }

TRegion::TRegion(const TRect& rect)
{
    cairo_rectangle_int_t r = ToCairo(rect);
    region_ = cairo_region_create_rectangle(&r);
}

TRegion::TRegion(const TRegion& other) : region_(cairo_region_copy(other.region_)) { }

// The source gets a new empty region in exchange, so it can still be used and destroyed.
TRegion::TRegion(TRegion&& other) noexcept : region_(std::exchange(other.region_, cairo_region_create())) { }

TRegion& TRegion::operator=(const TRegion& other)
{
    // On self-assignment the destroy would free the very region that is to be copied.
    if (this != &other) {
        cairo_region_destroy(region_);
        region_ = cairo_region_copy(other.region_);
    }
    return *this;
}

TRegion& TRegion::operator=(TRegion&& other) noexcept
{
    // The old region passes to other, whose destructor frees it.
    std::swap(region_, other.region_);
    return *this;
}

TRegion::~TRegion() { cairo_region_destroy(region_); }

bool TRegion::IsEmpty() const { return cairo_region_is_empty(region_); }

bool TRegion::Contains(const TPoint& point) const { return cairo_region_contains_point(region_, point.x, point.y); }

bool TRegion::Touches(const TRect& rect) const
{
    if (rect.IsEmpty())
        return false;
    cairo_rectangle_int_t r = ToCairo(rect);
    // Cairo answers IN, PART or OUT; the first two both mean a shared pixel.
    return cairo_region_contains_rectangle(region_, &r) != CAIRO_REGION_OVERLAP_OUT;
}

TRect TRegion::GetBox() const
{
    if (IsEmpty())
        return {};
    cairo_rectangle_int_t r;
    cairo_region_get_extents(region_, &r);
    return FromCairo(r);
}

std::vector<TRect> TRegion::GetRects() const
{
    std::vector<TRect> rects;
    int n = cairo_region_num_rectangles(region_);
    rects.reserve(n);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region_, i, &r);
        rects.push_back(FromCairo(r));
    }
    return rects;
}

TRegion& TRegion::operator|=(const TRect& rect)
{
    if (!rect.IsEmpty()) {
        cairo_rectangle_int_t r = ToCairo(rect);
        cairo_region_union_rectangle(region_, &r);
    }
    return *this;
}

TRegion& TRegion::operator|=(const TRegion& other)
{
    cairo_region_union(region_, other.region_);
    return *this;
}

TRegion& TRegion::operator&=(const TRect& rect)
{
    // Unlike in the union and the subtraction, an empty rectangle is not skipped here:
    // intersecting with nothing has to empty the region.
    cairo_rectangle_int_t r = ToCairo(rect);
    cairo_region_intersect_rectangle(region_, &r);
    return *this;
}

TRegion& TRegion::operator&=(const TRegion& other)
{
    cairo_region_intersect(region_, other.region_);
    return *this;
}

TRegion& TRegion::operator-=(const TRect& rect)
{
    if (!rect.IsEmpty()) {
        cairo_rectangle_int_t r = ToCairo(rect);
        cairo_region_subtract_rectangle(region_, &r);
    }
    return *this;
}

TRegion& TRegion::operator-=(const TRegion& other)
{
    cairo_region_subtract(region_, other.region_);
    return *this;
}

TRegion& TRegion::Offset(int dx, int dy)
{
    cairo_region_translate(region_, dx, dy);
    return *this;
}

void TRegion::SetEmpty()
{
    cairo_region_destroy(region_);
    region_ = cairo_region_create();
}

bool TRegion::operator==(const TRegion& other) const { return cairo_region_equal(region_, other.region_); }
