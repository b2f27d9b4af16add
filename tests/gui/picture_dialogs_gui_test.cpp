// The picture dialogs on screen: the chooser walks into a folder, previews and picks a picture that
// goes into the page; each dialog comes out unclipped with a screenshot; the saved page holds the
// pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/property_dialog_factory.h"
#include "model/storage_object_image.h"
#include "outside/gif_writer.h"
#include "platform/file_document.h"
#include "platform/headless/headless_backend.h"
#include "platform/path.h"
#include "platform/wx/wx_dialog_driver.h"
#include "resources/picture_dialogs.h"
#include "settings/app_data.h"
#include "tests/gui/screen_checks.h"
#include "tests/support/temp_dir.h"
#include "view/program_state.h"
#include "view/window_view.h"

namespace {

// Drives the picture chooser and the heading and button makers through their real widgets and
// follows the result into the saved page. SetUp builds a fresh folder with one GIF and a small
// page, then opens an editor view on it. Each test points AppData at its picture folders and calls
// a view command inside OnScreen, whose script fills in the dialog and presses OK while the
// command is still running. After that the view is saved, since the assertions read the HTML and
// the picture files from disk.
class PictureDialogsOnScreen : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WxEnsureApp();
        // The commands change the working folder: the pictures go where the other tests' go.
        shots = std::filesystem::absolute("dialog-shots").string();
        // Never stopped: GTK shares fontconfig's configuration.
        StartProgramState();
        InstallPropertyDialogs();
    }
    void SetUp() override
    {
        // One backend instance is shared by the tests, so it is reset before each of them.
        THeadlessBackend::Instance().Reset();
        std::filesystem::create_directories(shots);
        std::filesystem::create_directories(dir.File("pictures/Flags"));
        // A plain picture of 60 by 30, 1800 pixels of one colour; the chooser test expects these
        // measures back as "60 x 30 pixels".
        ImgDib dib { 60, 30, std::vector<uint32_t>(60 * 30, 0xFFCC3300u), {} };
        std::string bytes;
        EncodeGif(dib, bytes);
        dir.Write("pictures/Flags/Red.gif", bytes);
        document = std::make_unique<TFileDocument>(dir.Write("page.htm", "<HTML><BODY><P>Pictures:</P></BODY></HTML>"));
        view = std::make_unique<zarnWindowView>(*document);
        view->Create();
        view->SetClientSize({ 600, 400 });
        view->UpdateWindow();
    }
    std::string Shot(const std::string& name) const { return shots + "/" + name + "-scale" + Scale() + ".png"; }
    // Runs what opens the dialogs with script answering them on screen.
    void OnScreen(const TDialogScript& script, const std::function<void()>& run)
    {
        TWxDialogsOnScreen screen(script);
        // The script has to be in place before run, which blocks while a dialog is open; Rethrow
        // comes after it so that an exception from the script surfaces in the test itself.
        run();
        screen.Rethrow();
    }

    // Static because SetUpTestSuite fills it in before a fixture object exists.
    static inline std::string shots;
    TempDir dir;
    // The order of these members matters: view is built on *document and the document on a file in
    // dir, and destruction in reverse order takes the view down first and the folder last.
    std::unique_ptr<TFileDocument> document;
    std::unique_ptr<zarnWindowView> view;
};

TEST_F(PictureDialogsOnScreen, AnImageChosenOnScreenGoesIntoTheSavedPage)
{
    // The chooser starts in pictures/, so its list holds the parent entry and Flags but no picture
    // yet.
    AppData.SetString(AppKey::ImagesFolder, dir.File("pictures/"));
    OnScreen([&](TDialogDriver& d) {
        ASSERT_EQ(d.Id(), DialogPictureChooser.Id);
        ExpectUnclipped(d.Dialog());
        EXPECT_EQ(d.Items(ChooserControl::Entries), (std::vector<std::string> { "[..]", "[Flags]" }));
        // Entry 1 is "[Flags]" here; after the double click the list is filled anew and the same
        // index means "Red.gif".
        d.DoubleClick(ChooserControl::Entries, 1);
        ASSERT_EQ(d.Items(ChooserControl::Entries), (std::vector<std::string> { "[..]", "Red.gif" }));
        d.Select(ChooserControl::Entries, 1);
        EXPECT_EQ(d.Text(ChooserControl::Name), "Red.gif");
        EXPECT_EQ(d.Text(ChooserControl::Size), "60 x 30 pixels");
        EXPECT_TRUE(WxSaveDialogPicture(d.Dialog(), Shot("picture-chooser")));
        d.Press(IDOK);
    }, [&] { view->CmInsertImage(); });
    view->SaveDocument();
    // The page names the picture without a folder although it was picked in pictures/Flags, which
    // works because a copy is expected beside page.htm, as the last check confirms.
    EXPECT_NE(ReadAll(document->GetDocPath()).find("SRC = \"Red.gif\""), std::string::npos)
        << ReadAll(document->GetDocPath());
    EXPECT_TRUE(FileExists(dir.File("Red.gif")));
}

TEST_F(PictureDialogsOnScreen, AHeadingAndAButtonMadeOnScreenGoIntoTheSavedPage)
{
    std::filesystem::create_directories(dir.File("Headings"));
    std::filesystem::create_directories(dir.File("Buttons"));
    AppData.SetString(AppKey::HeadingsFolder, dir.File("Headings/"));
    AppData.SetString(AppKey::ButtonsFolder, dir.File("Buttons/"));
    auto make = [&](const std::string& shot, const std::string& text) {
        // shot and text are captured by value: make's reference parameters are gone by the time
        // the returned script runs.
        return [this, shot, text](TDialogDriver& d) {
            ExpectUnclipped(d.Dialog());
            d.SetText(MakerControl::Text, text);
            d.Click(MakerControl::Bold);
            // No file has been chosen at this point, so a bitmap here means the preview was drawn
            // from the text just typed.
            EXPECT_NE(d.Dialog().Static(MakerControl::Preview).GetBitmap(), nullptr);
            EXPECT_TRUE(WxSaveDialogPicture(d.Dialog(), Shot(shot)));
            d.Press(IDOK);
        };
    };
    OnScreen(make("heading-maker", "Welcome to my page"), [&] { view->CmInsertCustomHeading(); });
    OnScreen(make("button-maker", "Contact me"), [&] { view->CmInsertCustomButton(); });
    // The file name comes from the typed text with its spaces turned into underscores: "Contact
    // me" gives Contact_me.gif.
    EXPECT_TRUE(FileExists(dir.File("Headings/Welcome_to_my_page.gif")));
    EXPECT_TRUE(FileExists(dir.File("Buttons/Contact_me.gif")));
    view->SaveDocument();
    const std::string saved = ReadAll(document->GetDocPath());
    EXPECT_NE(saved.find("SRC = \"Welcome_to_my_page.gif\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("SRC = \"Contact_me.gif\""), std::string::npos) << saved;
}

} // namespace
