// The GIF reader the picture code asks first (outside/gif_reader.cpp, over giflib): it reports the
// transparent colour, which the general decoders of outside/imaging.h lose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "outside/imaging.h"

// Reads the first picture of a GIF file onto the file's logical screen (the picture's own size when
// the screen has none). The bitmap carries the GIF's colour table as its palette; its pixels hold
// the palette colours, those of the transparent colour with alpha 0, the rest of the screen the
// background colour (or the transparent colour). Null when the file cannot be read, is no GIF, has
// no colour table, is damaged or too large. transparent tells whether the picture has a
// transparent colour and index which palette entry it is (0 when there is none).
std::unique_ptr<ImgDib> ReadGifImage(const std::string& path, bool& transparent, uint8_t& index);
// The same for GIF bytes held in memory.
std::unique_ptr<ImgDib> ReadGifBytes(std::string_view bytes, bool& transparent, uint8_t& index);
