// Context help: F1, Shift+F1 help mode and its cursor, the help commands and their pages.
#include "tests/app/app_fixture.h"

#include "platform/choose_dialogs.h"
#include "platform/headless/headless_dialog.h"
#include "platform/virtual_keys.h"
#include "resources/program_dialogs.h"

namespace {

using Strings = std::vector<std::string>;

// Feeds key, mouse and menu messages to ProcessAppMsg, which returns true when the application has
// used a message up and false when it should pass on. Shift+F1, or F1 held over a menu item, turns
// help mode on; the next command then opens its topic instead of running, and the mode ends. The
// pages opened are collected in HelpPagesShown, which the fixture empties before each test. The
// last two tests leave help and cover the character palette and the font dialog.
TAppMsg Key(unsigned key, bool shift = false)
{
    TAppMsg msg;
    msg.kind = TAppMsg::KeyDown;
    msg.key = key;
    msg.shift = shift;
    return msg;
}

TAppMsg Of(TAppMsg::TKind kind)
{
    TAppMsg msg;
    msg.kind = kind;
    return msg;
}

std::string Book()
{
    // The help pages come from the shipped data, not from the test's private data root.
    return ShippedDataFolder() + "help/vexu/";
}

TEST_F(AppTest, ShiftF1ThenACommandOpensTheCommandsTopicInsteadOfRunningIt)
{
    zarnApp& app = Start();
    EXPECT_TRUE(app.ProcessAppMsg(Key(VK_F1, true)));
    EXPECT_TRUE(app.IsHelpMode());
    EXPECT_EQ(app.GetMainWindow().GetCursor(), IDC_HELP_MODE);
    for (TAppMsg::TKind kind : { TAppMsg::MouseMove, TAppMsg::NcMouseMove, TAppMsg::InitMenu }) {
        // Setting the arrow first proves that this very message brings the help cursor back.
        app.GetMainWindow().SetCursor(IDC_ARROW);
        EXPECT_TRUE(app.ProcessAppMsg(Of(kind)));
        EXPECT_EQ(app.GetMainWindow().GetCursor(), IDC_HELP_MODE);
    }
    app.Command(AppCommand::FileNew);
    EXPECT_TRUE(Titles().empty()); // New did not run
    EXPECT_FALSE(app.IsHelpMode());
    EXPECT_EQ(app.GetMainWindow().GetCursor(), IDC_ARROW);
    EXPECT_EQ(HelpPagesShown(), Strings({ Book() + "24331.html" }));
    // Help on a command does not count as help used; the help commands tested further down do.
    EXPECT_FALSE(app.GetHelpUsed());
    // Help mode lasted for one command, so the same command now runs.
    app.Command(AppCommand::FileNew);
    EXPECT_EQ(Titles(), Strings({ "Document1" }));
}

TEST_F(AppTest, EscapeLeavesHelpModeAndOtherKeysPassOn)
{
    zarnApp& app = Start();
    EXPECT_FALSE(app.ProcessAppMsg(Key(VK_ESCAPE))); // an ordinary key outside help mode
    app.ProcessAppMsg(Key(VK_F1, true));
    // The letter is not used up and does not end the mode either, as the Escape after it is still
    // taken.
    EXPECT_FALSE(app.ProcessAppMsg(Key('A')));
    EXPECT_TRUE(app.ProcessAppMsg(Key(VK_ESCAPE)));
    EXPECT_FALSE(app.IsHelpMode());
    EXPECT_EQ(app.GetMainWindow().GetCursor(), IDC_ARROW);
    EXPECT_FALSE(app.ProcessAppMsg(Of(TAppMsg::MouseMove)));
    EXPECT_TRUE(HelpPagesShown().empty());
}

TEST_F(AppTest, F1OpensTheContentsAndF1OnAMenuItemOpensItsTopic)
{
    zarnApp& app = Start();
    EXPECT_TRUE(app.ProcessAppMsg(Key(VK_F1)));
    EXPECT_FALSE(app.IsHelpMode());
    // F1 shows the same contents page as the HelpContents command, but only the command sets this
    // flag.
    EXPECT_FALSE(app.GetHelpUsed());
    EXPECT_FALSE(app.ProcessAppMsg(Of(TAppMsg::MenuIdle)));
    // The idle message carries no key; the application looks at whether F1 is down at that moment,
    // so the same message now has another result.
    Headless().SetKeyDown(VK_F1, true);
    EXPECT_TRUE(app.ProcessAppMsg(Of(TAppMsg::MenuIdle)));
    EXPECT_TRUE(app.IsHelpMode());
    Headless().SetKeyDown(VK_F1, false);
    app.Command(AppCommand::OpenTemplate);
    // The first page is from the plain F1 above, as the list was not cleared in between.
    EXPECT_EQ(HelpPagesShown(), Strings({ Book() + "index.html", Book() + "30682.html" }));
    EXPECT_TRUE(Headless().FileDialogs().empty());
}

TEST_F(AppTest, HelpCommandsShowTheirPagesAndRememberWhetherTheyDid)
{
    zarnApp& app = Start();
    struct Case {
        int command;
        std::string page;
    };
    const Case cases[] = {
        { AppCommand::HelpContents, Book() + "index.html" },
        { AppCommand::HelpSearch, Book() + "index.html" },
        { AppCommand::HelpUsing, Book() + "using.html" },
        { AppCommand::ResumeTips, ShippedDataFolder() + "help/restips/index.html" },
    };
    for (const Case& c : cases) {
        HelpPagesShown().clear();
        app.Command(c.command);
        EXPECT_EQ(HelpPagesShown(), Strings({ c.page })) << c.command;
        EXPECT_TRUE(FileExists(c.page)) << c.page;
        EXPECT_TRUE(app.GetHelpUsed());
    }
    // Closing after a help command closes the help viewer too.
    HelpPagesShown().clear();
    // A help command ran before, so closing also closes the viewer, which is recorded as an empty
    // page name. Clearing the list first leaves that entry alone in it.
    ASSERT_TRUE(app.CloseMainWindow());
    EXPECT_EQ(HelpPagesShown(), Strings({ "" }));
}

TEST_F(AppTest, TopicWithoutAPageShowsNothing)
{
    zarnApp& app = Start();
    app.ProcessAppMsg(Key(VK_F1, true));
    // No page belongs to this number; the command shows nothing but still ends help mode.
    app.Command(12345);
    EXPECT_TRUE(HelpPagesShown().empty());
    EXPECT_FALSE(app.IsHelpMode());
}

TEST_F(AppTest, InsertTogglesTheOvertypeIndicator)
{
    zarnApp& app = Start();
    ASSERT_EQ(StatusBar, &app.GetMainWindow().GetStatusBar());
    EXPECT_FALSE(StatusBar->IsOvertype());
    // The indicator changes although the result is false: the key is noted and still passes on to
    // the page.
    EXPECT_FALSE(app.ProcessAppMsg(Key(VK_INSERT)));
    EXPECT_TRUE(StatusBar->IsOvertype());
    app.ProcessAppMsg(Key(VK_INSERT, true)); // Shift+Insert pastes
    EXPECT_TRUE(StatusBar->IsOvertype());
    app.ProcessAppMsg(Key(VK_INSERT));
    EXPECT_FALSE(StatusBar->IsOvertype());
}

} // namespace

