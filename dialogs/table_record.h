// What the three pages of the table property sheet edit: the settings record TD, and the sheet's
// record logic (TTableSheetRecord) that fills it from a table, answers what each page shows and
// enables, follows the user's choices and finally writes the record into the table. The pages
// only move numbers between their controls and this class, so all of it runs without a screen.
#pragma once

#include <string_view>
#include <vector>

class TSOTable;

// The table settings that the sheet edits. The automatic choice and the six width options are
// exclusive: one of them at most is set, with its value.
struct TD {
    enum class TWidth {
        None,               // nothing chosen yet
        Automatic,          // "Automatic (Best Fit)"
        FixedTable,         // "Fixed Table Width", pixels
        ProportionalTable,  // "Proportional Table Width", percent of the browser
        FixedColumns,       // "Fixed Columns", default column width in pixels
        ProportionalColumns,// "Proportional Columns", default column width in percent
        AdvancedFixed,      // advanced "Fixed:", table width in pixels
        AdvancedPercentage, // advanced "Percentage:", table width in percent
    };
    enum class TRenderer { NNav, Cern, Msie };

    int columns = 0;
    int rows = 0;
    int border = 0;
    int cell_padding = 0;
    int cell_spacing = 0;  // "Frame" on the page
    // A copy of the table's column settings; only the initial record holds them.
    std::vector<int> column_values;
    std::vector<int> column_types;
    bool has_column_widths = false;
    TRenderer renderer = TRenderer::NNav;

    // Setting one option clears every other; SetAutomatic clears all six.
    void SetAutomatic() { Set(TWidth::Automatic, 0); }
    void Set(TWidth option, int value)
    {
        width_ = option;
        width_value_ = option == TWidth::Automatic || option == TWidth::None ? 0 : value;
    }
    // Whether the option is the one set; its value into value when given.
    bool Has(TWidth option, int* value = nullptr) const
    {
        if (width_ != option)
            return false;
        if (value)
            *value = width_value_;
        return true;
    }
    TWidth Width() const { return width_; }
    int WidthValue() const { return width_value_; }
    bool HasAdvanced() const { return width_ == TWidth::AdvancedFixed || width_ == TWidth::AdvancedPercentage; }
    bool HasColumnsOption() const { return width_ == TWidth::FixedColumns || width_ == TWidth::ProportionalColumns; }

private:
    TWidth width_ = TWidth::None;
    int width_value_ = 0;
};

// The leading digits of an edit's text as a number (0 when there are none), at most 32767 so that
// no number a person types overflows the arithmetic behind it.
int LeadingNumber(std::string_view text);

// Control numbers of the sheet's pages that the record's answers name.
namespace TableControl {
// "Size and Layout"
inline constexpr int Columns = 101;
inline constexpr int Rows = 102;
inline constexpr int Border = 112;
inline constexpr int Frame = 109;
inline constexpr int Padding = 113;
inline constexpr int Preview = 103;
// "Width"
inline constexpr int TablePixels = 101;
inline constexpr int TablePercent = 102;
inline constexpr int ColumnPixels = 105;
inline constexpr int ColumnPercent = 103;
inline constexpr int WidthGroup = 104;
inline constexpr int Automatic = 106;
inline constexpr int FixedTable = 108;
inline constexpr int ProportionalTable = 115;
inline constexpr int FixedColumns = 110;
inline constexpr int ProportionalColumns = 107;
// "Advanced Options"
inline constexpr int AdvancedPixels = 105;
inline constexpr int AdvancedPercent = 103;
inline constexpr int AdvancedGroup = 118;
inline constexpr int AdvancedFixed = 110;
inline constexpr int AdvancedPercentage = 107;
inline constexpr int UseAdvanced = 119;
} // namespace TableControl

// What a page shows: the radio checked (0 for none), which edits are enabled and the value of the
// one enabled edit that shows the chosen option.
struct TWidthPageState {
    bool radios_enabled = true;      // the radio buttons and their group box
    int checked = 0;
    bool table_pixels = false;       // edits 101, 102, 105, 103 with their labels
    bool table_percent = false;
    bool column_pixels = false;
    bool column_percent = false;
    int shown_edit = 0;              // the edit that shows value, 0 for none
    int value = 0;
};

struct TAdvancedPageState {
    bool use_advanced = false;       // check box 119
    bool radios_enabled = false;
    int checked = 0;
    int enabled_edit = 0;            // 105 or 103 (enabled, showing value and focused), or 0
    int value = 0;                   // -1 for a table without a width: the edit stays empty
};

class TTableSheetRecord {
public:
    // rows and columns are the table's, or -1 for a new table (the settings' defaults then).
    TTableSheetRecord(TSOTable* table, int rows, int columns);

    const TD& Initial() const { return initial_; }
    TD& Working() { return working_; }
    const TD& Working() const { return working_; }
    bool ColumnsOptionChosen() const { return columns_option_; }

    // ---- "Width"
    TWidthPageState WidthPage() const;
    // The radio buttons: each takes the number of its edit's text, or the setting's default when
    // the text is empty. Choosing fixed or proportional columns for a table with column widths
    // first asks whether they may be reset.
    void ChooseAutomatic();
    void ChooseFixedTable(std::string_view text);
    void ChooseProportionalTable(std::string_view text);
    void ChooseFixedColumns();
    void ChooseProportionalColumns();
    // Whether edits 105 and 103 stay disabled to protect the table's own column widths.
    bool ProtectsColumnWidths() const;

    // ---- "Advanced Options"
    TAdvancedPageState AdvancedPage() const;
    void UseAdvanced(bool on);
    void ChooseAdvancedFixed(std::string_view text);
    void ChooseAdvancedPercentage(std::string_view text);

    // ---- "Size and Layout"
    // The answer of the page's OK once its edits were found valid.
    enum class TSizeAnswer {
        Confirmed,        // the record may be written
        KeptColumns,      // a column deletion was declined: edit 101 shows the old count again
        KeptRows,         // a row deletion was declined: edit 102 shows the old count again
    };
    // c and r are the numbers in edits 101 and 102, caller_rows and caller_columns the caller's
    // counts (-1 for a new table): asks before columns or rows are deleted.
    TSizeAnswer ConfirmSize(int c, int r, int caller_rows, int caller_columns) const;
    // Writes the record into the table and grows or shrinks it to r rows and c columns; the
    // caller's counts become r and c.
    void WriteSize(int c, int r, int& caller_rows, int& caller_columns);
    // Writes the working record into the table.
    void CommitToTable();

private:
    void ChooseColumns(TD::TWidth option, int setting);
    // Rescales the percent columns of a table whose count changed: the old columns keep their
    // share of the old width, new columns get the default percentage.
    void RescalePercentColumns(int old_columns, int old_width);

    TSOTable* table_;
    TD initial_;
    TD working_;
    bool columns_option_ = false;  // fixed or proportional columns chosen and accepted in this sheet
};
