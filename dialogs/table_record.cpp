/*
 * Keeps the state of the table properties sheet between opening and OK. initial_ holds what the
 * table had when the sheet opened, working_ what the pages have chosen since, and columns_option_
 * whether the column widths may be overwritten. The Choose methods and UseAdvanced change only
 * this state, and WidthPage and AdvancedPage derive from it what the controls show. The table
 * itself changes when WriteSize commits the choices and then resizes; ConfirmSize is the question
 * to ask before that.
 */
#include "dialogs/table_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>

#include "model/column_widths.h"
#include "model/so_table.h"
#include "platform/message_box.h"
#include "settings/app_data.h"

// Reads digits up to the first other character: "12px" gives 12, while "", "px" and "-5" give 0.
// The cap is applied after every digit, so a long text stays at 32767 and cannot overflow the int.
int LeadingNumber(std::string_view text)
{
    int n = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min(n * 10 + (text[i] - '0'), 32767);
    return n;
}

namespace {

// The number of an edit's text, or the setting's default when the text is empty.
int NumberOr(std::string_view text, int setting)
{
    return text.empty() ? AppData.GetInt(setting) : LeadingNumber(text);
}

int OrAbsent(int value)
{
    return value < 0 ? -1 : value;
}

} // namespace

TTableSheetRecord::TTableSheetRecord(TSOTable* table, int rows, int columns)
    : table_(table)
{
    TD& d = initial_;
    // A count of -1 means that the caller has no size yet, so the setting's default is proposed.
    d.columns = columns == -1 ? AppData.GetInt(AppKey::TableCols) : columns;
    d.rows = rows == -1 ? AppData.GetInt(AppKey::TableRows) : rows;
    // A missing border is shown as 1, and missing padding or spacing as 0. If the user leaves them
    // alone, OK writes these numbers into the table.
    d.border = table->GetBorder() == -1 ? 1 : table->GetBorder();
    d.cell_padding = table->GetCellPadding() == -1 ? 0 : table->GetCellPadding();
    d.cell_spacing = table->GetCellSpacing() == -1 ? 0 : table->GetCellSpacing();

    const int type = table->GetTableType();
    switch (type) {
    case TableType::Pixel: d.Set(TD::TWidth::FixedTable, table->GetTableWidth()); break;
    case TableType::Percent: d.Set(TD::TWidth::ProportionalTable, table->GetTableWidth()); break;
    // For the two column options the value is the setting's default, not a number read from the
    // table.
    case TableType::PixelCol: d.Set(TD::TWidth::FixedColumns, AppData.GetInt(AppKey::ColumnPixel)); break;
    case TableType::PercentCol: d.Set(TD::TWidth::ProportionalColumns, AppData.GetInt(AppKey::ColumnPercent)); break;
    case TableType::FreeForm:
        d.Set(table->GetWidthUnit() == WidthUnit::Pixels ? TD::TWidth::AdvancedFixed : TD::TWidth::AdvancedPercentage,
              table->GetTableWidth());
        break;
    default: d.SetAutomatic(); break;
    }
    switch (table->GetRenderer()) {
    case TableRenderer::Cern: d.renderer = TD::TRenderer::Cern; break;
    case TableRenderer::Msie: d.renderer = TD::TRenderer::Msie; break;
    default: d.renderer = TD::TRenderer::NNav; break;
    }
    // Copied before the column widths are read, so those are held in initial_ alone. CommitToTable
    // takes them from there.
    working_ = initial_;
    if ((type == TableType::PixelCol || type == TableType::PercentCol || type == TableType::FreeForm) &&
        table->GetColumns() > 0) {
        table->CopyColumnsOut(&d.column_types, &d.column_values);
        d.has_column_widths = true;
    }
}

// ---- "Width"

bool TTableSheetRecord::ProtectsColumnWidths() const
{
    // True while the table's own column widths would be lost by a reset that the user has not yet
    // agreed to.
    return initial_.has_column_widths && initial_.HasColumnsOption() && !columns_option_;
}

