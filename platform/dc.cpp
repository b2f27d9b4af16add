// Device contexts: Windows drawing rules over cairo image surfaces. Shapes, lines, fills and blits
// are written pixel by pixel (so raster operations and the exact pixel rules hold); polygon and
// ellipse coverage comes from cairo without antialiasing; text is drawn by cairo glyph by glyph.
#include "platform/dc.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/back_buffer.h"
#include "platform/font_face.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Surface pixels hold red in bits 16 to 23, the reverse of TColor, so colours are swapped here
// before they reach a row. Pure red is 0x0000FF in a TColor and 0xFF0000 in a pixel.
uint32_t Rgb(TColor c) { return uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | c.Blue(); }

TColor FromRgb(uint32_t p) { return TColor(int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p & 0xFF)); }

// A binary raster operation: bit (2 * pen + dest) of rop - 1 gives the result for that pair.
uint32_t ApplyRop2(int rop, uint32_t p, uint32_t d)
{
    switch (rop) {
    case R2_COPYPEN: return p;
    case R2_NOT: return ~d & 0xFFFFFF;
    case R2_XORPEN: return p ^ d;
    default: break;
    }
    // The four bits of rop - 1 are a truth table. For R2_XORPEN, 7 - 1 = 6 sets bits 1 and 2,
    // which are the pairs where pen and destination differ.
    unsigned t = unsigned(rop - 1) & 15;
    uint32_t r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    // The complements above also set the unused top byte; the mask clears it again.
    return r & 0xFFFFFF;
}

// The ternary code of SRCCOPY: the source as it is.
constexpr uint8_t SourceCopy = 0xCC;

// A ternary raster operation: bit (4 * pattern + 2 * source + dest) of the code gives the result.
uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    // Common codes get a direct formula; the loop below gives the same results more slowly. 0x88,
    // for example, has bits 3 and 7 set, the two places where source and destination are both 1,
    // whatever the pattern.
    switch (code) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0x22: return ~s & d & 0xFFFFFF;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x33: return ~s & 0xFFFFFF;
    case 0x55: return ~d & 0xFFFFFF;
    case 0xF0: return p;
    default: break;
    }
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (code >> i & 1)
            r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return r & 0xFFFFFF;
}

// Compares the table entries for source 1 (bits 2, 3, 6, 7) with those for source 0 (bits 0, 1, 4,
// 5). If they agree, the source has no influence: 0xF0 gives 0, while 0xCC gives 0x33. Callers use
// the answer to decide whether source pixels may be read at all.
bool NeedsSource(uint8_t code) { return (((code >> 2) ^ code) & 0x33) != 0; }

// Dash patterns of one-pixel pens: lengths of on and off pieces, starting with on.
std::vector<int> DashPattern(int style)
{
    switch (style) {
    case PS_DASH: return { 18, 6 };
    case PS_DOT: return { 3, 3 };
    case PS_DASHDOT: return { 9, 6, 3, 6 };
    case PS_DASHDOTDOT: return { 9, 3, 3, 3, 3, 3 };
    default: return {};
    }
}

// Pixels a shape sets, over a box in device coordinates: 0 none, else one of the values below.
struct TMask {
    enum : uint8_t { kNone = 0, kPen = 1, kGap = 2, kBrush = 3 };
    TRect box;
    std::vector<uint8_t> bits;

    // An empty box is replaced by the default one so that its width and height can't turn into a
    // huge vector size. The initializer of bits reads box, so box must stay declared before bits.
    explicit TMask(const TRect& b) : box(b.IsEmpty() ? TRect() : b), bits(size_t(box.Width()) * box.Height()) { }
    void Set(int x, int y, uint8_t v)
    {
        // Points outside the box are dropped, which lets the line code plot without checking. Get
        // has no such test, and its callers must stay inside the box.
        if (box.Contains(TPoint(x, y)))
            bits[size_t(y - box.top) * box.Width() + (x - box.left)] = v;
    }
    uint8_t Get(int x, int y) const { return bits[size_t(y - box.top) * box.Width() + (x - box.left)]; }
};

// Coverage of a cairo path (antialiasing off: a pixel is in when its centre is) into a mask.
template <typename PathFn>
void CoverPath(TMask& mask, uint8_t value, cairo_fill_rule_t rule, PathFn path)
{
    // Marks the pixels a path covers with value and leaves the others as they are. Calls can
    // therefore be stacked on one mask, a later shape overriding an earlier one, and the value
    // kNone cuts a hole.
    if (mask.box.IsEmpty())
        return;
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.box.Width(), mask.box.Height());
    cairo_t* cr = cairo_create(a8);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, rule);
    // The scratch surface is only as large as the box, so the path, given in device coordinates,
    // is shifted to put the box's corner at 0, 0.
    cairo_translate(cr, -mask.box.left, -mask.box.top);
    path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(a8);
    const unsigned char* data = cairo_image_surface_get_data(a8);
    // The rows of an A8 surface may be padded, so they are stepped by cairo's stride, not by the
    // box width.
    int stride = cairo_image_surface_get_stride(a8);
    for (int y = 0; y < mask.box.Height(); ++y)
        for (int x = 0; x < mask.box.Width(); ++x)
            if (data[y * stride + x] >= 128)
                mask.bits[size_t(y) * mask.box.Width() + x] = value;
    cairo_surface_destroy(a8);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A scale of 0 would put the cairo context into an error state. Returning early leaves the
    // path empty, so the fill covers nothing; Ellipse relies on that when the pen is thicker than
    // the radius.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path keeps its transformed points after the restore, so undoing the scale does not alter
    // the ellipse.
    cairo_restore(cr);
}

