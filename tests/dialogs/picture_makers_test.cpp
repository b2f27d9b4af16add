// The heading and button makers of ours: how the pictures come out, the free file names that never
// overwrite a file, the dialogs' OK, Cancel and refusals, and headings and buttons made through
// the view's commands and the image's own menu, in the right folders and in the saved page.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/picture_maker_dialogs.h"
#include "model/storage_object_image.h"
#include "outside/imaging.h"
#include "outside/picture_makers.h"
#include "platform/choose_dialogs.h"
#include "platform/path.h"
#include "resources/picture_dialogs.h"
#include "tests/dialogs/page_fixture.h"

namespace M = MakerControl;

namespace {

// Tests the heading and button makers at three levels: pictures rendered straight into pixels,
// GIFs written under free names, and pictures made through the dialogs and placed in a page. The
// helpers turn a colour into a pixel value and search a picture for it. The fixture gives headings
// and buttons separate folders, so a result's path shows which setting was used. A dialog script
// is queued before the command that opens its dialog.
uint32_t Rgb(TColor c)
{
    // Red and green are widened before the shift and alpha is set to full: TColor(200, 0, 0)
    // becomes 0xFFC80000.
    return 0xFF000000u | uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | c.Blue();
}

// The match is exact, alpha included, so a shade blended at the edge of a letter does not count;
// at least one pixel must have the pure colour.
bool Holds(const ImgDib& dib, uint32_t pixel)
{
    return std::find(dib.pixels.begin(), dib.pixels.end(), pixel) != dib.pixels.end();
}

class PictureMakersTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The folders are made before the settings name them, since writing a picture into a
        // missing folder fails.
        std::filesystem::create_directories(headings());
        std::filesystem::create_directories(buttons());
        AppData.SetString(AppKey::HeadingsFolder, headings());
        AppData.SetString(AppKey::ButtonsFolder, buttons());
    }
    // Ends in a slash, so that a file name can simply be appended to form an expected path.
    std::string headings() const { return dir_.File("Headings/"); }
    std::string buttons() const { return dir_.File("Buttons/"); }
    // The maker's dialog types text and presses OK.
    void Make(int id, const std::string& text)
    {
        // The text is copied into the script, which runs after Make has returned. One call serves
        // one opening of the dialog.
        Headless().ScriptDialog(id, [text](TDialogDriver& d) {
            d.SetText(M::Text, text);
            d.Press(IDOK);
        });
    }
};

TEST(PictureRendering, HeadingsAndButtonsShowTheirTextInTheirColours)
{
    // There is no fixture here to start the program state, so the test holds its own for as long
    // as it renders.
    TProgramState state;
    TPictureLook look;
    look.text = "Hello";
    const ImgDib transparent = RenderHeading(look);
    // The first pixel is the top left corner, outside the letters, and the shift leaves its alpha:
    // 0 when the background is left out.
    EXPECT_EQ(transparent.pixels.front() >> 24, 0u) << "the background is left out";
    EXPECT_TRUE(Holds(transparent, Rgb(look.text_color)));
    look.transparent = false;
    const ImgDib opaque = RenderHeading(look);
    EXPECT_EQ(opaque.pixels.front(), Rgb(look.back_color));
    // Larger text, a larger picture.
    look.points = 48;
    EXPECT_GT(RenderHeading(look).height, opaque.height);
    EXPECT_GT(RenderHeading(look).width, opaque.width);

    TPictureLook button { "Go", "Arial", 12, true, false, TColor(255, 255, 0), TColor(0, 0, 160), false };
    const ImgDib face = RenderButton(button);
    // The edge is halfway from the face colour to white: 0 + 255 / 2 gives 127, and 160 + 95 / 2
    // gives 207. The shaded edge is half the face colour, so 160 becomes 80.
    EXPECT_EQ(face.Pixel(0, 0), Rgb(TColor(127, 127, 207))) << "lit from above";
    EXPECT_EQ(face.Pixel(face.width - 1, face.height - 1), Rgb(TColor(0, 0, 80))) << "shaded below";
    // Four pixels in is past the lit edge and still left of the text.
    EXPECT_EQ(face.Pixel(4, face.height / 2), Rgb(button.back_color));
    EXPECT_TRUE(Holds(face, Rgb(button.text_color)));
}

TEST(PictureRendering, FreeNamesNeverWriteOverAFile)
{
    TProgramState state;
    TempDir dir;
    TPictureLook look { "x", "Arial", 10 };
    const ImgDib picture = RenderHeading(look);
    dir.Write("Contact_me.gif", "mine");
    // The order matters, because files from earlier passes take up names. "Contact me!" loses its
    // mark and meets the existing file, so it gets 1; "Contact me" then finds both names taken and
    // gets 2. Accented letters, dots and slashes are dropped, and a text with nothing left falls
    // back to "heading".
    const std::pair<const char*, const char*> cases[] = {
        { "Contact me!", "Contact_me1.gif" },
        { "Contact me", "Contact_me2.gif" },
        { "  \xE9t\xE9  ", "t.gif" },
        { "\xE9\xE9", "heading.gif" },
        { "", "heading1.gif" },
        { "a/../../b", "ab.gif" },
    };
    for (auto [text, name] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(WriteFreeGif(dir.Path(), text, "heading", picture), name);
    }
    EXPECT_EQ(ReadAll(dir.File("Contact_me.gif")), "mine");
    ImgImage* written = ImgOpenSolo(dir.File("Contact_me1.gif"));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(ImgGetInfo(written).width, picture.width);
    ImgClose(written);

    std::string error;
    // Failure is reported by an empty name, with the reason in the optional last argument.
    EXPECT_EQ(WriteFreeGif(dir.File("missing"), "a", "heading", picture, &error), "");
    EXPECT_FALSE(error.empty());
}