TEST_F(AppTest, OnePaletteTypesIntoThePageAndItsCommandWaitsWhileItIsOpen)
{
    zarnApp& app = Start(WelcomeChoice::New);
    app.Command(AppCommand::InternationalChars);
    TVirtualKeyboardDlg* palette = app.GetPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsWindow());
    EXPECT_FALSE(app.CommandState(AppCommand::InternationalChars).enabled);
    app.Command(AppCommand::InternationalChars);
    // A second command neither replaces nor closes the open palette.
    EXPECT_EQ(app.GetPalette(), palette);
    TDialogDriver(*palette).Press(PaletteFirstChar);
    // The page was untouched until now, so the dirty flag shows that the pressed character reached
    // it.
    EXPECT_TRUE(Docs().GetCurrentView()->IsDirty());
    // Closed by the user, the palette comes back as the same object.
    palette->Destroy();
    EXPECT_TRUE(app.CommandState(AppCommand::InternationalChars).enabled);
    app.Command(AppCommand::InternationalChars);
    EXPECT_EQ(app.GetPalette(), palette);
    EXPECT_TRUE(palette->IsWindow());
}

TEST_F(AppTest, FontDialogChangesOneFaceAndTheHeightOnlyOnOk)
{
    zarnApp& app = Start(WelcomeChoice::New);
    std::string fixed, proportional;
    AppData.GetString(AppKey::FixedFontName, fixed);
    AppData.GetString(AppKey::PropFontName, proportional);
    const int height = AppData.GetInt(AppKey::FontSize);
    // The script runs inside the command below and must be queued first; its checks see the dialog
    // as the program filled it, with the current face and height.
    Headless().ScriptFontDialog([&](TChooseFontDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Select fixed font");
        EXPECT_EQ(std::string(dialog.GetData().LogFont.lfFaceName), fixed);
        EXPECT_EQ(dialog.GetData().LogFont.lfHeight, height);
        return IDCANCEL;
    });
    app.Command(AppCommand::SelectFixedFont);
    EXPECT_EQ(AppData.GetInt(AppKey::FontSize), height);
    Headless().ScriptFontDialog([&](TChooseFontDialog& dialog) {
        dialog.GetData().LogFont.SetFaceName("Liberation Mono");
        // A negative height asks for a character height rather than a cell height; the setting has
        // to keep the sign.
        dialog.GetData().LogFont.lfHeight = -20;
        return IDOK;
    });
    app.Command(AppCommand::SelectFixedFont);
    std::string now_fixed, now_proportional;
    AppData.GetString(AppKey::FixedFontName, now_fixed);
    AppData.GetString(AppKey::PropFontName, now_proportional);
    EXPECT_EQ(now_fixed, "Liberation Mono");
    // Only the fixed face may change; the proportional one has a setting of its own.
    EXPECT_EQ(now_proportional, proportional);
    EXPECT_EQ(AppData.GetInt(AppKey::FontSize), -20);
}
