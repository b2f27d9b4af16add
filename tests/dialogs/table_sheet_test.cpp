// The table sheet and the column-width dialogs as a person uses them: opened by the elements
// through the installed dialog factory and driven by the headless dialog scripts.
#include <gtest/gtest.h>

#include "model/column_widths.h"
#include "model/so_cell.h"
#include "model/so_table.h"
#include "platform/dialog.h"
#include "platform/headless/headless_dialog.h"
#include "tests/dialogs/page_fixture.h"

namespace {

// The pages reuse control numbers: 101 is the number of columns on the first page but the table's
// pixel width on the Width page, and 102 is the rows there and a percentage here. A number
// therefore means the control of the page selected last, and the scripts have to select the page
// before they use one.
class TableSheetTest : public DialogTest {
protected:
    // Attribute strings need a leading space, as they are joined directly to the tag names.
    static std::string Grid(int rows, int columns, const std::string& attributes = "", const std::string& cell = "")
    {
        std::string html = "<TABLE" + attributes + ">";
        for (int r = 0; r < rows; ++r) {
            html += "<TR>";
            for (int c = 0; c < columns; ++c)
                html += "<TD" + cell + ">x</TD>";
            html += "</TR>";
        }
        return html + "</TABLE>";
    }
    static std::vector<int> Values(const TSOTable& table)
    {
        std::vector<int> values;
        table.CopyColumnsOut(nullptr, &values);
        return values;
    }
    // The titles of the sheet's pages, in tab order.
    static std::vector<std::string> Pages(TDialogDriver& d)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < 3; ++i) {
            d.SelectPage(i);
            // The title is that of the page just selected, so it can be read only after
            // SelectPage.
            titles.push_back(d.Dialog().GetCaption());
        }
        // Goes back to the first page, as the scripts carry on with its controls after asking for
        // the titles.
        d.SelectPage(0);
        return titles;
    }
};

} // namespace

TEST_F(TableSheetTest, ATableReadWithoutAttributesIsConfirmedWithItsDefaults)
{
    Open(Grid(2, 3));
    TSOTable& table = Nth<TSOTable>();
    // The script is only stored here and runs while EditProperties() below has the sheet open, so
    // it must be registered before that call.
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        // A table from a page is free-form: its advanced options come before the widths.
        EXPECT_EQ(Pages(d), (std::vector<std::string> { "Size and Layout", "Advanced Options", "Width" }));
        EXPECT_EQ(d.Text(101), "3");
        EXPECT_EQ(d.Text(102), "2");
        EXPECT_EQ(d.Text(112), "1");
        EXPECT_EQ(d.Text(109), "0");
        EXPECT_EQ(d.Text(113), "0");
        // On a free-form table the second page is the advanced one. On the other types used below,
        // the same index gives the Width page.
        d.SelectPage(1);
        EXPECT_TRUE(d.IsChecked(119));
        // Joins the texts of the pixel and the percent edit, so that one comparison finds both
        // empty.
        EXPECT_EQ(d.Text(105) + d.Text(103), "") << "a table without a width";
        d.Press(IDOK);
    });
    EXPECT_TRUE(table.EditProperties());
    const std::string page = Saved();
    // The type follows directly on the padding here, so the match also proves that no WIDTH is
    // written for a table that has none.
    EXPECT_NE(page.find("<TABLE BORDER = \"1\" CELLSPACING = \"0\" CELLPADDING = \"0\" QVAT_TABLETYPE = "
                        "\"TT_FREEFORM\""),
              std::string::npos)
        << page;
    EXPECT_EQ(table.GetTableWidth(), -1);
}

