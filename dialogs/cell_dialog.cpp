// The column-width dialog of a cell's column (TCellPropertiesDlg) on its three resources.
#include "dialogs/column_width_record.h"
#include "dialogs/element_dialogs.h"
#include "dialogs/range_edit.h"
#include "model/so_cell.h"
#include "model/so_table.h"
#include "resources/property_dialogs.h"

namespace {

using namespace ColumnDialog;

// A resource other than Pixels and Percent gets the free-form template, but free_form_ is set for
// FreeForm alone, so callers must pass one of the three ColumnDialog numbers.
const TDialogTemplate& TemplateOf(int resource)
{
    switch (resource) {
    case Pixels: return DialogColumnPixels;
    case Percent: return DialogColumnPercent;
    default: return DialogColumnFreeForm;
    }
}

// One class serves all three templates: it asks GetControl which edits the template holds and
// wires the radios only on the free-form one. The record reads the table on construction and
// writes to it only from CmOk, so closing the dialog any other way changes nothing.
class TCellPropertiesDlg : public TDialog {
public:
    TCellPropertiesDlg(TWindow* parent, TSOCell& cell, int resource)
        : TDialog(parent, TemplateOf(resource)), record_(&cell), free_form_(resource == FreeForm)
    {
        if (GetControl(PixelsEdit))
            RangeEdit(*this, PixelsEdit, "Pixels", 25, 1000);
        if (GetControl(PercentEdit))
            RangeEdit(*this, PercentEdit, "Percentage of table", 10, 1000);
        if (free_form_) {
            OnCommand(Automatic, [this] { Enable(0); });
            OnCommand(PixelsRadio, [this] { Enable(PixelsEdit); });
            OnCommand(PercentRadio, [this] { Enable(PercentEdit); });
        }
    }

protected:
    void SetupWindow() override
    {
        if (GetControl(PixelsEdit))
            Edit(PixelsEdit).SetText(record_.PixelsText());
        if (GetControl(PercentEdit))
            Edit(PercentEdit).SetText(record_.PercentText());
        if (free_form_) {
            CheckRadio(*this, { Automatic, PixelsRadio, PercentRadio }, record_.Radio());
            // Brings the edits in line with the radio just checked, as a click on it would;
            // Automatic leaves both disabled.
            Enable(record_.Radio() == PixelsRadio ? PixelsEdit : record_.Radio() == PercentRadio ? PercentEdit : 0);
        } else {
            Edit(GetControl(PixelsEdit) ? PixelsEdit : PercentEdit).SetFocus();
        }
    }
    void CmOk() override
    {
        // Every enabled edit is checked before anything is written, so a refused value leaves the
        // table as it was.
        if (!CanClose())
            return;
        // On the two fixed dialogs radio is 0, which matches no radio in Apply, so there the table
        // type alone decides what is written.
        const int radio = free_form_ ? CheckedRadio(*this, { Automatic, PixelsRadio, PercentRadio }) : 0;
        // An edit the template lacks is passed as an empty string, which Apply takes as no value.
        // Text left in a disabled edit does no harm, since Apply reads only the text of the
        // checked radio.
        record_.Apply(radio, GetControl(PixelsEdit) ? Edit(PixelsEdit).GetText(10) : std::string(),
                      GetControl(PercentEdit) ? Edit(PercentEdit).GetText(10) : std::string());
        EndDialog(IDOK);
    }

private:
    // Enables the one edit (0: none) of the free-form dialog and gives it the focus.
    void Enable(int edit)
    {
        Edit(PixelsEdit).EnableWindow(edit == PixelsEdit);
        Edit(PercentEdit).EnableWindow(edit == PercentEdit);
        if (edit)
            Edit(edit).SetFocus();
    }

    // Keeps a pointer to the cell, so the cell must outlive the dialog.
    TColumnWidthRecord record_;
    bool free_form_;
};

} // namespace

std::unique_ptr<TDialog> MakeCellDlg(TWindow* parent, TSOCell& cell, int resource)
{
    return std::make_unique<TCellPropertiesDlg>(parent, cell, resource);
}
