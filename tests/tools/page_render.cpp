// Test tool: page_render IN WIDTH OUT.png reads the page IN, lays it out for a window WIDTH pixels
// wide, as the view does, and paints the whole page into OUT.png, headless, with the settings of
// VEXU_HOME.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <iostream>

#include "model/quiet_loading.h"
#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/dc.h"
#include "tests/tools/tool_view.h"

namespace {

// The height of the window the page is laid out in.
constexpr int WindowHeight = 480;
// The largest picture the drawing surfaces make; a longer page is cut off there.
constexpr int MaxSide = 32767;

bool ParseWidth(const char* text, int& width)
{
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, width);
    return error == std::errc() && rest == end && width >= 1 && width <= MaxSide;
}

} // namespace

int main(int argc, char** argv)
{
    int width = 0;
    if (argc != 4 || !ParseWidth(argv[2], width)) {
        std::cerr << "usage: page_render IN WIDTH OUT.png (WIDTH 1 to " << MaxSide << " pixels)\n";
        return 2;
    }
    const std::string in = MakeAbsolute(argv[1]);
    const std::string out = MakeAbsolute(argv[3]);
    LoadToolSettings();
    TToolView view(width, WindowHeight);
    if (!OpenPage("page_render", in, view))
        return 1;

    TStorageObjectMain& page = view.page;
    {
        TQuietScope quiet; // the first layout of a page shows no warnings
        view.page_height = AppData.GetInt(AppKey::TopMargin);
        view.layout_width = unsigned(width);
        page.Format(AppData.GetInt(AppKey::LeftMargin), width - AppData.GetInt(AppKey::RightMargin));
    }

    // The whole page: the window, widened and lengthened to what the layout took.
    const int picture_width = std::clamp(int(view.layout_width), width, MaxSide);
    const int picture_height = std::clamp(view.page_height + AppData.GetInt(AppKey::BottomMargin), WindowHeight, MaxSide);
    TBitmap picture(picture_width, picture_height);
    TMemoryDC dc(picture);
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(page.GetBackgroundColor());
    dc.SetTextColor(page.GetTextColor());
    dc.SetTextAlign(TA_BASELINE);
    const TRect all(0, 0, picture_width, picture_height);
    // FIXME: a page's background picture is tiled here once the page root loads it.
    dc.FillRect(all, TBrush(page.GetBackgroundColor()));
    page.Paint(dc, all);

    if (!picture.WritePng(out)) {
        std::cerr << "page_render: cannot write " << out << '\n';
        return 1;
    }
    return 0;
}
