// Palette choice for pictures that must get by with a few colours (GIF files, reduced pictures),
// and the mapping of pixels onto such a palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/color.h"

// Pixels are 0xAARRGGBB. Only pixels at least half opaque (alpha >= 128) count.
// When they hold at most max_colors (1 to 256) distinct colours, those colours exactly, in the order
// they first appear; otherwise max_colors colours picked by median cut, always splitting the box with
// the largest squared error where the split lowers it most, each entry the mean of its box. Empty
// when no pixel counts.
std::vector<TColor> ChoosePalette(std::span<const uint32_t> pixels, size_t max_colors);

// The nearest palette entry (by squared RGB distance; the first of equals) of a colour, with the
// answers remembered, so a picture with many equal pixels is mapped quickly.
class TNearestColor {
public:
    // palette: 1 to 256 entries.
    explicit TNearestColor(std::vector<TColor> palette);

    // The index of the entry nearest to the pixel's RGB (its alpha is ignored).
    uint8_t Index(uint32_t pixel);

private:
    std::vector<TColor> palette_;
    std::unordered_map<uint32_t, uint8_t> known_;
};
