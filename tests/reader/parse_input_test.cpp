// The reader's characters, tokens and attribute values, read from strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "model/url.h"
#include "reader/char_source.h"
#include "reader/parse.h"

namespace {

// A level that only reads tokens: it has no page root to fill.
struct Reading {
    explicit Reading(const std::string& bytes, const std::string& page = "/pages/site/index.htm")
        : level(bytes, page, nullptr, nullptr)
    {
    }
    // Reads through the level, so characters put back come out before the rest of the input.
    // Reading uses the input up, which is why a case asks for the rest last, after its other
    // checks of the same level.
    std::string Rest()
    {
        std::string rest;
        for (int c = level.GetChar(); c != Parse::EndOfInput; c = level.GetChar())
            rest += char(c);
        return rest;
    }
    Parse level;
};

std::string Drain(TCharSource& s)
{
    std::string out;
    for (int c = s.Get(); c != TCharSource::EndOfInput; c = s.Get())
        out += char(c);
    return out;
}

// A stream buffer that hands its characters out a few at a time and tells nothing of what waits.
class TTrickleBuffer : public std::streambuf {
public:
    explicit TTrickleBuffer(std::string text) : text_(std::move(text)) { }

protected:
    // The stream calls this when it has used up the characters handed out so far. A text of ten
    // characters arrives as seven, then three, and the third call answers the end; an empty text
    // answers it at the first call.
    int_type underflow() override
    {
        if (at_ == text_.size())
            return traits_type::eof();
        char* from = text_.data() + at_;
        const size_t count = std::min<size_t>(7, text_.size() - at_);
        setg(from, from, from + count);
        at_ += count;
        // to_int_type turns the byte 0xFF into 255. Returned as a plain char it could pass for the
        // end, and the texts of the test hold that byte.
        return traits_type::to_int_type(*from);
    }
    std::streamsize showmanyc() override { return 0; }

private:
    std::string text_;
    size_t at_ = 0;
};

} // namespace

// A stream is read whole whether it tells its size at once or hands its characters out bit by bit.
TEST(CharSource, AStreamIsReadWhole)
{
    std::string large(100001, 'a');
    // 97 and 256 share no factor, so the 1031 places written go through all 256 byte values, zero
    // and 0xFF included. Code that took the text for a zero-ended string would stop early.
    for (size_t i = 0; i < large.size(); i += 97)
        large[i] = char(i % 256);
    for (const std::string& text : {std::string(), std::string("x"), std::string("\0\xFF<P>\r\n", 6), large}) {
        SCOPED_TRACE(text.size());
        std::istringstream told(text);
        EXPECT_TRUE(ReadWholeStream(told) == text);
        TTrickleBuffer trickle(text);
        std::istream untold(&trickle);
        EXPECT_TRUE(ReadWholeStream(untold) == text);
    }
    std::istream none(nullptr);
    EXPECT_EQ(ReadWholeStream(none), "");
}

// A carriage return with the line feed after it becomes one line feed, and one on its own becomes
// a line feed too. The order matters: a line feed before a carriage return makes two line ends. A
// carriage return that ends the input needs no character after it.
TEST(CharSource, FoldsLineEndsAndKeepsEveryByte)
{
    struct {
        std::string in, out;
    } const cases[] = {
        {"a\r\nb\rc\n\rd", "a\nb\nc\n\nd"},
        {"\r\r\n\n", "\n\n\n"},
        {"x\r", "x\n"},
        {std::string("\xFF\x00z", 3), std::string("\xFF\x00z", 3)},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        TCharSource s(c.in);
        EXPECT_EQ(Drain(s), c.out);
        EXPECT_EQ(s.Get(), TCharSource::EndOfInput);
    }
}

