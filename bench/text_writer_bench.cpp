// Writing a long styled paragraph, as a save does for every text block of a page.
#include <benchmark/benchmark.h>

#include <sstream>

#include "settings/app_data.h"
#include "text/storage_object_text.h"

namespace {

// 15000 characters, the most one block takes when a page is read, in words whose style and size
// change every few words, with Latin-1 letters and markup characters to escape.
void FillParagraph(TStorageObjectText& text)
{
    const char* words[] = { "Experience ", "caf\xE9 ", "R&D ", "<team> ", "managed ", "twelve " };
    const uint32_t styles[] = { 0, CharStyle::Bold, CharStyle::Italic | CharStyle::Bold, CharStyle::Code };
    const uint8_t sizes[] = { 0, 0, 131, 66 };
    for (int w = 0; text.Length() < 14999; ++w)
        text.AppendChars(words[w % 6], TCharData(nullptr, nullptr, sizes[(w / 3) % 4], 0, styles[(w / 2) % 4]));
}

void WriteParagraph(benchmark::State& state)
{
    AppData.SetInt(AppKey::FileLine, 80);
    AppData.SetInt(AppKey::UseIsoSet, 1);
    AppData.SetInt(AppKey::UseEndP, 1);
    TStorageObjectText text(nullptr, nullptr, 1);
    FillParagraph(text);
    for (auto _ : state) {
        std::ostringstream os;
        int column = 0;
        text.WriteHtml(os, "/pages/", column);
        benchmark::DoNotOptimize(os.str().size());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.GetString().size()));
}
BENCHMARK(WriteParagraph);

} // namespace

BENCHMARK_MAIN();