int ClipKind(const TRegion& region)
{
    if (region.IsEmpty())
        return NULLREGION;
    return region.GetRects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

// The settings SaveDC copies and RestoreDC puts back as a whole. The surface is not among them, so
// restoring does not change what is drawn on.
struct TDC::TState {
    TPen pen { TColor::Black };
    TBrush brush { TColor::White };
    TFont font = GetStockFont(SYSTEM_FONT);
    int bkMode = OPAQUE;
    TColor bkColor = TColor::White;
    TColor textColor = TColor::Black;
    unsigned textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int charExtra = 0;
    TPoint viewportOrg;
    TPoint windowOrg;
    TPoint position;  // logical
    TPoint brushOrg;
    int stretchMode = BLACKONWHITE;
    std::optional<TRegion> clip;  // device coordinates; none: the whole surface
};

// Does the drawing for TDC. Public calls convert logical to device coordinates first; from there
// on the helpers work in device pixels and write within Clip(), which is inside the surface.
// Changed areas go back to the owner through Report.
struct TDC::TImpl {
    TDC& owner;
    cairo_surface_t* home = nullptr;    // the surface the context was made with (referenced)
    cairo_surface_t* target = nullptr;  // the surface drawn on (referenced)
    cairo_t* cr = nullptr;              // for text on the target, made for the first text drawn
    TState state;
    std::vector<TState> saved;

    TImpl(TDC& dc, cairo_surface_t* surface) : owner(dc)
    {
        home = surface ? cairo_surface_reference(surface) : cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        Retarget(home);
    }
    ~TImpl()
    {
        if (cr)
            cairo_destroy(cr);
        // target and home may be the same surface, but each holds its own reference, so both are
        // released.
        cairo_surface_destroy(target);
        cairo_surface_destroy(home);
    }

    void Retarget(cairo_surface_t* surface)
    {
        // The new surface is referenced before the old one is released, because they can be the
        // same one and the release could otherwise free it.
        cairo_surface_reference(surface);
        if (cr)
            cairo_destroy(cr);
        // A cairo context is tied to the surface it was made for, so it is dropped here and
        // Cairo() makes another when text is next drawn.
        cr = nullptr;
        if (target)
            cairo_surface_destroy(target);
        target = surface;
        // The clip region is in device coordinates of the old surface and has no meaning on the
        // new one.
        state.clip.reset();
    }

    // The cairo context for text on the target. Text sets its clip, font and colour each time.
    cairo_t* Cairo()
    {
        if (!cr)
            cr = cairo_create(target);
        return cr;
    }

    int Width() const { return cairo_image_surface_get_width(target); }
    int Height() const { return cairo_image_surface_get_height(target); }
    TRect Bounds() const { return { 0, 0, Width(), Height() }; }
    TPoint Offset() const
    {
        // Mapping is a shift without scaling: with the window origin at (10, 10) and the viewport
        // origin at (0, 0), logical (10, 10) is device (0, 0). Lengths are therefore the same in
        // both systems.
        return { state.viewportOrg.x - state.windowOrg.x, state.viewportOrg.y - state.windowOrg.y };
    }
    TPoint ToDevice(int x, int y) const { TPoint o = Offset(); return { x + o.x, y + o.y }; }
    TRect ToDevice(const TRect& r) const { TPoint o = Offset(); return r.Normalized().OffsetBy(o.x, o.y); }

    // The clip region cut to the surface, in device coordinates.
    TRegion Clip() const
    {
        // Starting from the surface bounds matters: the pixel loops test nothing but this region
        // before they write through Row.
        TRegion r(Bounds());
        if (state.clip)
            r &= *state.clip;
        return r;
    }
    std::vector<TRect> ClipRects() const { return Clip().GetRects(); }

    uint32_t* Row(int y) const
    {
        // The stride counts bytes, so it is added to the byte pointer before the cast to pixels. y
        // must lie inside the surface.
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target) + size_t(y) * cairo_image_surface_get_stride(target));
    }

    // Raw pixel access: flush cairo before, mark the surface dirty and report the change after.
    void BeginPixels() { cairo_surface_flush(target); }
    void EndPixels(const TRect& changed)
    {
        cairo_surface_mark_dirty(target);
        Report(changed);
    }
    void Report(const TRect& changed)
    {
        // The clip region's bounding box is used, so for a clip of several rectangles the reported
        // area may include pixels that did not change.
        TRect touched = changed & Clip().GetBox();
        if (!touched.IsEmpty())
            owner.Touched(touched);
    }

    // Combines a colour into every pixel of a device rectangle inside the clip region.
    void FillDevice(const TRect& rect, uint32_t color, int rop2)
    {
        if (rect.IsEmpty())
            return;
        BeginPixels();
        for (const TRect& c : ClipRects()) {
            TRect r = c & rect;
            for (int y = r.top; y < r.bottom; ++y) {
                uint32_t* row = Row(y);
                // A plain copy does not depend on the old pixels, so the row is filled without
                // reading it.
                if (rop2 == R2_COPYPEN)
                    std::fill(row + r.left, row + r.right, color);
                else
                    for (int x = r.left; x < r.right; ++x)
                        row[x] = ApplyRop2(rop2, color, row[x] & 0xFFFFFF);
            }
        }
        EndPixels(rect);
    }

    void ApplyMask(const TMask& mask)
    {
        if (mask.box.IsEmpty())
            return;
        // Indexed by mask value, so the order must match the TMask constants: pen, gap, brush.
        // Entry 0 is not used, as such pixels are skipped.
        uint32_t colors[4] = { 0, Rgb(state.pen.GetColor()), Rgb(state.bkColor), Rgb(state.brush.GetColor()) };
        BeginPixels();
        for (const TRect& c : ClipRects()) {
            TRect r = c & mask.box;
            for (int y = r.top; y < r.bottom; ++y) {
                uint32_t* row = Row(y);
                // A pixel is combined once however often the shape crossed it while the mask was
                // built. Under R2_XORPEN, overlapping strokes would otherwise cancel out.
                for (int x = r.left; x < r.right; ++x)
                    if (uint8_t v = mask.Get(x, y))
                        row[x] = ApplyRop2(state.rop2, colors[v], row[x] & 0xFFFFFF);
            }
        }
        EndPixels(mask.box);
    }

    // The box around device points, widened for the pen.
    TRect PointsBox(const std::vector<TPoint>& points, int margin) const
    {
        // Points name pixels and boxes are half-open, hence the + 1. The list must not be empty.
        // The cut to the surface at the end keeps the mask small for shapes that reach far
        // outside.
        TRect box(points[0].x, points[0].y, points[0].x + 1, points[0].y + 1);
        for (const TPoint& p : points)
            box = box | TRect(p.x, p.y, p.x + 1, p.y + 1);
        return box.InflatedBy(margin, margin) & Bounds();
    }

    // Lines through device points with the current pen, each leaving out its end point; with
    // closed, back to the first point too. One dash pattern runs along the whole line.
    void StrokeInto(TMask& mask, std::vector<TPoint> points, bool closed) const
    {
        if (state.pen.IsNull() || points.size() < 2)
            return;
        if (closed)
            points.push_back(points.front());
        int width = state.pen.GetWidth();
        // Pens wider than one pixel are drawn solid, whatever their style.
        std::vector<int> dashes = width == 1 ? DashPattern(state.pen.GetStyle()) : std::vector<int>();
        int period = 0;
        for (int d : dashes)
            period += d;
        bool opaqueGaps = state.bkMode == OPAQUE;
        // The counter lives outside the segments, so the dashes carry on around corners. It also
        // counts gap pixels and, through pass, the steps that are not walked.
        long step = 0;
        auto plot = [&](int x, int y) {
            bool on = true;
            if (period) {
                // Walks the pieces until the remainder falls inside one. For { 9, 6, 3, 6 }, step
                // 16 leaves 16, then 7, then 1, which is inside piece 2; even pieces are drawn.
                int at = int(step % period);
                for (size_t i = 0; i < dashes.size(); at -= dashes[i], ++i)
                    if (at < dashes[i]) {
                        on = i % 2 == 0;
                        break;
                    }
            }
            ++step;
            // With a transparent background the gap leaves the mask alone, so a brush value put
            // there earlier stays visible.
            if (!on && !opaqueGaps)
                return;
            uint8_t v = on ? TMask::kPen : TMask::kGap;
            if (width == 1) {
                mask.Set(x, y, v);
                return;
            }
            // The pen is a square around the point: width 3 covers x - 1 to x + 1, and width 2
            // covers x - 1 and x.
            int x0 = x - width / 2, y0 = y - width / 2;
            for (int yy = y0; yy < y0 + width; ++yy)
                for (int xx = x0; xx < x0 + width; ++xx)
                    mask.Set(xx, yy, v);
        };
        auto pass = [&](long steps) { step += steps; };
        for (size_t i = 0; i + 1 < points.size(); ++i)
            Bresenham(points[i], points[i + 1], plot, pass);
    }

    // The points of a line from a, without b, to plot; pass hears of the steps an upright or
    // level line takes outside the surface, which it walks only where it crosses the surface.
    template <typename Plot, typename Pass>
    void Bresenham(TPoint a, TPoint b, Plot plot, Pass pass) const
    {
        long dx = std::labs(long(b.x) - a.x), dy = -std::labs(long(b.y) - a.y);
        // Lines far longer than any surface would take long to walk; they cannot show anyway
        // beyond the mask, so such a line is skipped when both ends lie on one outer side.
        TRect box = Bounds().InflatedBy(state.pen.GetWidth() + 1, state.pen.GetWidth() + 1);
        if ((a.x < box.left && b.x < box.left) || (a.x >= box.right && b.x >= box.right)
            || (a.y < box.top && b.y < box.top) || (a.y >= box.bottom && b.y >= box.bottom))
            return;
        int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        // dy is kept negative, so err balances both axes. Each step advances the longer axis and
        // sometimes the other, which brings the line to b after max(dx, -dy) steps.
        long err = dx + dy;
        long x = a.x, y = a.y;
        long steps = std::max(dx, -dy);
        long first = 0, end = steps;  // the steps that may show
        if (dx == 0 || dy == 0) {
            // Step i of such a line stands at from + direction * i along its one axis.
            const long from = dx == 0 ? a.y : a.x, direction = dx == 0 ? sy : sx;
            const long low = dx == 0 ? box.top : box.left, high = dx == 0 ? box.bottom : box.right;
            // For a level line from x = -1000 to 50 on a surface 100 wide with a one-pixel pen,
            // the box runs from -2 to 102. first is then 998, end is 1050, and walking starts at x
            // = -2.
            first = std::clamp(direction > 0 ? low - from : from - high + 1, 0L, steps);
            // end is clamped to at least first, so a line that misses the box runs no steps and
            // the counts given to pass still add up to steps. err needs no correction after the
            // jump, since along one axis it stays constant.
            end = std::clamp(direction > 0 ? high - from : from - low + 1, first, steps);
            (dx == 0 ? y : x) += direction * first;
        }
        pass(first);
        for (long i = first; i < end; ++i) {
            plot(int(x), int(y));
            long e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        pass(steps - end);
    }

    // Device points of logical ones.
    std::vector<TPoint> ToDevice(const TPoint* points, int count) const
    {
        std::vector<TPoint> out;
        // A negative count reserves nothing and yields an empty list; passed on unchanged it would
        // become a huge size_t.
        out.reserve(std::max(count, 0));
        for (int i = 0; i < count; ++i)
            out.push_back(ToDevice(points[i].x, points[i].y));
        return out;
    }

    const TFontFace& Font() const { return *state.font.Face(); }

    // The extra spacing is added after the last character too: three characters of 7 pixels with
    // an extra of 1 measure 24. Drawing advances the same way, so measured and drawn text agree.
    int TextWidth(std::string_view text) const
    {
        const TFontFace& f = Font();
        int width = 0;
        for (char c : text)
            width += f.advance[uint8_t(c)] + state.charExtra;
        return width;
    }

    void ApplyCairoClip(const TRect* extra)
    {
        cairo_t* context = Cairo();
        // cairo_clip can only shrink the current clip, so the one left by the previous text is
        // cleared first.
        cairo_reset_clip(context);
        TRegion clip = Clip();
        if (extra)
            clip &= *extra;
        for (const TRect& r : clip.GetRects())
            cairo_rectangle(context, r.left, r.top, r.Width(), r.Height());
        // An empty region adds no rectangles; the one of zero area makes the clip shut everything
        // out.
        if (clip.IsEmpty())
            cairo_rectangle(context, 0, 0, 0, 0);
        cairo_clip(context);
    }

    // Draws text with its left end at device x and its baseline at device y; answers the width.
    // extraClip (device) narrows the clip region for this text only.
    int DrawText(int x, int baseline, std::string_view text, const TRect* extraClip)
    {
        const TFontFace& f = Font();
        const TEXTMETRIC& tm = f.metrics;
        int width = TextWidth(text);
        TRect cell(x, baseline - tm.tmAscent, x + width, baseline + tm.tmDescent);
        // The background goes in before the glyphs, which would otherwise be painted over.
        if (state.bkMode == OPAQUE)
            FillClipped(cell, Rgb(state.bkColor), extraClip);
        if (f.scaledFont && !text.empty()) {
            std::vector<cairo_glyph_t> glyphs;
            glyphs.reserve(text.size());
            int pen = x;
            for (char ch : text) {
                // char may be signed, and characters from 128 up would then index the tables with
                // negative numbers.
                uint8_t c = uint8_t(ch);
                // A character with glyph index 0 draws nothing, yet the pen position still moves
                // by its advance, keeping the text in line with TextWidth.
                if (f.glyph[c])
                    glyphs.push_back({ f.glyph[c], double(pen), double(baseline) });
                pen += f.advance[c] + state.charExtra;
            }
            if (!glyphs.empty()) {
                cairo_surface_mark_dirty(target);
                ApplyCairoClip(extraClip);
                cairo_t* context = Cairo();
                cairo_set_scaled_font(context, f.scaledFont);
                cairo_set_source_rgb(context, state.textColor.Red() / 255.0, state.textColor.Green() / 255.0,
                                     state.textColor.Blue() / 255.0);
                cairo_show_glyphs(context, glyphs.data(), int(glyphs.size()));
                // Brings cairo's drawing into the pixel memory, which the underline below and
                // other direct writes work on.
                cairo_surface_flush(target);
            }
        }
        uint32_t ink = Rgb(state.textColor);
        if (f.logFont.lfUnderline)
            FillClipped(TRect(x, baseline + f.underlinePosition, x + width,
                              baseline + f.underlinePosition + f.underlineThickness), ink, extraClip);
        if (f.logFont.lfStrikeOut)
            FillClipped(TRect(x, baseline - f.strikeOutPosition, x + width,
                              baseline - f.strikeOutPosition + f.strikeOutThickness), ink, extraClip);
        // Glyphs may reach a little beyond their cell (italics, accents).
        int slack = f.pixelSize / 2 + 1;
        TRect inkBox = cell.InflatedBy(slack, 2);
        if (extraClip)
            inkBox = inkBox & *extraClip;
        // The fills above have reported their own rectangles; this call covers the glyphs,
        // including what they draw outside the cell.
        Report(inkBox);
        return width;
    }

    // Copies the colour regardless of the current raster operation, so the ROP2 mode has no effect
    // on text backgrounds and underlines.
    void FillClipped(const TRect& rect, uint32_t color, const TRect* extraClip)
    {
        if (!extraClip) {
            FillDevice(rect, color, R2_COPYPEN);
            return;
        }
        FillDevice(rect & *extraClip, color, R2_COPYPEN);
    }

    // The text's left end for the alignment, and its baseline, from a device reference point.
    void Place(int x, int y, int width, int& left, int& baseline) const
    {
        unsigned align = state.textAlign;
        const TEXTMETRIC& tm = Font().metrics;
        // TA_CENTER contains the bit of TA_RIGHT, so it has to be compared as a whole and tested
        // first. With x = 100 and a width of 40, centred text starts at 80 and right-aligned text
        // at 60.
        if ((align & TA_CENTER) == TA_CENTER)
            left = x - width / 2;
        else if (align & TA_RIGHT)
            left = x - width;
        else
            left = x;
        // TA_BASELINE likewise includes the bit of TA_BOTTOM, hence the same order of tests.
        // Without either flag y is the top of the cell, and the baseline lies one ascent lower.
        if ((align & TA_BASELINE) == TA_BASELINE)
            baseline = y;
        else if (align & TA_BOTTOM)
            baseline = y - tm.tmDescent;
        else
            baseline = y + tm.tmAscent;
    }

    // Text output shared by TextOut and ExtTextOut (x, y logical).
    void Output(int x, int y, std::string_view text, const TRect* extraClip)
    {
        bool useCp = state.textAlign & TA_UPDATECP;
        // With TA_UPDATECP the current position replaces the caller's x and y.
        TPoint ref = useCp ? ToDevice(state.position.x, state.position.y) : ToDevice(x, y);
        int width = TextWidth(text);
        int left, baseline;
        Place(ref.x, ref.y, width, left, baseline);
        DrawText(left, baseline, text, extraClip);
        if (useCp) {
            // Centred text leaves the position where it was. Left-aligned text moves it right by
            // its width and right-aligned text moves it left, so the next piece joins on.
            if ((state.textAlign & TA_CENTER) == TA_CENTER)
                return;
            // A device width can be added to a logical position because the mapping has no scale.
            state.position.x += (state.textAlign & TA_RIGHT) ? -width : width;
        }
    }

    // The x of the tab stop after device x.
    int NextTabStop(int x, int numPositions, const int* positions, int tabOrigin) const
    {
        int rel = x - tabOrigin;
        int step = 8 * std::max(1, Font().metrics.tmAveCharWidth);
        // A single position is not one stop but the distance between repeated stops.
        if (numPositions == 1 && positions && positions[0] > 0)
            step = positions[0];
        else if (numPositions > 1 && positions) {
            // The first stop beyond the current place wins, which expects the positions in
            // ascending order. Past the last one, the default step of 8 average character widths
            // takes over.
            for (int i = 0; i < numPositions; ++i)
                if (positions[i] > rel)
                    return tabOrigin + positions[i];
        }
        // Moves on even from exactly on a stop: with step 48, rel 20 gives 48 and rel 48 gives 96.
        return tabOrigin + (rel / step + 1) * step;
    }

    // Walks tabbed text from x (device when drawing), drawing each piece when draw is set;
    // answers the x after the text.
    int Tabbed(int x, int baseline, std::string_view text, int numPositions, const int* positions,
               int tabOrigin, bool draw)
    {
        size_t start = 0;
        while (true) {
            size_t tab = text.find('\t', start);
            std::string_view piece = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
            if (draw)
                DrawText(x, baseline, piece, nullptr);
            x += TextWidth(piece);
            // The piece after the last tab ends the walk. When the text ends in a tab that piece
            // is empty, and the answer is the tab stop itself.
            if (tab == std::string_view::npos)
                return x;
            x = NextTabStop(x, numPositions, positions, tabOrigin);
            start = tab + 1;
        }
    }

    void Blit(const TRect& dest, const TImpl& source, int sourceX, int sourceY, int sourceWidth,
              int sourceHeight, uint8_t code)
    {
        bool needsSource = NeedsSource(code);
        uint32_t pattern = state.brush.IsNull() ? 0 : Rgb(state.brush.GetColor());
        int sw = source.Width(), sh = source.Height();
        // Reading from the surface being written needs a snapshot of it.
        std::vector<uint32_t> snapshot;
        // Pending drawing on the source is flushed before its memory is read. When source and
        // destination share a surface, the copy taken here keeps rows already written from being
        // read again as source.
        if (needsSource) {
            cairo_surface_flush(source.target);
            if (source.target == target) {
                snapshot.resize(size_t(sw) * sh);
                for (int y = 0; y < sh; ++y)
                    std::memcpy(&snapshot[size_t(y) * sw], source.Row(y), size_t(sw) * 4);
            }
        }
        int w = dest.Width(), h = dest.Height();
        BeginPixels();
        if (code == SourceCopy && sourceWidth == w && sourceHeight == h) {
            // A plain copy at the same size: pixel for pixel, without scaling.
            const TRect from(sourceX, sourceY, sourceX + w, sourceY + h);
            // Only the part of the source rectangle that exists is copied. Moved to the
            // destination it bounds the loops, so fromY and the column offset need no range test,
            // and destination pixels without a source keep their colour.
            const TRect inside = from & TRect(0, 0, sw, sh);
            const TRect copied = inside.OffsetBy(dest.left - sourceX, dest.top - sourceY);
            for (const TRect& c : ClipRects()) {
                TRect r = c & copied;
                for (int y = r.top; y < r.bottom; ++y) {
                    const int fromY = y - dest.top + sourceY;
                    // Snapshot rows are packed at sw pixels each, while Row steps by the surface's
                    // own stride.
                    const uint32_t* from = snapshot.empty() ? source.Row(fromY) : &snapshot[size_t(fromY) * sw];
                    from += r.left - dest.left + sourceX;
                    uint32_t* row = Row(y);
                    for (int x = r.left; x < r.right; ++x)
                        row[x] = *from++ & 0xFFFFFF;
                }
            }
            EndPixels(dest);
            return;
        }
        for (const TRect& c : ClipRects()) {
            TRect r = c & dest;
            if (r.IsEmpty())
                continue;
            // The source column of each destination column, worked out once for all rows.
            std::vector<int> fromXs;
            if (needsSource) {
                fromXs.resize(size_t(r.Width()));
                // Samples at the middle of each destination pixel. Stretching 2 columns to 4 reads
                // 0, 0, 1, 1; shrinking 4 to 2 reads 1 and 3. The 64-bit factors keep the products
                // from overflowing an int.
                for (int x = r.left; x < r.right; ++x)
                    fromXs[size_t(x - r.left)] = sourceX + int((2LL * (x - dest.left) + 1) * sourceWidth / (2LL * w));
            }
            for (int y = r.top; y < r.bottom; ++y) {
                const uint32_t* from = nullptr;
                if (needsSource) {
                    int fromY = sourceY + int((2LL * (y - dest.top) + 1) * sourceHeight / (2LL * h));
                    // A row outside the source surface is skipped, leaving the destination as it
                    // was; columns are treated alike below.
                    if (fromY < 0 || fromY >= sh)
                        continue;
                    from = snapshot.empty() ? source.Row(fromY) : &snapshot[size_t(fromY) * sw];
                }
                uint32_t* row = Row(y);
                for (int x = r.left; x < r.right; ++x) {
                    uint32_t s = 0;
                    if (needsSource) {
                        int fromX = fromXs[size_t(x - r.left)];
                        if (fromX < 0 || fromX >= sw)
                            continue;
                        s = from[fromX] & 0xFFFFFF;
                    }
                    row[x] = ApplyRop3(code, pattern, s, row[x] & 0xFFFFFF);
                }
            }
        }
        EndPixels(dest);
    }
};

