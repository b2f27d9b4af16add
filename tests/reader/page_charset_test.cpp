// Pages through the reader and the writer in their charsets and at their edges: what a page holds
// beyond the 8-bit set comes back as the browser showed it, and a page cut off anywhere is read
// and written to a fixed point.
#include <gtest/gtest.h>

#include <string>

#include "model/storage_object_main.h"
#include "tests/reader/reader_fixture.h"
#include "text/storage_object_text.h"

namespace {

class PageCharsetTest : public ReaderTest {
protected:
    // The page read and written once.
    static std::string Saved(const std::string& html)
    {
        auto root = Read(html);
        return Write(*root, "/pages/site/");
    }
};

// References in text, in a title and in an attribute value: a character the set holds becomes its
// byte, written as the writers write it; one it does not hold goes back as the page wrote it.
TEST_F(PageCharsetTest, ReferencesComeBackAsTheBrowserShowedThem)
{
    struct {
        const char* source;
        const char* written;
    } const cases[] = {
        {"<P>&deg; &frac12; &middot; &times; &laquo; &pound;</P>", "<P>&#176; &#189; &#183; &#215; &#171; &#163;\n</P>"},
        {"<P>&mdash; &ndash; &hellip; &rsquo; &ldquo; &euro; &trade; &bull;</P>", "<P>\x97 \x96 \x85 \x92 \x93 \x80 \x99 \x95\n</P>"},
        {"<P>&#150;&#146; &#x96;</P>", "<P>\x96\x92 \x96\n</P>"},
        {"<P>&hearts; &#x2665; &#9829 &lArr; &NotEqualTilde;</P>", "<P>&hearts; &#x2665; &#9829; &lArr; &NotEqualTilde;\n</P>"},
        {"<P>&amp;hearts; AT&T &Hearts;</P>", "<P>&amp;hearts; AT&amp;T &amp;Hearts;\n</P>"},
        {"<IMG SRC=\"a.gif\" ALT=\"I &hearts; &eacute; &#150;\">", "ALT = \"I &hearts; &eacute; \x96\""},
        {"<TITLE>&mdash; &#150; &#x2665; &hearts;</TITLE>", "<TITLE>\n&mdash; &#150; &#x2665; &hearts;\n</TITLE>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string saved = Saved(c.source);
        EXPECT_NE(saved.find(c.written), std::string::npos) << saved;
        EXPECT_EQ(Saved(saved), saved);
    }
}

// A page in a charset other than Windows-1252 is written back in it, with its letters where they
// were; UTF-16 pages with their byte-order mark.
TEST_F(PageCharsetTest, PagesKeepTheirCharset)
{
    auto utf16 = [](std::string_view ascii, bool little) {
        std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char c : ascii) {
            out += little ? c : '\0';
            out += little ? '\0' : c;
        }
        return out;
    };
    struct {
        std::string source;
        std::string written; // a piece of the saved page
    } const cases[] = {
        {"<P>caf\xC3\xA9 \xE2\x99\xA5 &hearts; \xE2\x80\x94</P>", "<P>caf\xC3\xA9 \xE2\x99\xA5 &hearts; \xE2\x80\x94\n</P>"},
        {"\xEF\xBB\xBF<P>\xC3\xA9</P>", "\xEF\xBB\xBF<HTML>"},
        {"<META CHARSET=\"ISO-8859-2\"><P>\xE8" "esk\xFD</P>", "<P>\xE8" "esk\xFD\n</P>"},
        {"<META CHARSET=\"windows-1251\"><P>\xCC\xE8\xF0 &eacute;</P>", "<P>\xCC\xE8\xF0 &#233;\n</P>"},
        {"<META CHARSET=\"koi8-r\"><P>\xED\xC9\xD2</P>", "<P>\xED\xC9\xD2\n</P>"},
        {utf16("<P>a</P>", true), utf16("<HTML>", true).substr(2)},
        {utf16("<P>a</P>", false), utf16("<P>a\n</P>", false).substr(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string saved = Saved(c.source);
        EXPECT_NE(saved.find(c.written), std::string::npos) << saved;
        EXPECT_EQ(Saved(saved), saved);
    }
    EXPECT_TRUE(Saved(utf16("<P>a</P>", true)).starts_with("\xFF\xFE<\0H\0"));
    EXPECT_TRUE(Saved(utf16("<P>a</P>", false)).starts_with(std::string("\xFE\xFF\0<\0H", 6)));
}

// A page longer than the blocks it is encoded in: a character beyond the 8-bit set at every
// offset from a block's end still goes back as itself, never as its kept reference.
TEST_F(PageCharsetTest, LongPagesKeepEveryCharacter)
{
    constexpr int count = 80000;
    std::string page = "<META CHARSET=\"utf-8\"><P>";
    for (int i = 0; i < count; ++i)
        page += "x\xE2\x99\xA5 ";
    page += "</P>";
    const std::string saved = Saved(page);
    size_t hearts = 0;
    for (size_t at = saved.find("x\xE2\x99\xA5"); at != std::string::npos; at = saved.find("x\xE2\x99\xA5", at + 1))
        ++hearts;
    EXPECT_EQ(hearts, size_t(count));
    EXPECT_EQ(saved.find("&#x2665;"), std::string::npos);
    EXPECT_EQ(saved.find('\x81'), std::string::npos);
}

// Every cut of these pages, as a page that ends there, with its comments, tags, attribute values
// and references left open: a second save gives the bytes of the first.
TEST_F(PageCharsetTest, PagesCutAnywhereAreFixedPoints)
{
    const std::string pages[] = {
        "<!DOCTYPE html><HTML><HEAD><TITLE>t &amp; u</TITLE><META NAME=x CONTENT=\"y\">"
        "<SCRIPT>if (a<b) x();</SCRIPT><!-- head --></HEAD><BODY BGCOLOR=\"#FFFFFF\" onload='go()'>"
        "<!-- note --><P ALIGN=center>a <B>b</B> &amp; &hearts; &#150; &#x2665;</P>"
        "<A HREF=\"x.htm\" TITLE='q &rsquo;'>link</A> <IMG SRC=\"p.gif\" ALT=\"I &hearts; it\">"
        "<STYLE>p{}</STYLE><UL><LI>one<LI>two</UL><TABLE><TR><TD>c</TD></TR></TABLE>"
        "<PRE>x  y</PRE><FORM><INPUT NAME=n VALUE=\"v&eacute;\"><TEXTAREA>t</TEXTAREA></FORM>"
        "<SPAN CLASS=\"c\">s</SPAN><!--x--!></BODY></HTML>",
        "<meta charset=utf-8><p>caf\xC3\xA9 \xE2\x99\xA5<!-- \xE2\x99\xA5 --><b title=\"\xE2\x99\xA5\">\xC3\xA9</b></p>",
    };
    for (const auto& page : pages) {
        for (size_t cut = 0; cut <= page.size(); ++cut) {
            const std::string cut_page = page.substr(0, cut);
            SCOPED_TRACE(cut_page);
            const std::string first = Saved(cut_page);
            ASSERT_EQ(Saved(first), first);
        }
    }
}

} // namespace
