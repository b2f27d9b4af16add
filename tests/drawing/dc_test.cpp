// Pixel rules of the device context: end points, edges, raster operations, clipping, origins,
// saved states, blits and the back buffer's invalid region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/back_buffer.h"
#include "platform/dc.h"

namespace {

constexpr TColor kWhite = TColor::White;
constexpr TColor kBlack = TColor::Black;

// A white memory context of the given size.
struct TCanvas {
    // Declared before the context, which is built on it: members are constructed in this order.
    TBitmap bitmap;
    TMemoryDC dc;
    // A new bitmap is black, so it is painted white first for black drawing to show.
    TCanvas(int w, int h) : bitmap(w, h), dc(bitmap) { dc.FillRect(TRect(0, 0, w, h), TBrush(kWhite)); }

    // One row as a string: '#' for black, '.' for white, '?' for anything else.
    std::string Row(int y) const
    {
        std::string s;
        for (int x = 0; x < bitmap.Width(); ++x) {
            TColor c = bitmap.GetPixel(x, y);
            s += c == kBlack ? '#' : c == kWhite ? '.' : '?';
        }
        return s;
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < bitmap.Height(); ++y)
            rows.push_back(Row(y));
        return rows;
    }
};

TEST(DeviceContext, LinesLeaveOutTheirEndPoint)
{
    TCanvas c(10, 10);
    c.dc.MoveTo(1, 1);
    // Covers x = 1 to 5. The pixel at 6 is left out but becomes the current position.
    c.dc.LineTo(6, 1);
    EXPECT_EQ(c.Row(1), ".#####....");
    EXPECT_EQ(c.dc.GetCurrentPosition(), TPoint(6, 1));
    c.dc.LineTo(6, 4);  // continues from the end point, which it now draws
    EXPECT_EQ(c.Row(1), ".######...");
    EXPECT_EQ(c.Row(3), "......#...");
    EXPECT_EQ(c.Row(4), "..........");
    c.dc.MoveTo(0, 5);
    // The slanted line follows the same rule: it draws (0,5) to (3,8) and leaves out (4,9).
    c.dc.LineTo(4, 9);
    EXPECT_EQ(c.Row(5), "#.........");
    EXPECT_EQ(c.Row(8), "...#......");
    EXPECT_EQ(c.Row(9), "..........");
}

TEST(DeviceContext, RectangleEdgesAndTheNullPenQuirk)
{
    TCanvas c(8, 6);
    c.dc.SelectObject(TBrush(TColor::LtGray));
    // The right and bottom edges are exclusive, so the outline runs from 1 to 5 across and from 1
    // to 4 down.
    c.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(c.Rows(), (std::vector<std::string> { "........", ".#####..", ".#???#..", ".#???#..", ".#####..", "........" }));

    // Without a pen the inside stops one pixel short of the right and bottom edges.
    TCanvas n(6, 5);
    n.dc.SelectStockObject(NULL_PEN);
    n.dc.SelectStockObject(BLACK_BRUSH);
    // With a pen this would reach x = 4 and y = 3. Without one, the filled part is x = 1 to 3 and
    // y = 1 to 2.
    n.dc.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(n.Rows(), (std::vector<std::string> { "......", ".###..", ".###..", "......", "......" }));

    // FillRect and FrameRect cover left..right-1, top..bottom-1.
    TCanvas f(6, 5);
    f.dc.FrameRect(TRect(0, 0, 4, 4), TBrush(kBlack));
    f.dc.FillRect(TRect(5, 0, 6, 1), TBrush(kBlack));
    EXPECT_EQ(f.Rows(), (std::vector<std::string> { "####.#", "#..#..", "#..#..", "####..", "......" }));
}

TEST(DeviceContext, WidePenOutlineLiesInside)
{
    TCanvas c(7, 7);
    c.dc.SelectObject(TPen(kBlack, 2, PS_INSIDEFRAME));
    c.dc.SelectStockObject(NULL_BRUSH);
    // The box is 6 x 6 and the pen 2 wide. All of its width goes inwards, so a gap of 2 x 2 is
    // left in the middle and nothing is drawn at 6.
    c.dc.Rectangle(0, 0, 6, 6);
    EXPECT_EQ(c.Rows(), (std::vector<std::string> { "######.", "######.", "##..##.", "##..##.", "######.", "######.", "......." }));
}

