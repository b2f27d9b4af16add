// Dialogs on screen: the sample dialog driven end to end gives the headless record; every control
// kind comes out of its template unclipped, with its accented text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless_backend.h"
#include "platform/property_sheet.h"
#include "platform/wx/wx_dialog.h"
#include "platform/wx/wx_dialog_driver.h"
#include "tests/gui/screen_checks.h"
#include "tests/resources/sample_dialog_fixture.h"

namespace {

// "Élève à côté", and a second line for the controls that hold lines.
constexpr const char* kAccented = "\xC9l\xE8ve \xE0 c\xF4t\xE9";

// Fills whatever the template holds with the accented text.
class TKindDlg : public TDialog {
public:
    using TDialog::TDialog;

protected:
    void SetupWindow() override
    {
        // Lists get the accented text first and select it, so the first item is the one the
        // unclipped test compares. Controls that are neither list nor edit keep the caption of
        // their template.
        for (auto& control : GetControls()) {
            if (auto* list = dynamic_cast<TListControl*>(control.get())) {
                list->AddString(kAccented);
                list->AddString("Na\xEFve");
                list->SetSelIndex(0);
            } else if (auto* edit = dynamic_cast<TEdit*>(control.get())) {
                // The literal is split after \xC7 because the following "a" is a hexadecimal digit
                // and would be read as part of the escape.
                edit->SetText(edit->IsMultiLine() ? std::string(kAccented) + "\n\xC7" "a va" : kAccented);
            }
        }
    }
};

TDialogTemplate OneControl(TControlKind kind, unsigned style, int height)
{
    // The control starts 7 units from the top and the dialog is 14 higher than it, which leaves 7
    // below. Dialog id 800 and control id 101 are what the unclipped test looks for.
    return { 800, "Contr\xF4le", { 0, 0, 90, height + 14 }, { { 101, kind, kAccented, { 7, 7, 60, height }, style } } };
}

// A palette of small buttons, 16 by 6, each 15 units square and 16 apart, captioned with accented
// capitals.
TDialogTemplate Palette()
{
    TDialogTemplate palette{ 11, "International characters", { 0, 0, 257, 97 }, {} };
    for (int i = 0; i < 96; ++i) {
        // The captions run from 0xC0 to 0xDF and start again after 32 buttons, three times in all.
        std::string caption(1, static_cast<char>(0xC0 + i % 32));
        // Button 17, for example, has id 118 and caption 0xC1 and stands in column 1, row 1, at
        // (17, 17). The last, 95, starts at (241, 81) and ends at (256, 96), one unit inside the
        // dialog's 257 by 97.
        palette.Controls.push_back({ 101 + i, TControlKind::PushButton, caption, { 1 + 16 * (i % 16), 1 + 16 * (i / 16), 15, 15 } });
    }
    return palette;
}

class DialogOnScreen : public testing::Test {
protected:
    static void SetUpTestSuite() { WxEnsureApp(); }
    // An existing folder is no error here, so each test may ask for it again.
    void SetUp() override { std::filesystem::create_directories(shots); }
    // The scale is part of the name, so runs at different scales keep their pictures side by side.
    std::string Shot(const std::string& name) const { return shots + "/" + name + "-scale" + Scale() + ".png"; }
    const std::string shots = "dialog-shots";
    TWindow owner;
};

}  // namespace

TEST_F(DialogOnScreen, SampleScriptEndsWithTheHeadlessRecord)
{
    TSampleRecord record;
    TSampleDlg dialog(&owner, record);
    EXPECT_EQ(WxRunScripted(dialog, SampleScript), IDOK);
    EXPECT_EQ(record, SampleExpected());
}

