/*
 * Checks the one-pixel frame that TChRect draws on a page and takes away again. The fixture fills
 * the view's buffer with a pattern; tests draw through the client DC and compare copies of the
 * buffer from before and after. With show_background set, drawing saves the covered pixels and
 * erasing puts them back. Without it nothing is saved, and erasing paints the outline in the
 * root's background colour.
 */
#include <gtest/gtest.h>

#include "model/ch_rect.h"
#include "tests/support/test_page.h"

namespace {

// A page whose window shows a pattern, so that any pixel changed by mistake shows.
class FrameTest : public testing::Test {
protected:
    FrameTest()
    {
        TClientDC dc(view.buffer);
        // Red holds x and green holds y, both below 256, so no two pixels are alike and one
        // restored to the wrong place is noticed.
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x)
                dc.SetPixel(x, y, TColor(x, y, (x * y) & 0xFF));
        }
        view.root->background = TColor(0, 128, 255);
    }
    // Copies pixel by pixel into a bitmap of its own, so later drawing cannot change the copy.
    TBitmap Screen()
    {
        TClientDC dc(view.buffer);
        TBitmap copy(200, 150);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x)
                copy.SetPixel(x, y, dc.GetPixel(x, y));
        }
        return copy;
    }

    TTestView view;
};

}

TEST(FrameBorder, EachBorderPixelOnceInTheSavedOrder)
{
    struct Case {
        TRect rect;
        size_t count;
    } cases[] = {
        { { 10, 10, 15, 14 }, 14 },  // 2 x (width + height) - 4
        { { 10, 10, 11, 11 }, 1 },
        { { 10, 10, 15, 11 }, 5 },
        { { 10, 10, 11, 14 }, 4 },
        { { 10, 10, 12, 12 }, 4 },
        { { 10, 10, 10, 14 }, 0 },
        { { 10, 10, 15, 10 }, 0 },
        { { 15, 14, 10, 10 }, 0 },   // inverted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.Width() << " x " << c.rect.Height());
        std::vector<TPoint> points = TChRect(c.rect).BorderPixels();
        EXPECT_EQ(points.size(), c.count);
        // The count alone would miss a repeated point that hides a missing one.
        for (size_t i = 0; i < points.size(); ++i) {
            for (size_t j = i + 1; j < points.size(); ++j)
                EXPECT_NE(points[i], points[j]);
        }
    }
    std::vector<TPoint> order = TChRect(0, 0, 3, 3).BorderPixels();
    // The top row comes first, then the bottom row, both left to right, then the sides row by row
    // without the corners.
    std::vector<TPoint> expected = { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 2 }, { 1, 2 }, { 2, 2 }, { 0, 1 }, { 2, 1 } };
    EXPECT_EQ(order, expected);
}

TEST_F(FrameTest, StyleZeroNeitherDrawsNorSaves)
{
    view.root->show_background = true;
    TBitmap before = Screen();
    TChRect frame(10, 10, 40, 30);
    frame.DrawFrame(*view.GetClientDC(), &view, 0);
    EXPECT_TRUE(frame.GetSavedPixels().empty());
    EXPECT_TRUE(Screen() == before);
}

TEST_F(FrameTest, DrawThenEraseLeavesTheScreenAsItWas)
{
    view.root->show_background = true;
    TBitmap before = Screen();
    // After an ordinary frame come a single pixel, a single row, a single column, an empty and an
    // inverted rectangle, and one reaching past the 200 by 150 pattern.
    TRect rects[] = { { 10, 10, 40, 30 }, { 20, 20, 21, 21 }, { 5, 50, 60, 51 }, { 70, 5, 71, 40 },
                      { 90, 90, 90, 120 }, { 60, 60, 30, 40 }, { 190, 140, 230, 170 } };
    for (int style : { 1, 2 }) {
        for (const TRect& rect : rects) {
            SCOPED_TRACE(testing::Message() << "style " << style << " at " << rect.left << "," << rect.top);
            TChRect frame(rect);
            auto dc = view.GetClientDC();
            frame.DrawFrame(*dc, &view, style);
            // One saved pixel for each border point, also for points past the pattern's edge; an
            // empty rectangle gives 0 on both sides.
            EXPECT_EQ(frame.GetSavedPixels().size(), frame.BorderPixels().size());
            if (rect.Width() > 1 && rect.Height() > 1) {
                EXPECT_FALSE(Screen() == before) << "the frame shows";
            }
            frame.EraseFrame(*dc, &view);
            EXPECT_TRUE(frame.GetSavedPixels().empty());
            EXPECT_TRUE(Screen() == before);
        }
    }
}

