// Pages read into element trees: blocks, text, whitespace, raw HTML, comments, the head, styles.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/quiet_loading.h"
#include "reader/html_codes.h"
#include "reader/parse.h"
#include "reader/read_page.h"
#include "tests/reader/reader_fixture.h"
#include "text/char_data.h"

namespace {

// Pairs a page with the tree it should give. In the dump each child of the root starts a line:
// kept markup is "raw", loose text "bare". Attributes stand in braces, the text of a link in
// brackets, and "\e" is a character that carries an element.
struct TreeCase {
    const char* html;
    const char* tree; // Dump of the root's children
};

} // namespace

TEST_F(ReaderTest, PagesBecomeTheseElements)
{
    // Where a blank goes depends on its neighbours. After a closed paragraph it is dropped;
    // between loose text and kept markup it moves to the front of the markup, as in raw " <SPAN>";
    // after kept markup and before text it stays at the end of the markup.
    const TreeCase cases[] = {
        // Text and blocks.
        {"Just text", "bare \"Just text\""},
        {"", ""},
        {"<P>a  b</P>", "P \"a b\""},
        {"<P>  \n lead and trail \t </P>", "P \"lead and trail\""},
        {"<P></P>", "P \"\""},
        {"<P>x</P>   <SPAN>", "P \"x\"\nraw \"<SPAN>\""},
        {"<H2>Head</H2>tail<P>", "H2 \"Head\"\nbare \"tail\""},
        {"<P>a<P>b", "P \"a\"\nP \"b\""},
        {"<P ALIGN=center id='a'>t</P>", "P {ALIGN = \"center\" id = \"a\"} \"t\""},
        {"<BLOCKQUOTE CLASS=x>=y</BLOCKQUOTE>", "BLOCKQUOTE {CLASS=x} \"=y\""},
        {"<ADDRESS>a\nb</ADDRESS><H6>six</H6>", "ADDRESS \"a b\"\nH6 \"six\""},
        {"a\r\nb\rc", "bare \"a b c\""},
        {"</P></H1>x</BODY></HTML>", "bare \"x\""},
        {"\xFF", "bare \"\xFF\""},
        {"a\x1b b", "bare \"a b\""},
        // Preformatted text keeps its blanks and line ends; LISTING collapses them.
        {"<PRE>\n  a\tb  c\r\n  d\n</PRE>", "PRE \"a\\tb  c\\r  d\\r\""},
        {"<LISTING>a   b</LISTING>", "PRE \"a b\""},
        {"<PRE>a</PRE>\n x  y\nz<P>", "PRE \"a\"\nbare \"x y z\""},
        // References.
        {"<P>AT&T &amp; &nbsp;&eacute;&bogus; a & b &lt;B&gt;</P>", "P \"AT&T & \xA0\xE9&bogus; a & b <B>\""},
        // Unknown markup is kept as raw HTML; kept tags with nothing between them are one element.
        {"<SPAN>a</SPAN>", "raw \"<SPAN>\"\nbare \"a\"\nraw \"</SPAN>\""},
        {"<SPAN class=\"x\"><EM2>x", "raw \"<SPAN class=\"x\"><EM2>\"\nbare \"x\""},
        {"a < b > c", "bare \"a\"\nraw \" < b > \"\nbare \"c\""},
        {"<>", "raw \"<>\""},
        // Whitespace between raw HTML and text separates words, so it stays there as one blank.
        {"<SPAN>a</SPAN> \n b", "raw \"<SPAN>\"\nbare \"a\"\nraw \"</SPAN> \"\nbare \"b\""},
        {"x  <SPAN>", "bare \"x\"\nraw \" <SPAN>\""},
        {"</S2> <B>bb</B>", "raw \"</S2> \"\nbare \"bb\""},
        {"<SPAN> <SPAN>", "raw \"<SPAN> <SPAN>\""},
        {"<CENTER>a <SPAN> b</CENTER>", "center bare \"a\"\ncenter raw \"<SPAN>\"\ncenter bare \"b\""},
        {"<DIV", "raw \"<DIV>\""},
        {"<SELECT><OPTION>One<OPTION>Two</OPTION></SELECT>",
         "raw \"<SELECT><OPTION>\"\nbare \"One\"\nraw \"<OPTION>\"\nbare \"Two\"\nraw \"</OPTION></SELECT>\""},
        {"<SCRIPT>if (a<b && c) x(\"</p>\");</SCRIPT>t", "raw \"<SCRIPT>if (a<b && c) x(\"</p>\");</SCRIPT>\"\nbare \"t\""},
        {"<style>p { }</style >", "raw \"<style>p { }</style >\""},
        // A stray end of a table is dropped; a row or cell outside any table is kept as raw HTML.
        {"a</TABLE>b", "bare \"ab\""},
        // A tag that leaves nothing behind leaves the loose text around it one text, as it is
        // written; a blank before the tag still separates the words around it.
        {"one. <HTML> two.", "bare \"one. two.\""},
        {"a </BODY>\n<BODY> </P> b", "bare \"a b\""},
        {"a<HTML>b", "bare \"ab\""},
        {"<TR>a<TD>b</TD>", "raw \"<TR>\"\nbare \"a\"\nraw \"<TD>\"\nbare \"b\"\nraw \"</TD>\""},
        // Comments: kept whole, one element each, tags and ">" inside included.
        {"<P>a</P><!-- x <B> -->b", "P \"a\"\nraw \"<!-- x <B> -->\"\nbare \"b\""},
        {"<!--x>y-->z", "raw \"<!--x>y-->\"\nbare \"z\""},
        {"<!---->a<!-- b -- c -->", "raw \"<!---->\"\nbare \"a\"\nraw \"<!-- b -- c -->\""},
        {"<!-->a", "raw \"<!-->\"\nbare \"a\""},
        {"<SPAN><!-- c --></SPAN>", "raw \"<SPAN>\"\nraw \"<!-- c -->\"\nraw \"</SPAN>\""},
        {"x<!-- open", "bare \"x\"\nraw \"<!-- open-->\""},
        {"<!-- __q_v_a_t__challenge \"q\", \"a\" -->x", "bare \"x\""},
        // CENTER centres what the level builds, raw HTML included, and keeps both tags that way.
        {"<CENTER><SPAN>a</SPAN></CENTER>b", "center raw \"<SPAN>\"\ncenter bare \"a\"\ncenter raw \"</SPAN>\"\nbare \"b\""},
        {"<CENTER><P>a</P><P>b</P></CENTER>", "center P \"a\"\ncenter P \"b\""},
        // FONT: a size alone is a size; any other attribute keeps the tags as they were.
        {"<P>a<FONT FACE=x>b</FONT>c</P>", "P \"a\"\nraw \"<FONT FACE=x>\"\nbare \"b\"\nraw \"</FONT>\"\nbare \"c\""},
        {"<FONT COLOR=red SIZE=+1>a</FONT>", "raw \"<FONT COLOR=red SIZE=+1>\"\nbare \"a\"\nraw \"</FONT>\""},
        // The kept tag ends where its attributes end: at the first ">", or at the end of the input.
        {"a <FONT FACE=\"x>y\" SIZE=2>b", "bare \"a\"\nraw \" <FONT FACE=\"x>\"\nbare \"y\" SIZE=2>b\""},
        {"<P>a<FONT FACE=x", "P \"a\"\nraw \"<FONT FACE=x>\""},
        // The head holds what is not body.
        {"<HEAD><TITLE>t</TITLE><BODY>x", "bare \"x\""},
        {"<HEAD><META a=1><H1>Hi</H1>", "H1 \"Hi\""},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        EXPECT_EQ(Dump(*root), c.tree);
    }
}