// The implementation only stores the reference to this object here; it calls Touched later, when
// something is drawn.
TDC::TDC(cairo_surface_t* surface) : impl_(std::make_unique<TImpl>(*this, surface)) { }

// Defined here, where TImpl is complete, because the unique_ptr needs its destructor.
TDC::~TDC() = default;

bool TDC::HasHandle() const { return impl_->target != nullptr; }

// Null means going back to the surface the context was made with. Either way the clip region is
// dropped.
void TDC::SetTarget(cairo_surface_t* surface) { impl_->Retarget(surface ? surface : impl_->home); }

cairo_surface_t* TDC::Target() const { return impl_->target; }

// Called after drawing with the changed device rectangle. A plain context has nobody to tell;
// TWindowDC overrides it.
void TDC::Touched(const TRect&) { }

void TDC::SelectObject(const TPen& pen) { impl_->state.pen = pen; }

void TDC::SelectObject(const TBrush& brush) { impl_->state.brush = brush; }

void TDC::SelectObject(const TFont& font) { impl_->state.font = font; }

void TDC::SelectStockObject(int index)
{
    TState& s = impl_->state;
    switch (index) {
    case WHITE_BRUSH: s.brush = TBrush(TColor::White); break;
    case LTGRAY_BRUSH: s.brush = TBrush(TColor(192, 192, 192)); break;
    case GRAY_BRUSH: s.brush = TBrush(TColor(128, 128, 128)); break;
    case DKGRAY_BRUSH: s.brush = TBrush(TColor(64, 64, 64)); break;
    case BLACK_BRUSH: s.brush = TBrush(TColor::Black); break;
    case NULL_BRUSH: s.brush = TBrush::Null(); break;
    case WHITE_PEN: s.pen = TPen(TColor::White); break;
    case BLACK_PEN: s.pen = TPen(TColor::Black); break;
    case NULL_PEN: s.pen = TPen(TColor::Black, 1, PS_NULL); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: s.font = GetStockFont(index); break;
    default: break;  // DEFAULT_PALETTE and unknown indexes change nothing
    }
}

