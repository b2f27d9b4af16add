// Dialogs without a screen: a test scripts each dialog the program will show, and the script acts
// as the user would. The headless backend (platform/headless/headless_backend.h) hands every dialog
// to the first script queued for its id (a property sheet: for its title) once the dialog is set
// up; the script reads and changes its controls through a TDialogDriver, presses buttons, and so
// decides the result. A modal dialog that no script answers, or that is still open when its script
// returns, is a fault of the test: the run throws std::logic_error naming the dialog, and the test
// fails with that message. A modeless dialog needs no script (one queued for it runs when it opens);
// a test reaches it later with a TDialogDriver of its own.
//
//     Headless().ScriptDialog(55, [](TDialogDriver& d) {
//         EXPECT_EQ(d.Text(112), "20");
//         d.SetText(112, "300");
//         d.Press(IDOK);                           // refused: the validator's box, dialog open
//         EXPECT_EQ(d.Focus(), 112);
//         d.SetText(112, "30");
//         d.Press(IDOK);                           // ends with IDOK
//     });
//     Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
//         d.SetText(101, "3");                     // on the start page
//         d.SelectPage(1);
//         d.Click(108);
//         d.Press(IDOK);
//     });
//
// Every user action needs an enabled, shown control of the right kind, and gives it the focus
// first; anything else is a fault of the test (std::logic_error). Message boxes that a dialog shows
// answer from the message-box script as everywhere else.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TControl;
class TDialog;
class TPropertySheet;

// A script's hands. This one acts on the controls' state as the headless backend has it; the
// tests on screen derive one that acts on the widgets instead, so one script serves both.
class TDialogDriver {
public:
    explicit TDialogDriver(TDialog& dialog);
    explicit TDialogDriver(TPropertySheet& sheet);
    virtual ~TDialogDriver() = default;

    // The dialog's template id; for a sheet, the shown page's.
    int Id() const;
    // The dialog, or the sheet's shown page.
    TDialog& Dialog() const;
    // Whether the dialog (the sheet) is still open and has not ended.
    bool IsOpen() const;
    const std::string& Caption() const;

    // What the user sees.
    virtual std::string Text(int id) const;
    virtual bool IsChecked(int id) const;
    virtual bool IsEnabled(int id) const;
    virtual bool IsVisible(int id) const;
    // The id of the control with the focus; 0 when none has it.
    virtual int Focus() const;
    // The selected item of a list or combo box, -1 for none, and its items.
    virtual int Selection(int id) const;
    virtual std::vector<std::string> Items(int id) const;

    // What the user does. SetText selects all of an edit's (an editable combo box's) text and types
    // the new one, Type types at the selection; both answer false when the edit refused the text
    // (read-only, limit, validator), which then stays as it was.
    virtual bool SetText(int id, std::string_view text);
    virtual bool Type(int id, std::string_view text);
    // Clicks a check box or a radio button.
    virtual void Click(int id);
    // Presses a push button. On a sheet, IDOK and IDCANCEL are the sheet's own buttons.
    virtual void Press(int id);
    // Picks an item of a list or combo box, by index or by its text.
    virtual void Select(int id, int index);
    void Select(int id, std::string_view item);
    virtual void DoubleClick(int id, int index);
    // Moves the focus into a control (a click into it, or Tab).
    virtual void FocusOn(int id);
    // Esc or the close box: Cancel.
    virtual void Cancel();
    // Shows another page of a sheet; false when the shown page refused to be left.
    virtual bool SelectPage(int index);
    int CurrentPage() const;

protected:
    // The control a user action addresses, with the focus given to it; faults for a missing,
    // disabled or hidden control and for a dialog that has ended.
    TControl& UserControl(int id) const;
    [[noreturn]] void Fault(const std::string& what) const;

private:
    TDialog* dialog_ = nullptr;
    TPropertySheet* sheet_ = nullptr;
};

using TDialogScript = std::function<void(TDialogDriver&)>;

// A dialog or sheet as it ran.
struct TDialogRecord {
    int id = 0;  // 0 for a property sheet
    std::string caption;  // a sheet's title
    bool modal = true;
    int result = 0;  // 0 for a modeless dialog
};

// The queue of dialog scripts and the record of dialogs run; the headless backend keeps one.
class TDialogScripts {
public:
    void Add(int id, TDialogScript script) { scripts_.push_back({ id, {}, std::move(script) }); }
    void AddSheet(std::string title, TDialogScript script) { scripts_.push_back({ 0, std::move(title), std::move(script) }); }
    // Runs a modal dialog or sheet through its script; answers its result.
    int RunModal(TDialog& dialog);
    int RunModal(TPropertySheet& sheet);
    // Runs the script of a modeless dialog, when one is queued.
    void Opened(TDialog& dialog);
    const std::vector<TDialogRecord>& Records() const { return records_; }
    // How many scripts no dialog has taken yet.
    size_t Pending() const { return scripts_.size(); }
    void Clear();

private:
    struct TEntry {
        int id;
        std::string title;
        TDialogScript script;
    };
    // Takes the first script for an id (a title), or answers an empty one.
    TDialogScript Take(int id, const std::string& title);
    std::deque<TEntry> scripts_;
    std::vector<TDialogRecord> records_;
};
