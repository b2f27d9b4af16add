// The program's own dialogs driven through the headless driver: the welcome choices, the About
// box and its hidden credits, the preferences written on OK only, the palette typing into a page
// and keeping its place, and the background picture's name check.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/program_dialogs.h"
#include "platform/system_metrics.h"
#include "platform/virtual_keys.h"
#include "resources/product_version.h"
#include "resources/program_dialogs.h"
#include "tests/dialogs/page_fixture.h"
#include "text/storage_object_text.h"

namespace {

using ProgramDialogTest = PageTest;

// Runs the program's own dialogs from queued scripts, found by dialog number, and compares both
// the returned value and what AppData holds afterwards. The Run functions return only once the
// script has closed the dialog, so scripts come first. AppData is shared, and a test sets the
// values it depends on before opening anything. The palette works differently: the test creates
// and destroys its window and drives it directly. Most tests call the dialogs without the factory;
// the last one goes through it.
TEST_F(ProgramDialogTest, WelcomeAnswersTheChosenAction)
{
    // Button pressed, then the answer expected. The button numbers do not follow the order of the
    // choices, so the pairs are spelled out; closing by Cancel answers IDCANCEL itself.
    const std::pair<int, int> cases[] = {
        { 101, WelcomeChoice::Template }, { 105, WelcomeChoice::New }, { 103, WelcomeChoice::Open },
        { 102, WelcomeChoice::Wizard },   { 104, WelcomeChoice::Exit }, { IDCANCEL, IDCANCEL },
    };
    TWindow owner;
    for (auto [button, result] : cases) {
        Headless().ScriptDialog(9, [button](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), "Zoredadadozu Curvanta");
            button == IDCANCEL ? d.Cancel() : d.Press(button);
        });
        EXPECT_EQ(RunWelcomeDialog(&owner), result) << "button " << button;
    }
}

TEST_F(ProgramDialogTest, AboutShowsTheBuildsVersionAndHidesTheCreditsBehindShiftOrCtrl)
{
    TWindow owner;
    // The plain double-click comes first and must open nothing; Shift and Ctrl must each open the
    // credits.
    for (unsigned keys : { 0u, unsigned(MK_SHIFT), unsigned(MK_CONTROL) }) {
        SCOPED_TRACE(keys);
        Headless().Reset();
        // The credits script is queued only when the credits should appear. It runs inside the
        // mouse message below, while the About box is still open.
        if (keys)
            Headless().ScriptDialog(19150, [](TDialogDriver& d) { d.Press(IDOK); });
        Headless().ScriptDialog(22000, [keys](TDialogDriver& d) {
            EXPECT_EQ(d.Text(6000), std::string(ProductName) + " Version " + ProductVersion);
            EXPECT_EQ(d.Text(6001), ProductCopyright);
            d.Dialog().DispatchMouse(TMouseMessage::RButtonDblClk, { { 20, 20 }, keys | MK_RBUTTON });
            EXPECT_TRUE(d.IsOpen());
            d.Press(IDOK);
        });
        RunAboutDialog(&owner);
        // Two dialogs with a key held, one without. Leftover scripts are checked here because
        // PageTest's tear-down does not look for them.
        EXPECT_EQ(Headless().Dialogs().size(), keys ? 2u : 1u);
        EXPECT_EQ(Headless().PendingDialogScripts(), 0u);
    }
}