// Selects the black one-pixel default pen, not the pen that was current before the last
// SelectObject. The brush and font versions work the same way.
void TDC::RestorePen() { impl_->state.pen = TPen(TColor::Black); }

void TDC::RestoreBrush() { impl_->state.brush = TBrush(TColor::White); }

void TDC::RestoreFont() { impl_->state.font = GetStockFont(SYSTEM_FONT); }

void TDC::RestoreObjects()
{
    RestorePen();
    RestoreBrush();
    RestoreFont();
}

const TPen& TDC::GetCurrentPen() const { return impl_->state.pen; }

const TBrush& TDC::GetCurrentBrush() const { return impl_->state.brush; }

const TFont& TDC::GetCurrentFont() const { return impl_->state.font; }

void TDC::SelectPalette(const TPalette&, bool) { }

int TDC::RealizePalette() { return 0; }

void TDC::UpdateColors() { }

TPoint TDC::SetBrushOrg(const TPoint& origin) { return std::exchange(impl_->state.brushOrg, origin); }

int TDC::SetStretchBltMode(int mode) { return std::exchange(impl_->state.stretchMode, mode); }

// Besides text backgrounds, the mode decides whether the gaps of dashed lines are painted in the
// background colour. Like the other setters built on std::exchange, it answers the previous value.
int TDC::SetBkMode(int mode) { return std::exchange(impl_->state.bkMode, mode); }

