// The data wizard's dialogs on screen: every step of the wizard and the keywords dialog come out
// unclipped, with a screenshot of each, and what is typed on screen reaches the data.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/data_wizard_dialogs.h"
#include "platform/wx/wx_dialog_driver.h"
#include "resources/wizard_dialogs.h"
#include "tests/gui/screen_checks.h"
#include "tests/support/temp_dir.h"

namespace {

// The driver's callback plays the user inside WxRunScripted, so the checks after the call see the
// data the closed dialog left behind.
class WizardDialogsOnScreen : public testing::Test {
protected:
    // Runs before the first fixture object exists, because the member owner is a window and is
    // built with each fixture.
    static void SetUpTestSuite() { WxEnsureApp(); }
    void SetUp() override { std::filesystem::create_directories(shots); }
    std::string Shot(const std::string& name) const { return shots + "/" + name + "-scale" + Scale() + ".png"; }
    // Made absolute when the fixture is built, so a later change of working directory does not
    // move the screenshots.
    const std::string shots = std::filesystem::absolute("dialog-shots").string();
    TWindow owner;
};

TEST_F(WizardDialogsOnScreen, EveryStepOfTheWizardComesOutUnclipped)
{
    TResumeData data;
    TResumeWizardDlg wizard(&owner, data);
    const int result = WxRunScripted(wizard, [&](TDialogDriver& d) {
        for (int step = 1; step <= 5; ++step) {
            SCOPED_TRACE(step);
            ExpectUnclipped(d.Dialog());
            EXPECT_TRUE(WxSaveDialogPicture(d.Dialog(), Shot("resume-wizard-step" + std::to_string(step))));
            // The first step has a name field and the later ones a text field. The name ends in
            // the single byte E9, so a wrong conversion on the way to the data shows.
            if (step == 1)
                d.SetText(WizardControl::Name, "Ren\xE9");
            else
                d.SetText(WizardControl::Text, "Step " + std::to_string(step));
            // The same button moves on from steps 1 to 4 and ends the wizard at step 5.
            d.Press(IDOK);
        }
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data.name, "Ren\xE9");
    EXPECT_EQ(data.skills, "Step 5");
}

TEST_F(WizardDialogsOnScreen, KeywordsDialogComesOutUnclipped)
{
    TempDir dir;
    const std::string file = dir.Write("Meta", "<HEAD>\n<META NAME=\"keywords\" CONTENT=\"bread\">\n</HEAD>");
    TKeywordsDlg keywords(&owner, file);
    const int result = WxRunScripted(keywords, [&](TDialogDriver& d) {
        ExpectUnclipped(d.Dialog());
        EXPECT_EQ(d.Text(KeywordsControl::Keywords), "bread");
        EXPECT_TRUE(WxSaveDialogPicture(d.Dialog(), Shot("search-keywords")));
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