TWidthPageState TTableSheetRecord::WidthPage() const
{
    TWidthPageState s;
    // While an advanced option is in force, this page has no checked radio and its radios are
    // disabled.
    if (working_.HasAdvanced()) {
        s.radios_enabled = false;
        return s;
    }
    using W = TD::TWidth;
    // Ties an option to its radio, the flag of its edit as a pointer to member, and the edit's id.
    // Automatic has no edit, hence the null pointer.
    struct TChoice {
        W option;
        int radio;
        bool TWidthPageState::*edit;
        int edit_id;
    };
    static constexpr TChoice choices[] = {
        { W::Automatic, TableControl::Automatic, nullptr, 0 },
        { W::FixedTable, TableControl::FixedTable, &TWidthPageState::table_pixels, TableControl::TablePixels },
        { W::ProportionalTable, TableControl::ProportionalTable, &TWidthPageState::table_percent,
          TableControl::TablePercent },
        { W::FixedColumns, TableControl::FixedColumns, &TWidthPageState::column_pixels, TableControl::ColumnPixels },
        { W::ProportionalColumns, TableControl::ProportionalColumns, &TWidthPageState::column_percent,
          TableControl::ColumnPercent },
    };
    for (const TChoice& c : choices) {
        if (!working_.Has(c.option))
            continue;
        s.checked = c.radio;
        if (c.edit) {
            s.*c.edit = true;
            s.shown_edit = c.edit_id;
            s.value = working_.WidthValue();
        }
    }
    // The column radio stays checked, but its edit is withdrawn, since a number typed there would
    // not reach the protected widths.
    if (ProtectsColumnWidths()) {
        s.column_pixels = s.column_percent = false;
        if (s.shown_edit == TableControl::ColumnPixels || s.shown_edit == TableControl::ColumnPercent)
            s.shown_edit = 0;
    }
    return s;
}

void TTableSheetRecord::ChooseAutomatic()
{
    working_.SetAutomatic();
}

void TTableSheetRecord::ChooseFixedTable(std::string_view text)
{
    working_.Set(TD::TWidth::FixedTable, NumberOr(text, AppKey::TablePixel));
}

void TTableSheetRecord::ChooseProportionalTable(std::string_view text)
{
    working_.Set(TD::TWidth::ProportionalTable, NumberOr(text, AppKey::TablePercent));
}

void TTableSheetRecord::ChooseFixedColumns()
{
    ChooseColumns(TD::TWidth::FixedColumns, AppKey::ColumnPixel);
}

void TTableSheetRecord::ChooseProportionalColumns()
{
    ChooseColumns(TD::TWidth::ProportionalColumns, AppKey::ColumnPercent);
}

// Asks first when the table came with its own column widths. The option changes with either
// answer, but after "No" columns_option_ is false and CommitToTable leaves the widths alone. After
// "Yes" the widths are no longer protected, so the question does not return.
void TTableSheetRecord::ChooseColumns(TD::TWidth option, int setting)
{
    bool reset = true;
    if (ProtectsColumnWidths()) {
        reset = MessageBox("This table has column width settings.\rPressing \"Yes\" will reset those settings to the "
                           "initial width.\rPressing \"No\" will leave those settings unchanged.\rThe \"Cancel\" "
                           "button in the Table Properties Dialog will still undo any changes.",
                           "Warning!", MB_YESNO | MB_ICONWARNING) != IDNO;
    }
    working_.Set(option, AppData.GetInt(setting));
    columns_option_ = reset;
}

// ---- "Advanced Options"

TAdvancedPageState TTableSheetRecord::AdvancedPage() const
{
    TAdvancedPageState s;
    // Has also fills in the value when the option matches, so the state needs no second lookup.
    if (working_.Has(TD::TWidth::AdvancedFixed, &s.value)) {
        s.checked = TableControl::AdvancedFixed;
        s.enabled_edit = TableControl::AdvancedPixels;
    } else if (working_.Has(TD::TWidth::AdvancedPercentage, &s.value)) {
        s.checked = TableControl::AdvancedPercentage;
        s.enabled_edit = TableControl::AdvancedPercent;
    } else {
        return s;
    }
    s.use_advanced = true;
    s.radios_enabled = true;
    return s;
}

// Switching on takes the kind and the width from the settings. Switching off returns to the option
// the sheet opened with, not to the last one chosen: a table opened at 80 percent gets its 80
// percent back. One that opened as advanced or automatic becomes automatic.
void TTableSheetRecord::UseAdvanced(bool on)
{
    if (on) {
        if (AppData.GetInt(AppKey::TableRowWidthType) == 2)
            working_.Set(TD::TWidth::AdvancedPercentage, AppData.GetInt(AppKey::TablePercent));
        else
            working_.Set(TD::TWidth::AdvancedFixed, AppData.GetInt(AppKey::TablePixel));
        return;
    }
    using W = TD::TWidth;
    for (W option : { W::FixedTable, W::ProportionalTable, W::FixedColumns, W::ProportionalColumns }) {
        int value = 0;
        if (initial_.Has(option, &value)) {
            working_.Set(option, value);
            return;
        }
    }
    working_.SetAutomatic();
}