int TDC::GetBkMode() const { return impl_->state.bkMode; }

TColor TDC::SetBkColor(TColor color) { return std::exchange(impl_->state.bkColor, color); }

TColor TDC::GetBkColor() const { return impl_->state.bkColor; }

TColor TDC::SetTextColor(TColor color) { return std::exchange(impl_->state.textColor, color); }

TColor TDC::GetTextColor() const { return impl_->state.textColor; }

unsigned TDC::SetTextAlign(unsigned flags) { return std::exchange(impl_->state.textAlign, flags); }

unsigned TDC::GetTextAlign() const { return impl_->state.textAlign; }

int TDC::SetROP2(int mode)
{
    // A mode out of range changes nothing, and the answer is then the mode still in force.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return impl_->state.rop2;
    return std::exchange(impl_->state.rop2, mode);
}

int TDC::GetROP2() const { return impl_->state.rop2; }

int TDC::SetTextCharacterExtra(int extra) { return std::exchange(impl_->state.charExtra, extra); }

int TDC::GetTextCharacterExtra() const { return impl_->state.charExtra; }

TPoint TDC::SetViewportOrg(const TPoint& origin) { return std::exchange(impl_->state.viewportOrg, origin); }

TPoint TDC::GetViewportOrg() const { return impl_->state.viewportOrg; }

