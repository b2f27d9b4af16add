// The imaging calls over gdk-pixbuf, which decodes every format it has a loader for.
#include "outside/imaging.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "outside/color_quantizer.h"
#include "outside/gif_writer.h"
#include "platform/charset.h"
#include "platform/dc.h"
#include "platform/file.h"

namespace {

// Stops a decoder whose picture is too large before it takes memory for the pixels: a size of
// 0 by 0 tells gdk-pixbuf's loaders to give up.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer too_large)
{
    if (!ImgSizeAllowed(width, height)) {
        *static_cast<bool*>(too_large) = true;
        // The flag is kept besides this because DecodeWithPixbuf reads it to stop feeding data and
        // to refuse the result.
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

// These decoders announce their picture before they write any pixel into it and leave its memory
// uncleared, so a file cut short would show whatever that memory held before; their pictures
// start all zero (black, and transparent where they have alpha). Others, such as xpm and svg,
// announce a picture already complete.
bool DecodesAfterAnnouncing(const char* format)
{
    static constexpr std::string_view kFormats[] = { "png", "jpeg", "gif", "bmp", "ico", "tga", "pnm", "tiff" };
    // The elements are string views, so the comparison is by text and not by pointer.
    return std::find(std::begin(kFormats), std::end(kFormats), format) != std::end(kFormats);
}

// Runs when the loader has its pixbuf, before the listed decoders fill it, so clearing here cannot
// wipe decoded rows.
void OnAreaPrepared(GdkPixbufLoader* loader, gpointer)
{
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    gchar* name = format ? gdk_pixbuf_format_get_name(format) : nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (name && pixbuf && DecodesAfterAnnouncing(name))
        gdk_pixbuf_fill(pixbuf, 0);
    // The name is a copy that belongs to the caller; g_free accepts null.
    g_free(name);
}

// Copies the pixbuf into packed 0xAARRGGBB pixels and leaves the palette empty. Layouts the loop
// does not read, anything but 8-bit RGB with 3 or 4 channels, give null.
std::unique_ptr<ImgDib> DibOfPixbuf(const GdkPixbuf* pixbuf)
{
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (!ImgSizeAllowed(width, height) || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8
        || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || channels != (alpha ? 4 : 3))
        return nullptr;
    const guint8* data = gdk_pixbuf_read_pixels(pixbuf);
    // Rows may be padded: 5 pixels of 3 channels take 15 bytes, yet the next row may start 16
    // bytes on. Each row's start is therefore worked out from the stride.
    const size_t stride = size_t(gdk_pixbuf_get_rowstride(pixbuf));
    auto dib = std::make_unique<ImgDib>();
    dib->width = width;
    dib->height = height;
    dib->pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const guint8* p = data + size_t(y) * stride;
        for (int x = 0; x < width; ++x, p += channels) {
            // A picture without alpha counts as fully opaque.
            uint32_t a = alpha ? p[3] : 0xFF;
            dib->pixels[size_t(y) * size_t(width) + size_t(x)] = a << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    return dib;
}

// Feeds the bytes to a loader and copies the result out. The handlers are connected before the
// first write because the signals are emitted while data is being written or the loader is closed.
std::unique_ptr<ImgDib> DecodeWithPixbuf(std::string_view bytes)
{
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    bool too_large = false;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &too_large);
    g_signal_connect(loader, "area-prepared", G_CALLBACK(OnAreaPrepared), nullptr);
    constexpr size_t kChunk = 64 * 1024;
    bool ok = true;
    // Feeding in pieces lets an oversized picture stop the loop early. 150000 bytes go in as
    // 65536, 65536 and 18928.
    for (size_t pos = 0; ok && !too_large && pos < bytes.size(); pos += kChunk) {
        size_t n = std::min(kChunk, bytes.size() - pos);
        ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data() + pos), n, nullptr);
    }
    // Closing is required even after a failed write; its error then says nothing new.
    ok = gdk_pixbuf_loader_close(loader, nullptr) && ok && !too_large;
    std::unique_ptr<ImgDib> dib;
    if (ok) {
        // The pixbuf belongs to the loader, so it has to be copied before the loader is released
        // below.
        if (const GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader))
            dib = DibOfPixbuf(pixbuf);
    }
    g_object_unref(loader);
    return dib;
}

} // namespace

bool ImgSizeAllowed(int64_t width, int64_t height)
{
    // Both sides are bounded before they are multiplied, and the product is formed in 64 bits.
    // Zero and negative sides are refused.
    return width >= 1 && height >= 1 && width <= kImgMaxSide && height <= kImgMaxSide
        && width * height <= kImgMaxPixels;
}

bool ImgReadFile(const std::string& path, std::string& bytes)
{
    std::error_code error;
    // Asking for the size first avoids loading a huge file; the check after reading covers a file
    // that grew in between.
    auto size = std::filesystem::file_size(path, error);
    if (error || size > uint64_t(kImgMaxFileBytes))
        return false;
    return ReadFileBytes(path, bytes) && bytes.size() <= size_t(kImgMaxFileBytes);
}

bool ImgInit()
{
    GSList* formats = gdk_pixbuf_get_formats();
    bool any = formats != nullptr;
    // Frees the list alone; the formats in it belong to gdk-pixbuf.
    g_slist_free(formats);
    return any;
}