TEST(DeviceContext, EllipseAndPolygonStayInsideTheirBounds)
{
    TCanvas c(12, 12);
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.Ellipse(1, 1, 11, 11);
    // Starts empty and grows by one pixel's rectangle at a time, ending as the bounds of all black
    // pixels. The far edges are exclusive, so 11 means that the last black pixel is at 10.
    TRect ink;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (c.bitmap.GetPixel(x, y) == kBlack)
                ink = ink | TRect(x, y, x + 1, y + 1);
    EXPECT_EQ(ink, TRect(1, 1, 11, 11));
    EXPECT_EQ(c.bitmap.GetPixel(1, 1), kWhite);  // corners are outside the ellipse

    TCanvas p(8, 8);
    p.dc.SelectObject(TBrush(TColor::LtGray));
    TPoint triangle[] = { { 1, 1 }, { 6, 1 }, { 1, 6 } };
    p.dc.Polygon(triangle, 3);
    // Each side leaves out its end point, but the next side starts there. The last side returns to
    // the first point, so no vertex is missing.
    EXPECT_EQ(p.Row(1), ".######.");  // the outline closes on every vertex
    EXPECT_EQ(p.Row(6), ".#......");
    EXPECT_EQ(p.bitmap.GetPixel(2, 2), TColor::LtGray);
}

TEST(DeviceContext, DottedPenLeavesGapsOnlyWhenTransparent)
{
    TCanvas c(12, 2);
    c.dc.SelectObject(TPen(kBlack, 1, PS_DOT));
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(12, 0);
    // The dots are three pixels on and three off. In transparent mode the gaps keep what was
    // there, while below, in opaque mode, they are filled with the background colour.
    EXPECT_EQ(c.Row(0), "###...###...");
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(TColor::LtGray);
    c.dc.MoveTo(0, 1);
    c.dc.LineTo(12, 1);
    EXPECT_EQ(c.Row(1), "###???###???");
}

TEST(DeviceContext, LongLinesKeepTheirDashesWhereTheyCrossTheSurface)
{
    // Lines that reach far beyond the surface draw, where they show, the dashes of the same lines
    // ending a whole number of pattern lengths (every pattern's divides 24) nearer: each point
    // is (x, y) plus (fx, fy) times that distance in the far drawing. The near lines stay within
    // the pen's reach of the surface, so they are walked step by step.
    constexpr int kFar = 24 * 100000;
    // The point x, y is where the near drawing puts it, and fx, fy is the direction in which the
    // far drawing moves it away.
    struct TFarPoint { int x, y, fx, fy; };
    struct { const char* what; std::vector<TFarPoint> points; } cases[] = {
        // Out of the surface and back: the part beyond it counts for the way back.
        { "down and up", { { 7, 2, 0, 0 }, { 7, 33, 0, 1 }, { 31, 33, 0, 1 }, { 31, 5, 0, 0 } } },
        { "up and down", { { 9, 30, 0, 0 }, { 9, -2, 0, -1 }, { 33, -2, 0, -1 }, { 33, 28, 0, 0 } } },
        { "right and left", { { 2, 26, 0, 0 }, { 33, 26, 1, 0 }, { 33, 2, 1, 0 }, { 5, 2, 0, 0 } } },
        { "left and right", { { 30, 4, 0, 0 }, { -2, 4, -1, 0 }, { -2, 28, -1, 0 }, { 28, 28, 0, 0 } } },
        // Into the surface from far: the part before it counts.
        { "in from above, then slanted", { { 7, -1, 0, -1 }, { 7, 30, 0, 0 }, { 28, 3, 0, 0 } } },
        { "in from below", { { 12, 32, 0, 1 }, { 12, 2, 0, 0 }, { 30, 2, 0, 0 } } },
        { "in from the right", { { 32, 9, 1, 0 }, { 3, 9, 0, 0 }, { 3, 25, 0, 0 } } },
        { "in from the left", { { -1, 17, -1, 0 }, { 27, 17, 0, 0 }, { 27, 30, 0, 0 } } },
    };
    for (int style : { PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT, PS_SOLID }) {
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(row.what) + " " + std::to_string(style));
            TCanvas far(32, 32), close(32, 32);
            // The first round draws the far lines and the second, with distance 0, the near ones.
            // In the first case the turning point (7, 33) becomes (7, 2400033), so the way down is
            // longer by 100000 times 24 pixels and the dashes come back in the same phase.
            for (int distance : { kFar, 0 }) {
                TDC& dc = (distance ? far : close).dc;
                dc.SelectObject(TPen(kBlack, 1, style));
                dc.SetBkMode(TRANSPARENT);
                std::vector<TPoint> line;
                for (const TFarPoint& p : row.points)
                    line.emplace_back(p.x + p.fx * distance, p.y + p.fy * distance);
                // The points go in one call, because the pattern has to run on around the corners:
                // what is drawn beyond the surface decides where the dashes fall on the way back.
                dc.Polyline(line.data(), int(line.size()));
            }
            EXPECT_EQ(far.Rows(), close.Rows());
        }
    }
}

