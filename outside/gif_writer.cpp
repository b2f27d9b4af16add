// GIF encoding over giflib, into memory.
#include "outside/gif_writer.h"

#include <gif_lib.h>

#include "outside/color_quantizer.h"

namespace {

int AppendToString(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
    return length;
}

// The picture's colours and, when some pixels are transparent, the colour written for them.
struct TGifPalette {
    std::vector<TColor> colors;
    const uint32_t* key = nullptr; // the first transparent pixel, or none
};

TGifPalette ChooseGifPalette(const ImgDib& dib)
{
    TGifPalette gp;
    for (const uint32_t& p : dib.pixels) {
        if ((p >> 24) < 128) {
            gp.key = &p;
            break;
        }
    }
    gp.colors = ChoosePalette(dib.pixels, gp.key ? 255 : 256);
    if (gp.colors.empty())
        gp.colors.push_back(TColor::Black); // every pixel is transparent
    return gp;
}

// The file's colour table: the picture's colours, then the transparent colour, padded with black to
// a power of two (at least 2) as GIF wants. Answers the bits per pixel.
int MakeColorTable(const TGifPalette& gp, std::vector<GifColorType>& table)
{
    for (TColor c : gp.colors)
        table.push_back({ c.Red(), c.Green(), c.Blue() });
    if (gp.key)
        table.push_back({ GifByteType(*gp.key >> 16), GifByteType(*gp.key >> 8), GifByteType(*gp.key) });
    int bits = 1;
    while ((size_t(1) << bits) < table.size())
        ++bits;
    table.resize(size_t(1) << bits, GifColorType { 0, 0, 0 });
    return bits;
}

bool WriteGif(GifFileType* gif, const ImgDib& dib, TGifPalette gp)
{
    std::vector<GifColorType> table;
    int bits = MakeColorTable(gp, table);
    const int transparent = gp.key ? int(gp.colors.size()) : NO_TRANSPARENT_COLOR;
    ColorMapObject* map = GifMakeMapObject(int(table.size()), table.data());
    if (!map)
        return false;
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, dib.width, dib.height, bits, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (ok && gp.key) {
        GraphicsControlBlock gcb {};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparent;
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, dib.width, dib.height, false, nullptr) == GIF_OK;

    TNearestColor nearest(std::move(gp.colors));
    std::vector<GifPixelType> line(size_t(dib.width));
    for (int y = 0; ok && y < dib.height; ++y) {
        for (int x = 0; x < dib.width; ++x) {
            uint32_t p = dib.Pixel(x, y);
            line[size_t(x)] = (p >> 24) < 128 ? GifPixelType(transparent) : nearest.Index(p);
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
    bool ok = WriteGif(gif, dib, ChooseGifPalette(dib));
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    if (!ok)
        bytes.clear();
    return ok;
}