// The doctype comes first in the head text even when the page has it after the head's end tag.
// Other kept pieces start with a line end, so a head without a doctype begins with one. HTML, HEAD
// and TITLE tags leave nothing there. A page without a title is "Untitled", and of two titles the
// last counts.
TEST_F(ReaderTest, HeadTextAndTitle)
{
    struct {
        const char* html;
        const char* head;
        const char* title;
        const char* tree;
    } const cases[] = {
        {"<!DOCTYPE html><HTML><HEAD><META a=1>\n<LINK rel=x></HEAD><BODY>t</BODY></HTML>",
         "<!DOCTYPE html>\n<META a=1>\n<LINK rel=x>", "Untitled", "bare \"t\""},
        {"<HTML><HEAD><META a=1></HEAD><!DOCTYPE x>", "<!DOCTYPE x>\n<META a=1>", "Untitled", ""},
        {"<TITLE>My\n  page\ttitle</TITLE>", "", "My  pagetitle", ""},
        {"<TITLE>rest <B>x", "", "rest <B>x", ""},
        {"<HEAD><TITLE>a &amp; b</TITLE><TITLE>second</TITLE></HEAD>", "", "second", ""},
        {"<HEAD><SCRIPT>\nvar a = \"<p>\";\n</SCRIPT><STYLE>p {}</STYLE></HEAD>",
         "\n<SCRIPT>\nvar a = \"<p>\";\n</SCRIPT>\n<STYLE>p {}</STYLE>", "Untitled", ""},
        {"<HEAD><!-- a > b -->text here  <META x></HEAD>", "\n<!-- a > b -->\ntext here\n<META x>", "Untitled", ""},
        {"<HEAD><!-- __Q_V_A_T__CHALLENGE \"q\" --></HEAD>", "", "Untitled", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        EXPECT_EQ(root->GetHeadText(), c.head);
        EXPECT_EQ(root->GetTitle(), c.title);
        EXPECT_EQ(Dump(*root), c.tree);
    }
}

TEST_F(ReaderTest, StylesHeadingsAndSizesGoIntoTheRecords)
{
    struct Run {
        const char* chars;
        // The styles open around a character gather in one value: BLINK, STRONG and SUB together
        // set three flags, and a block such as BLOCKQUOTE or PRE adds a flag of its own. A heading
        // shows in delta instead, 12 for H2.
        uint32_t flags;
        uint8_t size;
        int8_t delta;
    };
    struct {
        const char* html;
        // Place among the root's children, kept markup included: in the case with COLOR the FONT
        // tag itself is child 0, so the letter a is in child 1, and the tag's size is not applied
        // to it.
        size_t text;
        std::vector<Run> runs; // the records of the text, run by run
    } const cases[] = {
        {"<P>x<B>bold</B>y</P>", 0, {{"x", 0, 0, 0}, {"bold", CharStyle::Bold, 0, 0}, {"y", 0, 0, 0}}},
        {"<B><P>x</P></B>y", 1, {{"y", 0, 0, 0}}},
        {"<B><P>x</P></B>y", 0, {{"x", CharStyle::Bold, 0, 0}}},
        {"<H2>Head</H2>tail", 0, {{"Head", 0, 0, 12}}},
        {"<H2>Head</H2>tail", 1, {{"tail", 0, 0, 0}}},
        {"<BLOCKQUOTE><I>q</I></BLOCKQUOTE>", 0, {{"q", CharStyle::IndentedBlock | CharStyle::Italic, 0, 0}}},
        {"<PRE><TT>c</TT></PRE>", 0, {{"c", CharStyle::PreformattedBlock | CharStyle::Teletype, 0, 0}}},
        {"<BLINK><STRONG><SUB>s</SUB></STRONG></BLINK>", 0,
         {{"s", CharStyle::Blink | CharStyle::Strong | CharStyle::Sub, 0, 0}}},
        {"<FONT SIZE=+1>a</FONT>b", 0, {{"a", 0, 0x41, 0}, {"b", 0, 0, 0}}},
        {"<FONT SIZE=2>a<FONT SIZE=4>b</FONT>c</FONT>d", 0,
         {{"a", 0, 0x82, 0}, {"b", 0, 0x84, 0}, {"c", 0, 0x82, 0}, {"d", 0, 0, 0}}},
        {"<FONT SIZE=2><P>a</P></FONT><P>b</P>", 1, {{"b", 0, 0, 0}}},
        {"<FONT SIZE=2><P>a</P></FONT><P>b</P>", 0, {{"a", 0, 0x82, 0}}},
        {"<FONT COLOR=red SIZE=+1>a</FONT>", 1, {{"a", 0, 0, 0}}},
        {"<FONT SIZE=+>a", 0, {{"a", 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        TStorageObjectText& text = TextAt(*root, c.text);
        const auto& records = text.GetCharData();
        std::string chars;
        size_t at = 0;
        for (const Run& run : c.runs) {
            for (const char* p = run.chars; *p; ++p, ++at) {
                SCOPED_TRACE(at);
                // Stops the case before a record past the end is read. The +1 leaves room for the
                // closing character, which is not among the expected ones.
                ASSERT_LT(at + 1, records.size());
                EXPECT_EQ(text.GetString()[at], *p);
                EXPECT_EQ(records[at].styleFlags, run.flags);
                EXPECT_EQ(records[at].sizeCode, run.size);
                EXPECT_EQ(records[at].sizeDelta, run.delta);
                EXPECT_EQ(records[at].element, nullptr);
            }
        }
        // One record more than the characters expected, for the closing character: x, bold and y
        // are six characters and make seven records. Without this check, surplus text at the end
        // would go unseen.
        EXPECT_EQ(at + 1, records.size());
    }
}

TEST_F(ReaderTest, AFontSizeReadsAsItsValueDecodedWhateverItsForm)
{
    // Plain numbers, quoted or not and ended every way a value ends, beside values that hold
    // references or other characters. A tag of nothing but a size leaves no trace in the text;
    // any other is kept whole as markup, as the page wrote it.
    struct {
        const char* font;
        // A number with a plus gives 0x40 plus the number, with a minus 0x20, and alone 0x80, so
        // +1, -2 and 5 are 0x41, 0x22 and 0x85. A sign without digits gives 0, and both 12 and x
        // give 0x81.
        uint8_t size; // of the a it holds
        // Kept are tags with a second attribute, a second SIZE included, and those whose SIZE is
        // empty or has no value. The text they hold then has size 0, even if the tag names a
        // usable one.
        bool kept;
    } const cases[] = {
        {"<FONT SIZE=+1>", 0x41, false},
        {"<FONT SIZE=-2>", 0x22, false},
        {"<FONT SIZE=5>", 0x85, false},
        {"<FONT SIZE=12>", 0x81, false},
        {"<FONT SIZE=\"+3\">", 0x43, false},
        {"<FONT SIZE='4'>", 0x84, false},
        {"<FONT SIZE = -1 >", 0x21, false},
        {"<FONT SIZE=\t2\n>", 0x82, false},
        {"<FONT SIZE=\"+1>", 0x41, false},
        {"<FONT SIZE=+>", 0, false},
        {"<FONT SIZE=&#43;2>", 0x42, false},
        {"<FONT SIZE=\"3&amp;\">", 0x83, false},
        {"<FONT SIZE=+1x>", 0x41, false},
        {"<FONT SIZE=2\">", 0x82, false},
        {"<FONT SIZE=x>", 0x81, false},
        {"<FONT SIZE=>", 0, true},
        {"<FONT SIZE=\"\">", 0, true},
        {"<FONT SIZE>", 0, true},
        {"<FONT SIZE=+1 COLOR=red>", 0, true},
        {"<FONT SIZE=\"2\"COLOR=red>", 0, true},
        {"<FONT SIZE=2 SIZE=3>", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        auto root = Read(std::string(c.font) + "a</FONT>b");
        EXPECT_EQ(Dump(*root), c.kept ? "raw \"" + std::string(c.font) + "\"\nbare \"a\"\nraw \"</FONT>\"\nbare \"b\""
                                      : std::string("bare \"ab\""));
        TStorageObjectText& text = TextAt(*root, c.kept ? 1 : 0);
        ASSERT_GT(text.Length(), 0);
        EXPECT_EQ(text.GetCharData()[0].sizeCode, c.size);
    }
}

TEST_F(ReaderTest, ALongTextWithReferencesAndFoldedBlanksBreaksAtItsLength)
{
    // References, blanks that fold and tags that change the style all meet the length limit
    // somewhere; each full text holds exactly the limit, and together they hold every character.
    std::string body, expected;
    // A round adds 29 characters of source and 9 of text, so 2069 rounds make 18621 characters,
    // enough for two texts. The length limit falls after the "&" of a round, and the second text
    // has to start with the blank that follows.
    for (int i = 0; body.size() < 60000; ++i) {
        body += "caf&eacute;  &amp;\n <B>b</B> ";
        expected += "caf\xE9 & b ";
    }
    auto root = Read("<P>" + body);
    std::string joined;
    const auto& children = root->GetChildren();
    ASSERT_GE(children.size(), 2u);
    for (size_t i = 0; i < children.size(); ++i) {
        auto* text = TStorageObject::AsText(children[i].get());
        ASSERT_NE(text, nullptr);
        if (i + 1 < children.size()) {
            // That is 15000 characters and the closing one. The last text is left out, since it
            // holds whatever remains.
            EXPECT_EQ(text->GetString().size(), 15001u) << i;
        }
        const std::string& s = text->GetString();
        // The closing character is left out here and cut off before joining, since it does not
        // come from the page.
        for (size_t at = 0; at + 1 < s.size(); ++at) {
            // Only the b between the tags is bold.
            EXPECT_EQ(s[at] == 'b', (text->GetCharData()[at].styleFlags & CharStyle::Bold) != 0) << i << ' ' << at;
        }
        joined += s.substr(0, s.size() - 1);
    }
    // The paragraph drops the blank at its very end, while a blank beside the break between two
    // texts stays.
    while (!expected.empty() && expected.back() == ' ')
        expected.pop_back();
    EXPECT_EQ(joined.size(), expected.size());
    EXPECT_TRUE(joined == expected);
}

// With n from 0 to 33, the "&" comes to stand at any position in a block of up to 32 characters.
// After the letters come "&", z and b, which puts the bold b at n + 2: with n at 0 the text is
// "&zb" and the b is at 2.
TEST_F(ReaderTest, MarkupEndsPlainTextWhereverItStandsBeforeTheEndOfThePage)
{
    // Plain text is looked for many characters at a time: markup among the last characters of
    // the page, in any place of a word of them, ends it as anywhere else.
    for (size_t n = 0; n <= 33; ++n) {
        SCOPED_TRACE(n);
        const std::string plain(n, 'a');
        auto root = Read("<P>" + plain + "&amp;z<B>b");
        auto* text = TStorageObject::AsText(root->GetChildren().at(0).get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetString(), plain + "&zb ");
        for (size_t at = 0; at < n + 3; ++at)
            EXPECT_EQ((text->GetCharData()[at].styleFlags & CharStyle::Bold) != 0, at == n + 2) << at;
    }
}

TEST_F(ReaderTest, WhitespaceFoldsWhereverItStandsInARun)
{
    // Runs of text are looked at many characters at a time: whitespace, the escape byte and a
    // blank after a blank, in any place of such a run, near the end of the page or far from it,
    // read as anywhere else.
    struct {
        const char* chars;
        const char* folded;       // outside preformatted text
        // Preformatted text keeps blanks and tabs and turns a line end into a carriage return. The
        // escape byte goes in both kinds, and the blanks around it then count as neighbours: they
        // are one blank outside preformatted text and two inside. The byte 0x01 stays in both.
        const char* preformatted; // where a line end is a line break
    } const cases[] = {
        {"  ", " ", "  "},
        {"\n", " ", "\r"},
        {" \t\n  ", " ", " \t\r  "},
        {"\x1b", "", ""},
        {" \x1b ", " ", "  "},
        {"\x01", "\x01", "\x01"},
    };
    for (const auto& c : cases) {
        // Starts at 1 because whitespace at the start of a paragraph is dropped, not folded. The y
        // after the characters under test does the same at the other end, where a paragraph drops
        // its blanks too.
        for (size_t n = 1; n <= 33; ++n) {
            // The three tails put the run at the end of the page, right before markup, and with
            // forty more characters behind it.
            for (const std::string& tail : {std::string(), std::string("<B>b"), std::string(40, 'z')}) {
                SCOPED_TRACE(testing::Message() << int(c.chars[0]) << ' ' << n << ' ' << tail.size());
                const std::string before(n, 'a');
                const std::string body = before + c.chars + "y" + tail;
                const std::string plain_tail = tail == "<B>b" ? "b" : tail;
                for (const bool pre : {false, true}) {
                    auto root = Read((pre ? "<PRE>" : "<P>") + body);
                    auto* text = TStorageObject::AsText(root->GetChildren().at(0).get());
                    ASSERT_NE(text, nullptr);
                    EXPECT_EQ(text->GetString(), before + (pre ? c.preformatted : c.folded) + "y" + plain_tail + " ");
                }
            }
        }
    }
}

TEST_F(ReaderTest, RepeatedReferencesReadAsEachOneAlone)
{
    // The same name with and without its semicolon, twice each, in one page.
    auto root = Read("<P>&Alpha; &Alpha &Alpha; &Alpha x &eacute &eacute; &eacute");
    auto* text = TStorageObject::AsText(root->GetChildren().at(0).get());
    ASSERT_NE(text, nullptr);
    // With its semicolon &Alpha; is a reference that has no byte, without it plain text, so an
    // answer remembered for one form must not serve the other. &eacute gives the same character
    // either way.
    EXPECT_EQ(text->GetString(), "\x81&Alpha; &Alpha \x81&Alpha; &Alpha x \xE9 \xE9 \xE9 ");

    // More different references than a reading keeps worked out, then the first ones again.
    std::string body, expected;
    for (int i = 0; i < 6000; ++i) {
        // The remainder gives 5000 different references and then the first 1000 again. "&#65x7; "
        // reads as "Ax7; ": the number stops at the x, and the rest, the semicolon included, stays
        // text.
        const std::string n = std::to_string(i % 5000);
        body += "&#65x" + n + "; ";
        expected += "Ax" + n + "; ";
    }
    root = Read("<PRE>" + body + "</PRE>");
    std::string joined;
    for (auto& child : root->GetChildren()) {
        auto* part = TStorageObject::AsText(child.get());
        ASSERT_NE(part, nullptr);
        joined += part->GetString().substr(0, part->GetString().size() - 1);
    }
    EXPECT_TRUE(joined == expected);
}

TEST_F(ReaderTest, ALongTextContinuesWithExactlyTheRest)
{
    struct {
        std::string body;
        const char* open;
        int kind;
    } const cases[] = {
        {std::string(20000, 'x'), "<P>", TextKind::Paragraph},
        {std::string(20000, 'x'), "", TextKind::Bare},
        {[] { std::string s; while (s.size() < 40000) s += "ab "; return s; }(), "<P>", TextKind::Paragraph},
        {[] { std::string s; for (int i = 1; s.size() < 31000; ++i) s += i % 7 ? "w" : "\n  "; return s; }(),
         "<PRE>", TextKind::Preformatted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto root = Read(std::string(c.open) + c.body);
        std::string joined;
        size_t index = 0;
        for (auto& child : root->GetChildren()) {
            auto* text = TStorageObject::AsText(child.get());
            ASSERT_NE(text, nullptr);
            // The rest has to go on as the same kind of text: a second half of a PRE that became a
            // plain paragraph would not be preformatted any more.
            EXPECT_EQ(text->GetStyle(), c.kind);
            EXPECT_LE(text->GetString().size(), 15001u);
            if (++index < root->GetChildren().size()) {
                EXPECT_EQ(text->GetString().size(), 15001u);
            }
            joined += text->GetString().substr(0, text->GetString().size() - 1);
        }
        std::string expected = c.body;
        // Line ends of preformatted text are line breaks.
        if (c.kind == TextKind::Preformatted)
            std::replace(expected.begin(), expected.end(), '\n', '\r');
        // The body of "ab " is 40002 characters long and ends with a blank, which the paragraph
        // drops, so 40001 are expected. The first break, after 15000 characters, also falls right
        // behind a blank, and that one stays.
        if (c.kind == TextKind::Paragraph) {
            while (expected.back() == ' ')
                expected.pop_back();
        }
        EXPECT_EQ(joined.size(), expected.size());
        EXPECT_TRUE(joined == expected);
        // Guards the test itself: with a single text the checks above would pass without a break
        // being met.
        EXPECT_GE(root->GetChildren().size(), 2u);
    }
}

TEST_F(ReaderTest, BodyAttributesFillThePageRoot)
{
    // A colour may be a number with "#" or a name, quoted or not, and the case of a name does not
    // matter. Attributes without a field in the page root go to its extra text in the order met,
    // rewritten as name = "value". The picture's path is joined to the page's folder.
    auto root = Read("<BODY BGCOLOR=#FF0000 TEXT=white LINK=\"#00ff00\" VLINK=navy ALINK=Teal "
                     "onload=\"init()\" BACKGROUND=\"img/back.gif\" CLASS=a>x",
                     "/pages/site/index.htm");
    EXPECT_EQ(root->GetBackgroundColor(), TColor(255, 0, 0));
    EXPECT_EQ(root->GetTextColor(), TColor(255, 255, 255));
    EXPECT_EQ(root->GetLinkColor(), TColor(0, 255, 0));
    EXPECT_EQ(root->GetVisitedLinkColor(), TColor(0, 0, 128));
    EXPECT_EQ(root->GetActiveLinkColor(), TColor(0, 128, 128));
    EXPECT_EQ(root->GetExtraAttributes(), "onload = \"init()\" CLASS = \"a\"");
    EXPECT_EQ(root->GetBackgroundImage().GetPath(), "/pages/site/img/back.gif");
    EXPECT_EQ(root->GetDocumentPath(), "/pages/site/index.htm");
    EXPECT_EQ(Dump(*root), "bare \"x\"");

    auto remote = Read("<BODY BACKGROUND=\"http://example.com/b.gif\">");
    EXPECT_EQ(remote->GetBackgroundImage().GetScheme(), "http");
    EXPECT_EQ(remote->GetBackgroundImage().GetHost(), "example.com");
}

// A META tag is looked for many places at a time: one that gives the charset counts wherever it
// stands, after tags that start like it and after META tags that give none.
TEST(PageCharset, AMetaCharsetCountsWhereverItStands)
{
    using K = TPageCharset::Kind;
    for (size_t before = 0; before < 40; ++before) {
        SCOPED_TRACE(before);
        const std::string filler(before, 'x');
        // Before the tag that counts stand a cut-off "<M", a mark tag and a META without a
        // charset, so a search that gave up after the first near match would miss it.
        EXPECT_EQ(PageCharsetOf(filler + "<M<mark><META NAME=k><meta charset=utf-8>").kind, K::Utf8);
        EXPECT_EQ(PageCharsetOf(filler + "<M<mark><META NAME=k>" + filler).kind, K::Windows1252);
        EXPECT_EQ(PageCharsetOf(filler + "<Meta charset=utf-8").kind, K::Utf8);
    }
}

// Without a META charset, bytes that are UTF-8 make the page UTF-8 wherever they stand: at its
// start or end, between the places the META search looks at together, before and after a META
// that gives no charset.
TEST(PageCharset, Utf8BytesCountWhereverTheyStand)
{
    using K = TPageCharset::Kind;
    for (size_t before = 0; before < 40; ++before) {
        SCOPED_TRACE(before);
        const std::string filler(before, 'x');
        EXPECT_EQ(PageCharsetOf(filler + "caf\xC3\xA9").kind, K::Utf8);
        EXPECT_EQ(PageCharsetOf(filler + "\xC3\xA9" + filler + "<META NAME=k>" + filler).kind, K::Utf8);
        EXPECT_EQ(PageCharsetOf("<META NAME=k>" + filler + "\xC3\xA9" + filler).kind, K::Utf8);
        // Plain ASCII would be valid in both charsets and is taken as Windows-1252. The lone 0xE9
        // in the next check forms no UTF-8 character, so it gives the same answer.
        EXPECT_EQ(PageCharsetOf(filler + "<META NAME=k>" + filler + "<mark>").kind, K::Windows1252);
        EXPECT_EQ(PageCharsetOf(filler + "caf\xE9" + filler).kind, K::Windows1252);
    }
}

// The charset is decided before the page is read: a byte-order mark, else a META charset, else
// bytes that are UTF-8, else Windows-1252; the page's characters are then the program's text.
TEST_F(ReaderTest, PagesAreReadInTheirCharset)
{
    using K = TPageCharset::Kind;
    // A declared charset wins over the bytes: with iso-8859-1 the bytes C3 A9 stay two characters,
    // though as UTF-8 they would be one, and its kind is Windows1252, the same as for an unknown
    // name. One byte that does not fit UTF-8 makes an undeclared page Windows-1252 as a whole. The
    // UTF-16 pages need their length given because they hold zero bytes.
    struct {
        std::string html;
        K kind;
        // A character without a byte in the program's text appears as a marked reference: 0xE8 in
        // ISO-8859-2 is U+010D and becomes the mark and "&#x10D;", while 0xFD keeps its byte.
        std::string tree;
    } const cases[] = {
        {"\xEF\xBB\xBF<P>caf\xC3\xA9 &eacute;</P>", K::Utf8, "P \"caf\xE9 \xE9\""},
        {"<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\"></HEAD><P>\xC3\xA9</P>", K::Utf8,
         "P \"\xE9\""},
        {"<meta charset='utf-8'>\xE2\x99\xA5", K::Utf8, "raw \"<meta charset='utf-8'>\"\nbare \"\x81&#x2665;\""},
        {"<P>caf\xC3\xA9 \xE2\x80\x94</P>", K::Utf8, "P \"caf\xE9 \x97\""},
        {"<P>caf\xC3\xA9 \xE9</P>", K::Windows1252, "P \"caf\xC3\xA9 \xE9\""},
        {"<HEAD><META CONTENT=\"text/html; charset=iso-8859-1\"></HEAD><P>\xC3\xA9</P>", K::Windows1252, "P \"\xC3\xA9\""},
        {"<HEAD><META CONTENT=\"text/html; charset=no-such\"></HEAD><P>\xE8</P>", K::Windows1252, "P \"\xE8\""},
        {"<HEAD><META CONTENT=\"text/html; charset=ISO-8859-2\"></HEAD><P>\xE8" "esk\xFD</P>", K::Other,
         "P \"\x81&#x10D;esk\xFD\""},
        {"<meta charset=windows-1251><P>\xCC\xE8\xF0</P>", K::Other,
         "raw \"<meta charset=windows-1251>\"\nP \"\x81&#x41C;\x81&#x438;\x81&#x440;\""},
        {std::string("\xFF\xFE<\0P\0>\0\xE9\0", 10), K::Utf16LE, "P \"\xE9\""},
        {std::string("\xFE\xFF\0<\0P\0>\x26\x65", 10), K::Utf16BE, "P \"\x81&#x2665;\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        EXPECT_EQ(root->GetCharset().kind, c.kind);
        EXPECT_EQ(Dump(*root), c.tree);
    }
}

TEST_F(ReaderTest, QuietWhileAnyLevelOfAReadingIsAlive)
{
    TStorageObjectMain root(nullptr);
    ASSERT_FALSE(QuietLoading);
    {
        Parse top("<P>x</P>", "", &root, nullptr);
        EXPECT_TRUE(QuietLoading);
        {
            // Made from top, this level goes on with the same input. If its end cleared
            // QuietLoading, the outer level would read the rest no longer quiet, which the check
            // after this block rules out.
            Parse nested(top, &root, tag::FORM);
            EXPECT_EQ(nested.GetRoot(), &root);
            nested.ReadContent();
            EXPECT_TRUE(QuietLoading);
        }
        // The nested level's end leaves the reading quiet.
        EXPECT_TRUE(QuietLoading);
    }
    EXPECT_FALSE(QuietLoading);
}

TEST_F(ReaderTest, NothingMetBetweenRowsOrCellsBecomesAChildOfTheTable)
{
    TStorageObjectMain root(nullptr);
    root.AddChild(std::make_unique<TStorageObjectText>(&root, nullptr, TextKind::Paragraph));
    // AddChild answers the element it took over, so table stays usable while root owns it. The
    // cast relies on that element being the layout just made.
    auto* table = static_cast<TSOLayout*>(root.AddChild(std::make_unique<TSOLayout>(&root, nullptr)));
    Parse top("caption text<!-- c --><SPAN>", "", &root, nullptr);
    {
        Parse table_level(top, table, tag::TABLE);
        {
            // The levels of the table and of the row are both given the table as their root, so
            // what they read could end up inside it. It has to go to the table's parent instead.
            // The row's level ends before the table's level reads on.
            Parse row(table_level, table, tag::TR);
            row.ReadContent();
        }
        table_level.ReadContent();
    }
    EXPECT_TRUE(table->GetChildren().empty());
    // The loose elements stand before the table in the order they were read, but after the
    // paragraph that was there first; the table, "kind 0", stays last.
    EXPECT_EQ(Dump(root), "P \"\"\nbare \"caption text\"\nraw \"<!-- c -->\"\nraw \"<SPAN>\"\nkind 0");
    // Being in the root's list is not enough: each element has to name the root as its parent too.
    for (auto& child : root.GetChildren())
        EXPECT_EQ(child->GetParent(), &root);
}

TEST_F(ReaderTest, LineBreaksAreCharacterThirteenWithTheirElement)
{
    struct {
        const char* html;
        const char* tree;
        // In preformatted text BR and a plain line end both give a line break with the Newline
        // code, so that case expects two. Elsewhere the code comes from CLEAR. A second CLEAR goes
        // to the extra text, and so does one with the word none.
        std::vector<int> clears;         // clear code of each line break, in order
        const char* last_extra = "";     // extra attributes of the last line break
    } const cases[] = {
        {"a<BR>b", "bare \"a\\rb\"", {ClearCode::None}},
        {"<P>a<BR CLEAR=all>b<BR clear=left CLEAR=right>c</P>", "P \"a\\rb\\rc\"", {ClearCode::All, ClearCode::Left},
         "CLEAR = \"right\""},
        {"<P>line<BR></P>", "P \"line\\r\"", {ClearCode::None}},
        {"a<BR>  b", "bare \"a\\r b\"", {ClearCode::None}},
        {"<BR CLEAR=none class=x>", "bare \"\\r\"", {ClearCode::None}, "CLEAR = \"none\" class = \"x\""},
        {"<PRE>a<BR>b\nc</PRE>", "PRE \"a\\rb\\rc\"", {ClearCode::Newline, ClearCode::Newline}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        EXPECT_EQ(Dump(*root), c.tree);
        std::vector<int> clears;
        std::string last_extra;
        for (auto& child : root->GetChildren()) {
            auto* text = TStorageObject::AsText(child.get());
            const std::string& s = text->GetString();
            for (size_t i = 0; i < s.size(); ++i) {
                TStorageObject* element = text->GetCharData()[i].element;
                // Holds both ways: a line break without its element fails, and so does an element
                // on another character. The loop includes the closing character, which has no
                // element either.
                EXPECT_EQ(s[i] == TextChar::LineBreak, element != nullptr);
                if (!element)
                    continue;
                auto* line_break = TStorageObject::AsEOL(element);
                ASSERT_NE(line_break, nullptr);
                EXPECT_EQ(line_break->GetParent(), text);
                clears.push_back(line_break->GetClear());
                last_extra = line_break->GetExtraAttributes();
            }
        }
        EXPECT_EQ(clears, c.clears);
        EXPECT_EQ(last_extra, c.last_extra);
    }
}

TEST_F(ReaderTest, LinksCoverTheirRunOfText)
{
    // A link that covers nothing gets a blank of its own, shown as "[ ]", and the blanks beside it
    // fold into that one, so an empty target between x and y gives "x[ ]y". A link ends at its end
    // tag, at the next A or at a new block, whichever comes first.
    const TreeCase cases[] = {
        {"<P>See <A HREF=\"other.htm\">the page</A> now</P>", "P \"See [the page] now\""},
        {"<A NAME=top></A>text", "bare \"[ ]text\""},
        {"x <A NAME=t></A> y", "bare \"x[ ]y\""},
        {"<A HREF=a>one</A><A HREF=b>two</A>", "bare \"[one][two]\""},
        {"<A HREF=a>one<A HREF=b>two</A>", "bare \"[one][two]\""},
        {"<A HREF=a>open<P>next</P>", "bare \"[open]\"\nP \"next\""},
        {"<A HREF=a><P>next</P></A>", "bare \"[ ]\"\nP \"next\""},
        {"<P><A HREF=a><B>bold</B> link</A></P>", "P \"[bold link]\""},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        EXPECT_EQ(Dump(*root), c.tree);
    }
}

TEST_F(ReaderTest, LinkAttributes)
{
    TTestView view;
    auto root = Read("<A HREF='x.htm?a=1&amp;b=2' NAME=\"a&amp;b\" TARGET=_blank HREF=y.htm>q</A>"
                     "<a name=first name=second>r</a>",
                     "/pages/site/index.htm", &view);
    TStorageObjectText& text = TextAt(*root, 0);
    auto* link = TStorageObject::AsAnchor(text.GetCharData()[0].anchor);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetParent(), &text);
    // HREF keeps its references as written, while NAME is decoded: "a&amp;b" becomes "a&b".
    EXPECT_EQ(link->GetPath(), "x.htm?a=1&amp;b=2");
    EXPECT_EQ(link->GetName(), "a&b");
    EXPECT_EQ(link->GetExtraAttributes(), "TARGET = \"_blank\" HREF = \"y.htm\"");
    auto* target = TStorageObject::AsAnchor(text.GetCharData()[1].anchor);
    ASSERT_NE(target, nullptr);
    // A second NAME replaces the first, unlike a second HREF, which goes to the extra text.
    // Without an HREF the anchor is no link.
    EXPECT_EQ(target->GetName(), "second");
    EXPECT_FALSE(target->IsLink());

    // Without a view the names are kept all the same.
    auto viewless = Read("<A NAME=top>t</A>");
    EXPECT_EQ(TStorageObject::AsAnchor(TextAt(*viewless, 0).GetCharData()[0].anchor)->GetName(), "top");
}

TEST_F(ReaderTest, AParagraphWithARulePictureIsAPictureRule)
{
    // The marker turns the paragraph into a rule, and the picture after it is taken as part of
    // that rule, the line end between them too, so only "after" is left as text. The first width
    // counts; the second goes to the extra text.
    auto root = Read("<P QVAT_FANCYRULE=\"rules/line.gif\" QVAT_FANCYRULE_WIDTH=300 QVAT_FANCYRULE_HEIGHT=8 ALIGN=center "
                     "QVAT_FANCYRULE_WIDTH=5 id=r>\n<IMG SRC=\"rules/line.gif\" WIDTH=300 HEIGHT=8>after"
                     "<P CLASS=x qvat_fancyrule='/art/dots.gif'><B>bold</B>");
    EXPECT_EQ(Dump(*root), "center kind 1\nbare \"after\"\nkind 1\nbare \"bold\"");
    auto* rule = TStorageObject::AsHR(root->GetChildren()[0].get());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetRuleType(), RuleValue::Picture);
    EXPECT_EQ(rule->GetImage()->GetPath(), "/pages/site/rules/line.gif");
    EXPECT_EQ(rule->GetRuleWidth(), 300);
    EXPECT_EQ(rule->GetRuleSize(), 8);
    EXPECT_EQ(rule->GetAlign(), RuleValue::Center);
    EXPECT_EQ(rule->GetExtraAttributes(), "QVAT_FANCYRULE_WIDTH = \"5\" id = \"r\"");

    // Attributes before the marker stay with the rule; a tag after it that is no picture is read.
    auto* second = TStorageObject::AsHR(root->GetChildren()[2].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetImage()->GetPath(), "/art/dots.gif");
    EXPECT_EQ(second->GetExtraAttributes(), "CLASS = \"x\"");
    // The B tag after the second rule stands where its picture could be. It is not one, so it is
    // read as usual and the text is bold.
    EXPECT_EQ(TextAt(*root, 3).GetCharData()[0].styleFlags, CharStyle::Bold);
}

TEST_F(ReaderTest, FormFieldsSitInTheirTextAsOneCharacter)
{
    // Text fields, boxes and text areas become a character, while image and file inputs stay raw
    // markup. TEXTAREA takes its content along, so just "after" follows it.
    const TreeCase trees[] = {
        {"<P>Name: <INPUT TYPE=text NAME=n></P>", "P \"Name: \\e\""},
        {"<INPUT TYPE=checkbox> <INPUT TYPE=radio>", "bare \"\\e \\e\""},
        {"<INPUT TYPE=image SRC=go.gif>", "raw \"<INPUT TYPE=image SRC=go.gif>\""},
        {"a <INPUT TYPE=file NAME=f> b", "bare \"a\"\nraw \" <INPUT TYPE=file NAME=f> \"\nbare \"b\""},
        {"<TEXTAREA NAME=t>x</TEXTAREA>after", "bare \"\\eafter\""},
    };
    for (const TreeCase& c : trees) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        EXPECT_EQ(Dump(*root), c.tree);
    }

    auto root = Read("<INPUT TYPE=text NAME=n VALUE=\"a &amp; b\" SIZE=20 MAXLENGTH=40 ALIGN=middle onclick=x>"
                     "<INPUT TYPE=checkbox TYPE=radio CHECKED CHECKED>"
                     "<TEXTAREA NAME=t ROWS=4 COLS=30 WRAP=soft>line <B>1</B>\nline 2</TEXTAREA>"
                     "<TEXTAREA>open");
    TStorageObjectText& text = TextAt(*root, 0);
    ASSERT_EQ(Chars(text), "\\e\\e\\e\\e");
    auto field = [&](int i) { return TStorageObject::AsInput(text.GetCharData()[i].element); };
    ASSERT_NE(field(0), nullptr);
    EXPECT_EQ(field(0)->GetParent(), &text);
    EXPECT_EQ(field(0)->GetFieldForm(), nullptr);
    EXPECT_EQ(field(0)->GetInputType(), FieldType::Text);
    EXPECT_EQ(field(0)->GetName(), "n");
    EXPECT_EQ(field(0)->GetValue(), "a & b");
    EXPECT_EQ(field(0)->GetFieldSize(), 20);
    EXPECT_EQ(field(0)->GetMaxLength(), 40);
    EXPECT_EQ(field(0)->GetAlign(), 2);
    EXPECT_EQ(field(0)->GetExtraAttributes(), "onclick = \"x\"");
    EXPECT_EQ(field(1)->GetInputType(), FieldType::Checkbox);
    EXPECT_EQ(field(1)->GetChecked(), 1);
    // The first TYPE and the first CHECKED count; the repeated ones go to the extra text, CHECKED
    // as a bare word.
    EXPECT_EQ(field(1)->GetExtraAttributes(), "TYPE = \"radio\" CHECKED");
    EXPECT_EQ(field(2)->GetInputType(), FieldType::TextArea);
    EXPECT_EQ(field(2)->GetName(), "t");
    // A text area keeps its measures in the fields of the other kinds: ROWS is in the field size
    // and COLS in the maximum length.
    EXPECT_EQ(field(2)->GetFieldSize(), 4);
    EXPECT_EQ(field(2)->GetMaxLength(), 30);
    // The content is raw text, so tags stay in it, and a line end becomes a carriage return and a
    // line feed.
    EXPECT_EQ(field(2)->GetValue(), "line <B>1</B>\r\nline 2");
    EXPECT_EQ(field(2)->GetExtraAttributes(), "WRAP = \"soft\"");
    EXPECT_EQ(field(3)->GetValue(), "open");
}

TEST_F(ReaderTest, ImagesSitInTheirTextAsOneCharacter)
{
    const TreeCase trees[] = {
        {"<P>x <IMG SRC=a.gif> y</P>", "P \"x \\e y\""},
        {"<IMG SRC=a.gif><IMG SRC=b.gif>", "bare \"\\e\\e\""},
        {"<IMG SRC=b.gif QVAT_FANCYBULLET>text", "bare \"text\""},
        {"<A HREF=x><IMG SRC=a.gif></A>", "bare \"[\\e]\""},
    };
    for (const TreeCase& c : trees) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        EXPECT_EQ(Dump(*root), c.tree);
    }

    TTestView view;
    auto root = Read("<IMG SRC=a.gif ALT=\"An &amp; B\" WIDTH=10 HEIGHT=50% BORDER=0 ALIGN=left ISMAP usemap=#m "
                     "WIDTH=12 SRC=\"img\\b.gif\">"
                     "<A HREF=x><IMG SRC=\"http://example.com/c.gif\"></A><A NAME=t><IMG SRC=/abs/d.gif></A>"
                     "<IMG SRC=e.gif QVAT_COUNTER><IMG SRC=f.gif QVAT_CUSTOMBUTTON>",
                     "/pages/site/index.htm", &view);
    TStorageObjectText& text = TextAt(*root, 0);
    // The brackets mark links and are no characters, so the five pictures are at places 0 to 4, as
    // the calls of image below expect.
    ASSERT_EQ(Chars(text), "\\e[\\e][\\e]\\e\\e");
    auto image = [&](int i) { return TStorageObject::AsImage(text.GetCharData()[i].element); };
    ASSERT_NE(image(0), nullptr);
    EXPECT_EQ(image(0)->GetParent(), &text);
    // The last SRC counts and is joined to the page's folder with its backslash turned, while a
    // second WIDTH leaves the first in force and goes to the extra text.
    EXPECT_EQ(image(0)->GetPath(), "/pages/site/img/b.gif");
    EXPECT_EQ(image(0)->GetAltText(), "An & B");
    EXPECT_EQ(image(0)->GetWidth(), 10);
    // A height in percent is not stored as a number: the field stays at -1 and "50%" is kept in
    // the extra text.
    EXPECT_EQ(image(0)->GetHeight(), -1);
    EXPECT_EQ(image(0)->GetBorder(), 0);
    EXPECT_EQ(image(0)->GetAlign(), ImageAlign::Left);
    EXPECT_EQ(image(0)->GetIsMap(), 1);
    EXPECT_EQ(image(0)->GetExtraAttributes(), "HEIGHT = \"50%\" usemap = \"#m\" WIDTH = \"12\"");
    // The value depends on the anchor around the picture: there is none here, an A with HREF for
    // image 1 and an A with only a NAME for image 2.
    EXPECT_EQ(image(0)->GetImageFlagA(), ImageAnchor::None);
    EXPECT_EQ(image(1)->GetScheme(), "http");
    EXPECT_EQ(image(1)->GetImageFlagA(), ImageAnchor::Link);
    EXPECT_EQ(image(2)->GetPath(), "/abs/d.gif");
    EXPECT_EQ(image(2)->GetImageFlagA(), ImageAnchor::Target);
    EXPECT_EQ(image(3)->GetImageKind(), ikCounter);
    // Of the five pictures one has the counter marker, and reading it raised the view's count to
    // one.
    EXPECT_EQ(view.GetCounterCount(), 1);
    EXPECT_EQ(image(4)->GetImageKind(), ikCustomButton);
}
