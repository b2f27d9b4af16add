/*
 * Moves numbers and choices between the controls of the table sheet and one shared settings
 * record, so that the pages work on the same values. A radio button calls a choice method of the
 * record, then UpdateControls shows what the record answers; a typed number goes straight into the
 * record through EN_CHANGE. On OK each page's Apply checks its own part and reports to the sheet,
 * and only the last page's report makes the size page write the table.
 */
#include "dialogs/table_sheet.h"

#include <algorithm>
#include <memory>

#include "dialogs/range_edit.h"
#include "model/so_table.h"
#include "platform/brush.h"
#include "platform/dc.h"
#include "platform/pen.h"
#include "platform/system_metrics.h"
#include "resources/property_dialogs.h"

// ---- "Size and Layout"

TTablePropertiesDlg2::TTablePropertiesDlg2(TTableSheet& sheet, int& rows, int& columns)
    : TPropertyPage(sheet, DialogTableSize), sheet_(sheet), record_(sheet.Record()), rows_(rows), columns_(columns)
{
    RangeEdit(*this, TableControl::Columns, "Columns", 1, 40, TEmptyText::Refused);
    RangeEdit(*this, TableControl::Rows, "Rows", 1, 40, TEmptyText::Refused);
    RangeEdit(*this, TableControl::Border, "Border Thickness", 0, 256, TEmptyText::Refused);
    RangeEdit(*this, TableControl::Frame, "Frame Thickness", 0, 256, TEmptyText::Refused);
    RangeEdit(*this, TableControl::Padding, "Cell Padding", 0, 256, TEmptyText::Refused);
    struct {
        int id;
        int TD::*field;
    } const fields[] = {
        { TableControl::Columns, &TD::columns },     { TableControl::Rows, &TD::rows },
        { TableControl::Border, &TD::border },       { TableControl::Frame, &TD::cell_spacing },
        { TableControl::Padding, &TD::cell_padding },
    };
    // Each handler copies f, member pointer included, because the local array is gone once the
    // constructor returns. Typing 3 into Rows thus stores 3 in the record's rows and redraws the
    // preview.
    for (const auto& f : fields) {
        On(f.id, EN_CHANGE, [this, f] {
            record_.Working().*f.field = EditNumber(*this, f.id);
            DrawPreviewAgain();
        });
    }
    DrawPreviewAgain();
}

void TTablePropertiesDlg2::DrawPreviewAgain()
{
    // The drawing function captures only this and reads the working record when it runs, so it
    // shows the numbers current at that moment.
    Button(TableControl::Preview).SetDrawItem([this](TDC& dc, const TRect& rect) { DrawPreview(dc, rect); });
}

void TTablePropertiesDlg2::SetActive()
{
    // Each SetText stores its edit's number into the record again: copy the values first.
    const TD d = record_.Working();
    Edit(TableControl::Columns).SetText(std::to_string(d.columns));
    Edit(TableControl::Rows).SetText(std::to_string(d.rows));
    Edit(TableControl::Border).SetText(std::to_string(d.border));
    Edit(TableControl::Frame).SetText(std::to_string(d.cell_spacing));
    Edit(TableControl::Padding).SetText(std::to_string(d.cell_padding));
}

bool TTablePropertiesDlg2::Apply()
{
    // A sheet that stayed open because a later page refused can get OK again, and a deletion
    // declined in the earlier attempt must not suppress this one's writing.
    declined_ = false;
    if (!ValidateEdits({ TableControl::Columns, TableControl::Rows, TableControl::Border, TableControl::Frame,
                         TableControl::Padding }))
        return false;
    const int c = EditNumber(*this, TableControl::Columns);
    const int r = EditNumber(*this, TableControl::Rows);
    // The typed numbers go in columns first but the caller's counts rows first; all four are plain
    // int, so the compiler would not notice a swap.
    const auto answer = record_.ConfirmSize(c, r, rows_, columns_);
    if (answer == TTableSheetRecord::TSizeAnswer::Confirmed) {
        if (!TPropertyPage::Apply())
            return false;
    } else {
        // Declined: the old count comes back and the sheet closes without changes.
        const bool kept_columns = answer == TTableSheetRecord::TSizeAnswer::KeptColumns;
        // With 5 columns before, 3 typed and the deletion declined, edit 101 shows 5 again and its
        // EN_CHANGE puts 5 back into the record. Apply still returns true, so only declined_ keeps
        // CommitToTable from writing.
        TEdit& edit = Edit(kept_columns ? TableControl::Columns : TableControl::Rows);
        edit.SetText(std::to_string(kept_columns ? columns_ : rows_));
        edit.SetFocus();
        declined_ = true;
    }
    sheet_.PageAccepted(*this);
    return true;
}

