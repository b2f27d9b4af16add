// Median cut over the histogram of a picture's colours, and nearest-colour mapping.
#include "outside/color_quantizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One distinct colour of the picture and how many pixels have it.
struct TEntry {
    uint32_t rgb;   // 0xRRGGBB
    uint64_t count;
};

// Axis 0 is red, 1 green, 2 blue.
int Channel(uint32_t rgb, int axis)
{
    return int(rgb >> (16 - 8 * axis)) & 0xFF;
}

// Weighted sums over a set of entries, from which its mean and squared error follow.
struct TSums {
    double count = 0;
    std::array<double, 3> sum {};
    double squares = 0; // over all three channels

    void Add(const TEntry& e)
    {
        count += double(e.count);
        for (int axis = 0; axis < 3; ++axis) {
            double c = Channel(e.rgb, axis);
            sum[axis] += c * double(e.count);
            squares += c * c * double(e.count);
        }
    }
    TSums operator-(const TSums& o) const
    {
        TSums d;
        d.count = count - o.count;
        for (int axis = 0; axis < 3; ++axis)
            d.sum[axis] = sum[axis] - o.sum[axis];
        d.squares = squares - o.squares;
        return d;
    }
    // Sum over the set's pixels of the squared distance to the set's mean.
    double Error() const
    {
        if (count <= 0)
            return 0;
        double e = squares;
        for (double s : sum)
            e -= s * s / count;
        return e;
    }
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
};

// Sorts the box's entries along the axis where a split lowers the squared error most and answers
// where to split (both sides non-empty). The box holds at least two entries.
size_t SortForBestSplit(std::vector<TEntry>& entries, const TBox& box)
{
    auto first = entries.begin() + std::ptrdiff_t(box.begin);
    auto last = entries.begin() + std::ptrdiff_t(box.end);
    auto sort_along = [&](int axis) {
        std::sort(first, last, [axis](const TEntry& a, const TEntry& b) {
            int ca = Channel(a.rgb, axis), cb = Channel(b.rgb, axis);
            return ca != cb ? ca < cb : a.rgb < b.rgb;
        });
    };
    int best_axis = 0;
    size_t best_pos = box.begin + 1;
    double best_error = -1;
    for (int axis = 0; axis < 3; ++axis) {
        sort_along(axis);
        TSums left;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            left.Add(entries[i]);
            double error = left.Error() + (box.sums - left).Error();
            if (best_error < 0 || error < best_error) {
                best_error = error;
                best_axis = axis;
                best_pos = i + 1;
            }
        }
    }
    if (best_axis != 2)
        sort_along(best_axis);
    return best_pos;
}

TSums SumsOf(const std::vector<TEntry>& entries, size_t begin, size_t end)
{
    TSums s;
    for (size_t i = begin; i < end; ++i)
        s.Add(entries[i]);
    return s;
}

std::vector<TColor> MedianCut(std::vector<TEntry>& entries, size_t max_colors)
{
    std::vector<TBox> boxes { { 0, entries.size(), SumsOf(entries, 0, entries.size()) } };
    while (boxes.size() < max_colors) {
        // There are more distinct colours than boxes, so some box holds two or more.
        size_t worst = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            if (worst == boxes.size() || boxes[i].sums.Error() > boxes[worst].sums.Error())
                worst = i;
        }
        TBox box = boxes[worst];
        size_t pos = SortForBestSplit(entries, box);
        TSums left = SumsOf(entries, box.begin, pos);
        boxes[worst] = { box.begin, pos, left };
        boxes.push_back({ pos, box.end, box.sums - left });
    }
    std::vector<TColor> palette;
    for (const TBox& box : boxes)
        palette.push_back(box.sums.Mean());
    return palette;
}

} // namespace

std::vector<TColor> ChoosePalette(std::span<const uint32_t> pixels, size_t max_colors)
{
    std::unordered_map<uint32_t, size_t> slot;
    std::vector<TEntry> entries;
    for (uint32_t p : pixels) {
        if ((p >> 24) < 128)
            continue;
        auto [it, added] = slot.try_emplace(p & 0xFFFFFF, entries.size());
        if (added)
            entries.push_back({ p & 0xFFFFFF, 1 });
        else
            ++entries[it->second].count;
    }
    if (max_colors == 0)
        return {};
    if (entries.size() <= max_colors) {
        std::vector<TColor> exact;
        for (const TEntry& e : entries)
            exact.emplace_back(Channel(e.rgb, 0), Channel(e.rgb, 1), Channel(e.rgb, 2));
        return exact;
    }
    return MedianCut(entries, max_colors);
}

TNearestColor::TNearestColor(std::vector<TColor> palette) : palette_(std::move(palette)) { }

uint8_t TNearestColor::Index(uint32_t pixel)
{
    uint32_t rgb = pixel & 0xFFFFFF;
    if (auto it = known_.find(rgb); it != known_.end())
        return it->second;
    int r = Channel(rgb, 0), g = Channel(rgb, 1), b = Channel(rgb, 2);
    size_t best = 0;
    int best_distance = -1;
    for (size_t i = 0; i < palette_.size() && best_distance != 0; ++i) {
        int dr = r - palette_[i].Red(), dg = g - palette_[i].Green(), db = b - palette_[i].Blue();
        int distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    known_.emplace(rgb, uint8_t(best));
    return uint8_t(best);
}
