// Sixteen characters of a text looked at together, as a vector of bytes of the compiler's: a
// comparison gives all ones in each byte where it holds, and the lowest such byte is the first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

using TSixteen = unsigned char __attribute__((vector_size(16)));
inline constexpr size_t SixteenWidth = sizeof(TSixteen);

// The sixteen characters from at on.
inline TSixteen LoadSixteen(const char* at)
{
    TSixteen chars;
    std::memcpy(&chars, at, SixteenWidth);
    return chars;
}

// Where the first byte of all ones stands in a comparison's answer; SixteenWidth for none.
template <class TMarks> size_t FirstMarked(TMarks marks)
{
    static_assert(std::endian::native == std::endian::little && sizeof(TMarks) == SixteenWidth);
    uint64_t halves[2];
    std::memcpy(halves, &marks, SixteenWidth);
    if (halves[0])
        return size_t(std::countr_zero(halves[0])) / 8;
    return halves[1] ? 8 + size_t(std::countr_zero(halves[1])) / 8 : SixteenWidth;
}
