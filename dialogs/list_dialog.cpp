// The list properties dialog (TListDlgmy, dialog 41).
#include "dialogs/element_dialogs.h"
#include "dialogs/list_record.h"
#include "dialogs/picture_chooser.h"
#include "dialogs/range_edit.h"
#include "resources/property_dialogs.h"
#include "settings/app_data.h"
#include "text/storage_object_list.h"

namespace {

using namespace ListControl;

// The radios that get a handler and that Show checks. The record's button 0 matches none of them.
constexpr std::initializer_list<int> Buttons = { NoBullet, Circle, Square, Alphabetic, Roman, Numbers, FromLibrary };

// Keeps the dialog's state in one TListRecord. A handler reads the edits into it, changes it and
// shows it again, while the list itself stays untouched until CmOk calls Store.
class TListDlgmy : public TDialog {
public:
    TListDlgmy(TWindow* parent, TStorageObjectList& list) : TDialog(parent, DialogList), record_(&list)
    {
        Edit(LetterStart).SetValidator(std::make_unique<TPictureValidator>("?"));
        RangeEdit(*this, RomanStart, "Start at", 1, 99);
        RangeEdit(*this, NumberStart, "Start at", 1, 99);
        RangeEdit(*this, HorizontalOffset, "Horizontal offset", 0, 99);
        for (int button : Buttons) {
            OnCommand(button, [this, button] {
                // Reading comes first because Choose takes the start from the old button's text.
                // With 3 typed under Numbers, a click on Alphabetic yields "c", or "C" when
                // capitalizing; without this step the typed 3 would be lost.
                Read();
                record_.Choose(button);
                Show();
                // From Library names its picture first; the others start with their number.
                if (int edit = button == FromLibrary ? BulletFile : EditOf(button))
                    Edit(edit).SetFocus();
            });
        }
        OnCommand(CapitalizeAlpha, [this] {
            // The letter is fetched first because the call below changes its case in the record,
            // not in the edit.
            record_.letter = Edit(LetterStart).GetText(1);
            record_.SetCapitalizeAlpha(CheckBox(CapitalizeAlpha).IsChecked());
            Edit(LetterStart).SetText(record_.letter);
        });
        // Only the flag changes, since the roman start is typed in digits.
        OnCommand(CapitalizeRoman, [this] { record_.SetCapitalizeRoman(CheckBox(CapitalizeRoman).IsChecked()); });
        // A chosen picture makes the list's bullet a picture bullet.
        OnCommand(Browse, [this] {
            // Typed texts are saved before the chooser opens, so the Show below puts them back
            // even when nothing is chosen.
            Read();
            const std::string path = ChoosePictureIn(AppKey::BulletsFolder, "gif", this);
            if (!path.empty()) {
                // Choose empties the edits and reloads the list's offset. Skipping it when From
                // Library is already checked keeps an offset just typed.
                if (record_.Button() != FromLibrary)
                    record_.Choose(FromLibrary);
                // Set after Choose, which would overwrite it with the remembered file.
                record_.bullet = path;
            }
            Show();
            Edit(BulletFile).SetFocus();
        });
    }

protected:
    void SetupWindow() override { Show(); }
    void CmOk() override
    {
        // Only the current button's edit is validated. Circle, Square and No Bullet have none and
        // give 0.
        const int edit = EditOf(record_.Button());
        if (edit && !ValidateEdits({ edit }))
            return;
        Read();
        // Store fails only for a bullet file that does not exist, hence the focus on that edit.
        if (!record_.Store()) {
            Edit(BulletFile).SetFocus();
            return;
        }
        EndDialog(IDOK);
    }

private:
    // The edit a button's OK checks.
    static int EditOf(int button)
    {
        switch (button) {
        case Alphabetic: return LetterStart;
        case Roman: return RomanStart;
        case Numbers: return NumberStart;
        // The offset is what can be validated here; the file is checked by Store. The radio
        // handler therefore names BulletFile itself for the focus.
        case FromLibrary: return HorizontalOffset;
        default: return 0;
        }
    }
    // The edits' texts into the record.
    void Read()
    {
        record_.letter = Edit(LetterStart).GetText(1);
        record_.roman = Edit(RomanStart).GetText(10);
        record_.number = Edit(NumberStart).GetText(10);
        record_.bullet = Edit(BulletFile).GetText(259);
        record_.hspace = Edit(HorizontalOffset).GetText(10);
    }
    // The record onto the controls: the button, the edits' texts and what the button enables.
    void Show()
    {
        // All edits are rewritten, including empty ones, so text belonging to the previous button
        // disappears.
        CheckRadio(*this, Buttons, record_.Button());
        Edit(LetterStart).SetText(record_.letter);
        Edit(RomanStart).SetText(record_.roman);
        Edit(NumberStart).SetText(record_.number);
        Edit(BulletFile).SetText(record_.bullet);
        Edit(HorizontalOffset).SetText(record_.hspace);
        const bool letter = record_.LetterEnabled(), roman = record_.RomanEnabled(), number = record_.NumberEnabled(),
                   bullet = record_.BulletEnabled();
        // Both boxes share one capitalize flag. Testing the enabled kind as well keeps the other
        // box unchecked.
        CheckBox(CapitalizeAlpha).SetCheck(letter && record_.Capitalize() ? BF_CHECKED : BF_UNCHECKED);
        CheckBox(CapitalizeRoman).SetCheck(roman && record_.Capitalize() ? BF_CHECKED : BF_UNCHECKED);
        for (int id : { LetterStart, CapitalizeAlpha, 19129, 19132 })
            GetControl(id)->EnableWindow(letter);
        for (int id : { RomanStart, CapitalizeRoman, 19130, 19133 })
            GetControl(id)->EnableWindow(roman);
        for (int id : { NumberStart, 19131, 19134 })
            GetControl(id)->EnableWindow(number);
        for (int id : { BulletFile, HorizontalOffset, 135, 116, 117, 127, 138 })
            GetControl(id)->EnableWindow(bullet);
    }

    // Holds a pointer to the list, which must outlive the dialog.
    TListRecord record_;
};

} // namespace

std::unique_ptr<TDialog> MakeListDlg(TWindow* parent, TStorageObjectList& list)
{
    return std::make_unique<TListDlgmy>(parent, list);
}
