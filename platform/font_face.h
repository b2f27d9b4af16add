// The realised font behind a TFont: the scaled cairo font, the glyph of every Windows-1252 byte,
// the integer advances and the GDI metrics. Shared (std::shared_ptr) by TFont copies and by the
// device contexts that have the font selected. Internal to the drawing code (font.cpp, dc.cpp).
// A copy is a face of its own that shares the scaled font (cairo counts its references).
#pragma once

#include <string>

#include "platform/font.h"

typedef struct _cairo_scaled_font cairo_scaled_font_t;

class TFontFace {
public:
    explicit TFontFace(const LOGFONT& logFont);
    TFontFace(const TFontFace& other);
    TFontFace& operator=(const TFontFace&) = delete;
    ~TFontFace();

    LOGFONT logFont;
    TEXTMETRIC metrics;
    int pixelSize = 0;              // the em in pixels
    unsigned glyph[256] = {};       // 0: nothing is drawn for the byte
    int advance[256] = {};
    int underlinePosition = 0;      // pixels below the baseline to the line's top
    int underlineThickness = 1;
    int strikeOutPosition = 0;      // pixels above the baseline to the line's bottom
    int strikeOutThickness = 1;
    std::string family;
    std::string file;
    bool syntheticBold = false;
    bool syntheticItalic = false;
    cairo_scaled_font_t* scaledFont = nullptr;  // null when no font file could be loaded
};
