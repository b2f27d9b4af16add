// The list, rule, image, form, field, link and duplicate-name dialogs as a person uses them:
// opened by the elements through the installed factory and driven by headless dialog scripts.
#include <gtest/gtest.h>

#include "model/storage_object_form.h"
#include "model/storage_object_hr.h"
#include "model/storage_object_image.h"
#include "model/storage_object_input.h"
#include "platform/dialog.h"
#include "platform/headless/headless_dialog.h"
#include "tests/dialogs/page_fixture.h"
#include "text/storage_object_list.h"

using ElementDialogsTest = DialogTest;

// Each case runs dialog 41 on a list and then compares the stored bullet style and start. A start
// of -1 means the list carries none. Letters are shown for the start number, wrapping after 26: 3
// gives C, 27 gives a again.
TEST_F(ElementDialogsTest, TheListDialogKeepsCirclesAndShowsLettersForAnyStart)
{
    struct {
        const char* list;
        std::function<void(TDialogDriver&)> script;
        int style, start;
    } cases[] = {
        { "<UL TYPE=CIRCLE>",
          [](TDialogDriver& d) {
              EXPECT_TRUE(d.IsChecked(103));
              d.Press(IDOK);
          },
          ListValue::Circle, -1 },
        { "<OL TYPE=A START=0>",
          [](TDialogDriver& d) {
              // A start of 0 has no letter of its own, so the dialog shows A, and OK stores the 1
              // that A stands for.
              EXPECT_EQ(d.Text(113), "A");
              EXPECT_TRUE(d.IsChecked(114));
              d.Press(IDOK);
          },
          ListValue::UpperAlpha, 1 },
        { "<OL TYPE=a START=27>",
          [](TDialogDriver& d) {
              EXPECT_EQ(d.Text(113), "a");
              // Control 114 switches between small and capital letters and rewrites the shown
              // letter at once. OK then stores the letter's own number, so the 27 that was
              // displayed as a comes back as 1.
              d.Click(114);
              EXPECT_EQ(d.Text(113), "A");
              d.Press(IDOK);
          },
          ListValue::UpperAlpha, 1 },
        { "<OL TYPE=A START=3>",
          [](TDialogDriver& d) {
              EXPECT_EQ(d.Text(113), "C");
              // Moving from letters to roman numerals carries the start over as a number: C
              // becomes 3 in control 102, while the letter control is emptied and disabled. Focus
              // moves to the control that now holds the start.
              d.Click(106);
              EXPECT_EQ(d.Text(102), "3");
              EXPECT_EQ(d.Text(113), "");
              EXPECT_FALSE(d.IsEnabled(113));
              EXPECT_EQ(d.Focus(), 102);
              // 100 lies above the top of the range, so OK leaves the dialog open with the focus
              // on the offending entry. The script can therefore correct it to 9 and press OK
              // again.
              d.SetText(102, "100");
              d.Press(IDOK);
              EXPECT_EQ(d.Focus(), 102);
              d.SetText(102, "9");
              d.Press(IDOK);
          },
          ListValue::UpperRoman, 9 },  // the capitals go with the roman numerals
        { "<OL TYPE=1>",
          [](TDialogDriver& d) {
              // An emptied start entry is valid and is stored as -1, unlike the 0 that the next
              // test sees refused.
              d.SetText(111, "");
              d.Press(IDOK);
          },
          ListValue::Arabic, -1 },
        { "<UL>",
          [](TDialogDriver& d) {
              // The dialog has to show some marker as chosen, but accepting it unchanged must
              // leave the style Unset, so that a mere look at the properties adds no TYPE to the
              // list.
              EXPECT_TRUE(d.IsChecked(103)) << "the marker a list without TYPE draws";
              d.Press(IDOK);
          },
          ListValue::Unset, -1 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.list);
        // The headless record is cleared before each case, so the dialogs and boxes of one list
        // can't count for the next. The script has to be queued after this and before
        // EditProperties, which opens the dialog.
        Headless().Reset();
        Open(std::string(c.list) + "<LI>one<LI>two</OL>");
        TStorageObjectList& list = Nth<TStorageObjectList>();
        Headless().ScriptDialog(41, c.script);
        EXPECT_TRUE(list.EditProperties());
        EXPECT_EQ(list.GetBulletStyle(), c.style);
        EXPECT_EQ(list.GetStart(), c.start);
    }
    EXPECT_EQ(BoxTexts(), std::vector<std::string> {}) << "the last list needs no box";
}

