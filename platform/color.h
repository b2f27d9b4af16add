// A colour as the program stores it: red in the lowest byte, then green, then blue.
#pragma once

#include <cstdint>

class TColor {
public:
    constexpr TColor() = default;
    // The top byte is dropped, so 0xFF0000FF and 0x000000FF give the same colour and the defaulted
    // comparison sees colour bits alone.
    constexpr explicit TColor(uint32_t value) : value_(value & 0xFFFFFF) { }
    // Components wrap instead of saturating: 256 becomes 0 and -1 becomes 255. TColor(255, 128, 0)
    // is stored as 0x0080FF.
    constexpr TColor(int r, int g, int b)
        : value_(uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16) { }

    constexpr uint8_t Red() const { return value_ & 0xFF; }
    constexpr uint8_t Green() const { return (value_ >> 8) & 0xFF; }
    constexpr uint8_t Blue() const { return (value_ >> 16) & 0xFF; }
    // The 32-bit value, red lowest.
    constexpr uint32_t GetValue() const { return value_; }
    constexpr bool operator==(const TColor&) const = default;

    static const TColor Black, White, LtGray, Gray, LtRed, LtGreen, LtBlue;

private:
    uint32_t value_ = 0;
};

// The class is incomplete inside its own body, so its constants get their constexpr values here.
inline constexpr TColor TColor::Black { 0, 0, 0 };
inline constexpr TColor TColor::White { 255, 255, 255 };
inline constexpr TColor TColor::LtGray { 192, 192, 192 };
inline constexpr TColor TColor::Gray { 128, 128, 128 };
inline constexpr TColor TColor::LtRed { 255, 0, 0 };
inline constexpr TColor TColor::LtGreen { 0, 255, 0 };
inline constexpr TColor TColor::LtBlue { 0, 0, 255 };