void TTableSheetRecord::ChooseAdvancedFixed(std::string_view text)
{
    working_.Set(TD::TWidth::AdvancedFixed, NumberOr(text, AppKey::TablePixel));
}

void TTableSheetRecord::ChooseAdvancedPercentage(std::string_view text)
{
    working_.Set(TD::TWidth::AdvancedPercentage, NumberOr(text, AppKey::TablePercent));
}

// ---- "Size and Layout"

namespace {

// Asks whether the right columns or the bottom rows may go; true for Yes.
bool ConfirmDeletion(int count, const char* one, const char* several)
{
    char text[200];
    // The text for several must hold exactly one %d, which takes the count.
    if (count == 1)
        std::snprintf(text, sizeof text, "%s", one);
    else
        std::snprintf(text, sizeof text, several, count);
    return MessageBox(text, "Warning", MB_YESNO | MB_ICONWARNING) == IDYES;
}

} // namespace

// Asks only when an existing table shrinks: going from 5 columns to 3 asks about 2, while growth
// or a caller count of -1 passes without a question. Columns come before rows, and a "No" to
// either stops there with nothing changed yet.
TTableSheetRecord::TSizeAnswer TTableSheetRecord::ConfirmSize(int c, int r, int caller_rows, int caller_columns) const
{
    if (caller_columns != -1 && c < caller_columns &&
        !ConfirmDeletion(caller_columns - c, "The right column will be deleted.\rThis cannot be undone. Is this ok?",
                         "The right %d columns will be deleted.\rThis cannot be undone. Is this ok?"))
        return TSizeAnswer::KeptColumns;
    if (caller_rows != -1 && r < caller_rows &&
        !ConfirmDeletion(caller_rows - r, "The bottom row will be deleted.\rThis cannot be undone. Is this ok?",
                         "The bottom %d rows will be deleted.\rThis cannot be undone. Is this ok?"))
        return TSizeAnswer::KeptRows;
    return TSizeAnswer::Confirmed;
}

void TTableSheetRecord::WriteSize(int c, int r, int& caller_rows, int& caller_columns)
{
    caller_columns = c;
    caller_rows = r;
    // Both are read before the commit, which can overwrite the table width, and before Resize
    // changes the number of columns.
    const int old_columns = table_->GetColumns();
    const int old_width = table_->GetTableWidth();
    CommitToTable();
    if (r != initial_.rows || c != initial_.columns) {
        table_->Resize(r, c);
        if (old_columns > 0) {
            // The width of a pixel table is the sum of its columns, so it is added up again after
            // the resize: 100, 100 and 50 give 250.
            if (table_->GetTableType() == TableType::PixelCol) {
                std::vector<int> values;
                table_->CopyColumnsOut(nullptr, &values);
                table_->SetTableWidth(std::accumulate(values.begin(), values.end(), 0));
            } else if (table_->GetTableType() == TableType::PercentCol) {
                RescalePercentColumns(old_columns, old_width);
            }
        }
    }
}

// Column percentages are shares of the table, and the table's width is itself a percentage. Each
// old column is turned into its part of the old table width, new columns get the setting's
// percentage, and the sum becomes the new width. With width 80, shares 50 and 50 and a new column
// of 20, the parts are 40, 40 and 20; the width becomes 100 and the shares 40, 40 and 20.
void TTableSheetRecord::RescalePercentColumns(int old_columns, int old_width)
{
    std::vector<int> types, values;
    table_->CopyColumnsOut(&types, &values);
    const int n = int(values.size());
    // The old columns that are still there; after columns were removed this is all of them.
    const int m = std::min(n, old_columns);
    const int64_t w = old_width;
    const int64_t s = std::accumulate(values.begin(), values.begin() + m, int64_t(0));
    // Without a width or old shares there are no proportions to keep.
    if (s <= 0 || w <= 0)
        return;
    std::vector<int64_t> p(n);
    for (int i = 0; i < n; ++i) {
        // Apart from rounding this is value * w / s, so the remaining columns together fill the
        // old width even when their shares no longer add up to 100. The products are 64 bits wide
        // because w is.
        if (i < m)
            p[i] = (values[i] * w + values[i] * (100 - s) * w / s) / 100;
        else
            p[i] = AppData.GetInt(AppKey::ColumnPercent);
    }
    const int64_t t = std::accumulate(p.begin(), p.end(), int64_t(0));
    if (t <= 0)
        return;
    // Turns the parts into shares of the new total. The division drops fractions, so the shares
    // may add up to slightly less than 100.
    for (int i = 0; i < n; ++i)
        values[i] = int(p[i] * 100 / t);
    table_->SetTableWidth(int(t));
    table_->CopyColumnsIn(types, values);
}

