/*
 * Tests GIF reading and writing through pixels that are known exactly. The reader tests describe a
 * GIF field by field in a TRawGif, turn it into bytes with Write and compare the decoded screen,
 * palette and transparency outputs. The writer tests start from an ImgDib, encode it with
 * EncodeGif or ImgXWriteDIB and read the result back, so they depend on the reader being right.
 * When a reader test and a writer test fail together, look at the reader first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "outside/gif_reader.h"
#include "outside/gif_writer.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

const uint32_t kRed = Argb(255, 255, 0, 0), kGreen = Argb(255, 0, 255, 0), kBlue = Argb(255, 0, 0, 255);
const uint32_t kClearMagenta = Argb(0, 255, 0, 255);

// A 3-by-2 GIF over the four colours, magenta (index 3) transparent when asked.
TRawGif SmallGif(bool transparent)
{
    TRawGif gif;
    gif.screen_width = gif.width = 3;
    gif.screen_height = gif.height = 2;
    gif.colours = FourColours();
    gif.transparent = transparent ? 3 : NO_TRANSPARENT_COLOR;
    // Row 0 holds indices 0, 1, 2 and row 1 holds 3, 3, 0, so magenta lies at (0, 1) and (1, 1).
    gif.indices = { 0, 1, 2, 3, 3, 0 };
    return gif;
}

// Passes the caller's variables straight through, so a test can preset them and see what the
// reader left there.
std::unique_ptr<ImgDib> Read(const std::string& bytes, bool& transparent, uint8_t& index)
{
    return ReadGifBytes(bytes, transparent, index);
}

// For tests that look only at the pixels; the transparency outputs are dropped.
std::unique_ptr<ImgDib> Read(const std::string& bytes)
{
    bool transparent = false;
    uint8_t index = 0;
    return ReadGifBytes(bytes, transparent, index);
}

} // namespace

TEST(GifReader, ReportsTheTransparentColourAndKeepsItsRgb)
{
    TempDir dir;
    bool transparent = false;
    uint8_t index = 0;
    auto dib = ReadGifImage(dir.Write("t.gif", SmallGif(true).Write()), transparent, index);
    ASSERT_TRUE(dib);
    EXPECT_TRUE(transparent);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(dib->width, 3);
    EXPECT_EQ(dib->height, 2);
    ASSERT_EQ(dib->palette.size(), 4u);
    // Transparency clears the alpha but not the colour: both the palette entry and the pixels
    // still say 255, 0, 255.
    EXPECT_EQ(dib->palette[3], TColor(255, 0, 255));
    EXPECT_EQ(dib->pixels, (std::vector<uint32_t> { kRed, kGreen, kBlue, kClearMagenta, kClearMagenta, kRed }));
}

TEST(GifReader, WithoutTransparencyEveryPixelIsOpaque)
{
    // Both start at values the reader must overwrite; a reader that set them only for transparent
    // pictures would leave true and 9 behind.
    bool transparent = true;
    uint8_t index = 9;
    auto dib = Read(SmallGif(false).Write(), transparent, index);
    ASSERT_TRUE(dib);
    EXPECT_FALSE(transparent);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(dib->Pixel(0, 1), Argb(255, 255, 0, 255));
}

TEST(GifReader, RefusesOtherPicturesAndMissingFiles)
{
    TempDir dir;
    bool transparent = true;
    uint8_t index = 0;
    // The name ends in .gif but the content is a PNG, so the refusal has to come from the bytes.
    // The flag started as true and must be reset even though no picture is returned.
    EXPECT_EQ(ReadGifImage(dir.Write("p.gif", EncodeWithPixbuf(SixColours(), "png")), transparent, index), nullptr);
    EXPECT_FALSE(transparent);
    EXPECT_EQ(ReadGifImage(dir.File("none.gif"), transparent, index), nullptr);
}

TEST(GifReader, PlacesInterlacedRowsInOrder)
{
    TRawGif gif;
    gif.screen_width = gif.width = 1;
    gif.screen_height = gif.height = 10;
    gif.colours = FourColours();
    gif.interlace = true;
    // Stored order of rows 0..9: 0, 8, 4, 2, 6, 1, 3, 5, 7, 9; row y gets colour y % 3.
    for (int row : { 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 })
        gif.indices.push_back(GifPixelType(row % 3));
    // A reader that left the rows in stored order would show row 8 as row 1, blue (8 % 3 = 2)
    // instead of green.
    auto dib = Read(gif.Write());
    ASSERT_TRUE(dib);
    const uint32_t colours[] = { kRed, kGreen, kBlue };
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(dib->Pixel(0, y), colours[y % 3]) << "row " << y;
}

TEST(GifReader, PutsThePictureOnItsScreenAndClipsIt)
{
    struct Case {
        const char* name;
        // With index 0 transparent, the uncovered screen is expected in that entry's red with
        // alpha 0, although the background still names entry 2, blue.
        int transparent;
        uint32_t outside; // what the screen shows where the picture is not
    } cases[] = {
        { "background colour", NO_TRANSPARENT_COLOR, kBlue },
        { "transparent colour", 0, Argb(0, 255, 0, 0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRawGif gif;
        gif.screen_width = 3;
        gif.screen_height = 2;
        gif.background = 2;
        gif.colours = FourColours();
        gif.transparent = c.transparent;
        gif.left = 2, gif.top = 1, gif.width = 2, gif.height = 2; // reaches past the screen
        // The 2-by-2 picture starts at (2, 1) on a 3-by-2 screen, so only its first pixel, index
        // 1, is visible. The three pixels of index 3 fall at (3, 1), (2, 2) and (3, 2) and must be
        // dropped, not wrapped into another row.
        gif.indices = { 1, 3, 3, 3 };
        auto dib = Read(gif.Write());
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->width, 3);
        EXPECT_EQ(dib->height, 2);
        EXPECT_EQ(dib->pixels, (std::vector<uint32_t> { c.outside, c.outside, c.outside, c.outside, c.outside, kGreen }));
    }
}

TEST(GifReader, IndicesBeyondTheColourTableStayInBounds)
{
    TRawGif gif = SmallGif(false);
    // Only red and green remain in the table. Index 2 must then read as opaque black and index 3,
    // being transparent, as black with alpha 0. The palette grows to four entries so that the
    // reported index 3 can be looked up in it.
    gif.colours.resize(2);
    gif.transparent = 3; // beyond the table too: still reported, with an entry of its own
    gif.indices = { 0, 1, 2, 3, 3, 2 };
    bool transparent = false;
    uint8_t index = 0;
    auto dib = Read(gif.Write(), transparent, index);
    ASSERT_TRUE(dib);
    EXPECT_TRUE(transparent);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(dib->palette.size(), 4u);
    const uint32_t black = Argb(255, 0, 0, 0), clear = Argb(0, 0, 0, 0);
    EXPECT_EQ(dib->pixels, (std::vector<uint32_t> { kRed, kGreen, black, clear, clear, black }));
}

TEST(GifReader, RefusesAPictureBeyondTheSizeLimit)
{
    // Tries the largest side that is accepted and the first that is refused, with a single row to
    // keep the data small.
    for (int width : { kImgMaxSide, kImgMaxSide + 1 }) {
        SCOPED_TRACE(width);
        TRawGif gif;
        gif.screen_width = gif.width = width;
        gif.screen_height = gif.height = 1;
        gif.colours = FourColours();
        gif.indices.assign(size_t(width), 1);
        EXPECT_EQ(Read(gif.Write()) != nullptr, width <= kImgMaxSide);
    }
}

TEST(GifWriter, RoundTripsUpTo256ExactColours)
{
    // 256 different colours, white, black and pure blue among them; a quantiser of 5 bits per
    // channel would turn white into 248,248,248.
    ImgDib dib = MakeDib(16, 16, {});
    for (int i = 0; i < 256; ++i)
        dib.pixels.push_back(Argb(255, i, 255 - i, (i * 37) % 256));
    // The 256 colours stay distinct after these replacements: red equals i in the ramp, so only
    // the replaced pixel 0 had red 0, and the ramp's pixel with red 255 has green 0, unlike white.
    dib.pixels[0] = Argb(255, 255, 255, 255);
    dib.pixels[1] = Argb(255, 0, 0, 255);
    dib.pixels[2] = Argb(255, 0, 0, 0);
    TempDir dir;
    ASSERT_EQ(ImgXWriteDIB(dir.File("out.gif"), "GIF", dib), 1);
    bool transparent = true;
    uint8_t index = 0;
    auto back = ReadGifImage(dir.File("out.gif"), transparent, index);
    ASSERT_TRUE(back);
    // The colours need the whole table of 256, so an entry set aside for transparency would cost
    // one of them.
    EXPECT_FALSE(transparent);
    EXPECT_EQ(back->width, 16);
    EXPECT_EQ(back->pixels, dib.pixels);
}

TEST(GifWriter, WritesLittleOpacityAsTheTransparentColour)
{
    ImgDib dib = SixColours();
    dib.pixels[1] = Argb(0, 1, 2, 3);
    dib.pixels[3] = Argb(127, 200, 200, 200);
    dib.pixels[5] = Argb(128, 10, 130, 250); // half opaque or more: a colour of its own
    std::string bytes;
    ASSERT_TRUE(EncodeGif(dib, bytes));
    bool transparent = false;
    uint8_t index = 0;
    auto back = Read(bytes, transparent, index);
    ASSERT_TRUE(back);
    ASSERT_TRUE(transparent);
    // Pixels 1 and 3 share one transparent entry, which here has the colour of pixel 1. The 200,
    // 200, 200 of pixel 3 is lost, while pixel 5, at alpha 128, comes back fully opaque.
    EXPECT_EQ(back->palette[index], TColor(1, 2, 3));
    EXPECT_EQ(back->pixels, (std::vector<uint32_t> { dib.pixels[0], Argb(0, 1, 2, 3), dib.pixels[2], Argb(0, 1, 2, 3),
                                                     dib.pixels[4], Argb(255, 10, 130, 250) }));
}

TEST(GifWriter, ManyColoursGetANearbyPalette)
{
    // 4096 colours in a smooth ramp must come back close, not at 5 bits per channel only.
    ImgDib dib = MakeDib(64, 64, {});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            dib.pixels.push_back(Argb(255, x * 4, y * 4, 128));
    std::string bytes;
    ASSERT_TRUE(EncodeGif(dib, bytes));
    auto back = Read(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->pixels.size(), dib.pixels.size());
    int worst = 0;
    // Compares blue, green and red in turn; alpha is left out.
    for (size_t i = 0; i < dib.pixels.size(); ++i)
        for (int shift : { 0, 8, 16 })
            worst = std::max(worst, std::abs(int(dib.pixels[i] >> shift & 0xFF) - int(back->pixels[i] >> shift & 0xFF)));
    // With 256 entries for 4096 colours, each entry serves 16 on average. An ideal block of 4 by 4
    // neighbours spans 12 per channel, so its mean is at most 6 away from a member; 8 leaves a
    // little room.
    EXPECT_LE(worst, 8);
}

TEST(GifWriter, RefusesWhatItCannotWrite)
{
    TempDir dir;
    // Starts non-empty to show that a refusal also clears the output.
    std::string bytes = "x";
    EXPECT_FALSE(EncodeGif(MakeDib(0, 0, {}), bytes));
    EXPECT_TRUE(bytes.empty());
    // A 2-by-2 bitmap needs four pixels and this one has a single one, so encoding it would read
    // past the end.
    EXPECT_FALSE(EncodeGif(MakeDib(2, 2, { 0 }), bytes));
    EXPECT_EQ(ImgXWriteDIB(dir.File("a.png"), "png", SixColours()), 0);
    EXPECT_EQ(ImgXWriteDIB(dir.File("no/such/folder/a.gif"), "gif", SixColours()), 0);
}
