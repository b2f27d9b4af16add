/*
 * Turns a column's stored width into dialog texts and writes accepted texts back, each in the form
 * the table type calls for. The constructor takes a snapshot of the column values, and Apply works
 * from that snapshot, so the table must not change between the two. Percent values are stored
 * relative to the table but edited as shares of the window, so they are converted both ways.
 */
#include "dialogs/column_width_record.h"

#include <cstdint>
#include <numeric>

#include "dialogs/table_record.h"
#include "model/column_widths.h"
#include "model/so_cell.h"
#include "model/so_table.h"

TColumnWidthRecord::TColumnWidthRecord(TSOCell* cell)
    : cell_(cell), type_(cell->GetTableType())
{
    switch (type_) {
    case TableType::PercentCol: {
        TSOTable* table = cell->GetTable();
        std::vector<int> values;
        table->CopyColumnsOut(&types_, &values);
        column_ = cell->GetColumnIndex();
        const int64_t w = table->GetTableWidth();
        const int64_t s = std::accumulate(values.begin(), values.end(), int64_t(0));
        if (s > 0) {
            // Comes to w * v / s, so values that do not sum to 100 still fill the table width.
            // With w = 80 and values 20 and 30 (s = 50), the first gives (1600 + 1600) / 100 = 32
            // and the second 48, together 80.
            for (int v : values)
                shares_.push_back(int((w * v + v * ((100 - s) * w) / s) / 100));
        }
        if (column_ < int(shares_.size()))
            percent_text_ = std::to_string(shares_[column_]);
        break;
    }
    case TableType::PixelCol:
        pixels_text_ = std::to_string(cell->GetColumnWidth());
        break;
    case TableType::FreeForm:
        if (cell->GetColumnWidthType() == CW_PIXELS) {
            radio_ = ColumnDialog::PixelsRadio;
            pixels_text_ = std::to_string(cell->GetColumnWidth());
        } else if (cell->GetColumnWidthType() == CW_PERCENT) {
            radio_ = ColumnDialog::PercentRadio;
            percent_text_ = std::to_string(cell->GetColumnWidth());
        } else {
            radio_ = ColumnDialog::Automatic;
        }
        break;
    default: break;
    }
}

void TColumnWidthRecord::Apply(int radio, std::string_view pixels, std::string_view percent)
{
    if (type_ == TableType::PixelCol && !pixels.empty()) {
        const int now = LeadingNumber(pixels);
        // The table grows by the difference, so this must run before the old column width is
        // overwritten: 100 to 130 adds 30.
        cell_->GrowTableWidth(now - cell_->GetColumnWidth());
        cell_->SetColumnWidth(now);
        cell_->SetColumnWidthType(CW_PIXELS);
    }
    if (type_ == TableType::PercentCol && column_ < int(shares_.size())) {
        std::vector<int> shares = shares_;
        // An empty text keeps the column's present share.
        if (!percent.empty())
            shares[column_] = LeadingNumber(percent);
        const int64_t t = std::accumulate(shares.begin(), shares.end(), int64_t(0));
        if (t > 0) {
            // The new sum becomes the table width and the shares go back to percentages of it.
            // Shares 32 and 48 with the first set to 72 give t = 120 and values 60 and 40.
            // Division rounds down, so values may sum to less than 100; the constructor divides by
            // their real sum for that reason.
            std::vector<int> values;
            for (int share : shares)
                values.push_back(int(share * 100 / t));
            TSOTable* table = cell_->GetTable();
            table->SetTableWidth(int(t));
            table->CopyColumnsIn(types_, values);
        }
    }
    auto set = [this](int value, int type) {
        cell_->SetColumnWidth(value);
        cell_->SetColumnWidthType(type);
    };
    // A type of -1 marks an automatic column. A checked radio with an empty edit falls back to it
    // too.
    if (radio == ColumnDialog::Automatic)
        set(-1, -1);
    else if (radio == ColumnDialog::PixelsRadio)
        pixels.empty() ? set(-1, -1) : set(LeadingNumber(pixels), CW_PIXELS);
    else if (radio == ColumnDialog::PercentRadio)
        percent.empty() ? set(-1, -1) : set(LeadingNumber(percent), CW_PERCENT);
}