TEST_F(ProgramDialogTest, PreferencesAreStoredOnOkOnly)
{
    // Known starting values, chosen so that the two check boxes begin in opposite states.
    AppData.SetString(AppKey::TextEditor, "gedit");
    AppData.SetInt(AppKey::NotifyOnDelete, 1);
    AppData.SetInt(AppKey::MaximizeChild, 0);
    int untouched = AppData.GetInt(AppKey::UseToolTips);
    TWindow owner;

    // Used by the browse button in the script below, so it has to be waiting before the dialog
    // opens.
    Headless().ScriptFileDialog(IDOK, "/usr/bin/mousepad");
    Headless().ScriptDialog(7, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(152), "gedit");
        EXPECT_TRUE(d.IsChecked(158));
        EXPECT_FALSE(d.IsChecked(159));
        // Typed first so that the browse has something to replace; the chosen path then overwrites
        // the whole command.
        d.SetText(152, "kate --new");
        d.Press(154);
        EXPECT_EQ(d.Text(152), "/usr/bin/mousepad");
        d.Click(158);
        d.Click(159);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(RunPreferencesDialog(&owner), IDCANCEL);
    std::string editor;
    AppData.GetString(AppKey::TextEditor, editor);
    EXPECT_EQ(editor, "gedit");
    // The box was unticked before Cancel, so a 1 here shows that nothing was written.
    EXPECT_EQ(AppData.GetInt(AppKey::NotifyOnDelete), 1);
    ASSERT_EQ(Headless().FileDialogs().size(), 1u);
    EXPECT_TRUE(Headless().FileDialogs()[0].open);
    EXPECT_EQ(Headless().FileDialogs()[0].title, "Select Text Editor Application");

    // The clicks toggle from the stored values, 1 to 0 and 0 to 1. Had the cancelled run written
    // its changes, the same clicks would end at 1 and 0.
    Headless().ScriptDialog(7, [](TDialogDriver& d) {
        d.SetText(152, "");
        d.Click(158);
        d.Click(159);
        d.Press(IDOK);
    });
    EXPECT_EQ(RunPreferencesDialog(&owner), IDOK);
    // The variable still holds "gedit", so an empty result shows that the empty command was really
    // stored and read.
    AppData.GetString(AppKey::TextEditor, editor);
    EXPECT_EQ(editor, "");
    EXPECT_EQ(AppData.GetInt(AppKey::NotifyOnDelete), 0);
    EXPECT_EQ(AppData.GetInt(AppKey::MaximizeChild), 1);
    EXPECT_EQ(AppData.GetInt(AppKey::UseToolTips), untouched);
}

TEST_F(ProgramDialogTest, PaletteTypesEveryCaptionsCharacterIntoThePage)
{
    Open("<P>x</P>");
    auto& block = Nth<TStorageObjectText>(0);
    TWindow frame;
    // The palette only reports a character code; this callback types it into the block. The code
    // is unsigned because some captions lie above 0x7F.
    TVirtualKeyboardDlg palette(&frame, [&](unsigned char code) { block.EvChar(code, 0); });
    palette.Create();
    TDialogDriver d(palette);
    std::string expected;
    // The character buttons have consecutive numbers, and the Help button's number ends the range
    // without being pressed.
    for (int id = PaletteFirstChar; id < PaletteHelp; ++id) {
        std::string caption = d.Text(id);
        // A caption must be exactly one byte, because the text is compared with the captions
        // joined in the order pressed.
        ASSERT_EQ(caption.size(), 1u) << id;
        d.Press(id);
        expected += caption;
    }
    palette.Destroy();
    EXPECT_EQ(expected.size(), 95u);
    EXPECT_NE(expected.find("\xAB"), std::string::npos);
    EXPECT_NE(expected.find("\xBB"), std::string::npos);
    // Looks for one unbroken run, so a lost, doubled or reordered character fails the test.
    EXPECT_NE(block.GetString().find(expected), std::string::npos);
}

