// The retained back buffer of a window.
#include "platform/back_buffer.h"

#include <algorithm>
#include <cairo.h>

namespace {

cairo_surface_t* NewWhiteSurface(int width, int height)
{
    // cairo starts an image surface black, hence the white paint below. A size below 1 is raised
    // to 1.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

} // namespace

TBackBuffer::TBackBuffer(int width, int height) : surface_(NewWhiteSurface(width, height)) { }

TBackBuffer::~TBackBuffer() { cairo_surface_destroy(surface_); }

TSize TBackBuffer::GetSize() const
{
    return { cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_) };
}

void TBackBuffer::Resize(int width, int height)
{
    TSize old = GetSize();
    cairo_surface_t* s = NewWhiteSurface(width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The fill is held to the old size. With the SOURCE operator, a paint of the whole surface
    // would also write the empty area beyond the old picture and turn the new white area black.
    cairo_rectangle(cr, 0, 0, old.cx, old.cy);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface_);
    surface_ = s;
    TSize now = GetSize();
    // After shrinking, drops the invalid parts that now lie outside the buffer.
    invalid_ &= TRect(0, 0, now.cx, now.cy);
    TRegion fresh(TRect(0, 0, now.cx, now.cy));
    // What remains is the newly gained area: going from 100 x 50 to 120 x 50 leaves the strip from
    // x 100 to 120. Shrinking leaves nothing.
    fresh -= TRect(0, 0, old.cx, old.cy);
    invalid_ |= fresh;
    // Assigned rather than merged, so no part of the old region survives outside the new size.
    unshown_ = TRegion(TRect(0, 0, now.cx, now.cy));
}

void TBackBuffer::Invalidate(const TRect& rect)
{
    TSize size = GetSize();
    invalid_ |= rect & TRect(0, 0, size.cx, size.cy);
}

void TBackBuffer::Invalidate()
{
    TSize size = GetSize();
    invalid_ |= TRect(0, 0, size.cx, size.cy);
}

void TBackBuffer::Validate() { invalid_.SetEmpty(); }

void TBackBuffer::MarkUnshown(const TRect& rect)
{
    TSize size = GetSize();
    unshown_ |= rect & TRect(0, 0, size.cx, size.cy);
}

bool TBackBuffer::WritePng(const std::string& path) const
{
    // Finishes pending drawing so that the file holds it.
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
