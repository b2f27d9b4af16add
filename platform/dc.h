// Device contexts: drawing with the Windows graphics rules on cairo image surfaces. Layout and hit
// testing rely on those rules, so they hold to the pixel: integer coordinates; shapes and lines
// without antialiasing; a line leaves out its end point; a rectangle's right and bottom edges lie
// outside it; text is drawn glyph by glyph at the font's integer advances (platform/font.h).
// The context draws on one of three targets: a bitmap (TMemoryDC), a window's back buffer
// (TWindowDC, TClientDC: what they touch is copied to the screen, platform/back_buffer.h), or a surface
// handed in by a backend (the protected constructor). Headless and wx backends share this code;
// the wx backend only shows back buffers.
//
// Ownership: a context never owns the pens, brushes, fonts, regions and bitmaps handed to it: it
// keeps its own copy (or shared reference) of what is selected, so the caller may destroy its
// object at any time. Contexts are owned by whoever made them and are not copyable. The target of
// a TWindowDC or TClientDC (the back buffer) must outlive the context.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/palette.h"
#include "platform/pen.h"
#include "platform/region.h"
#include "platform/system_metrics.h"

typedef struct _cairo cairo_t;
class TBackBuffer;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Text alignment flags: one horizontal, one vertical, and whether output uses and moves the
// current position.
inline constexpr unsigned TA_NOUPDATECP = 0;
inline constexpr unsigned TA_UPDATECP = 1;
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// ExtTextOut options.
inline constexpr unsigned ETO_OPAQUE = 0x2;
inline constexpr unsigned ETO_CLIPPED = 0x4;

// Binary raster operations (SetROP2): how pen pixels combine with the pixels below.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Ternary raster operations (BitBlt, StretchBlt, PatBlt): source S, brush P and destination D.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;      // S
inline constexpr uint32_t SRCPAINT = 0x00EE0086;     // S | D
inline constexpr uint32_t SRCAND = 0x008800C6;       // S & D
inline constexpr uint32_t SRCINVERT = 0x00660046;    // S ^ D
inline constexpr uint32_t SRCERASE = 0x00440328;     // S & ~D
inline constexpr uint32_t NOTSRCCOPY = 0x00330008;   // ~S
inline constexpr uint32_t NOTSRCERASE = 0x001100A6;  // ~(S | D)
inline constexpr uint32_t MERGECOPY = 0x00C000CA;    // P & S
inline constexpr uint32_t MERGEPAINT = 0x00BB0226;   // ~S | D
inline constexpr uint32_t PATCOPY = 0x00F00021;      // P
inline constexpr uint32_t PATPAINT = 0x00FB0A09;     // P | ~S | D
inline constexpr uint32_t PATINVERT = 0x005A0049;    // P ^ D
inline constexpr uint32_t DSTINVERT = 0x00550009;    // ~D
inline constexpr uint32_t BLACKNESS = 0x00000042;
inline constexpr uint32_t WHITENESS = 0x00FF0062;

// Stretch modes (accepted; stretching always picks the nearest source pixel).
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// GetDeviceCaps indexes and answers.
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMBRUSHES = 16;
inline constexpr int NUMPENS = 18;
inline constexpr int NUMFONTS = 22;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int NUMRESERVED = 106;
inline constexpr int COLORRES = 108;
inline constexpr int DT_PLOTTER = 0;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int DT_RASPRINTER = 2;
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_STRETCHBLT = 0x0800;

// Clip region results.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

class TDC {
public:
    virtual ~TDC();
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    // Whether the context has something to draw on (always, once made).
    bool HasHandle() const;

    // Selected objects. A context starts with the black pen, the white brush and the system font.
    void SelectObject(const TPen& pen);
    void SelectObject(const TBrush& brush);
    void SelectObject(const TFont& font);
    // WHITE_BRUSH ... SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT (platform/system_metrics.h).
    void SelectStockObject(int index);
    // Back to the objects the context started with.
    void RestorePen();
    void RestoreBrush();
    void RestoreFont();
    void RestoreObjects();
    const TPen& GetCurrentPen() const;
    const TBrush& GetCurrentBrush() const;
    const TFont& GetCurrentFont() const;