// What is put back last is read first, while the characters inside one text keep their order: x
// and then "<TD" read as "<TDx", followed by the y and z not yet read.
TEST(CharSource, PutBackCharactersComeFirstInOrder)
{
    TCharSource s("xyz");
    EXPECT_EQ(s.Get(), 'x');
    s.Unget('x');
    s.Unget("<TD");
    // Putting back the end marker adds nothing, so code that reads one character too far can hand
    // back whatever it got without a test for the end.
    s.Unget(TCharSource::EndOfInput);
    EXPECT_EQ(Drain(s), "<TDxyz");
    s.Unget(255);
    EXPECT_EQ(s.Get(), 255);
}

TEST(CharSource, PutBackTextMatchingWhatWasReadKeepsTheOrder)
{
    // Characters put back may be the ones just read, other ones, or both in turn: Get answers
    // them in the order they were put back, then the input where it stopped.
    struct Step {
        int reads;                    // characters read before putting back
        std::vector<std::string> put; // put back in this order
        std::string rest;             // everything Get answers afterwards
    } const cases[] = {
        {3, {"c", "b"}, "bcdef"},
        {3, {"bc"}, "bcdef"},
        {3, {"x", "c"}, "cxdef"},
        {3, {"c", "x"}, "xcdef"},
        {2, {"zab"}, "zabcdef"},
        {2, {"b", "b"}, "bbcdef"},
        {6, {"f", "ef", "d"}, "deff"},
        {0, {"a"}, "aabcdef"},
    };
    // After six reads the whole text is gone; "f", "ef" and "d" are put back in turn, and the last
    // one comes first, giving "deff". After two reads, the first "b" is the character just read
    // and the second is not, yet both are answered before "cdef".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        TCharSource s("abcdef");
        for (int i = 0; i < c.reads; ++i)
            s.Get();
        for (const std::string& text : c.put) {
            if (text.size() == 1)
                s.Unget(static_cast<unsigned char>(text[0]));
            else
                s.Unget(text);
        }
        EXPECT_EQ(Drain(s), c.rest);
        EXPECT_EQ(s.Get(), TCharSource::EndOfInput);
    }
}

TEST(ParseTokens, NamesStopAtTheirEndAndLeaveIt)
{
    Reading r("TD width=5>rest");
    std::string spill;
    EXPECT_EQ(r.level.ReadTagName(spill), "TD");
    r.level.SkipSpace();
    std::string attr;
    r.level.ReadAttrName(attr);
    EXPECT_EQ(attr, "width");
    EXPECT_EQ(r.Rest(), "=5>rest");

    Reading slash("BR/>x");
    EXPECT_EQ(slash.level.ReadTagName(spill), "BR/");
    EXPECT_EQ(slash.Rest(), ">x");

    // A name put back, whole or in part, reads the same.
    for (const char* back : {"TD", "T", "TD width"}) {
        SCOPED_TRACE(back);
        Reading put_back(std::string("TD width=5>rest").substr(std::string(back).size()));
        put_back.level.State().source.Unget(back);
        EXPECT_EQ(put_back.level.ReadTagName(spill), "TD");
        EXPECT_EQ(put_back.Rest(), " width=5>rest");
    }
}

