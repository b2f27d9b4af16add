// The common dialogs through the headless backend: the scripted answer reaches the caller with the
// Windows results, a cancelled dialog leaves the data as it was, and a chosen name gets the
// default extension.
#include <gtest/gtest.h>

#include "platform/choose_dialogs.h"
#include "platform/file_dialog.h"
#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"

namespace {

// The backend is a single instance shared by the whole test program, so queued answers and
// recorded dialogs would pass from one test to the next. Resetting before and after keeps the
// counts and indexes below exact.
class CommonDialogTest : public testing::Test {
protected:
    void SetUp() override { Headless().Reset(); }
    void TearDown() override { Headless().Reset(); }
    static THeadlessBackend& Headless() { return THeadlessBackend::Instance(); }
};

TEST_F(CommonDialogTest, AChosenNameWithoutExtensionGetsTheDefaultOne)
{
    // An extension already there is kept, whatever its case or length: "page.html" does not become
    // "page.html.htm". The dot in "my.folder" belongs to the folder, so "page" still gets ".htm".
    // An empty default adds nothing.
    struct {
        const char* chosen;
        const char* defExt;
        const char* expected;
    } cases[] = {
        { "/tmp/page", "htm", "/tmp/page.htm" },
        { "/tmp/page.html", "htm", "/tmp/page.html" },
        { "/tmp/page.HTM", "htm", "/tmp/page.HTM" },
        { "/tmp/page", "", "/tmp/page" },
        { "/tmp/my.folder/page", "htm", "/tmp/my.folder/page.htm" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        TOpenSaveDialog::TData data;
        data.DefExt = c.defExt;
        // One scripted answer serves one Execute, so it is queued anew in each round.
        Headless().ScriptFileDialog(IDOK, c.chosen);
        EXPECT_EQ(TFileOpenDialog(nullptr, data, "Open").Execute(), IDOK);
        EXPECT_EQ(data.FileName, c.expected);
    }
    // The backend is not reset between rounds, so the five runs add up to five records.
    ASSERT_EQ(Headless().FileDialogs().size(), 5u);
    EXPECT_TRUE(Headless().FileDialogs()[0].open);
    EXPECT_EQ(Headless().FileDialogs()[0].title, "Open");
}

TEST_F(CommonDialogTest, ACancelledFileDialogLeavesTheNameAsItWas)
{
    TOpenSaveDialog::TData data;
    data.FileName = "page.htm";
    data.DefExt = "htm";
    // Nothing is scripted here: a file dialog without an answer counts as cancelled.
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDCANCEL);
    // This cancel carries a name, which must be dropped instead of reaching the data.
    Headless().ScriptFileDialog(IDCANCEL, "/tmp/other");
    EXPECT_EQ(TFileSaveDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.FileName, "page.htm");
    // Index 1 is the save dialog, the second one run.
    EXPECT_FALSE(Headless().FileDialogs()[1].open);
}

TEST_F(CommonDialogTest, FiltersSplitIntoDescriptionsAndPatterns)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Text and pattern alternate between the bars, so "(*.htm)" stays part of the description.
    EXPECT_EQ(TOpenSaveDialog::SplitFilter("HTML files (*.htm)|*.html;*.htm|All files|*.*"),
              (Pairs{ { "HTML files (*.htm)", "*.html;*.htm" }, { "All files", "*.*" } }));
    // A closing bar starts no further pair, and a description without a pattern gives none.
    EXPECT_EQ(TOpenSaveDialog::SplitFilter("Text|*.txt|"), (Pairs{ { "Text", "*.txt" } }));
    EXPECT_EQ(TOpenSaveDialog::SplitFilter("Lonely description"), Pairs{});
    EXPECT_EQ(TOpenSaveDialog::SplitFilter(""), Pairs{});
}

TEST_F(CommonDialogTest, ColourDialogKeepsTheCustomColoursForTheSession)
{
    TChooseColorDialog::TData data;
    data.Color = TColor(1, 2, 3);
    EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), IDCANCEL) << "unscripted: cancelled";
    EXPECT_EQ(data.Color, TColor(1, 2, 3));

    // The script runs inside Execute and works on the dialog's own data; what it returns becomes
    // the result.
    Headless().ScriptColorDialog([](TChooseColorDialog& dialog) {
        EXPECT_EQ(dialog.GetData().Color, TColor(1, 2, 3)) << "the dialog starts on the colour given";
        dialog.GetData().Color = TColor(0x33, 0x66, 0x99);
        (*dialog.GetData().CustColors)[15] = TColor(0x33, 0x66, 0x99);
        return IDOK;
    });
    EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(data.Color, TColor(0x33, 0x66, 0x99));
    // This data is new, yet slot 15 holds the colour: the custom colours are shared between data
    // objects.
    TChooseColorDialog::TData later;
    EXPECT_EQ((*later.CustColors)[15], TColor(0x33, 0x66, 0x99)) << "a later dialog sees the custom colour";
    // The unscripted run counts too.
    EXPECT_EQ(Headless().ColorDialogCount(), 2);
    // The shared colours outlive the data objects, so they are put back to white for the tests
    // that follow.
    CustomColors().fill(TColor::White);
}

TEST_F(CommonDialogTest, FontDialogAnswersTheChosenFont)
{
    TChooseFontDialog::TData data;
    data.LogFont.SetFaceName("Times New Roman");
    data.LogFont.lfHeight = -16;
    Headless().ScriptFontDialog([](TChooseFontDialog& dialog) {
        EXPECT_STREQ(dialog.GetData().LogFont.lfFaceName, "Times New Roman");
        dialog.GetData().LogFont.SetFaceName("Courier New");
        dialog.GetData().LogFont.lfWeight = FW_BOLD;
        dialog.GetData().PointSize = 120;
        return IDOK;
    });
    EXPECT_EQ(TChooseFontDialog(nullptr, data).Execute(), IDOK);
    EXPECT_STREQ(data.LogFont.lfFaceName, "Courier New");
    EXPECT_EQ(data.LogFont.lfWeight, FW_BOLD);
    EXPECT_EQ(data.PointSize, 120);
    // The first run used up the script, so this one is cancelled.
    EXPECT_EQ(TChooseFontDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(Headless().FontDialogCount(), 2);
}

} // namespace