TEST_F(DialogOnScreen, EveryControlKindComesOutUnclipped)
{
    struct Case { const char* name; TDialogTemplate resource; } cases[] = {
        { "static", OneControl(TControlKind::Static, SS_LEFT, 8) },
        { "edit", OneControl(TControlKind::Edit, ES_AUTOHSCROLL, 12) },
        { "edit-multiline", OneControl(TControlKind::Edit, ES_MULTILINE, 30) },
        { "edit-readonly", OneControl(TControlKind::Edit, ES_READONLY, 12) },
        { "button", OneControl(TControlKind::PushButton, 0, 14) },
        { "default-button", OneControl(TControlKind::DefPushButton, 0, 14) },
        { "check-box", OneControl(TControlKind::CheckBox, 0, 10) },
        { "radio-button", OneControl(TControlKind::RadioButton, WS_GROUP, 10) },
        { "group-box", OneControl(TControlKind::GroupBox, 0, 30) },
        { "combo-box", OneControl(TControlKind::ComboBox, CBS_DROPDOWN, 60) },
        { "drop-down-list", OneControl(TControlKind::ComboBox, CBS_DROPDOWNLIST, 60) },
        { "list-box", OneControl(TControlKind::ListBox, 0, 30) },
        { "sample", DialogSample },
        { "palette", Palette() },
    };
    for (const auto& c : cases) {
        // The same checks run for each template; the trace names the one that failed.
        SCOPED_TRACE(c.name);
        TKindDlg dialog(&owner, c.resource);
        WxRunScripted(dialog, [&](TDialogDriver& d) {
            ExpectUnclipped(dialog);
            EXPECT_TRUE(WxSaveDialogPicture(dialog, Shot(c.name)));
            // Only the dialogs built by OneControl are known to hold the accented text in control
            // 101.
            if (c.resource.Id == 800) {
                // What the widget shows, read back from the screen.
                std::vector<std::string> items = d.Items(101);
                // A control without items is read as text. The multi-line edit shows two lines, so
                // the comparison stops at the first line feed; where there is none, substr keeps
                // the whole text.
                std::string shown = items.empty() ? d.Text(101) : items.front();
                EXPECT_EQ(shown.substr(0, shown.find('\n')), kAccented);
            }
            // Ends the dialog so that the scripted run returns and the next case can start.
            d.Cancel();
        });
    }
}

TEST_F(DialogOnScreen, EditRefusesWhatWindows1252CannotHold)
{
    // Clears the recorded beeps, so the count of 1 below belongs to this test's refusal.
    THeadlessBackend::Instance().Reset();
    TSampleRecord record;
    TSampleDlg dialog(&owner, record);
    WxRunScripted(dialog, [](TDialogDriver& driver) {
        // SetScreenText and Dialog are reached through the wx driver; the cast is unchecked, so
        // the script must be run by that driver.
        auto& d = static_cast<TWxDialogDriver&>(driver);
        EXPECT_FALSE(d.SetScreenText(101, "caf\xCE\xA9"));  // a Greek capital omega, in UTF-8
        // The entry is refused whole, including its plain letters: the dialog's own control and
        // the text read through the driver both still hold the old name.
        EXPECT_EQ(d.Dialog().Edit(101).GetText(), "page.htm");
        EXPECT_EQ(d.Text(101), "page.htm");
        EXPECT_EQ(THeadlessBackend::Instance().Beeps(), 1);
        // The euro sign is 0x80 in Windows-1252, so this text is accepted.
        EXPECT_TRUE(d.SetText(101, "prix \x80"));
        EXPECT_EQ(d.Text(101), "prix \x80");
        d.Press(IDCANCEL);
    });
}

namespace {

const TDialogTemplate kFirstPage = {
    5, "Taille", { 0, 0, 160, 60 },
    { { IDC_STATIC, TControlKind::Static, "Colonnes :", { 7, 9, 50, 8 } },
      { 101, TControlKind::Edit, "", { 60, 7, 40, 12 } } },
};
// The edit has the same id, 101, as on the first page, so the script reaches this one only after
// selecting the page.
const TDialogTemplate kSecondPage = {
    13, "Largeur", { 0, 0, 160, 60 },
    { { IDC_STATIC, TControlKind::Static, "Pixels :", { 7, 9, 50, 8 } },
      { 101, TControlKind::Edit, "", { 60, 7, 40, 12 } } },
};

class TNumberPage : public TPropertyPage {
public:
    TNumberPage(TPropertySheet& sheet, const TDialogTemplate& resource, long min, long max)
        : TPropertyPage(sheet, resource)
    {
        // The validator gets the page's title, which is why the refusal message begins with
        // "Largeur".
        Edit(101).SetValidator(std::make_unique<TMyRangeValidator>(GetTitle(), min, max));
    }
    // 30 lies in both ranges used below, 1 to 40 and 25 to 1000, so a page left untouched passes.
    void SetupWindow() override { Edit(101).SetText("30"); }
    bool Apply() override
    {
        // Keeps the latest answer for the test and passes it on unchanged; a refusal followed by a
        // success leaves true.
        applied = TPropertyPage::Apply();
        return applied;
    }
    bool applied = false;
};

}  // namespace