TEST_F(TableSheetTest, ChangesInTheSheetAreWrittenToTheSavedPage)
{
    AppData.SetInt(AppKey::ColumnPixel, 60);
    Open(Grid(2, 3, " QVAT_TABLETYPE=TT_FLOAT"));
    TSOTable& table = Nth<TSOTable>();
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        d.SetText(102, "3");
        d.SetText(112, "4");
        d.SetText(113, "6");
        d.SelectPage(1);
        // The order matters: the click enables the edit, fills it with the setting of 60 and puts
        // the focus there. Only then is 70 typed over it.
        d.Click(110);  // Fixed Columns
        EXPECT_TRUE(d.IsEnabled(105));
        EXPECT_EQ(d.Text(105), "60");
        EXPECT_EQ(d.Focus(), 105);
        d.SetText(105, "70");
        d.Press(IDOK);
    });
    EXPECT_TRUE(table.EditProperties());
    EXPECT_EQ(table.GetRows(), 3);
    // The typed width goes to all three columns, and the saved table is as wide as their sum, 3 x
    // 70 = 210.
    EXPECT_EQ(Values(table), (std::vector<int> { 70, 70, 70 }));
    const std::string page = Saved();
    EXPECT_NE(page.find("<TABLE BORDER = \"4\" CELLSPACING = \"0\" CELLPADDING = \"6\" WIDTH = \"210\" "
                        "QVAT_TABLETYPE = \"TT_PIXELCOL\""),
              std::string::npos)
        << page;
    // The width is written to the cells as well, not just to the table.
    EXPECT_NE(page.find("WIDTH = \"70\""), std::string::npos);
}

TEST_F(TableSheetTest, ProportionalTableWidthWithAnEmptyEditTakesTheSetting)
{
    AppData.SetInt(AppKey::TablePercent, 80);
    Open(Grid(1, 2, " QVAT_TABLETYPE=TT_FLOAT"));
    TSOTable& table = Nth<TSOTable>();
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        d.SelectPage(1);
        EXPECT_TRUE(d.IsChecked(106));
        // The percent edit stays disabled while the automatic option is checked. Clicking its
        // option enables it.
        EXPECT_FALSE(d.IsEnabled(102));
        d.Click(115);
        EXPECT_EQ(d.Text(102), "80");
        d.SetText(102, "5");
        // A refused value leaves the sheet open with the focus on the edit at fault, so the script
        // can correct it and press OK again.
        d.Press(IDOK);  // refused: below 10
        EXPECT_EQ(d.Focus(), 102);
        d.SetText(102, "90");
        d.Press(IDOK);
    });
    EXPECT_TRUE(table.EditProperties());
    // One message for two presses of OK: the 5 was refused and the 90 accepted.
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Percent of browser value is not in the range 10 to 1000." });
    EXPECT_EQ(table.GetTableType(), TableType::Percent);
    EXPECT_EQ(table.GetTableWidth(), 90);
}

TEST_F(TableSheetTest, AnInvalidWidthLeavesTheTableUntouchedAndCancelChangesNothing)
{
    Open(Grid(2, 2, " BORDER=2 QVAT_TABLETYPE=TT_FLOAT"));
    TSOTable& table = Nth<TSOTable>();
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        // The edits on this page are valid by themselves. They are there to show that a fault on
        // another page keeps them from being written too.
        d.SetText(112, "7");
        // Going from 2 to 3 columns deletes nothing, so no deletion question gets in the way.
        d.SetText(101, "3");
        d.SelectPage(1);
        d.Click(108);
        d.SetText(101, "20");  // below 25 pixels
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.Press(IDCANCEL);
    });
    // Cancel answers false, and OK in the tests above answers true.
    EXPECT_FALSE(table.EditProperties());
    EXPECT_EQ(table.GetBorder(), 2);
    EXPECT_EQ(table.GetColumns(), 2);
}

