// A page the program wrote reads back into the same page: reading and writing its own output
// changes nothing.
#include <gtest/gtest.h>

#include "tests/reader/reader_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Two writes of one page. Comparing them shows whether reading the program's output alters it,
// while the first alone shows what became of the source.
struct Trip {
    std::string first;  // the page as the program writes it after reading the source
    std::string second; // the same page read and written again
};

} // namespace

// Read and Write come from ReaderTest. gtest builds a new fixture object for each test, so no two
// tests share a folder.
class RoundTripTest : public ReaderTest {
protected:
    // Runs source to page to text, then the same again on that text. The second Read is given the
    // first output, not the source, so spelling the writer settles in the first pass, such as
    // CLASS="intro" becoming CLASS = "intro", does not count as a change in the second.
    Trip Twice(const std::string& html)
    {
        // Both reads get this one path and both writes the one folder, so that links like
        // other.htm are worked out from the same place each time. With different places the two
        // texts could differ for a reason that has nothing to do with the page.
        const std::string path = dir_.File("page.htm");
        auto first = Read(html, path);
        Trip trip;
        trip.first = Write(*first, dir_.Path() + "/");
        auto second = Read(trip.first, path);
        trip.second = Write(*second, dir_.Path() + "/");
        return trip;
    }

    TempDir dir_;
};

