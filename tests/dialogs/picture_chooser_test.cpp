// The picture chooser of ours: what it lists (sub-folders, then the pictures of the kind asked
// for, extensions in any case), walking the folders, the preview, what OK answers and what
// Cancel and bad names leave alone, and a picture inserted into a page through it.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/element_dialogs.h"
#include "dialogs/list_record.h"
#include "dialogs/picture_chooser.h"
#include "model/storage_object_hr.h"
#include "model/storage_object_image.h"
#include "outside/gif_writer.h"
#include "outside/image_chooser.h"
#include "platform/path.h"
#include "resources/picture_dialogs.h"
#include "tests/dialogs/page_fixture.h"
#include "text/storage_object_list.h"

namespace C = ChooserControl;

namespace {

// Runs the picture chooser from scripts over a small folder tree that holds real GIFs, a damaged
// GIF, a text file and names that begin with a dot. A script is queued first, then the call that
// opens the dialog is made; the checks inside the script run while the dialog is open, the rest
// after it returns. The working folder belongs to the whole process, so the fixture moves it into
// the tree and puts it back. The pictures are one flat colour, which lets a test tell picture from
// background by a single pixel.
std::string Gif(int width, int height)
{
    // The pixels are 0xAARRGGBB, so this is opaque 0x33, 0x66, 0xCC, the colour looked for in the
    // preview. The count is widened before the multiplication; a 400 by 100 picture gets 40000
    // entries.
    ImgDib dib { width, height, std::vector<uint32_t>(size_t(width) * height, 0xFF3366CCu), {} };
    std::string bytes;
    EncodeGif(dib, bytes);
    return bytes;
}

// Adds the picture tree to DialogTest, whose tear-down also fails a test when a queued dialog
// script was not used.
class PictureChooserTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        std::filesystem::create_directories(dir_.File("pics/Sub"));
        std::filesystem::create_directories(dir_.File("pics/.hidden"));
        dir_.Write("pics/Logo.GIF", Gif(40, 20));
        dir_.Write("pics/arrow.gif", Gif(400, 100));
        dir_.Write("pics/notes.txt", "text");
        dir_.Write("pics/.dot.gif", Gif(2, 2));
        // The signature is right but no picture follows, so the file is listed by its extension
        // and yet cannot be decoded.
        dir_.Write("pics/broken.gif", "GIF89a but nothing more");
        dir_.Write("pics/Sub/deep.gif", Gif(3, 3));
        // Remembered before the change, because TearDown has to return to it.
        start_ = CurrentFolder();
        SetCurrentFolder(dir_.File("pics"));
    }
    void TearDown() override
    {
        // Done first, while dir_ still exists, so that the process does not stay in a folder that
        // belongs to this test.
        SetCurrentFolder(start_);
        DialogTest::TearDown();
    }
    // Runs the chooser the way the program does and answers its result.
    int Choose(std::string& name, std::string_view extension, const TDialogScript& script)
    {
        // The script has to be queued before the call, which does not return until the dialog has
        // closed. The name goes both ways: it fills the edit at the start and receives the full
        // path on OK.
        Headless().ScriptDialog(DialogPictureChooser.Id, script);
        return ImageChooser(name, extension, nullptr);
    }
    std::string start_;
};

TEST_F(PictureChooserTest, ListsFoldersThenPicturesOfTheKindInAnyCase)
{
    // A single space means that no picture is chosen yet: the name edit opens empty, and Cancel
    // hands the space back unchanged.
    std::string name = " ";
    Choose(name, "gif", [&](TDialogDriver& d) {
        EXPECT_EQ(d.Text(C::Folder), dir_.File("pics/"));
        // Case is ignored in the sorting too: in plain byte order "Logo.GIF" would come before
        // "arrow.gif". The text file and the two names that begin with a dot do not appear.
        EXPECT_EQ(d.Items(C::Entries), (std::vector<std::string> { "[..]", "[Sub]", "arrow.gif", "broken.gif", "Logo.GIF" }));
        EXPECT_EQ(d.Text(C::Name), "");
        // Every picture the program reads, the first kind's extension among them.
        ASSERT_EQ(d.Items(C::Filter).size(), 2u);
        EXPECT_EQ(d.Items(C::Filter)[0], "GIF pictures (*.gif)");
        EXPECT_NE(d.Items(C::Filter)[1].find("*.png"), std::string::npos);
        d.Cancel();
    });

    // An empty file is enough here, since the list goes by extension and does not need a readable
    // picture. With no extension asked for, a single filter that covers the picture kinds remains.
    dir_.Write("pics/photo.PNG", "");
    Choose(name, "", [&](TDialogDriver& d) {
        EXPECT_EQ(d.Items(C::Filter).size(), 1u);
        EXPECT_EQ(d.Items(C::Entries),
                  (std::vector<std::string> { "[..]", "[Sub]", "arrow.gif", "broken.gif", "Logo.GIF", "photo.PNG" }));
        d.Cancel();
    });
    EXPECT_EQ(name, " ");
}