TEST(DeviceContext, InvertingAndXorRubberBandsUndoThemselves)
{
    TCanvas c(6, 6);
    c.dc.FillRect(TRect(0, 0, 3, 6), TBrush(TColor(0x33, 0x66, 0xFF)));
    c.dc.InvertRect(TRect(0, 0, 6, 6));
    // Each channel becomes 0xFF minus itself: 0x33 gives 0xCC, 0x66 gives 0x99 and 0xFF gives 0.
    EXPECT_EQ(c.bitmap.GetPixel(0, 0), TColor(0xCC, 0x99, 0x00));
    EXPECT_EQ(c.bitmap.GetPixel(5, 5), kBlack);
    c.dc.InvertRect(TRect(0, 0, 6, 6));
    EXPECT_EQ(c.bitmap.GetPixel(0, 0), TColor(0x33, 0x66, 0xFF));

    // A copy of its own: drawing on the canvas does not change it, or the comparisons below would
    // tell nothing.
    TBitmap before = c.bitmap;
    for (int rop : { R2_NOT, R2_XORPEN }) {
        SCOPED_TRACE(rop);
        c.dc.SetROP2(rop);
        c.dc.SelectObject(TPen(TColor(0x12, 0x34, 0x56), 1, PS_DOT));
        // Without a brush only the outline takes part in the operation.
        c.dc.SelectStockObject(NULL_BRUSH);
        c.dc.Rectangle(0, 0, 5, 5);
        // Checks that the first drawing did change something. Otherwise the second could seem to
        // undo it by doing nothing as well.
        EXPECT_FALSE(c.bitmap == before);
        c.dc.Rectangle(0, 0, 5, 5);
        EXPECT_TRUE(c.bitmap == before);
    }
}

TEST(DeviceContext, BinaryRasterOperationsCombinePenAndPixel)
{
    struct { int rop; uint32_t expected; } cases[] = {
        { R2_COPYPEN, 0x0F00F0 }, { R2_NOT, 0xCCCCCC }, { R2_XORPEN, 0x3C33C3 }, { R2_MASKPEN, 0x030030 },
        { R2_MERGEPEN, 0x3F33F3 }, { R2_NOTXORPEN, 0xC3CC3C }, { R2_NOP, 0x333333 }, { R2_BLACK, 0 },
        { R2_WHITE, 0xFFFFFF }, { R2_NOTCOPYPEN, 0xF0FF0F },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.rop);
        TCanvas c(2, 1);
        // Set while the context still copies plainly. The operation then combines this 0x33 with
        // the pen channel by channel: for R2_XORPEN, 0x0F ^ 0x33 = 0x3C, 0x00 ^ 0x33 = 0x33 and
        // 0xF0 ^ 0x33 = 0xC3.
        c.dc.SetPixel(0, 0, TColor(0x333333));
        c.dc.SetROP2(row.rop);
        c.dc.SelectObject(TPen(TColor(0x0F00F0)));
        c.dc.MoveTo(0, 0);
        // The end point is left out, so this line is the single pixel at 0.
        c.dc.LineTo(1, 0);
        EXPECT_EQ(c.bitmap.GetPixel(0, 0), TColor(row.expected));
    }
}

