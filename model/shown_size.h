// The bound on the sizes a page gives the things it shows. Sizes read from a page (WIDTH, HEIGHT,
// BORDER, HSPACE, VSPACE, CELLSPACING, CELLPADDING, column widths) keep their written values, and
// are written back as they were read; layout and painting use them held within this bound, so that
// the sums and products of a layout cannot overflow and no picture is made larger than the
// largest a drawing surface can be.
#pragma once

#include <algorithm>

// The largest side of a drawing surface.
inline constexpr int MaxShownSize = 32767;

// A size read from a page as layout and painting use it: within -MaxShownSize .. MaxShownSize (a
// negative value keeps meaning what it means, such as "absent").
inline int ShownSize(int value)
{
    return std::clamp(value, -MaxShownSize, MaxShownSize);
}
