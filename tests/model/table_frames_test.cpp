/*
 * Checks the pixels that a table paints for its frame and cell lines. Each test builds a table
 * below the page root, sets its border, spacing and padding, creates the grid, fills it, lays it
 * out and only then paints it into a bitmap. The bitmap is compared with single expected colors,
 * with a stored image, or with a second painting of the same table through small clip rectangles.
 */
#include <gtest/gtest.h>

#include "platform/brush.h"
#include "platform/dc.h"
#include "tests/model/test_tables.h"
#include "tests/support/golden.h"

// A one-cell table with border 1, spacing 2 and padding 1. Its bands: top 18 17 57 18, bottom
// 17 36 56 39, left 17 17 18 38, right 54 18 57 39; the cell's lines: top 22 18 53 21, bottom
// 18 33 50 37 (last row), left 18 18 22 33, right 50 21 53 35.
TEST_F(TableTest, FramePixelsByBorderAndBackground)
{
    const TColor blue(0, 0, 255);
    struct Case {
        const char* name;
        int border;
        TColor background;
        // Points are chosen on the lines and beside them. In the white bevel case the right band
        // covers x 54 to 56, yet only 56 is gray and 55 stays white. Ghost lines take the inverse
        // of the page color, so blue 0, 0, 255 gives 255, 255, 0.
        struct Pixel {
            int x, y;
            TColor color;
        };
        std::vector<Pixel> pixels;
    } cases[] = {
        { "bevel on a white page", 1, TColor::White,
          { { 30, 17, TColor::LtGray }, { 56, 17, TColor::Gray }, { 30, 38, TColor::Gray }, { 17, 30, TColor::LtGray },
            { 56, 30, TColor::Gray }, { 55, 30, TColor::White }, { 30, 20, TColor::Gray }, { 30, 35, TColor::LtGray },
            { 30, 37, TColor::White }, { 20, 27, TColor::Gray }, { 53, 27, TColor::LtGray } } },
        { "bevel on another page", 1, blue,
          { { 30, 17, TColor::White }, { 56, 17, TColor::Gray }, { 17, 30, TColor::White }, { 30, 35, TColor::White },
            { 20, 27, TColor::Gray }, { 53, 27, TColor::White } } },
        { "absent border draws the bevel", -1, TColor::White,
          { { 30, 17, TColor::LtGray }, { 30, 38, TColor::Gray }, { 30, 20, TColor::Gray } } },
        { "ghost lines on a black page", 0, TColor::Black,
          { { 30, 17, TColor::Black }, { 30, 38, TColor::White }, { 54, 30, TColor::White }, { 17, 30, TColor::Black },
            { 30, 18, TColor::White }, { 18, 25, TColor::White }, { 18, 36, TColor::White }, { 53, 27, TColor::Black },
            { 30, 20, TColor::Black } } },
        { "ghost lines on a blue page", 0, blue, { { 30, 38, TColor(255, 255, 0) }, { 30, 18, TColor(255, 255, 0) } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = AddTable(root());
        table->SetTableType(TableType::Float);
        table->SetTableWidth(-1);
        table->SetBorder(c.border);
        table->SetCellSpacing(2);
        table->SetCellPadding(1);
        table->CreateGrid(1, 1);
        Fill(table, 20, 20, 10);
        Layout(table, 0, 200);
        // The points above hold only for this geometry. The check runs for every case, so it also
        // shows that borders of 0 and -1 take the same room as a border of 1; a changed layout
        // stops here instead of failing pixel by pixel.
        ASSERT_EQ(RectText(table->GetPieces()[1]->GetRect()), "17 36 56 39");
        TBitmap bitmap = PaintTable(view, table, c.background, 80, 60);
        TMemoryDC dc(bitmap);
        for (auto& p : c.pixels)
            EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << p.x << ", " << p.y;
    }
}

TEST_F(TableTest, FramesGolden)
{
    struct Case {
        const char* name;
        int border;
        TColor background;
    } cases[] = { { "table-bevel", 3, TColor::White }, { "table-ghost", 0, TColor(0, 0, 128) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = AddTable(root());
        table->SetTableType(TableType::Float);
        table->SetTableWidth(-1);
        table->SetBorder(c.border);
        table->SetCellSpacing(2);
        table->SetCellPadding(2);
        table->CreateGrid(2, 2);
        std::vector<TContent*> contents = Fill(table, 20, 20, 8);
        // The second cell makes the first row 16 high where the first cell needs 8, which leaves
        // room for its bottom alignment to show in the image.
        contents[1]->line_ = 16;
        table->GetCells()[0]->SetVAlign(CellAlign::Bottom);
        Layout(table, 0, 200);
        ExpectGolden(PaintTable(view, table, c.background, 110, 80), "tests/model/golden", c.name);
    }
}

// The frames painted through clip rectangles, in squares of every size, give the pixels of painting
// them whole; a border or spacing as large as a page can write only paints what the page holds.
TEST_F(TableTest, FramesPaintOnlyWithinTheClip)
{
    // Paints the table once for each square of the given size. Paint is handed the whole area each
    // time, so the clip of the device context alone limits what is drawn.
    auto paint = [&](TSOTable* table, int strip) {
        TBitmap bitmap(110, 80);
        TMemoryDC dc(bitmap);
        dc.FillRect(TRect(0, 0, 110, 80), TBrush(TColor::White));
        for (int top = 0; top < 80; top += strip) {
            for (int left = 0; left < 110; left += strip) {
                const TRect part(left, top, left + strip, top + strip);
                // The clip can only be narrowed. Without restoring it, the second square would be
                // intersected with the first and nothing more would appear.
                const int saved = dc.SaveDC();
                dc.IntersectClipRect(part);
                table->Paint(dc, TRect(0, 0, 110, 80));
                dc.RestoreDC(saved);
            }
        }
        return bitmap;
    };
    struct Case {
        const char* name;
        int border, spacing, padding;
    } cases[] = { { "bevel", 3, 2, 2 }, { "ghost", 0, 2, 2 }, { "absent", -1, -1, -1 },
                  { "as large as a page writes", INT32_MAX, INT32_MIN, INT32_MAX } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSOTable* table = AddTable(root());
        table->SetTableType(TableType::Float);
        table->SetTableWidth(-1);
        table->SetBorder(c.border);
        table->SetCellSpacing(c.spacing);
        table->SetCellPadding(c.padding);
        table->CreateGrid(2, 2);
        Fill(table, 20, 20, 8);
        Layout(table, 0, 200);
        // A square of 110 covers the 110 by 80 bitmap in a single pass and serves as the
        // reference. A size of 40 needs six passes, the outer ones reaching past the bitmap's
        // edge.
        const TBitmap whole = paint(table, 110);
        for (int strip : { 3, 9, 40 })
            EXPECT_TRUE(paint(table, strip) == whole) << strip;
        // Extreme values are not cut down when they are set, so the table still reports what the
        // page gave.
        EXPECT_EQ(table->GetBorder(), c.border) << "kept as written";
        EXPECT_EQ(table->GetCellSpacing(), c.spacing);
    }
}