TEST_F(DialogOnScreen, SheetWhoseSecondPageRefusesOkStaysOpenOnThatPage)
{
    auto& headless = THeadlessBackend::Instance();
    headless.Reset();
    TPropertySheet sheet(&owner, "Propri\xE9t\xE9s du tableau");
    // The sheet takes the page over and gives back a reference, through which the test reads the
    // page's answer once the run has ended.
    auto& first = sheet.AddPage(std::make_unique<TNumberPage>(sheet, kFirstPage, 1, 40));
    auto& second = sheet.AddPage(std::make_unique<TNumberPage>(sheet, kSecondPage, 25, 1000));
    int result = WxRunScripted(sheet, [&](TDialogDriver& d) {
        // Pages count from 0, so this is the second one; the driver then reports that page's
        // template id, 13.
        EXPECT_TRUE(d.SelectPage(1));
        EXPECT_EQ(d.Id(), 13);
        // 5 is below the minimum of 25, so OK must leave the sheet open with the focus in the
        // refused edit. 300 fits, and the second OK ends the run.
        d.SetText(101, "5");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.CurrentPage(), 1);
        EXPECT_EQ(d.Focus(), 101);
        d.SetText(101, "300");
        d.Press(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(first.applied);
    EXPECT_TRUE(second.applied);
    // A single box shows that the first OK was refused once and the second raised no question.
    ASSERT_EQ(headless.Boxes().size(), 1u);
    EXPECT_EQ(headless.Boxes()[0].text, "Largeur value is not in the range 25 to 1000.");
    headless.Reset();
}

TEST_F(DialogOnScreen, ModelessDialogStaysShownUntilItEnds)
{
    TWxDialogsOnScreen screen;
    TSampleRecord record;
    TSampleDlg dialog(&owner, record);
    dialog.Create();
    // A width above zero serves as the sign that the window is there; after the dialog ends, the
    // same size is awaited to be zero.
    ASSERT_TRUE(WxWaitFor([&] { return WxDialogClientSize(dialog).cx > 0; }));
    TWxDialogDriver d(dialog);
    d.Press(113);
    EXPECT_EQ(d.Text(104), "choisi: image.gif");  // the program's change, shown
    d.Press(IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_TRUE(WxWaitFor([&] { return WxDialogClientSize(dialog).cx == 0; }));
    dialog.Create();  // a new window shows the controls as the dialog kept them
    ASSERT_TRUE(WxWaitFor([&] { return WxDialogClientSize(dialog).cx > 0; }));
    // A fresh driver reads the second window, since the earlier one was made for the first.
    EXPECT_EQ(TWxDialogDriver(dialog).Text(104), "choisi: image.gif");
    dialog.Destroy();
}

TEST_F(DialogOnScreen, DialogOpenedFromADialogIsOwnedByIt)
{
    // Static because a local class cannot use an automatic variable of the function around it.
    static const TDialogTemplate outerTemplate = OneControl(TControlKind::PushButton, 0, 14);
    struct TOuterDlg : TDialog {
        TOuterDlg(TWindow* parent, TSampleRecord& record) : TDialog(parent, outerTemplate)
        {
            // Execute runs the inner dialog to its end inside this handler, so its result is
            // stored before the outer script goes on to cancel.
            OnCommand(101, [this, &record] {
                TSampleDlg inner(this, record);
                innerResult = inner.Execute();
            });
        }
        int innerResult = 0;
    };
    TSampleRecord record;
    TOuterDlg outer(&owner, record);
    bool owned = false;
    int result = WxRunScripted(outer, [&](TDialogDriver& d) {
        // The script is run for both dialogs: pressing 101 in the outer one opens the sample,
        // whose own run takes this branch and finishes first. If the sample never opened, owned
        // would stay false.
        if (d.Id() == IDD_SAMPLE) {
            owned = WxDialogOwner(d.Dialog()) == WxDialogWindow(outer);
            SampleScript(d);
            return;
        }
        d.Press(101);
        d.Cancel();
    });
    // This is the outer dialog's result, cancelled by the script, while the inner one ended with
    // OK and filled the record.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(outer.innerResult, IDOK);
    EXPECT_TRUE(owned);
    EXPECT_EQ(record, SampleExpected());
}