// Relies on the edits and declined_ as this page's own Apply left them. WriteSize changes rows_
// and columns_, which are references to the caller's variables, so the caller sees the new counts.
void TTablePropertiesDlg2::CommitToTable()
{
    if (declined_)
        return;
    record_.WriteSize(EditNumber(*this, TableControl::Columns), EditNumber(*this, TableControl::Rows), rows_, columns_);
}

void TTablePropertiesDlg2::DrawPreview(TDC& dc, const TRect& rect) const
{
    // A sketch of a table of up to four by three cells with the chosen border and spacing.
    const TD& d = record_.Working();
    dc.FillRect(rect, TBrush(GetSysColor(COLOR_BTNFACE)));
    // The lower limit of 1 also protects the divisions below when a count is 0 while its edit is
    // being retyped; 40 columns are drawn as 4.
    const int columns = std::clamp(d.columns, 1, 4), rows = std::clamp(d.rows, 1, 3);
    const int border = std::clamp(d.border, 0, 4), spacing = std::clamp(d.cell_spacing, 0, 4);
    TRect table(rect.left + 8, rect.top + 8, rect.right - 8, rect.bottom - 8);
    dc.SelectObject(TBrush(TColor::White));
    // One nested rectangle per pixel of border, the outer half light and the rest dark: border 3
    // gives one light ring and two dark ones, border 1 a single dark one, border 0 none.
    for (int i = 0; i < border; ++i) {
        dc.SelectObject(TPen(i < border / 2 ? TColor(224, 224, 224) : TColor(128, 128, 128)));
        dc.Rectangle(table.left + i, table.top + i, table.right - i, table.bottom - i);
    }
    dc.SelectObject(TPen(TColor(128, 128, 128)));
    const int inner_left = table.left + border + spacing, inner_top = table.top + border + spacing;
    // Each step includes the gap after the cell. A table from 8 to 108 with border 2, spacing 2
    // and 4 columns has inner_left 12 and w = (108 - 2 - 12) / 4 = 23, so cells are 21 wide and
    // start at 12, 35, 58 and 81.
    const int w = (table.right - border - inner_left) / columns, h = (table.bottom - border - inner_top) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int x = inner_left + c * w, y = inner_top + r * h;
            dc.Rectangle(x, y, x + w - spacing, y + h - spacing);
        }
    }
}

// ---- "Width"

