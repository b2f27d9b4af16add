// The classic Windows look at 96 pixels per inch: the "Windows Standard" colour scheme, its metrics
// and its stock fonts.
#include "platform/system_metrics.h"

#include <iterator>
#include <memory>

namespace {

struct TMetric { int index; int value; };
constexpr TMetric kMetrics[] = {
    { SM_CXSCREEN, 1024 }, { SM_CYSCREEN, 768 }, { SM_CXVSCROLL, 16 }, { SM_CYHSCROLL, 16 },
    { SM_CYCAPTION, 19 }, { SM_CXBORDER, 1 }, { SM_CYBORDER, 1 }, { SM_CXDLGFRAME, 3 },
    { SM_CYDLGFRAME, 3 }, { SM_CYVTHUMB, 16 }, { SM_CXHTHUMB, 16 }, { SM_CXICON, 32 },
    { SM_CYICON, 32 }, { SM_CXCURSOR, 32 }, { SM_CYCURSOR, 32 }, { SM_CYMENU, 19 },
    { SM_CXFULLSCREEN, 1024 }, { SM_CYFULLSCREEN, 721 }, { SM_CYVSCROLL, 16 }, { SM_CXHSCROLL, 16 },
    { SM_CXMIN, 112 }, { SM_CYMIN, 27 }, { SM_CXSIZE, 18 }, { SM_CYSIZE, 18 }, { SM_CXFRAME, 4 },
    { SM_CYFRAME, 4 }, { SM_CXDOUBLECLK, 4 }, { SM_CYDOUBLECLK, 4 }, { SM_CXEDGE, 2 },
    { SM_CYEDGE, 2 }, { SM_CXSMICON, 16 }, { SM_CYSMICON, 16 },
};

struct TSysColor { int index; TColor color; };
constexpr TSysColor kColors[] = {
    { COLOR_SCROLLBAR, { 192, 192, 192 } }, { COLOR_BACKGROUND, { 0, 128, 128 } },
    { COLOR_ACTIVECAPTION, { 0, 0, 128 } }, { COLOR_INACTIVECAPTION, { 128, 128, 128 } },
    { COLOR_MENU, { 192, 192, 192 } }, { COLOR_WINDOW, { 255, 255, 255 } },
    { COLOR_WINDOWFRAME, { 0, 0, 0 } }, { COLOR_MENUTEXT, { 0, 0, 0 } },
    { COLOR_WINDOWTEXT, { 0, 0, 0 } }, { COLOR_CAPTIONTEXT, { 255, 255, 255 } },
    { COLOR_ACTIVEBORDER, { 192, 192, 192 } }, { COLOR_INACTIVEBORDER, { 192, 192, 192 } },
    { COLOR_APPWORKSPACE, { 128, 128, 128 } }, { COLOR_HIGHLIGHT, { 0, 0, 128 } },
    { COLOR_HIGHLIGHTTEXT, { 255, 255, 255 } }, { COLOR_BTNFACE, { 192, 192, 192 } },
    { COLOR_BTNSHADOW, { 128, 128, 128 } }, { COLOR_GRAYTEXT, { 128, 128, 128 } },
    { COLOR_BTNTEXT, { 0, 0, 0 } }, { COLOR_INACTIVECAPTIONTEXT, { 192, 192, 192 } },
    { COLOR_BTNHIGHLIGHT, { 255, 255, 255 } }, { COLOR_3DDKSHADOW, { 0, 0, 0 } },
    { COLOR_3DLIGHT, { 192, 192, 192 } }, { COLOR_INFOTEXT, { 0, 0, 0 } },
    { COLOR_INFOBK, { 255, 255, 225 } },
};

LOGFONT MakeLogFont(const char* face, int height, int weight)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.SetFaceName(face);
    return lf;
}

struct TStockFont { int index; LOGFONT logFont; };
// Positive heights are cell heights, as the bitmap fonts they stand for were measured.
const TStockFont kStockFonts[] = {
    { SYSTEM_FONT, MakeLogFont("MS Sans Serif", 16, FW_BOLD) },
    { DEVICE_DEFAULT_FONT, MakeLogFont("MS Sans Serif", 16, FW_BOLD) },
    { SYSTEM_FIXED_FONT, MakeLogFont("Courier New", 15, FW_NORMAL) },
    { OEM_FIXED_FONT, MakeLogFont("Courier New", 12, FW_NORMAL) },
    { ANSI_FIXED_FONT, MakeLogFont("Courier New", 13, FW_NORMAL) },
    { ANSI_VAR_FONT, MakeLogFont("MS Sans Serif", 13, FW_NORMAL) },
    // The 8-point dialog font.
    { DEFAULT_GUI_FONT, MakeLogFont("MS Sans Serif", -11, FW_NORMAL) },
};

} // namespace

int GetSystemMetrics(int index)
{
    for (const TMetric& m : kMetrics)
        if (m.index == index)
            return m.value;
    return 0;
}

TColor GetSysColor(int index)
{
    for (const TSysColor& c : kColors)
        if (c.index == index)
            return c.color;
    return TColor::Black;
}

namespace {

// The row of a stock font; the system font's for an index without one.
size_t StockSlot(int index)
{
    for (size_t i = 0; i < std::size(kStockFonts); ++i)
        if (kStockFonts[i].index == index)
            return i;
    return 0;
}

} // namespace

const LOGFONT& GetStockLogFont(int index) { return kStockFonts[StockSlot(index)].logFont; }

const TFont& GetStockFont(int index)
{
    static std::unique_ptr<TFont> fonts[std::size(kStockFonts)];
    size_t slot = StockSlot(index);
    if (!fonts[slot])
        fonts[slot] = std::make_unique<TFont>(kStockFonts[slot].logFont);
    return *fonts[slot];
}
