// The elements' property dialogs on screen: each dialog and each page of each sheet is shown once
// with every control unclipped (a picture of it is kept), and a table's properties changed in
// its sheet through the widgets end up in the saved page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "dialogs/element_dialogs.h"
#include "dialogs/table_sheet.h"
#include "model/dialog_factory.h"
#include "model/so_cell.h"
#include "model/so_table.h"
#include "model/storage_object_form.h"
#include "model/storage_object_hr.h"
#include "model/storage_object_image.h"
#include "model/storage_object_input.h"
#include "platform/dialog.h"
#include "platform/property_sheet.h"
#include "platform/wx/wx_dialog_driver.h"
#include "tests/dialogs/page_fixture.h"
#include "text/storage_object_list.h"

namespace {

// Checks the property dialogs in two ways. The first test opens a page holding an element for the
// dialogs that need one, shows every dialog and sheet page, compares each control's place with the
// size its widget asks for, and cancels. The second test edits a table through its sheet, presses
// OK and looks for the changes in the saved HTML and in the table's columns. WxRunScripted carries
// both: it shows the dialog, hands a driver to the script and returns the closing code. The scale
// read here goes into the picture names, so runs at different scales do not overwrite each other.
std::string Scale()
{
    const char* scale = std::getenv("GDK_SCALE");
    return scale ? scale : "1";
}

// Every shown control is at least as large as its widget needs and lies inside the dialog.
void ExpectUnclipped(const TDialog& dialog)
{
    // A default point and the client size give a rectangle starting at 0,0, which assumes control
    // places are measured from the client area's corner.
    const TRect client(TPoint(), WxDialogClientSize(dialog));
    for (const TWxControlPlace& place : WxControlPlaces(dialog)) {
        // Hidden controls are passed over, so a dialog may keep controls that do not fit as long
        // as they are not shown.
        if (!place.shown)
            continue;
        SCOPED_TRACE("dialog " + std::to_string(dialog.GetId()) + " control " + std::to_string(place.id));
        // Equality is enough: a control whose widget needs 80 passes at 80 and fails at 79.
        EXPECT_GE(place.rect.Width(), place.best.cx);
        EXPECT_GE(place.rect.Height(), place.best.cy);
        EXPECT_TRUE(client.Contains(place.rect)) << place.rect.right << "," << place.rect.bottom;
    }
}

class PropertyDialogsOnScreen : public PageTest {
protected:
    static void SetUpTestSuite() { WxEnsureApp(); }
    void SetUp() override
    {
        // The base fixture's own setup must still run, since this override replaces it.
        PageTest::SetUp();
        std::filesystem::create_directories(shots_);
    }
    std::string Shot(const std::string& name) const { return shots_ + "/" + name + "-scale" + Scale() + ".png"; }

    // Shows the dialog, checks and photographs it, and cancels it.
    void ShowOnce(const std::string& name, TDialog& dialog)
    {
        SCOPED_TRACE(name);
        WxRunScripted(dialog, [&](TDialogDriver& d) {
            ExpectUnclipped(dialog);
            EXPECT_TRUE(WxSaveDialogPicture(dialog, Shot(name)));
            d.Cancel();
        });
    }
    // The same for every page of a sheet.
    void ShowOnce(const std::string& name, TPropertySheet& sheet)
    {
        SCOPED_TRACE(name);
        WxRunScripted(sheet, [&](TDialogDriver& d) {
            for (int page = 0; page < sheet.GetPageCount(); ++page) {
                // The sheet opens on page 0, so switching starts with page 1. The driver is asked
                // for its dialog anew on every turn, and the page number keeps the pictures apart,
                // as in image-0 and image-1.
                if (page > 0)
                    EXPECT_TRUE(d.SelectPage(page));
                ExpectUnclipped(d.Dialog());
                EXPECT_TRUE(WxSaveDialogPicture(d.Dialog(), Shot(name + "-" + std::to_string(page))));
            }
            // Cancelled once all pages have been seen, so that showing a sheet does not apply
            // anything to the element it was built on.
            d.Cancel();
        });
    }

    TWindow owner_;

private:
    const std::string shots_ = "dialog-shots";
};

} // namespace

