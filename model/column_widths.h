// The arithmetic of a table's column widths: squeezing the widths the columns want into the room
// the table has, and turning them into the final widths that the columns' pixel and percent
// settings ask for. Plain arrays in, plain arrays out; the table (model/so_table.h) measures its
// cells to fill them and places the cells by the result.
#pragma once

#include <vector>

// Column width types, one per column of a table.
inline constexpr int CW_NONE = -1;    // sized by the content
inline constexpr int CW_PIXELS = 1;   // the value is a width in pixels
inline constexpr int CW_PERCENT = 2;  // the value is a percentage of the table's width

// Squeezes each desired width towards its column's minimum width so that the columns plus twice
// the border (bw, at least 1) fill avail pixels, when avail lies strictly between the sums of the
// minimum and the desired widths. Otherwise the desired widths stay and the answer is the width
// the table's container must widen to (the larger sum that applies); the answer is 0 when the
// widths were squeezed. Both arrays hold one entry per column.
int FitColumnWidths(const std::vector<int>& minWidths, std::vector<int>& desired, int bw, int avail);

// Turns the fitted desired widths into final widths (written back into desired) for a table whose
// width in pixels is effectiveWidth (-1 when it has none): pixel columns keep their value, percent
// columns take their share of the table width, and the other columns are stretched or shrunk in
// proportion to fill the rest. Without a usable table width (0 or less), and for the columns
// without a percentage when no proportion can be formed (a zero or negative total), the desired
// widths are kept. values and types hold each column's width setting.
void FinalColumnWidths(const std::vector<int>& values, const std::vector<int>& types,
                       std::vector<int>& desired, int effectiveWidth);
