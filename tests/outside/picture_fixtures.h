// Small pictures made by the tests themselves: encoded by gdk-pixbuf (PNG, JPEG, BMP) or written
// record by record with giflib, so the files hold exactly what a test needs.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "outside/imaging.h"

inline uint32_t Argb(int a, int r, int g, int b)
{
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// A picture of width by height pixels (0xAARRGGBB, rows top first).
inline ImgDib MakeDib(int width, int height, std::vector<uint32_t> pixels)
{
    return ImgDib { width, height, std::move(pixels), {} };
}

// The 3-by-2 picture most tests use: six different opaque colours, white and pure blue among them.
inline ImgDib SixColours()
{
    return MakeDib(3, 2, { Argb(255, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 255),
                           Argb(255, 255, 255, 255), Argb(255, 0, 0, 0), Argb(255, 10, 130, 250) });
}

// Encodes the picture with gdk-pixbuf in one of its writable formats ("png", "jpeg", "bmp").
inline std::string EncodeWithPixbuf(const ImgDib& dib, const char* format, bool alpha = false)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, dib.width, dib.height);
    guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf), channels = alpha ? 4 : 3;
    for (int y = 0; y < dib.height; ++y) {
        for (int x = 0; x < dib.width; ++x) {
            uint32_t p = dib.Pixel(x, y);
            guchar* q = data + y * stride + x * channels;
            q[0] = guchar(p >> 16), q[1] = guchar(p >> 8), q[2] = guchar(p);
            if (alpha)
                q[3] = guchar(p >> 24);
        }
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    bool ok = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, nullptr, nullptr);
    std::string bytes = ok ? std::string(buffer, size) : std::string();
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// One GIF file as giflib writes it: a logical screen, an optional transparent colour and one
// picture of palette indices placed on the screen. Rows are written in the order given (an
// interlaced picture expects them in interlaced order).
struct TRawGif {
    int screen_width = 0;
    int screen_height = 0;
    int background = 0;
    std::vector<GifColorType> colours; // a power of two entries
    int transparent = NO_TRANSPARENT_COLOR;
    int left = 0, top = 0, width = 0, height = 0;
    bool interlace = false;
    std::vector<GifPixelType> indices; // width * height

    std::string Write() const
    {
        std::string bytes;
        int error = 0;
        auto append = [](GifFileType* gif, const GifByteType* data, int length) {
            static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
            return length;
        };
        GifFileType* gif = EGifOpen(&bytes, append, &error);
        ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
        int bits = 1;
        while ((1u << bits) < colours.size())
            ++bits;
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, screen_width, screen_height, bits, background, map);
        if (transparent != NO_TRANSPARENT_COLOR) {
            GraphicsControlBlock gcb {};
            gcb.TransparentColor = transparent;
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        }
        EGifPutImageDesc(gif, left, top, width, height, interlace, nullptr);
        std::vector<GifPixelType> rows = indices; // giflib masks the rows it is given in place
        for (int y = 0; y < height; ++y)
            EGifPutLine(gif, rows.data() + y * width, width);
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
        return bytes;
    }
};

// Four colours: red, green, blue, magenta (the usual key colour).
inline std::vector<GifColorType> FourColours()
{
    return { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 0, 255 } };
}
