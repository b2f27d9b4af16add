// The image pages' record logic on images read from pages: the layout page's values and clamps,
// the alignment an image keeps, the file-name warning and the page's one counter.
#include <gtest/gtest.h>

#include "dialogs/image_record.h"
#include "model/storage_object_image.h"
#include "resources/string_table.h"
#include "tests/dialogs/page_fixture.h"

using ImageRecordTest = PageTest;

TEST_F(ImageRecordTest, TheLayoutPageShowsTheImagesValues)
{
    // The first image leaves out HEIGHT and the second has only a SRC, which gives one page both
    // set and missing attributes.
    Open("<P><IMG SRC=a.gif WIDTH=40 HSPACE=3 ALIGN=MIDDLE> <IMG SRC=b.gif></P>");
    TImageLayoutRecord set = TImageLayoutRecord::Of(Nth<TStorageObjectImage>(0));
    EXPECT_EQ(set.width, "40");
    EXPECT_EQ(set.height, "");
    EXPECT_EQ(set.hspace, "3");
    EXPECT_EQ(set.align, ImageControl::Middle);
    TImageLayoutRecord unset = TImageLayoutRecord::Of(Nth<TStorageObjectImage>(1));
    // A missing border or spacing is shown as 0, but a missing width stays empty, so an image
    // without a size can be told from one with a size. No ALIGN selects the Bottom radio.
    EXPECT_EQ(unset.border, "0");
    EXPECT_EQ(unset.vspace, "0");
    EXPECT_EQ(unset.hspace, "0");
    EXPECT_EQ(unset.width, "");
    EXPECT_EQ(unset.align, ImageControl::Bottom);
}

TEST_F(ImageRecordTest, TheLayoutPageClampsSizesAndReadsEmptyEditsAsUnset)
{
    // Sizes below 10 are raised to 10 and very large ones stop at 32767. An empty edit is unset,
    // -1, and is not raised to the minimum. Digits are read up to the first other character, so
    // "64px" gives 64.
    struct {
        const char* typed;
        int size;
    } cases[] = { { "5", 10 }, { "", -1 }, { "120", 120 }, { "99999999999", 32767 }, { "64px", 64 } };
    // One image serves all rows, so Of reads back what the previous row stored. Each row sets all
    // the edits it checks and does not lean on that state.
    Open("<P><IMG SRC=a.gif></P>");
    TStorageObjectImage& image = Nth<TStorageObjectImage>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TImageLayoutRecord record = TImageLayoutRecord::Of(image);
        record.width = record.height = c.typed;
        // Empty edits do not all mean the same: an empty border is stored as 0, an empty vertical
        // space as -1.
        record.border = "";
        record.vspace = "";
        record.hspace = "7";
        record.Store(image);
        EXPECT_EQ(image.GetWidth(), c.size);
        EXPECT_EQ(image.GetHeight(), c.size);
        EXPECT_EQ(image.GetBorder(), 0);
        EXPECT_EQ(image.GetVSpace(), -1);
        EXPECT_EQ(image.GetHSpace(), 7);
    }
}

TEST_F(ImageRecordTest, AnImageKeepsTheAlignmentItWasReadWithUntilAnotherRadioIsChosen)
{
    struct {
        const char* align;
        int chosen;  // the radio checked on OK; 0 leaves the one shown
        int stored;
    } cases[] = {
        { "RIGHT", 0, ImageAlign::Right },
        { "ABSMIDDLE", 0, ImageAlign::AbsMiddle },
        { "RIGHT", ImageControl::Top, ImageAlign::Top },
        { "TOP", ImageControl::Bottom, ImageAlign::Bottom },
        { "TOP", 0, ImageAlign::Top },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        Open(std::string("<P><IMG SRC=a.gif ALIGN=") + c.align + "></P>");
        TStorageObjectImage& image = Nth<TStorageObjectImage>();
        TImageLayoutRecord record = TImageLayoutRecord::Of(image);
        // Without a choice, align stays as Of set it, and Store must then keep the image's own
        // alignment, such as ABSMIDDLE. A different radio replaces it: RIGHT with Top chosen is
        // stored as Top.
        if (c.chosen)
            record.align = c.chosen;
        record.Store(image);
        EXPECT_EQ(image.GetAlign(), c.stored);
    }
}

