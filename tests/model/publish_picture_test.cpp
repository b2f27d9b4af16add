/*
 * Publishes pictures beside a page in a temporary site folder and checks both the link that comes
 * back and the files on disk. The fixture's helper sets the conversion option, parses the link,
 * lets PublishPicture copy or convert the file and change the URL, and returns the URL's path. The
 * link moves only when a suitable file was put or found beside the page, and a different file
 * already there must survive, which sends the new one to a numbered name. Steps within a test
 * often build on files left by earlier steps, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/publish_picture.h"
#include "model/url.h"
#include "outside/gif_reader.h"
#include "platform/file.h"
#include "platform/path.h"
#include "tests/model/image_fixture.h"

namespace {

class PublishTest : public ImageTest {
protected:
    // The folder has to exist beforehand, because publishing into a missing one fails and keeps
    // the link. The page itself is not written; its path alone tells where pictures go.
    PublishTest() { MakeFolders(dir.File("site")); }

    // Publishes link beside the page site/page.htm and answers where the link points.
    std::string Publish(std::string link, bool convert, bool with_companion = false)
    {
        // Set on each call, so one case does not inherit the option of the case before it.
        settings.SetInt(AppKey::ConvertImageFiles, convert ? 1 : 0);
        TURL url;
        url.Parse(link);
        PublishPicture(url, dir.File("site/page.htm"), &view, with_companion);
        return url.GetPath();
    }
    // Judges by content, not by name: a file counts as a GIF when the GIF reader can decode it.
    bool IsGif(const std::string& path)
    {
        bool transparent = false;
        uint8_t index = 0;
        return ReadGifImage(path, transparent, index) != nullptr;
    }
};

} // namespace

TEST_F(PublishTest, CopiesOrConvertsByExtensionAndSetting)
{
    struct Case {
        const char* file;
        const char* format;
        bool convert;
        const char* published; // relative to the site folder
        bool gif;              // the published file is a GIF
    } cases[] = {
        { "a.png", "png", false, "a.png", false },
        { "b.bmp", "bmp", false, "b.bmp", false },
        { "c.jpeg", "jpeg", false, "c.jpeg", false },
        { "d.bmp", "bmp", true, "d.gif", true },
        { "e.jpeg", "jpeg", true, "e.gif", true },
        { "F.JPG", "jpeg", true, "F.JPG", false },       // copied, never converted, case kept
        { "g.GIF", "png", true, "g.GIF", false },        // named a GIF: copied as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string source = Picture(std::string("pictures/") + c.file, 3, 2, c.format);
        const std::string published = dir.File("site/") + c.published;
        EXPECT_EQ(Publish(source, c.convert), published);
        ASSERT_TRUE(FileExists(published));
        // g.GIF holds PNG bytes, so after a plain copy the reader must still refuse it despite its
        // name.
        EXPECT_EQ(IsGif(published), c.gif);
        if (!c.gif) {
            // A copy must equal its source byte for byte, which also shows that it was not decoded
            // and encoded again.
            EXPECT_EQ(ReadAll(published), ReadAll(source));
        }
        EXPECT_TRUE(FileExists(source)) << "the original stays";
    }
}

TEST_F(PublishTest, KeepsTheLinkWhenThereIsNothingToCopy)
{
    const std::string beside = Picture("site/here.png");
    const std::string words = dir.Write("pictures/words.png", "not a picture");
    const std::string picture = Picture("pictures/p.png");
    // The relative and file scheme cases name a picture that does exist, so it is the form of the
    // link that keeps them from being published.
    struct Case {
        const char* name;
        std::string link;
        bool convert;
    } cases[] = {
        { "already beside the page", beside, false },
        { "no picture", words, false },
        { "no picture, convert", words, true },
        { "missing", dir.File("pictures/none.png"), false },
        { "empty", "", false },
        { "remote", "http://www.example.com/p.png", false },
        { "relative", "pictures/p.png", false },
        { "file scheme", "file://" + picture, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TURL before;
        before.Parse(c.link);
        // Compares with what parsing alone gives and not with the raw text, so a change made by
        // the parser is not taken for a publication.
        EXPECT_EQ(Publish(c.link, c.convert), before.GetPath());
    }
    // The single entry is here.png, made at the start of the test.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("site")), {}), 1)
        << "nothing was written beside the page";
}

TEST_F(PublishTest, NeverOverwritesADifferentFileOfTheSameName)
{
    // The sizes differ, 3 by 2 against 5 by 5, so that the two files of one name cannot have equal
    // bytes.
    const std::string mine = Picture("pictures/logo.png", 3, 2);
    const std::string theirs = Picture("site/logo.png", 5, 5);
    const std::string theirs_bytes = ReadAll(theirs);
    EXPECT_EQ(Publish(mine, false), dir.File("site/logo_1.png"));
    EXPECT_EQ(ReadAll(theirs), theirs_bytes);
    EXPECT_EQ(ReadAll(dir.File("site/logo_1.png")), ReadAll(mine));
    // The same picture again goes to the copy made before; a third name is not made.
    EXPECT_EQ(Publish(mine, false), dir.File("site/logo_1.png"));
    EXPECT_FALSE(FileExists(dir.File("site/logo_2.png")));
    // A link of that name to nowhere is not written through: the copy goes beside it.
    std::filesystem::create_symlink(dir.File("elsewhere.png"), dir.File("site/pointer.png"));
    EXPECT_EQ(Publish(Picture("pictures/pointer.png"), false), dir.File("site/pointer_1.png"));
    // Writing through the dangling link would have created this file outside the site folder.
    EXPECT_FALSE(FileExists(dir.File("elsewhere.png")));
    // An identical file of the same name is used as it is.
    const std::string twin = dir.Write("pictures/twin.png", ReadAll(mine));
    dir.Write("site/twin.png", ReadAll(mine));
    EXPECT_EQ(Publish(twin, false), dir.File("site/twin.png"));
}

TEST_F(PublishTest, ConversionBesideAnotherGifTakesAFreeNameAndReusesItsOwn)
{
    const std::string bmp = Picture("pictures/photo.bmp", 3, 2, "bmp");
    const std::string theirs = Picture("site/photo.gif", 5, 5);
    const std::string theirs_bytes = ReadAll(theirs);
    // The name taken is photo.gif, that of the result, not photo.bmp, that of the source, so the
    // clash is looked for after the extension has changed.
    EXPECT_EQ(Publish(bmp, true), dir.File("site/photo_1.gif"));
    EXPECT_EQ(ReadAll(theirs), theirs_bytes);
    EXPECT_TRUE(IsGif(dir.File("site/photo_1.gif")));
    // Converted again, the same GIF: it is used, not duplicated.
    std::filesystem::copy_file(dir.File("site/photo_1.gif"), dir.File("site/photo_2.gif"));
    // Together with the rename below, this puts the converted GIF under the plain name in place of
    // the 5 by 5 one. The next conversion then meets its own earlier result at the first name it
    // tries.
    std::filesystem::remove(dir.File("site/photo_1.gif"));
    std::filesystem::rename(dir.File("site/photo_2.gif"), dir.File("site/photo.gif"));
    EXPECT_EQ(Publish(bmp, true), dir.File("site/photo.gif"));
    EXPECT_FALSE(FileExists(dir.File("site/photo_1.gif")));
}

TEST_F(PublishTest, AFailedCopyOrConversionKeepsTheLinkOnTheFileThatExists)
{
    const std::string png = Picture("pictures/a.png"), bmp = Picture("pictures/b.bmp", 3, 2, "bmp");
    // Calls PublishPicture directly, because the helper has a fixed page in a folder that exists.
    // The BMP with conversion on covers the failed conversion; the other rounds cover failed
    // copies.
    for (bool convert : { false, true }) {
        SCOPED_TRACE(convert);
        settings.SetInt(AppKey::ConvertImageFiles, convert);
        for (const std::string& source : { png, bmp }) {
            TURL url;
            url.Parse(source);
            PublishPicture(url, dir.File("no such folder/page.htm"), &view, false);
            EXPECT_EQ(url.GetPath(), source);
        }
    }
    // Without a view nothing can be loaded for a conversion; copies need none.
    settings.SetInt(AppKey::ConvertImageFiles, 1);
    TURL url;
    url.Parse(bmp);
    // A null view is passed with the option on and a BMP, the one combination here that needs
    // loading, so the link must stay on the source.
    PublishPicture(url, dir.File("site/page.htm"), nullptr, false);
    EXPECT_EQ(url.GetPath(), bmp);
}

TEST_F(PublishTest, MadePicturesTravelWithTheirCompanionFile)
{
    const std::string button = Picture("Buttons/go.png");
    // The companion has the picture's base name and the extension .eff.
    dir.Write("Buttons/go.eff", "effects");
    EXPECT_EQ(Publish(button, false, true), dir.File("site/go.png"));
    EXPECT_EQ(ReadAll(dir.File("site/go.eff")), "effects");
    // A different companion of that name beside the page sends both to a free name.
    dir.Write("Buttons/go.eff", "other effects");
    // Frees the picture's own name, so the differing go.eff is the only reason left for moving
    // both files to go_1.
    std::filesystem::remove(dir.File("site/go.png"));
    EXPECT_EQ(Publish(button, false, true), dir.File("site/go_1.png"));
    EXPECT_EQ(ReadAll(dir.File("site/go.eff")), "effects");
    EXPECT_EQ(ReadAll(dir.File("site/go_1.eff")), "other effects");
    // Only made pictures take their companion along.
    const std::string plain = Picture("Buttons/stay.png");
    dir.Write("Buttons/stay.eff", "x");
    // The returned link does not matter here; the picture is published and only the absence of its
    // companion is checked.
    Publish(plain, false, false);
    EXPECT_FALSE(FileExists(dir.File("site/stay.eff")));
}