// A value ends at the first ">" even between quotes, so a quoted a>b gives a and leaves the rest
// as text. A closing quote is used up but not the blank after it; the blank that ends an unquoted
// value is used up too.
TEST(ParseTokens, AttributeValues)
{
    struct {
        const char* in;        // what follows the attribute's name
        const char* decoded;
        const char* raw;
        // Tells a value that is empty from one that is missing: with "= >" it is true, with "
        // ISMAP>" false. In the second case the blanks are used up and ISMAP stays to be read as
        // the next name.
        bool assigned;
        const char* rest;      // what the tag goes on with
    } const cases[] = {
        {"=\"a>b\" c>", "a", "a", true, ">b\" c>"},
        {" = 'x y' z>", "x y", "x y", true, " z>"},
        {"=abc def>", "abc", "abc", true, "def>"},
        {"=abc>", "abc", "abc", true, ">"},
        {" ISMAP>", "", "", false, "ISMAP>"},
        {">", "", "", false, ">"},
        {"=\"\">", "", "", true, ">"},
        {"= >", "", "", true, ">"},
        {"=\"AT&T\">", "AT&T", "AT&T", true, ">"},
        {"=\"&amp;&lt;&gt\">", "&<>", "&amp;&lt;&gt", true, ">"},
        {"=\"say &quot\">", "say \"", "say &quot", true, ">"},
        {"=&amp>", "&", "&amp", true, ">"},
        {"=\"a&nbsp;b\">", "a\xA0" "b", "a&nbsp;b", true, ">"},
        {"=\"&#65;&#x42;&bogus;\">", "AB&bogus;", "&#65;&#x42;&bogus;", true, ">"},
        {"=\"& &# &\">", "& &# &", "& &# &", true, ">"},
        {"=\"open", "open", "open", true, ""},
        {"='it\"s'>", "it\"s", "it\"s", true, ">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Reading decoded(c.in);
        std::string value = "pre:";
        decoded.level.ReadAttrValue(value);
        EXPECT_EQ(value, std::string("pre:") + c.decoded);
        EXPECT_EQ(decoded.Rest(), c.rest);

        Reading raw(c.in);
        const TAttrSource source = raw.level.ReadAttrSource();
        EXPECT_EQ(source.raw, c.raw);
        EXPECT_EQ(source.assigned, c.assigned);

        // Characters put back are read by the same rules as those of the page.
        Reading put_back("");
        put_back.level.State().source.Unget(c.in);
        const TAttrSource again = put_back.level.ReadAttrSource();
        EXPECT_EQ(again.raw, c.raw);
        EXPECT_EQ(again.assigned, c.assigned);
        EXPECT_EQ(put_back.Rest(), c.rest);
    }
}

// The next attribute's name, read where the page's characters stand or from characters put back.
TEST(ParseTokens, NextAttributeNames)
{
    struct {
        const char* in;
        // False means that the tag or the input is over, and a ">" met there is used up. True does
        // not promise a name: with " =5>" the name is empty, and "=5>" still waits.
        bool named;
        const char* name;
        const char* rest;
    } const cases[] = {
        {" width=5>x", true, "width", "=5>x"}, {"\n\tALT >x", true, "ALT", " >x"}, {"  >x", false, "", "x"},
        {">", false, "", ""}, {"   ", false, "", ""}, {"", false, "", ""}, {" =5>", true, "", "=5>"},
        {"ISMAP", true, "ISMAP", ""}, {"a\"b=1>", true, "a\"b", "=1>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        for (const bool put_back : {false, true}) {
            Reading r(put_back ? "" : c.in);
            if (put_back)
                r.level.State().source.Unget(c.in);
            std::string name = "pre:";
            EXPECT_EQ(r.level.NextAttrName(name), c.named);
            EXPECT_EQ(name, std::string("pre:") + c.name);
            EXPECT_EQ(r.Rest(), c.rest);
        }
    }
}

// A character without a byte keeps its reference, marked, as the page wrote it; one that arrived
// so from the page's charset is not decoded again.
TEST(ParseTokens, ReferencesBeyondTheSetAreKept)
{
    // The byte 0x81 marks a kept reference. "&#9829" gains the semicolon it lacked, "&eacute;" has
    // a byte and becomes it, the reference already marked gets no second mark, and "&Hearts;" is
    // no known name, so it stays plain text without a mark.
    Reading r("=\"I &hearts; &#x2665; &#9829 &eacute; \x81&#x10D; &Hearts;\">");
    std::string value;
    r.level.ReadAttrValue(value);
    EXPECT_EQ(value, "I \x81&hearts; \x81&#x2665; \x81&#9829; \xE9 \x81&#x10D; &Hearts;");
}

TEST(ParseTokens, ReferencesInText)
{
    struct {
        const char* in; // after the ampersand
        const char* text;
        bool semicolon;
        const char* stands_for;
        const char* rest;
    } const cases[] = {
        {"amp;x", "&amp", true, "&", "x"},
        {"lt<b>", "&lt", false, "<", "<b>"},
        {"T rest", "&T", false, "&T", " rest"},
        {"T;x", "&T", true, "&T;", "x"},
        {" x", "&", false, "&", " x"},
        {"#169;", "&#169", true, "\xA9", ""},
        {"#;", "&#", true, "&#;", ""},
        {"eacute,", "&eacute", false, "\xE9", ","},
        {"Eacute", "&Eacute", false, "\xC9", ""},
        {"nbsp;", "&nbsp", true, "\xA0", ""},
        {"yuml\"", "&yuml", false, "\xFF", "\""},
        {"hearts;x", "&hearts", true, "\x81&hearts;", "x"},
        {"#x2665 x", "&#x2665", false, "\x81&#x2665;", " x"},
        // Without ";" only the older names are references, as browsers read them.
        {"hearts x", "&hearts", false, "&hearts", " x"},
        {"Alpha=XX", "&Alpha", false, "&Alpha", "=XX"},
        {"AElig=XX", "&AElig", false, "\xC6", "=XX"},
        // What follows a number's digits stays text.
        {"#9829x;", "&#9829x", true, "\x81&#9829;x;", ""},
        {"#169x y", "&#169x", false, "\xA9x", " y"},
        {"#150;", "&#150", true, "\x96", ""},
        {"#13;", "&#13", true, "\x81&#13;", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Reading r(c.in);
        std::string text;
        // ReadEntity hands over the ampersand and the key without the semicolon, and says apart
        // whether one was read. ReferenceText needs both: "&hearts" stands for a character with
        // the semicolon and stays text without it, and "&T" gets its semicolon back only if the
        // page had one.
        EXPECT_EQ(r.level.ReadEntity(text), c.semicolon);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(r.level.ReferenceText(text, c.semicolon), c.stands_for);
        EXPECT_EQ(r.Rest(), c.rest);
    }
}

// A reference reads the same from the page's text, from characters put back, and again once it
// is known from before.
TEST(ParseTokens, AReferenceReadsTheSameWhereverItsCharactersWait)
{
    struct {
        const char* in; // after the ampersand
        const char* stands_for;
        const char* rest;
    } const cases[] = {
        {"amp;x", "&", "x"},
        {"T rest", "&T", " rest"},
        {"T;x", "&T;", "x"},
        {" x", "&", " x"},
        {"", "&", ""},
        {"#169x y", "\xA9x", " y"},
        {"hearts;x", "\x81&hearts;", "x"},
        // What could go on a key past its end is left.
        {"amp;;x", "&", ";x"},
        {"#65#6;", "A", "#6;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Reading twice(std::string(c.in) + "|" + c.in);
        EXPECT_EQ(twice.level.ReadReference(), c.stands_for);
        while (twice.level.GetChar() != '|') {
        }
        EXPECT_EQ(twice.level.ReadReference(), c.stands_for);
        EXPECT_EQ(twice.Rest(), c.rest);

        Reading put_back("");
        put_back.level.State().source.Unget(c.in);
        EXPECT_EQ(put_back.level.ReadReference(), c.stands_for);
        EXPECT_EQ(put_back.Rest(), c.rest);
    }
    // A key begun by characters put back goes on in the page's text.
    Reading split("p;;x");
    split.level.State().source.Unget("am");
    EXPECT_EQ(split.level.ReadReference(), "&");
    EXPECT_EQ(split.Rest(), ";x");
}

TEST(ParseTokens, SkippingAndCollectingTags)
{
    Reading skip("  CLASS=x id=\"y\">after");
    std::string collected;
    // The collected text loses the blanks in front and the ">", though the ">" is used up.
    // ReadTagRest below instead appends all it reads, the ">" included, and adds one if the input
    // ends before it.
    skip.level.SkipTag(&collected);
    EXPECT_EQ(collected, "CLASS=x id=\"y\"");
    EXPECT_EQ(skip.Rest(), "after");

    Reading rest(" a=b>c");
    std::string text = "<SPAN";
    rest.level.ReadTagRest(text);
    EXPECT_EQ(text, "<SPAN a=b>");
    EXPECT_EQ(rest.Rest(), "c");

    Reading open(" unclosed");
    std::string tag = "<X";
    open.level.ReadTagRest(tag);
    EXPECT_EQ(tag, "<X unclosed>");
}

// The name in the end tag matches whatever its case and may have blanks after it, but it has to be
// whole: "scripty" does not end a script. At the end of the input "</TITL" is still text, while
// "</TITLE" counts as the end tag although its ">" is missing.
TEST(ParseTokens, RawTextUpToItsEndTag)
{
    struct {
        const char* in;
        const char* name;
        const char* text;
        const char* end_tag;
        const char* rest;
    } const cases[] = {
        {"a <B>b</B>\nc</TEXTAREA>d", "TEXTAREA", "a <B>b</B>\nc", "</TEXTAREA>", "d"},
        {"x</textarea >y", "TEXTAREA", "x", "</textarea >", "y"},
        {"if (a<b && c</d) x<</script>z", "script", "if (a<b && c</d) x<", "</script>", "z"},
        {"<!-- </scripty> -->\n</SCRIPT\n>", "SCRIPT", "<!-- </scripty> -->\n", "</SCRIPT\n>", ""},
        {"Title &amp; more", "TITLE", "Title &amp; more", "", ""},
        {"ends in </TITL", "TITLE", "ends in </TITL", "", ""},
        {"t</TITLE", "TITLE", "t", "</TITLE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Reading r(c.in);
        std::string text, end_tag;
        r.level.ReadRawUntil(text, c.name, &end_tag);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(end_tag, c.end_tag);
        EXPECT_EQ(r.Rest(), c.rest);
    }
}

TEST(ParseTokens, StripControlsKeepsBlanks)
{
    std::string t = "My\n  page\ttitle\r";
    // Line ends and tabs are taken out, not replaced by a blank, so "page" and "title" run
    // together while the two blanks after "My" stay.
    Parse::StripControls(t);
    EXPECT_EQ(t, "My  pagetitle");
}

TEST(ParseAttributes, UnknownAttributesKeepTheirSourceText)
{
    struct {
        const char* before; // extra text already there
        const char* name;
        const char* in;
        const char* after;
    } const cases[] = {
        {"", "onclick", "='go(\"x\")'>", "onclick = 'go(\"x\")'"},
        {"CLASS = \"a\"", "style", "='color:red'>", "CLASS = \"a\" style = \"color:red\""},
        {"", "title", "=\"Fish &amp; &quot;chips&quot;\">", "title = \"Fish &amp; &quot;chips&quot;\""},
        {"", "alt", "=\"\">", "alt = \"\""},
        {"", "nowrap", ">", "nowrap"},
        {"", "odd", "=a\"b'c>", "odd = \"a&quot;b'c\""},
        {"", "WIDTH", "= 50 >", "WIDTH = \"50\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Reading r(c.in);
        std::string extra = c.before;
        // The raw value is kept, so references stay as written. It goes between double quotes, or
        // single ones if it holds double quotes; with both kinds inside, as in a"b'c, double
        // quotes are used and the inner one becomes &quot;. A word without a value stays a bare
        // word.
        r.level.KeepExtraAttr(extra, c.name);
        EXPECT_EQ(extra, c.after);
    }
}

TEST(ParseAttributes, AFieldAlreadySetKeepsItsValue)
{
    Reading r("=10 WIDTH=20 ALIGN=left ALIGN=right ALT=\"a\" ALT=b HREF=x.htm HREF=y.htm>");
    std::string extra, name, alt;
    // -1 stands for a number or code not yet set; for the text and the link, a fresh empty one
    // does. The reads answer true if the field was free, and otherwise send the attribute to the
    // extra text and answer false.
    int32_t width = -1, align = -1;
    TURL link;
    auto next = [&] { name.clear(); r.level.SkipSpace(); r.level.ReadAttrName(name); };
    EXPECT_TRUE(r.level.ReadIntAttr(extra, width, "WIDTH"));
    next();
    EXPECT_FALSE(r.level.ReadIntAttr(extra, width, "WIDTH"));
    next();
    EXPECT_TRUE(r.level.ReadAlign(extra, align, "ALIGN"));
    next();
    EXPECT_FALSE(r.level.ReadAlign(extra, align, "ALIGN"));
    next();
    EXPECT_TRUE(r.level.ReadStringAttr(extra, alt, "ALT"));
    next();
    EXPECT_FALSE(r.level.ReadStringAttr(extra, alt, "ALT"));
    next();
    EXPECT_TRUE(r.level.ReadUrlAttr(extra, link, "HREF"));
    next();
    EXPECT_FALSE(r.level.ReadUrlAttr(extra, link, "HREF"));
    EXPECT_EQ(width, 10);
    EXPECT_EQ(align, 4);
    EXPECT_EQ(alt, "a");
    EXPECT_EQ(link.GetPath(), "x.htm");
    EXPECT_EQ(extra, "WIDTH = \"20\" ALIGN = \"right\" ALT = \"b\" HREF = \"y.htm\"");
    EXPECT_EQ(r.Rest(), ">");
}

TEST(ParseAttributes, UnknownWordsLeaveACodeUnset)
{
    Reading r("=sideways TYPE=circle>");
    std::string extra, name;
    int32_t align = -1, style = -1;
    // True means only that the field was free, not that the word was understood: "sideways" leaves
    // the code at -1 and adds nothing to the extra text.
    EXPECT_TRUE(r.level.ReadAlign(extra, align, "ALIGN"));
    EXPECT_EQ(align, -1);
    r.level.SkipSpace();
    r.level.ReadAttrName(name);
    EXPECT_TRUE(r.level.ReadListType(extra, style, "TYPE"));
    EXPECT_EQ(style, 2);
    EXPECT_EQ(extra, "");
}

TEST(ParseAttributes, Numbers)
{
    struct {
        const char* text;
        int32_t n;
    } const cases[] = {
        {"42", 42}, {"  -7px", -7}, {"+3", 3}, {"", 0}, {"abc", 0}, {"50%", 50}, {"-", 0},
        {"99999999999999", INT32_MAX}, {"-99999999999999", INT32_MIN}, {"1 2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Leading blanks and a sign are accepted, then digits up to the first other character: "
        // -7px" is -7 and "1 2" is 1. Without digits the answer is 0, and a number too large stops
        // at the limit of its sign.
        EXPECT_EQ(Parse::ParseNumber(c.text), c.n);
    }
}

TEST(ParseAttributes, FilesAreJoinedToThePageFolderUnlessAbsolute)
{
    struct {
        const char* value;
        const char* file;
    } const cases[] = {
        {"pic.gif", "/pages/site/pic.gif"},
        {"img\\dot.gif", "/pages/site/img/dot.gif"},
        {"../up.gif", "/pages/up.gif"},
        {"/var/www/a.gif", "/var/www/a.gif"},
        {"http://example.com/a.gif", "http://example.com/a.gif"},
        {"file:///tmp/a.gif", "file:///tmp/a.gif"},
        {"C:\\web\\a.gif", "C:/web/a.gif"},
        {"C|/web/a.gif", "C|/web/a.gif"},
        {"", ""},
    };
    Reading r("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Backslashes turn into slashes and ".." is worked out, so "../up.gif" from /pages/site is
        // "/pages/up.gif". A leading slash, a scheme or a drive letter with ":" or "|" makes the
        // name absolute. An empty name stays empty and does not become the folder.
        EXPECT_EQ(r.level.PageFile(c.value), c.file);
    }
    Reading without_page("", "");
    EXPECT_EQ(without_page.level.PageFile("pic.gif"), "pic.gif");

    // A folder longer than any fixed buffer is joined whole.
    const std::string deep = "/" + std::string(600, 'd') + "/page.htm";
    Reading long_path("", deep);
    EXPECT_EQ(long_path.level.PageFile("pic.gif"), "/" + std::string(600, 'd') + "/pic.gif");
}