TEST(DeviceContext, BlitRasterOperations)
{
    // The two values give a different result for each way of combining them. SRCERASE, for one,
    // keeps the source where the destination is not set: 0x0F & 0xCC = 0x0C, and 0xF0 & 0xCC =
    // 0xC0.
    const TColor src(0x0F00F0), dst(0x333333);
    struct { uint32_t rop; uint32_t expected; } cases[] = {
        { SRCCOPY, 0x0F00F0 }, { SRCAND, 0x030030 }, { SRCPAINT, 0x3F33F3 }, { SRCINVERT, 0x3C33C3 },
        { NOTSRCCOPY, 0xF0FF0F }, { DSTINVERT, 0xCCCCCC }, { MERGEPAINT, 0xF3FF3F }, { SRCERASE, 0x0C00C0 },
        { BLACKNESS, 0 }, { WHITENESS, 0xFFFFFF }, { PATCOPY, 0x445566 }, { PATINVERT, 0x776655 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.rop);
        TCanvas from(1, 1), to(1, 1);
        from.dc.SetPixel(0, 0, src);
        to.dc.SetPixel(0, 0, dst);
        // The brush matters only to the two pattern operations: PATCOPY shows it as it is, and
        // PATINVERT gives 0x44 ^ 0x33 = 0x77 in the first channel.
        to.dc.SelectObject(TBrush(TColor(0x445566)));
        EXPECT_TRUE(to.dc.BitBlt(0, 0, 1, 1, from.dc, 0, 0, row.rop));
        EXPECT_EQ(to.bitmap.GetPixel(0, 0), TColor(row.expected));
    }
}

TEST(DeviceContext, StretchPicksTheNearestSourcePixel)
{
    TCanvas from(2, 1), to(6, 2);
    from.dc.SetPixel(0, 0, kBlack);
    // Three target columns fall on each source column, without any blending between black and
    // white.
    EXPECT_TRUE(to.dc.StretchBlt(0, 0, 6, 2, from.dc, 0, 0, 2, 1));
    EXPECT_EQ(to.Rows(), (std::vector<std::string> { "###...", "###..." }));
    TCanvas shrunk(1, 1);
    EXPECT_TRUE(shrunk.dc.StretchBlt(0, 0, 1, 1, to.dc, 0, 0, 6, 2));
    EXPECT_EQ(shrunk.Row(0), ".");  // the centre of the source: (3, 1)
    // A copy of zero width is reported as a failure.
    EXPECT_FALSE(shrunk.dc.BitBlt(0, 0, 0, 1, from.dc, 0, 0));
}

TEST(DeviceContext, BlitWithinOneSurfaceReadsThePixelsBeforeTheCopy)
{
    TCanvas c(6, 1);
    c.dc.SetPixel(0, 0, kBlack);
    c.dc.SetPixel(1, 0, TColor::LtGray);
    // Copying in place from left to right would read pixels already overwritten and carry the
    // first black one all the way across. The expected row has the old pixels moved by one
    // instead.
    c.dc.BitBlt(1, 0, 5, 1, c.dc, 0, 0);  // overlapping, shifted right by one
    EXPECT_EQ(c.Row(0), "##?...");
}

TEST(DeviceContext, CopyLeavesWhatLiesOutsideTheSourceAndTheClip)
{
    TCanvas from(3, 1), to(6, 1);
    from.dc.FillRect(TRect(0, 0, 3, 1), TBrush(kBlack));
    to.dc.IntersectClipRect(TRect(0, 0, 5, 1));
    // Source columns -1 to 4 onto 0 to 5: only 0 to 2 exist, and the clip ends at 5.
    EXPECT_TRUE(to.dc.BitBlt(0, 0, 6, 1, from.dc, -1, 0));
    // Target column 0 has no source and stays white, as do 4 and 5. The three real source columns
    // land on 1 to 3.
    EXPECT_EQ(to.Row(0), ".###..");
    to.dc.RemoveClipRgn();
    to.dc.SetWindowOrg(TPoint(10, 0));
    // With the origin at 10, the logical 14 is column 4. The clip has to be gone by now, as the
    // copy also fills column 5.
    EXPECT_TRUE(to.dc.BitBlt(14, 0, 2, 1, from.dc, 1, 0));
    EXPECT_EQ(to.Row(0), ".#####");
}

TEST(DeviceContext, OriginsMoveLogicalCoordinates)
{
    TCanvas c(4, 4);
    c.dc.SetWindowOrg(TPoint(10, 20));
    c.dc.SetPixel(11, 22, kBlack);
    EXPECT_EQ(c.bitmap.GetPixel(1, 2), kBlack);
    EXPECT_EQ(c.dc.GetPixel(11, 22), kBlack);
    c.dc.SetViewportOrg(TPoint(1, 0));
    TPoint p(11, 22);
    c.dc.LPtoDP(&p);
    // The window origin is taken off and the viewport origin added: 11 - 10 + 1 = 2 and 22 - 20 +
    // 0 = 2.
    EXPECT_EQ(p, TPoint(2, 2));
    c.dc.DPtoLP(&p);
    EXPECT_EQ(p, TPoint(11, 22));
    // The clip box is given in logical coordinates: the surface's columns 0 to 4 become 0 - 1 + 10
    // = 9 to 13, and its rows 20 to 24.
    EXPECT_EQ(c.dc.GetClipBox(), TRect(9, 20, 13, 24));
    EXPECT_EQ(c.dc.GetPixel(-1000, 5), kBlack);  // outside the surface
}

