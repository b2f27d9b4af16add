// Measuring and painting a page of styled text through the font cache, and building one font.
// Run with FONTCONFIG_FILE set to the build folder's test-fonts.conf for the tests' faces.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/dc.h"
#include "settings/app_data.h"
#include "text/font_builder.h"

namespace {

struct TRun {
    TCharData style;
    std::string text;
};

// About a page: 60 lines of 10 words, each word in one of eight styles (plain, bold, italic,
// link-underlined, code, heading sizes).
std::vector<TRun> MakePage()
{
    const TCharData styles[] = {
        { nullptr, nullptr, 0, 0, 0 },
        { nullptr, nullptr, 0, 0, CharStyle::Bold },
        { nullptr, nullptr, 0, 0, CharStyle::Italic },
        { nullptr, nullptr, 0, 0, CharStyle::Underline },
        { nullptr, nullptr, 0, 0, CharStyle::Code },
        { nullptr, nullptr, 131, 0, 0 },
        { nullptr, nullptr, 0, 8, 0 },
        { nullptr, nullptr, 33, 0, CharStyle::Emphasis },
    };
    const char* words[] = { "Experience ", "managed ", "a ", "team ", "of ", "twelve ", "engineers ", "across ",
                            "three ", "sites; " };
    std::vector<TRun> page;
    for (int line = 0; line < 60; ++line)
        for (int w = 0; w < 10; ++w)
            page.push_back({ styles[(line * 3 + w) % 8], words[(line + w) % 10] });
    return page;
}

size_t Characters(const std::vector<TRun>& page)
{
    size_t n = 0;
    for (const TRun& r : page)
        n += r.text.size();
    return n;
}

void InitCache(int entries)
{
    AppData.SetInt(AppKey::FontCacheSize, entries);
    FontBuilder.Init("Times New Roman", "Courier New", -16);
}

// Word measuring as line breaking does it: select the run's font, add up the cached widths.
void BM_MeasurePage(benchmark::State& state)
{
    InitCache(12);
    std::vector<TRun> page = MakePage();
    TMemoryDC dc;
    for (auto _ : state) {
        long width = 0;
        for (const TRun& run : page) {
            FontBuilder.SelectFont(dc, run.style);
            for (char c : run.text)
                width += FontBuilder.CharWidth(uint8_t(c)) + FontBuilder.CharExtra();
        }
        benchmark::DoNotOptimize(width);
    }
    size_t chars = Characters(page);
    state.SetItemsProcessed(int64_t(state.iterations() * chars));
    state.counters["per_1000_chars"] = benchmark::Counter(double(chars) / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeasurePage);

// Painting the page run by run into an off-screen bitmap, with the pen moving along the lines.
void BM_PaintPage(benchmark::State& state)
{
    InitCache(12);
    std::vector<TRun> page = MakePage();
    TBitmap bitmap(800, 1400);
    TMemoryDC dc(bitmap);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE | TA_UPDATECP);
    for (auto _ : state) {
        dc.FillRect(TRect(0, 0, 800, 1400), TBrush(TColor::White));
        for (size_t i = 0; i < page.size(); ++i) {
            if (i % 10 == 0)
                dc.MoveTo(10, 24 + int(i / 10) * 22);
            FontBuilder.SelectFont(dc, page[i].style);
            dc.TextOut(0, 0, page[i].text);
        }
    }
    size_t chars = Characters(page);
    state.SetItemsProcessed(int64_t(state.iterations() * chars));
    state.counters["per_1000_chars"] = benchmark::Counter(double(chars) / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintPage)->Unit(benchmark::kMicrosecond);

// One font build: a one-entry cache asked for two styles in turn rebuilds at every request
// (a new font, its 256 widths and its metrics).
void BM_FontBuild(benchmark::State& state)
{
    InitCache(1);
    TMemoryDC dc;
    const TCharData a { nullptr, nullptr, 0, 0, 0 }, b { nullptr, nullptr, 0, 0, CharStyle::Bold };
    bool flip = false;
    for (auto _ : state) {
        FontBuilder.SelectFont(dc, flip ? a : b);
        flip = !flip;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_FontBuild)->Unit(benchmark::kMicrosecond);

// A font of a size not made before (cycling through 400 sizes outlives cairo's caches): the file
// lookup, the scaled font and the advances of 256 glyphs.
void BM_FontOfNewSize(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        TFont font("Times New Roman", -(8 + i++ % 400));
        benchmark::DoNotOptimize(font.GetCharWidth('A'));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_FontOfNewSize)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