std::vector<std::string> ImgReadableExtensions()
{
    std::vector<std::string> extensions;
    GSList* formats = gdk_pixbuf_get_formats();
    for (GSList* item = formats; item; item = item->next) {
        auto* format = static_cast<GdkPixbufFormat*>(item->data);
        if (gdk_pixbuf_format_is_disabled(format))
            continue;
        gchar** names = gdk_pixbuf_format_get_extensions(format);
        for (gchar** name = names; name && *name; ++name)
            extensions.push_back(ToLowerAscii(*name));
        // The array and its strings are the caller's to free, unlike the formats.
        g_strfreev(names);
    }
    g_slist_free(formats);
    // Sorting puts equal extensions side by side, which std::unique needs to drop those named by
    // more than one format.
    std::sort(extensions.begin(), extensions.end());
    extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
    return extensions;
}

void ImgShutdown()
{
    // gdk-pixbuf and giflib hold nothing between calls.
}

ImgImage* ImgOpenBytes(std::string_view bytes)
{
    auto dib = DecodeWithPixbuf(bytes);
    return dib ? ImgFromDIB(std::move(dib)) : nullptr;
}

ImgImage* ImgOpenSolo(const std::string& path)
{
    std::string bytes;
    return ImgReadFile(path, bytes) ? ImgOpenBytes(bytes) : nullptr;
}

// Takes over the bitmap, and destroys it when it is refused. The pixel count must equal width
// times height, because the functions below index the pixels by the bitmap's sides without
// checking again.
ImgImage* ImgFromDIB(std::unique_ptr<ImgDib> dib)
{
    if (!dib || !ImgSizeAllowed(dib->width, dib->height) || dib->pixels.size() != size_t(dib->width) * size_t(dib->height))
        return nullptr;
    // The device bitmap stays null until ImgCreateDDB first needs it. The caller owns the image
    // and frees it with ImgClose.
    return new ImgImage { std::move(*dib), nullptr };
}

ImgImage* ImgReduceColors(const ImgImage* image, int colors, int /*option*/)
{
    if (!image || colors < 1 || colors > 256)
        return nullptr;
    auto reduced = std::make_unique<ImgDib>();
    reduced->width = image->dib.width;
    reduced->height = image->dib.height;
    TQuantized colours = QuantizeColors(image->dib.pixels, size_t(colors));
    reduced->pixels.reserve(image->dib.pixels.size());
    for (size_t i = 0; i < image->dib.pixels.size(); ++i) {
        TColor c = colours.palette[colours.indices[i]];
        // The alpha of the source pixel is kept and its RGB replaced, so faint pixels stay faint.
        reduced->pixels.push_back((image->dib.pixels[i] & 0xFF000000) | uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | c.Blue());
    }
    // Moved after the loop, which still looks colours up in it.
    reduced->palette = std::move(colours.palette);
    return ImgFromDIB(std::move(reduced));
}

TPalette ImgGetPalette(const ImgImage* image)
{
    return image ? TPalette(image->dib.palette) : TPalette();
}

ImgInfo ImgGetInfo(const ImgImage* image)
{
    if (!image)
        return {};
    // The colour count is 0 for a picture from ImgOpenBytes, since decoding fills no palette.
    return { image->dib.width, image->dib.height, int(image->dib.palette.size()) };
}

std::unique_ptr<ImgDib> ImgGetDIB(const ImgImage* image, const TRect& rect)
{
    if (!image)
        return nullptr;
    const ImgDib& src = image->dib;
    // Clips the wanted part to the picture: on one of 100 by 50, a rectangle from (80, 40) to
    // (120, 60) gives 20 by 10 pixels. A part wholly outside gives null.
    TRect part = rect & TRect(0, 0, src.width, src.height);
    if (part.IsEmpty())
        return nullptr;
    auto dib = std::make_unique<ImgDib>();
    dib->width = part.Width();
    dib->height = part.Height();
    dib->palette = src.palette;
    dib->pixels.reserve(size_t(dib->width) * size_t(dib->height));
    for (int y = part.top; y < part.bottom; ++y) {
        auto row = src.pixels.begin() + std::ptrdiff_t(size_t(y) * size_t(src.width));
        // right is exclusive, so this appends exactly one row of the part's width, in the order
        // the new bitmap stores its rows.
        dib->pixels.insert(dib->pixels.end(), row + part.left, row + part.right);
    }
    return dib;
}

bool ImgCreateDDB(ImgImage* image, const TDC&)
{
    if (!image)
        return false;
    // Made once and then reused by later draws until the image is closed.
    if (!image->device)
        image->device = std::make_unique<TBitmap>(image->dib.width, image->dib.height, image->dib.pixels.data(), image->dib.width);
    return true;
}

bool ImgDrawImage(ImgImage* image, TDC& dc, const TRect& dest, const TRect& src)
{
    // ImgCreateDDB comes first: it refuses a null image and makes sure the device bitmap used
    // below exists.
    if (!ImgCreateDDB(image, dc) || dest.IsEmpty() || src.IsEmpty())
        return false;
    TMemoryDC picture(*image->device);
    return dc.StretchBlt(dest, picture, src, SRCCOPY);
}

int ImgXWriteDIB(const std::string& path, std::string_view format, const ImgDib& dib)
{
    std::string bytes;
    // The file is encoded in memory first, so a format other than GIF or a failed encoding leaves
    // an existing file at path untouched.
    if (!EqualsNoCase(format, "gif") || !EncodeGif(dib, bytes))
        return 0;
    return WriteFileAtomic(path, bytes) ? 1 : 0;
}

void ImgClose(ImgImage* image)
{
    // Frees the pixels and the device bitmap together; null is allowed.
    delete image;
}
