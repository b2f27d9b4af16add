// The sample dialog's own logic and one script for it, shared by the headless test and the test on
// screen: both run the same script and must end with the same record.
#pragma once

#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/headless/headless_dialog.h"
#include "resources/sample_dialog.h"

// What the sample dialog edits.
struct TSampleRecord {
    std::string name = "page.htm";
    // An empty edit stands for -1, in both directions: SetupWindow shows a negative width as no
    // text, and CmOk turns no text back into -1.
    int width = 20;  // -1: unset
    std::string notes;
    int align = 1;  // 1 left, 2 centre, 3 right
    bool cream = false;
    std::string size;
    std::string colour = "Rouge";
    int item = 0;
    // The defaulted comparison covers all the fields, so a field added here is compared by the
    // tests without further work.
    bool operator==(const TSampleRecord&) const = default;
};

// Copies the record into the controls in SetupWindow and back in CmOk. The record is held by
// reference and must outlive the dialog; in between, edits live in the controls alone.
class TSampleDlg : public TDialog {
public:
    TSampleDlg(TWindow* parent, TSampleRecord& record)
        : TDialog(parent, DialogSample), record_(record), picture_(16, 16)
    {
        // Empty text has to be accepted, or the unset width could not pass through the dialog.
        Edit(102).SetValidator(std::make_unique<TMyRangeValidator>("Largeur", 0, 256, TEmptyText::Accepted));
        Edit(101).SetTextLimit(40);
        OnCommand(113, [this] { Edit(104).SetText("choisi: image.gif"); });
        Button(114).SetDrawItem([](TDC& dc, const TRect& rect) { dc.FillRect(rect, TBrush(TColor(200, 0, 0))); });
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                picture_.SetPixel(x, y, TColor(0, 0, 200));
    }

protected:
    void SetupWindow() override
    {
        Edit(101).SetText(record_.name);
        Edit(102).SetText(record_.width < 0 ? "" : std::to_string(record_.width));
        Edit(103).SetText(record_.notes);
        // The three buttons have the ids 106 to 108, so alignment 3 is 105 + 3 = 108, the button
        // the script clicks.
        RadioButton(105 + record_.align).Check();
        CheckBox(109).SetCheck(record_.cream ? BF_CHECKED : BF_UNCHECKED);
        for (const char* size : { "Petit", "Moyen", "Grand", "Tr\xE8s grand" })
            ComboBox(110).AddString(size);
        ComboBox(110).SetText(record_.size);
        for (const char* colour : { "Rouge", "Vert", "Bleu" })
            ComboBox(111).AddString(colour);
        ComboBox(111).SetText(record_.colour);
        // The items go in before the selection, since an index can pick only an item that is
        // there.
        for (const char* item : { "Un", "Deux", "Trois" })
            ListBox(112).AddString(item);
        ListBox(112).SetSelIndex(record_.item);
        // The icon is found by its kind, not by an id. It gets a pointer to picture_, a member, so
        // that the bitmap lasts as long as the dialog object.
        for (auto& control : GetControls()) {
            if (control->GetKind() == TControlKind::Icon)
                static_cast<TStatic&>(*control).SetBitmap(&picture_);
        }
    }
    // Asks CanClose before touching the record, so a refused OK leaves all its fields as they
    // were.
    void CmOk() override
    {
        if (!CanClose())
            return;
        record_.name = Edit(101).GetText();
        // The empty case is taken first because std::stoi throws on text without a number.
        record_.width = Edit(102).GetText().empty() ? -1 : std::stoi(Edit(102).GetText());
        record_.notes = Edit(103).GetText();
        for (int align = 1; align <= 3; ++align) {
            if (RadioButton(105 + align).IsChecked())
                record_.align = align;
        }
        record_.cream = CheckBox(109).IsChecked();
        record_.size = ComboBox(110).GetText();
        record_.colour = ComboBox(111).GetText();
        record_.item = ListBox(112).GetSelIndex();
        EndDialog(IDOK);
    }

private:
    TSampleRecord& record_;
    TBitmap picture_;
};

// Types accented text, leaves the width empty, clicks, picks and presses through every control kind.
inline void SampleScript(TDialogDriver& d)
{
    // Checks the starting state against the defaults of TSampleRecord, so the caller must pass an
    // unchanged record. It throws instead of using a gtest macro, which keeps the script free of
    // the test library.
    if (d.Text(101) != "page.htm" || d.Text(102) != "20" || !d.IsChecked(106) || d.Focus() != 101)
        throw std::logic_error("the sample dialog was not set up, or the focus is not in its first edit");
    d.SetText(101, "caf\xE9.htm");
    d.SetText(102, "");
    d.Type(103, "ligne 1\nligne 2");
    d.Click(108);
    d.Click(109);
    d.SetText(110, "Tr\xE8s grand");
    d.Select(111, "Bleu");
    d.Select(112, 2);
    // This button changes edit 104, which is not part of the record; a caller that cares must read
    // it before the dialog ends.
    d.Press(113);
    d.Press(IDOK);
}

// All eight fields differ from their defaults, so a control whose value is not carried back makes
// the comparison fail.
inline TSampleRecord SampleExpected()
{
    TSampleRecord record;
    record.name = "caf\xE9.htm";
    record.width = -1;
    record.notes = "ligne 1\nligne 2";
    record.align = 3;
    record.cream = true;
    record.size = "Tr\xE8s grand";
    record.colour = "Bleu";
    record.item = 2;
    return record;
}
