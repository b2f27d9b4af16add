/*
 * Builds a popup menu, shows it on the headless backend, and checks both the scripted answer and
 * the record kept of each showing.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/menu.h"

TEST(PopupMenu, HeadlessBackendRecordsTheMenuAndAnswersTheScriptedCommand)
{
    auto& backend = THeadlessBackend::Instance();
    backend.Reset();
    TPopupMenu menu;
    menu.AppendMenu(MF_STRING, 10030, "Edit Form Properties...");
    // The 99 is dropped: a separator is stored with id 0.
    menu.AppendMenu(MF_SEPARATOR, 99);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 10038, "Move this form");
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetItems()[1].id, 0) << "a separator sends no command";

    // Each showing takes one scripted choice, so the second finds none and returns 0. The choice
    // is returned even though item 10038 is grayed.
    backend.ScriptMenuChoices({ 10038 });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RIGHTBUTTON, { 40, 50 }), 10038);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RIGHTBUTTON, { 1, 2 }), 0) << "unscripted: dismissed";

    // A dismissed menu is recorded too, with result 0.
    ASSERT_EQ(backend.Menus().size(), 2u);
    EXPECT_EQ(backend.Menus()[0].items[0].text, "Edit Form Properties...");
    EXPECT_EQ(backend.Menus()[0].point, TPoint(40, 50));
    EXPECT_EQ(backend.Menus()[0].flags, TPM_RIGHTBUTTON);
    EXPECT_EQ(backend.Menus()[1].result, 0);
    backend.Reset();
    EXPECT_TRUE(backend.Menus().empty());
}
