/*
 * Tests picture loading from file to bitmap: a case writes bytes into a temporary folder, loads
 * them through a CMyImage on a test view, and checks the result flag, the status, the detached
 * bitmaps and their size. A load that finds no usable picture is expected to end in a placeholder,
 * except in Plain mode, where it fails. The placeholders come from files named in the settings
 * file or from built-in resources. The settings path is handed to the static Startup and so
 * outlives one image, which is why the fixture restarts the library before each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "model/my_image.h"
#include "outside/gif_reader.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "resources/bitmaps.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_page.h"

namespace {

// The library started with a settings file of its own in a private program folder.
class MyImageTest : public testing::Test {
protected:
    // Shutdown comes first because the started state is static and may still point at the previous
    // test's folder. Startup gets only a path here; tests that need keys write them later.
    void SetUp() override
    {
        CMyImage::Shutdown();
        CMyImage::Startup(ini);
    }

    // What one load leaves behind, kept after the CMyImage itself is gone. The bitmaps are shared
    // pointers, so a test can tell by comparing them whether two loads gave the very same object.
    struct TLoaded {
        bool ok = false;
        int status = 0;
        std::shared_ptr<const TBitmap> picture, mask;
        int width = 0, height = 0;
    };
    TLoaded Load(const std::string& path, int mode)
    {
        CMyImage image(&view, mode);
        TLoaded out;
        out.ok = image.Load(path);
        out.status = image.GetStatus();
        // Detach fills the four outputs through its reference parameters. The shared pointers keep
        // the bitmaps alive when image is destroyed at the return.
        image.Detach(out.picture, out.mask, out.width, out.height);
        return out;
    }

    TempDir dir;
    // Built from dir, so it must be declared after it. Its folder, program, is also where
    // placeholder files are looked for.
    std::string ini = dir.File("program/vexu.ini");
    TTestView view;
};

// A 3 by 2 GIF whose palette holds the same magenta twice, as entries 1 and 3. With transparent =
// 3 only index 3 is see-through, so a mask made by comparing colours instead of indices would
// wrongly cover the pixels of entry 1 too.
TRawGif SmallGif(int transparent)
{
    TRawGif gif;
    gif.screen_width = gif.width = 3;
    gif.screen_height = gif.height = 2;
    gif.colours = { { 255, 0, 0 }, { 255, 0, 255 }, { 0, 0, 255 }, { 255, 0, 255 } };
    gif.transparent = transparent;
    // Row by row: 0 1 3 above 3 2 1, which puts entry 3 at (2, 0) and (0, 1).
    gif.indices = { 0, 1, 3, 3, 2, 1 };
    return gif;
}

// Compares inside one boolean, so a failure says only that the bitmaps differ and prints none of
// their contents.
void ExpectSameBitmap(const TBitmap& actual, const TBitmap& expected)
{
    EXPECT_TRUE(actual == expected);
}

} // namespace

TEST_F(MyImageTest, LoadsEveryCommonFormatWithItsSize)
{
    const ImgDib six = SixColours();
    // exact is off for the JPEG, which is lossy, and for the GIF, which has SmallGif's own
    // colours. The last case holds PNG bytes under a .gif name, so the loader must go by content
    // and not by extension.
    struct Case { const char* file; std::string bytes; bool exact; } cases[] = {
        { "a.png", EncodeWithPixbuf(six, "png"), true },
        { "a.bmp", EncodeWithPixbuf(six, "bmp"), true },
        { "a.jpg", EncodeWithPixbuf(six, "jpeg"), false },
        { "a.gif", SmallGif(NO_TRANSPARENT_COLOR).Write(), false },
        { "png-named.gif", EncodeWithPixbuf(six, "png"), true },
    };
    for (int mode : { ImageMode::Ordinary, ImageMode::Plain }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(mode));
            TLoaded loaded = Load(dir.Write(c.file, c.bytes), mode);
            EXPECT_TRUE(loaded.ok);
            // A picture that was really read gives Plain even when Ordinary was asked for: the
            // status tells the outcome, not the mode.
            EXPECT_EQ(loaded.status, ImageMode::Plain);
            EXPECT_EQ(loaded.width, 3);
            EXPECT_EQ(loaded.height, 2);
            ASSERT_TRUE(loaded.picture);
            EXPECT_EQ(loaded.picture->Size(), TSize(3, 2));
            EXPECT_FALSE(loaded.mask) << "only a GIF with a transparent colour has a mask";
            if (c.exact) {
                // The bottom right pixel. Its three channels differ, so swapping red and blue
                // would show as (250, 130, 10).
                EXPECT_EQ(loaded.picture->GetPixel(2, 1), TColor(10, 130, 250));
            }
        }
    }
}

TEST_F(MyImageTest, TransparentGifGetsAMaskOfItsTransparentPixelsOnly)
{
    // Entry 1 has the transparent entry's colour but is opaque: it must stay in the picture.
    TLoaded loaded = Load(dir.Write("t.gif", SmallGif(3).Write()), ImageMode::Ordinary);
    ASSERT_TRUE(loaded.ok);
    ASSERT_TRUE(loaded.mask);
    ASSERT_EQ(loaded.mask->Size(), TSize(3, 2));
    const TColor W = TColor::White, K = TColor::Black;
    // White marks a transparent pixel and black an opaque one: indices 0 1 3 and 3 2 1 become K K
    // W and W K K.
    const TColor expected[2][3] = { { K, K, W }, { W, K, K } };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(loaded.mask->GetPixel(x, y), expected[y][x]) << x << "," << y;
    // This pixel has index 1, so it keeps its magenta although the transparent entry has the same
    // colour.
    EXPECT_EQ(loaded.picture->GetPixel(1, 0), TColor(255, 0, 255));
}

TEST_F(MyImageTest, PlaceholdersWithoutStandInsAreTheBuiltInPicture)
{
    std::shared_ptr<const TBitmap> builtin = LoadBitmapResource(StandInPictureId);
    std::shared_ptr<const TBitmap> builtin_mask = LoadBitmapResource(StandInMaskId);
    ASSERT_TRUE(builtin && builtin_mask);
    // Pins the built-in pair first, so that the comparisons below have a known base: a transparent
    // corner and an opaque centre.
    EXPECT_EQ(builtin->Size(), TSize(32, 32));
    EXPECT_EQ(builtin_mask->GetPixel(0, 0), TColor::White);
    EXPECT_EQ(builtin_mask->GetPixel(16, 16), TColor::Black);
    // No placeholder key is set here, so each case falls back to the built-in pair and only the
    // status tells them apart. The counter case names a readable PNG, yet its own picture is not
    // shown.
    struct Case { const char* name; std::string path; int mode; int status; } cases[] = {
        { "empty name", "", ImageMode::Ordinary, ImageMode::EmptyStandIn },
        { "missing file", dir.File("gone.gif"), ImageMode::Ordinary, ImageMode::UnknownStandIn },
        { "no picture", dir.Write("text.gif", "GIF89a but not really"), ImageMode::Ordinary, ImageMode::UnknownStandIn },
        { "counter", dir.Write("c.png", EncodeWithPixbuf(SixColours(), "png")), ImageMode::Counter, ImageMode::Counter },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoaded loaded = Load(c.path, c.mode);
        // A placeholder counts as a successful load; callers have to look at the status to learn
        // that the file was not used.
        EXPECT_TRUE(loaded.ok);
        EXPECT_EQ(loaded.status, c.status);
        EXPECT_EQ(loaded.width, 32);
        EXPECT_EQ(loaded.height, 32);
        ASSERT_TRUE(loaded.picture && loaded.mask);
        ExpectSameBitmap(*loaded.picture, *builtin);
        ExpectSameBitmap(*loaded.mask, *builtin_mask);
    }
}

TEST_F(MyImageTest, StandInsNameFilesBesideTheSettingsFile)
{
    // Any folder in the value is ignored: the file is looked for beside the settings file.
    dir.Write("program/unknown.gif", SmallGif(3).Write());
    ImgDib wide = MakeDib(5, 1, std::vector<uint32_t>(5, Argb(255, 1, 2, 3)));
    dir.Write("program/empty.png", EncodeWithPixbuf(wide, "png"));
    // Both kinds of separator end the folder part, so the two values come down to unknown.gif and
    // empty.png in the program folder.
    ASSERT_TRUE(ProfileWriteString(ini, "Stand Ins", "Unknown Image", "C:\\old\\place\\unknown.gif"));
    ASSERT_TRUE(ProfileWriteString(ini, "Stand Ins", "Empty Image", "/elsewhere/empty.png"));

    TLoaded unknown = Load(dir.File("missing.jpg"), ImageMode::Ordinary);
    EXPECT_EQ(unknown.status, ImageMode::UnknownStandIn);
    EXPECT_EQ(TSize(unknown.width, unknown.height), TSize(3, 2));
    EXPECT_TRUE(unknown.mask) << "the placeholder file's own transparency";

    TLoaded empty = Load("", ImageMode::Ordinary);
    EXPECT_EQ(empty.status, ImageMode::EmptyStandIn);
    EXPECT_EQ(TSize(empty.width, empty.height), TSize(5, 1));
    EXPECT_FALSE(empty.mask);

    // The counter's key is not set: the built-in picture.
    TLoaded counter = Load("", ImageMode::Counter);
    EXPECT_EQ(TSize(counter.width, counter.height), TSize(32, 32));
}

TEST_F(MyImageTest, AStandInFileIsReadOnceWhileItStaysAsItWas)
{
    const std::string file = dir.Write("program/unknown.gif", SmallGif(3).Write());
    ASSERT_TRUE(ProfileWriteString(ini, "Stand Ins", "Unknown Image", "unknown.gif"));
    TLoaded first = Load(dir.File("a.jpg"), ImageMode::Ordinary);
    TLoaded second = Load(dir.File("b.jpg"), ImageMode::Ordinary);
    ASSERT_TRUE(first.picture && first.mask);
    // Equal pointers, not merely equal pixels: the second load shares the bitmaps that the first
    // one read.
    EXPECT_EQ(second.picture, first.picture);
    EXPECT_EQ(second.mask, first.mask);
    EXPECT_EQ(second.status, ImageMode::UnknownStandIn);
    EXPECT_EQ(TSize(second.width, second.height), TSize(3, 2));

    // Another picture written in its place is read for the next image; the earlier ones keep theirs.
    const auto written = std::filesystem::last_write_time(file);
    dir.Write("program/unknown.gif", EncodeWithPixbuf(MakeDib(5, 1, std::vector<uint32_t>(5, Argb(255, 1, 2, 3))), "png"));
    // Both writes can fall within one tick of the file system's clock, so the time is moved on by
    // a second to make the change visible.
    std::filesystem::last_write_time(file, written + std::chrono::seconds(1));
    TLoaded replaced = Load(dir.File("c.jpg"), ImageMode::Ordinary);
    EXPECT_EQ(TSize(replaced.width, replaced.height), TSize(5, 1));
    EXPECT_FALSE(replaced.mask);
    EXPECT_EQ(first.picture->Size(), TSize(3, 2));
}

TEST_F(MyImageTest, PlainLoadOfAnUnreadableFileGivesNothing)
{
    // An absent file, an undecodable one and an empty name. The empty name leaves the status at
    // Plain, while the other two set UnknownStandIn although no placeholder is loaded.
    for (std::string path : { dir.File("none.bmp"), dir.Write("junk.bmp", "BM junk"), std::string() }) {
        SCOPED_TRACE(path);
        CMyImage image(&view, ImageMode::Plain);
        EXPECT_FALSE(image.Load(path));
        EXPECT_FALSE(image.IsLoaded());
        EXPECT_EQ(image.GetStatus(), path.empty() ? ImageMode::Plain : ImageMode::UnknownStandIn);
        // With nothing loaded, saving must fail without leaving even an empty file behind.
        EXPECT_FALSE(image.SaveAsGif(dir.File("out.gif")));
        EXPECT_FALSE(FileExists(dir.File("out.gif")));
    }
}

TEST_F(MyImageTest, SavesTheLoadedPictureAsGif)
{
    CMyImage image(&view, ImageMode::Plain);
    ASSERT_TRUE(image.Load(dir.Write("a.bmp", EncodeWithPixbuf(SixColours(), "bmp"))));
    ASSERT_TRUE(image.SaveAsGif(dir.File("a.gif")));
    // Starts as true, so the check below proves that the reader wrote false.
    bool transparent = true;
    uint8_t index = 0;
    std::unique_ptr<ImgDib> back = ReadGifImage(dir.File("a.gif"), transparent, index);
    ASSERT_TRUE(back);
    EXPECT_FALSE(transparent);
    // Six colours fit in a GIF palette, which holds up to 256, so the pixels must survive the trip
    // unchanged.
    EXPECT_EQ(back->pixels, SixColours().pixels);
}

TEST_F(MyImageTest, RefusesBeforeStartupAndWithoutAView)
{
    const std::string png = dir.Write("a.png", EncodeWithPixbuf(SixColours(), "png"));
    // Ordinary mode would give a placeholder for a bad file, but without a view even a good one is
    // refused.
    CMyImage no_view(nullptr, ImageMode::Ordinary);
    EXPECT_FALSE(no_view.Load(png));
    // The library stays stopped after this test; the next SetUp starts it again.
    CMyImage::Shutdown();
    CMyImage early(&view, ImageMode::Ordinary);
    EXPECT_FALSE(early.Load(png));
    EXPECT_FALSE(early.IsLoaded());
}

TEST_F(MyImageTest, TellsPictureFilesFromOthers)
{
    EXPECT_TRUE(CMyImage::IsPictureFile(dir.Write("a.gif", SmallGif(3).Write())));
    EXPECT_TRUE(CMyImage::IsPictureFile(dir.Write("a.jpg", EncodeWithPixbuf(SixColours(), "jpeg"))));
    EXPECT_FALSE(CMyImage::IsPictureFile(dir.Write("a.txt", "plain words")));
    EXPECT_FALSE(CMyImage::IsPictureFile(dir.File("none.png")));
}

TEST_F(MyImageTest, ShippedStandInsArePicturesBesideTheShippedSettings)
{
    // Reads the settings in the source tree instead of the fixture's own, so VEXU_SOURCE_DIR must
    // be defined by the build.
    const std::string shipped = std::string(VEXU_SOURCE_DIR) + "/data/program/vexu.ini";
    for (const char* key : { "Counter", "Empty Image", "Unknown Image" }) {
        SCOPED_TRACE(key);
        std::string name = ProfileGetString(shipped, "Stand Ins", key);
        ASSERT_FALSE(name.empty());
        // The name is appended directly, so PathFolder has to answer a folder that ends in its
        // separator.
        EXPECT_TRUE(CMyImage::IsPictureFile(PathFolder(shipped) + name));
    }
}
