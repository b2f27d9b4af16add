// The built-in pictures as rows of characters, one per pixel.
#include "resources/bitmaps.h"

#include <cstdint>
#include <vector>

namespace {

// Turns one drawing made of characters into two bitmaps of equal size, a picture and its mask, by
// passing every character through a different colour function. LoadBitmapResource chooses by id
// and builds each bitmap on first request. Both read the same rows, so an edit to the drawing
// keeps them aligned.
constexpr int kSide = 32;

// A sheet of paper with a folded corner and a question mark. "." is transparent.
constexpr const char* kStandIn[kSide] = {
    "................................",
    "..KKKKKKKKKKKKKKKKKKKKKK........",
    "..KWWWWWWWWWWWWWWWWWWWWKK.......",
    "..KWWWWWWWWWWWWWWWWWWWWKLK......",
    "..KWWWWWWWWWWWWWWWWWWWWKLLK.....",
    "..KWWWWWWWWWWWWWWWWWWWWKLLLK....",
    "..KWWWWWWWWWWWWWWWWWWWWKLLLLK...",
    "..KWWWWWWWWWWWWWWWWWWWWKKKKKKK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWBBBBBBWWWWWWWWWWK..",
    "..KWWWWWWWWWBBBBBBBBWWWWWWWWWK..",
    "..KWWWWWWWWBBBWWWWBBBWWWWWWWWK..",
    "..KWWWWWWWWBBWWWWWWBBWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWBBWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWBBBWWWWWWWWK..",
    "..KWWWWWWWWWWWWWBBBBWWWWWWWWWK..",
    "..KWWWWWWWWWWWWBBBBWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWBBBWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWBBWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWBBWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWBBWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWBBWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "................................",
};

// 0xAARRGGBB of a picture character; transparent pixels are black, as the masked drawing needs.
uint32_t PictureColor(char c)
{
    switch (c) {
    case 'W': return 0xFFFFFFFF;
    case 'L': return 0xFFC0C0C0;
    case 'B': return 0xFF0000C0;
    // The outline "K" and the transparent "." both end here, as does any letter without a case of
    // its own.
    default: return 0xFF000000;
    }
}

// Every row must hold kSide characters, as the length is not checked. Pixels run row by row from
// the top: column 2 of row 1, a "K", becomes pixel 1 * 32 + 2 = 34.
std::shared_ptr<const TBitmap> FromArt(uint32_t (*color)(char))
{
    std::vector<uint32_t> pixels;
    pixels.reserve(kSide * kSide);
    for (const char* row : kStandIn)
        for (int x = 0; x < kSide; ++x)
            pixels.push_back(color(row[x]));
    return std::make_shared<const TBitmap>(kSide, kSide, pixels.data(), kSide);
}

} // namespace

std::shared_ptr<const TBitmap> LoadBitmapResource(int id)
{
    switch (id) {
    case StandInPictureId: {
        // The static keeps its own reference, so the bitmap outlives the callers' pointers.
        static const std::shared_ptr<const TBitmap> picture = FromArt(PictureColor);
        return picture;
    }
    case StandInMaskId: {
        // The mask tests the character itself, because the picture's colours cannot tell "." from
        // "K".
        static const std::shared_ptr<const TBitmap> mask =
            FromArt([](char c) -> uint32_t { return c == '.' ? 0xFFFFFFFF : 0xFF000000; });
        return mask;
    }
    default:
        return nullptr;
    }
}
