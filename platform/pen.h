// Pens: the colour, width and style that lines and shape outlines are drawn with.
// A TPen is a plain value owned by whoever made it; a device context keeps its own copy of the pen
// selected into it, so a pen may be destroyed while selected.
#pragma once

#include "platform/color.h"

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;        // 18 on, 6 off
inline constexpr int PS_DOT = 2;         // 3 on, 3 off
inline constexpr int PS_DASHDOT = 3;     // 9 on, 6 off, 3 on, 6 off
inline constexpr int PS_DASHDOTDOT = 4;  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6; // wide outlines of shapes lie inside the bounding rectangle

class TPen {
public:
    constexpr explicit TPen(TColor color, int width = 1, int style = PS_SOLID)
        : color_(color), width_(width < 1 ? 1 : width), style_(style) { }

    constexpr TColor GetColor() const { return color_; }
    constexpr int GetWidth() const { return width_; }
    constexpr int GetStyle() const { return style_; }
    constexpr bool IsNull() const { return style_ == PS_NULL; }
    constexpr bool operator==(const TPen&) const = default;

private:
    TColor color_;
    int width_ = 1;
    int style_ = PS_SOLID;
};