TEST_F(PropertyDialogsOnScreen, EachDialogAndSheetComesOutUnclipped)
{
    // The three tables differ in their column type: none given, pixel columns and percent columns.
    // The form holds eight fields, seven INPUT elements and one TEXTAREA, which is the count
    // asserted further down.
    Open("<TABLE WIDTH=300><TR><TD WIDTH=40%>a<TD>b</TABLE>\n"
         "<TABLE WIDTH=150 QVAT_TABLETYPE=TT_PIXELCOL><TR><TD WIDTH=50>a<TD WIDTH=100>b</TABLE>\n"
         "<TABLE WIDTH=80% QVAT_TABLETYPE=TT_PERCENTCOL><TR><TD WIDTH=50%>a<TD WIDTH=50%>b</TABLE>\n"
         "<OL TYPE=A START=3><LI>one</OL><HR SIZE=3><HR>\n"
         "<P><IMG SRC=a.gif ALT=\"a picture\"></P>\n"
         "<FORM ACTION=send.cgi><P><INPUT TYPE=checkbox NAME=c> <INPUT TYPE=radio NAME=r> <INPUT TYPE=submit> "
         "<INPUT TYPE=reset> <INPUT TYPE=text> <TEXTAREA></TEXTAREA> <INPUT TYPE=hidden> "
         "<INPUT TYPE=password></P></FORM>");
    std::vector<TSOTable*> tables = All<TSOTable>();
    // Stops the test before the fixed indexes 0 to 2 are used on a shorter list.
    ASSERT_EQ(tables.size(), 3u);
    TStorageObjectHR& picture_rule = Nth<TStorageObjectHR>(1);
    // The second rule is made a picture rule in the model, so the plain and the picture dialog
    // each get a rule of their own.
    picture_rule.SetRuleType(RuleValue::Picture);

    // The sheet writes its row and column counts back into these variables, so they have to
    // outlive it.
    int rows = tables[0]->GetRows(), columns = tables[0]->GetColumns();
    TTableSheet free_form(&owner_, *tables[0], rows, columns);
    ShowOnce("table-free-form", free_form);
    int rows1 = tables[1]->GetRows(), columns1 = tables[1]->GetColumns();
    TTableSheet pixel_columns(&owner_, *tables[1], rows1, columns1);
    ShowOnce("table-pixel-columns", pixel_columns);
    // The sheet is a temporary that lives until the whole statement ends, which covers the time it
    // is on screen.
    ShowOnce("image", *MakeImageSheet(&owner_, Nth<TStorageObjectImage>()));

    std::string text = "first", proposal = "Text1";
    struct {
        const char* name;
        // Holds a factory instead of a finished dialog, so each dialog is built just before it is
        // shown and destroyed before the next. The lambdas refer to tables, text and proposal,
        // which must stay alive and in place until the loop is done.
        std::function<std::unique_ptr<TDialog>()> make;
    } dialogs[] = {
        { "column-free-form", [&] { return MakeCellDlg(&owner_, *tables[0]->GetCells()[0], 6); } },
        { "column-pixels", [&] { return MakeCellDlg(&owner_, *tables[1]->GetCells()[0], 100); } },
        { "column-percent", [&] { return MakeCellDlg(&owner_, *tables[2]->GetCells()[0], 14); } },
        { "list", [&] { return MakeListDlg(&owner_, Nth<TStorageObjectList>()); } },
        { "rule", [&] { return MakeRuleDlg(&owner_, Nth<TStorageObjectHR>(0)); } },
        { "rule-picture", [&] { return MakeRuleImageDlg(&owner_, picture_rule); } },
        { "form", [&] { return MakeFormSetupDlg(&owner_, view_.get(), Nth<TStorageObjectForm>()); } },
        { "duplicate-name", [&] { return MakeDuplicateNameDlg(&owner_, proposal, text); } },
        { "target", [&] { return MakeLinkDlg(&owner_, view_.get(), LinkDialog::Target, text); } },
        { "link-within", [&] { return MakeLinkDlg(&owner_, view_.get(), LinkDialog::WithinPage, text); } },
        { "link-page", [&] { return MakeLinkDlg(&owner_, view_.get(), LinkDialog::ToPage, text); } },
        { "link-url", [&] { return MakeLinkDlg(&owner_, view_.get(), LinkDialog::ToUrl, text); } },
        { "link-mail", [&] { return MakeLinkDlg(&owner_, view_.get(), LinkDialog::ToEmail, text); } },
    };
    for (auto& d : dialogs)
        ShowOnce(d.name, *d.make());
    std::vector<TStorageObjectInput*> fields = All<TStorageObjectInput>();
    ASSERT_EQ(fields.size(), 8u);
    for (TStorageObjectInput* field : fields) {
        // Built before ShowOnce is called because the picture is named by the dialog's id.
        std::unique_ptr<TDialog> dialog = MakeInputDlg(&owner_, *field);
        ShowOnce("field-" + std::to_string(dialog->GetId()), *dialog);
    }
}

TEST_F(PropertyDialogsOnScreen, ATableChangedInItsSheetIsWrittenToTheSavedPage)
{
    // Set before the sheet is made: this is the width the sheet offers once fixed columns are
    // chosen, and it comes back as "60" in field 105.
    AppData.SetInt(AppKey::ColumnPixel, 60);
    Open("<TABLE BORDER=1 QVAT_TABLETYPE=TT_FLOAT><TR><TD>a<TD>b</TR><TR><TD>c<TD>d</TR></TABLE>");
    TSOTable& table = Nth<TSOTable>();
    int rows = table.GetRows(), columns = table.GetColumns();
    TTableSheet sheet(&owner_, table, rows, columns);
    const int result = WxRunScripted(sheet, [](TDialogDriver& d) {
        // Field 101 is the number of columns, 2 in the page opened above; 112 is the border width,
        // raised from 1 to 4.
        EXPECT_EQ(d.Text(101), "2");
        d.SetText(101, "3");
        d.SetText(112, "4");
        EXPECT_TRUE(d.SelectPage(1));
        d.Click(110);  // Fixed Columns
        EXPECT_EQ(d.Text(105), "60");
        // OK is what applies the edits; the checks below rely on it.
        d.Press(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // columns went in as 2 and is changed by the sheet itself, which shows that it holds a
    // reference to the variable.
    EXPECT_EQ(columns, 3);
    const std::string page = Saved();
    EXPECT_NE(page.find("<TABLE BORDER = \"4\""), std::string::npos) << page;
    // The page was opened with TT_FLOAT, so finding TT_PIXELCOL proves that the click on the
    // second page was stored. The writer puts spaces around the equals sign and quotes the value,
    // and the search text has to match that.
    EXPECT_NE(page.find("QVAT_TABLETYPE = \"TT_PIXELCOL\""), std::string::npos) << page;
    std::vector<int> values;
    table.CopyColumnsOut(nullptr, &values);
    // Three entries for the three columns, the added one included, each at the 60 set at the
    // start.
    EXPECT_EQ(values, (std::vector<int> { 60, 60, 60 }));
}