TEST_F(FrameTest, AnEmptyOrInvertedRectangleHasNoFrameEvenWithoutAPicture)
{
    TBitmap before = Screen();
    // With nothing saved, erasing paints the outline, so a border point wrongly produced here
    // would spoil the pattern.
    for (TRect rect : { TRect(90, 90, 90, 120), TRect(60, 60, 30, 40), TRect(5, 5, 40, 5), TRect() }) {
        TChRect frame(rect);
        auto dc = view.GetClientDC();
        frame.DrawFrame(*dc, &view, 1);
        frame.DrawFrame(*dc, &view, 2);
        frame.EraseFrame(*dc, &view);
    }
    EXPECT_TRUE(Screen() == before);
}

TEST_F(FrameTest, MovingTheFrameDropsTheSavedPixels)
{
    view.root->show_background = true;
    TChRect frame(10, 10, 40, 30);
    auto dc = view.GetClientDC();
    frame.DrawFrame(*dc, &view, 1);
    ASSERT_FALSE(frame.GetSavedPixels().empty());
    // The saved pixels belong to the old place; put back after the move they would land 5 pixels
    // off.
    frame.Offset(5, 5);
    EXPECT_TRUE(frame.GetSavedPixels().empty());
    frame.EraseFrame(*dc, &view);
    // The corner moved from 10,10 to 15,15.
    EXPECT_EQ(dc->GetPixel(15, 15), view.root->background) << "nothing to restore: the outline is painted";
    frame.Set(0, 0, 5, 5);
    EXPECT_TRUE(frame.GetSavedPixels().empty());
}

TEST_F(FrameTest, StylesAndTheEraseWithoutABackgroundPicture)
{
    TChRect frame(10, 10, 40, 30);
    auto dc = view.GetClientDC();
    frame.DrawFrame(*dc, &view, 1);
    EXPECT_TRUE(frame.GetSavedPixels().empty()) << "nothing saved without a background picture";
    // Right and bottom are exclusive, so the last column is 39 and the last row 29. The left
    // corners are white; the bottom row is already grey at x = 11.
    EXPECT_EQ(dc->GetPixel(10, 29), TColor::White);
    EXPECT_EQ(dc->GetPixel(10, 10), TColor::White);
    EXPECT_EQ(dc->GetPixel(39, 10), TColor::Gray);
    EXPECT_EQ(dc->GetPixel(39, 29), TColor::Gray);
    EXPECT_EQ(dc->GetPixel(11, 29), TColor::Gray);
    frame.EraseFrame(*dc, &view);
    for (TPoint p : frame.BorderPixels())
        EXPECT_EQ(dc->GetPixel(p), view.root->background);

    TChRect dotted(50, 50, 80, 70);
    dotted.DrawFrame(*dc, &view, 2);
    // Each channel is 255 minus that of the background 0, 128, 255. The pattern pixel at 50,50 is
    // 50, 50, 196, whose own inverse would be 205, 205, 59.
    TColor inverse(255, 127, 0);
    EXPECT_EQ(dc->GetPixel(50, 50), inverse);
    EXPECT_EQ(dc->GetBkMode(), OPAQUE) << "the background mode is restored";
    // The 30 x 20 border has 96 points, so between 1 and 95 must be inverted.
    int inverted = 0;
    for (TPoint p : dotted.BorderPixels())
        inverted += dc->GetPixel(p) == inverse;
    EXPECT_GT(inverted, 0);
    EXPECT_LT(inverted, int(dotted.BorderPixels().size())) << "dotted, not solid";
}
