// Reading and writing a large page with our reader and writer, side by side with libxml2's HTML
// parser and serialiser on the same bytes. The page mixes what real pages hold: headings,
// paragraphs with inline styles, references and links, lists, tables, forms, pictures, rules,
// preformatted text, comments and markup the editor keeps as it stands.
#include <benchmark/benchmark.h>

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "bench/bench_page.h"
#include "model/quiet_loading.h"
#include "model/storage_object_main.h"
#include "reader/read_page.h"
#include "settings/app_data.h"

namespace {

const std::string& Page()
{
    static const std::string page = MakeBenchPage(4 << 20);
    return page;
}

// The settings a user's page is read and written with.
void UseDefaultSettings()
{
    AppData.SetInt(AppKey::ParseTables, 1);
    AppData.SetInt(AppKey::FileLine, 80);
    AppData.SetInt(AppKey::UseIsoSet, 1);
    AppData.SetInt(AppKey::UseEndP, 1);
    AppData.SetInt(AppKey::CombineStyles, 1);
}

constexpr const char* PagePath = "/pages/site/long.htm";
constexpr const char* PageFolder = "/pages/site/";

std::unique_ptr<TStorageObjectMain> ReadOurs(const std::string& html)
{
    // The page's bytes are copied once into the reader, as libxml2's memory parser copies them
    // into its input buffer.
    auto root = std::make_unique<TStorageObjectMain>(nullptr);
    ReadPage(html, PagePath, *root, nullptr);
    return root;
}

std::string WriteOurs(TStorageObjectMain& root)
{
    TQuietScope quiet; // pictures that are missing here are no warnings
    std::ostringstream os;
    int column = 0;
    root.WriteHtml(os, PageFolder, column);
    // The written page is handed over without a copy, as libxml2's serializer hands its buffer.
    return std::move(os).str();
}

htmlDocPtr ReadLibxml2(const std::string& html)
{
    return htmlReadMemory(html.data(), int(html.size()), PagePath, nullptr,
                          HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
}

void Read(benchmark::State& state)
{
    UseDefaultSettings();
    const std::string& page = Page();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadOurs(page));
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(Read)->Unit(benchmark::kMillisecond);

void ReadLibxml2Html(benchmark::State& state)
{
    const std::string& page = Page();
    for (auto _ : state) {
        htmlDocPtr doc = ReadLibxml2(page);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(ReadLibxml2Html)->Unit(benchmark::kMillisecond);

// Writing is measured in the bytes of the page read, so both writers count the same work.
void Write(benchmark::State& state)
{
    UseDefaultSettings();
    const std::string& page = Page();
    auto root = ReadOurs(page);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteOurs(*root));
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
    state.counters["written_MB"] = double(WriteOurs(*root).size()) / (1 << 20);
}
BENCHMARK(Write)->Unit(benchmark::kMillisecond);

void WriteLibxml2Html(benchmark::State& state)
{
    const std::string& page = Page();
    htmlDocPtr doc = ReadLibxml2(page);
    size_t written = 0;
    for (auto _ : state) {
        xmlChar* out = nullptr;
        int length = 0;
        htmlDocDumpMemory(doc, &out, &length);
        written = size_t(length);
        benchmark::DoNotOptimize(out);
        xmlFree(out);
    }
    xmlFreeDoc(doc);
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
    state.counters["written_MB"] = double(written) / (1 << 20);
}
BENCHMARK(WriteLibxml2Html)->Unit(benchmark::kMillisecond);

// A whole open and save: read the page and write it back.
void ReadAndWrite(benchmark::State& state)
{
    UseDefaultSettings();
    const std::string& page = Page();
    for (auto _ : state) {
        auto root = ReadOurs(page);
        benchmark::DoNotOptimize(WriteOurs(*root));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(ReadAndWrite)->Unit(benchmark::kMillisecond);

void ReadAndWriteLibxml2Html(benchmark::State& state)
{
    const std::string& page = Page();
    for (auto _ : state) {
        htmlDocPtr doc = ReadLibxml2(page);
        xmlChar* out = nullptr;
        int length = 0;
        htmlDocDumpMemory(doc, &out, &length);
        benchmark::DoNotOptimize(out);
        xmlFree(out);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(ReadAndWriteLibxml2Html)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
