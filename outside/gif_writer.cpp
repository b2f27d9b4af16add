// GIF encoding over giflib, into memory.
#include "outside/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>

#include "outside/color_quantizer.h"

namespace {

// UserData is the string given to EGifOpen. Answering the full length tells giflib that the write
// succeeded.
int AppendToString(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
    return length;
}

// The first pixel less than half opaque, whose RGB the transparent colour takes; none when every
// pixel is opaque enough.
const uint32_t* FirstTransparent(const ImgDib& dib)
{
    auto it = std::find_if(dib.pixels.begin(), dib.pixels.end(), [](uint32_t p) { return p >> 24 < 128; });
    return it == dib.pixels.end() ? nullptr : &*it;
}

// The file's colour table: the picture's colours, then the transparent colour, padded with black to
// a power of two (at least 2) as GIF wants. Answers the bits per pixel.
int MakeColorTable(const std::vector<TColor>& colors, const uint32_t* key, std::vector<GifColorType>& table)
{
    for (TColor c : colors)
        table.push_back({ c.Red(), c.Green(), c.Blue() });
    if (key)
        table.push_back({ GifByteType(*key >> 16), GifByteType(*key >> 8), GifByteType(*key) });
    // Five colours and a transparent one make 6 entries: bits goes from 1 to 3 and the table is
    // padded to 8.
    int bits = 1;
    while ((size_t(1) << bits) < table.size())
        ++bits;
    table.resize(size_t(1) << bits, GifColorType { 0, 0, 0 });
    return bits;
}

bool WriteGif(GifFileType* gif, const ImgDib& dib)
{
    const uint32_t* key = FirstTransparent(dib);
    // Giving up one colour leaves room for the transparent entry, so the table stays within 256
    // and the indices within a byte.
    const TQuantized colors = QuantizeColors(dib.pixels, key ? 255 : 256);
    // MakeColorTable appends the transparent colour right after the palette, so its index is the
    // palette's size.
    const int transparent = key ? int(colors.palette.size()) : NO_TRANSPARENT_COLOR;
    std::vector<GifColorType> table;
    int bits = MakeColorTable(colors.palette, key, table);
    ColorMapObject* map = GifMakeMapObject(int(table.size()), table.data());
    if (!map)
        return false;
    // The version goes out with the screen descriptor, so it must be chosen before it; the graphic
    // control extension belongs to GIF89a.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, dib.width, dib.height, bits, 0, map) == GIF_OK;
    // giflib keeps its own copy of the map, so ours is freed whether or not the call succeeded.
    GifFreeMapObject(map);
    // The control block applies to the picture that follows it and so has to precede the image
    // descriptor.
    if (ok && key) {
        GraphicsControlBlock gcb {};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparent;
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, dib.width, dib.height, false, nullptr) == GIF_OK;

    std::vector<GifPixelType> line(size_t(dib.width));
    for (int y = 0; ok && y < dib.height; ++y) {
        for (int x = 0; x < dib.width; ++x) {
            size_t i = size_t(y) * size_t(dib.width) + size_t(x);
            // The pixel's alpha decides here, not its index, because the quantizer also gives
            // faint pixels the index of a visible colour.
            line[size_t(x)] = dib.pixels[i] >> 24 < 128 ? GifPixelType(transparent) : colors.indices[i];
        }
        ok = EGifPutLine(gif, line.data(), dib.width) == GIF_OK;
    }
    return ok;
}

} // namespace

bool EncodeGif(const ImgDib& dib, std::string& bytes)
{
    bytes.clear();
    if (!ImgSizeAllowed(dib.width, dib.height) || dib.pixels.size() != size_t(dib.width) * size_t(dib.height))
        return false;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendToString, &error);
    if (!gif)
        return false;
    bool ok = WriteGif(gif, dib);
    // The close stands first in the expression so that it also runs after a failed WriteGif: it
    // writes the trailer and releases the handle.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    if (!ok)
        bytes.clear();
    return ok;
}
