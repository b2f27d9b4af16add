/*
 * Runs dialogs built from a template without a screen, with a script playing the user. A test
 * queues scripts under the template's number, and each Execute takes the next one, hands it a
 * driver for the open dialog and returns the code the dialog ended with. The driver's presses,
 * clicks and typing go through the dialog's real handlers, validators and notifications. What
 * happened is then read from the edited data, from the dialog object and from the backend's
 * records of dialogs, message boxes and beeps. Scripts must be queued before the dialog that uses
 * them appears.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dc.h"
#include "platform/bitmap.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/headless/headless_backend.h"

namespace {

// A form-field dialog: a name, two numeric fields (the first may be left empty), a read-only note,
// an "initial setting" pair of radio buttons and a second group, a combo box and a list.
const TDialogTemplate kFieldDialog = {
    55, "Text Field Properties", { 0, 0, 252, 218 },
    {
        { IDC_STATIC, TControlKind::Static, "Name:", { 7, 9, 40, 8 } },
        { 110, TControlKind::Edit, "", { 50, 7, 120, 12 }, ES_AUTOHSCROLL },
        { 112, TControlKind::Edit, "", { 50, 24, 40, 12 } },
        { 113, TControlKind::Edit, "", { 50, 41, 40, 12 } },
        { 114, TControlKind::Edit, "", { 50, 58, 120, 40 }, ES_MULTILINE | ES_WANTRETURN },
        { 115, TControlKind::Edit, "note", { 50, 100, 120, 12 }, ES_READONLY },
        { 120, TControlKind::GroupBox, "Initial setting", { 7, 115, 120, 40 } },
        { 121, TControlKind::RadioButton, "Checked", { 12, 125, 60, 10 }, WS_GROUP },
        { 122, TControlKind::RadioButton, "Unchecked", { 12, 137, 60, 10 } },
        { 123, TControlKind::RadioButton, "Top", { 80, 125, 40, 10 }, WS_GROUP },
        { 124, TControlKind::RadioButton, "Bottom", { 80, 137, 40, 10 } },
        { 125, TControlKind::CheckBox, "Capitalize", { 130, 125, 60, 10 }, WS_GROUP },
        { 130, TControlKind::ComboBox, "", { 7, 160, 100, 60 }, CBS_DROPDOWN | CBS_SORT },
        { 131, TControlKind::ComboBox, "", { 110, 160, 100, 60 }, CBS_DROPDOWNLIST },
        { 132, TControlKind::ListBox, "", { 7, 180, 100, 30 } },
        { 140, TControlKind::PushButton, "New group", { 190, 24, 50, 14 } },
        { 141, TControlKind::PushButton, "After", { 190, 41, 50, 14 } },
        { 1, TControlKind::DefPushButton, "OK", { 190, 180, 50, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 190, 197, 50, 14 } },
        { IDHELP, TControlKind::PushButton, "Help", { 190, 160, 50, 14 } },
    },
};

// What the dialog edits.
struct TField {
    std::string name = "Text1";
    // A negative number means "not set"; the dialog then shows its own default in the edit.
    int size = -1;
    int maxLength = -1;
};

// The dialog under test in most cases: it fills its edits from a TField and writes them back on a
// valid OK alone. The public members record what happened, for the test to read after the dialog
// has ended.
class TFieldDlg : public TDialog {
public:
    // The controls can be reached as soon as the base is constructed, so validators, limits and
    // handlers are attached here once and stay through every later opening.
    TFieldDlg(TWindow* parent, TField& field) : TDialog(parent, kFieldDialog), field_(field)
    {
        // The name leads the message, as in "Text Field Width value is not in the range 0 to 256."
        // Accepted lets the edit be left empty, which CmOk stores as -1.
        Edit(112).SetValidator(std::make_unique<TMyRangeValidator>("Text Field Width", 0, 256, TEmptyText::Accepted));
        // Without that flag empty text is refused, so CmOk never hands an empty string to
        // std::stoi for this edit.
        Edit(113).SetValidator(std::make_unique<TMyRangeValidator>("Max # of Characters Allowed", 1, 256));
        Edit(110).SetTextLimit(10);
        // Logs the text after each change, including the one SetupWindow makes.
        On(110, EN_CHANGE, [this] { changes.push_back(Edit(110).GetText()); });
        // Ends the dialog past CmOk: nothing is validated and the field is not written.
        OnCommand(141, [this] { EndDialog(IDNO); });
        OnCommand(140, [this] { ComboBox(130).SetText("ButtonGroup1"); ComboBox(130).SetFocus(); });
        // The number the help handler receives when Help is pressed.
        SetHelpContext(155);
    }
    std::vector<std::string> changes;
    int setups = 0;
    int cleanups = 0;

protected:
    // Runs at each opening, not once per object, so a dialog opened again starts from the field
    // and loses what was typed before.
    void SetupWindow() override
    {
        ++setups;
        Edit(110).SetText(field_.name);
        // An unset size shows as "20" and an unset maximum as "256". Pressing OK without touching
        // them stores these numbers in place of -1.
        Edit(112).SetText(field_.size < 0 ? "20" : std::to_string(field_.size));
        Edit(113).SetText(field_.maxLength < 0 ? "256" : std::to_string(field_.maxLength));
    }
    void CleanupWindow() override { ++cleanups; }
    // Validates first, writes second and ends last, so a refused value leaves the field as it was
    // and the dialog open.
    void CmOk() override
    {
        // The order of the list decides which edit is reported when both are wrong.
        if (!ValidateEdits({ 112, 113 }))
            return;
        field_.name = Edit(110).GetText(255);
        // Empty text has to be caught before std::stoi, which throws on it. It goes back to -1, so
        // the next opening shows "20" again.
        field_.size = Edit(112).GetText().empty() ? -1 : std::stoi(Edit(112).GetText());
        field_.maxLength = std::stoi(Edit(113).GetText());
        EndDialog(IDOK);
    }

private:
    // The caller's own object, not a copy: it must outlive the dialog.
    TField& field_;
};

// Each test gets a new fixture, so the owner and the field start fresh: "Text1" with both numbers
// unset.
class DialogTest : public testing::Test {
protected:
    void SetUp() override { Headless().Reset(); }
    void TearDown() override { Headless().Reset(); }
    static THeadlessBackend& Headless() { return THeadlessBackend::Instance(); }
    TWindow owner;
    TField field;
};

}  // namespace

TEST_F(DialogTest, OkWritesBackAndCancelChangesNothing)
{
    // The three scripts bear the same number and are taken in the order queued, one for each
    // Execute below.
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Text Field Properties");
        EXPECT_EQ(d.Text(110), "Text1");
        EXPECT_EQ(d.Text(112), "20");
        EXPECT_EQ(d.Text(113), "256");
        d.SetText(110, "Street");
        d.SetText(112, "30");
        d.Press(IDOK);
    });
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.SetText(110, "Lost");
        d.Press(IDCANCEL);
    });
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.SetText(110, "Lost");
        d.Cancel();  // Esc
    });
    // The maximum was not touched, so it changes from -1 to the 256 shown in its edit.
    EXPECT_EQ(TFieldDlg(&owner, field).Execute(), IDOK);
    EXPECT_EQ(field.name, "Street");
    EXPECT_EQ(field.size, 30);
    EXPECT_EQ(field.maxLength, 256);
    EXPECT_EQ(TFieldDlg(&owner, field).Execute(), IDCANCEL);
    EXPECT_EQ(TFieldDlg(&owner, field).Execute(), IDCANCEL);
    EXPECT_EQ(field.name, "Street");
    ASSERT_EQ(Headless().Dialogs().size(), 3u);
    EXPECT_EQ(Headless().Dialogs()[0].result, IDOK);
    // Had a dialog failed to appear, its script would still be waiting here.
    EXPECT_EQ(Headless().PendingDialogScripts(), 0u);
}

TEST_F(DialogTest, OutOfRangeValueKeepsTheDialogOpenWithTheFocusOnItsEdit)
{
    struct Case { const char* width; const char* max; const char* message; int focus; } cases[] = {
        { "257", "256", "Text Field Width value is not in the range 0 to 256.", 112 },
        { "-1", "256", "Text Field Width value is not in the range 0 to 256.", 112 },
        { "20", "", "Max # of Characters Allowed value is not in the range 1 to 256.", 113 },
        { "20", "0", "Max # of Characters Allowed value is not in the range 1 to 256.", 113 },
        { "999", "0", "Text Field Width value is not in the range 0 to 256.", 112 },  // the first in order
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.max);
        // Clears the message box of the round before, so exactly one is expected each time.
        Headless().Reset();
        TField unchanged;
        Headless().ScriptDialog(55, [&](TDialogDriver& d) {
            d.SetText(110, "Changed");
            d.Dialog().Edit(112).SetText(c.width);  // the program may set what the user cannot type
            d.SetText(113, c.max);
            // The box is shown and answered within this call. Control then comes back with the
            // dialog still open, so the script has to cancel it.
            d.Press(IDOK);
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(d.Focus(), c.focus);
            d.Press(IDCANCEL);
        });
        EXPECT_EQ(TFieldDlg(&owner, unchanged).Execute(), IDCANCEL);
        // Both values are wrong in the last case, yet there is one box: checking stops at the
        // first refusal.
        ASSERT_EQ(Headless().Boxes().size(), 1u);
        EXPECT_EQ(Headless().Boxes()[0].text, c.message);
        EXPECT_EQ(Headless().Boxes()[0].caption, "Zoredadadozu Curvanta");
        // The flags hold the buttons as well; the mask leaves the icon bits alone.
        EXPECT_EQ(Headless().Boxes()[0].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
        // The name was changed in the dialog and is valid, but a refused OK must not write part of
        // the field.
        EXPECT_EQ(unchanged.name, "Text1");
    }
}

TEST_F(DialogTest, EmptyEditPassesWhereItsValidatorAcceptsEmptyText)
{
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.SetText(112, "");
        d.Press(IDOK);
    });
    EXPECT_EQ(TFieldDlg(&owner, field).Execute(), IDOK);
    EXPECT_EQ(field.size, -1);
    EXPECT_TRUE(Headless().Boxes().empty());
}

TEST_F(DialogTest, BaseOkChecksOnlyEnabledEditsInTabOrder)
{
    // Has no CmOk of its own, so OK runs the base class check over the validators set here.
    struct TPlainDlg : TDialog {
        using TDialog::TDialog;
        void SetupWindow() override
        {
            Edit(112).SetValidator(std::make_unique<TRangeValidator>(0, 10));
            Edit(113).SetValidator(std::make_unique<TRangeValidator>(0, 10));
            Edit(112).SetText("11");
            Edit(113).SetText("12");
        }
    };
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.Press(IDOK);
        EXPECT_EQ(d.Focus(), 112);
        // Edit 112 still holds 11, but a disabled edit is passed over, so the next OK stops at 113
        // with its 12.
        d.Dialog().Edit(112).EnableWindow(false);
        d.Press(IDOK);
        EXPECT_EQ(d.Focus(), 113);
        d.SetText(113, "5");
        d.Press(IDOK);
    });
    TPlainDlg dialog(&owner, kFieldDialog);
    EXPECT_EQ(dialog.Execute(), IDOK);
    // One box for the 11 and one for the 12; the last OK finds 5 in range and ends the dialog.
    ASSERT_EQ(Headless().Boxes().size(), 2u);
    // A validator without a name starts its message with "Value".
    EXPECT_EQ(Headless().Boxes()[1].text, "Value is not in the range 0 to 10.");
}

TEST_F(DialogTest, AnyButtonMayEndTheDialogWithItsOwnCode)
{
    Headless().ScriptDialog(55, [](TDialogDriver& d) { d.Press(141); });
    EXPECT_EQ(TFieldDlg(&owner, field).Execute(), IDNO);
    EXPECT_EQ(field.name, "Text1");
}

TEST_F(DialogTest, EditChangeFiresWhenTheProgramOrTheUserChangesTheText)
{
    // Lets the script reach the log of TFieldDlg, since the driver hands out the base class. The
    // cast holds because the dialog run below is a TFieldDlg.
    TFieldDlg* seen = nullptr;
    Headless().ScriptDialog(55, [&](TDialogDriver& d) {
        seen = static_cast<TFieldDlg*>(&d.Dialog());
        EXPECT_EQ(seen->changes, std::vector<std::string>{ "Text1" });  // set up
        d.SetText(110, "Ab");
        // Typing adds at the caret, which stands after "Ab", so the log gets the whole text "Abc".
        d.Type(110, "c");
        EXPECT_FALSE(d.SetText(110, "far too long a name"));  // the limit of 10 refuses it
        d.Press(IDCANCEL);
    });
    TFieldDlg dialog(&owner, field);
    dialog.Execute();
    // The refused text left no entry, so a refusal sends no change notification.
    EXPECT_EQ(dialog.changes, (std::vector<std::string>{ "Text1", "Ab", "Abc" }));
}

TEST_F(DialogTest, EditTypingRespectsReadOnlyLimitNewLinesAndTheSelection)
{
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        TEdit& multi = d.Dialog().Edit(114);
        EXPECT_TRUE(multi.IsMultiLine());
        // The template gives 114 ES_MULTILINE and ES_WANTRETURN, so the line break is taken.
        EXPECT_TRUE(d.SetText(114, "one\ntwo"));
        EXPECT_FALSE(d.Type(110, "a\nb"));  // no new line in a one-line edit
        EXPECT_FALSE(d.Type(115, "x"));     // read-only
        EXPECT_EQ(d.Text(115), "note");
        TEdit& name = d.Dialog().Edit(110);
        name.SetText("abcdef");
        // The end is not included: 1 to 3 covers "bc" in "abcdef".
        name.SetSelection(1, 3);
        EXPECT_EQ(name.GetSelectedText(), "bc");
        // Typing replaces the selection: "a", "XYZ" and "def" remain. The caret lands behind the
        // new text, at 1 + 3 = 4.
        EXPECT_TRUE(d.Type(110, "XYZ"));
        EXPECT_EQ(d.Text(110), "aXYZdef");
        EXPECT_EQ(name.GetSelStart(), 4);
        // An end of -1 means the end of the text, so this selects everything.
        name.SetSelection(0, -1);
        EXPECT_EQ(name.GetSelectedText(), "aXYZdef");
        // The argument caps how many characters are returned; the edit itself keeps them all.
        EXPECT_EQ(name.GetText(3), "aXY");
        // One bad character refuses the whole piece, the "4" included.
        EXPECT_FALSE(d.Type(112, "4x"));  // the range validator lets only digits be typed
        EXPECT_FALSE(d.SetText(131, "typed"));  // a drop-down list takes no typing
        d.Press(IDCANCEL);
    });
    TFieldDlg(&owner, field).Execute();
    // The four are the line break in 110, the read-only 115, the letter in 112 and the drop-down
    // list 131.
    EXPECT_EQ(Headless().Beeps(), 4);  // each refusal beeps
}

TEST_F(DialogTest, EditCopiesItsSelectionToTheClipboard)
{
    // The dialog is never shown: its edits already hold text, selections and copies.
    TDialog dialog(&owner, kFieldDialog);
    TEdit& edit = dialog.Edit(110);
    // The accented letter is one byte, so positions count bytes and letters alike. The dot after
    // it ends the hex escape; a hex digit there would be read as part of it.
    edit.SetText("http://caf\xE9.example");
    edit.Copy();  // nothing selected: the clipboard keeps what it had
    EXPECT_FALSE(GetClipboardText());
    edit.SetSelection(0, 7 + 4);  // "http://" and the site
    edit.Copy();
    EXPECT_EQ(GetClipboardText(), "http://caf\xE9");
}

// A group runs from a control with WS_GROUP up to the next one that has it. So 121 and 122 form
// one group, 123 and 124 the next, and the check box 125 closes the second.
TEST_F(DialogTest, RadioClickClearsOnlyItsOwnGroup)
{
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        TDialog& dialog = d.Dialog();
        d.Click(121);
        d.Click(123);
        EXPECT_TRUE(d.IsChecked(121));
        EXPECT_TRUE(d.IsChecked(123));
        d.Click(122);
        EXPECT_FALSE(d.IsChecked(121));
        EXPECT_TRUE(d.IsChecked(122));
        EXPECT_TRUE(d.IsChecked(123));
        // The program's SetCheck changes one button only.
        dialog.RadioButton(121).Check();
        // Both buttons of the group are checked now: clearing the others is the work of a click,
        // not of Check.
        EXPECT_TRUE(d.IsChecked(122));
        // A check box toggles, so two clicks bring it back to unchecked.
        d.Click(125);
        d.Click(125);
        EXPECT_FALSE(d.IsChecked(125));
        // Asking from the second button still finds the whole group, 123 and 124.
        EXPECT_EQ(dialog.RadioGroup(dialog.RadioButton(124)).size(), 2u);
        d.Press(IDCANCEL);
    });
    TFieldDlg(&owner, field).Execute();
}

TEST_F(DialogTest, ComboAndListBoxes)
{
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        TComboBox& groups = d.Dialog().ComboBox(130);
        for (const char* name : { "delta", "Alpha", "charlie", "bravo" })
            groups.AddString(name);
        // CBS_SORT places each string as it is added and ignores case, or "Alpha" and "delta"
        // would not sort this way among the others.
        EXPECT_EQ(d.Items(130), (std::vector<std::string>{ "Alpha", "bravo", "charlie", "delta" }));
        // Matches the start of an item without regard to case: "CH" finds "charlie" at 2.
        EXPECT_EQ(groups.FindString("CH"), 2);
        // The search begins after item 0. Nothing from 1 to 3 starts with "a", so it goes round to
        // "Alpha".
        EXPECT_EQ(groups.FindString("a", 0), 0);  // wraps around
        // Here the whole text must match, though still in either case.
        EXPECT_EQ(groups.FindStringExact("Delta"), 3);
        EXPECT_EQ(groups.FindString("x"), -1);
        groups.SetText("bravo");
        // Setting a text equal to an item selects that item.
        EXPECT_EQ(d.Selection(130), 1);
        d.Press(140);
        EXPECT_EQ(d.Text(130), "ButtonGroup1");
        // "ButtonGroup1" is not in the list, so the text stays while the selection goes.
        EXPECT_EQ(d.Selection(130), -1);
        EXPECT_EQ(d.Focus(), 130);
        // The limit binds typing alone: "charlie" has seven letters and can still be selected
        // below.
        groups.SetTextLimit(5);
        EXPECT_FALSE(d.SetText(130, "toolong"));
        d.Select(130, "charlie");
        EXPECT_EQ(d.Text(130), "charlie");
        // Removing "Alpha" moves "charlie" from 2 to 1, and the selection moves with it.
        groups.DeleteString(0);
        EXPECT_EQ(d.Selection(130), 1);
        // This removes the selected item itself, so nothing is selected any more.
        groups.DeleteString(1);
        EXPECT_EQ(d.Selection(130), -1);

        TComboBox& fixed = d.Dialog().ComboBox(131);
        fixed.AddString("b");
        fixed.AddString("a");  // unsorted: stays in order added
        EXPECT_FALSE(d.SetText(131, "a"));  // a drop-down list takes no typing
        d.Select(131, 1);
        EXPECT_EQ(d.Text(131), "a");

        TListBox& list = d.Dialog().ListBox(132);
        list.AddString("one");
        list.InsertString("zero", 0);
        // With two items 5 lies past the end: the list refuses it with -1 and stays unchanged.
        EXPECT_EQ(list.InsertString("bad", 5), -1);
        // "zero" went in at 0 and pushed "one" to 1. The double click selects as well.
        d.DoubleClick(132, 1);
        EXPECT_EQ(list.GetSelString(), "one");
        list.ClearList();
        EXPECT_EQ(d.Selection(132), -1);
        d.Press(IDCANCEL);
    });
    TFieldDlg(&owner, field).Execute();
}

TEST_F(DialogTest, ListNotificationsReachTheResponseTable)
{
    // Its handlers write each notification to a log, so both the order and the state a handler
    // sees can be checked.
    struct TListDlg : TDialog {
        TListDlg(TWindow* parent) : TDialog(parent, kFieldDialog)
        {
            On(132, LBN_SELCHANGE, [this] { log.push_back("sel " + ListBox(132).GetSelString()); });
            On(132, LBN_DBLCLK, [this] { log.push_back("open"); });
            On(131, CBN_SELCHANGE, [this] { log.push_back("combo " + ComboBox(131).GetText()); });
            On(130, CBN_EDITCHANGE, [this] { log.push_back("typed " + ComboBox(130).GetText()); });
            // The box has already changed when the command arrives, so the first click logs "on".
            OnCommand(125, [this] { log.push_back(CheckBox(125).IsChecked() ? "on" : "off"); });
        }
        void SetupWindow() override
        {
            ListBox(132).AddString("x");
            ComboBox(131).AddString("y");
            // A selection made by the program is silent; otherwise the log would begin with "combo
            // y".
            ComboBox(131).SetSelIndex(0);  // no notification
        }
        std::vector<std::string> log;
    };
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.Select(132, 0);
        // A double click reports the selection first and then the opening, even on the item
        // already selected. Hence "sel x" comes twice before "open".
        d.DoubleClick(132, 0);
        // Item 0 was selected in SetupWindow, but choosing it again still notifies.
        d.Select(131, 0);
        d.SetText(130, "new");
        d.Click(125);
        d.Press(IDCANCEL);
    });
    TListDlg dialog(&owner);
    dialog.Execute();
    EXPECT_EQ(dialog.log, (std::vector<std::string>{ "sel x", "sel x", "open", "combo y", "typed new", "on" }));
}

TEST_F(DialogTest, ScriptFaultsNameTheDialog)
{
    // Runs something that must throw std::logic_error and looks for a part of its message. A run
    // without a fault is recorded as a failure, and the remaining cases still go on.
    auto expectFault = [&](const std::function<void()>& run, const std::string& part) {
        try {
            run();
            ADD_FAILURE() << "no fault";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    };
    // A template dialog without a script is an error, not a cancel: the fault comes out of
    // Execute.
    expectFault([&] { TFieldDlg(&owner, field).Execute(); },
                "dialog 55 \"Text Field Properties\" was shown, but the test scripted no answer");
    // A script must end the dialog itself, or Execute would have no result to return.
    Headless().ScriptDialog(55, [](TDialogDriver&) { });
    expectFault([&] { TFieldDlg(&owner, field).Execute(); }, "returned with the dialog still open");
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.Dialog().Button(141).EnableWindow(false);
        d.Press(141);
    });
    expectFault([&] { TFieldDlg(&owner, field).Execute(); }, "control 141 is disabled or hidden");
    // Click is for check boxes and radio buttons; 141 is a push button, which takes Press.
    Headless().ScriptDialog(55, [](TDialogDriver& d) { d.Click(141); });
    expectFault([&] { TFieldDlg(&owner, field).Execute(); }, "control 141 is no check box");
    Headless().ScriptDialog(55, [](TDialogDriver& d) { d.Press(999); });
    expectFault([&] { TFieldDlg(&owner, field).Execute(); }, "there is no control 999");
    // Cancel has ended the dialog, so the second press has nothing to act on.
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.Press(IDCANCEL);
        d.Press(IDOK);
    });
    expectFault([&] { TFieldDlg(&owner, field).Execute(); }, "the dialog has ended");
    // Control 140 exists but is a push button. Asking for it as an edit fails even though the
    // dialog was never shown.
    expectFault([&] { TFieldDlg(&owner, field).Edit(140); }, "dialog 55 has no control 140 of that kind");
}

TEST_F(DialogTest, NestedDialogsTakeTheirScriptsAsTheyAppear)
{
    struct TOuterDlg : TDialog {
        TOuterDlg(TWindow* parent, TField& field) : TDialog(parent, kFieldDialog)
        {
            // The inner dialog is run from within a command of the outer one and has it as its
            // parent.
            OnCommand(140, [this, &field] { inner = TFieldDlg(this, field).Execute(); });
        }
        int inner = 0;
    };
    // The outer dialog appears first and takes the first script. Its press of 140 opens the inner
    // dialog, which takes the second script while the first is still waiting. So the scripts stand
    // in order of appearance, not of ending.
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.Press(140);
        // Reached after the inner dialog has ended, so this OK goes to the outer one.
        d.Press(IDOK);
    });
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        d.SetText(110, "Inner");
        d.Press(IDOK);
    });
    TOuterDlg outer(&owner, field);
    EXPECT_EQ(outer.Execute(), IDOK);
    EXPECT_EQ(outer.inner, IDOK);
    EXPECT_EQ(field.name, "Inner");
}

TEST_F(DialogTest, ModelessDialogOpensClosesAndOpensAgain)
{
    TFieldDlg palette(&owner, field);
    // Create returns with the dialog open and takes no script.
    palette.Create();
    EXPECT_TRUE(palette.IsWindow());
    EXPECT_FALSE(palette.IsModal());
    EXPECT_EQ(palette.setups, 1);
    palette.Create();  // already open
    EXPECT_EQ(palette.setups, 1);
    // With no script to supply a driver, the test builds one on the open dialog.
    TDialogDriver d(palette);
    d.SetText(110, "Typed");
    d.Press(141);  // ends it: a modeless dialog closes
    EXPECT_FALSE(palette.IsWindow());
    // Closing through EndDialog runs the cleanup just as Destroy does below.
    EXPECT_EQ(palette.cleanups, 1);
    EXPECT_EQ(palette.GetResult(), IDNO);
    palette.Create();
    EXPECT_EQ(palette.setups, 2);
    // Button 141 did not write "Typed" to the field, so the new setup shows the old name. The
    // driver made for the first opening still works on the second.
    EXPECT_EQ(d.Text(110), "Text1");
    palette.Destroy();
    EXPECT_EQ(palette.cleanups, 2);
    // Two openings, two records: the Create on the open dialog added none.
    ASSERT_EQ(Headless().Dialogs().size(), 2u);
    EXPECT_FALSE(Headless().Dialogs()[0].modal);
}

TEST_F(DialogTest, DialogIsCentredOnItsOwnerUnlessMoved)
{
    owner.SetClientSize({ 800, 600 });
    TFieldDlg dialog(&owner, field);
    Headless().ScriptDialog(55, [](TDialogDriver& d) { d.Press(IDCANCEL); });
    dialog.Execute();
    // 252 x 218 dialog units at 6 x 13 pixels per 4 x 8 units.
    EXPECT_EQ(dialog.GetWindowRect(), TRect(211, 123, 211 + 378, 123 + 354));
    EXPECT_TRUE(dialog.IsCentred());
    // A position set by the program counts from then on: the next Execute does not centre the
    // dialog again.
    dialog.MoveWindow({ 10, 20 });
    Headless().ScriptDialog(55, [](TDialogDriver& d) { d.Press(IDCANCEL); });
    dialog.Execute();
    EXPECT_EQ(dialog.GetWindowRect().TopLeft(), TPoint(10, 20));
}

TEST_F(DialogTest, FirstFocusAndHelpContext)
{
    std::vector<int> contexts;
    // The handler is static and so serves all dialogs. It refers to a local of this test, so it
    // has to be removed before the test returns.
    TDialog::SetHelpHandler([&](int context) { contexts.push_back(context); });
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        // The label before it in the template is passed over.
        EXPECT_EQ(d.Focus(), 110);  // the first control that takes the focus
        d.Press(IDHELP);
        EXPECT_TRUE(d.IsOpen());
        d.Press(IDCANCEL);
    });
    TFieldDlg(&owner, field).Execute();
    TDialog::SetHelpHandler(nullptr);
    // The context was set in the constructor of TFieldDlg.
    EXPECT_EQ(contexts, std::vector<int>{ 155 });
}

TEST_F(DialogTest, ControlsTakeTheirStartStateFromTheTemplate)
{
    static const TDialogTemplate resource = {
        3, "Insert element", { 0, 0, 100, 50 },
        {
            { 101, TControlKind::DefPushButton, "After", { 0, 0, 40, 14 }, WS_DISABLED },
            { 102, TControlKind::PushButton, "Before", { 0, 20, 40, 14 }, WS_HIDDEN },
            { 103, TControlKind::PushButton, "", { 0, 20, 40, 14 }, BS_OWNERDRAW },
            { 104, TControlKind::Edit, "start", { 0, 40, 40, 12 } },
        },
    };
    // The template's styles already show in the controls before the dialog runs.
    TDialog dialog(&owner, resource);
    EXPECT_TRUE(dialog.Button(101).IsDefault());
    EXPECT_FALSE(dialog.Button(101).IsWindowEnabled());
    EXPECT_FALSE(dialog.Button(102).IsWindowVisible());
    EXPECT_FALSE(dialog.Button(102).IsDefault());
    EXPECT_EQ(dialog.Edit(104).GetText(), "start");
    // Owner-drawn: the dialog's function paints the face.
    TButton& drawn = dialog.Button(103);
    EXPECT_TRUE(drawn.IsOwnerDrawn());
    // The function is handed a DC and a rectangle, so the face can be painted into a bitmap with
    // no dialog on screen.
    drawn.SetDrawItem([](TDC& dc, const TRect& rect) { dc.FillRect(rect, TBrush(TColor(255, 0, 0))); });
    TBitmap face(10, 10);
    TMemoryDC dc;
    dc.SelectObject(face);
    drawn.DrawItem(dc, TRect(0, 0, 10, 10));
    dc.RestoreBitmap();
    EXPECT_EQ(face.GetPixel(5, 5), TColor(255, 0, 0));
    // The first focus passes over disabled and hidden controls.
    Headless().ScriptDialog(3, [](TDialogDriver& d) {
        // 101 is disabled and 102 hidden, which leaves the owner-drawn button as the first choice.
        EXPECT_EQ(d.Focus(), 103);
        d.Cancel();
    });
    dialog.Execute();
}