TEST_F(PictureChooserTest, PickingPreviewsThePictureScaledDownAndOkAnswersItsPath)
{
    std::string name = " ";
    const int result = Choose(name, "gif", [&](TDialogDriver& d) {
        d.Select(C::Entries, "arrow.gif");
        EXPECT_EQ(d.Text(C::Name), "arrow.gif");
        EXPECT_EQ(d.Text(C::Size), "400 x 100 pixels");
        const TBitmap* preview = d.Dialog().Static(C::Preview).GetBitmap();
        ASSERT_NE(preview, nullptr);
        // Scaled to the preview's width, centred, the dialog's face around it.
        const int mid = preview->Height() / 2;
        EXPECT_EQ(preview->GetPixel(preview->Width() / 2, mid), TColor(0x33, 0x66, 0xCC));
        EXPECT_NE(preview->GetPixel(preview->Width() / 2, 0), TColor(0x33, 0x66, 0xCC));
        // Selected after a good picture on purpose: the earlier bitmap must be gone, not left
        // standing beside the new name.
        d.Select(C::Entries, "broken.gif");
        EXPECT_EQ(d.Text(C::Size), "No preview");
        EXPECT_EQ(d.Dialog().Static(C::Preview).GetBitmap(), nullptr);
        d.Select(C::Entries, "Logo.GIF");
        d.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, dir_.File("pics/Logo.GIF"));
    EXPECT_EQ(CurrentFolder(), dir_.File("pics/")) << "the chooser leaves the working folder alone";
}

TEST_F(PictureChooserTest, WalksIntoFoldersByDoubleClickOrTypedName)
{
    std::string name = " ";
    Choose(name, "gif", [&](TDialogDriver& d) {
        // Entries are addressed by position, and "[..]" takes position 0. Position 1 is therefore
        // "[Sub]" here but "deep.gif" once the chooser is inside that folder.
        d.DoubleClick(C::Entries, 1);  // [Sub]
        EXPECT_EQ(d.Text(C::Folder), dir_.File("pics/Sub/"));
        EXPECT_EQ(d.Items(C::Entries), (std::vector<std::string> { "[..]", "deep.gif" }));
        d.DoubleClick(C::Entries, 0);  // back up
        EXPECT_EQ(d.Text(C::Folder), dir_.File("pics/"));
        // A folder's name with OK moves into it instead of ending the dialog, and empties the
        // edit. The last double-click therefore acts on the list of Sub.
        d.SetText(C::Name, "Sub");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.Text(C::Name), "");
        d.DoubleClick(C::Entries, 1);  // deep.gif: chosen
    });
    EXPECT_EQ(name, dir_.File("pics/Sub/deep.gif"));
}

TEST_F(PictureChooserTest, BadNamesAreRefusedWithAMessageAndTheDialogStays)
{
    // The message begins with the name as typed, then gives the reason. A file that exists but has
    // another kind of content gets the same text as a damaged picture.
    const std::pair<const char*, const char*> cases[] = {
        { "missing.gif", "missing.gif\nFile not found.\nCheck the file name and try again." },
        { "broken.gif", "broken.gif\nThis file is not a picture the program can read." },
        { "notes.txt", "notes.txt\nThis file is not a picture the program can read." },
    };
    for (auto [typed, message] : cases) {
        SCOPED_TRACE(typed);
        // Empties the record of boxes, so that exactly one box can be expected in each pass.
        Headless().Reset();
        // Answers the message box that the refusal opens while the chooser is still running.
        Headless().ScriptAnswers({ IDOK });
        std::string name = "old.gif";
        Choose(name, "gif", [&](TDialogDriver& d) {
            EXPECT_EQ(d.Text(C::Name), "old.gif");
            d.SetText(C::Name, typed);
            d.Press(IDOK);
            EXPECT_TRUE(d.IsOpen());
            // The refusal left the dialog open, so the script has to close it; the caller's name
            // is still the old one afterwards.
            d.Press(IDCANCEL);
        });
        EXPECT_EQ(name, "old.gif");
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], message);
    }
}

