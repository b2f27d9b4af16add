// Bitmaps: 32-bit true-colour pixel surfaces (cairo image surfaces, RGB24). Monochrome masks are
// ordinary bitmaps holding only black and white.
//
// Ownership: a TBitmap is owned by whoever made it. A memory device context holds its own reference
// to the bitmap selected into it, so a bitmap may be destroyed while selected (the pixels live on
// until the context lets go of them).
#pragma once

#include <cstdint>
#include <string>

#include "platform/color.h"
#include "platform/geometry.h"

typedef struct _cairo_surface cairo_surface_t;
class TDC;

class TBitmap {
public:
    // A bitmap of the given size, all black (width and height below 1 become 1).
    TBitmap(int width, int height);
    // A bitmap compatible with a device context: every context here is true colour.
    TBitmap(const TDC& dc, int width, int height);
    // A bitmap from rows of 0xAARRGGBB pixels (alpha ignored), stride in pixels.
    TBitmap(int width, int height, const uint32_t* pixels, int stride);
    TBitmap(const TBitmap& other);  // copies the pixels
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;  // leaves other 1 x 1 black
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int Width() const;
    int Height() const;
    TSize Size() const { return { Width(), Height() }; }
    TColor GetPixel(int x, int y) const;  // black outside the bitmap
    void SetPixel(int x, int y, TColor color);
    // Writes the bitmap as a PNG file; false when it cannot be written.
    bool WritePng(const std::string& path) const;
    // Reads a PNG file; a bitmap of 1 x 1 black pixel and false when it cannot be read.
    bool ReadPng(const std::string& path);
    bool operator==(const TBitmap& other) const;  // same size and pixels

    // The surface (this bitmap keeps its reference).
    cairo_surface_t* Surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
};
