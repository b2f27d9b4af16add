// The record logic of the form and field dialogs, the link and target dialogs and the column-width
// dialog, on elements read from pages.
#include <gtest/gtest.h>

#include "dialogs/column_width_record.h"
#include "dialogs/form_record.h"
#include "dialogs/link_record.h"
#include "model/column_widths.h"
#include "model/dialog_factory.h"
#include "model/so_cell.h"
#include "model/so_table.h"
#include "model/storage_object_form.h"
#include "model/storage_object_input.h"
#include "tests/dialogs/page_fixture.h"

using FormRecordTest = PageTest;
using LinkRecordTest = PageTest;
using ColumnWidthRecordTest = PageTest;

// The record is a plain value: Of fills it from the form, the edits change only its members, and
// Store writes them back. The checks after Store therefore read the form itself, not the record.
TEST_F(FormRecordTest, TheFormsPropertiesShowTheActionRelativeToThePage)
{
    // The relative action has to come back exactly as the page wrote it, although the form holds
    // it as a parsed address, as the GetScheme call below shows.
    Open("<FORM ACTION=\"cgi/send.cgi\" METHOD=GET ENCTYPE=\"text/plain\"><P>x</P></FORM>");
    TStorageObjectForm& form = Nth<TStorageObjectForm>();
    TFormSetupRecord record = TFormSetupRecord::Of(form, view_.get());
    EXPECT_EQ(record.action, "cgi/send.cgi");
    EXPECT_EQ(record.enctype, "text/plain");
    EXPECT_TRUE(record.get);
    record.action = "http://example.com/post";
    // An empty encoding is a real value here: Store must leave a string that can be dereferenced
    // and is empty, not a null pointer.
    record.enctype = "";
    record.get = false;
    record.Store(form);
    EXPECT_EQ(form.GetMethod(), FormMethodPost);
    EXPECT_EQ(*form.GetEncType(), "");
    EXPECT_EQ(form.GetAction()->GetScheme(), "http");
}

TEST_F(FormRecordTest, ANewCheckBoxGetsTheLowestFreeNameAndKeepsAValueFromThePage)
{
    // The names 1 and 3 are taken, so 2 is the lowest free number; "news" has no number and plays
    // no part. Nth counts from zero, so index 2 is the box without a name and index 3 is the one
    // called news.
    Open("<FORM><P><INPUT TYPE=checkbox NAME=Checkbox1> <INPUT TYPE=checkbox NAME=Checkbox3> "
         "<INPUT TYPE=checkbox> <INPUT TYPE=checkbox NAME=news VALUE=yes CHECKED></P></FORM>");
    TStorageObjectInput& fresh = Nth<TStorageObjectInput>(2);
    TFieldRecord record(&fresh);
    EXPECT_EQ(record.Dialog(), FieldDialog::Checkbox);
    EXPECT_EQ(record.name, "Checkbox2");
    EXPECT_FALSE(record.checked);
    // The box had no VALUE, so storing it as checked also gives it the value "CHECKED". The
    // proposed name reaches the field only through this Store.
    record.checked = true;
    record.Store();
    EXPECT_EQ(fresh.GetName(), "Checkbox2");
    EXPECT_EQ(fresh.GetValue(), "CHECKED");
    EXPECT_EQ(fresh.GetChecked(), 1);

    TStorageObjectInput& read = Nth<TStorageObjectInput>(3);
    TFieldRecord kept(&read);
    EXPECT_TRUE(kept.checked);
    // Clearing a box that came with its own VALUE must keep "yes". The checked state goes to -1,
    // the unset state, and not to 0.
    kept.checked = false;
    kept.Store();
    EXPECT_EQ(read.GetValue(), "yes");
    EXPECT_EQ(read.GetChecked(), -1);
}

