// Colour reduction for pictures that must get by with a few colours (GIF files, reduced pictures).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/color.h"

// A picture's pixels mapped onto a palette.
struct TQuantized {
    std::vector<TColor> palette;  // 1 to max_colors entries
    std::vector<uint8_t> indices; // per pixel, the entry nearest its RGB (by squared distance)
};

// Pixels are 0xAARRGGBB; max_colors is 1 to 256. The palette is made of the pixels at least half
// opaque (alpha >= 128): when they hold at most max_colors distinct colours, those colours exactly;
// otherwise max_colors colours picked by median cut: the box with the largest squared error is
// split across its widest axis where that leaves the least error; each entry is the mean of its box. Black alone when no
// pixel counts. Fainter pixels are mapped too, by their RGB.
TQuantized QuantizeColors(std::span<const uint32_t> pixels, size_t max_colors);
