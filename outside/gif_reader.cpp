// GIF decoding over giflib's record-by-record calls, so sizes are checked before any pixel memory
// is taken and only the first picture is decoded.
#include "outside/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

// The reading position giflib's callback works from. It holds a view, so the bytes must outlive
// the decoding.
struct TByteSource {
    std::string_view bytes;
    size_t pos = 0;
};

// Hands over what is left when giflib asks for more. The short count makes giflib report an error,
// which is how a file cut short is noticed. pos stays within the size, so the subtraction cannot
// wrap.
int ReadFromBytes(GifFileType* gif, GifByteType* out, int length)
{
    auto* source = static_cast<TByteSource*>(gif->UserData);
    size_t n = std::min(size_t(length), source->bytes.size() - source->pos);
    std::memcpy(out, source->bytes.data() + source->pos, n);
    source->pos += n;
    return int(n);
}

struct TGifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using TGifFile = std::unique_ptr<GifFileType, TGifCloser>;

constexpr uint32_t kOpaque = 0xFF000000;

// alpha comes already shifted into the top byte: 0 for a clear pixel, kOpaque for a solid one.
uint32_t Argb(TColor c, uint32_t alpha)
{
    return alpha | uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | c.Blue();
}

// Skips an extension, keeping the transparent colour of a graphic control block.
bool ReadExtension(GifFileType* gif, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // The first byte of a block is its length and the data follows it. A graphic control block
    // holds four bytes; one of another length is ignored.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
        GraphicsControlBlock gcb {};
        // A later control block overrides an earlier one, and one without the transparency flag
        // resets the value to NO_TRANSPARENT_COLOR.
        if (DGifExtensionToGCB(4, block + 1, &gcb) == GIF_OK)
            transparent = gcb.TransparentColor;
    }
    // The remaining sub-blocks must be read up to the null one, or giflib would not stand at the
    // start of the next record.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// Decodes the picture whose descriptor giflib has just read onto the screen.
std::unique_ptr<ImgDib> ReadPicture(GifFileType* gif, int transparent)
{
    const GifImageDesc& desc = gif->Image;
    // The picture's own colour table takes precedence over the one shared by the file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount <= 0 || !ImgSizeAllowed(desc.Width, desc.Height))
        return nullptr;
    const bool has_screen = gif->SWidth > 0 && gif->SHeight > 0;
    auto dib = std::make_unique<ImgDib>();
    dib->width = has_screen ? gif->SWidth : desc.Width;
    dib->height = has_screen ? gif->SHeight : desc.Height;
    // The screen is checked apart from the picture, because a small picture may sit on a huge
    // screen and it is the screen's size that is allocated.
    if (!ImgSizeAllowed(dib->width, dib->height))
        return nullptr;

    for (int i = 0; i < map->ColorCount; ++i)
        dib->palette.emplace_back(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    // A transparent colour beyond the table still gets an entry, so the palette can be asked for it.
    if (transparent != NO_TRANSPARENT_COLOR && size_t(transparent) >= dib->palette.size())
        dib->palette.resize(size_t(transparent) + 1, TColor::Black);
    // Reads the palette by reference, so the palette must be complete before the first call. With
    // transparent index 200 and a table of 128 colours it has grown to 201 entries, and the first
    // branch stays in range. Other indices beyond the palette give opaque black.
    auto colour_of = [&](int index) {
        if (index == transparent)
            return Argb(dib->palette[size_t(index)], 0);
        return size_t(index) < dib->palette.size() ? Argb(dib->palette[size_t(index)], kOpaque) : kOpaque;
    };

    int background = transparent != NO_TRANSPARENT_COLOR ? transparent : gif->SBackGroundColor;
    dib->pixels.assign(size_t(dib->width) * size_t(dib->height), colour_of(background));

    // Interlaced pictures store every 8th row from 0, every 8th from 4, every 4th from 2, then the odd rows.
    static constexpr int kStart[] = { 0, 4, 2, 1 }, kStep[] = { 8, 8, 4, 2 };
    const int passes = desc.Interlace ? 4 : 1;
    std::vector<GifPixelType> line(size_t(desc.Width));
    for (int pass = 0; pass < passes; ++pass) {
        // An interlaced picture of 10 rows is read as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        for (int row = desc.Interlace ? kStart[pass] : 0; row < desc.Height; row += desc.Interlace ? kStep[pass] : 1) {
            // A row below the screen is still read before it is dropped, because the rows come
            // from one compressed stream and leaving one out would shift those after it.
            if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
                return nullptr;
            int y = desc.Top + row;
            if (y >= dib->height)
                continue;
            // Clips at the right edge: a picture 20 wide at Left 90 on a screen of 100 keeps x
            // from 0 to 9.
            for (int x = 0; x < desc.Width && desc.Left + x < dib->width; ++x)
                dib->pixels[size_t(y) * size_t(dib->width) + size_t(desc.Left + x)] = colour_of(line[size_t(x)]);
        }
    }
    return dib;
}

} // namespace

std::unique_ptr<ImgDib> ReadGifBytes(std::string_view bytes, bool& transparent, uint8_t& index)
{
    transparent = false;
    index = 0;
    TByteSource source { bytes };
    int error = 0;
    // Declared after source, so the handle is closed while the source it points to still exists.
    TGifFile gif(DGifOpen(&source, ReadFromBytes, &error));
    if (!gif)
        return nullptr;
    int transparent_index = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return nullptr;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif.get(), transparent_index))
                return nullptr;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                return nullptr;
            auto dib = ReadPicture(gif.get(), transparent_index);
            // The outputs change only together with a picture, so a failed read leaves false and
            // 0. The index comes from a single byte of the control block and fits uint8_t.
            if (dib && transparent_index != NO_TRANSPARENT_COLOR) {
                transparent = true;
                index = uint8_t(transparent_index);
            }
            return dib;
        } else {
            return nullptr; // the end of the file before any picture
        }
    }
}

std::unique_ptr<ImgDib> ReadGifImage(const std::string& path, bool& transparent, uint8_t& index)
{
    // Set here as well, since an unreadable file returns before ReadGifBytes can do it.
    transparent = false;
    index = 0;
    std::string bytes;
    if (!ImgReadFile(path, bytes))
        return nullptr;
    return ReadGifBytes(bytes, transparent, index);
}