    // Palettes: the display is true colour, so these change nothing. RealizePalette answers the
    // number of colours that changed: 0.
    void SelectPalette(const TPalette& palette, bool forceBackground = false);
    int RealizePalette();
    void UpdateColors();
    // Brush origins and stretch modes are accepted and have no effect; each answers the old value.
    TPoint SetBrushOrg(const TPoint& origin);
    int SetStretchBltMode(int mode);

    // Modes and colours; each setter answers the old value.
    int SetBkMode(int mode);
    int GetBkMode() const;
    TColor SetBkColor(TColor color);
    TColor GetBkColor() const;
    TColor SetTextColor(TColor color);
    TColor GetTextColor() const;
    unsigned SetTextAlign(unsigned flags);
    unsigned GetTextAlign() const;
    int SetROP2(int mode);
    int GetROP2() const;
    // Extra pixels after every character of text output and extents.
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;

    // Logical coordinates: device = logical - window origin + viewport origin.
    TPoint SetViewportOrg(const TPoint& origin);
    TPoint GetViewportOrg() const;
    TPoint SetWindowOrg(const TPoint& origin);
    TPoint GetWindowOrg() const;
    void DPtoLP(TPoint* points, int count = 1) const;
    void LPtoDP(TPoint* points, int count = 1) const;

    // The current position, used by LineTo and by text output with TA_UPDATECP.
    void MoveTo(int x, int y);
    void MoveTo(const TPoint& point) { MoveTo(point.x, point.y); }
    TPoint GetCurrentPosition() const;
    // A line with the current pen from the current position to (x, y), which is left out and
    // becomes the current position.
    void LineTo(int x, int y);
    void LineTo(const TPoint& point) { LineTo(point.x, point.y); }
    // Open line through the points (the last one left out); the current position stays.
    void Polyline(const TPoint* points, int count);

    // Shapes: outline with the current pen, inside with the current brush. The rectangle
    // (left, top, right, bottom) covers left..right-1 and top..bottom-1.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    // Closed polygon, inside filled alternately (even-odd).
    void Polygon(const TPoint* points, int count);
    // Fills the rectangle with a brush; the pen and the raster operation play no part.
    void FillRect(const TRect& rect, const TBrush& brush);
    // A one-pixel frame just inside the rectangle, in the brush's colour.
    void FrameRect(const TRect& rect, const TBrush& brush);
    // Inverts every pixel of the rectangle.
    void InvertRect(const TRect& rect);
    // Fills the rectangle with the current brush combined with the pixels by a raster operation
    // that needs no source (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
    void PatBlt(const TRect& rect, uint32_t rop);

    // Pixels. GetPixel answers black outside the surface.
    TColor GetPixel(int x, int y) const;
    TColor GetPixel(const TPoint& point) const { return GetPixel(point.x, point.y); }
    // Sets a pixel (inside the clip region) and answers the colour set.
    TColor SetPixel(int x, int y, TColor color);
    TColor SetPixel(const TPoint& point, TColor color) { return SetPixel(point.x, point.y, color); }

    // Clipping. A region selected as clip region is in device coordinates (it is copied);
    // clip rectangles are in logical coordinates. Each answers the kind of the new clip region.
    int SelectClipRgn(const TRegion& region);
    // No clipping: the whole surface.
    int RemoveClipRgn();
    int IntersectClipRect(const TRect& rect);
    int ExcludeClipRect(const TRect& rect);
    // The smallest rectangle around the clip region, in logical coordinates.
    TRect GetClipBox() const;
    // The clip region in device coordinates (the whole surface when there is no clipping).
    TRegion GetClipRgn() const;
    // Saves the objects, modes, colours, origins, current position and clip region; answers the
    // saved level (1 for the first). RestoreDC(-1) restores the last, RestoreDC(n) level n and
    // drops the levels above it; false when there is no such level.
    int SaveDC();
    bool RestoreDC(int saved = -1);