TEST_F(TableSheetTest, DecliningAColumnDeletionClosesTheSheetWithoutChanges)
{
    Open(Grid(2, 4, " BORDER=2"));
    TSOTable& table = Nth<TSOTable>();
    // Queued before the sheet opens, because the question comes up in the middle of pressing OK.
    Headless().ScriptAnswers({ IDNO });
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        d.SetText(101, "2");
        d.SetText(112, "5");
        d.Press(IDOK);
        // Unlike a value out of range, a declined deletion does not keep the sheet open: it
        // closes, and the border typed along with the count is dropped.
        EXPECT_FALSE(d.IsOpen());
        EXPECT_EQ(d.Text(101), "4") << "the old count is shown again";
    });
    table.EditProperties();
    EXPECT_EQ(BoxTexts(), std::vector<std::string> {
                              "The right 2 columns will be deleted.\rThis cannot be undone. Is this ok?" });
    EXPECT_EQ(table.GetColumns(), 4);
    EXPECT_EQ(table.GetBorder(), 2);
}

TEST_F(TableSheetTest, ATableOfMoreThanFortyColumnsIsRefusedUntilItIsBroughtDown)
{
    Open(Grid(1, 41));
    TSOTable& table = Nth<TSOTable>();
    // Meant for the deletion question that comes once the count is lowered to 40. The message
    // about the range comes before it.
    Headless().ScriptAnswers({ IDYES });
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(101), "41");
        // Nothing was edited: the limit is checked on the count the table came with too, so even
        // an unchanged sheet is refused.
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.Focus(), 101);
        d.SetText(101, "40");
        d.Press(IDOK);
    });
    EXPECT_TRUE(table.EditProperties());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string> {
                              "Columns value is not in the range 1 to 40.",
                              "The right column will be deleted.\rThis cannot be undone. Is this ok?" }));
    EXPECT_EQ(table.GetColumns(), 40);

    // Starts the second half without the boxes and scripts of the first. It checks the same limit
    // for the rows.
    Headless().Reset();
    Open(Grid(41, 1));
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.Press(IDCANCEL);
    });
    // The table is looked up again, as the reference taken above belongs to the page that was
    // replaced.
    EXPECT_FALSE(Nth<TSOTable>().EditProperties());
    EXPECT_EQ(Nth<TSOTable>().GetRows(), 41);
}

TEST_F(TableSheetTest, AFreeFormTableShowsItsAdvancedOptionsAndAnInactiveWidthPage)
{
    Open(Grid(1, 3, " WIDTH=400", " WIDTH=80"));
    TSOTable& table = Nth<TSOTable>();
    const std::vector<int> before = Values(table);
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        EXPECT_EQ(Pages(d), (std::vector<std::string> { "Size and Layout", "Advanced Options", "Width" }));
        d.SelectPage(1);
        EXPECT_TRUE(d.IsChecked(119));
        // On the advanced page 110 is the pixel option with its edit 105, and 107 the percent
        // option with 103. The WIDTH=400 has no percent sign, so the pixels are checked and 103 is
        // disabled.
        EXPECT_TRUE(d.IsChecked(110));
        EXPECT_EQ(d.Text(105), "400");
        EXPECT_FALSE(d.IsEnabled(103));
        d.SelectPage(2);
        // Goes through the options and the edits of the Width page: none may be used while the
        // advanced settings are on.
        for (int id : { 104, 106, 108, 115, 110, 107, 101, 102, 105, 103 })
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        d.SelectPage(1);
        d.Click(107);
        // The click on the percent option has to come first, since its edit was disabled until
        // then.
        d.SetText(103, "75");
        d.Press(IDOK);
    });
    EXPECT_TRUE(table.EditProperties());
    EXPECT_EQ(table.GetTableType(), TableType::FreeForm);
    EXPECT_EQ(table.GetWidthUnit(), WidthUnit::Percent);
    EXPECT_EQ(table.GetTableWidth(), 75);
    EXPECT_EQ(Values(table), before) << "the column widths stay";
}

TEST_F(TableSheetTest, UncheckingAdvancedSettingsGivesTheWidthPageBack)
{
    Open(Grid(1, 2, " WIDTH=400"));
    TSOTable& table = Nth<TSOTable>();
    Headless().ScriptSheet("Table Properties", [](TDialogDriver& d) {
        d.SelectPage(1);
        // The box was checked, as the table is free-form, so this click turns the advanced
        // settings off.
        d.Click(119);
        EXPECT_FALSE(d.IsEnabled(110));
        d.SelectPage(2);
        // A free-form table has no width option to go back to, so the page falls back to automatic
        // and the table is confirmed as a floating one, without its 400 pixels.
        EXPECT_TRUE(d.IsChecked(106));
        EXPECT_TRUE(d.IsEnabled(108));
        d.Press(IDOK);
    });
    EXPECT_TRUE(table.EditProperties());
    EXPECT_EQ(table.GetTableType(), TableType::Float);
}

