/*
 * Checks form fields from several sides: the tag they write, the size they measure, the pixels
 * they paint, and the commands of their properties dialog and menu. The table tests build a field
 * for each row with Field, apply the row's settings and compare the result with literal text or
 * numbers. Size and painting meet in the first piece of the field, which holds the rectangle that
 * GetSize measures and Paint places. The dialog and menu tests script the answers before the call,
 * since the field asks for them while it runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/dc.h"
#include "tests/model/form_fixture.h"

namespace {

using TSetUp = std::function<void(TStorageObjectInput&)>;

} // namespace

class FieldTest : public FormTest {
protected:
    // The column goes in and out by reference, so a caller can check the text and also how far the
    // field moved the column.
    std::string Write(TStorageObjectInput& field, int& column)
    {
        std::ostringstream os;
        field.WriteHtml(os, "/site/", column);
        return os.str();
    }
};

TEST_F(FieldTest, WritesTheTagOfItsType)
{
    struct Case {
        const char* what;
        int type;
        TSetUp setUp;
        // A text area keeps the markup in its value except where its own end tag would begin, in
        // either case: "</textarea>" and "</TEXTAREA " get "&lt;", as does one at the very end,
        // but "</textareas" is a longer name and stays.
        const char* expected;
        // Only part of the text counts. In the row "every attribute" NAME adds the 1 character of
        // its value, ALIGN = "ABSMIDDLE" its 19, and the extra attributes 14 plus the blank before
        // them; SIZE and MAXLENGTH add nothing. Values count as escaped: a&quot;b is 8 characters,
        // not 3.
        int columnGrowth;
    } cases[] = {
        { "a new field", FieldType::Unset, [](auto&) { }, "<INPUT TYPE = \"TEXT\">", 0 },
        { "checked check box", FieldType::Checkbox,
          [](auto& f) {
              f.SetValue("Checked");
              f.SetChecked(1);
          },
          "<INPUT TYPE = \"CHECKBOX\" VALUE = \"Checked\" CHECKED>", 7 },
        { "escaped texts", FieldType::Hidden,
          [](auto& f) {
              f.SetName("a\"b");
              f.SetValue("x&<\xE9");
          },
          "<INPUT TYPE = \"HIDDEN\" NAME = \"a&quot;b\" VALUE = \"x&amp;&lt;&eacute;\">", 8 + 18 },
        { "every attribute", FieldType::Password,
          [](auto& f) {
              f.SetName("p");
              f.SetFieldSize(10);
              // Zero is a set value and is written; a maximum that was not set leaves MAXLENGTH
              // out.
              f.SetMaxLength(0);
              f.SetAlign(7);
              f.GetExtraAttributes() = "TABINDEX = \"2\"";
          },
          "<INPUT TYPE = \"PASSWORD\" NAME = \"p\" SIZE = \"10\" MAXLENGTH = \"0\" ALIGN = \"ABSMIDDLE\""
          " TABINDEX = \"2\">",
          1 + 19 + 15 },
        { "picture relative to the page", FieldType::Submit,
          [](auto& f) {
              // Written relative to the /site/ folder that Write passes. The link adds nothing to
              // the column; the 13 is ALIGN = "TOP".
              f.GetSrc()->Parse("/site/pics/go.gif");
              f.SetAlign(1);
          },
          "<INPUT TYPE = \"SUBMIT\" SRC = \"pics/go.gif\" ALIGN = \"TOP\">", 13 },
        // A quote of a kept link must not end the attribute.
        { "quote in the picture link", FieldType::Submit, [](auto& f) { f.GetSrc()->Parse("go\"x.gif"); },
          "<INPUT TYPE = \"SUBMIT\" SRC = \"go&quot;x.gif\">", 0 },
        { "alignments outside 1-9", FieldType::Radio, [](auto& f) { f.SetAlign(10); }, "<INPUT TYPE = \"RADIO\">", 0 },
        { "reset", FieldType::Reset, [](auto& f) { f.SetAlign(0); }, "<INPUT TYPE = \"RESET\">", 0 },
        { "text area", FieldType::TextArea,
          [](auto& f) {
              f.SetName("Comments");
              // In a text area the field size becomes ROWS and the maximum length COLS.
              f.SetFieldSize(5);
              f.SetMaxLength(40);
              f.SetValue("one\r\ntwo");
          },
          "<TEXTAREA NAME = \"Comments\" ROWS = \"5\" COLS = \"40\">one\ntwo</TEXTAREA>", 8 },
        { "text area line ends", FieldType::TextArea, [](auto& f) { f.SetValue("a\r\nb\rc\n\r\n"); },
          "<TEXTAREA>a\nb\nc\n\n</TEXTAREA>", 0 },
        { "text area holding its own end tag", FieldType::TextArea,
          [](auto& f) { f.SetValue("x</textarea><b>&amp;</TEXTAREA </textareas"); },
          "<TEXTAREA>x&lt;/textarea><b>&amp;&lt;/TEXTAREA </textareas</TEXTAREA>", 0 },
        { "text area ending in its end tag", FieldType::TextArea, [](auto& f) { f.SetValue("a</TextArea"); },
          "<TEXTAREA>a&lt;/TextArea</TEXTAREA>", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto field = Field(c.type);
        c.setUp(*field);
        // A start other than zero shows that the field adds to the column instead of setting it.
        int column = 3;
        EXPECT_EQ(Write(*field, column), c.expected);
        EXPECT_EQ(column, 3 + c.columnGrowth);
    }
}

TEST_F(FieldTest, MeasuresItsWidgetWithTheStockFonts)
{
    // The fixed stock font is 15 pixels high (ascent 11) with characters 8 wide; the system font is
    // 16 high (ascent 13), "Submit Query" 93 wide and "OK" 21; scroll bars are 16 pixels.
    struct Case {
        const char* what;
        int type;
        // -1 leaves a number unset, which gives 20 characters and, in a text area, 1 row; numbers
        // above 256 stop there. A text area has room for one row more than asked: 5 rows measure
        // 16 + 15 * 6 = 106 pixels.
        int size, maxLength;
        // A button adds 3 pixels for each character and 1 more to the width of its label: "OK"
        // gives 21 + 6 + 1 = 28. An empty submit button is measured with the 12 characters of
        // "Submit Query", 93 + 36 + 1 = 130.
        const char* value;
        TSize widget;
    } cases[] = {
        { "check box", FieldType::Checkbox, -1, -1, "", { 15, 15 } },
        { "radio button", FieldType::Radio, -1, -1, "", { 15, 15 } },
        { "empty submit button", FieldType::Submit, -1, -1, "", { 93 + 3 * 12 + 1, 16 + 6 + 5 } },
        { "reset button with a label", FieldType::Reset, -1, -1, "OK", { 21 + 6 + 1, 27 } },
        { "text area 5 x 40", FieldType::TextArea, 5, 40, "", { 16 + 40 * 8 + 11, 16 + 15 * 6 } },
        { "text area unset", FieldType::TextArea, -1, -1, "", { 16 + 20 * 8 + 11, 16 + 15 * 2 } },
        { "text area too large", FieldType::TextArea, 300, 300, "", { 16 + 256 * 8 + 11, 16 + 15 * 257 } },
        { "text field unset", FieldType::Text, -1, -1, "", { 20 * 8 + 8, 15 + 5 + 2 } },
        { "text field of size 300", FieldType::Text, 300, -1, "", { 256 * 8 + 8, 22 } },
        { "text field of size 0", FieldType::Unset, 0, -1, "", { 8, 22 } },
        { "hidden field", FieldType::Hidden, 30, -1, "", { 8 + 8, 22 } },
        { "password field", FieldType::Password, 10, -1, "", { 10 * 8 + 8, 22 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto field = Field(c.type, "", c.value);
        field->SetFieldSize(c.size);
        field->SetMaxLength(c.maxLength);
        auto* piece = dynamic_cast<TMOInput*>(field->GetPieces()[0].get());
        ASSERT_NE(piece, nullptr);
        // Moved before measuring, to show that GetSize sets the extent of the piece and leaves its
        // corner in place.
        piece->MoveTo(40, 7);
        EXPECT_EQ(field->GetSize(), TSize(c.widget.cx, c.widget.cy + 1));
        EXPECT_EQ(piece->GetWidgetRect(), TRect(TPoint(), c.widget));
        EXPECT_EQ(piece->GetRect().TopLeft(), TPoint(40, 7));
        EXPECT_EQ(piece->GetBaseline(), c.widget.cy);
    }
}

TEST_F(FieldTest, PaintsAtTheCurrentPositionAndMovesPastTheWidget)
{
    const int types[] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    for (int type : types) {
        SCOPED_TRACE(type);
        auto field = Field(type, "", "Some value");
        field->SetChecked(1);
        TSize size = field->GetSize();
        // Leaves 20 grey columns on either side of the piece and 10 rows above and below it.
        TBitmap bitmap(size.cx + 40, size.cy + 20);
        TMemoryDC dc(bitmap);
        dc.FillRect(TRect(0, 0, size.cx + 40, size.cy + 20), TBrush(TColor::Gray));
        dc.MoveTo(20, 9);
        // The heights 9 and 10 tell the sources apart: Paint takes the left edge from the device
        // context, 20, and the top from the piece, 10. The piece's own x of 0 is replaced.
        field->GetPieces()[0]->MoveTo(0, 10);
        field->Paint(dc, TRect(0, 0, 1000, 1000));
        EXPECT_EQ(dc.GetCurrentPosition(), TPoint(20 + size.cx, 9));
        EXPECT_EQ(field->GetPieces()[0]->GetRect(), TRect(20, 10, 20 + size.cx, 10 + size.cy));
        // Something is drawn inside the widget and nothing outside the piece.
        bool inside = false;
        for (int y = 10; y < 10 + size.cy; ++y)
            for (int x = 20; x < 20 + size.cx; ++x)
                inside = inside || dc.GetPixel(x, y) != TColor::Gray;
        EXPECT_TRUE(inside);
        // Looks at the two columns that touch the piece, 19 and 20 + size.cx; the right edge is
        // exclusive.
        for (int y = 0; y < size.cy + 20; ++y) {
            EXPECT_EQ(dc.GetPixel(19, y), TColor::Gray);
            EXPECT_EQ(dc.GetPixel(20 + size.cx, y), TColor::Gray);
        }
        EXPECT_EQ(dc.GetTextAlign(), TA_LEFT);
    }
}

TEST_F(FieldTest, AnEmptySubmitButtonShowsSubmitQuery)
{
    auto paint = [&](const std::string& value) {
        auto field = Field(FieldType::Submit, "", value);
        TSize size = field->GetSize();
        TBitmap bitmap(size.cx, size.cy + 2);
        TMemoryDC dc(bitmap);
        dc.MoveTo(0, 0);
        field->Paint(dc, TRect(0, 0, 1000, 1000));
        std::vector<TColor> pixels;
        for (int y = 0; y < size.cy + 2; ++y)
            for (int x = 0; x < size.cx; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    };
    EXPECT_EQ(paint(""), paint("Submit Query"));
    // Shows that the comparison can tell two labels apart, so the equality above means something.
    EXPECT_NE(paint(""), paint("Submit Queries"));
}

TEST_F(FieldTest, ACheckedBoxShowsItsDiagonals)
{
    auto field = Field(FieldType::Checkbox);
    TBitmap bitmap(30, 30);
    TMemoryDC dc(bitmap);
    auto paintCentre = [&] {
        // Painting moves the context's position and leaves pixels behind, so background, position
        // and piece are set again for each call.
        dc.FillRect(TRect(0, 0, 30, 30), TBrush(TColor::Gray));
        dc.MoveTo(0, 0);
        field->GetPieces()[0]->MoveTo(0, 0);
        field->Paint(dc, TRect(0, 0, 30, 30));
        return dc.GetPixel(7, 7);  // the middle of the 15-pixel box
    };
    EXPECT_EQ(paintCentre(), TColor::White);
    field->SetChecked(1);
    EXPECT_EQ(paintCentre(), TColor::Black);
}

TEST_F(FieldTest, PropertiesRunWithTheInsertionFlagAndAPasswordTakesItsSizeAsMaximum)
{
    auto field = Field(FieldType::Password);
    form_dialogs.on_field = [](TStorageObjectInput* f) { f->SetFieldSize(12); };
    // Measures before the dialog, so that a size kept from then would fail the width check below,
    // 12 * 8 + 8 = 104.
    field->GetSize();
    EXPECT_TRUE(field->EditProperties());
    EXPECT_TRUE(form_dialogs.insertion_during_dialog);
    EXPECT_FALSE(InsertionFlag);
    EXPECT_EQ(field->GetMaxLength(), 12);
    EXPECT_EQ(field->GetSize().cx, 12 * 8 + 8);  // measured again

    // The hook sets a size even though the answer is Cancel; the maximum follows the size only
    // after OK and stays 12.
    form_dialogs.on_field = [](TStorageObjectInput* f) { f->SetFieldSize(3); };
    form_dialogs.field_answer = IDCANCEL;
    InsertionFlag = true;  // an insert command's flag stays set
    EXPECT_FALSE(field->EditProperties());
    EXPECT_TRUE(InsertionFlag);
    // The flag is global, so it is cleared by hand for the tests that follow.
    InsertionFlag = false;
    EXPECT_EQ(field->GetMaxLength(), 12);
}

TEST_F(FieldTest, RightClickOffersTheTypesCommandsOnItsText)
{
    auto field = Field(FieldType::TextArea);
    text->SetFrameRect(0, 0, 100, 40);
    // The scroll of 5 tells page from window coordinates: the click at 30 opens the menu at 25.
    view.scroll = { 5, 0 };
    // Must come before the click, which shows the menu and takes the choice before it returns.
    THeadlessBackend::Instance().ScriptMenuChoices({ 10400 });
    EXPECT_TRUE(field->EvRButtonDown(0, TPoint(30, 12)));
    ASSERT_EQ(THeadlessBackend::Instance().Menus().size(), 1u);
    const auto& menu = THeadlessBackend::Instance().Menus()[0];
    EXPECT_EQ(menu.point, TPoint(25, 12));
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].text, "Edit Multiline text field properties...");
    EXPECT_EQ(menu.items[0].id, 10400);
    EXPECT_EQ(menu.items[2].text, "Delete this Multiline text field");
    EXPECT_EQ(menu.items[2].id, 10415);
    EXPECT_EQ(view.CurrentElement(), text);
    EXPECT_EQ(view.commands, std::vector<int>{ 10400 });
}