TEST_F(PictureMakersTest, OkWritesThePictureCancelAndRefusalsWriteNothing)
{
    std::string path = " ", text = "Old";
    // The maker writes into the working folder, so this decides where the picture lands.
    SetCurrentFolder(headings());
    // Cancel, and OK refused for an empty text or a size out of range.
    Headless().ScriptAnswers({ IDOK, IDOK });
    Headless().ScriptDialog(DialogHeadingMaker.Id, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(M::Text), "Old");
        EXPECT_EQ(d.Text(M::Face), "Arial");
        d.SetText(M::Text, "");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.SetText(M::Text, "Welcome");
        d.SetText(M::Points, "200");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.Cancel();
    });
    // The result is 0 on Cancel, and path and text keep their old values although the edits were
    // changed.
    EXPECT_EQ(UtilInsertHeading(path, text, 0, 0), 0);
    EXPECT_EQ(path, " ");
    EXPECT_EQ(text, "Old");
    EXPECT_TRUE(std::filesystem::is_empty(headings()));
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0], "Please type the text of the heading.");

    // A colour from the colour dialog, then OK: the picture is in the working folder.
    Headless().ScriptColorDialog([](TChooseColorDialog& dialog) {
        dialog.GetData().Color = TColor(200, 0, 0);
        return IDOK;
    });
    Headless().ScriptDialog(DialogHeadingMaker.Id, [](TDialogDriver& d) {
        d.SetText(M::Text, "Welcome");
        d.Press(M::TextColor);
        EXPECT_NE(d.Dialog().Static(M::Preview).GetBitmap(), nullptr);
        d.Press(IDOK);
    });
    // Stops the test on failure, since the checks below open the file that was written.
    ASSERT_EQ(UtilInsertHeading(path, text, 0, 0), 1);
    EXPECT_EQ(path, headings() + "Welcome.gif");
    EXPECT_EQ(text, "Welcome");
    ImgImage* image = ImgOpenSolo(path);
    ASSERT_NE(image, nullptr);
    auto dib = ImgGetDIB(image, TRect(0, 0, 10000, 10000));
    EXPECT_TRUE(Holds(*dib, Rgb(TColor(200, 0, 0))));
    ImgClose(image);
}

TEST_F(PictureMakersTest, CustomHeadingsAndButtonsGoIntoTheirFoldersAndTheSavedPage)
{
    zarnWindowView& view = Open("<P> </P>");
    Make(DialogHeadingMaker.Id, "Welcome");
    view.CmInsertCustomHeading();
    Make(DialogButtonMaker.Id, "Contact me");
    view.CmInsertCustomButton();
    Make(DialogHeadingMaker.Id, "Welcome");
    view.CmInsertCustomHeading();

    // Document order matches the order of insertion here: heading, button, heading.
    const std::vector<TStorageObjectImage*> images = All<TStorageObjectImage>();
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->GetImageKind(), ikCustomHeading);
    EXPECT_EQ(images[0]->GetPath(), headings() + "Welcome.gif");
    EXPECT_EQ(images[1]->GetImageKind(), ikCustomButton);
    EXPECT_EQ(images[1]->GetPath(), buttons() + "Contact_me.gif");
    EXPECT_EQ(images[1]->GetAltText(), "Contact me");
    EXPECT_EQ(images[2]->GetPath(), headings() + "Welcome1.gif") << "a second heading of the same text";
    std::string folder;
    AppData.GetString(AppKey::ButtonsFolder, folder);
    EXPECT_EQ(WithTrailingSlash(folder), buttons());

    const std::string saved = Saved();
    // The pictures come from two folders, yet the page refers to them by bare file name.
    for (const char* expected : { "SRC = \"Welcome.gif\"", "ALT = \"Welcome\"", "SRC = \"Contact_me.gif\"",
                                  "ALT = \"Contact me\"", "SRC = \"Welcome1.gif\"" })
        EXPECT_NE(saved.find(expected), std::string::npos) << expected << "\n" << saved;
}

TEST_F(PictureMakersTest, EditingACustomButtonMakesANewPictureAndKeepsTheFolder)
{
    zarnWindowView& view = Open("<P> </P>");
    Make(DialogButtonMaker.Id, "Go");
    view.CmInsertCustomButton();
    // The reference stays in use across the edit, so the checks below show that this same element
    // was changed and not replaced.
    TStorageObjectImage& button = Nth<TStorageObjectImage>();
    Headless().ScriptDialog(DialogButtonMaker.Id, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(M::Text), "Go");
        d.SetText(M::Text, "Go on");
        d.Press(IDOK);
    });
    button.ReplaceFromImageFolderAlt();
    EXPECT_EQ(button.GetPath(), buttons() + "Go_on.gif");
    EXPECT_EQ(button.GetAltText(), "Go on");
    std::string folder;
    AppData.GetString(AppKey::ButtonsFolder, folder);
    EXPECT_EQ(WithTrailingSlash(folder), buttons());
    // The edit wrote "Go_on.gif" as a new file, and the earlier picture stays on disk.
    EXPECT_TRUE(FileExists(buttons() + "Go.gif"));
}

} // namespace
