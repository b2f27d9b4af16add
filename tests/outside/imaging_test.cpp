/*
 * Exercises the imaging functions from opening a picture to drawing it. Pictures come in as
 * encoded bytes, as files in a temporary folder or as a ready bitmap through ImgFromDIB, and each
 * route yields an ImgImage whose dib holds the ARGB pixels to compare. Palette reduction, cutting
 * out a part and drawing then work from that image. An image is released with ImgClose, which
 * TImage does on leaving a scope, and refusals show up as null or false.
 */
#include <gtest/gtest.h>

#include <memory>

#include "outside/imaging.h"
#include "platform/dc.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

// Lets unique_ptr release an image through ImgClose, also when a failed ASSERT leaves the test
// early.
struct TImageCloser {
    void operator()(ImgImage* image) const { ImgClose(image); }
};
using TImage = std::unique_ptr<ImgImage, TImageCloser>;

void ExpectSamePixels(const ImgDib& actual, const ImgDib& expected)
{
    // A failed ASSERT returns from this helper only, which keeps the loops from asking for pixels
    // outside a smaller picture; the calling test carries on.
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            EXPECT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << "," << y;
}

} // namespace

TEST(Imaging, StartsWithDecodersAvailable)
{
    EXPECT_TRUE(ImgInit());
    ImgShutdown();
}

TEST(Imaging, OpensEveryCommonFormatByContentWhateverTheExtension)
{
    TempDir dir;
    const ImgDib six = SixColours();
    struct Case { const char* format; const char* file; bool exact; } cases[] = {
        { "png", "a.png", true },
        { "bmp", "b.bmp", true },
        { "png", "png-named.gif", true },
        { "jpeg", "c.jpg", false }, // lossy: only the size and full opacity are known
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TImage image(ImgOpenSolo(dir.Write(c.file, EncodeWithPixbuf(six, c.format))));
        ASSERT_TRUE(image);
        ImgInfo info = ImgGetInfo(image.get());
        EXPECT_EQ(info.width, 3);
        EXPECT_EQ(info.height, 2);
        // Zero colours means the picture has no palette, as the empty palette on the next line
        // confirms; a reduced picture reports its number of entries instead.
        EXPECT_EQ(info.colors, 0);
        EXPECT_EQ(ImgGetPalette(image.get()).GetNumEntries(), 0);
        if (c.exact)
            ExpectSamePixels(image->dib, six);
        for (uint32_t p : image->dib.pixels)
            EXPECT_EQ(p >> 24, 0xFFu);
    }
}

TEST(Imaging, OpensAPictureItsDecoderCompletesBeforeAnnouncingIt)
{
    // The values "2 1 2 1" say 2 wide, 1 high, 2 colours and 1 character per pixel, so the row
    // "ab" is one red pixel and one blue.
    const char* xpm = "/* XPM */\nstatic char* p[] = { \"2 1 2 1\", \"a c #FF0000\", \"b c #0000FF\", \"ab\" };\n";
    TImage image(ImgOpenBytes(xpm));
    ASSERT_TRUE(image);
    ExpectSamePixels(image->dib, MakeDib(2, 1, { Argb(255, 255, 0, 0), Argb(255, 0, 0, 255) }));
}

TEST(Imaging, OpensGifsThroughTheGeneralDecoderWithTheirTransparency)
{
    TRawGif gif;
    gif.screen_width = gif.width = 2;
    gif.screen_height = gif.height = 1;
    gif.colours = FourColours();
    gif.transparent = 3;
    gif.indices = { 3, 1 };
    TImage image(ImgOpenBytes(gif.Write()));
    ASSERT_TRUE(image);
    // Only the alpha is checked here, so the colour under a transparent pixel is left open on this
    // route, unlike with ReadGifImage.
    EXPECT_EQ(image->dib.Pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(image->dib.Pixel(1, 0), Argb(255, 0, 255, 0));
}

TEST(Imaging, KeepsPartialAlphaOfPng)
{
    ImgDib dib = MakeDib(2, 1, { Argb(128, 10, 20, 30), Argb(0, 0, 0, 0) });
    TImage image(ImgOpenBytes(EncodeWithPixbuf(dib, "png", true)));
    ASSERT_TRUE(image);
    // Colours must come back unmultiplied: scaled by alpha 128, the first pixel would read about
    // 5, 10, 15 instead of 10, 20, 30.
    ExpectSamePixels(image->dib, dib);
}

TEST(Imaging, RefusesMissingUnreadableAndNonPictureFiles)
{
    TempDir dir;
    for (const std::string& path : { dir.File("missing.png"), dir.Path(), dir.Write("page.htm", "<HTML></HTML>"),
                                     dir.Write("empty.png", "") }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ImgOpenSolo(path), nullptr);
    }
}