TPoint TDC::SetWindowOrg(const TPoint& origin) { return std::exchange(impl_->state.windowOrg, origin); }

TPoint TDC::GetWindowOrg() const { return impl_->state.windowOrg; }

void TDC::DPtoLP(TPoint* points, int count) const
{
    // Subtracts the shift that LPtoDP adds, changing the caller's array in place; one call undoes
    // the other while the origins stay the same.
    TPoint o = impl_->Offset();
    for (int i = 0; i < count; ++i)
        points[i].Offset(-o.x, -o.y);
}

void TDC::LPtoDP(TPoint* points, int count) const
{
    TPoint o = impl_->Offset();
    for (int i = 0; i < count; ++i)
        points[i].Offset(o.x, o.y);
}

void TDC::MoveTo(int x, int y) { impl_->state.position = { x, y }; }

TPoint TDC::GetCurrentPosition() const { return impl_->state.position; }

void TDC::LineTo(int x, int y)
{
    // The end point is not drawn, so a following LineTo starts on it without drawing the joint
    // twice. Dashes begin afresh with each call, unlike within one Polyline.
    TPoint ends[2] = { impl_->state.position, { x, y } };
    Polyline(ends, 2);
    // The position moves even when a null pen drew nothing.
    impl_->state.position = { x, y };
}

void TDC::Polyline(const TPoint* points, int count)
{
    if (count < 2 || impl_->state.pen.IsNull())
        return;
    std::vector<TPoint> device = impl_->ToDevice(points, count);
    TMask mask(impl_->PointsBox(device, impl_->state.pen.GetWidth()));
    impl_->StrokeInto(mask, device, false);
    impl_->ApplyMask(mask);
}

void TDC::Rectangle(int left, int top, int right, int bottom)
{
    TImpl& d = *impl_;
    // The right and bottom edges are exclusive: Rectangle(0, 0, 10, 10) touches pixels 0 to 9 with
    // a one-pixel pen and fills 0 to 8 without a pen.
    TRect r = d.ToDevice(TRect(left, top, right, bottom));
    const TPen& pen = d.state.pen;
    uint32_t brush = Rgb(d.state.brush.GetColor());
    if (pen.IsNull()) {
        // Without a pen the inside reaches one pixel less far right and down.
        if (!d.state.brush.IsNull())
            d.FillDevice(TRect(r.left, r.top, r.right - 1, r.bottom - 1), brush, d.state.rop2);
        return;
    }
    int w = pen.GetWidth();
    if (w == 1) {
        // The inside leaves out the frame, so no pixel goes through the raster operation twice.
        if (!d.state.brush.IsNull())
            d.FillDevice(TRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), brush, d.state.rop2);
        if (r.IsEmpty())
            return;
        // Corners are the last pixels inside, hence the - 1. A side leaves out its end, which the
        // next side starts with, so a closed frame has no missing corners.
        std::vector<TPoint> corners = { { r.left, r.top }, { r.right - 1, r.top }, { r.right - 1, r.bottom - 1 },
                                        { r.left, r.bottom - 1 } };
        TMask mask(r & d.Bounds());
        d.StrokeInto(mask, corners, true);
        // For a 1 by 1 rectangle the four sides have no length and plot nothing, so only these
        // loops set its pixel. They also close the gaps of a dashed pen.
        if (r.Width() == 1 || r.Height() == 1)  // a degenerate frame is a line that covers its ends
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    mask.Set(x, y, TMask::kPen);
        d.ApplyMask(mask);
        return;
    }
    // A wide outline lies inside the rectangle.
    TRect inner = r.InflatedBy(-w, -w);
    if (!d.state.brush.IsNull())
        d.FillDevice(inner, brush, d.state.rop2);
    TMask mask(r & d.Bounds());
    for (int y = mask.box.top; y < mask.box.bottom; ++y)
        for (int x = mask.box.left; x < mask.box.right; ++x)
            if (inner.IsEmpty() || !inner.Contains(TPoint(x, y)))
                mask.Set(x, y, TMask::kPen);
    d.ApplyMask(mask);
}

