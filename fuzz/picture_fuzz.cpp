// Feeds any bytes to the picture decoders: the GIF reader and every decoder behind ImgOpenBytes.
// A small GIF that decodes is written again, so the encoder sees odd palettes and transparency.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "outside/gif_reader.h"
#include "outside/gif_writer.h"
#include "outside/imaging.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool transparent = false;
    uint8_t index = 0;
    if (auto dib = ReadGifBytes(bytes, transparent, index)) {
        if (dib->pixels.size() != size_t(dib->width) * size_t(dib->height)
            || (transparent && index >= dib->palette.size()))
            __builtin_trap();
        std::string gif;
        if (dib->pixels.size() <= 256 * 256 && !EncodeGif(*dib, gif))
            __builtin_trap();
    }
    if (ImgImage* image = ImgOpenBytes(bytes)) {
        ImgInfo info = ImgGetInfo(image);
        if (!ImgSizeAllowed(info.width, info.height))
            __builtin_trap();
        ImgClose(image);
    }
    return 0;
}
