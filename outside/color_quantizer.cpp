// Median cut over the histogram of a picture's colours, and nearest-colour mapping.
#include "outside/color_quantizer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// Axis 0 is red, 1 green, 2 blue.
int Channel(uint32_t rgb, int axis)
{
    return int(rgb >> (16 - 8 * axis)) & 0xFF;
}

// One distinct colour of the picture and how many pixels that count have it.
struct TEntry {
    uint32_t rgb;   // 0xRRGGBB
    uint64_t count; // pixels at least half opaque
};

// Weighted sums over a set of entries, from which its mean and squared error follow.
struct TSums {
    double count = 0;
    std::array<double, 3> sum {};
    std::array<double, 3> squares {};

    void Add(const TEntry& e)
    {
        const double n = double(e.count);
        count += n;
        for (int axis = 0; axis < 3; ++axis) {
            double c = Channel(e.rgb, axis);
            sum[axis] += c * n;
            squares[axis] += c * c * n;
        }
    }
    TSums& operator+=(const TSums& o)
    {
        count += o.count;
        for (int axis = 0; axis < 3; ++axis) {
            sum[axis] += o.sum[axis];
            squares[axis] += o.squares[axis];
        }
        return *this;
    }
    TSums operator-(const TSums& o) const
    {
        TSums d = *this;
        d.count -= o.count;
        for (int axis = 0; axis < 3; ++axis) {
            d.sum[axis] -= o.sum[axis];
            d.squares[axis] -= o.squares[axis];
        }
        return d;
    }
    // Sum over the set's pixels of the squared distance to the set's mean along one axis.
    double Error(int axis) const
    {
        return count > 0 ? squares[axis] - sum[axis] * sum[axis] / count : 0;
    }
    double Error() const { return Error(0) + Error(1) + Error(2); }
    TColor Mean() const
    {
        auto c = [&](int axis) { return int(std::lround(sum[axis] / count)); };
        return { c(0), c(1), c(2) };
    }
};

// A run of entries [begin, end) that will become one palette entry.
struct TBox {
    size_t begin;
    size_t end;
    TSums sums;
    double error;
};

TBox MakeBox(size_t begin, size_t end, const TSums& sums)
{
    return { begin, end, sums, sums.Error() };
}

// Where a box is cut in two: the entries whose channel on the axis is at most the threshold go
// to the low side.
struct TSplit {
    int axis = 0;
    int threshold = -1;
    TSums low;
};

// Cuts across the axis along which the box's colours spread most, at the threshold that leaves
// the least squared error on both sides. The box holds at least two distinct entries, so that
// axis has two values and both sides are non-empty.
TSplit BestSplit(const std::vector<TEntry>& entries, const TBox& box)
{
    TSplit best;
    for (int axis = 1; axis < 3; ++axis) {
        if (box.sums.Error(axis) > box.sums.Error(best.axis))
            best.axis = axis;
    }
    std::array<TSums, 256> bins {};
    for (size_t i = box.begin; i < box.end; ++i)
        bins[size_t(Channel(entries[i].rgb, best.axis))].Add(entries[i]);
    TSums low;
    double best_error = 0;
    for (int t = 0; t < 255; ++t) {
        if (bins[size_t(t)].count == 0)
            continue;
        low += bins[size_t(t)];
        if (low.count == box.sums.count)
            break; // nothing above t
        double error = low.Error() + (box.sums - low).Error();
        if (best.threshold < 0 || error < best_error) {
            best_error = error;
            best.threshold = t;
            best.low = low;
        }
    }
    return best;
}

