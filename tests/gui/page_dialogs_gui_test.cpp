// The page dialogs on screen: each shown once, nothing clipped or overlapping, with a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dialogs/page_dialogs.h"
#include "model/storage_object_main.h"
#include "platform/wx/wx_dialog_driver.h"
#include "tests/gui/screen_checks.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the page dialogs modally, one after another, with a script standing in for the user.
// ShowOnce sets up the script before run starts, because Execute does not return until something
// closes the dialog. The script checks the layout, saves a picture named after the dialog and the
// display scale, and presses the button given as close. The lambda passed as run then compares the
// code Execute returns with the one that button should give.
class PageDialogOnScreen : public testing::Test {
protected:
    static void SetUpTestSuite() { WxEnsureApp(); }
    void SetUp() override { std::filesystem::create_directories(shots); }
    std::string Shot(const std::string& name) const { return shots + "/" + name + "-scale" + Scale() + ".png"; }
    void ShowOnce(const std::string& name, const std::function<void()>& run, int close = IDCANCEL)
    {
        SCOPED_TRACE(name);
        TWxDialogsOnScreen screen([&](TDialogDriver& d) {
            ExpectUnclipped(d.Dialog());
            EXPECT_TRUE(WxSaveDialogPicture(d.Dialog(), Shot(name)));
            d.Press(close);
        });
        run();
        screen.Rethrow();
    }
    const std::string shots = "dialog-shots";
    TWindow owner;
};

TEST_F(PageDialogOnScreen, EachDialogComesOutUnclipped)
{
    TStorageObjectMain root(nullptr);
    // \xE9 is the single Windows-1252 byte for an accented e, so the title field is shown with
    // text beyond ASCII.
    root.GetTitle() = "My r\xE9sum\xE9";
    ShowOnce("title", [&] { EXPECT_EQ(TTitleDlg(&owner, root).Execute(), IDCANCEL); });
    ShowOnce("document-information", [&] { EXPECT_EQ(TDocInfoDlg(&owner, root).Execute(), IDCANCEL); });
    TempDir dir;
    ShowOnce("password", [&] { EXPECT_EQ(TEditPasswordDlg(&owner, dir.Path() + "/page.htm").Execute(), IDCANCEL); });
    // Closed through control 101 instead of Cancel; Execute has to report that press as IDNO.
    ShowOnce("insert-position", [&] { EXPECT_EQ(TBAInsertDlg(&owner).Execute(), IDNO); }, 101);
    ShowOnce("site-address", [&] { EXPECT_EQ(TCurrentURLDlg(&owner, "www.example.org").Execute(), IDOK); }, IDOK);
    ShowOnce("print", [&] { EXPECT_EQ(TToPrintDlg(&owner).Execute(), IDCANCEL); });
    TPublishAccount account = { "/srv/www", "www.example.org" };
    ShowOnce("publishing-account", [&] { EXPECT_EQ(TPublishAccountDlg(&owner, account).Execute(), IDCANCEL); });
}

} // namespace