TEST_F(FormRecordTest, TextFieldsShowTheirSizesOrTheDefaultsAndStoreEmptyEditsAsUnset)
{
    // The size and length columns are the texts the dialog should show. A text area uses the same
    // two members for its rows and columns, so ROWS=3 COLS=40 appears as "3" and "40".
    struct {
        const char* field;
        int dialog;
        const char* size;
        // A text field without MAXLENGTH shows 256, while a password field shows an empty length.
        const char* length;
        int type;
    } cases[] = {
        { "<INPUT TYPE=text>", FieldDialog::Text, "20", "256", FieldType::Text },
        { "<INPUT TYPE=text SIZE=8 MAXLENGTH=12>", FieldDialog::Text, "8", "12", FieldType::Text },
        { "<INPUT TYPE=password>", FieldDialog::Password, "20", "", FieldType::Password },
        { "<TEXTAREA></TEXTAREA>", FieldDialog::Multiline, "", "", FieldType::TextArea },
        { "<TEXTAREA ROWS=3 COLS=40></TEXTAREA>", FieldDialog::Multiline, "3", "40", FieldType::TextArea },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Each row opens a new page, so the field and its record have to be fetched again after
        // Open.
        Open(std::string("<FORM><P>") + c.field + "</P></FORM>");
        TStorageObjectInput& field = Nth<TStorageObjectInput>();
        TFieldRecord record(&field);
        EXPECT_EQ(record.Dialog(), c.dialog);
        EXPECT_EQ(record.size, c.size);
        EXPECT_EQ(record.length, c.length);
        // Both edits are emptied whatever they showed. The plain text field showed 20 and 256, and
        // it must end up with -1 for both, so the defaults on display are not written into the
        // page.
        record.size = record.length = "";
        record.value = "typed";
        record.Store();
        EXPECT_EQ(field.GetFieldSize(), -1);
        // The password dialog starts with an empty length, and the test makes no statement about
        // what its Store leaves there.
        if (c.dialog != FieldDialog::Password) {
            EXPECT_EQ(field.GetMaxLength(), -1);
        }
        EXPECT_EQ(field.GetValue(), "typed");
        EXPECT_EQ(field.GetInputType(), c.type);
    }
}

TEST_F(FormRecordTest, ARadioButtonJoinsTheFirstGroupOrProposesANewOne)
{
    // With no named radio button on the page there is no group to join, so the record proposes
    // ButtonGroup1 and asks for the focus on the group name, ready to be changed.
    Open("<FORM><P><INPUT TYPE=radio></P></FORM>");
    TFieldRecord alone(&Nth<TStorageObjectInput>());
    EXPECT_EQ(alone.Dialog(), FieldDialog::Radio);
    EXPECT_TRUE(alone.groups.empty());
    EXPECT_EQ(alone.name, "ButtonGroup1");
    EXPECT_TRUE(alone.focus_group);
    EXPECT_EQ(alone.value, "Button_Name1");

    // The page names size before colour, but the groups are expected in alphabetical order. The
    // unnamed button joins the first entry of that sorted list, colour, and not the first group on
    // the page.
    Open("<FORM><P><INPUT TYPE=radio NAME=size VALUE=s> <INPUT TYPE=radio NAME=colour VALUE=red> "
         "<INPUT TYPE=radio></P></FORM>");
    TStorageObjectInput& field = Nth<TStorageObjectInput>(2);
    TFieldRecord record(&field);
    EXPECT_EQ(record.groups, (std::vector<std::string> { "colour", "size" }));
    EXPECT_EQ(record.name, "colour");
    EXPECT_FALSE(record.focus_group);
    // NewGroup replaces the joined name with a numbered one. Neither colour nor size uses that
    // pattern, so the number is 1 again.
    record.NewGroup();
    EXPECT_EQ(record.name, "ButtonGroup1");
    record.value = "large";
    record.Store();
    EXPECT_EQ(field.GetName(), "ButtonGroup1");
    EXPECT_EQ(field.GetValue(), "large");
    EXPECT_EQ(field.GetInputType(), FieldType::Radio);
}