TEST_F(ElementDialogsTest, AListStartOutOfRangeIsRefusedAndCancelKeepsTheList)
{
    Open("<OL START=4><LI>one</OL>");
    TStorageObjectList& list = Nth<TStorageObjectList>();
    // A numbered list has its start in control 111. The 0 is just below the range of 1 to 99, so
    // OK shows a box and keeps the dialog open. Cancel is then needed to end it, and
    // EditProperties reports false with the start still 4.
    Headless().ScriptDialog(41, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(111), "4");
        d.SetText(111, "0");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.Cancel();
    });
    EXPECT_FALSE(list.EditProperties());
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Start at value is not in the range 1 to 99." });
    EXPECT_EQ(list.GetStart(), 4);
}

TEST_F(ElementDialogsTest, TheRuleDialogsRefuseOutOfRangeSizesAndStoreEmptyOnesAsUnset)
{
    Open("<HR SIZE=3 WIDTH=50%>");
    TStorageObjectHR& rule = Nth<TStorageObjectHR>();
    // The script tries 101 and then 100 as the width, showing that the upper bound itself is
    // accepted. The refusal speaks of % of page because the rule came in with WIDTH=50%.
    Headless().ScriptDialog(38, [](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Horizontal Rule Properties");
        EXPECT_EQ(d.Text(102), "3");
        EXPECT_TRUE(d.IsChecked(107));
        EXPECT_TRUE(d.IsChecked(109));
        d.SetText(104, "101");
        d.Press(IDOK);
        EXPECT_EQ(d.Focus(), 104);
        d.SetText(104, "100");
        // An empty size passes the range check and is stored as -1, replacing the 3 the rule had.
        // Clicking 111 is what turns the alignment to Right.
        d.SetText(102, "");
        d.Click(111);
        d.Press(IDOK);
    });
    EXPECT_TRUE(rule.EditProperties());
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "% of page value is not in the range 0 to 100." });
    EXPECT_EQ(rule.GetRuleSize(), -1);
    EXPECT_EQ(rule.GetRuleWidth(), 100);
    EXPECT_EQ(rule.GetAlign(), RuleValue::Right);
}

TEST_F(ElementDialogsTest, TheImageSheetClampsSizesAndKeepsTheAlignment)
{
    Open("<P><IMG SRC=a.gif ALIGN=RIGHT ALT=\"old\"></P>");
    TStorageObjectImage& image = Nth<TStorageObjectImage>();
    // Sizes outside the limits are pulled in on OK without a question: width 5 becomes 10 and
    // height 40000 becomes 32767. An empty border is stored as 0, not as the -1 that an empty rule
    // size gets.
    Headless().ScriptSheet("Image Properties", [](TDialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetCaption(), "Layout");
        EXPECT_TRUE(d.IsChecked(106));
        d.SetText(110, "5");
        d.SetText(111, "40000");
        // The entry itself rejects letters, so SetText returns false here, before OK has anything
        // to check.
        EXPECT_FALSE(d.SetText(109, "x")) << "digits only";
        d.SetText(109, "");
        d.SelectPage(1);
        EXPECT_EQ(d.Dialog().GetCaption(), "Image");
        EXPECT_EQ(d.Text(103), "old");
        // The quotes must reach the image as typed. Pressing OK on the second page also stores
        // what was entered on the first, as the width and height checks below show.
        d.SetText(103, "a \"quoted\" name");
        d.Press(IDOK);
    });
    EXPECT_TRUE(image.EditProperties());
    EXPECT_EQ(image.GetWidth(), 10);
    EXPECT_EQ(image.GetHeight(), 32767);
    EXPECT_EQ(image.GetBorder(), 0);
    EXPECT_EQ(image.GetAlign(), ImageAlign::Right);
    EXPECT_EQ(image.GetAltText(), "a \"quoted\" name");
}

TEST_F(ElementDialogsTest, ATypedPictureNameIsTakenFromTheImagesFolderWithItsCase)
{
    TempDir images;
    AppData.SetString(AppKey::ImagesFolder, images.Path());
    Open("<P><IMG SRC=a.gif></P>");
    TStorageObjectImage& image = Nth<TStorageObjectImage>();
    // The two names resolve against different folders: the SRC read from the page is shown under
    // the page's folder, while a relative name typed by the user is taken from the images folder
    // set in AppData. The test writes no Logos/Big.GIF, so the resulting path doesn't depend on
    // finding the file.
    Headless().ScriptSheet("Image Properties", [&](TDialogDriver& d) {
        d.SelectPage(1);
        EXPECT_EQ(d.Text(101), dir_.File("a.gif"));
        d.SetText(101, "Logos/Big.GIF");
        d.Press(IDOK);
    });
    EXPECT_TRUE(image.EditProperties());
    EXPECT_EQ(image.GetPath(), images.File("Logos/Big.GIF"));
}