TEST(Imaging, SizeLimits)
{
    struct Case { int64_t width, height; bool allowed; } cases[] = {
        { 1, 1, true },
        { 0, 1, false },
        { 1, -1, false },
        { kImgMaxSide, 1, true },
        { kImgMaxSide + 1, 1, false },
        { 1, kImgMaxSide + 1, false },
        { kImgMaxSide, kImgMaxPixels / kImgMaxSide, true },
        { kImgMaxSide, kImgMaxPixels / kImgMaxSide + 1, false }, // each side allowed, too many pixels
        { int64_t(1) << 40, int64_t(1) << 40, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // In the last case the product would be 2 to the power of 80, which does not fit in 64
        // bits. The sides therefore have to be judged before they are multiplied, or the wrapped
        // product could pass as small.
        EXPECT_EQ(ImgSizeAllowed(c.width, c.height), c.allowed);
    }
}

TEST(Imaging, RefusesADecodablePictureBeyondTheSizeLimit)
{
    for (int width : { kImgMaxSide, kImgMaxSide + 1 }) {
        SCOPED_TRACE(width);
        // A single row reaches the side limit with few pixels, so the refusal is about the side
        // and not the area.
        ImgDib dib = MakeDib(width, 1, std::vector<uint32_t>(size_t(width), Argb(255, 1, 2, 3)));
        TImage image(ImgOpenBytes(EncodeWithPixbuf(dib, "png")));
        EXPECT_EQ(image != nullptr, width <= kImgMaxSide);
    }
}

TEST(Imaging, ReducesColoursToAPaletteKeepingAlpha)
{
    TImage six(ImgFromDIB(std::make_unique<ImgDib>(SixColours())));
    ASSERT_TRUE(six);
    six->dib.pixels[4] = Argb(0, 0, 0, 0); // a transparent pixel does not count as a colour

    TImage exact(ImgReduceColors(six.get(), 256, 0));
    ASSERT_TRUE(exact);
    // Six opaque colours less the one just made transparent leave five, few enough to be kept
    // exactly.
    EXPECT_EQ(ImgGetInfo(exact.get()).colors, 5);
    for (size_t i = 0; i < six->dib.pixels.size(); ++i) {
        // For the transparent pixel only the alpha counts; its colour may be whatever the palette
        // offers.
        if (i == 4)
            EXPECT_EQ(exact->dib.pixels[i] >> 24, 0u);
        else
            EXPECT_EQ(exact->dib.pixels[i], six->dib.pixels[i]);
    }

    TImage two(ImgReduceColors(six.get(), 2, 20));
    ASSERT_TRUE(two);
    std::vector<TColor> palette = ImgGetPalette(two.get()).GetEntries();
    ASSERT_EQ(palette.size(), 2u);
    for (size_t i = 0; i < two->dib.pixels.size(); ++i) {
        uint32_t p = two->dib.pixels[i];
        // Reduction replaces colours but carries each pixel's alpha over from the source, so the
        // transparent pixel stays transparent even with two colours.
        EXPECT_EQ(p >> 24, six->dib.pixels[i] >> 24);
        TColor c(int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF);
        EXPECT_TRUE(c == palette[0] || c == palette[1]);
    }

    // The values just outside the accepted range of 1 to 256; an 8-bit index cannot address a
    // 257th entry.
    for (int colors : { 0, 257 })
        EXPECT_EQ(ImgReduceColors(six.get(), colors, 0), nullptr);
    EXPECT_EQ(ImgReduceColors(nullptr, 256, 0), nullptr);
}

TEST(Imaging, GetsTheBitmapOfAPartOfThePicture)
{
    TImage image(ImgFromDIB(std::make_unique<ImgDib>(SixColours())));
    // Right and bottom are exclusive, so 0, 0, 3, 2 covers the whole 3-by-2 picture.
    auto whole = ImgGetDIB(image.get(), TRect(0, 0, 3, 2));
    ASSERT_TRUE(whole);
    ExpectSamePixels(*whole, SixColours());

    auto corner = ImgGetDIB(image.get(), TRect(2, 1, 10, 10)); // clipped to the picture
    ASSERT_TRUE(corner);
    ExpectSamePixels(*corner, MakeDib(1, 1, { SixColours().Pixel(2, 1) }));

    // Starts at column 3, just past the last column, so clipping leaves nothing and the result is
    // null, not an empty bitmap.
    EXPECT_EQ(ImgGetDIB(image.get(), TRect(3, 0, 5, 2)), nullptr);
    EXPECT_EQ(ImgGetDIB(nullptr, TRect(0, 0, 3, 2)), nullptr);
}

TEST(Imaging, RefusesInconsistentBitmaps)
{
    EXPECT_EQ(ImgFromDIB(nullptr), nullptr);
    // Three pixels cannot fill 3 by 2; accepting them would let later reads run past the end.
    EXPECT_EQ(ImgFromDIB(std::make_unique<ImgDib>(MakeDib(3, 2, { 0, 0, 0 }))), nullptr);
    EXPECT_EQ(ImgFromDIB(std::make_unique<ImgDib>(MakeDib(0, 0, {}))), nullptr);
    EXPECT_EQ(ImgGetInfo(nullptr).width, 0);
    ImgClose(nullptr);
}

TEST(Imaging, DrawsThePictureStretchedWithItsColoursAsTheyAre)
{
    ImgDib dib = SixColours();
    dib.pixels[0] = Argb(0, 255, 0, 255); // a transparent key pixel keeps its colour when drawn
    TImage image(ImgFromDIB(std::make_unique<ImgDib>(dib)));
    TBitmap target(8, 5);
    TMemoryDC dc(target);
    EXPECT_TRUE(ImgCreateDDB(image.get(), dc));
    // The 3-by-2 source fills 6 by 4 target pixels, so each source pixel becomes a 2-by-2 block.
    ASSERT_TRUE(ImgDrawImage(image.get(), dc, TRect(1, 1, 7, 5), TRect(0, 0, 3, 2)));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            bool inside = x >= 1 && x < 7 && y >= 1;
            // Target (6, 4) maps to source (5 / 2, 3 / 2) = (2, 1). Column 0, column 7 and row 0
            // lie outside the rectangle and must keep the black of the new bitmap.
            uint32_t p = inside ? dib.Pixel((x - 1) / 2, (y - 1) / 2) : 0;
            EXPECT_EQ(target.GetPixel(x, y), TColor(int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF));
        }
    }
}

TEST(Imaging, DrawsAPartWithoutPreparingFirst)
{
    TImage image(ImgFromDIB(std::make_unique<ImgDib>(SixColours())));
    TBitmap target(2, 1);
    TMemoryDC dc(target);
    // No ImgCreateDDB call comes first, so drawing must manage without it. The source rectangle
    // picks the last two pixels of the bottom row at their own size.
    ASSERT_TRUE(ImgDrawImage(image.get(), dc, TRect(0, 0, 2, 1), TRect(1, 1, 3, 2)));
    EXPECT_EQ(target.GetPixel(0, 0), TColor(0, 0, 0));
    EXPECT_EQ(target.GetPixel(1, 0), TColor(10, 130, 250));
    // A target of zero width is reported as a failure, not as a drawing that succeeded with
    // nothing to do.
    EXPECT_FALSE(ImgDrawImage(image.get(), dc, TRect(0, 0, 0, 1), TRect(0, 0, 3, 2)));
    EXPECT_FALSE(ImgDrawImage(nullptr, dc, TRect(0, 0, 2, 1), TRect(0, 0, 3, 2)));
    EXPECT_FALSE(ImgCreateDDB(nullptr, dc));
}