TEST_F(FormRecordTest, ButtonsAndHiddenFieldsEditTheirValueInPlace)
{
    Open("<FORM><P><INPUT TYPE=submit VALUE=Go> <INPUT TYPE=reset> <INPUT TYPE=hidden NAME=h VALUE=v></P></FORM>");
    struct {
        size_t n;
        int dialog;
        // A reset button without a VALUE shows an empty text; no default caption is filled in.
        const char* value;
    } cases[] = { { 0, FieldDialog::Submit, "Go" }, { 1, FieldDialog::Reset, "" }, { 2, FieldDialog::Hidden, "v" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        TStorageObjectInput& field = Nth<TStorageObjectInput>(c.n);
        TFieldRecord record(&field);
        EXPECT_EQ(record.Dialog(), c.dialog);
        EXPECT_EQ(record.value, c.value);
        // The value is cut and not refused: of 300 characters the first 255 are stored. The page
        // is opened once, and each row edits a different field of it.
        record.value = std::string(300, 'x');
        record.Store();
        EXPECT_EQ(field.GetValue(), std::string(255, 'x'));
    }
}

TEST_F(LinkRecordTest, EachDialogRefusesAMissingNameWithItsMessage)
{
    Open("<P>x</P>");
    struct {
        int dialog;
        const char* address;
        const char* target;
        const char* message;  // empty: accepted
        // The address handed back on success. A target is a bare name, a link within the page gets
        // a leading #, and the page and URL dialogs put # between address and target only when a
        // target is given.
        const char* result;
    } cases[] = {
        { LinkDialog::Target, "", "", "You must specify a name for your target.", "" },
        { LinkDialog::Target, "top", "", "", "top" },
        { LinkDialog::WithinPage, "", "", "You must specify a name for your link.", "" },
        { LinkDialog::WithinPage, "top", "", "", "#top" },
        { LinkDialog::ToPage, "", "part", "You must specify a name for your link.", "" },
        { LinkDialog::ToPage, "other.htm", "part", "", "other.htm#part" },
        { LinkDialog::ToUrl, "http://", "", "You must specify a name for your link.", "" },
        { LinkDialog::ToUrl, "http://example.com/", "news", "", "http://example.com/#news" },
        { LinkDialog::ToUrl, "http://example.com/", "", "", "http://example.com/" },
        { LinkDialog::ToEmail, "mailto:", "", "You must specify a name for your e-mail link.", "" },
        { LinkDialog::ToEmail, "mailto:me@example.com", "", "", "mailto:me@example.com" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dialog) + " " + c.address);
        // Message boxes pile up in the headless driver, so they are cleared for each row;
        // otherwise Boxes()[0] could belong to an earlier one.
        Headless().Reset();
        TLinkRecord record = TLinkRecord::Of(c.dialog, "", view_.get());
        record.address = c.address;
        record.target = c.target;
        // The marker text shows whether Store wrote to its argument: a refusal must leave it
        // alone.
        std::string text = "unchanged";
        // An empty message marks an accepted row, so Store must return true exactly for those
        // rows.
        EXPECT_EQ(record.Store(text), !*c.message);
        if (*c.message) {
            EXPECT_EQ(BoxTexts(), std::vector<std::string> { c.message });
            EXPECT_EQ(Headless().Boxes()[0].caption, "Zoredadadozu Curvanta");
            EXPECT_EQ(Headless().Boxes()[0].flags, MB_OK | MB_ICONWARNING);
            EXPECT_EQ(text, "unchanged");
        } else {
            EXPECT_EQ(text, c.result);
        }
    }
}

TEST_F(LinkRecordTest, TheDialogsOpenWithTheTextOrTheirStart)
{
    // The order matters here: the page has first before second, but the list of targets gives
    // second first, and a new link opens on the list's first entry.
    Open("<P><A NAME=first>one</A> <A NAME=second>two</A></P>");
    EXPECT_EQ(TLinkRecord::Of(LinkDialog::ToUrl, "", view_.get()).address, "http://");
    EXPECT_EQ(TLinkRecord::Of(LinkDialog::ToEmail, "", view_.get()).address, "mailto:");
    EXPECT_EQ(TLinkRecord::Of(LinkDialog::ToPage, "a.htm#x", view_.get()).address, "a.htm#x");
    TLinkRecord within = TLinkRecord::Of(LinkDialog::WithinPage, "", view_.get());
    EXPECT_EQ(within.targets, (std::vector<std::string> { "second", "first" }));
    EXPECT_EQ(within.address, "second");
    // A text passed in wins over the list's first entry, as it does for the page dialog above.
    EXPECT_EQ(TLinkRecord::Of(LinkDialog::WithinPage, "first", view_.get()).address, "first");
}

TEST_F(ColumnWidthRecordTest, APixelColumnGrowsTheTable)
{
    // The three columns of 50 pixels add up to the table's 150. Widening the middle one to 80 adds
    // 30, so the table must become 180 and the other columns keep their room.
    Open("<TABLE WIDTH=150 QVAT_TABLETYPE=TT_PIXELCOL><TR><TD WIDTH=50>a<TD WIDTH=50>b<TD WIDTH=50>c</TABLE>");
    TSOCell& cell = Nth<TSOCell>(1);
    TColumnWidthRecord record(&cell);
    EXPECT_EQ(record.PixelsText(), "50");
    // The radio argument is 0 and the width still changes: in a table of this type the pixel text
    // alone decides.
    record.Apply(0, "80", "");
    EXPECT_EQ(cell.GetTable()->GetTableWidth(), 180);
    EXPECT_EQ(cell.GetColumnWidth(), 80);
    EXPECT_EQ(cell.GetColumnWidthType(), CW_PIXELS);
}