TEST_F(ProgramDialogTest, PaletteKeepsItsPlaceOnTheScreen)
{
    TWindow frame;
    TVirtualKeyboardDlg palette(&frame, [](unsigned char) {});
    int screenX = GetSystemMetrics(SM_CXSCREEN), screenY = GetSystemMetrics(SM_CYSCREEN);
    // Centring needs -1 in both settings. The last case has it in x alone, so it is treated as a
    // position and only kept on the screen, as are the far values of the third.
    struct Case { int x, y; bool centred; } cases[] = {
        { -1, -1, true }, { 30, 40, false }, { 100000, -100000, false }, { -1, 5000, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Set before Create, which places the window from them.
        AppData.SetInt(AppKey::PaletteX, c.x);
        AppData.SetInt(AppKey::PaletteY, c.y);
        palette.Create();
        TRect rect = palette.GetWindowRect();
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_LE(rect.right, screenX);
        EXPECT_LE(rect.bottom, screenY);
        if (c.centred) {
            EXPECT_EQ(rect.left, (screenX - rect.Width()) / 2);
            EXPECT_EQ(rect.top, (screenY - rect.Height()) / 2);
        } else if (c.x == 30) {
            EXPECT_EQ(rect.TopLeft(), TPoint(30, 40));
        }
        // A position unlike any of the cases, so the values read after Destroy must come from this
        // move.
        palette.MoveWindow({ 12, 34 });
        palette.Destroy();
        EXPECT_EQ(AppData.GetInt(AppKey::PaletteX), 12);
        EXPECT_EQ(AppData.GetInt(AppKey::PaletteY), 34);
    }
}

TEST_F(ProgramDialogTest, BackgroundNameIsCheckedAndStoredAsTyped)
{
    std::filesystem::create_directories(dir_.Path() + "/Pics");
    // The notice depends on how many characters are replaced: one blank in "my marble.gif" gives
    // "a character", the blank and the ampersand in "A B&C.gif" give "characters". It does not
    // change the name, which is stored as typed.
    struct Case { const char* typed; const char* stored; const char* notice; } cases[] = {
        { "", "", nullptr },
        { "Marble.GIF", "Marble.GIF", nullptr },
        { "my marble.gif", "my marble.gif",
          "The image file name you have choosen \"my marble.gif\" contains a character not allowed by most "
          "internet servers.\r\rThe image file name should be changed to \"my_marble.gif\"." },
        { "A B&C.gif", "A B&C.gif",
          "The image file name you have choosen \"A B&C.gif\" contains characters not allowed by most "
          "internet servers.\r\rThe image file name should be changed to \"A_B_C.gif\"." },
    };
    TWindow owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Headless().Reset();
        AppData.SetString(AppKey::BackgroundFolder, dir_.Path());
        // Read back instead of using the path set above, so the later comparison does not depend
        // on how the setting is written.
        std::string before;
        AppData.GetString(AppKey::BackgroundFolder, before);
        // An empty name stays empty, without the folder, since that is how the picture is removed.
        std::string typed = *c.typed ? dir_.Path() + "/Pics/" + c.typed : "";
        std::string link = "old.gif";
        Headless().ScriptDialog(56, [&](TDialogDriver& d) {
            EXPECT_EQ(d.Text(101), "old.gif");
            d.SetText(101, typed);
            d.Press(IDOK);
        });
        EXPECT_EQ(RunBackgroundImageDialog(&owner, link), IDOK);
        std::string folder;
        AppData.GetString(AppKey::BackgroundFolder, folder);
        if (*c.typed) {
            // Only the part after the last slash is compared. If there is no slash, npos + 1 wraps
            // to 0 and the whole link is taken.
            EXPECT_EQ(link.substr(link.rfind('/') + 1), c.stored);
            EXPECT_EQ(folder, dir_.Path() + "/Pics/");
        } else {
            EXPECT_EQ(link, "");
            EXPECT_EQ(folder, before);
        }
        std::vector<std::string> boxes = BoxTexts();
        if (c.notice) {
            ASSERT_EQ(boxes.size(), 1u);
            std::string text = boxes[0];
            // The folder stands before the names in the notice.
            std::string folderPart = dir_.Path() + "/Pics/";
            // The private folder's path is not part of the expected text, and it occurs once for
            // each name, so it is erased until no copy is left.
            for (size_t at; (at = text.find(folderPart)) != std::string::npos;)
                text.erase(at, folderPart.size());
            EXPECT_EQ(text, c.notice);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST_F(ProgramDialogTest, BackgroundBrowseCancelledLeavesTheLink)
{
    AppData.SetString(AppKey::BackgroundFolder, dir_.Path());
    // Kept to show that browsing does not move the process's working folder, even when it is
    // cancelled.
    std::filesystem::path before = std::filesystem::current_path();
    std::string link = "old.gif";
    TWindow owner;
    Headless().ScriptDialog(56, [](TDialogDriver& d) {
        // Opens the browse with no file answer queued; it must come back without touching the
        // edit.
        d.Press(102);
        EXPECT_EQ(d.Text(101), "old.gif");
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(RunBackgroundImageDialog(&owner, link), IDCANCEL);
    EXPECT_EQ(link, "old.gif");
    EXPECT_EQ(std::filesystem::current_path(), before);
}

} // namespace

namespace {

using PreferencesFromView = DialogTest;

// Based on DialogTest because the factory has to be installed for this path.
TEST_F(PreferencesFromView, TheFactoryRunsThePreferences)
{
    zarnWindowView& view = Open("<P>x</P>");
    Headless().ScriptDialog(7, [](TDialogDriver& d) { d.Press(IDOK); });
    // The script for dialog 7 serves here too, so the factory opens the same preferences dialog
    // and passes its result back.
    EXPECT_EQ(DialogFactory().ExecutePreferencesDlg(&view), IDOK);
}

} // namespace