TEST_F(ElementDialogsTest, OnlyOneCounterIsAllowedAndTheCounterHasItsOwnSheet)
{
    // An image counts as the counter when its file name matches this setting, which therefore has
    // to be in place before the sheets are answered.
    AppData.SetString(AppKey::Counter, "counter.gif");
    zarnWindowView& view = Open("<P><IMG SRC=a.gif> <IMG SRC=b.gif></P>");
    TStorageObjectImage& first = Nth<TStorageObjectImage>(0);
    TStorageObjectImage& second = Nth<TStorageObjectImage>(1);
    // Builds a script that types a file name on the second page. The inner lambda copies the
    // pointer because it runs later, inside EditProperties, when this call has long returned.
    auto name = [](const char* file) {
        return [file](TDialogDriver& d) {
            d.SelectPage(1);
            d.SetText(101, file);
            d.Press(IDOK);
        };
    };
    Headless().ScriptSheet("Image Properties", name("counter.gif"));
    EXPECT_TRUE(first.EditProperties());
    EXPECT_TRUE(first.IsCounter());
    EXPECT_EQ(view.GetCounterCount(), 1);

    // The different case shows that the comparison with the counter's name ignores case:
    // Counter.GIF is still the counter and is refused as a second one. EditProperties returns true
    // all the same, so a caller can't read the refusal from its result.
    Headless().ScriptSheet("Image Properties", name("Counter.GIF"));
    EXPECT_TRUE(second.EditProperties());
    EXPECT_EQ(BoxTexts().back(), "Only one counter is allowed per page.");
    EXPECT_FALSE(second.IsCounter());

    // The first image is now the counter, so the same EditProperties call opens a sheet with
    // another title. A script queued under the old title would not be used.
    Headless().ScriptSheet("Counter Properties", [](TDialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetCaption(), "Counter Layout");
        d.SetText(109, "2");
        d.Press(IDOK);
    });
    EXPECT_TRUE(first.EditProperties());
    EXPECT_EQ(first.GetBorder(), 2);
    // Editing an existing counter must not count it a second time, or the page would seem to have
    // two.
    EXPECT_EQ(view.GetCounterCount(), 1);
}

TEST_F(ElementDialogsTest, TheDuplicateNameDialogAnswersOkIgnoreAndEscape)
{
    // Three ways to answer the question raised when a field takes a name already in use: OK takes
    // the typed name, while button 1001 and Escape both keep the duplicate.
    struct {
        std::function<void(TDialogDriver&)> script;
        std::string name;
    } cases[] = {
        { [](TDialogDriver& d) {
              // 501 shows the name that clashes, and 502 offers a free one, which the script
              // overwrites.
              EXPECT_EQ(d.Text(501), "first");
              EXPECT_EQ(d.Text(502), "Text1");
              d.SetText(502, "third");
              d.Press(IDOK);
          },
          "third" },
        { [](TDialogDriver& d) { d.Press(1001); }, "first" },
        { [](TDialogDriver& d) { d.Cancel(); }, "first" },
    };
    for (auto& c : cases) {
        Headless().Reset();
        Open("<FORM><P><INPUT TYPE=text NAME=first> <INPUT TYPE=text NAME=second></P></FORM>");
        TStorageObjectInput& second = Nth<TStorageObjectInput>(1);
        Headless().ScriptDialog(63, c.script);
        // Setting the name is what opens dialog 63, so the script must be queued before this line.
        // The page is reopened for each case because an earlier answer may have renamed the field.
        second.SetName("first");
        EXPECT_EQ(second.GetName(), c.name);
        EXPECT_EQ(Headless().Dialogs().size(), 1u) << "one question";
        // Escape is reported as IDIGNORE, not as IDCANCEL, so the code that asked has two outcomes
        // to handle.
        EXPECT_EQ(Headless().Dialogs()[0].result, c.name == "third" ? IDOK : IDIGNORE);
    }
}