void TDC::Ellipse(int left, int top, int right, int bottom)
{
    TImpl& d = *impl_;
    TRect r = d.ToDevice(TRect(left, top, right, bottom));
    bool noPen = d.state.pen.IsNull();
    if (noPen)
        r = TRect(r.left, r.top, r.right - 1, r.bottom - 1);
    if (r.IsEmpty())
        return;
    int w = noPen ? 0 : d.state.pen.GetWidth();
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
    TMask mask(r & d.Bounds());
    // The whole ellipse is marked as pen first. The smaller one, reduced by the pen width on each
    // side, then turns the middle into brush or clears it, and a ring remains.
    if (!noPen)
        CoverPath(mask, TMask::kPen, CAIRO_FILL_RULE_WINDING, [&](cairo_t* cr) { EllipsePath(cr, cx, cy, rx, ry); });
    if (!d.state.brush.IsNull())
        CoverPath(mask, TMask::kBrush, CAIRO_FILL_RULE_WINDING,
                  [&](cairo_t* cr) { EllipsePath(cr, cx, cy, rx - w, ry - w); });
    else if (!noPen)
        CoverPath(mask, TMask::kNone, CAIRO_FILL_RULE_WINDING,
                  [&](cairo_t* cr) { EllipsePath(cr, cx, cy, rx - w, ry - w); });
    d.ApplyMask(mask);
}

void TDC::Polygon(const TPoint* points, int count)
{
    TImpl& d = *impl_;
    // Two points are enough for an outline, which runs there and back; the fill needs three.
    if (count < 2)
        return;
    std::vector<TPoint> device = d.ToDevice(points, count);
    TMask mask(d.PointsBox(device, d.state.pen.GetWidth()));
    if (!d.state.brush.IsNull() && count >= 3)
        CoverPath(mask, TMask::kBrush, CAIRO_FILL_RULE_EVEN_ODD, [&](cairo_t* cr) {
            // cairo keeps path coordinates in fixed point and would overflow on very large values,
            // so they are held within about four million pixels.
            auto clamp = [](int v) { return double(std::clamp(v, -(1 << 22), 1 << 22)); };
            cairo_move_to(cr, clamp(device[0].x), clamp(device[0].y));
            for (size_t i = 1; i < device.size(); ++i)
                cairo_line_to(cr, clamp(device[i].x), clamp(device[i].y));
            cairo_close_path(cr);
        });
    // Stroked after the fill so that the outline replaces brush pixels along the edge.
    d.StrokeInto(mask, device, true);
    d.ApplyMask(mask);
}

void TDC::FillRect(const TRect& rect, const TBrush& brush)
{
    // Neither the pen nor the ROP2 mode plays a part, and the rectangle is filled up to, but not
    // including, its right and bottom edges.
    if (!brush.IsNull())
        impl_->FillDevice(impl_->ToDevice(rect), Rgb(brush.GetColor()), R2_COPYPEN);
}

void TDC::FrameRect(const TRect& rect, const TBrush& brush)
{
    TRect r = impl_->ToDevice(rect);
    if (brush.IsNull() || r.IsEmpty())
        return;
    uint32_t c = Rgb(brush.GetColor());
    impl_->FillDevice(TRect(r.left, r.top, r.right, r.top + 1), c, R2_COPYPEN);
    impl_->FillDevice(TRect(r.left, r.bottom - 1, r.right, r.bottom), c, R2_COPYPEN);
    // The sides leave out the first and last rows, which the two strips above have already drawn.
    // In a frame one or two pixels high they are empty.
    impl_->FillDevice(TRect(r.left, r.top + 1, r.left + 1, r.bottom - 1), c, R2_COPYPEN);
    impl_->FillDevice(TRect(r.right - 1, r.top + 1, r.right, r.bottom - 1), c, R2_COPYPEN);
}

// R2_NOT ignores the colour, so 0 is just a filler. Inverting the same area twice restores it.
void TDC::InvertRect(const TRect& rect) { impl_->FillDevice(impl_->ToDevice(rect), 0, R2_NOT); }

void TDC::PatBlt(const TRect& rect, uint32_t rop)
{
    // The ternary code sits in bits 16 to 23 of the operation: PATCOPY, 0x00F00021, gives 0xF0.
    uint8_t code = (rop >> 16) & 0xFF;
    if (NeedsSource(code))
        return;
    TRect r = impl_->ToDevice(rect);
    // The zero source size is harmless: codes that need a source have returned above, and Blit
    // uses those values for nothing else.
    if (!r.IsEmpty())
        impl_->Blit(r, *impl_, 0, 0, 0, 0, code);
}

TColor TDC::GetPixel(int x, int y) const
{
    TPoint p = impl_->ToDevice(x, y);
    // Outside the surface there is no memory to read, so the answer is black. The clip region does
    // not matter for reading.
    if (!impl_->Bounds().Contains(p))
        return TColor::Black;
    cairo_surface_flush(impl_->target);
    return FromRgb(impl_->Row(p.y)[p.x]);
}

TColor TDC::SetPixel(int x, int y, TColor color)
{
    TPoint p = impl_->ToDevice(x, y);
    // Goes through FillDevice for its clipping and reporting. The answer is the colour asked for,
    // even when the pixel was clipped away.
    impl_->FillDevice(TRect(p.x, p.y, p.x + 1, p.y + 1), Rgb(color), R2_COPYPEN);
    return color;
}

int TDC::SelectClipRgn(const TRegion& region)
{
    // Taken as device coordinates and in place of the previous clip, whereas the two rectangle
    // calls below take logical ones and refine what is there. The answer describes the region
    // after the cut to the surface.
    impl_->state.clip = region;
    return ClipKind(impl_->Clip());
}

int TDC::RemoveClipRgn()
{
    impl_->state.clip.reset();
    return ClipKind(impl_->Clip());
}

int TDC::IntersectClipRect(const TRect& rect)
{
    // Starting from Clip() gives a context without a clip region the whole surface to cut from.
    // The stored result is already limited to the surface.
    TRegion clip = impl_->Clip();
    clip &= impl_->ToDevice(rect);
    impl_->state.clip = clip;
    return ClipKind(clip);
}

int TDC::ExcludeClipRect(const TRect& rect)
{
    TRegion clip = impl_->Clip();
    clip -= impl_->ToDevice(rect);
    impl_->state.clip = clip;
    return ClipKind(clip);
}

TRect TDC::GetClipBox() const
{
    TPoint o = impl_->Offset();
    TRect box = impl_->Clip().GetBox();
    // Back to logical coordinates, except for a null box, which shifting would turn into one that
    // no longer looks null.
    return box.IsNull() ? box : box.OffsetBy(-o.x, -o.y);
}

TRegion TDC::GetClipRgn() const { return impl_->Clip(); }