TEST_F(ColumnWidthRecordTest, APercentColumnIsEditedAsItsShareOfTheBrowser)
{
    // Each column has half of a table that fills the whole browser, so its share of the browser is
    // 50 as well.
    Open("<TABLE WIDTH=100% QVAT_TABLETYPE=TT_PERCENTCOL><TR><TD WIDTH=50%>a<TD WIDTH=50%>b</TABLE>");
    TSOTable& table = Nth<TSOTable>();
    EXPECT_EQ(TColumnWidthRecord(&Nth<TSOCell>(1)).PercentText(), "50");
    TColumnWidthRecord record(&Nth<TSOCell>(0));
    EXPECT_EQ(record.PercentText(), "50");
    // The first column goes to 70 while the second keeps its 50, so the table grows to 120. The
    // stored values are shares of that new width, cut to whole numbers: 70 of 120 gives 58 and 50
    // of 120 gives 41, which add up to 99.
    record.Apply(0, "", "70");
    std::vector<int> values;
    table.CopyColumnsOut(nullptr, &values);
    EXPECT_EQ(table.GetTableWidth(), 120);
    EXPECT_EQ(values, (std::vector<int> { 58, 41 }));
}

TEST_F(ColumnWidthRecordTest, PercentColumnsWithoutSharesAreLeftAlone)
{
    Open("<TABLE WIDTH=100% QVAT_TABLETYPE=TT_PERCENTCOL><TR><TD WIDTH=0%>a<TD WIDTH=0%>b</TABLE>");
    TSOTable& table = Nth<TSOTable>();
    // The zeros are put in directly, so the case does not depend on how WIDTH=0% is read. With no
    // shares to work from, Apply must change neither the columns nor the table's width.
    table.CopyColumnsIn({ CW_PERCENT, CW_PERCENT }, { 0, 0 });
    TColumnWidthRecord record(&Nth<TSOCell>(0));
    record.Apply(0, "", "70");
    std::vector<int> values;
    table.CopyColumnsOut(nullptr, &values);
    EXPECT_EQ(table.GetTableWidth(), 100);
    EXPECT_EQ(values, (std::vector<int> { 0, 0 }));
}

TEST_F(ColumnWidthRecordTest, AFreeFormColumnIsSizedByItsRadio)
{
    // The shown column is the radio the record derives from the cell's own width; the radio column
    // is the one passed to Apply.
    struct {
        const char* cell;
        int shown;
        int radio;
        const char* pixels;
        const char* percent;
        // Here -1 in both stands for a column with no width. Automatic gives that even with "90"
        // in the pixel edit, and so does a pixel or percent radio whose edit is empty.
        int value, type;
    } cases[] = {
        { " WIDTH=90", ColumnDialog::PixelsRadio, ColumnDialog::Automatic, "90", "", -1, -1 },
        { " WIDTH=90", ColumnDialog::PixelsRadio, ColumnDialog::PixelsRadio, "", "", -1, -1 },
        { " WIDTH=90", ColumnDialog::PixelsRadio, ColumnDialog::PixelsRadio, "120", "", 120, CW_PIXELS },
        { " WIDTH=30%", ColumnDialog::PercentRadio, ColumnDialog::PercentRadio, "", "45", 45, CW_PERCENT },
        { "", ColumnDialog::Automatic, ColumnDialog::PercentRadio, "", "", -1, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + c.pixels + c.percent);
        // The table has no QVAT_TABLETYPE, which makes it the free-form case. Its WIDTH=400 must
        // survive each change, whereas the pixel table above grows with its column.
        Open(std::string("<TABLE WIDTH=400><TR><TD") + c.cell + ">a<TD>b</TABLE>");
        TSOCell& cell = Nth<TSOCell>(0);
        TColumnWidthRecord record(&cell);
        EXPECT_EQ(record.Radio(), c.shown);
        record.Apply(c.radio, c.pixels, c.percent);
        EXPECT_EQ(cell.GetColumnWidth(), c.value);
        EXPECT_EQ(cell.GetColumnWidthType(), c.type);
        EXPECT_EQ(cell.GetTable()->GetTableWidth(), 400);
    }
}
