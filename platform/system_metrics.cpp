// The classic Windows look at 96 pixels per inch: the "Windows Standard" colour scheme, its metrics
// and its stock fonts.
#include "platform/system_metrics.h"

#include "platform/dc.h"

#include <iterator>
#include <memory>

namespace {

// Answers metric, colour and font lookups from fixed tables and draws the scroll-bar arrow buttons
// on request. Metrics and colours are found by a linear search, with a fixed answer for an index
// that has no row. Fonts go through StockSlot, so GetStockLogFont and GetStockFont use the same
// row for the same index. GetSystemBitmap takes its colours from GetSysColor, so a change to the
// colour table changes the buttons too.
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
// Rows are found by their index, not their place, so their order is free. COLOR_3DFACE,
// COLOR_3DSHADOW and COLOR_3DHIGHLIGHT equal button colours and need no rows of their own.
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

// The sign of height matters: a positive one is a cell height, a negative one a character height.
// The dialog font's -11 is 8 points at 96 pixels per inch: 8 * 96 / 72 = 10.67, rounded.
LOGFONT MakeLogFont(const char* face, int height, int weight)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.SetFaceName(face);
    return lf;
}

// SYSTEM_FONT must stay the first row of the table, since StockSlot answers row 0 for an index it
// does not find.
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
    // A slot is filled at its first request and not replaced afterwards, so callers may keep the
    // reference. An unknown index shares the slot of SYSTEM_FONT instead of making another font.
    static std::unique_ptr<TFont> fonts[std::size(kStockFonts)];
    size_t slot = StockSlot(index);
    if (!fonts[slot])
        fonts[slot] = std::make_unique<TFont>(kStockFonts[slot].logFont);
    return *fonts[slot];
}

TBitmap GetSystemBitmap(int id)
{
    enum { kUp, kDown, kRight, kLeft };
    int direction;
    bool active = true;
    // An inactive id only clears active and falls into its active twin, so direction is set on
    // every path that goes on past the switch.
    switch (id) {
    case OBM_UPARROWI: active = false; [[fallthrough]];
    case OBM_UPARROW: direction = kUp; break;
    case OBM_DNARROWI: active = false; [[fallthrough]];
    case OBM_DNARROW: direction = kDown; break;
    case OBM_RGARROWI: active = false; [[fallthrough]];
    case OBM_RGARROW: direction = kRight; break;
    case OBM_LFARROWI: active = false; [[fallthrough]];
    case OBM_LFARROW: direction = kLeft; break;
    default: return TBitmap(1, 1);
    }
    // The arrow below uses fixed coordinates that centre it for this size; another size needs them
    // changed as well.
    constexpr int kSize = 16;
    TBitmap bitmap(kSize, kSize);
    TMemoryDC dc(bitmap);
    dc.FillRect(TRect(0, 0, kSize, kSize), TBrush(GetSysColor(COLOR_BTNFACE)));
    // Raised edge: light and white along the top and left, black and shadow along the bottom and right.
    dc.FillRect(TRect(0, 0, kSize, 1), TBrush(GetSysColor(COLOR_3DLIGHT)));
    dc.FillRect(TRect(0, 0, 1, kSize), TBrush(GetSysColor(COLOR_3DLIGHT)));
    dc.FillRect(TRect(1, 1, kSize - 1, 2), TBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
    dc.FillRect(TRect(1, 1, 2, kSize - 1), TBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // The fills overlap at the corners and the later one wins: black takes the bottom-left and
    // top-right corner pixels from the light edge.
    dc.FillRect(TRect(0, kSize - 1, kSize, kSize), TBrush(GetSysColor(COLOR_3DDKSHADOW)));
    dc.FillRect(TRect(kSize - 1, 0, kSize, kSize), TBrush(GetSysColor(COLOR_3DDKSHADOW)));
    // The inner ring works the same way: shadow takes (1, 14) and (14, 1) from the white lines.
    dc.FillRect(TRect(1, kSize - 2, kSize - 1, kSize - 1), TBrush(GetSysColor(COLOR_BTNSHADOW)));
    dc.FillRect(TRect(kSize - 2, 1, kSize - 1, kSize - 1), TBrush(GetSysColor(COLOR_BTNSHADOW)));
    // The arrow: a triangle 7 pixels across and 4 deep, its point towards the direction; greyed
    // arrows are shadow-coloured over a white copy one pixel down and right.
    auto arrow = [&](int dx, int dy, TColor color) {
        // k counts from the point to the base, and the row widens by one pixel on each side: k = 0
        // covers only 7, k = 3 covers 4 to 10.
        for (int k = 0; k < 4; ++k) {
            // Depth stays within 6 to 9. Up and left have their point at 6 and widen towards 9;
            // down and right have it at 9 and widen back towards 6.
            int depth = direction == kUp || direction == kLeft ? 6 + k : 9 - k;
            for (int across = 7 - k; across <= 7 + k; ++across) {
                // Left and right arrows swap the two axes, so one loop draws all four directions.
                bool vertical = direction == kUp || direction == kDown;
                dc.SetPixel((vertical ? across : depth) + dx, (vertical ? depth : across) + dy, color);
            }
        }
    };
    if (active) {
        arrow(0, 0, GetSysColor(COLOR_BTNTEXT));
    } else {
        // The white copy has to come first; drawn second, it would cover part of the grey arrow.
        arrow(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        arrow(0, 0, GetSysColor(COLOR_BTNSHADOW));
    }
    return bitmap;
}
