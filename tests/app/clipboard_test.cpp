// Copy and paste between pages of the running program and with other programs: the program's own
// copies keep styles, pictures and line breaks; foreign text takes the style where it lands.
#include "tests/app/app_fixture.h"

#include "model/storage_object_eol.h"
#include "model/storage_object_image.h"
#include "platform/clipboard.h"
#include "platform/virtual_keys.h"
#include "resources/command_ids.h"
#include "tests/text/select_by_keys.h"
#include "text/storage_object_text.h"

namespace {

// Each test starts the application, opens pages from HTML, selects by keyboard and copies or
// pastes through the view's commands, then checks the target's string together with its
// per-character records. In those strings \x1b holds the place of a picture and \r that of a line
// break, and the record at the same index points to the object behind it. The texts end in a blank
// of their own, so "<P>xy</P>" reads "xy ". Start has to run before Open, which needs the
// application.
class ClipboardTest : public AppTest {
protected:
    // A page of the running program, opened from the HTML.
    zarnWindowView& Open(const std::string& name, const std::string& html)
    {
        // Page writes the file directly below the data root, so two pages open in one test need
        // different names.
        TFileDocument* document = app_->OpenPage(Page(name, html));
        EXPECT_NE(document, nullptr);
        return *Docs().GetView(*document);
    }
    static TStorageObjectText& FirstText(zarnWindowView& view)
    {
        // Works only where the text is the root's first child; in a form it lies one level deeper.
        auto* text = dynamic_cast<TStorageObjectText*>(view.GetRoot()->GetChildren().at(0).get());
        EXPECT_NE(text, nullptr);
        return *text;
    }
    // The text made current with start to end selected by the keyboard, as a person selects.
    static TStorageObjectText& Selected(zarnWindowView& view, int start, int end)
    {
        TStorageObjectText& text = FirstText(view);
        SelectByKeys(text, start, end);
        return text;
    }
    // Pastes at position of the view's first text.
    static TStorageObjectText& PasteAt(zarnWindowView& view, int position)
    {
        // Start equal to end leaves an empty selection, so the paste inserts at position and
        // replaces nothing.
        TStorageObjectText& text = Selected(view, position, position);
        EXPECT_TRUE(view.Command(CommandId::EditPaste));
        return text;
    }
    static void PutForeignText(const std::string& utf8)
    {
        // The first value stays unset and only the text is supplied, as when a copy brings nothing
        // but text.
        Headless().SetClipboard(TClipboardKind::Clipboard, { std::nullopt, utf8 });
    }
};

TEST_F(ClipboardTest, OwnCopyKeepsStylesPicturesAndLineBreaksInAnotherPage)
{
    Start();
    zarnWindowView& from = Open("from.html",
        "<BLOCKQUOTE><B>ab</B><IMG SRC=\"pic.gif\" ALT=\"pic\" BORDER=\"2\"><BR><I>c</I>d</BLOCKQUOTE>");
    zarnWindowView& to = Open("to.html", "<P>xy</P>");
    // Positions 0 to 4 are a, b, the picture, the line break and c; end 5 is exclusive, so d stays
    // out.
    TStorageObjectText& source = Selected(from, 0, 5);
    ASSERT_EQ(source.GetString(), "ab\x1b\rcd ");
    auto* image = dynamic_cast<TStorageObjectImage*>(source.GetCharData()[2].element);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(from.Command(CommandId::EditCopy));
    EXPECT_EQ(GetClipboardText(), "ab \nc") << "other programs see a blank and a line feed";

    TStorageObjectText& target = PasteAt(to, 1);
    ASSERT_EQ(target.GetString(), "xab\x1b\rcy ");
    // The paste went in at 1, so index n of the source is now n + 1: bold at 1 and 2, the picture
    // at 3, the break at 4, the italic c at 5.
    const auto& r = target.GetCharData();
    EXPECT_EQ(r[1].styleFlags, CharStyle::Bold) << "the quote's kind bit gives way to the paragraph's";
    EXPECT_EQ(r[2].styleFlags, CharStyle::Bold);
    EXPECT_EQ(r[5].styleFlags, CharStyle::Italic);
    auto* copy = dynamic_cast<TStorageObjectImage*>(r[3].element);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, image);
    EXPECT_EQ(copy->GetParent(), &target);
    EXPECT_EQ(copy->GetView(), &to);
    EXPECT_EQ(copy->GetAltText(), "pic");
    EXPECT_EQ(copy->GetBorder(), 2);
    std::string copied_link, link;
    static_cast<const TURL&>(*copy).Format(copied_link, "/");
    static_cast<const TURL&>(*image).Format(link, "/");
    EXPECT_EQ(copied_link, link);
    // Without this check two empty links would pass as equal.
    EXPECT_NE(link, "");
    auto* line_break = dynamic_cast<TStorageObjectEOL*>(r[4].element);
    ASSERT_NE(line_break, nullptr);
    EXPECT_NE(line_break, source.GetCharData()[3].element);
    EXPECT_EQ(line_break->GetParent(), &target);
    EXPECT_TRUE(to.IsDirty());
    EXPECT_EQ(source.GetCharData()[2].element, image) << "the copied image stays where it was";
    EXPECT_EQ(source.GetString(), "ab\x1b\rcd ");

    // A second paste makes other copies again.
    TStorageObjectText& again = PasteAt(to, 0);
    // The five new characters stand before the earlier paste, so index 2 is the new picture and
    // the first copy has moved from 3 to 8.
    EXPECT_EQ(again.GetString(), "ab\x1b\rcxab\x1b\rcy ");
    EXPECT_NE(again.GetCharData()[2].element, copy);
}