TEST_F(ElementDialogsTest, TheFieldDialogsCheckTheirNumbersAndWriteTheirValues)
{
    Open("<FORM><P><INPUT TYPE=text NAME=t SIZE=12> <INPUT TYPE=checkbox NAME=c VALUE=yes> "
         "<INPUT TYPE=radio NAME=r VALUE=one> <INPUT TYPE=radio></P></FORM>");
    TStorageObjectInput& text = Nth<TStorageObjectInput>(0);
    // A field without MAXLENGTH shows the limit of 256. 257 is refused with the focus put back on
    // the entry, and an empty entry is stored as -1.
    Headless().ScriptDialog(55, [](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Text Field Properties");
        EXPECT_EQ(d.Text(112), "12");
        EXPECT_EQ(d.Text(113), "256");
        d.SetText(113, "257");
        d.Press(IDOK);
        EXPECT_EQ(d.Focus(), 113);
        d.SetText(113, "");
        d.SetText(111, "hello");
        d.Press(IDOK);
    });
    EXPECT_TRUE(text.EditProperties());
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Max # of Characters Allowed value is not in the range 0 to 256." });
    EXPECT_EQ(text.GetMaxLength(), -1);
    EXPECT_EQ(text.GetValue(), "hello");

    TStorageObjectInput& box = Nth<TStorageObjectInput>(1);
    // The pair 198 and 197 holds the initial state: 198 is on for a box without CHECKED, and
    // clicking 197 makes GetChecked return 1. The value yes is not touched and must survive.
    Headless().ScriptDialog(46, [](TDialogDriver& d) {
        EXPECT_TRUE(d.IsChecked(198));
        d.Click(197);
        d.Press(IDOK);
    });
    EXPECT_TRUE(box.EditProperties());
    EXPECT_EQ(box.GetValue(), "yes");
    EXPECT_EQ(box.GetChecked(), 1);

    // Index 3 is the radio button without a name. Its dialog lists the groups already on the page
    // and proposes r, the group of the button before it.
    TStorageObjectInput& radio = Nth<TStorageObjectInput>(3);
    Headless().ScriptDialog(47, [](TDialogDriver& d) {
        EXPECT_EQ(d.Items(103), std::vector<std::string> { "r" });
        EXPECT_EQ(d.Text(103), "r");
        // Button 104 makes up a new group name and moves the focus to it, so that the user can
        // type over it.
        d.Press(104);
        EXPECT_EQ(d.Text(103), "ButtonGroup1");
        EXPECT_EQ(d.Focus(), 103);
        d.SetText(102, "two");
        d.Press(IDOK);
    });
    EXPECT_TRUE(radio.EditProperties());
    EXPECT_EQ(radio.GetName(), "ButtonGroup1");
    EXPECT_EQ(radio.GetValue(), "two");
}

TEST_F(ElementDialogsTest, TheFormDialogShowsAndWritesTheFormsProperties)
{
    Open("<FORM ACTION=\"send.cgi\"><P>x</P></FORM>");
    TStorageObjectForm& form = Nth<TStorageObjectForm>();
    // A form without METHOD opens with 110 on, and it is the click on 109 that makes the method
    // GET. The encoding starts out absent and is typed in.
    Headless().ScriptDialog(43, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(105), "send.cgi");
        EXPECT_TRUE(d.IsChecked(110));
        d.Click(109);
        d.SetText(101, "text/plain");
        d.Press(IDOK);
    });
    EXPECT_TRUE(form.EditProperties());
    EXPECT_EQ(form.GetMethod(), FormMethodGet);
    EXPECT_EQ(*form.GetEncType(), "text/plain");
}

TEST_F(ElementDialogsTest, TheLinkDialogsKeepAMissingNameOpenAndCancelLeavesTheText)
{
    Open("<P>x</P>");
    Headless().ScriptDialog(57, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(101), "old");
        d.SetText(101, "");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.Press(IDCANCEL);
    });
    // The string goes both ways: it fills the dialog on entry and is replaced on OK. After a
    // refused empty name and a cancel it must still hold the old text.
    std::string text = "old";
    EXPECT_EQ(DialogFactory().ExecuteLinkDlg(view_.get(), LinkDialog::Target, text), IDCANCEL);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "You must specify a name for your target." });

    Headless().ScriptDialog(60, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(101), "http://");
        d.SetText(101, "http://example.com/page.htm");
        d.SetText(102, "part");
        d.Press(IDOK);
    });
    text.clear();
    EXPECT_EQ(DialogFactory().ExecuteLinkDlg(view_.get(), LinkDialog::ToUrl, text), IDOK);
    EXPECT_EQ(text, "http://example.com/page.htm#part");

    Headless().ScriptDialog(58, [](TDialogDriver& d) {
        // The page has no targets, so the list is empty and OK has no name to return. The dialog
        // stays open after the box, which is why the script has to cancel.
        EXPECT_TRUE(d.Items(101).empty());
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.Cancel();
    });
    text.clear();
    EXPECT_EQ(DialogFactory().ExecuteLinkDlg(view_.get(), LinkDialog::WithinPage, text), IDCANCEL);
    EXPECT_EQ(BoxTexts().back(), "You must specify a name for your link.");
}