    // Text in Windows-1252 bytes, drawn in the current font and text colour, with the background
    // box in the background colour when the mode is OPAQUE. With TA_UPDATECP, x and y are ignored:
    // text starts at the current position, which moves past it.
    void TextOut(int x, int y, std::string_view text);
    void TextOut(const TPoint& point, std::string_view text) { TextOut(point.x, point.y, text); }
    // Text with options: ETO_OPAQUE fills the rectangle with the background colour first,
    // ETO_CLIPPED clips the text to it. The rectangle may be null.
    void ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text);
    // Text whose tabs jump to the tab stops (pixels from tabOrigin; none: every 8 average
    // characters; one: multiples of it). Answers the width and height of the text.
    TSize TabbedTextOut(const TPoint& point, std::string_view text, int numPositions,
                        const int* positions, int tabOrigin);
    // The width (with the character extra) and height of the text in the current font.
    TSize GetTextExtent(std::string_view text) const;
    TSize GetTabbedTextExtent(std::string_view text, int numPositions, const int* positions) const;
    bool GetTextMetrics(TEXTMETRIC& metrics) const;
    // Advances of the characters first to last, into widths[0 .. last - first].
    bool GetCharWidth(unsigned first, unsigned last, int* widths) const;
    std::string GetTextFace() const;

    // Copies pixels from another context (or the same one), combined by a raster operation with
    // the current brush and the pixels below. Coordinates are each context's own logical ones.
    bool BitBlt(int x, int y, int width, int height, const TDC& source, int sourceX, int sourceY,
                uint32_t rop = SRCCOPY);
    bool BitBlt(const TRect& dest, const TDC& source, const TPoint& sourceOrigin, uint32_t rop = SRCCOPY)
    {
        return BitBlt(dest.left, dest.top, dest.Width(), dest.Height(), source, sourceOrigin.x,
                      sourceOrigin.y, rop);
    }
    // The same, scaling the source rectangle to the destination (nearest source pixel).
    bool StretchBlt(int x, int y, int width, int height, const TDC& source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, uint32_t rop = SRCCOPY);
    bool StretchBlt(const TRect& dest, const TDC& source, const TRect& sourceRect, uint32_t rop = SRCCOPY)
    {
        return StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), source, sourceRect.left,
                          sourceRect.top, sourceRect.Width(), sourceRect.Height(), rop);
    }

    // A true-colour raster display of 96 pixels per inch (TECHNOLOGY DT_RASDISPLAY, BITSPIXEL 32,
    // no palette); HORZRES and VERTRES are the surface's size.
    int GetDeviceCaps(int index) const;

    // Writes the target surface as a PNG file; false when it cannot be written.
    bool WritePng(const std::string& path) const;

protected:
    // A context drawing on a surface (the context takes its own reference); null makes the
    // context a black surface of 1 x 1 pixel of its own.
    explicit TDC(cairo_surface_t* surface);
    // Draws on another surface from now on, with no clipping and otherwise the same state; null
    // goes back to the surface the context was made with.
    void SetTarget(cairo_surface_t* surface);
    cairo_surface_t* Target() const;
    // Called with the device rectangle (already clipped) that a drawing call changed.
    virtual void Touched(const TRect& deviceRect);

private:
    struct TState;
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    friend struct TImpl;
};

// A context drawing on a bitmap. It starts with a bitmap of its own of 1 x 1 pixel.
class TMemoryDC : public TDC {
public:
    TMemoryDC();
    // A context compatible with another one (every context here is true colour).
    explicit TMemoryDC(const TDC& compatible);
    // A context drawing on a bitmap from the start.
    explicit TMemoryDC(const TBitmap& bitmap);
    ~TMemoryDC() override;

    using TDC::SelectObject;
    // Draws on the bitmap from now on (the bitmap's pixels are shared, not copied).
    void SelectObject(const TBitmap& bitmap);
    // Back to the context's own 1 x 1 bitmap.
    void RestoreBitmap();
};

// A context drawing on a window's back buffer outside a paint; what it touches becomes unshown (a
// backend with a screen copies it there), never invalid: it is not painted over.
class TWindowDC : public TDC {
public:
    explicit TWindowDC(TBackBuffer& buffer);
    ~TWindowDC() override;

protected:
    void Touched(const TRect& deviceRect) override;

private:
    TBackBuffer& buffer_;
};

// A context drawing on the client area outside a paint: the same as a window context, as the back
// buffer holds only the client area.
class TClientDC : public TWindowDC {
public:
    explicit TClientDC(TBackBuffer& buffer) : TWindowDC(buffer) { }
};
