// The column-width dialog's record logic: what the dialog of a cell's column shows when it opens
// (by the table type: fixed pixel columns, percent columns, or a free-form table) and what its OK
// writes into the table. A percent column is shown as its share of the browser window, so that
// changing one column keeps the others' shares and lets the table width follow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TSOCell;

// Dialog resources and control numbers of the column-width dialogs.
namespace ColumnDialog {
inline constexpr int Pixels = 100;    // "Column Width in Pixels", table type 4
inline constexpr int Percent = 14;    // "Column Width as Percent of Browser Width", type 5
inline constexpr int FreeForm = 6;    // "Column Properties", type 6
inline constexpr int PixelsEdit = 102;
inline constexpr int PercentEdit = 104;
inline constexpr int Automatic = 105; // "Just big enough to contain data"
inline constexpr int PixelsRadio = 106;
inline constexpr int PercentRadio = 107;
} // namespace ColumnDialog

class TColumnWidthRecord {
public:
    explicit TColumnWidthRecord(TSOCell* cell);

    int TableType() const { return type_; }
    // Set-up: the radio checked on the free-form dialog (0 on the others), and the texts of the
    // pixel and percent edits (an edit that shows nothing stays empty).
    int Radio() const { return radio_; }
    const std::string& PixelsText() const { return pixels_text_; }
    const std::string& PercentText() const { return percent_text_; }

    // OK, after every enabled edit was found valid: radio is the one checked on the free-form
    // dialog (0 on the others); the texts are the edits'.
    void Apply(int radio, std::string_view pixels, std::string_view percent);

private:
    TSOCell* cell_;
    int type_;
    int radio_ = 0;
    std::string pixels_text_;
    std::string percent_text_;
    // Percent columns: each column's share of the browser window, and the kept width types; the
    // shares are empty when the values hold no proportions (they sum to 0 or less).
    int column_ = 0;
    std::vector<int> shares_;
    std::vector<int> types_;
};
