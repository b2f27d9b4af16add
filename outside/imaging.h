// The imaging library the picture code calls: opens every picture format gdk-pixbuf decodes,
// reduces colours, hands out palettes and device-independent bitmaps, draws pictures into device
// contexts (platform/dc.h) and writes GIF files.
// Decoding is outside/imaging.cpp over gdk-pixbuf; GIF files are read by outside/gif_reader.h and
// written by outside/gif_writer.h over giflib.
//
// Ownership: an ImgImage* from ImgOpenSolo, ImgOpenBytes, ImgFromDIB or ImgReduceColors belongs to
// the caller until it hands it to ImgClose. A std::unique_ptr<ImgDib> belongs to whoever holds it.
// Every call that gets a null image answers failure and touches nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/palette.h"

// Pictures beyond these sizes are refused before any pixel memory is taken for them.
inline constexpr int kImgMaxSide = 16384;               // pixels, either direction
inline constexpr int64_t kImgMaxPixels = int64_t(1) << 25; // 32 M pixels, 128 MB at 4 bytes each
inline constexpr int64_t kImgMaxFileBytes = int64_t(256) << 20;

// True when a picture of width by height pixels may be held (both at least 1, within the limits).
bool ImgSizeAllowed(int64_t width, int64_t height);
// Reads a picture file whole; false when it cannot be read or is larger than kImgMaxFileBytes.
bool ImgReadFile(const std::string& path, std::string& bytes);

// A device-independent bitmap: rows top first, each pixel 0xAARRGGBB (alpha not premultiplied;
// 255 opaque). A paletted picture (a GIF, a reduced picture) also carries its colour table, and
// every pixel's colour is one of its entries.
struct ImgDib {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;   // width * height
    std::vector<TColor> palette;    // empty for a true-colour picture

    uint32_t Pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// An open picture of the library.
struct ImgImage {
    ImgDib dib;
    std::unique_ptr<TBitmap> device; // the picture as a bitmap to draw, once ImgCreateDDB made it
};

// What ImgGetInfo reports of a picture.
struct ImgInfo {
    int width = 0;
    int height = 0;
    int colors = 0;   // entries of its palette, 0 for a true-colour picture
};

// Starts the library; false when no picture decoder is available. Called once before the rest.
bool ImgInit();
// Closes the library. Pictures still open stay valid until ImgClose.
void ImgShutdown();
// The file extensions (lower case, without the dot, sorted) of the picture formats ImgOpenSolo
// reads.
std::vector<std::string> ImgReadableExtensions();

// Opens and decodes a picture file (any format gdk-pixbuf knows, found by content); null when the
// file cannot be read, is no picture, is damaged or too large.
ImgImage* ImgOpenSolo(const std::string& path);
// The same for a picture held in memory.
ImgImage* ImgOpenBytes(std::string_view bytes);
// Makes an open picture of a device-independent bitmap, which it takes over; null for none.
ImgImage* ImgFromDIB(std::unique_ptr<ImgDib> dib);
// A new picture with at most colors colours (1 to 256) and a palette of them; null when colors is
// out of range or there is no image. The option is accepted for the callers' sake: every
// reduction picks the palette the same way (exact colours when they fit, else by variance-driven
// median cut) and maps each pixel to its nearest entry, alpha kept.
ImgImage* ImgReduceColors(const ImgImage* image, int colors, int option);
// The picture's palette; empty for a true-colour picture or no image.
TPalette ImgGetPalette(const ImgImage* image);
// Size and colour count; all zero for no image.
ImgInfo ImgGetInfo(const ImgImage* image);
// A copy of the part of the picture inside rect (clipped to the picture); null when nothing of
// the picture lies inside it.
std::unique_ptr<ImgDib> ImgGetDIB(const ImgImage* image, const TRect& rect);
// Prepares the picture for drawing into contexts like dc: makes its bitmap once (every context
// here is true colour). False for no image.
bool ImgCreateDDB(ImgImage* image, const TDC& dc);
// Draws the part src of the picture stretched onto dest of dc (nearest source pixel), preparing
// the picture first when that was not done. Colours are copied as they are and alpha plays no
// part, as with every bitmap here: transparency is the business of a mask. False for no image or
// an empty rectangle.
bool ImgDrawImage(ImgImage* image, TDC& dc, const TRect& dest, const TRect& src);
// Writes the bitmap to path in the named format; only "gif" (any case) is known. Answers 1 when
// the file was written (through a temporary file, so a failure leaves path as it was), else 0.
int ImgXWriteDIB(const std::string& path, std::string_view format, const ImgDib& dib);
// Releases the picture (null is allowed).
void ImgClose(ImgImage* image);
