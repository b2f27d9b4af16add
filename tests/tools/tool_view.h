// What the headless test tools share: the settings of VEXU_HOME with the font cache and the imaging
// library made from them as at start-up, and a page file opened in the editor's own view (".txt"
// through the plain-text import), laid out for a window and painted whole as the view paints.
#pragma once

#include <algorithm>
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

// The largest picture the drawing surfaces make; a longer page is cut off there.
inline constexpr int MaxPictureSide = 32767;

// The whole page as the view paints it: its window, widened and lengthened to what the layout took.
inline TBitmap RenderPage(zarnWindowView& view)
{
    const TRect window = view.GetClientRect();
    view.UpdateWindow();
    const int width = std::clamp(int(view.GetLayoutWidth()), window.Width(), MaxPictureSide);
    const int height =
        std::clamp(view.GetPageHeight() + AppData.GetInt(AppKey::BottomMargin), window.Height(), MaxPictureSide);
    TBitmap picture(width, height);
    TMemoryDC dc(picture);
    view.PaintPage(dc, TRect(0, 0, width, height));
    return picture;
}