TEST(DeviceContext, ClipRegionsAndSavedStates)
{
    TCanvas c(6, 3);
    int level = c.dc.SaveDC();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(c.dc.IntersectClipRect(TRect(1, 0, 5, 3)), SIMPLEREGION);
    // A hole in the middle can no longer be described by one rectangle, hence the other result.
    EXPECT_EQ(c.dc.ExcludeClipRect(TRect(2, 1, 3, 2)), COMPLEXREGION);
    c.dc.SetTextColor(TColor::LtRed);
    c.dc.SelectObject(TPen(TColor::LtBlue));
    EXPECT_EQ(c.dc.SaveDC(), 2);
    c.dc.IntersectClipRect(TRect(0, 0, 0, 0));
    EXPECT_EQ(c.dc.GetClipBox(), TRect());
    // A negative number counts back from the latest state. This one returns to the second save,
    // with the hole in its clip and the red text colour, and drops the empty clip set since.
    EXPECT_TRUE(c.dc.RestoreDC(-1));
    c.dc.FillRect(TRect(0, 0, 6, 3), TBrush(kBlack));
    EXPECT_EQ(c.Rows(), (std::vector<std::string> { ".####.", ".#.##.", ".####." }));
    EXPECT_EQ(c.dc.GetTextColor(), TColor::LtRed);
    // A positive number names a level: this returns to the very first state and leaves nothing
    // saved behind it.
    EXPECT_TRUE(c.dc.RestoreDC(level));
    EXPECT_EQ(c.dc.GetTextColor(), kBlack);
    EXPECT_EQ(c.dc.GetCurrentPen(), TPen(kBlack));
    EXPECT_EQ(c.dc.GetClipBox(), TRect(0, 0, 6, 3));
    EXPECT_FALSE(c.dc.RestoreDC(-1));  // nothing saved any more
    EXPECT_FALSE(c.dc.RestoreDC(0));

    TRegion region(TRect(0, 0, 2, 2));
    region |= TRect(4, 1, 6, 3);
    // The region is two separate squares. The white fill clears just those, so (3, 1) between them
    // stays black, and had the grey pixel been drawn it would show as '?'.
    c.dc.SelectClipRgn(region);
    c.dc.SetPixel(3, 1, TColor::LtGray);  // outside: nothing
    c.dc.FillRect(TRect(0, 0, 6, 3), TBrush(kWhite));
    EXPECT_EQ(c.Rows(), (std::vector<std::string> { "..###.", "...#..", ".###.." }));
    c.dc.RemoveClipRgn();
    EXPECT_EQ(c.dc.GetClipBox(), TRect(0, 0, 6, 3));
}

TEST(DeviceContext, TrueColourDisplayAndInertPalettes)
{
    TBitmap b(30, 20);
    TMemoryDC dc(b);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL) * dc.GetDeviceCaps(PLANES), 32);
    EXPECT_EQ(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), -1);
    // The resolution is that of the selected bitmap, not of a screen.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 30);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 20);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    dc.SelectPalette(TPalette({ TColor::LtRed }), false);
    // No entries are mapped, since a true colour surface has no palette to change.
    EXPECT_EQ(dc.RealizePalette(), 0);
}

TEST(DeviceContext, MemoryContextDrawsOnTheSelectedBitmapOnly)
{
    TBitmap a(2, 2), b(2, 2);
    TMemoryDC dc;
    EXPECT_TRUE(dc.HasHandle());
    dc.SelectObject(a);
    dc.SetPixel(0, 0, kWhite);
    // Selecting another bitmap releases the first with its drawing kept. What is drawn from here
    // on goes to the second.
    dc.SelectObject(b);
    dc.SetPixel(1, 1, kWhite);
    EXPECT_EQ(a.GetPixel(0, 0), kWhite);
    EXPECT_EQ(a.GetPixel(1, 1), kBlack);
    EXPECT_EQ(b.GetPixel(1, 1), kWhite);
    // After this the context no longer draws on b, so the next pixel must not arrive there.
    dc.RestoreBitmap();
    dc.SetPixel(0, 0, kWhite);
    EXPECT_EQ(b.GetPixel(0, 0), kBlack);
}

