// Bitmaps as cairo RGB24 image surfaces.
#include "platform/bitmap.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <utility>

namespace {

cairo_surface_t* NewSurface(int width, int height)
{
    // cairo clears new image surfaces to 0: black.
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
}

uint32_t* Row(cairo_surface_t* s, int y)
{
    // The stride is in bytes and may exceed width * 4, so it is added to the byte pointer before
    // the cast.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
}

cairo_surface_t* CopySurface(cairo_surface_t* from)
{
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(from);
    int w = cairo_image_surface_get_width(from), h = cairo_image_surface_get_height(from);
    cairo_surface_t* to = NewSurface(w, h);
    for (int y = 0; y < h; ++y)
        std::memcpy(Row(to, y), Row(from, y), size_t(w) * 4);
    // Tells cairo that the memory was changed behind its back, so it drops anything it cached.
    cairo_surface_mark_dirty(to);
    return to;
}

} // namespace

TBitmap::TBitmap(int width, int height) : surface_(NewSurface(width, height)) { }

TBitmap::TBitmap(const TDC&, int width, int height) : TBitmap(width, height) { }

TBitmap::TBitmap(int width, int height, const uint32_t* pixels, int stride) : surface_(NewSurface(width, height))
{
    // Loops over the requested size, not the surface's: a width or height of 0 copies nothing and
    // leaves the black pixel.
    for (int y = 0; y < height; ++y) {
        uint32_t* row = Row(surface_, y);
        // With a stride of 10, pixel (3, 2) is read from index 23. The mask drops alpha:
        // 0xFF102030 becomes 0x102030.
        for (int x = 0; x < width; ++x)
            row[x] = pixels[size_t(y) * stride + x] & 0xFFFFFF;
    }
    cairo_surface_mark_dirty(surface_);
}

TBitmap::TBitmap(const TBitmap& other) : surface_(CopySurface(other.surface_)) { }

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this != &other) {
        // Copies first, then releases the old surface.
        cairo_surface_t* copy = CopySurface(other.surface_);
        cairo_surface_destroy(surface_);
        surface_ = copy;
    }
    return *this;
}

// other gets a fresh surface because the methods here use surface_ without a null check.
TBitmap::TBitmap(TBitmap&& other) noexcept : surface_(other.surface_) { other.surface_ = NewSurface(1, 1); }

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept
{
    // other takes over the old pixels and releases them when it is destroyed. Moving a bitmap to
    // itself changes nothing.
    std::swap(surface_, other.surface_);
    return *this;
}

TBitmap::~TBitmap() { cairo_surface_destroy(surface_); }

int TBitmap::Width() const { return cairo_image_surface_get_width(surface_); }

int TBitmap::Height() const { return cairo_image_surface_get_height(surface_); }

TColor TBitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return TColor::Black;
    cairo_surface_flush(surface_);
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xFF8000 gives (255, 128, 0).
    uint32_t p = Row(surface_, y)[x];
    return TColor(int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p & 0xFF));
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    // Writing outside the bitmap is ignored; an unchecked index would touch memory beyond the
    // pixels.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    cairo_surface_flush(surface_);
    Row(surface_, y)[x] = uint32_t(color.Red()) << 16 | uint32_t(color.Green()) << 8 | color.Blue();
    cairo_surface_mark_dirty(surface_);
}

bool TBitmap::WritePng(const std::string& path) const
{
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool TBitmap::ReadPng(const std::string& path)
{
    // On failure cairo answers an error surface, not null, so the status tells the outcome and the
    // surface can be destroyed either way.
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    bool ok = cairo_surface_status(png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_t* result = NewSurface(ok ? cairo_image_surface_get_width(png) : 1,
                                         ok ? cairo_image_surface_get_height(png) : 1);
    if (ok) {
        // Flatten onto black, as an RGB24 surface has no alpha.
        cairo_t* cr = cairo_create(result);
        // Painting over black scales each colour by its alpha: white at half opacity becomes mid
        // grey.
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(result);
    }
    cairo_surface_destroy(png);
    cairo_surface_destroy(surface_);
    // Replaced even on failure, so the earlier picture is lost when the file cannot be read.
    surface_ = result;
    return ok;
}

bool TBitmap::operator==(const TBitmap& other) const
{
    if (Width() != other.Width() || Height() != other.Height())
        return false;
    cairo_surface_flush(surface_);
    cairo_surface_flush(other.surface_);
    for (int y = 0; y < Height(); ++y) {
        const uint32_t* a = Row(surface_, y);
        const uint32_t* b = Row(other.surface_, y);
        // The top byte of an RGB24 pixel is unused and may differ, so only the colour bits are
        // compared.
        for (int x = 0; x < Width(); ++x)
            if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF))
                return false;
    }
    return true;
}
