// What the headless test tools share: the settings of VEXU_HOME with the font cache and the imaging
// library made from them as at start-up, and a page file opened in the editor's own view (".txt"
// through the plain-text import), laid out for a window and painted whole as the view paints.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "model/my_image.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/file_document.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "settings/app_data.h"
#include "text/font_builder.h"
#include "view/program_state.h"
#include "view/window_view.h"

// A page file and the editor's view of it.
struct TToolPage {
    explicit TToolPage(const std::string& path) : document(path), view(document) { }

    TFileDocument document;
    zarnWindowView view;
};

// Reads the file at path (absolute) into the page's view, as the view does when it is set up, and
// shows it in a window of the size (none: not laid out); false, with a message on the error
// stream, when it is no file that can be read.
inline bool OpenPage(const char* tool, TToolPage& page, TSize window = {})
{
    const std::string& path = page.document.GetDocPath();
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        std::cerr << tool << ": cannot read " << path << ": not a readable file\n";
        return false;
    }
    page.view.Create();
    if (window.cx > 0 && window.cy > 0)
        page.view.SetClientSize(window);
    return true;
}

// The largest picture the drawing surfaces make on a side, and the most pixels a tool paints (32
// MB, and painting and writing them take well under a second); a longer page is cut off, with a
// note on the error stream.
inline constexpr int MaxPictureSide = 32767;
inline constexpr int64_t MaxPicturePixels = 8'000'000;
// The rows painted at a time: the view paints each band into a bitmap of its own, as it paints a
// window's update rectangle, so painting needs little more than the picture. Each band is painted
// with a margin above and below and kept to its own rows, so that what screen objects draw just
// beside their rectangles (the outer lines of frames) comes out as in one paint of the whole page.
inline constexpr int PaintBand = 512;
inline constexpr int PaintBandMargin = 16;

// The whole page as the view paints it: its window, widened and lengthened to what the layout took.
inline TBitmap RenderPage(zarnWindowView& view, const char* tool = "page_render")
{
    const TRect window = view.GetClientRect();
    view.UpdateWindow();
    const int width = std::clamp(int(view.GetLayoutWidth()), window.Width(), MaxPictureSide);
    const int page = std::max(view.GetPageHeight() + AppData.GetInt(AppKey::BottomMargin), window.Height());
    const int height = int(std::min<int64_t>({ page, MaxPictureSide, MaxPicturePixels / width }));
    if (height < page || width < int(view.GetLayoutWidth())) {
        std::cerr << tool << ": the page is " << view.GetLayoutWidth() << " x " << page << " pixels; painted are "
                  << width << " x " << height << " of them (a picture holds at most " << MaxPictureSide
                  << " pixels on a side and " << MaxPicturePixels / 1'000'000 << " million in all)\n";
    }
    TBitmap picture(width, height);
    TMemoryDC dc(picture);
    for (int top = 0; top < height; top += PaintBand) {
        const TRect band(0, top, width, std::min(height, top + PaintBand));
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(band);
        view.PaintPage(dc, band.InflatedBy(0, PaintBandMargin));
        dc.RestoreDC(saved);
    }
    return picture;
}