int TDC::SaveDC()
{
    impl_->saved.push_back(impl_->state);
    // The answer is the new depth, counted from 1, and can be handed to RestoreDC.
    return int(impl_->saved.size());
}

bool TDC::RestoreDC(int saved)
{
    auto& stack = impl_->saved;
    // Negative numbers count from the top: with 3 saved states -1 picks index 2, and 1 picks index
    // 0.
    long index = saved < 0 ? long(stack.size()) + saved : long(saved) - 1;
    if (saved == 0 || index < 0 || index >= long(stack.size()))
        return false;
    impl_->state = stack[size_t(index)];
    // The restored state leaves the stack together with those saved after it, so it can be
    // restored once.
    stack.resize(size_t(index));
    return true;
}

void TDC::TextOut(int x, int y, std::string_view text) { impl_->Output(x, y, text, nullptr); }

void TDC::ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text)
{
    std::optional<TRect> device;
    if (rect)
        device = impl_->ToDevice(*rect);
    // The rectangle is filled whatever the background mode; the text's own background still
    // follows that mode in Output.
    if (device && (options & ETO_OPAQUE))
        impl_->FillDevice(*device, Rgb(impl_->state.bkColor), R2_COPYPEN);
    // Without a rectangle ETO_CLIPPED has nothing to clip to and is ignored.
    impl_->Output(x, y, text, device && (options & ETO_CLIPPED) ? &*device : nullptr);
}

TSize TDC::TabbedTextOut(const TPoint& point, std::string_view text, int numPositions, const int* positions,
                         int tabOrigin)
{
    TImpl& d = *impl_;
    bool useCp = d.state.textAlign & TA_UPDATECP;
    TPoint start = useCp ? d.state.position : point;
    TPoint ref = d.ToDevice(start.x, start.y);
    int left, baseline;
    // Only the baseline is used from this call, so a width of 0 will do; the text starts at ref.x.
    d.Place(ref.x, ref.y, 0, left, baseline);
    int deviceOrigin = d.ToDevice(tabOrigin, 0).x;
    // Tab stops are worked out in device pixels, which is why the logical origin was converted
    // first.
    int end = d.Tabbed(ref.x, baseline, text, numPositions, positions, deviceOrigin, true);
    if (useCp)
        d.state.position.x += end - ref.x;
    return { end - ref.x, d.Font().metrics.tmHeight };
}

TSize TDC::GetTextExtent(std::string_view text) const
{
    return { impl_->TextWidth(text), impl_->Font().metrics.tmHeight };
}

TSize TDC::GetTabbedTextExtent(std::string_view text, int numPositions, const int* positions) const
{
    // Measured from 0 with the tab origin at 0, so the end is also the width. Nothing is drawn,
    // and the baseline does not matter.
    int end = impl_->Tabbed(0, 0, text, numPositions, positions, 0, false);
    return { end, impl_->Font().metrics.tmHeight };
}

bool TDC::GetTextMetrics(TEXTMETRIC& metrics) const
{
    metrics = impl_->Font().metrics;
    return true;
}

bool TDC::GetCharWidth(unsigned first, unsigned last, int* widths) const
{
    if (first > last || last > 255)
        return false;
    // widths must have room for last - first + 1 numbers. The extra character spacing is not
    // included, unlike in GetTextExtent.
    for (unsigned c = first; c <= last; ++c)
        widths[c - first] = impl_->Font().advance[c];
    return true;
}

std::string TDC::GetTextFace() const { return impl_->Font().logFont.lfFaceName; }

bool TDC::BitBlt(int x, int y, int width, int height, const TDC& source, int sourceX, int sourceY, uint32_t rop)
{
    // With equal sizes a plain copy takes Blit's direct path; for other codes the scaling formula
    // reduces to (2i + 1) / 2 = i, so pixels still match one to one.
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

bool TDC::StretchBlt(int x, int y, int width, int height, const TDC& source, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, uint32_t rop)
{
    uint8_t code = (rop >> 16) & 0xFF;
    // Sizes must be positive, so mirrored copies are refused. The source size counts only when the
    // code reads the source.
    if (width <= 0 || height <= 0 || (NeedsSource(code) && (sourceWidth <= 0 || sourceHeight <= 0)))
        return false;
    TPoint d = impl_->ToDevice(x, y);
    // The source point goes through the source context's own origins, not through those of this
    // one.
    TPoint s = source.impl_->ToDevice(sourceX, sourceY);
    impl_->Blit(TRect(d.x, d.y, d.x + width, d.y + height), *source.impl_, s.x, s.y, sourceWidth, sourceHeight, code);
    return true;
}

int TDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return impl_->Width();
    case VERTRES: return impl_->Height();
    // Millimetres at 96 pixels to the inch: 25.4 / 96 written in whole numbers, so 960 pixels give
    // 254.
    case HORZSIZE: return impl_->Width() * 254 / 960;
    case VERTSIZE: return impl_->Height() * 254 / 960;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case COLORRES: return 24;
    default: return 0;
    }
}

bool TDC::WritePng(const std::string& path) const
{
    // Drawing still pending in cairo has to reach the surface first. The whole surface is written,
    // whatever the clip region.
    cairo_surface_flush(impl_->target);
    return cairo_surface_write_to_png(impl_->target, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

TMemoryDC::TMemoryDC() : TDC(nullptr) { }

// The given context is not used; the new one starts on its own 1 by 1 surface until a bitmap is
// selected.
TMemoryDC::TMemoryDC(const TDC&) : TDC(nullptr) { }

TMemoryDC::TMemoryDC(const TBitmap& bitmap) : TDC(nullptr) { SelectObject(bitmap); }

TMemoryDC::~TMemoryDC() = default;

// Drawing then goes straight to the surface the bitmap gives, which the context holds by a
// reference of its own. The clip region is reset.
void TMemoryDC::SelectObject(const TBitmap& bitmap) { SetTarget(bitmap.Surface()); }

void TMemoryDC::RestoreBitmap() { SetTarget(nullptr); }

TWindowDC::TWindowDC(TBackBuffer& buffer) : TDC(buffer.Surface()), buffer_(buffer) { }

TWindowDC::~TWindowDC() = default;

// Passes the changed area on to the back buffer in device pixels, already cut to the clip region's
// box.
void TWindowDC::Touched(const TRect& deviceRect) { buffer_.MarkUnshown(deviceRect); }