TEST_F(ImageRecordTest, AFileNameWebServersRefuseIsWarnedAboutAndStoredAsTyped)
{
    Open("<P><IMG SRC=a.gif></P>");
    TStorageObjectImage& image = Nth<TStorageObjectImage>();
    // Only the last part of the path is judged, so the space in "/my pics/" brings no warning. In
    // "a b(1).gif" the space and both brackets each become an underscore, giving "a_b_1_.gif". One
    // bad character gets the singular wording, several the plural.
    struct {
        const char* typed;
        const char* warning;  // empty for none
    } cases[] = {
        { "/pics/My Logo.GIF",
          "The image file name you have choosen \"My Logo.GIF\" contains a character not allowed by most internet "
          "servers.\r\rThe image file name should be changed to \"My_Logo.GIF\"." },
        { "/pics/a b(1).gif",
          "The image file name you have choosen \"a b(1).gif\" contains characters not allowed by most internet "
          "servers.\r\rThe image file name should be changed to \"a_b_1_.gif\"." },
        { "/my pics/$logo_2-b+.gif", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The box count below has to cover this row alone, so the earlier boxes are dropped first.
        Headless().Reset();
        TImageNameRecord record = TImageNameRecord::Of(image);
        record.file = c.typed;
        // The warning is only advice: Store still succeeds and the path keeps the typed name, not
        // the suggested one.
        EXPECT_TRUE(record.Store(image));
        EXPECT_EQ(image.GetPath(), c.typed);
        if (*c.warning) {
            ASSERT_EQ(Headless().Boxes().size(), 1u);
            EXPECT_EQ(Headless().Boxes()[0].text, c.warning);
            EXPECT_EQ(Headless().Boxes()[0].caption, "Image File Name Warning");
            EXPECT_EQ(Headless().Boxes()[0].flags, MB_OK | MB_ICONINFORMATION);
        } else {
            EXPECT_TRUE(Headless().Boxes().empty());
        }
    }
}

TEST_F(ImageRecordTest, TheAltTextTakesQuotesAndIsWrittenEscaped)
{
    Open("<P><IMG SRC=a.gif ALT=old></P>");
    TStorageObjectImage& image = Nth<TStorageObjectImage>();
    TImageNameRecord record = TImageNameRecord::Of(image);
    EXPECT_EQ(record.alt, "old");
    // The model holds plain quotes. They become &quot; only when the page is written, so the
    // image's text and the saved page are checked separately.
    record.alt = "the \"best\" one";
    record.Store(image);
    EXPECT_EQ(image.GetAltText(), "the \"best\" one");
    EXPECT_NE(Saved().find("ALT = \"the &quot;best&quot; one\""), std::string::npos);
}

TEST_F(ImageRecordTest, NamingTheCounterPictureMakesTheImageThePagesOneCounter)
{
    // This setting names the counter picture; a typed file name that matches it turns the image
    // into the counter.
    AppData.SetString(AppKey::Counter, "counter.gif");
    zarnWindowView& view = Open("<P><IMG SRC=a.gif> <IMG SRC=b.gif></P>");
    TStorageObjectImage& first = Nth<TStorageObjectImage>(0);
    TStorageObjectImage& second = Nth<TStorageObjectImage>(1);

    TImageNameRecord record = TImageNameRecord::Of(first);
    // The capitals are deliberate input: the name must match the setting "counter.gif" without
    // regard to case.
    record.file = "COUNTER.gif";
    EXPECT_TRUE(record.Store(first));
    EXPECT_TRUE(first.IsCounter());
    EXPECT_EQ(view.GetCounterCount(), 1);
    EXPECT_NE(Saved().find("QVAT_COUNTER"), std::string::npos);

    TImageNameRecord other = TImageNameRecord::Of(second);
    other.file = "counter.gif";
    // The first image already holds the page's one counter. The refusal clears the typed name in
    // the record and leaves the second image with its own b.gif, held with the page's folder in
    // front.
    EXPECT_FALSE(other.Store(second));
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Only one counter is allowed per page." });
    EXPECT_EQ(Headless().Boxes()[0].caption, LoadString(1));
    EXPECT_EQ(other.file, "") << "the file name is cleared";
    EXPECT_FALSE(second.IsCounter());
    EXPECT_EQ(second.GetPath(), dir_.File("b.gif"));

    // The box from the refusal is removed, so the empty list below speaks for this Store alone.
    // Naming the counter again on the same image must not raise the count above 1.
    Headless().Reset();
    TImageNameRecord again = TImageNameRecord::Of(first);
    again.file = "counter.gif";
    EXPECT_TRUE(again.Store(first)) << "the counter itself is not refused";
    EXPECT_TRUE(Headless().Boxes().empty());
    EXPECT_EQ(view.GetCounterCount(), 1);
}