// The outputs are compared with one another and not with the source, because the first write may
// respell what it read. A part lost in the first pass would still give two equal texts;
// WhatThePageHeldComesBack looks for that.
TEST_F(RoundTripTest, TheProgramsOwnOutputIsAFixedPoint)
{
    // Neighbouring literals join into one page and the comma ends it. A forgotten comma still
    // compiles, but merges two pages into one.
    const char* const pages[] = {
        "Just text",
        "<HTML><HEAD><TITLE>A  page</TITLE><META NAME=\"keywords\" CONTENT=\"a, b\"></HEAD>"
        "<BODY BGCOLOR=white onload='go(\"x\")'><H1>Heading</H1><P>Some <B>bold</B> and <I>italic <U>under</U></I> "
        "text &amp; more.</P><H3 CLASS=x>Third</H3>tail</BODY></HTML>",
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><P ALIGN=center>x</P>",
        "<P>See <A HREF=\"other.htm\">the other page</A> or <a name=top>here</a>.</P>",
        "<SPAN class=a>raw</SPAN><DIV>block</DIV><!-- a comment <B> --><CUSTOM x=1/>",
        "<CENTER><P>centred</P><SPAN>raw</SPAN></CENTER><P>not</P>",
        "<PRE>  line one\n\tline  two\n</PRE><LISTING>a   b</LISTING>",
        "<FONT SIZE=+2>big</FONT> <FONT FACE=Arial>face</FONT> <FONT SIZE=1>small</FONT>",
        "<BLOCKQUOTE>quoted</BLOCKQUOTE><ADDRESS>me</ADDRESS><H6>six</H6>",
        "<P>AT&T &lt;tag&gt; &quot;q&quot; caf&eacute; &#169; &nbsp;x &#8212;</P>",
        "<HEAD><SCRIPT>if (a < b) { x(\"</p>\"); }</SCRIPT><STYLE>P { color: red }</STYLE></HEAD>"
        "<BODY><SCRIPT>document.write(\"<B>\")</SCRIPT>after</BODY>",
        "<P>A long paragraph of many words that goes on well past the line length of the file, "
        "so that the writer breaks it at a blank, and breaks it again, and once more for luck.</P>",
        "<TABLE BORDER=1><TR><TD>cell</TD><TD>two</TD></TR></TABLE>",
        "<SELECT NAME=s><OPTION>One<OPTION SELECTED>Two</SELECT>",
        "<TEXTAREA NAME=t ROWS=2>raw <B>text</B>\nlines</TEXTAREA>",
        "Name <INPUT TYPE=text NAME=n VALUE=\"a &amp; b\" SIZE=20 id=x> <INPUT TYPE=checkbox CHECKED> "
        "<INPUT TYPE=image SRC=go.gif> <INPUT TYPE=submit VALUE=Go>",
        "<P>An <IMG SRC=\"pic.gif\" ALT=\"a &quot;pic&quot;\" WIDTH=10 HEIGHT=\"50%\" ALIGN=right> and "
        "<A HREF=\"x.htm\"><IMG SRC=\"http://example.com/b.gif\" BORDER=0></A> <IMG SRC=c.gif QVAT_COUNTER></P>",
        "<strike><B>aa</B></strike> <B>bb</B> <o:p> <B>;</B></o:p>",
        "<CENTER>a <SPAN>b</SPAN> c <FONT COLOR=red>d</FONT></CENTER> e <SPAN>f</SPAN>",
        "x <A NAME=t></A> y <A HREF=\"#t\">back</A><A NAME=end></A>",
        "<P>one<BR>two<BR CLEAR=all></P><PRE>a\n  b<BR>c</PRE>",
        "<P QVAT_FANCYRULE=\"line.gif\" QVAT_FANCYRULE_WIDTH=300 ALIGN=right CLASS=r><IMG SRC=\"line.gif\">text",
        // Lists, rules, tables and forms.
        "<UL TYPE=square><LI>one<LI class=x>two<UL><LI>nested</UL></UL>"
        "<OL START=3 TYPE=i COMPACT><LI VALUE=7 TYPE=A>a<LI>b</OL><UL type=bogus><LI></UL>",
        "<DL><DT>term<DD>def</DL><DIR><LI>d</DIR><MENU><LI>m</MENU><LI>alone",
        "<DL QVAT_FANCYBULLET=\"dot.gif\" QVAT_FANCYBULLET_VSPACE=2 QVAT_FANCYBULLET_HSPACE=3><DT>a<DD>b</DL>",
        "a<HR>b<HR SIZE=3 WIDTH=50% ALIGN=center NOSHADE id=r><HR WIDTH=200 ALIGN=justify WIDTH=3>",
        "<TABLE WIDTH=80% BORDER=1 CELLSPACING=2 CELLPADDING=3 bgcolor=red><CAPTION>cap</CAPTION><TR><TH>h"
        "<TD WIDTH=50 VALIGN=middle COLSPAN=2>a<TR><TD ROWSPAN=2 VALIGN=baseline>b<TD WIDTH=\"10%\">c<TD>d</TABLE>",
        "<TABLE><TR><TD>a<TD>b<TR><TD>c</TABLE><TABLE></TABLE><TABLE><TD>x</TABLE>",
        "<TABLE QVAT_TABLETYPE=TT_PIXELCOL QVAT_TABLEREN=RT_MSIE><TR><!-- c --><TD><TABLE><TR><TD>in</TABLE>"
        "<UL><LI>l<TD>next</TABLE>",
        "<CENTER><TABLE><TR><TD>c</TABLE><UL><LI>x</UL><FORM><P>f</FORM><HR></CENTER><TD>x</TD><TR>",
        "<FORM METHOD=get ACTION=\"cgi/go.pl?a=1&amp;b=2\" ENCTYPE=\"text/plain\" name=f><P>Name <INPUT NAME=n>"
        "<TEXTAREA NAME=t ROWS=2 COLS=20>a &lt;/TEXTAREA> &amp;lt;/textarea b</TEXTAREA></P>"
        "<FORM METHOD=post><INPUT TYPE=submit></FORM><INPUT TYPE=checkbox NAME=c></FORM>",
        "<P><B>bold<BR>line <IMG SRC=\"a.gif\"></B> <STRONG><BR>lead</STRONG></P>",
        "\xEF\xBB\xBF<P>caf\xC3\xA9 &eacute;</P>",
        // A stray end tag in loose text inside a style, with a link before it; a link that holds
        // nothing inside a style, as the whole of a heading.
        "<STRONG>a <A HREF=\"u\">Online manuals.</A></h2><BR> y",
        "<STRONG><H1><A HREF=\"o.htm\"><FONT COLOR=\"Red\">ORDER</FONT></A></H1>",
    };
    for (const char* page : pages) {
        // EXPECT_EQ lets the loop go on after a mismatch, so one run can report several pages; the
        // trace tells which page a failure belongs to.
        SCOPED_TRACE(page);
        const Trip trip = Twice(page);
        EXPECT_EQ(trip.second, trip.first);
    }
}

