// The table sheet's record logic on tables read from pages: the defaults it starts from, the width
// options the pages choose, the deletion questions of the size page and what it writes.
#include <gtest/gtest.h>

#include "dialogs/table_record.h"
#include "model/column_widths.h"
#include "model/so_table.h"
#include "tests/dialogs/page_fixture.h"

namespace {

// A table of rows x columns, with the attributes given, each cell holding its number.
std::string TablePage(int rows, int columns, const std::string& attributes = "", const std::string& cell = "")
{
    // The attributes are glued straight onto the tag name, so a non-empty string has to bring its
    // own leading space, as in " BORDER=3". The same goes for the cell attributes below.
    std::string html = "<TABLE" + attributes + ">";
    for (int r = 0; r < rows; ++r) {
        html += "<TR>";
        // Cells are numbered row by row from 0: in a 2 x 3 table the second row holds 3, 4 and 5.
        for (int c = 0; c < columns; ++c)
            html += "<TD" + cell + ">" + std::to_string(r * columns + c) + "</TD>";
        html += "</TR>";
    }
    return html + "</TABLE>";
}

// Reads the column values without their units, which is what the null first argument leaves out.
// In the expectations below, -1 is a column without a width of its own.
std::vector<int> Values(const TSOTable& table)
{
    std::vector<int> values;
    table.CopyColumnsOut(nullptr, &values);
    return values;
}

// Plays the part of the sheet around the record. Sheet() notes the table's counts and builds the
// record from them, and Confirm() then runs the two steps of the size page, so Sheet() has to come
// first. The tests of a new table build their record directly instead, with -1 for both counts.
class TableRecordTest : public PageTest {
protected:
    // Confirms the size page with the counts: asks, and writes when confirmed.
    TTableSheetRecord::TSizeAnswer Confirm(TTableSheetRecord& record, int c, int r)
    {
        // Both calls below get these copies by reference. After a confirmed size they hold the new
        // counts, and after a refusal they still hold those the sheet was opened with, which the
        // deletion test checks.
        rows_ = r_in_;
        columns_ = c_in_;
        // The new size goes in as columns, rows, but the counts as rows, columns, and the record's
        // constructor takes rows first too. These are plain ints, so a swap compiles and shows up
        // only on tables that are not square.
        const auto answer = record.ConfirmSize(c, r, rows_, columns_);
        // Nothing may be written after a refusal: WriteSize stores the border and the widths along
        // with the size, so calling it regardless would change a table whose deletion was
        // declined.
        if (answer == TTableSheetRecord::TSizeAnswer::Confirmed)
            record.WriteSize(c, r, rows_, columns_);
        return answer;
    }
    TTableSheetRecord Sheet(TSOTable& table)
    {
        r_in_ = table.GetRows();
        c_in_ = table.GetColumns();
        // The record works on the table through this pointer when it writes, so the table has to
        // outlive it. A record made for one page is of no use after the next Open().
        return TTableSheetRecord(&table, r_in_, c_in_);
    }
    int r_in_ = 0, c_in_ = 0, rows_ = 0, columns_ = 0;
};

} // namespace

TEST_F(TableRecordTest, ATableReadWithoutAttributesIsConfirmedWithBorderOneAndNoSpacing)
{
    Open(TablePage(2, 2));
    TSOTable& table = Nth<TSOTable>();
    TTableSheetRecord record = Sheet(table);
    const TD& d = record.Working();
    EXPECT_EQ(d.columns, 2);
    EXPECT_EQ(d.rows, 2);
    EXPECT_EQ(d.border, 1);
    EXPECT_EQ(d.cell_padding, 0);
    EXPECT_EQ(d.cell_spacing, 0);
    EXPECT_EQ(Confirm(record, 2, 2), TTableSheetRecord::TSizeAnswer::Confirmed);
    // The defaults are written out in full, although the page that was read had none of these
    // attributes.
    EXPECT_NE(Saved().find("<TABLE BORDER = \"1\" CELLSPACING = \"0\" CELLPADDING = \"0\""), std::string::npos);
}

TEST_F(TableRecordTest, ANewTableStartsFromTheSettings)
{
    Open(TablePage(1, 1));
    AppData.SetInt(AppKey::TableRows, 3);
    AppData.SetInt(AppKey::TableCols, 4);
    // The counts of -1 mark a new table. The record then takes 3 rows and 4 columns from the
    // settings and disregards the table's own 1 x 1, which is why Sheet(), with its real counts,
    // is not used here.
    TTableSheetRecord record(&Nth<TSOTable>(), -1, -1);
    EXPECT_EQ(record.Working().rows, 3);
    EXPECT_EQ(record.Working().columns, 4);
}

