// The editor view on a long page: opening it (reading and the first layout), painting the window
// at a scroll position, a page step down, and saving it through the temporary file. The page holds
// 1,000 paragraphs of about four lines each at a window width of 640 pixels.
// Run with FONTCONFIG_FILE set to the build folder's test-fonts.conf for the tests' faces.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/file.h"
#include "platform/file_document.h"
#include "platform/folders.h"
#include "platform/scroll_bar.h"
#include "settings/app_data.h"
#include "text/font_builder.h"
#include "view/program_state.h"
#include "view/window_view.h"

namespace {

constexpr int Paragraphs = 1000;
const TSize Window(640, 480);

// A private folder for the run: the program's folders and the page file.
std::string folder;

std::string PagePath() { return folder + "/page.htm"; }

void WritePage()
{
    const char* words[] = { "Experience ", "managing ", "a ", "<B>team</B> ", "of ", "twelve ", "engineers ",
                            "across ", "three ", "sites; " };
    std::string page = "<HTML><HEAD><TITLE>Long page</TITLE></HEAD><BODY>\n";
    for (int p = 0; p < Paragraphs; ++p) {
        page += "<P>";
        for (int w = 0; w < 50; ++w)
            page += words[(p + w) % 10];
        page += "</P>\n";
    }
    page += "</BODY></HTML>\n";
    WriteFileAtomic(PagePath(), page);
}

// The page opened in a view and shown in its window.
struct OpenPage {
    OpenPage() : document(PagePath()), view(document)
    {
        view.Create();
        view.SetClientSize(Window);
        view.UpdateWindow();
    }
    TFileDocument document;
    zarnWindowView view;
};

void Open(benchmark::State& state)
{
    for (auto _ : state) {
        OpenPage page;
        benchmark::DoNotOptimize(page.view.GetPageHeight());
    }
}
BENCHMARK(Open)->Unit(benchmark::kMillisecond);

// The whole window painted again in the middle of the page.
void PaintWindow(benchmark::State& state)
{
    OpenPage page;
    page.view.ScrollTo(0, page.view.GetPageHeight() / 2);
    for (auto _ : state) {
        page.view.Invalidate(false);
        page.view.UpdateWindow();
    }
}
BENCHMARK(PaintWindow)->Unit(benchmark::kMicrosecond);

// A page step down the page and back up, each in one jump (no end of scrolling before them).
void PageStep(benchmark::State& state)
{
    OpenPage page;
    page.view.ScrollTo(0, page.view.GetPageHeight() / 2);
    for (auto _ : state) {
        page.view.Scroll(SB_VERT, SB_PAGEDOWN);
        page.view.Scroll(SB_VERT, SB_PAGEUP);
    }
}
BENCHMARK(PageStep)->Unit(benchmark::kMicrosecond);

void Save(benchmark::State& state)
{
    OpenPage page;
    page.document.SetDocPath(folder + "/saved.htm");
    for (auto _ : state)
        benchmark::DoNotOptimize(page.view.SaveDocument());
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    char name[] = "/tmp/vexu-view-bench-XXXXXX";
    if (!mkdtemp(name))
        return 1;
    folder = name;
    setenv("VEXU_HOME", folder.c_str(), 1);
    StartProgramState();
    WritePage();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopProgramState();
    std::filesystem::remove_all(folder);
    return 0;
}
