/*
 * Runs the shared script against the sample dialog without a screen and checks the record it
 * leaves, then checks that the dialog's template covers ten control kinds with distinct ids.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/headless/headless_backend.h"
#include "tests/resources/sample_dialog_fixture.h"

TEST(SampleDialog, ScriptRunsThroughEveryControlKind)
{
    auto& headless = THeadlessBackend::Instance();
    headless.Reset();
    TWindow owner;
    TSampleRecord record;
    // Registered before Execute, which runs it. Edit 104 is read through the driver after the
    // script.
    headless.ScriptDialog(IDD_SAMPLE, [](TDialogDriver& d) {
        SampleScript(d);
        EXPECT_EQ(d.Dialog().Edit(104).GetText(), "choisi: image.gif");
    });
    EXPECT_EQ(TSampleDlg(&owner, record).Execute(), IDOK);
    EXPECT_EQ(record, SampleExpected());
    EXPECT_TRUE(headless.Boxes().empty());
    headless.Reset();
}

TEST(SampleDialog, TemplateUsesEveryControlKindAndDistinctIds)
{
    std::set<TControlKind> kinds;
    std::set<int> ids;
    for (const TControlTemplate& control : DialogSample.Controls) {
        kinds.insert(control.Kind);
        // IDC_STATIC may repeat, so it is left out of the check.
        if (control.Id != IDC_STATIC) {
            EXPECT_TRUE(ids.insert(control.Id).second) << control.Id;
        }
    }
    EXPECT_EQ(kinds.size(), 10u);
}
