// The text block's HTML and plain-text writers.
#include <functional>
#include <streambuf>

#include "model/storage_object_main.h"
#include "tests/support/test_page.h"
#include "tests/text/text_fixture.h"

namespace {

using TextWriter = TextTest;
using Build = std::function<void(TStorageObjectText&)>;

// These three build the size byte of a character, a base code for the form plus the number. The
// rows below show what is written for each form: Abs(3) gives SIZE = "3", Plus(2) gives "+2" and
// Minus(1) gives "-1".
constexpr uint8_t Abs(int n) { return uint8_t(SizeCode::Absolute + n); }
constexpr uint8_t Plus(int n) { return uint8_t(SizeCode::Larger + n); }
constexpr uint8_t Minus(int n) { return uint8_t(SizeCode::Smaller + n); }

TEST_F(TextWriter, EveryBlockKindWritesItsTags)
{
    // Kinds 5 to 10 are the headings, so the level is the kind minus 4. The preformatted row is
    // the one tagged kind with no newline before its closing tag.
    struct {
        int kind;
        std::string html;
    } const rows[] = {
        {0, "a"},
        {1, "<P>a\n</P>\n"},
        {2, "<BLOCKQUOTE>a\n</BLOCKQUOTE>\n"},
        {3, "<PRE>a</PRE>\n"},
        {4, "<ADDRESS>a\n</ADDRESS>\n"},
        {5, "<H1>a\n</H1>\n"},
        {6, "<H2>a\n</H2>\n"},
        {7, "<H3>a\n</H3>\n"},
        {8, "<H4>a\n</H4>\n"},
        {9, "<H5>a\n</H5>\n"},
        {10, "<H6>a\n</H6>\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        TStorageObjectText t(nullptr, nullptr, row.kind);
        Append(t, "a");
        // Starting at a column other than 0 tells a reset from a column never touched: bare text
        // must give 5 + 1 = 6, a block tag must give 0.
        int column = 5;
        EXPECT_EQ(Html(t, column), row.html);
        // A block tag ends the line; bare text goes on from where it was.
        EXPECT_EQ(column, row.kind == 0 ? 6 : 0);
    }
}

TEST_F(TextWriter, CharactersStylesSizesAndLinks)
{
    struct Row {
        const char* what;
        int kind;
        // A callable and not a ready string, because an element double needs the block it belongs
        // to, and that block is made only in the loop at the end.
        Build build;
        std::string html;
    };
    DoubleLog& log = log_;
    // The result is a bare pointer that nothing here deletes; it is handed to the block through
    // Append or Embed. The empty fourth argument is the double's plain text, which these rows do
    // not use.
    auto anchor = [&log](TStorageObjectText& t, const char* tag) {
        return new ElementDouble(&t, ElementKind::Anchor, tag, "", log, tag);
    };
    auto element = [&log](TStorageObjectText& t, int kind, const char* tag) {
        return new ElementDouble(&t, kind, tag, "", log, tag);
    };
    // The rows that make doubles capture the two lambdas above by reference, so the builds must
    // run while this function is still active, as the loop below does.
    const Row rows[] = {
        {"empty paragraph", 1, [](TStorageObjectText&) {}, "<P>\n</P>\n"},
        {"bare text in a cell", 0, [](TStorageObjectText& t) { Append(t, "ab"); }, "ab"},
        {"markup characters", 0, [](TStorageObjectText& t) { Append(t, "a<b>&\"c"); },
         "a&lt;b&gt;&amp;&quot;c"},
        {"Latin-1 letters as entities", 0,
         [](TStorageObjectText& t) { Append(t, "\xE9\xA1\xD7\xF7\xFF\xC6"); },
         "&eacute;&#161;&#215;&#247;&yuml;&AElig;"},
        {"bytes 128 to 160 pass", 0, [](TStorageObjectText& t) { Append(t, "\x80\x93\xA0"); },
         "\x80\x93\xA0"},
        {"bold then italic are not nested", 1,
         [](TStorageObjectText& t) {
             // Where one style ends and another starts at the same character, the new one opens
             // first and the old one closes after it. The tags therefore overlap as
             // <B>a<I></B>b</I>.
             Append(t, "a", CharStyle::Bold);
             Append(t, "b", CharStyle::Italic);
         },
         "<P><B>a<I></B>b</I>\n</P>\n"},
        {"style closes before the size", 1,
         [](TStorageObjectText& t) {
             // Tags opened at one character go size first and style second, and close the other
             // way round, so here they do nest.
             Append(t, "ab", CharStyle::Bold, Plus(1));
             Append(t, " c");
         },
         "<P><FONT SIZE = \"+1\"><B>ab</B></FONT> c\n</P>\n"},
        {"size changes and ends after the style tags", 0,
         [](TStorageObjectText& t) {
             // Going from one size to another closes the first FONT tag before the next opens. At
             // "c", where the size ends and bold starts, <B> is written before </FONT>.
             Append(t, "a", 0, Abs(3));
             Append(t, "b", 0, Plus(2));
             Append(t, "c", CharStyle::Bold);
         },
         "<FONT SIZE = \"3\">a</FONT><FONT SIZE = \"+2\">b<B></FONT>c</B>"},
        {"smaller size", 0, [](TStorageObjectText& t) { Append(t, "a", 0, Minus(1)); },
         "<FONT SIZE = \"-1\">a</FONT>"},
        {"every style opens and closes in its order", 0,
         [](TStorageObjectText& t) { Append(t, "x", 0x3FFFFFFF & ~CharStyle::BlockBits & ~0x2000000u); },
         "<B><I><TT><U><S><BIG><SMALL><SUB><SUP><EM><CITE><STRONG><CODE><SAMP><KBD><VAR><DFN><Q>"
         "<LANG><AU><PERSON><ACRONYM><ABBREV><INS><DEL><BLINK>x</BLINK></DEL></INS></ABBREV>"
         "</ACRONYM></PERSON></AU></LANG></Q></DFN></VAR></KBD></SAMP></CODE></STRONG></CITE>"
         "</EM></SUP></SUB></SMALL></BIG></S></U></TT></I></B>"},
        {"blink on the last character is closed", 1,
         [](TStorageObjectText& t) {
             // No character without the style follows "b", so the closing tag has to come from the
             // end of the block and not from a change between two characters.
             Append(t, "a");
             Append(t, "b", CharStyle::Blink);
         },
         "<P>a<BLINK>b</BLINK>\n</P>\n"},
        {"the selection mark writes nothing", 1,
         [](TStorageObjectText& t) { Append(t, "ab", CharStyle::Selected); }, "<P>ab\n</P>\n"},
        {"the kind bit of an address block writes nothing", 4,
         [](TStorageObjectText& t) {
             Append(t, "a");
             Append(t, "b", CharStyle::Italic);
         },
         "<ADDRESS>a<I>b</I>\n</ADDRESS>\n"},
        {"a link over the middle word", 1,
         [&](TStorageObjectText& t) {
             // The link covers the characters at positions 4 to 6 and has to close in front of the
             // blank that begins " three".
             Append(t, "one ");
             Append(t, "two", 0, 0, anchor(t, "<A HREF = \"x.htm\">"));
             Append(t, " three");
         },
         "<P>one <A HREF = \"x.htm\">two</A> three\n</P>\n"},
        {"one link right after another", 0,
         [&](TStorageObjectText& t) {
             // The two anchors are different objects on adjoining characters, so the first must
             // close although the next character is linked too. The closing tag is </A> whatever
             // the double wrote to open.
             Append(t, "a", 0, 0, anchor(t, "<A1>"));
             Append(t, "b", 0, 0, anchor(t, "<A2>"));
         },
         "<A1>a</A><A2>b</A>"},
        {"the link closes before the styles at one position", 0,
         [&](TStorageObjectText& t) {
             // The link both opens and closes ahead of the style here, so the tags overlap. The
             // next row shows that the end of the block uses another order: styles, link, size.
             Append(t, "a", CharStyle::Bold, 0, anchor(t, "<A>"));
             Append(t, "b");
         },
         "<A><B>a</A></B>b"},
        {"at the end styles, then the link, then the size", 0,
         [&](TStorageObjectText& t) { Append(t, "a", CharStyle::Bold, Abs(2), anchor(t, "<A>")); },
         "<A><FONT SIZE = \"2\"><B>a</B></A></FONT>"},
        {"an element inside the tags that start at it", 0,
         [&](TStorageObjectText& t) {
             // The element carries style and size like a character, and tags that start at its
             // position must come out before the element itself.
             Embed(t, element(t, ElementKind::Image, "<IMG>"), CharStyle::Bold, Abs(1));
         },
         "<FONT SIZE = \"1\"><B><IMG></B></FONT>"},
        {"an element inside the tags that end at it", 0,
         [&](TStorageObjectText& t) {
             // Italic stops at the line break, so </I> goes before <BR>. Bold also covers the
             // break and closes only at "b", after it.
             Append(t, "a", CharStyle::Bold | CharStyle::Italic);
             Embed(t, element(t, ElementKind::LineBreak, "<BR>"), CharStyle::Bold);
             Append(t, "b");
         },
         "<B><I>a</I><BR></B>b"},
        {"line breaks and fields", 1,
         [&](TStorageObjectText& t) {
             Append(t, "a");
             Embed(t, element(t, ElementKind::LineBreak, "<BR>"));
             Append(t, "b");
             Embed(t, element(t, ElementKind::FormField, "<INPUT>"));
         },
         "<P>a<BR>b<INPUT>\n</P>\n"},
        {"an image inside a link", 0,
         [&](TStorageObjectText& t) {
             // The anchor is made first because it is passed as the link of the image's position.
             // It closes at the blank, which has no link.
             ElementDouble* a = anchor(t, "<A>");
             Embed(t, element(t, ElementKind::Image, "<IMG>"), 0, 0, a);
             Append(t, " ");
         },
         "<A><IMG></A> "},
        {"a preformatted block keeps its blanks", 3,
         [](TStorageObjectText& t) { Append(t, "  a  b"); }, "<PRE>  a  b</PRE>\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh block for each row keeps the characters and elements of one row out of the next.
        TStorageObjectText t(nullptr, nullptr, row.kind);
        row.build(t);
        EXPECT_EQ(Html(t), row.html);
    }
}

TEST_F(TextWriter, ColumnCountsEveryCharacterWrittenAndFontTagsAs25)
{
    // The expected columns add up from the output: "a<b" is 1 + 4 + 1 = 6, the entity &eacute; is
    // 8, and <STRONG>a</STRONG> is 8 + 1 + 9 = 18.
    struct {
        const char* what;
        Build build;
        int column;
    } const rows[] = {
        {"letters", [](TStorageObjectText& t) { Append(t, "ab"); }, 2},
        {"reference", [](TStorageObjectText& t) { Append(t, "a<b"); }, 6},
        {"entity", [](TStorageObjectText& t) { Append(t, "\xE9"); }, 8},
        {"style tags", [](TStorageObjectText& t) { Append(t, "a", CharStyle::Strong); }, 18},
        {"font", [](TStorageObjectText& t) { Append(t, "a", 0, Abs(1)); }, 25 + 1 + 7},
        {"font changed", [](TStorageObjectText& t) {
             // An opening FONT tag counts as 25 whatever its real length; <FONT SIZE = "1"> has 17
             // characters. The </FONT> written between two sizes adds nothing, and the last one
             // adds its 7, so this row gives 25 + 1 + 25 + 1 + 7 = 59.
             Append(t, "a", 0, Abs(1));
             Append(t, "b", 0, Plus(2));
         }, 25 + 1 + 25 + 1 + 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TStorageObjectText t(nullptr, nullptr, 0);
        row.build(t);
        int column = 0;
        Html(t, column);
        EXPECT_EQ(column, row.column);
    }
}

TEST_F(TextWriter, SettingsReadAtEachWrite)
{
    TStorageObjectText p(nullptr, nullptr, 1);
    // The block exists before the setting changes, so the write has to read the setting itself.
    // Only the closing tag goes away; the newline that follows it stays.
    settings.SetInt(AppKey::UseEndP, 0);
    EXPECT_EQ(Html(p), "<P>\n\n");

    TStorageObjectText t(nullptr, nullptr, 0);
    Append(t, "\xE9");
    // With the setting off the letter goes out as its single byte, so the column moves by 1 and
    // not by the 8 of &eacute;.
    settings.SetInt(AppKey::UseIsoSet, 0);
    int column = 0;
    EXPECT_EQ(Html(t, column), "\xE9");
    EXPECT_EQ(column, 1);
}

// A view whose page root is the real one.
class PageView : public TTestView {
public:
    // The page gets the view as its argument while the view is still being built. The page member
    // is set only once that constructor has returned, so GetRoot has no page to give until then.
    PageView() : page(std::make_unique<TStorageObjectMain>(this)) { }
    TSOLayout* GetRoot() override { return page.get(); }

    // The view owns the page, and as a member it is destroyed before the TTestView part of the
    // view that it was given.
    std::unique_ptr<TStorageObjectMain> page;
};

// A page in another charset than Windows-1252 writes its letters in it whatever "Use ISO Set" says.
TEST_F(TextWriter, PageInAnotherCharsetWritesItsLettersWhateverUseIsoSetSays)
{
    for (bool is_utf8 : {true, false}) {
        SCOPED_TRACE(is_utf8);
        PageView view;
        if (is_utf8)
            view.page->SetCharset({ TPageCharset::Utf8 });
        // The page takes over the block through the unique_ptr. The pointer that comes back is
        // used to fill the block and is valid as long as the page keeps its child; the cast fits
        // because the object was made as a TStorageObjectText.
        auto* t = static_cast<TStorageObjectText*>(
            view.page->AddChild(std::make_unique<TStorageObjectText>(view.page.get(), &view, 1)));
        // One character of each case: a letter with an entity name, a Windows-1252 dash, a
        // reference kept behind its 0x81 mark, and markup characters.
        Append(*t, "caf\xE9 \x97 \x81&#x2665; <x>");
        std::ostringstream os;
        int column = 0;
        EXPECT_NE(view.page->WriteHtml(os, "/pages/", column), -1);
        // In UTF-8 the letter, the dash and the kept reference all become encoded characters, 0xE9
        // turning into C3 A9. Otherwise the letter becomes an entity, the dash passes as its byte
        // and the reference stays in its written form. The mark is dropped and the markup escaped
        // in both.
        const std::string block = is_utf8 ? "<P>caf\xC3\xA9 \xE2\x80\x94 \xE2\x99\xA5 &lt;x&gt;\n</P>\n"
                                          : "<P>caf&eacute; \x97 &#x2665; &lt;x&gt;\n</P>\n";
        // The page writes its own head and tail around the block, so the block is searched for; on
        // a failure the whole page is printed.
        EXPECT_NE(os.str().find(block), std::string::npos) << os.str();
    }
}

// Through the page root the writer fills the encoding buffer in place: blocks far larger than that
// buffer, runs that go on across its end and links written in between come out as the same block
// written alone.
TEST_F(TextWriter, BlocksWrittenThroughThePageRootMatchTheBlockWrittenAlone)
{
    PageView view;
    // These six bytes come out as the 23 characters w&eacute;&lt;x&gt;&amp;, so the output is
    // several times larger than the text.
    const std::string word = "w\xE9<x>&";
    std::string words;
    while (words.size() < 100'000)
        words += word + (words.size() % 7 ? " " : "");
    const std::string run(150'000, 'r'); // one piece larger than the encoding buffer
    struct {
        int kind;
        std::string chars;
    } const rows[] = {
        {TextKind::Paragraph, words},
        {TextKind::Preformatted, run + " " + words},
        {TextKind::RawHtml, run},
    };
    // Collects the expected output of all rows in the order the blocks are added to the page,
    // which is the order they must appear in.
    std::string alone;
    for (const auto& row : rows) {
        auto* t = static_cast<TStorageObjectText*>(
            view.page->AddChild(std::make_unique<TStorageObjectText>(view.page.get(), &view, row.kind)));
        // Each text is cut at 40,000 and 40,010: a plain start, ten characters under a link, and a
        // bold rest. The link thus falls in the middle of a long run.
        Append(*t, row.chars.substr(0, 40'000));
        Append(*t, row.chars.substr(40'000, 10), 0, 0, Double(*t, ElementKind::Anchor, "<A>"));
        Append(*t, row.chars.substr(40'010), CharStyle::Bold);
        // A paragraph and a preformatted block end with the column at 0, so beginning each block
        // at 0 fits their place in the page. The raw block, which has no closing tag to reset the
        // column, comes last.
        int column = 0;
        alone += Html(*t, column);
    }
    std::ostringstream os;
    int column = 0;
    ASSERT_NE(view.page->WriteHtml(os, "/pages/", column), -1);
    const std::string page = os.str();
    // The search leaves out the closing bracket because attributes may follow the name. The blocks
    // begin after the ">" and two newlines that end the tag, hence the + 3 below.
    const size_t body = page.find("<BODY");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(page.substr(page.find(">\n\n", body) + 3, alone.size()), alone);
    // What follows the blocks must be exactly the end of the page, so bytes written twice or left
    // over from the buffer would show here.
    EXPECT_EQ(page.substr(page.find(">\n\n", body) + 3 + alone.size()), "\n</BODY>\n\n</HTML>\n");
}

TEST_F(TextWriter, CentredHeading)
{
    TStorageObjectText t(nullptr, nullptr, 5);
    // Centring wraps the whole block, so the CENTER tags stand outside the heading's tags and its
    // last newline.
    t.SetCentered(1);
    Append(t, "a");
    int column = 0;
    EXPECT_EQ(Html(t, column), "<CENTER><H1>a\n</H1>\n</CENTER>");
    // The </CENTER> after the last newline is not counted; the column stays where the heading's
    // closing tag left it.
    EXPECT_EQ(column, 0);
}

TEST_F(TextWriter, LongLinesBreakAtTheFirstBlankAtOrAfterFileLine)
{
    settings.SetInt(AppKey::FileLine, 10);
    TStorageObjectText p(nullptr, nullptr, 1);
    // On the second line the blank after "dddd" stands at column 9, still below 10, so it is kept
    // and the long word follows. The next blank is at column 21 and becomes a newline.
    Append(p, "aaaa bbbb cccc dddd eeeeeeeeeee f");
    // "<P>" counts: the first line breaks at column 12, later ones from 0.
    EXPECT_EQ(Html(p), "<P>aaaa bbbb\ncccc dddd eeeeeeeeeee\nf\n</P>\n");

    // Counted from where the column stood when the block began.
    TStorageObjectText bare(nullptr, nullptr, 0);
    // The column goes from 8 to 10 over "ab", so the blank breaks the line, and "cd" leaves the
    // column at 2.
    Append(bare, "ab cd");
    int column = 8;
    EXPECT_EQ(Html(bare, column), "ab\ncd");
    EXPECT_EQ(column, 2);

    TStorageObjectText pre(nullptr, nullptr, 3);
    // Blanks are part of the content of a preformatted block, so none may turn into a newline,
    // however long the line grows.
    Append(pre, "aaaa bbbb cccc dddd eeee");
    EXPECT_EQ(Html(pre), "<PRE>aaaa bbbb cccc dddd eeee</PRE>\n");
}

// The writer looks at many characters at a time and writes a long run a piece at a time: a
// character it writes otherwise, at any place in the text and against any file line's column, comes
// out as the byte-by-byte rule says, and so do the blanks after it, whose column it moved.
TEST_F(TextWriter, EscapesElementBytesAndBlanksAtEveryPlace)
{
    struct Special {
        std::string chars;
        std::string html;
        int width; // the columns it counts
    };
    const Special specials[] = {
        {"<", "&lt;", 4}, {">", "&gt;", 4}, {"&", "&amp;", 5}, {"\"", "&quot;", 6},
        {"\xE9", "&eacute;", 8}, {"\xFF", "&yuml;", 6}, {"\xA0", "\xA0", 1},
        // A kept reference goes as it stands, mark and all, for the page's encoding to write.
        {"\x81&#x2665;", "\x81&#x2665;", 8}, {"\x81", "", 0},
        // The characters of elements without their element.
        {"\r", "", 0}, {"\x1B", "", 0},
    };
    // A bare block's characters and what the rule makes of them, put together piece by piece.
    struct Expected {
        int file_line;
        // chars is the text given to the block, html is what the writer must make of it.
        std::string chars, html;
        int column = 0;
        // This is the whole line-breaking rule: a blank at or past the file line becomes a newline
        // and puts the column back to 0, and everything else adds 1. With a file line of 0 each
        // blank breaks, even at column 0.
        void Plain(std::string_view letters_and_blanks)
        {
            for (char c : letters_and_blanks) {
                const bool ends_line = c == ' ' && column >= file_line;
                chars += c;
                html += ends_line ? '\n' : c;
                column = ends_line ? 0 : column + 1;
            }
        }
        // A special character never breaks a line itself; it moves the column, and the next blank
        // decides. With a file line of 16, twelve letters and "<" reach 12 + 4 = 16, so the blank
        // after them becomes a newline.
        void Add(const Special& special)
        {
            chars += special.chars;
            html += special.html;
            column += special.width;
        }
    };
    // Comparing the final column as well catches a wrong count that happens to leave the line
    // breaks unchanged.
    const auto check = [this](const Expected& expected) {
        TStorageObjectText t(nullptr, nullptr, 0);
        Append(t, expected.chars);
        int column = 0;
        EXPECT_EQ(Html(t, column), expected.html);
        EXPECT_EQ(column, expected.column);
    };
    for (const Special& special : specials) {
        // The values lie at and on both sides of 16 and 32, and the places from 0 to 40 run across
        // both, so a special character falls before, on and after each boundary.
        for (int file_line : {0, 1, 15, 16, 17, 31, 32, 33, 80}) {
            settings.SetInt(AppKey::FileLine, file_line);
            for (size_t place = 0; place <= 40; ++place) {
                SCOPED_TRACE(testing::Message() << special.chars << " at " << place << ", file line " << file_line);
                // Only the file line is given; the strings start empty and the column at 0.
                Expected expected{file_line};
                expected.Plain(std::string(place, 'a'));
                expected.Add(special);
                // The tail has short words, a long one and a double blank, so that a column wrong
                // by a few moves a break. After a break at the first of two blanks, the second is
                // normally kept at the start of the line.
                expected.Plain(" bb ccc d eeeeeeeeeeeeeeeeee f  gg");
                check(expected);
            }
        }
    }
    // A run of thousands: every kind of character in turn at shifting places, and a stretch of
    // the longest references, eight bytes for each of its characters.
    settings.SetInt(AppKey::FileLine, 80);
    Expected expected{80};
    // The lengths repeat after 23, the blanks after 3 and the specials after 11. Their product is
    // 759, so no combination comes twice in 600 rounds.
    for (size_t k = 0; k < 600; ++k) {
        expected.Plain(std::string(k % 23, 'a') + (k % 3 ? " " : ""));
        expected.Add(specials[k % std::size(specials)]);
    }
    // 700 letters that each become &eacute; make 5,600 bytes without a blank. The blank that
    // follows is far past column 80 and must break the line, leaving the column at 1 after "z".
    for (int k = 0; k < 700; ++k)
        expected.Add(specials[4]);
    expected.Plain(" z");
    check(expected);
}

TEST_F(TextWriter, BlockTagCarriesTheExtraAttributes)
{
    TStorageObjectText t(nullptr, nullptr, 2);
    // The getter returns a reference, so the assignment changes the block's own attribute text.
    t.GetExtraAttributes() = "CLASS=x";
    Append(t, "a");
    EXPECT_EQ(Html(t), "<BLOCKQUOTE CLASS=x>a\n</BLOCKQUOTE>\n");

    int column = 0;
    std::ostringstream os;
    // The last argument selects the opening tag with 1 and the closing tag with 2. The result is
    // the running column, not the length of one tag: 20 for the opening tag, then 20 + 13 = 33.
    // The closing tag carries no attributes.
    EXPECT_EQ(t.WriteBlockTag(os, column, 1), 20);
    EXPECT_EQ(t.WriteBlockTag(os, column, 2), 33);
    EXPECT_EQ(os.str(), "<BLOCKQUOTE CLASS=x></BLOCKQUOTE>");
}

// Attribute text kept from a page, or typed in a dialog, must not end the tag early, open another
// one, or leave a value open that would take the rest of the page.
TEST_F(TextWriter, ExtraAttributesKeepTheTagWellFormed)
{
    // Angle brackets become entities inside quotes and out. A quote that opens a value after "=",
    // with or without blanks between, gets a matching one at the end if it has none. An apostrophe
    // inside a word or inside the other kind of quotes stays as it is.
    struct {
        std::string extra;
        std::string tag;
    } const rows[] = {
        {"CLASS=x", "<H2 CLASS=x>"},
        {"A = \"b\" C = 'd' E=\"it's\"", "<H2 A = \"b\" C = 'd' E=\"it's\">"},
        {"TITLE=don't", "<H2 TITLE=don't>"},
        {"TITLE = \"a>b\"", "<H2 TITLE = \"a&gt;b\">"},
        {"X<Y Z>W", "<H2 X&lt;Y Z&gt;W>"},
        {"CLASS=\"x", "<H2 CLASS=\"x\">"},
        {"CLASS= 'x y", "<H2 CLASS= 'x y'>"},
        {"A=\"x\" B=\"y", "<H2 A=\"x\" B=\"y\">"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.extra);
        TStorageObjectText t(nullptr, nullptr, 6);
        t.GetExtraAttributes() = row.extra;
        std::ostringstream os;
        int column = 0;
        t.WriteBlockTag(os, column, 1);
        EXPECT_EQ(os.str(), row.tag);
        // The column follows the tag as written, with the entities and the added quote, not the
        // length of the attribute text.
        EXPECT_EQ(column, int(row.tag.size()));
    }
}

TEST_F(TextWriter, EmbeddedElementsAndLinksGetTheFolderAndTheColumn)
{
    TStorageObjectText t(nullptr, nullptr, 0);
    ElementDouble* a = Double(t, ElementKind::Anchor, "<A>");
    ElementDouble* image = Double(t, ElementKind::Image, "<IMG>");
    Append(t, "x", 0, 0, a);
    Embed(t, image);
    int column = 0;
    EXPECT_EQ(Html(t, column, "/site/"), "<A>x</A><IMG>");
    // The elements' output counts like text: <A> is 3, "x" is 1, </A> is 4 and <IMG> is 5.
    EXPECT_EQ(column, 13);
    EXPECT_EQ(a->last_folder, "/site/");
    EXPECT_EQ(image->last_folder, "/site/");
}

// Markup the reader kept must read back as it was read.
TEST_F(TextWriter, RawHtmlBlockIsWrittenAsItStands)
{
    // A file line this short would turn blanks into newlines if the raw block followed the rule
    // for ordinary text.
    settings.SetInt(AppKey::FileLine, 5);
    TStorageObjectText t(nullptr, nullptr, TextKind::RawHtml);
    // Style and size are set so that the test shows they write no tags in a raw block.
    Append(t, "<!-- a & b -->\n<FOO X=\"\xE9\">", CharStyle::Bold, Abs(2));
    int column = 3;
    EXPECT_EQ(Html(t, column), "<!-- a & b -->\n<FOO X=\"\xE9\">");
    // The column is counted from the last newline in the text, so the starting 3 is gone and <FOO
    // X="é"> counts 11, its letter being one byte.
    EXPECT_EQ(column, 11);
}

TEST_F(TextWriter, PlainText)
{
    struct Row {
        const char* what;
        int kind;
        Build build;
        std::string text;
    };
    DoubleLog& log = log_;
    // The double has a tag and a separate plain text, so a tag in the result would show that the
    // wrong one was asked for.
    auto element = [&log](TStorageObjectText& t, int kind, const char* text) {
        return new ElementDouble(&t, kind, "<TAG>", text, log, text);
    };
    const Row rows[] = {
        {"empty", 1, [](TStorageObjectText&) {}, "\n"},
        {"nothing is escaped", 1, [](TStorageObjectText& t) { Append(t, "a<&>\xE9", CharStyle::Bold); },
         "a<&>\xE9\n"},
        {"image, line break and field", 1,
         [&](TStorageObjectText& t) {
             Append(t, "a");
             Embed(t, element(t, ElementKind::Image, "picture"));
             // The text of this double is empty, so the newline in the result comes from the
             // writer.
             Embed(t, element(t, ElementKind::LineBreak, ""));
             Append(t, "b");
             // The double has the text "field", yet the expected result leaves it out: a form
             // field adds nothing to plain text.
             Embed(t, element(t, ElementKind::FormField, "field"));
         },
         "apicture\nb\n"},
        {"long lines", 3, [](TStorageObjectText& t) { Append(t, "aaaaaaaaaa b c"); }, "aaaaaaaaaa\nb c\n"},
    };
    // Plain text breaks lines in a preformatted block too, unlike the HTML. From column 4 the ten
    // letters reach 14, so the first blank breaks; the next stands at column 1 and is kept.
    settings.SetInt(AppKey::FileLine, 10);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TStorageObjectText t(nullptr, nullptr, row.kind);
        row.build(t);
        std::ostringstream os;
        int column = 4;
        EXPECT_EQ(t.WriteText(os, column), 0);
        // Each text ends with a newline, even that of the empty block, so the column returns to 0
        // from its start at 4.
        EXPECT_EQ(column, 0);
        EXPECT_EQ(os.str(), row.text);
    }
}

// A stream buffer that takes a number of bytes and then fails every write.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(int room) : room_(room) { }
    int written = 0;

protected:
    // No put area is set, so each character written to the stream arrives here and the room is
    // counted byte by byte.
    int_type overflow(int_type c) override
    {
        // An end-of-file argument carries no character to store, so it uses no room and must
        // report success with a value other than end of file.
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        // Returning end of file is how a stream buffer reports failure; the stream then sets its
        // bad bit, which fail() also reports.
        if (room_ == 0)
            return traits_type::eof();
        --room_;
        ++written;
        return c;
    }

private:
    int room_;
};

TEST_F(TextWriter, AFailedWriteStopsTheWriterAndLeavesTheStreamFailed)
{
    TStorageObjectText t(nullptr, nullptr, 1);
    for (int i = 0; i < 50; ++i) {
        Append(t, "word ");
        Embed(t, Double(t, ElementKind::Image, "<IMG>"));
    }
    for (int kind : {TextKind::Paragraph, TextKind::RawHtml}) {
        SCOPED_TRACE(kind);
        // The same block is written again under the other kind, so the count of element writes has
        // to go back to 0 first.
        t.SetStyle(kind);
        log_.html_writes = 0;
        // For the paragraph, 20 bytes hold "<P>word <IMG>word " and the first two bytes of the
        // second image, so the failure comes very early among the 50 images.
        FailingBuffer buffer(20);
        std::ostream os(&buffer);
        int column = 0;
        t.WriteHtml(os, "/", column);
        EXPECT_TRUE(os.fail());
        // The limit of 4 lets the writer notice the failure a little late, but not go on through
        // all 50 images.
        EXPECT_LE(log_.html_writes, 4);
    }
    // The plain-text writer gets a new buffer and stream, since the ones in the loop have already
    // failed.
    FailingBuffer buffer(20);
    std::ostream os(&buffer);
    int column = 0;
    t.WriteText(os, column);
    EXPECT_TRUE(os.fail());
}

} // namespace
