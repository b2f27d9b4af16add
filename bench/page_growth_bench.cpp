// How the cost grows with the page, in the editor's view: long tables (1,000 to 64,000 rows of
// three cells) read and saved, and laid out; tables nested 1 to 30 deep laid out; a page of 1,000
// to 4,000 pictures laid out and painted whole; and a masked picture shown 30,000 pixels square
// painted in the window and in a picture of 16 million pixels. Each doubling of the work should
// at most double the time: the complexity line of each family says how it grows.
// Run with FONTCONFIG_FILE set to the build folder's test-fonts.conf for the tests' faces.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/file_document.h"
#include "view/program_state.h"
#include "view/window_view.h"

namespace {

const TSize Window(800, 480);

// A private folder for the run: the program's folders and the pages.
std::string folder;

std::string Written(const std::string& name, const std::string& html)
{
    const std::string path = folder + "/" + name;
    WriteFileAtomic(path, "<HTML><BODY>\n" + html + "</BODY></HTML>\n");
    return path;
}

std::string LongTable(int rows)
{
    std::string html = "<TABLE BORDER=1>\n";
    for (int r = 0; r < rows; ++r)
        html += "<TR><TD>row " + std::to_string(r) + "</TD><TD>second cell</TD><TD WIDTH=40>c</TD></TR>\n";
    return Written("rows" + std::to_string(rows) + ".htm", html + "</TABLE>\n");
}

std::string NestedTables(int depth)
{
    std::string html;
    for (int d = 0; d < depth; ++d)
        html += "<TABLE BORDER=1 CELLPADDING=2><TR><TD>level " + std::to_string(d) + " of the nest ";
    html += "deepest";
    for (int d = 0; d < depth; ++d)
        html += "</TD></TR></TABLE>\n";
    return Written("nested" + std::to_string(depth) + ".htm", html);
}

std::string Pictures(int count)
{
    std::string html;
    for (int i = 0; i < count; ++i)
        html += "<IMG SRC=\"missing" + std::to_string(i) + ".gif\" WIDTH=20 HEIGHT=20> ";
    return Written("pictures" + std::to_string(count) + ".htm", html);
}

// The sizes of a family: from, doubled up to last (which ends it).
void Doubling(benchmark::internal::Benchmark* family, int from, int last)
{
    for (int n = from; n < last; n *= 2)
        family->Arg(n);
    family->Arg(last);
}

// A page opened in a view: read, and shown in the window (laid out) when laid_out.
struct Page {
    Page(const std::string& path, bool laid_out) : document(path), view(document)
    {
        view.Create();
        if (laid_out) {
            view.SetClientSize(Window);
            view.UpdateWindow();
        }
    }
    TFileDocument document;
    zarnWindowView view;
};

void ReadAndSaveLongTable(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const std::string path = LongTable(rows);
    for (auto _ : state) {
        Page page(path, false);
        page.document.SetDocPath(folder + "/saved.htm");
        benchmark::DoNotOptimize(page.view.SaveDocument());
    }
    state.SetComplexityN(rows);
}
BENCHMARK(ReadAndSaveLongTable)->Apply([](auto* f) { Doubling(f, 1000, 64000); })->Unit(benchmark::kMillisecond)->Complexity();

void LayOutLongTable(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Page page(LongTable(rows), true);
    for (auto _ : state) {
        page.view.Relayout();
        benchmark::DoNotOptimize(page.view.GetPageHeight());
    }
    state.SetComplexityN(rows);
}
BENCHMARK(LayOutLongTable)->Apply([](auto* f) { Doubling(f, 1000, 64000); })->Unit(benchmark::kMillisecond)->Complexity();

void LayOutNestedTables(benchmark::State& state)
{
    const int depth = int(state.range(0));
    Page page(NestedTables(depth), true);
    for (auto _ : state) {
        page.view.Relayout();
        benchmark::DoNotOptimize(page.view.GetPageHeight());
    }
    state.SetComplexityN(depth);
}
BENCHMARK(LayOutNestedTables)->Apply([](auto* f) { Doubling(f, 1, 30); })->Unit(benchmark::kMicrosecond)->Complexity();

// The page laid out again and painted whole (at most 16 million pixels of it).
void PaintPictures(benchmark::State& state)
{
    const int count = int(state.range(0));
    Page page(Pictures(count), true);
    const int width = int(page.view.GetLayoutWidth());
    const TRect all(0, 0, width, std::min(page.view.GetPageHeight(), 16'000'000 / width));
    TBitmap picture(all.Width(), all.Height());
    TMemoryDC dc(picture);
    for (auto _ : state) {
        page.view.Relayout();
        page.view.PaintPage(dc, all);
    }
    state.SetComplexityN(count);
}
BENCHMARK(PaintPictures)->Apply([](auto* f) { Doubling(f, 1000, 4000); })->Unit(benchmark::kMillisecond)->Complexity();

// A missing picture shown 30,000 pixels square: its placeholder is masked.
void PaintHugeMaskedPicture(benchmark::State& state)
{
    const bool window = state.range(0) == 0;
    Page page(Written("huge.htm", "<IMG SRC=\"missing.gif\" WIDTH=30000 HEIGHT=30000>"), true);
    const int width = int(page.view.GetLayoutWidth());
    const TRect part = window ? TRect(0, 0, Window.cx, Window.cy) : TRect(0, 0, width, 16'000'000 / width);
    TBitmap picture(part.Width(), part.Height());
    TMemoryDC dc(picture);
    for (auto _ : state)
        page.view.PaintPage(dc, part);
    state.SetLabel(window ? "the window" : "16 million pixels");
}
BENCHMARK(PaintHugeMaskedPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    char name[] = "/tmp/vexu-growth-bench-XXXXXX";
    if (!mkdtemp(name))
        return 1;
    folder = name;
    setenv("VEXU_HOME", folder.c_str(), 1);
    StartProgramState();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopProgramState();
    std::filesystem::remove_all(folder);
    return 0;
}