TEST(SystemBitmaps, ScrollArrowsPointTheirWay)
{
    // For each arrow the table has its tip and one corner of its base: the up arrow's tip is at
    // (7, 6) and its base lies lower, at y = 9. The inactive arrows have the same shape in the
    // shadow colour.
    struct { int id; TPoint point; TPoint base; bool active; } cases[] = {
        { OBM_UPARROW, { 7, 6 }, { 4, 9 }, true }, { OBM_DNARROW, { 7, 9 }, { 10, 6 }, true },
        { OBM_LFARROW, { 6, 7 }, { 9, 4 }, true }, { OBM_RGARROW, { 9, 7 }, { 6, 10 }, true },
        { OBM_UPARROWI, { 7, 6 }, { 4, 9 }, false }, { OBM_DNARROWI, { 7, 9 }, { 10, 6 }, false },
        { OBM_LFARROWI, { 6, 7 }, { 9, 4 }, false }, { OBM_RGARROWI, { 9, 7 }, { 6, 10 }, false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        TBitmap b = GetSystemBitmap(row.id);
        ASSERT_EQ(b.Size(), TSize(16, 16));
        TColor ink = row.active ? kBlack : GetSysColor(COLOR_BTNSHADOW);
        EXPECT_EQ(b.GetPixel(row.point.x, row.point.y), ink);
        EXPECT_EQ(b.GetPixel(row.base.x, row.base.y), ink);
        // A point beside the arrow shows the button face, and the next two lines check the raised
        // edge: white at the top left, black at the bottom right.
        EXPECT_EQ(b.GetPixel(8, 12), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(b.GetPixel(1, 1), kWhite);
        EXPECT_EQ(b.GetPixel(15, 15), kBlack);
        if (!row.active) {  // the embossed white copy shows below and right of the arrow's corner
            EXPECT_EQ(b.GetPixel(row.base.x + 1, row.base.y + 1), kWhite);
        }
    }
    // An unknown number gives a bitmap of one pixel instead of an error.
    EXPECT_EQ(GetSystemBitmap(12345).Size(), TSize(1, 1));
}

TEST(BackBuffer, ClientDrawingLeavesWhatItTouchesToBeShownNotPainted)
{
    TBackBuffer buffer(50, 40);
    EXPECT_FALSE(buffer.IsUnshown());
    {
        TClientDC dc(buffer);
        dc.FillRect(TRect(5, 5, 10, 8), TBrush(kBlack));
        // Set after the first fill, so that one is not limited by it, while the next two are.
        dc.IntersectClipRect(TRect(0, 0, 20, 20));
        dc.InvertRect(TRect(15, 15, 30, 30));  // clipped to 15..20
        dc.FillRect(TRect(30, 30, 35, 35), TBrush(kBlack));  // entirely clipped: nothing
    }
    TRegion expected(TRect(5, 5, 10, 8));
    expected |= TRect(15, 15, 20, 20);
    EXPECT_TRUE(buffer.GetUnshownRegion() == expected);
    EXPECT_FALSE(buffer.IsInvalid()) << "drawing outside a paint is never painted over";

    // Clears the region, so that the check below sees only what the text has touched.
    buffer.MarkShown();
    {
        TWindowDC dc(buffer);
        dc.SelectObject(TFont("Times New Roman", -16));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, "Hi");
        // Asked while the context still exists: the region grows with the drawing and does not
        // wait for the context to be closed.
        EXPECT_TRUE(buffer.GetUnshownRegion().Contains(TPoint(12, 20)));
    }

    buffer.MarkShown();
    buffer.Resize(60, 30);
    EXPECT_EQ(buffer.GetSize(), TSize(60, 30));
    // The buffer gets 10 wider and 10 lower. Only the new strip on the right needs painting, but
    // all of the buffer has to be shown again at its new size.
    EXPECT_TRUE(buffer.GetInvalidRegion() == TRegion(TRect(50, 0, 60, 30)));
    EXPECT_TRUE(buffer.GetUnshownRegion() == TRegion(TRect(0, 0, 60, 30)));
    TClientDC after(buffer);
    // The old drawing is kept across the resize: (7, 6) lies in the first rectangle that was
    // filled. The new strip starts out white.
    EXPECT_EQ(after.GetPixel(7, 6), kBlack);
    EXPECT_EQ(after.GetPixel(55, 6), kWhite);
}

} // namespace
