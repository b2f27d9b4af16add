// Brushes: how the insides of shapes and filled rectangles are painted.
// A TBrush is a plain value owned by whoever made it; a device context keeps its own copy of the
// brush selected into it, so a brush may be destroyed while selected.
#pragma once

#include "platform/color.h"

class TBrush {
public:
    // A solid brush of one colour.
    constexpr explicit TBrush(TColor color) : color_(color) { }
    // The hollow brush: fills nothing.
    static constexpr TBrush Null() { TBrush b(TColor::Black); b.null_ = true; return b; }

    constexpr TColor GetColor() const { return color_; }
    constexpr bool IsNull() const { return null_; }
    constexpr bool operator==(const TBrush&) const = default;

private:
    TColor color_;
    bool null_ = false;
};
