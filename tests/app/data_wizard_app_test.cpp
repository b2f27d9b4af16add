// The application and the data wizard: set up at start-up in the program's folder, run by the
// wizard command, saved when the user finished it and again at shutdown, and doing nothing while it
// is unavailable.
#include <gtest/gtest.h>

#include "dialogs/data_wizard_dialogs.h"
#include "outside/data_wizard.h"
#include "resources/wizard_dialogs.h"
#include "tests/app/app_fixture.h"

namespace {

class DataWizardAppTest : public AppTest {
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        SetDataWizard(nullptr);
    }
};

// Types the name on the first step and finishes.
void FinishWithName(TDialogDriver& d, const std::string& name)
{
    d.SetText(WizardControl::Name, name);
    for (int step = 0; step < 5; ++step)
        d.Press(IDOK);
}

TEST_F(DataWizardAppTest, TheWizardCommandKeepsWhatWasFinishedInTheProgramsFolder)
{
    InstallDataWizard();
    zarnApp& app = Start();
    EXPECT_EQ(ResumeDataPath(), ProgramFolder() + "resume_data.txt");
    Headless().ScriptDialog(DialogResumeWizard.Id, [](TDialogDriver& d) { FinishWithName(d, "Ann"); });
    app.AppCommand(AppCommand::CareerSitesWizard);
    EXPECT_EQ(ReadResumeData(ReadAll(ResumeDataPath())).name, "Ann");

    // Started again, the wizard shows what was kept.
    Restart();
    Headless().ScriptDialog(DialogResumeWizard.Id, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(WizardControl::Name), "Ann");
        d.Cancel();
    });
    app_->AppCommand(AppCommand::CareerSitesWizard);
    EXPECT_EQ(Headless().PendingDialogScripts(), 0u);
}

TEST_F(DataWizardAppTest, WithoutItsDialogsTheCommandDoesNothing)
{
    SetDataWizard(nullptr);
    zarnApp& app = Start();
    EXPECT_FALSE(DataWizardAvailable());
    app.AppCommand(AppCommand::CareerSitesWizard);
    EXPECT_TRUE(Headless().Dialogs().empty());
}

} // namespace