TTablePropertiesDlg1::TTablePropertiesDlg1(TTableSheet& sheet)
    : TPropertyPage(sheet, DialogTableWidth), sheet_(sheet), record_(sheet.Record())
{
    RangeEdit(*this, TableControl::TablePixels, "Pixels", 25, 1000);
    RangeEdit(*this, TableControl::TablePercent, "Percent of browser", 10, 1000);
    RangeEdit(*this, TableControl::ColumnPixels, "Initial column width", 10, 1000);
    RangeEdit(*this, TableControl::ColumnPercent, "Initial column width", 10, 1000);
    OnCommand(TableControl::Automatic, [this] {
        record_.ChooseAutomatic();
        UpdateControls();
    });
    OnCommand(TableControl::FixedTable, [this] { Choose(&TTableSheetRecord::ChooseFixedTable, TableControl::TablePixels); });
    OnCommand(TableControl::ProportionalTable,
              [this] { Choose(&TTableSheetRecord::ChooseProportionalTable, TableControl::TablePercent); });
    // The record may first ask whether the table's own column widths can be reset, and the user
    // can say no, so the page is refreshed from the record and not from the clicked radio.
    OnCommand(TableControl::FixedColumns, [this] {
        record_.ChooseFixedColumns();
        UpdateControls();
        Edit(TableControl::ColumnPixels).SetFocus();
    });
    OnCommand(TableControl::ProportionalColumns, [this] {
        record_.ChooseProportionalColumns();
        UpdateControls();
        Edit(TableControl::ColumnPercent).SetFocus();
    });
    struct {
        int id;
        TD::TWidth option;
    } const edits[] = {
        { TableControl::TablePixels, TD::TWidth::FixedTable },
        { TableControl::TablePercent, TD::TWidth::ProportionalTable },
        { TableControl::ColumnPixels, TD::TWidth::FixedColumns },
        { TableControl::ColumnPercent, TD::TWidth::ProportionalColumns },
    };
    for (const auto& e : edits) {
        // TD::Set replaces whichever option was set, so without the enabled check a text change in
        // a disabled edit would switch the choice to that edit's option.
        On(e.id, EN_CHANGE, [this, e] {
            if (Edit(e.id).IsWindowEnabled())
                record_.Working().Set(e.option, EditNumber(*this, e.id));
        });
    }
}

bool TTablePropertiesDlg1::Apply()
{
    if (!TPropertyPage::Apply())
        return false;
    sheet_.PageAccepted(*this);
    return true;
}

// Reads the number before UpdateControls may rewrite the edit, and sets the focus after it because
// a disabled window cannot take the focus and the edit may become enabled only there.
void TTablePropertiesDlg1::Choose(void (TTableSheetRecord::*choose)(std::string_view), int edit)
{
    (record_.*choose)(Edit(edit).GetText(10));
    UpdateControls();
    Edit(edit).SetFocus();
}

void TTablePropertiesDlg1::UpdateControls()
{
    const TWidthPageState s = record_.WidthPage();
    GroupBox(TableControl::WidthGroup).EnableWindow(s.radios_enabled);
    for (int radio : { TableControl::Automatic, TableControl::FixedTable, TableControl::ProportionalTable,
                       TableControl::FixedColumns, TableControl::ProportionalColumns }) {
        RadioButton(radio).EnableWindow(s.radios_enabled);
        RadioButton(radio).SetCheck(radio == s.checked ? BF_CHECKED : BF_UNCHECKED);
    }
    struct {
        int edit;
        int label;
        bool on;
    } const edits[] = {
        { TableControl::TablePixels, 507, s.table_pixels },
        { TableControl::TablePercent, 509, s.table_percent },
        { TableControl::ColumnPixels, 505, s.column_pixels },
        { TableControl::ColumnPercent, 506, s.column_percent },
    };
    for (const auto& e : edits) {
        Edit(e.edit).EnableWindow(e.on);
        Static(e.label).EnableWindow(e.on);
    }
    // Comes after the enabling, since EN_CHANGE stores the value back only from an enabled edit.
    // The other edits keep their text, from which Choose can take the number when a table width is
    // picked later.
    if (s.shown_edit)
        Edit(s.shown_edit).SetText(std::to_string(s.value));
}

// ---- "Advanced Options"

