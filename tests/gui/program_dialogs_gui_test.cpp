// The program's own dialogs and the page dialogs on screen: each shown once, nothing clipped or overlapping, and a
// screenshot of each; the palette types through its real buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dialogs/page_dialogs.h"
#include "dialogs/program_dialogs.h"
#include "model/storage_object_main.h"
#include "platform/virtual_keys.h"
#include "platform/wx/wx_dialog_driver.h"
#include "resources/program_dialogs.h"
#include "settings/app_data.h"
#include "tests/gui/screen_checks.h"
#include "tests/support/temp_dir.h"

namespace {

// Shows the program's modal dialogs and the page dialogs through ShowOnce, where a script checks,
// photographs and closes each dialog while the function that opened it waits. Two tests go their
// own way. The credits test uses one script for two dialogs and tells them apart by id. The
// palette is created without a modal loop, so its test waits for the window itself and presses the
// buttons through a driver of its own.
class ProgramDialogOnScreen : public testing::Test {
protected:
    static void SetUpTestSuite() { WxEnsureApp(); }
    void SetUp() override { std::filesystem::create_directories(shots); }
    std::string Shot(const std::string& name) const { return shots + "/" + name + "-scale" + Scale() + ".png"; }
    // Runs a modal dialog on screen; the script checks it, saves its picture and closes it.
    void ShowOnce(const std::string& name, const std::function<void()>& run, int close = IDCANCEL)
    {
        SCOPED_TRACE(name);
        // The script captures name and close by reference, which is fine because screen does not
        // outlive this call.
        TWxDialogsOnScreen screen([&](TDialogDriver& d) {
            ExpectUnclipped(d.Dialog());
            EXPECT_TRUE(WxSaveDialogPicture(d.Dialog(), Shot(name)));
            // The button pressed decides the result the caller compares: IDCANCEL by default,
            // while the welcome dialog needs 104 to give WelcomeChoice::Exit.
            d.Press(close);
        });
        run();
        screen.Rethrow();
    }
    const std::string shots = "dialog-shots";
    TWindow owner;
};

TEST_F(ProgramDialogOnScreen, EachDialogComesOutUnclipped)
{
    ShowOnce("welcome", [&] { EXPECT_EQ(RunWelcomeDialog(&owner), WelcomeChoice::Exit); }, 104);
    ShowOnce("about", [&] { RunAboutDialog(&owner); }, IDOK);
    ShowOnce("preferences", [&] { EXPECT_EQ(RunPreferencesDialog(&owner), IDCANCEL); });
    std::string link = "Marble.gif";
    ShowOnce("background", [&] { EXPECT_EQ(RunBackgroundImageDialog(&owner, link), IDCANCEL); });
}

TEST_F(ProgramDialogOnScreen, EachPageDialogComesOutUnclipped)
{
    TStorageObjectMain root(nullptr);
    root.GetTitle() = "My r\xE9sum\xE9";
    ShowOnce("title", [&] { EXPECT_EQ(TTitleDlg(&owner, root).Execute(), IDCANCEL); });
    ShowOnce("document-information", [&] { EXPECT_EQ(TDocInfoDlg(&owner, root).Execute(), IDCANCEL); });
    TempDir dir;
    ShowOnce("password", [&] { EXPECT_EQ(TEditPasswordDlg(&owner, dir.Path() + "/page.htm").Execute(), IDCANCEL); });
    // Cancel is not used here: control 101 closes the dialog and must come back as IDNO.
    ShowOnce("insert-position", [&] { EXPECT_EQ(TBAInsertDlg(&owner).Execute(), IDNO); }, 101);
    ShowOnce("site-address", [&] { EXPECT_EQ(TCurrentURLDlg(&owner, "www.example.org").Execute(), IDOK); }, IDOK);
    ShowOnce("print", [&] { EXPECT_EQ(TToPrintDlg(&owner).Execute(), IDCANCEL); });
    TPublishAccount account = { "/srv/www", "www.example.org" };
    ShowOnce("publishing-account", [&] { EXPECT_EQ(TPublishAccountDlg(&owner, account).Execute(), IDCANCEL); });
}

TEST_F(ProgramDialogOnScreen, CreditsOpenOverTheAboutBox)
{
    TWxDialogsOnScreen screen([&](TDialogDriver& d) {
        // The script runs once for each dialog. For the about box, id 22000, it sends a right
        // double click with Shift held, which brings up the credits; for those it takes the other
        // branch. Both dialogs are then closed with OK.
        if (d.Id() == 22000) {
            d.Dialog().DispatchMouse(TMouseMessage::RButtonDblClk, { { 10, 10 }, MK_SHIFT | MK_RBUTTON });
        } else {
            ExpectUnclipped(d.Dialog());
            EXPECT_TRUE(WxSaveDialogPicture(d.Dialog(), Shot("credits")));
        }
        d.Press(IDOK);
    });
    RunAboutDialog(&owner);
    screen.Rethrow();
}

TEST_F(ProgramDialogOnScreen, PaletteGridFitsAndTypes)
{
    // No script is given, as the palette is driven directly from the test below.
    TWxDialogsOnScreen screen;
    AppData.SetInt(AppKey::PaletteX, -1);
    AppData.SetInt(AppKey::PaletteY, -1);
    std::string typed;
    // Each button press arrives here as one character code, and typed collects them in the order
    // pressed.
    TVirtualKeyboardDlg palette(&owner, [&](unsigned char code) { typed += static_cast<char>(code); });
    palette.Create();
    // The window gets its size only as events run; measuring before that would compare the
    // controls with an empty client area.
    ASSERT_TRUE(WxWaitFor([&] { return WxDialogClientSize(palette).cx > 0; }));
    ExpectUnclipped(palette);
    EXPECT_TRUE(WxSaveDialogPicture(palette, Shot("palette")));
    TWxDialogDriver d(palette);
    d.Press(175);
    d.Press(191);
    d.Press(101);
    // Button ids are not the character codes: 175 types 0xAB (171), 191 types 0xBB (187) and 101
    // types 0xC0 (192).
    EXPECT_EQ(typed, "\xAB\xBB\xC0");
    palette.Destroy();
    // The window goes once the events have run, while the palette still exists.
    EXPECT_TRUE(WxWaitFor([&] { return WxDialogClientSize(palette).cx == 0; }));
}

} // namespace