// Entries here all count (count > 0), and there are more of them than max_colors.
std::vector<TColor> MedianCut(std::vector<TEntry> entries, size_t max_colors)
{
    TSums all;
    for (const TEntry& e : entries)
        all.Add(e);
    std::vector<TBox> boxes { MakeBox(0, entries.size(), all) };
    while (boxes.size() < max_colors) {
        // There are more distinct colours than boxes, so some box holds two or more.
        size_t worst = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin >= 2 && (worst == boxes.size() || boxes[i].error > boxes[worst].error))
                worst = i;
        }
        const TBox box = boxes[worst];
        const TSplit split = BestSplit(entries, box);
        auto middle = std::partition(entries.begin() + std::ptrdiff_t(box.begin), entries.begin() + std::ptrdiff_t(box.end),
                                     [&](const TEntry& e) { return Channel(e.rgb, split.axis) <= split.threshold; });
        size_t pos = size_t(middle - entries.begin());
        boxes[worst] = MakeBox(box.begin, pos, split.low);
        boxes.push_back(MakeBox(pos, box.end, box.sums - split.low));
    }
    std::vector<TColor> palette;
    for (const TBox& box : boxes)
        palette.push_back(box.sums.Mean());
    return palette;
}

// The nearest palette entry of a colour, searching outwards from its red value through the
// palette sorted by red, and stopping once red alone is farther than the best found.
class TNearest {
public:
    explicit TNearest(const std::vector<TColor>& palette)
    {
        for (size_t i = 0; i < palette.size(); ++i)
            by_red_.push_back({ palette[i].Red(), palette[i].Green(), palette[i].Blue(), uint8_t(i) });
        std::sort(by_red_.begin(), by_red_.end(), [](const TItem& a, const TItem& b) { return a.r < b.r; });
    }

    uint8_t Index(uint32_t rgb) const
    {
        const int r = Channel(rgb, 0), g = Channel(rgb, 1), b = Channel(rgb, 2);
        const auto first_at_or_above = std::lower_bound(by_red_.begin(), by_red_.end(), r,
                                                        [](const TItem& item, int red) { return item.r < red; });
        const size_t start = size_t(first_at_or_above - by_red_.begin());
        int best = INT_MAX;
        uint8_t best_index = 0;
        auto consider = [&](const TItem& item) {
            int dr = r - item.r, dg = g - item.g, db = b - item.b;
            int d = dr * dr + dg * dg + db * db;
            if (d < best || (d == best && item.index < best_index)) {
                best = d;
                best_index = item.index;
            }
        };
        auto square = [](int v) { return v * v; };
        for (size_t i = start; i < by_red_.size() && square(by_red_[i].r - r) <= best; ++i)
            consider(by_red_[i]);
        for (size_t i = start; i > 0 && square(r - by_red_[i - 1].r) <= best; --i)
            consider(by_red_[i - 1]);
        return best_index;
    }

private:
    struct TItem {
        int r, g, b;
        uint8_t index;
    };
    std::vector<TItem> by_red_;
};

} // namespace

TQuantized QuantizeColors(std::span<const uint32_t> pixels, size_t max_colors)
{
    max_colors = std::clamp<size_t>(max_colors, 1, 256);
    // Pixels sorted by colour (RGB above, position below) give the histogram and, run by run,
    // where each colour's palette index goes, without a hash table.
    std::vector<uint64_t> keys;
    keys.reserve(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        keys.push_back(uint64_t(pixels[i] & 0xFFFFFF) << 32 | i);
    std::sort(keys.begin(), keys.end());

    std::vector<TEntry> counted; // the distinct colours of the pixels that count
    for (size_t i = 0; i < keys.size(); ++i) {
        uint32_t rgb = uint32_t(keys[i] >> 32);
        if (pixels[uint32_t(keys[i])] >> 24 < 128)
            continue;
        if (counted.empty() || counted.back().rgb != rgb)
            counted.push_back({ rgb, 0 });
        ++counted.back().count;
    }

    TQuantized result;
    if (counted.empty()) {
        result.palette.push_back(TColor::Black);
    } else if (counted.size() <= max_colors) {
        for (const TEntry& e : counted)
            result.palette.emplace_back(Channel(e.rgb, 0), Channel(e.rgb, 1), Channel(e.rgb, 2));
    } else {
        result.palette = MedianCut(std::move(counted), max_colors);
    }

    TNearest nearest(result.palette);
    result.indices.resize(pixels.size());
    uint8_t index = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        uint32_t rgb = uint32_t(keys[i] >> 32);
        if (i == 0 || uint32_t(keys[i - 1] >> 32) != rgb)
            index = nearest.Index(rgb);
        result.indices[uint32_t(keys[i])] = index;
    }
    return result;
}
