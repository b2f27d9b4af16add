// Column width arithmetic of tables; integer arithmetic throughout, division towards zero.
#include "model/column_widths.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace {

bool IsPercent(int value, int type) { return value != -1 && type == CW_PERCENT; }

} // namespace

int FitColumnWidths(const std::vector<int>& minWidths, std::vector<int>& desired, int bw, int avail)
{
    const std::size_t n = std::min(minWidths.size(), desired.size());
    const int minSum = 2 * bw + std::accumulate(minWidths.begin(), minWidths.begin() + n, 0);
    const int desSum = 2 * bw + std::accumulate(desired.begin(), desired.begin() + n, 0);
    if (minSum < avail && avail < desSum) {
        for (std::size_t c = 0; c < n; ++c)
            desired[c] = minWidths[c] + (desired[c] - minWidths[c]) * (avail - minSum) / (desSum - minSum + 1);
        return 0;
    }
    int widenTo = 0;
    if (minSum >= avail)
        widenTo = minSum;
    if (desSum <= avail)
        widenTo = std::max(widenTo, desSum);
    return widenTo;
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
        w[c] = value(c) != -1 && type(c) == CW_PIXELS ? value(c) : desired[c];
    int total = std::accumulate(w.begin(), w.end(), 0);
    if (effectiveWidth < total) {
        w = desired;
        total = effectiveWidth;
    }
    for (std::size_t c = 0; c < n; ++c)
        if (IsPercent(value(c), type(c)))
            total = (total - w[c]) * 2;

    for (std::size_t c = 0; c < n; ++c) {
        if (IsPercent(value(c), type(c)))
            desired[c] = value(c) * effectiveWidth / 100;
        else if (total > 0)
            desired[c] = w[c] * 100 / total * effectiveWidth / 100;
        // else: no proportion can be formed; the column keeps its desired width
    }
}