TTablePropertiesDlg3::TTablePropertiesDlg3(TTableSheet& sheet)
    : TPropertyPage(sheet, DialogTableAdvanced), sheet_(sheet), record_(sheet.Record())
{
    RangeEdit(*this, TableControl::AdvancedPixels, "Pixels width (advanced options)", 10, 1000);
    RangeEdit(*this, TableControl::AdvancedPercent, "Percent of browser (advanced options)", 10, 1000);
    OnCommand(TableControl::UseAdvanced, [this] {
        record_.UseAdvanced(CheckBox(TableControl::UseAdvanced).IsChecked());
        UpdateControls();
    });
    OnCommand(TableControl::AdvancedFixed, [this] {
        record_.ChooseAdvancedFixed(Edit(TableControl::AdvancedPixels).GetText(10));
        UpdateControls();
    });
    OnCommand(TableControl::AdvancedPercentage, [this] {
        record_.ChooseAdvancedPercentage(Edit(TableControl::AdvancedPercent).GetText(10));
        UpdateControls();
    });
    struct {
        int id;
        TD::TWidth option;
    } const edits[] = {
        { TableControl::AdvancedPixels, TD::TWidth::AdvancedFixed },
        { TableControl::AdvancedPercent, TD::TWidth::AdvancedPercentage },
    };
    for (const auto& e : edits) {
        On(e.id, EN_CHANGE, [this, e] {
            // An empty edit leaves the table without a width.
            if (Edit(e.id).IsWindowEnabled())
                record_.Working().Set(e.option, Edit(e.id).GetText().empty() ? -1 : EditNumber(*this, e.id));
        });
    }
}

void TTablePropertiesDlg3::UpdateControls()
{
    const TAdvancedPageState s = record_.AdvancedPage();
    CheckBox(TableControl::UseAdvanced).SetCheck(s.use_advanced ? BF_CHECKED : BF_UNCHECKED);
    GroupBox(TableControl::AdvancedGroup).EnableWindow(s.radios_enabled);
    for (int radio : { TableControl::AdvancedFixed, TableControl::AdvancedPercentage }) {
        RadioButton(radio).EnableWindow(s.radios_enabled);
        RadioButton(radio).SetCheck(radio == s.checked ? BF_CHECKED : BF_UNCHECKED);
    }
    for (int edit : { TableControl::AdvancedPixels, TableControl::AdvancedPercent })
        Edit(edit).EnableWindow(edit == s.enabled_edit);
    if (s.enabled_edit) {
        // The counterpart of the -1 that EN_CHANGE stores for an empty edit: it is shown as empty
        // text again, not as a number.
        Edit(s.enabled_edit).SetText(s.value < 0 ? std::string() : std::to_string(s.value));
        Edit(s.enabled_edit).SetFocus();
    }
}

bool TTablePropertiesDlg3::Apply()
{
    // Only the edit of the checked radio is validated here, so text left in the other one does not
    // matter. With no radio checked, edit is 0 and the validation is skipped.
    if (CheckBox(TableControl::UseAdvanced).IsChecked()) {
        const int edit = RadioButton(TableControl::AdvancedPercentage).IsChecked() ? TableControl::AdvancedPercent
                         : RadioButton(TableControl::AdvancedFixed).IsChecked()    ? TableControl::AdvancedPixels
                                                                                   : 0;
        if (edit && !ValidateEdits({ edit }))
            return false;
    }
    if (!TPropertyPage::Apply())
        return false;
    sheet_.PageAccepted(*this);
    return true;
}

// ---- The sheet

TTableSheet::TTableSheet(TWindow* parent, TSOTable& table, int& rows, int& columns)
    : TMyPropertySheet(parent, "Table Properties"), record_(&table, rows, columns)
{
    // record_ is built before this body runs, which the pages need because their constructors take
    // a reference to it. The page is handed over to the sheet; size_page_ only points to it.
    size_page_ = &AddPage(std::make_unique<TTablePropertiesDlg2>(*this, rows, columns));
    // A free-form table shows its advanced options before the widths it does not use.
    if (table.GetTableType() == TableType::FreeForm) {
        AddPage(std::make_unique<TTablePropertiesDlg3>(*this));
        AddPage(std::make_unique<TTablePropertiesDlg1>(*this));
    } else {
        AddPage(std::make_unique<TTablePropertiesDlg1>(*this));
        AddPage(std::make_unique<TTablePropertiesDlg3>(*this));
    }
}

// The last page is Width for a free-form table and Advanced Options for the others, so the page is
// found by position. The size page is added first and its own report never triggers the write.
void TTableSheet::PageAccepted(const TPropertyPage& page)
{
    // OK asks the pages in order and stops at the first that refuses: the last page's consent is
    // everyone's.
    if (&page == &GetPage(GetPageCount() - 1))
        size_page_->CommitToTable();
}
