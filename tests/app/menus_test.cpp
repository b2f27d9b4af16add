// The menus, accelerator tables and tool bar as the frame and the page windows use them.
#include "tests/app/app_fixture.h"

#include "platform/virtual_keys.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/string_table.h"
#include "resources/tool_bar.h"

namespace {

using Strings = std::vector<std::string>;

// Checks the loaded menus, accelerator tables and tool bar against fixed expectations, then checks
// how a running application applies them. The plain tests read the resources without starting an
// application, while the fixture tests start one and compare its answers before and after a page
// is opened. Titles looks at the top level of a menu only, whereas CollectCommands walks the whole
// tree, so the tests can check every command wherever it is nested.
Strings Titles(const std::vector<TMenuNode>& bar)
{
    Strings titles;
    for (const TMenuNode& node : bar)
        titles.push_back(node.text);
    return titles;
}

// Walks depth first and appends to commands without clearing it, so the caller passes an empty
// vector. Separators and the submenus' own ids are left out, and a command that occurs twice is
// listed twice.
void CollectCommands(const std::vector<TMenuNode>& items, std::vector<int>& commands)
{
    for (const TMenuNode& node : items) {
        if (node.IsSubmenu())
            CollectCommands(node.items, commands);
        else if (!node.IsSeparator())
            commands.push_back(node.id);
    }
}

TEST(Menus, FrameHasFileAndHelpAndThePageMenuRepeatsThem)
{
    const std::vector<TMenuNode> frame = LoadMenu(100), page = LoadMenu(10200);
    EXPECT_EQ(Titles(frame), Strings({ "&File", "&Help" }));
    EXPECT_EQ(Titles(page), Strings({ "&File", "&Edit", "&View", "&Insert", "F&ormat", "T&able", "&Tools",
                                      "&Web Services", "W&indow", "&Help" }));
    std::vector<int> in_frame;
    CollectCommands(frame, in_frame);
    // The frame's commands are looked up by id, so the page menu may hold them at other positions.
    for (int command : in_frame)
        EXPECT_NE(FindMenuItem(page, command), nullptr) << command;
    // An id without a menu gives an empty bar, not an error.
    EXPECT_TRUE(LoadMenu(7).empty());
}

TEST(Menus, SubmenusTheViewGreysCarryTheirIds)
{
    const std::vector<TMenuNode> page = LoadMenu(10200);
    // Positions 3 and 4 rely on the title order checked in the test above; a menu added before
    // them shifts both.
    const TMenuNode& insert = page[3];
    const TMenuNode& format = page[4];
    // Looks at direct children only, so a submenu nested one level deeper would not count.
    auto submenu = [](const TMenuNode& menu, int id) {
        for (const TMenuNode& node : menu.items)
            if (node.IsSubmenu() && node.id == id)
                return true;
        return false;
    };
    EXPECT_TRUE(submenu(insert, SubmenuId::FormItem));
    EXPECT_TRUE(submenu(format, SubmenuId::EntireTextElement));
    EXPECT_TRUE(submenu(format, SubmenuId::SelectedText));
    EXPECT_TRUE(submenu(format, SubmenuId::Image));
}

TEST(Menus, EveryMenuCommandHasAHintAndAHelpPage)
{
    std::vector<int> commands;
    CollectCommands(LoadMenu(10200), commands);
    for (int command : commands) {
        EXPECT_FALSE(LoadString(command).empty()) << command;
        // The help page is named by the decimal command id: command 10204 would need
        // help/vexu/10204.html.
        EXPECT_TRUE(FileExists(ShippedDataFolder() + "help/vexu/" + std::to_string(command) + ".html")) << command;
    }
}

TEST(Menus, PageAcceleratorsComeBeforeTheFramesAndKeysOfNeitherPassOn)
{
    // A result of 0 means that no table claims the key.
    struct Case {
        unsigned modifiers, key;
        int with_page, without_page;
    };
    // Ctrl+R and Ctrl+Delete stand in both tables with different commands, so they show which
    // table wins. Ctrl+Shift+N and a bare R give 0 although Ctrl+N and Ctrl+R are bound: the
    // modifiers must match exactly. VK_F1 + 6 is F7.
    const Case cases[] = {
        { FCONTROL, 'R', CommandId::InsertPlainRule, CommandId::Reload },
        { FCONTROL, VK_DELETE, CommandId::DeleteElement, AppCommand::FrameDelete },
        { FCONTROL, 'N', AppCommand::FileNew, AppCommand::FileNew },
        { FSHIFT, VK_INSERT, CommandId::EditPaste, CommandId::EditPaste },
        { FALT, VK_BACK, CommandId::Undelete, CommandId::Undelete },
        { FSHIFT, VK_F1 + 6, CommandId::Thesaurus, 0 },
        { FCONTROL | FALT, 'B', CommandId::InsertCustomButton, 0 },
        { FCONTROL | FSHIFT, 'N', 0, 0 },
        { 0, 'R', 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modifiers << " " << c.key);
        // The tables are searched in the order given, so page table 10200 must come before frame
        // table 100.
        EXPECT_EQ(TranslateAccelerator({ 10200, 100 }, c.key, c.modifiers), c.with_page);
        EXPECT_EQ(TranslateAccelerator({ 100 }, c.key, c.modifiers), c.without_page);
    }
}

TEST_F(AppTest, KeysReachThePageTableOnlyWhileAPageIsOpen)
{
    zarnApp& app = Start();
    EXPECT_EQ(app.AcceleratorCommand('R', FCONTROL), CommandId::Reload);
    // The new page alone changes what the same key means.
    app.CmFileNew();
    EXPECT_EQ(app.AcceleratorCommand('R', FCONTROL), CommandId::InsertPlainRule);
}

TEST(ToolBar, ButtonsInTheirOrderWithThreeTogglesAndTipsFromTheStrings)
{
    std::vector<int> order, toggles;
    int gaps = 0;
    for (const TToolBarItem& item : ToolBarItems()) {
        if (item.kind == TToolBarItem::Separator) {
            ++gaps;
            continue;
        }
        // Toggles go into order as well, so the toggles list is a subset of it.
        order.push_back(item.command);
        if (item.kind == TToolBarItem::Toggle)
            toggles.push_back(item.command);
        EXPECT_FALSE(LoadString(item.command).empty()) << item.command;
        // Exactly one picture: a standard one or ours.
        EXPECT_NE(item.art.empty(), item.picture.empty()) << item.command;
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // for a picture that begins with the tag and npos otherwise.
        if (!item.picture.empty())
            EXPECT_EQ(item.picture.rfind("<svg", 0), 0u) << item.command;
    }
    EXPECT_EQ(order, std::vector<int>({ 24331, 24332, 24333, 24322, 24323, 24324, 24510, 10204, 10220, 10207,
                                        10205, 10206, 10210, 19124, 19125, 10033, 19114, 19111, 2001 }));
    EXPECT_EQ(toggles, std::vector<int>({ 19124, 19125, 10033 }));
    EXPECT_EQ(gaps, 6);
}

} // namespace

TEST_F(AppTest, MenuStatesComeFromTheApplicationAndThenTheActivePage)
{
    zarnApp& app = Start();
    struct Case {
        int command;
        bool without_page;
        bool with_changed_page;
    };
    // Reload stays disabled in both columns, even with a changed page, because the page here is a
    // new one that was never saved.
    const Case cases[] = {
        { AppCommand::FileNew, true, true },        { AppCommand::FileOpen, true, true },
        { AppCommand::HelpAbout, true, true },      { AppCommand::Preferences, true, true },
        { AppCommand::Exit, true, true },           { TRecentFiles::RecentFileCommand(0), true, true },
        { AppCommand::FileClose, false, true },     { CommandId::FileSave, false, true },
        { CommandId::EditFind, false, true },       { CommandId::Reload, false, false },
        { 4242, false, false }, // nobody's command
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(app.CommandState(c.command).enabled, c.without_page);
    }
    app.CmFileNew();
    // The second column describes a changed page, so the new page is marked before the states are
    // read again.
    Docs().GetCurrentView()->SetDirty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(app.CommandState(c.command).enabled, c.with_changed_page);
    }
}
