/*
 * Runs a two-page property sheet on the headless backend and checks the order of page calls,
 * validation and the final result. Each test scripts the user's actions as a function that runs
 * inside Execute, while the sheet is open. The pages write what is called on them to a log owned
 * by the fixture, and keep their edit's text only when Apply succeeds.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/property_sheet.h"

namespace {

// The first number is what the driver's Id() reports while this page is current. Both pages have
// an edit 101, so a control id means something only together with its page.
const TDialogTemplate kSizePage = {
    5, "Size and Layout", { 0, 0, 200, 120 },
    {
        { 101, TControlKind::Edit, "", { 50, 7, 40, 12 } },
        { 102, TControlKind::Edit, "", { 50, 24, 40, 12 } },
    },
};
const TDialogTemplate kWidthPage = {
    13, "Width", { 0, 0, 200, 120 },
    {
        { 108, TControlKind::RadioButton, "Fixed Table Width", { 7, 7, 80, 10 }, WS_GROUP },
        { 101, TControlKind::Edit, "", { 90, 7, 40, 12 } },
    },
};

// A page that logs what the sheet calls on it and keeps a number in its first edit.
class TLogPage : public TPropertyPage {
public:
    TLogPage(TPropertySheet& sheet, const TDialogTemplate& resource, std::vector<std::string>& log, long min,
             long max)
        : TPropertyPage(sheet, resource), log_(log)
    {
        // The validator gets the page title as its field name, which is why the message in the
        // second test starts with "Width".
        Edit(101).SetValidator(std::make_unique<TMyRangeValidator>(GetTitle(), min, max));
    }
    // Stays empty until Apply succeeds, so a test can tell whether the page was applied.
    std::string value;

protected:
    void SetupWindow() override
    {
        log_.push_back("setup " + GetTitle());
        // 25 lies in both ranges, 1 to 40 and 25 to 1000, so a page left untouched does not stop
        // OK.
        Edit(101).SetText("25");
    }
    void SetActive() override { log_.push_back("active " + GetTitle()); }
    bool Apply() override
    {
        // Logged before the check, so a refused attempt appears in the log too.
        log_.push_back("apply " + GetTitle());
        // The base class runs the validators; when one refuses, the value must not be taken over.
        if (!TPropertyPage::Apply())
            return false;
        value = Edit(101).GetText();
        return true;
    }

private:
    std::vector<std::string>& log_;
};

class PropertySheetTest : public testing::Test {
protected:
    PropertySheetTest() : sheet(&owner, "Table Properties")
    {
        // The backend is shared between tests, so it is cleared before this one and again in the
        // destructor.
        THeadlessBackend::Instance().Reset();
        // The sheet takes ownership of the page, and the pointer kept here is good for as long as
        // the sheet holds it.
        size = &sheet.AddPage(std::make_unique<TLogPage>(sheet, kSizePage, log, 1, 40));
        width = &sheet.AddPage(std::make_unique<TLogPage>(sheet, kWidthPage, log, 25, 1000));
    }
    ~PropertySheetTest() override { THeadlessBackend::Instance().Reset(); }
    static THeadlessBackend& Headless() { return THeadlessBackend::Instance(); }
    // Order matters: the pages refer to the log and the sheet points to its owner, so both are
    // built before the sheet and destroyed after it.
    std::vector<std::string> log;
    TWindow owner;
    TPropertySheet sheet;
    TLogPage* size;
    TLogPage* width;
};

}  // namespace

TEST_F(PropertySheetTest, PagesAreSetUpActivatedAndAppliedInPageOrder)
{
    Headless().ScriptSheet("Table Properties", [&](TDialogDriver& d) {
        // Both pages are set up before either is activated, and Width is activated although the
        // first page is showing.
        EXPECT_EQ(log, (std::vector<std::string>{ "setup Size and Layout", "setup Width", "active Size and Layout",
                                                  "active Width" }));
        EXPECT_EQ(d.CurrentPage(), 0);
        EXPECT_EQ(d.Id(), 5);
        d.SetText(101, "3");
        EXPECT_TRUE(d.SelectPage(1));
        EXPECT_EQ(d.Id(), 13);
        d.Click(108);
        d.SetText(101, "300");
        d.Press(IDOK);
    });
    EXPECT_EQ(sheet.Execute(), IDOK);
    EXPECT_EQ(log.back(), "apply Width");
    EXPECT_EQ(log[log.size() - 2], "apply Size and Layout");
    EXPECT_EQ(size->value, "3");
    EXPECT_EQ(width->value, "300");
    ASSERT_EQ(Headless().Dialogs().size(), 1u);
    EXPECT_EQ(Headless().Dialogs()[0].caption, "Table Properties");
    EXPECT_EQ(Headless().Dialogs()[0].result, 1);
}

TEST_F(PropertySheetTest, SecondPageRefusingOkKeepsTheSheetOpenOnThatPage)
{
    Headless().ScriptSheet("Table Properties", [&](TDialogDriver& d) {
        d.SelectPage(1);
        d.SetText(101, "20");  // below 25
        // Leaving a page checks it first; the refusal shows a box, which is the one counted next.
        EXPECT_FALSE(d.SelectPage(0));  // the page cannot be left either
        ASSERT_EQ(Headless().Boxes().size(), 1u);
        d.SetText(101, "30");
        d.SelectPage(0);
        // Setting the text from outside, while the other page is showing, gets past the check made
        // on leaving. The 2000 is therefore first caught by OK.
        sheet.GetPage(1).Edit(101).SetText("2000");
        // The first page passes with 25, then Width refuses. The sheet stays open, switches to
        // Width and puts the focus in the faulty edit.
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.CurrentPage(), 1);
        EXPECT_EQ(d.Focus(), 101);
        ASSERT_EQ(Headless().Boxes().size(), 2u);
        EXPECT_EQ(Headless().Boxes()[1].text, "Width value is not in the range 25 to 1000.");
        d.SetText(101, "1000");
        d.Press(IDOK);
    });
    EXPECT_EQ(sheet.Execute(), IDOK);
    EXPECT_EQ(width->value, "1000");
}

TEST_F(PropertySheetTest, CancelRunsNoApply)
{
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        // The first page allows 1 to 40, so 99 would have stopped OK.
        d.SetText(101, "99");  // out of range does not matter
        d.Cancel();
    });
    EXPECT_EQ(sheet.Execute(), IDCANCEL);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("apply"); }), 0);
    EXPECT_EQ(size->value, "");
}

TEST_F(PropertySheetTest, UnscriptedSheetFailsWithItsTitle)
{
    try {
        sheet.Execute();
        ADD_FAILURE() << "no fault";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "property sheet \"Table Properties\" was shown, but the test scripted no answer for it");
    }
}