// Looks at the first write, since equal outputs prove nothing about content dropped on the way in.
// The expected pieces show the writer's own spelling: the title stands on a line of its own, the P
// attribute gets blanks around its equals sign and a bare & becomes &amp;. The LINK and SPAN tags
// come back as they were spelled.
TEST_F(RoundTripTest, WhatThePageHeldComesBack)
{
    const Trip trip = Twice(
        "<HEAD><TITLE>Title</TITLE><LINK REL=stylesheet HREF=s.css></HEAD>"
        "<BODY><P CLASS=\"intro\">Hello <B>world</B></P><SPAN title='say \"hi\"'>x</SPAN>"
        "<!-- keep me --><P>AT&T</P></BODY>");
    for (const char* kept : {"<TITLE>\nTitle\n</TITLE>", "<LINK REL=stylesheet HREF=s.css>", "<P CLASS = \"intro\">",
                             "Hello <B>world</B>", "<SPAN title='say \"hi\"'>", "<!-- keep me -->", "AT&amp;T"}) {
        SCOPED_TRACE(kept);
        EXPECT_NE(trip.first.find(kept), std::string::npos) << trip.first;
    }
}

// The mark decides the form of the output, too: the two UTF-8 bytes C3 A9 are found again as those
// bytes. The last check covers the reverse, that a page read without a mark does not gain one.
TEST_F(RoundTripTest, APageWithAByteOrderMarkKeepsIt)
{
    const Trip trip = Twice("\xEF\xBB\xBF<P>caf\xC3\xA9</P>");
    EXPECT_TRUE(trip.first.starts_with("\xEF\xBB\xBF<HTML>")) << trip.first;
    EXPECT_NE(trip.first.find("caf\xC3\xA9"), std::string::npos);
    EXPECT_FALSE(Twice("<P>x</P>").first.starts_with("\xEF"));
}

// The value is set on the element instead of being spelled in the source, where a raw </TEXTAREA>
// would end the field early. Values that already hold &lt;/TEXTAREA> or &amp;lt;/textarea are
// there because writing must add exactly what reading takes off; otherwise they would come back as
// a different value.
TEST_F(RoundTripTest, ATextAreaKeepsItsValue)
{
    const char* const values[] = {
        "a</TEXTAREA>b", "</textarea", "x </TEXTAREA >\r\ny", "&lt;/TEXTAREA>", "&amp;lt;/textarea x",
        "&amp;amp;lt;/TEXTAREA", "&lt;/TEXTAREAS> &lt; </TEXTAREAS>", "&&lt;/TEXTAREA/",
    };
    const std::string path = dir_.File("page.htm");
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // Expects the field to be the first record of the first child, which must be text. at()
        // throws if either list is empty, and the cast gives null when the record holds some other
        // element.
        auto field_of = [](TStorageObjectMain& root) {
            auto* text = TStorageObject::AsText(root.GetChildren().at(0).get());
            return dynamic_cast<TStorageObjectInput*>(text->GetCharData().at(0).element);
        };
        auto first = Read("<TEXTAREA NAME=t></TEXTAREA>", path);
        field_of(*first)->SetValue(value);
        const std::string written = Write(*first, dir_.Path() + "/");
        auto second = Read(written, path);
        TStorageObjectInput* field = field_of(*second);
        // Must be an ASSERT: the next check goes through the pointer, which is null if the page
        // came back without the field.
        ASSERT_NE(field, nullptr) << written;
        EXPECT_EQ(field->GetValue(), value) << written;
    }
}

// Loose text that a stray end tag cuts in two is one run on the page: the words on either side
// keep their blank (or their lack of one) and the styles run on.
TEST_F(RoundTripTest, AStrayEndTagInLooseTextLeavesItWhole)
{
    // The second string is a fragment to look for, not the whole page. In the second case a blank
    // stands on both sides of the stray tag and one is left; in the first there is none, so "a"
    // and "c" must close up to "ac".
    const struct {
        const char* page;
        const char* written;
    } cases[] = {
        {"<B>a</h2>c", "<B>ac</B>"},
        {"a </h2> <A HREF=u>b</A>", "a <A HREF = \"u\">b</A>"},
        {"a </p> <IMG SRC=x.gif>", "a <IMG"},
        {"<STRONG>a <A HREF=u>b</A></h2><BR> y", "<STRONG>a <A HREF = \"u\">b</A><BR> y</STRONG>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The text after << is evaluated only when the check fails, so the second call to Twice
        // costs nothing in a passing run.
        EXPECT_NE(Twice(c.page).first.find(c.written), std::string::npos) << Twice(c.page).first;
    }
}
