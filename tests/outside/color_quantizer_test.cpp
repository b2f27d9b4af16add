/*
 * Checks colour reduction on small pixel lists with known answers. QuantizeColors turns ARGB
 * pixels into a palette and one index per pixel, and looking an index up in the palette gives the
 * colour that stands for that pixel. The inputs cover clustering, exact colours and no visible
 * pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "outside/color_quantizer.h"
#include "tests/outside/picture_fixtures.h"

TEST(ColorQuantizer, SplitsWhereTheColoursFallApartAndWeighsByPixels)
{
    // Two clusters far apart on the green axis; the darker one has three pixels of one colour.
    std::vector<uint32_t> pixels = { Argb(255, 100, 10, 50), Argb(255, 104, 14, 50), Argb(255, 104, 14, 50),
                                     Argb(255, 104, 14, 50), Argb(255, 100, 200, 52), Argb(255, 102, 204, 50),
                                     Argb(50, 0, 0, 0) }; // too faint to count, still mapped
    TQuantized q = QuantizeColors(pixels, 2);
    ASSERT_EQ(q.palette.size(), 2u);
    // Sorting breaks the link between indices and palette, so from here on the indices are
    // compared only with one another.
    std::sort(q.palette.begin(), q.palette.end(), [](TColor a, TColor b) { return a.Green() < b.Green(); });
    // The mean weighs repeats: red is (100 + 3 * 104) / 4 = 103.
    EXPECT_EQ(q.palette[0], TColor(103, 13, 50));
    EXPECT_EQ(q.palette[1], TColor(101, 202, 51));
    ASSERT_EQ(q.indices.size(), pixels.size());
    EXPECT_EQ(q.indices[0], q.indices[3]);
    EXPECT_EQ(q.indices[4], q.indices[5]);
    EXPECT_NE(q.indices[0], q.indices[4]);
    EXPECT_EQ(q.indices[6], q.indices[0]); // black lies nearer the dark cluster
}

TEST(ColorQuantizer, KeepsFewColoursExactlyAndAlwaysGivesAnEntry)
{
    std::vector<uint32_t> pixels = { Argb(255, 255, 255, 255), Argb(255, 0, 0, 255), Argb(255, 255, 255, 255) };
    TQuantized q = QuantizeColors(pixels, 2);
    ASSERT_EQ(q.palette.size(), 2u);
    for (size_t i = 0; i < pixels.size(); ++i) {
        TColor c = q.palette[q.indices[i]];
        EXPECT_EQ(Argb(255, c.Red(), c.Green(), c.Blue()), pixels[i]);
    }

    // With no visible pixel, a black entry still gives index 0 something to name.
    TQuantized none = QuantizeColors(std::vector<uint32_t> { Argb(0, 9, 9, 9) }, 256);
    EXPECT_EQ(none.palette, std::vector<TColor> { TColor::Black });
    EXPECT_EQ(none.indices, std::vector<uint8_t> { 0 });
}