void TTableSheetRecord::CommitToTable()
{
    const TD& d = working_;
    auto automatic = [this] {
        table_->SetTableWidth(-1);
        table_->SetWidthUnit(WidthUnit::Automatic);
        table_->SetTableType(TableType::Float);
        table_->SetAllColumns(-1, -1);
    };
    // A width of 0 counts as no width and makes the table automatic. Otherwise the columns lose
    // their own widths, because the width belongs to the table as a whole.
    auto whole_table = [this, &automatic](int value, int unit, int type) {
        if (value == 0)
            return automatic();
        table_->SetTableWidth(value);
        table_->SetWidthUnit(unit);
        table_->SetTableType(type);
        table_->SetAllColumns(-1, -1);
    };
    // At least 1, so that the division for the column shares cannot be by zero.
    const int columns = std::max(d.columns, 1);
    int v = 0;
    if (d.Has(TD::TWidth::Automatic)) {
        automatic();
    } else if (d.Has(TD::TWidth::FixedTable, &v)) {
        whole_table(v, WidthUnit::Pixels, TableType::Pixel);
    } else if (d.Has(TD::TWidth::ProportionalTable, &v)) {
        // When columns_option_ is false, neither column branch runs, and the table keeps its
        // column widths, total width, unit and type.
        whole_table(v, WidthUnit::Percent, TableType::Percent);
    } else if (d.Has(TD::TWidth::FixedColumns, &v) && columns_option_) {
        table_->SetAllColumns(CW_PIXELS, v);
        table_->SetTableWidth(columns * v);
        table_->SetWidthUnit(WidthUnit::Pixels);
        table_->SetTableType(TableType::PixelCol);
    } else if (d.Has(TD::TWidth::ProportionalColumns, &v) && columns_option_) {
        // The columns share the table equally, while the table takes the chosen percentage once
        // per column: 3 columns of 20 give shares of 33 and a table width of 60.
        table_->SetAllColumns(CW_PERCENT, 100 / columns);
        table_->SetTableWidth(columns * v);
        table_->SetWidthUnit(WidthUnit::Percent);
        table_->SetTableType(TableType::PercentCol);
    }
    table_->SetBorder(OrAbsent(d.border));
    table_->SetCellPadding(OrAbsent(d.cell_padding));
    table_->SetCellSpacing(OrAbsent(d.cell_spacing));
    const bool fixed = d.Has(TD::TWidth::AdvancedFixed, &v);
    // Whichever test succeeds leaves its width in v, and fixed remembers the unit for the end of
    // the block.
    if (fixed || d.Has(TD::TWidth::AdvancedPercentage, &v)) {
        // A table that was already advanced gets back the column widths it opened with; one that
        // has just become advanced starts without any. WriteSize resizes only after this, so the
        // saved widths go in at the old column count.
        if (initial_.HasAdvanced())
            table_->CopyColumnsIn(initial_.column_types, initial_.column_values);
        else
            table_->SetAllColumns(-1, -1);
        table_->SetTableType(TableType::FreeForm);
        // A free-form table read without a width keeps having none.
        table_->SetTableWidth(v < 0 ? -1 : std::max(v, 10));
        table_->SetWidthUnit(fixed ? WidthUnit::Pixels : WidthUnit::Percent);
    }
    switch (d.renderer) {
    case TD::TRenderer::NNav: table_->SetRenderer(TableRenderer::NNav); break;
    case TD::TRenderer::Msie: table_->SetRenderer(TableRenderer::Msie); break;
    case TD::TRenderer::Cern: table_->SetRenderer(TableRenderer::Cern); break;
    }
}
