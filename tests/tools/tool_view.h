// What the headless test tools share: a view of one page with a real page root, the settings of
// VEXU_HOME, and opening a page file as the editor does (".txt" through the plain-text import).
#pragma once

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include "model/quiet_loading.h"
#include "model/storage_object_main.h"
#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/dc.h"
#include "platform/charset.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "reader/read_page.h"
#include "reader/text_import.h"
#include "settings/app_data.h"
#include "tests/support/test_page.h"
#include "text/font_builder.h"

// The headless view, holding the page root that the program's view would hold.
class TToolView : public TTestView {
public:
    TToolView(int width, int height) : TTestView(nullptr, width, height), page(this) { }

    TSOLayout* GetRoot() override { return &page; }
    TSOLayout* GetInsertionContainer() override { return page.GetActiveLayout(); }
    TSOLayout* GetCurrentList() override { return page.GetActiveLayout(); }

    TStorageObjectMain page;
};

// The tool's settings: those of VEXU_HOME, or the defaults where it has none; the font cache filled
// from them as at start-up. Loading them moves the working folder, so paths given on the command
// line are made absolute first.
inline void LoadToolSettings()
{
    AppData.Load(ProgramPath());
    std::string proportional, fixed;
    AppData.GetString(AppKey::PropFontName, proportional);
    AppData.GetString(AppKey::FixedFontName, fixed);
    FontBuilder.Init(proportional, fixed, AppData.GetInt(AppKey::FontSize));
}

// Reads the file at path (absolute) into the view's page; false, with a message on the error
// stream, when it is no file that can be read.
inline bool OpenPage(const char* tool, const std::string& path, TToolView& view)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        std::cerr << tool << ": cannot read " << path << ": not a readable file\n";
        return false;
    }
    view.doc_path = path;
    std::istringstream in(bytes);
    if (EndsWithNoCase(path, ".txt"))
        ImportText(in, path, view.page, &view);
    else
        ReadPage(in, path, view.page, &view);
    return true;
}

// The largest picture the drawing surfaces make; a longer page is cut off there.
inline constexpr int MaxPictureSide = 32767;

// Lays the view's page out for its window, as the view's first layout does, and paints the whole
// page, widened and lengthened to what the layout took, as the view's paint does.
inline TBitmap RenderPage(TToolView& view)
{
    TStorageObjectMain& page = view.page;
    const TRect window = view.GetClientRect();
    {
        TQuietScope quiet; // the first layout of a page shows no warnings
        view.page_height = AppData.GetInt(AppKey::TopMargin);
        view.layout_width = unsigned(window.Width());
        page.Format(AppData.GetInt(AppKey::LeftMargin), window.Width() - AppData.GetInt(AppKey::RightMargin));
    }
    const int width = std::clamp(int(view.layout_width), window.Width(), MaxPictureSide);
    const int height = std::clamp(view.page_height + AppData.GetInt(AppKey::BottomMargin), window.Height(), MaxPictureSide);
    TBitmap picture(width, height);
    TMemoryDC dc(picture);
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(page.GetBackgroundColor());
    dc.SetTextColor(page.GetTextColor());
    dc.SetTextAlign(TA_BASELINE);
    const TRect all(0, 0, width, height);
    // FIXME: a page's background picture is tiled here once the page root holds its bitmap.
    dc.FillRect(all, TBrush(page.GetBackgroundColor()));
    page.Paint(dc, all);
    return picture;
}