TEST_F(ClipboardTest, ForeignTextTakesTheInsertionStyleAndItsControlsBecomeLineBreaksAndBlanks)
{
    Start();
    zarnWindowView& view = Open("page.html", "<P><B>bold</B></P>");
    // The literal is split after \x1b because f is a hex digit and would be read as part of the
    // escape.
    PutForeignText("a\r\nb\rc\nd\te\x1b" "f\x01g caf\xC3\xA9 \xCE\xA9");
    TStorageObjectText& text = PasteAt(view, 2);
    // "\r\n" makes one break, not two, and a lone \r or \n makes one each. Tab, \x1b and \x01
    // become blanks; a \x1b kept as it is would look like a picture with no object behind it. The
    // é fits in the single byte E9, while the omega arrives as \x81 followed by its numeric
    // reference.
    const std::string pasted = "a\rb\rc\rd e f g caf\xE9 \x81&#x3A9;";
    ASSERT_EQ(text.GetString(), "bo" + pasted + "ld ");
    for (size_t i = 0; i < pasted.size(); ++i) {
        SCOPED_TRACE(i);
        const TCharData& record = text.GetCharData()[2 + i];
        EXPECT_EQ(record.styleFlags, CharStyle::Bold);
        if (pasted[i] == '\r') {
            ASSERT_NE(dynamic_cast<TStorageObjectEOL*>(record.element), nullptr);
            EXPECT_EQ(record.element->GetParent(), &text);
        } else {
            EXPECT_EQ(record.element, nullptr);
        }
    }
    EXPECT_EQ(text.GetCaretPos(), 2) << "the caret stands before the pasted text";
}

TEST_F(ClipboardTest, ACopyOfAnotherProgramDropsWhatTheProgramKept)
{
    Start();
    zarnWindowView& view = Open("page.html", "<P><B>ab</B>cd</P>");
    Selected(view, 0, 2);
    ASSERT_TRUE(view.Command(CommandId::EditCopy));
    // The foreign text has the same letters as the bold copy made just before, so the string
    // cannot tell the two apart; the style flags do.
    PutForeignText("ab");
    TStorageObjectText& text = PasteAt(view, 3);
    EXPECT_EQ(text.GetString(), "abcabd ");
    EXPECT_EQ(text.GetCharData()[3].styleFlags, 0u) << "the plain style where it lands";

    // Nothing on the clipboard: nothing changes.
    Headless().SetClipboard(TClipboardKind::Clipboard, {});
    zarnWindowView& untouched = Open("untouched.html", "<P>ab</P>");
    // Two characters are selected so that a paste which removed the selection before finding the
    // clipboard empty would show.
    TStorageObjectText& kept = Selected(untouched, 0, 2);
    EXPECT_FALSE(untouched.CommandState(CommandId::EditPaste)->enabled);
    // True here means that the view took the command, not that anything was pasted.
    EXPECT_TRUE(untouched.Command(CommandId::EditPaste));
    EXPECT_EQ(kept.GetString(), "ab ");
    EXPECT_FALSE(untouched.IsDirty());
}

TEST_F(ClipboardTest, ACounterGoesOnlyIntoAPageWithoutOneAndAFormFieldArrivesAsABlank)
{
    Start();
    zarnWindowView& from = Open("counter.html", "<P>a<IMG SRC=\"c.gif\" QVAT_COUNTER>b</P>");
    zarnWindowView& with = Open("with.html", "<P>x<IMG SRC=\"c.gif\" QVAT_COUNTER></P>");
    zarnWindowView& without = Open("without.html", "<P>y</P>");
    Selected(from, 0, 3);
    ASSERT_TRUE(from.Command(CommandId::EditCopy));

    // The target already has a counter, so only "ab" arrives, with no blank in the counter's
    // place.
    EXPECT_EQ(PasteAt(with, 0).GetString(), "abx\x1b ");
    EXPECT_EQ(with.GetCounterCount(), 1);
    // This paste brings the page its first counter, so the next one into the same page finds one
    // there and inserts just "ab".
    TStorageObjectText& pasted = PasteAt(without, 0);
    EXPECT_EQ(pasted.GetString(), "a\x1b" "by ");
    EXPECT_EQ(without.GetCounterCount(), 1);
    EXPECT_EQ(PasteAt(without, 0).GetString(), "aba\x1b" "by ") << "the second counter is left out";
    EXPECT_EQ(without.GetCounterCount(), 1);

    zarnWindowView& form = Open("form.html", "<FORM><P>a<INPUT TYPE=\"text\" NAME=\"n\">b</P></FORM>");
    zarnWindowView& plain = Open("plain.html", "<P>z</P>");
    // The form is the root's first child and the text is the form's, so FirstText would not find
    // it.
    auto* text = dynamic_cast<TStorageObjectText*>(form.GetRoot()->GetChildren().at(0)->GetChildren().at(0).get());
    ASSERT_NE(text, nullptr);
    SelectByKeys(*text, 0, 3);
    // Copying this selection raises one message box, so its answer must be queued before the
    // command runs.
    Headless().ScriptAnswers({ IDYES });
    ASSERT_TRUE(form.Command(CommandId::EditCopy));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(GetClipboardText(), "a b");
    TStorageObjectText& blank = PasteAt(plain, 0);
    EXPECT_EQ(blank.GetString(), "a bz ");
    EXPECT_EQ(blank.GetCharData()[1].element, nullptr);
}

} // namespace