TEST_F(TableRecordTest, TheWidthOptionsAreExclusive)
{
    TD d;
    d.Set(TD::TWidth::FixedColumns, 50);
    // The second Set replaces the first instead of joining it, even though one is an option of the
    // columns and the other an advanced one.
    d.Set(TD::TWidth::AdvancedPercentage, 80);
    int value = 0;
    EXPECT_FALSE(d.Has(TD::TWidth::FixedColumns));
    EXPECT_TRUE(d.Has(TD::TWidth::AdvancedPercentage, &value));
    EXPECT_EQ(value, 80);
    // Going back to automatic also drops the advanced percentage, so no advanced option is left
    // behind.
    d.SetAutomatic();
    EXPECT_TRUE(d.Has(TD::TWidth::Automatic));
    EXPECT_FALSE(d.HasAdvanced());
}

// The table type alone decides the option, and a table without one opens with an advanced option
// in the unit of its WIDTH. For the column types the value is that of one column, not of the
// table: the 200 pixel table with two columns shows the setting of 70, neither 200 nor its half.
TEST_F(TableRecordTest, EachTableTypeOpensWithItsWidthOption)
{
    AppData.SetInt(AppKey::ColumnPixel, 70);
    AppData.SetInt(AppKey::ColumnPercent, 25);
    struct {
        const char* attributes;
        TD::TWidth option;
        int value;
        // It is 0 where no radio button is checked. That is so for the two advanced options, and
        // the loop takes it as the sign that the page's radio buttons are disabled.
        int checked;  // on the Width page
    } cases[] = {
        { " QVAT_TABLETYPE=TT_FLOAT", TD::TWidth::Automatic, 0, TableControl::Automatic },
        { " WIDTH=320 QVAT_TABLETYPE=TT_PIXEL", TD::TWidth::FixedTable, 320, TableControl::FixedTable },
        { " WIDTH=60% QVAT_TABLETYPE=TT_PERCENT", TD::TWidth::ProportionalTable, 60, TableControl::ProportionalTable },
        { " WIDTH=200 QVAT_TABLETYPE=TT_PIXELCOL", TD::TWidth::FixedColumns, 70, TableControl::FixedColumns },
        { " WIDTH=50% QVAT_TABLETYPE=TT_PERCENTCOL", TD::TWidth::ProportionalColumns, 25,
          TableControl::ProportionalColumns },
        { " WIDTH=240", TD::TWidth::AdvancedFixed, 240, 0 },
        { " WIDTH=90%", TD::TWidth::AdvancedPercentage, 90, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        Open(TablePage(1, 2, c.attributes));
        TTableSheetRecord record = Sheet(Nth<TSOTable>());
        // Starts at a value no case expects, so Has() must really store one, even the 0 of the
        // automatic option.
        int value = -1;
        EXPECT_TRUE(record.Working().Has(c.option, &value));
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(record.WidthPage().checked, c.checked);
        EXPECT_EQ(record.WidthPage().radios_enabled, c.checked != 0) << "advanced settings disable the Width page";
    }
}

TEST_F(TableRecordTest, FixedTableWidthWithAnEmptyEditTakesTheSetting)
{
    Open(TablePage(1, 2));
    TSOTable& table = Nth<TSOTable>();
    TTableSheetRecord record = Sheet(table);
    record.ChooseFixedTable("");
    TWidthPageState page = record.WidthPage();
    EXPECT_EQ(page.checked, TableControl::FixedTable);
    // Each option has its own edit on the page, and only that of the chosen option may be enabled.
    EXPECT_TRUE(page.table_pixels);
    EXPECT_FALSE(page.table_percent || page.column_pixels || page.column_percent);
    // The test stores no setting for the table width, so 300 is what the setting gives by itself.
    EXPECT_EQ(page.value, 300);
    Confirm(record, 2, 1);
    EXPECT_EQ(table.GetTableType(), TableType::Pixel);
    EXPECT_EQ(table.GetTableWidth(), 300);
    EXPECT_EQ(table.GetWidthUnit(), WidthUnit::Pixels);
    // A width for the whole table leaves its columns without widths of their own.
    EXPECT_EQ(Values(table), (std::vector<int> { -1, -1 }));
}

TEST_F(TableRecordTest, FixedColumnsGiveEveryColumnTheSettingAndTheTableTheirSum)
{
    AppData.SetInt(AppKey::ColumnPixel, 50);
    Open(TablePage(1, 3));
    TSOTable& table = Nth<TSOTable>();
    TTableSheetRecord record = Sheet(table);
    // The question about existing widths would be asked inside this call. The cells of this page
    // have no WIDTH, so there is nothing to reset.
    record.ChooseFixedColumns();
    EXPECT_TRUE(Headless().Boxes().empty()) << "a table without column widths is not asked about";
    Confirm(record, 3, 1);
    EXPECT_EQ(table.GetTableType(), TableType::PixelCol);
    // The table's width follows from its columns: 3 x 50 = 150.
    EXPECT_EQ(table.GetTableWidth(), 150);
    EXPECT_EQ(Values(table), (std::vector<int> { 50, 50, 50 }));
}

TEST_F(TableRecordTest, ProportionalColumnsShareTheTableEqually)
{
    AppData.SetInt(AppKey::ColumnPercent, 20);
    Open(TablePage(1, 4));
    TSOTable& table = Nth<TSOTable>();
    TTableSheetRecord record = Sheet(table);
    record.ChooseProportionalColumns();
    Confirm(record, 4, 1);
    EXPECT_EQ(table.GetTableType(), TableType::PercentCol);
    // Two different percentages are in play. The table gets 4 x 20 = 80 percent, while the columns
    // hold their shares of the table, 100 / 4 = 25 each, and not the 20 of the setting.
    EXPECT_EQ(table.GetTableWidth(), 80);
    EXPECT_EQ(table.GetWidthUnit(), WidthUnit::Percent);
    EXPECT_EQ(Values(table), (std::vector<int> { 25, 25, 25, 25 }));
}

// Starts from 4 x 4 and takes away one or several columns or rows, since the wording differs
// between singular and plural. Each question is answered both ways.
TEST_F(TableRecordTest, DeletingColumnsOrRowsAsksFirst)
{
    struct {
        int c, r;
        const char* question;
        TTableSheetRecord::TSizeAnswer declined;
    } cases[] = {
        { 3, 4, "The right column will be deleted.\rThis cannot be undone. Is this ok?",
          TTableSheetRecord::TSizeAnswer::KeptColumns },
        { 2, 4, "The right 2 columns will be deleted.\rThis cannot be undone. Is this ok?",
          TTableSheetRecord::TSizeAnswer::KeptColumns },
        { 4, 3, "The bottom row will be deleted.\rThis cannot be undone. Is this ok?",
          TTableSheetRecord::TSizeAnswer::KeptRows },
        { 4, 1, "The bottom 3 rows will be deleted.\rThis cannot be undone. Is this ok?",
          TTableSheetRecord::TSizeAnswer::KeptRows },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        for (int answer : { IDNO, IDYES }) {
            // The page is read again for each answer, because a Yes really deletes cells and the
            // next round needs all 16.
            Open(TablePage(4, 4, " BORDER=3"));
            // Clears the boxes recorded in earlier rounds, so that the count of one below is this
            // round's own.
            Headless().Reset();
            TSOTable& table = Nth<TSOTable>();
            TTableSheetRecord record = Sheet(table);
            // An edit that has nothing to do with the size: the border tells whether the record
            // was written at all, 3 if not and 5 if so.
            record.Working().border = 5;
            Headless().ScriptAnswers({ answer });
            const auto result = Confirm(record, c.c, c.r);
            // An assertion that ends the test, as the lines below index the first box.
            ASSERT_EQ(Headless().Boxes().size(), 1u);
            EXPECT_EQ(Headless().Boxes()[0].text, c.question);
            EXPECT_EQ(Headless().Boxes()[0].caption, "Warning");
            EXPECT_EQ(Headless().Boxes()[0].flags, MB_YESNO | MB_ICONWARNING);
            if (answer == IDNO) {
                EXPECT_EQ(result, c.declined);
                EXPECT_EQ(table.GetColumns(), 4);
                EXPECT_EQ(table.GetRows(), 4);
                EXPECT_EQ(table.GetBorder(), 3) << "nothing is written";
                EXPECT_EQ(columns_, 4);
            } else {
                EXPECT_EQ(result, TTableSheetRecord::TSizeAnswer::Confirmed);
                EXPECT_EQ(table.GetColumns(), c.c);
                EXPECT_EQ(table.GetRows(), c.r);
                EXPECT_EQ(table.GetBorder(), 5);
                EXPECT_EQ(columns_, c.c);
                EXPECT_EQ(rows_, c.r);
            }
        }
    }
}

TEST_F(TableRecordTest, GrowingANewTableAsksNothing)
{
    Open(TablePage(2, 2));
    TSOTable& table = Nth<TSOTable>();
    TTableSheetRecord record(&table, -1, -1);
    int rows = -1, columns = -1;
    // The table has 2 x 2 cells and is brought down to 1 x 1, yet no question comes: for a new
    // table the counts of -1 matter, not what the table happens to hold.
    EXPECT_EQ(record.ConfirmSize(1, 1, rows, columns), TTableSheetRecord::TSizeAnswer::Confirmed);
    record.WriteSize(1, 1, rows, columns);
    EXPECT_TRUE(Headless().Boxes().empty());
    // The counts passed in as -1 come back as the size that was written.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(columns, 1);
}

TEST_F(TableRecordTest, AnsweringNoToTheColumnQuestionKeepsTheTablesColumnWidths)
{
    AppData.SetInt(AppKey::ColumnPixel, 50);
    Open(TablePage(1, 2, " WIDTH=100 QVAT_TABLETYPE=TT_PIXELCOL", " WIDTH=40"));
    TSOTable& table = Nth<TSOTable>();
    // Replaces the 40 of each cell with two unequal widths that differ from the setting of 50 as
    // well, so the values at the end show where they came from. Their sum is the table's width of
    // 100.
    table.CopyColumnsIn({ CW_PIXELS, CW_PIXELS }, { 30, 70 });
    TTableSheetRecord record = Sheet(table);
    EXPECT_FALSE(record.WidthPage().column_pixels) << "the table's own widths are protected";

    // The answer has to be in place first, because choosing the option asks at once and not when
    // the sheet is confirmed.
    Headless().ScriptAnswers({ IDNO });
    record.ChooseFixedColumns();
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].caption, "Warning!");
    EXPECT_EQ(Headless().Boxes()[0].text,
              "This table has column width settings.\rPressing \"Yes\" will reset those settings to the initial "
              "width.\rPressing \"No\" will leave those settings unchanged.\rThe \"Cancel\" button in the Table "
              "Properties Dialog will still undo any changes.");
    // After a No the option is chosen but its edit stays disabled, so no single width can be typed
    // over the 30 and 70.
    EXPECT_FALSE(record.WidthPage().column_pixels);
    Confirm(record, 2, 1);
    EXPECT_EQ(table.GetTableType(), TableType::PixelCol);
    EXPECT_EQ(table.GetTableWidth(), 100);
    EXPECT_EQ(Values(table), (std::vector<int> { 30, 70 }));

    Headless().ScriptAnswers({ IDYES });
    // A fresh record, which finds the kept widths in the table and therefore asks again. This time
    // the Yes enables the edit and offers the setting.
    TTableSheetRecord again = Sheet(table);
    again.ChooseFixedColumns();
    EXPECT_TRUE(again.WidthPage().column_pixels);
    EXPECT_EQ(again.WidthPage().value, 50);
    Confirm(again, 2, 1);
    EXPECT_EQ(Values(table), (std::vector<int> { 50, 50 }));
    // The width is again the sum of the columns, 2 x 50, which happens to equal the old one.
    EXPECT_EQ(table.GetTableWidth(), 100);
}

