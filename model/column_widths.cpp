// Column width arithmetic of tables; integer arithmetic throughout, division towards zero. Sums
// and products are taken in 64 bits, so that no width a page gives can overflow them.
#include "model/column_widths.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "model/shown_size.h"

namespace {

bool IsPercent(int value, int type) { return value != -1 && type == CW_PERCENT; }

int64_t Sum(const std::vector<int>& widths, std::size_t n)
{
    return std::accumulate(widths.begin(), widths.begin() + std::ptrdiff_t(n), int64_t(0));
}

// Far beyond any width, yet far from the end of 64 bits: a total that doubles for every percent
// column stays there, and a width divided by it is 0 as it would be for the exact total.
constexpr int64_t TotalBound = int64_t(1) << 40;

} // namespace

int FitColumnWidths(const std::vector<int>& minWidths, std::vector<int>& desired, int bw, int avail)
{
    const std::size_t n = std::min(minWidths.size(), desired.size());
    const int64_t minSum = 2 * int64_t(bw) + Sum(minWidths, n);
    const int64_t desSum = 2 * int64_t(bw) + Sum(desired, n);
    if (minSum < avail && avail < desSum) {
        for (std::size_t c = 0; c < n; ++c)
            desired[c] = int(minWidths[c] + (int64_t(desired[c]) - minWidths[c]) * (avail - minSum) / (desSum - minSum + 1));
        return 0;
    }
    int64_t widenTo = 0;
    if (minSum >= avail)
        widenTo = minSum;
    if (desSum <= avail)
        widenTo = std::max(widenTo, desSum);
    return int(std::min<int64_t>(widenTo, INT32_MAX));
}

void FinalColumnWidths(const std::vector<int>& values, const std::vector<int>& types,
                       std::vector<int>& desired, int effectiveWidth)
{
    const std::size_t n = desired.size();
    auto value = [&](std::size_t c) { return c < values.size() ? values[c] : -1; };
    auto type = [&](std::size_t c) { return c < types.size() ? types[c] : CW_NONE; };
    if (effectiveWidth <= 0)
        return; // no width to share out: the fitted widths stand

    std::vector<int> w(n);
    for (std::size_t c = 0; c < n; ++c)
        w[c] = value(c) != -1 && type(c) == CW_PIXELS ? ShownSize(value(c)) : desired[c];
    int64_t total = Sum(w, n);
    if (effectiveWidth < total) {
        w = desired;
        total = effectiveWidth;
    }
    for (std::size_t c = 0; c < n; ++c)
        if (IsPercent(value(c), type(c)))
            total = std::clamp((total - w[c]) * 2, -TotalBound, TotalBound);

    for (std::size_t c = 0; c < n; ++c) {
        if (IsPercent(value(c), type(c)))
            desired[c] = int(int64_t(ShownSize(value(c))) * effectiveWidth / 100);
        else if (total > 0)
            desired[c] = int(int64_t(w[c]) * 100 / total * effectiveWidth / 100);
        // else: no proportion can be formed; the column keeps its desired width
    }
}
