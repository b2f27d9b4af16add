// Test tool: page_render IN WIDTH OUT.png reads the page IN, lays it out for a window WIDTH pixels
// wide, as the view does, and paints the whole page into OUT.png, headless, with the settings of
// VEXU_HOME.
#include <charconv>
#include <cstring>
#include <iostream>

#include "tests/tools/tool_view.h"

namespace {

// The height of the window the page is laid out in.
constexpr int WindowHeight = 480;

bool ParseWidth(const char* text, int& width)
{
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, width);
    return error == std::errc() && rest == end && width >= 1 && width <= MaxPictureSide;
}

} // namespace

int main(int argc, char** argv)
{
    int width = 0;
    if (argc != 4 || !ParseWidth(argv[2], width)) {
        std::cerr << "usage: page_render IN WIDTH OUT.png (WIDTH 1 to " << MaxPictureSide << " pixels)\n";
        return 2;
    }
    const std::string in = MakeAbsolute(argv[1]);
    const std::string out = MakeAbsolute(argv[3]);
    TProgramState state;
    TToolPage page(in);
    if (!OpenPage("page_render", page, { width, WindowHeight }))
        return 1;
    if (!RenderPage(page.view).WritePng(out)) {
        std::cerr << "page_render: cannot write " << out << '\n';
        return 1;
    }
    return 0;
}