TEST_F(TableSheetTest, TheColumnDialogsChangeTheirColumnAndCancelChangesNothing)
{
    struct {
        const char* table;
        // The dialog depends on the table's type: 100 for pixel columns, 14 for percent columns
        // and 6 for a free-form table, which offers pixels, percent and automatic in one.
        int dialog;
        std::function<void(TDialogDriver&)> script;
        // The table's width afterwards. It follows the columns in the two column types and stays
        // at 300 in the free-form table.
        int width;
        std::vector<int> values;
    } cases[] = {
        { "<TABLE WIDTH=150 QVAT_TABLETYPE=TT_PIXELCOL><TR><TD WIDTH=50>a<TD WIDTH=50>b<TD WIDTH=50>c</TABLE>", 100,
          [](TDialogDriver& d) {
              EXPECT_EQ(d.Caption(), "Column Width in Pixels");
              EXPECT_EQ(d.Text(102), "50");
              EXPECT_EQ(d.Focus(), 102);
              // The table grows by what the column gains: 150 - 50 + 80 = 180.
              d.SetText(102, "80");
              d.Press(IDOK);
          },
          180, { 50, 80, 50 } },
        { "<TABLE WIDTH=100% QVAT_TABLETYPE=TT_PERCENTCOL><TR><TD WIDTH=50%>a<TD WIDTH=50%>b</TABLE>", 14,
          [](TDialogDriver& d) {
              EXPECT_EQ(d.Text(104), "50");
              // The table becomes 50 + 70 = 120 percent wide and the shares are worked out anew:
              // 50 / 120 is 41.6 and 70 / 120 is 58.3 percent. Both are cut to whole numbers, so
              // 41 and 58 make 99, not 100.
              d.SetText(104, "70");
              d.Press(IDOK);
          },
          120, { 41, 58 } },  // the second cell's column is edited
        { "<TABLE WIDTH=300><TR><TD>a<TD WIDTH=90>b</TABLE>", 6,
          [](TDialogDriver& d) {
              EXPECT_TRUE(d.IsChecked(106));
              EXPECT_FALSE(d.IsEnabled(104));
              d.Click(107);
              // The pixel edit and the percent edit take turns: choosing one option disables the
              // edit of the other.
              EXPECT_FALSE(d.IsEnabled(102));
              d.SetText(104, "5");  // below 10 percent
              d.Press(IDOK);
              EXPECT_EQ(d.Focus(), 104);
              d.Press(IDCANCEL);
          },
          300, { -1, 90 } },
        { "<TABLE WIDTH=300><TR><TD>a<TD WIDTH=90>b</TABLE>", 6,
          [](TDialogDriver& d) {
              // The automatic option takes the column's width away, so its 90 becomes -1.
              d.Click(105);
              d.Press(IDOK);
          },
          300, { -1, -1 } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.table);
        Headless().Reset();
        Open(c.table);
        // Counted from 0, so this is the second cell, whose column the scripts change.
        TSOCell& cell = Nth<TSOCell>(1);
        Headless().ScriptDialog(c.dialog, c.script);
        cell.EditProperties();
        // Makes sure that one dialog came up before its number is read. The count is for this case
        // alone because of the Reset() above.
        ASSERT_EQ(Headless().Dialogs().size(), 1u);
        EXPECT_EQ(Headless().Dialogs()[0].id, c.dialog);
        EXPECT_EQ(cell.GetTable()->GetTableWidth(), c.width);
        EXPECT_EQ(Values(*cell.GetTable()), c.values);
    }
}