TEST_F(TableRecordTest, APercentTableThatGetsAColumnKeepsTheSharesOfItsOldColumns)
{
    AppData.SetInt(AppKey::ColumnPercent, 25);
    Open(TablePage(1, 2, " WIDTH=100% QVAT_TABLETYPE=TT_PERCENTCOL"));
    TSOTable& table = Nth<TSOTable>();
    table.CopyColumnsIn({ CW_PERCENT, CW_PERCENT }, { 30, 20 });
    table.SetTableWidth(100);
    TTableSheetRecord record = Sheet(table);
    Confirm(record, 3, 1);
    // The new column adds its setting to the table: 100 + 25 = 125.
    EXPECT_EQ(table.GetTableWidth(), 125);
    // The new column's share is 25 / 125 = 20 percent. The other 80 go to the old columns in their
    // ratio of 30 to 20, so 80 x 30 / 50 = 48 and 80 x 20 / 50 = 32, and all three make 100.
    EXPECT_EQ(Values(table), (std::vector<int> { 48, 32, 20 }));
}

// The shares of the test above need both a sum of column values and a table width to be worked out
// from. Where either is missing, the old values and the width have to come through as they were.
TEST_F(TableRecordTest, APercentTableWithoutProportionsKeepsItsValuesWhenItGrows)
{
    struct {
        std::vector<int> values;
        int width;
    } cases[] = {
        { { 0, 0 }, 100 },   // no shares
        { { 30, 20 }, 0 },   // no width
        { { 30, 20 }, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Open(TablePage(1, 2, " WIDTH=100% QVAT_TABLETYPE=TT_PERCENTCOL"));
        TSOTable& table = Nth<TSOTable>();
        table.CopyColumnsIn({ CW_PERCENT, CW_PERCENT }, c.values);
        // Set after reading, since the page itself gives the table 100 percent.
        table.SetTableWidth(c.width);
        TTableSheetRecord record = Sheet(table);
        Confirm(record, 3, 1);
        EXPECT_EQ(table.GetTableWidth(), c.width);
        std::vector<int> values = Values(table);
        // Takes off the added column, whose value is left open here, and compares the two old
        // ones.
        values.pop_back();
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(TableRecordTest, APixelColumnTableThatGrowsIsAsWideAsItsColumns)
{
    AppData.SetInt(AppKey::ColumnPixel, 40);
    Open(TablePage(1, 2, " WIDTH=100 QVAT_TABLETYPE=TT_PIXELCOL"));
    TSOTable& table = Nth<TSOTable>();
    table.CopyColumnsIn({ CW_PIXELS, CW_PIXELS }, { 60, 40 });
    TTableSheetRecord record = Sheet(table);
    Confirm(record, 3, 1);
    // The old columns keep their widths and the new one takes the setting: 60 + 40 + 40 = 140.
    EXPECT_EQ(table.GetTableWidth(), 140);
}

TEST_F(TableRecordTest, UncheckingAdvancedSettingsRestoresTheTablesOwnOption)
{
    AppData.SetInt(AppKey::ColumnPercent, 25);
    AppData.SetInt(AppKey::TablePixel, 300);
    struct {
        const char* attributes;
        TD::TWidth restored;
    } cases[] = {
        { " WIDTH=50% QVAT_TABLETYPE=TT_PERCENTCOL", TD::TWidth::ProportionalColumns },
        { " QVAT_TABLETYPE=TT_FLOAT", TD::TWidth::Automatic },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        Open(TablePage(1, 2, c.attributes));
        TTableSheetRecord record = Sheet(Nth<TSOTable>());
        EXPECT_FALSE(record.AdvancedPage().use_advanced);
        // Switching to the advanced settings starts from a fixed width with the pixel setting of
        // 300, whatever the table had: the 50 percent of the first case is not carried over.
        record.UseAdvanced(true);
        TAdvancedPageState page = record.AdvancedPage();
        EXPECT_TRUE(page.use_advanced);
        EXPECT_EQ(page.checked, TableControl::AdvancedFixed);
        EXPECT_EQ(page.enabled_edit, TableControl::AdvancedPixels);
        EXPECT_EQ(page.value, 300);
        EXPECT_FALSE(record.WidthPage().radios_enabled);
        record.UseAdvanced(false);
        // The option comes back from the table's own type, so the record must not have written
        // anything to the table in between.
        EXPECT_TRUE(record.Working().Has(c.restored));
        EXPECT_FALSE(record.AdvancedPage().use_advanced);
    }
}

// A table without a type attribute is free-form. It stays so under an advanced option, and its
// column widths are left alone, unlike those of the other types in the last test.
TEST_F(TableRecordTest, ConfirmingAFreeFormTableKeepsItsColumnWidths)
{
    Open(TablePage(1, 3, " WIDTH=400", " WIDTH=80"));
    TSOTable& table = Nth<TSOTable>();
    table.SetColumnWidth(table.GetCells()[1], 120);
    // Taken after the one column was changed, so that it holds uneven widths which an equal split
    // could not reproduce.
    const std::vector<int> before = Values(table);
    TTableSheetRecord record = Sheet(table);
    record.ChooseAdvancedPercentage("70");
    Confirm(record, 3, 1);
    EXPECT_EQ(table.GetTableType(), TableType::FreeForm);
    EXPECT_EQ(table.GetTableWidth(), 70);
    EXPECT_EQ(table.GetWidthUnit(), WidthUnit::Percent);
    EXPECT_EQ(Values(table), before);
}

TEST_F(TableRecordTest, AdvancedSettingsOnAnotherTableClearTheColumnsAndKeepTenAtLeast)
{
    Open(TablePage(1, 2, " WIDTH=300 QVAT_TABLETYPE=TT_PIXELCOL", " WIDTH=150"));
    TSOTable& table = Nth<TSOTable>();
    TTableSheetRecord record = Sheet(table);
    // This changes the type from pixel columns to free-form, which clears the columns' 150 each to
    // -1. The typed 4 is raised to the minimum of 10 without a question.
    record.ChooseAdvancedFixed("4");
    Confirm(record, 2, 1);
    EXPECT_EQ(table.GetTableType(), TableType::FreeForm);
    EXPECT_EQ(table.GetTableWidth(), 10);
    EXPECT_EQ(Values(table), (std::vector<int> { -1, -1 }));
}
