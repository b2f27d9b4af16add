#include <gtest/gtest.h>

#include "model/manipulation_object.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/system_metrics.h"
#include "tests/support/test_page.h"

TEST(ScreenObject, GeometryKeepsWhatEachOperationPromises)
{
    TManipulationObject piece(nullptr);
    piece.SetRect({ 10, 20, 30, 50 });
    EXPECT_TRUE(piece.Contains({ 10, 20 }));
    EXPECT_FALSE(piece.Contains({ 30, 30 }));
    EXPECT_FALSE(piece.Contains({ 15, 50 }));
    EXPECT_TRUE(piece.ContainsRect({ 10, 20, 30, 50 })) << "edges included";
    EXPECT_FALSE(piece.ContainsRect({ 9, 20, 30, 50 }));

    piece.MoveTo(100, 200);
    EXPECT_EQ(piece.GetRect(), TRect(100, 200, 120, 230));
    piece.SetSize(5, 6);
    EXPECT_EQ(piece.GetRect(), TRect(100, 200, 105, 206));
    piece.Inflate(1, 2);
    piece.InflateBy({ 1, 1 });
    EXPECT_EQ(piece.GetSize(), TSize(7, 9));
    piece.OffsetBy({ -100, -200 });
    EXPECT_EQ(piece.GetRect(), TRect(0, 0, 7, 9));
}

TEST(ScreenObject, TheCursorKeepsTheMoveCursorWhileMoving)
{
    TTestApp app;
    TTestView view(&app);
    TManipulationObject piece(view.root.get());
    EXPECT_EQ(piece.GetCursor(), ArrowCursorId);
    app.StartMove(view.root.get());
    EXPECT_EQ(piece.GetCursor(), MoveCursorKeepId);
    EXPECT_EQ(piece.GetRoot(), view.root.get());
    EXPECT_EQ(piece.GetApp(), &app);
}

namespace {

// The pixels of a rectangle of a context.
std::vector<TColor> Pixels(const TDC& dc, const TRect& rect)
{
    std::vector<TColor> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    }
    return pixels;
}

// Part of a system arrow as the bars show it, stretched into a size.
std::vector<TColor> StretchedArrow(int id, const TSize& size, const TRect& part)
{
    TBitmap arrow = GetSystemBitmap(id);
    TMemoryDC source(arrow);
    TBitmap target(size.cx, size.cy);
    TMemoryDC dc(target);
    dc.StretchBlt(TRect(TPoint(), size), source, TRect(TPoint(), arrow.Size()));
    return Pixels(dc, part);
}

}

TEST(ScreenObject, ImitationScrollBarsFitTheirArrowsAndThumbToTheRoom)
{
    TManipulationObject piece(nullptr);
    TBitmap surface(200, 200);
    TMemoryDC dc(surface);
    dc.FillRect({ 0, 0, 200, 200 }, TBrush(TColor::White));

    // An inactive vertical bar shorter than two arrows: two arrows of half its height, no thumb.
    // The second arrow starts one pixel above the bar's bottom, over the first one's last row.
    piece.DrawScrollBars(dc, { 11, 10, 26, 30 }, ScrollBarVertical);
    EXPECT_EQ(Pixels(dc, { 10, 10, 26, 19 }), StretchedArrow(OBM_UPARROWI, { 16, 10 }, { 0, 0, 16, 9 }));
    EXPECT_EQ(Pixels(dc, { 10, 19, 26, 29 }), StretchedArrow(OBM_DNARROWI, { 16, 10 }, { 0, 0, 16, 10 }));
    EXPECT_EQ(dc.GetPixel(10, 9), GetSysColor(COLOR_SCROLLBAR)) << "the outline";

    // A tall active bar: full arrows and the thumb next to the first one; inactive: no thumb.
    TRect tall(51, 10, 66, 110);
    piece.DrawScrollBars(dc, tall, ScrollBarVertical | ScrollBarActive);
    EXPECT_EQ(Pixels(dc, { 50, 10, 66, 26 }), StretchedArrow(OBM_UPARROW, { 16, 16 }, { 0, 0, 16, 16 }));
    EXPECT_EQ(dc.GetPixel(51, 27), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(dc.GetPixel(64, 30), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(dc.GetPixel(60, 60), GetSysColor(COLOR_SCROLLBAR)) << "the active bar's brush";
    piece.DrawScrollBars(dc, tall, ScrollBarVertical);
    EXPECT_EQ(dc.GetPixel(64, 30), TColor::White);

    // A horizontal bar narrower than two arrows.
    piece.DrawScrollBars(dc, { 100, 151, 120, 166 }, ScrollBarHorizontal | ScrollBarActive);
    EXPECT_EQ(Pixels(dc, { 100, 150, 109, 166 }), StretchedArrow(OBM_LFARROW, { 10, 16 }, { 0, 0, 9, 16 }));
    EXPECT_EQ(Pixels(dc, { 109, 150, 119, 166 }), StretchedArrow(OBM_RGARROW, { 10, 16 }, { 0, 0, 10, 16 }));
}