TEST_F(PictureChooserTest, InsertImageTakesThePictureChosenInTheImagesFolder)
{
    AppData.SetString(AppKey::ImagesFolder, dir_.File("pics/Sub/"));
    zarnWindowView& view = Open("<P>Hello</P>");
    // Moved away from the images folder, so the folder shown at the start can only have come from
    // the setting.
    SetCurrentFolder(dir_.Path());
    Headless().ScriptDialog(DialogPictureChooser.Id, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Text(C::Folder), dir_.File("pics/Sub/"));
        d.DoubleClick(C::Entries, 0);
        d.Select(C::Entries, "Logo.GIF");
        d.Press(IDOK);
    });
    view.CmInsertImage();
    ASSERT_EQ(All<TStorageObjectImage>().size(), 1u);
    EXPECT_EQ(Nth<TStorageObjectImage>().GetPath(), dir_.File("pics/Logo.GIF"));
    std::string folder;
    AppData.GetString(AppKey::ImagesFolder, folder);
    // The slash is added before comparing, so the check holds whether or not the setting was
    // stored with one.
    EXPECT_EQ(WithTrailingSlash(folder), dir_.File("pics/"));
    EXPECT_EQ(CurrentFolder(), dir_.Path() + "/");
    // The page lies one folder above the picture, yet the saved SRC holds the bare file name.
    EXPECT_NE(Saved().find("SRC = \"Logo.GIF\""), std::string::npos) << ReadAll(path_);
}

TEST_F(PictureChooserTest, ThePictureDialogsBrowseInTheirFoldersAndTakeTheChoice)
{
    Open("<HR><UL><LI>one</UL><P><IMG SRC=\"pics/Logo.GIF\"></P>");
    SetCurrentFolder(dir_.Path());
    auto choose = [&](const std::string& folder, const char* picture) {
        // Captures by value because the script runs after this helper has returned, when its
        // parameters no longer exist.
        Headless().ScriptDialog(DialogPictureChooser.Id, [=](TDialogDriver& d) {
            EXPECT_EQ(d.Text(C::Folder), folder);
            d.Select(C::Entries, picture);
            d.Press(IDOK);
        });
    };
    auto setting = [](int key) {
        std::string folder;
        AppData.GetString(key, folder);
        return folder;
    };

    // The rule picture: from the rules folder, which then holds the chosen picture's folder.
    AppData.SetString(AppKey::RulesFolder, dir_.File("pics/Sub"));
    Headless().ScriptDialog(36, [&](TDialogDriver& d) {
        // Queued from inside the outer script, before the press that opens the chooser on top of
        // the rule dialog.
        Headless().ScriptDialog(DialogPictureChooser.Id, [](TDialogDriver& c) {
            c.DoubleClick(C::Entries, 0);
            c.Select(C::Entries, "arrow.gif");
            c.Press(IDOK);
        });
        d.Press(105);
        EXPECT_EQ(d.Text(117), dir_.File("pics/arrow.gif"));
        // The outer dialog is cancelled, yet the rules folder has moved to pics: the browse stores
        // it, independently of the outer OK.
        d.Cancel();
    });
    MakeRuleImageDlg(nullptr, Nth<TStorageObjectHR>())->Execute();
    EXPECT_EQ(setting(AppKey::RulesFolder), dir_.File("pics/"));
    EXPECT_EQ(CurrentFolder(), dir_.Path() + "/");

    // The list's bullet: from the bullets folder, a picture bullet now, its edit with the focus.
    AppData.SetString(AppKey::BulletsFolder, dir_.File("pics/Sub"));
    Headless().ScriptDialog(41, [&](TDialogDriver& d) {
        choose(dir_.File("pics/Sub/"), "deep.gif");
        d.Press(101);
        EXPECT_EQ(d.Text(134), dir_.File("pics/Sub/deep.gif"));
        EXPECT_EQ(d.Focus(), 134);
        EXPECT_TRUE(d.IsChecked(ListControl::FromLibrary));
        d.Cancel();
    });
    MakeListDlg(nullptr, Nth<TStorageObjectList>())->Execute();
    EXPECT_EQ(CurrentFolder(), dir_.Path() + "/");

    // The image's name page: in the folder the image chose; the name becomes the ALT text.
    AppData.SetString(AppKey::ImagesFolder, dir_.File("pics"));
    TStorageObjectImage& image = Nth<TStorageObjectImage>();
    // A property sheet is scripted by its caption, not by a dialog number. OK is pressed this
    // time, so path and ALT text must reach the image itself.
    Headless().ScriptSheet("Image Properties", [&](TDialogDriver& d) {
        d.SelectPage(1);
        choose(dir_.File("pics/"), "arrow.gif");
        d.Press(102);
        EXPECT_EQ(d.Text(103), "arrow");
        d.Press(IDOK);
    });
    EXPECT_TRUE(image.EditProperties());
    EXPECT_EQ(image.GetPath(), dir_.File("pics/arrow.gif"));
    EXPECT_EQ(image.GetAltText(), "arrow");
    EXPECT_EQ(CurrentFolder(), dir_.Path() + "/");
}

} // namespace
