// A page the program wrote reads back into the same page: reading and writing its own output
// changes nothing.
#include <gtest/gtest.h>

#include "tests/reader/reader_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

struct Trip {
    std::string first;  // the page as the program writes it after reading the source
    std::string second; // the same page read and written again
};

} // namespace

class RoundTripTest : public ReaderTest {
protected:
    Trip Twice(const std::string& html)
    {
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

TEST_F(RoundTripTest, TheProgramsOwnOutputIsAFixedPoint)
{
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
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        const Trip trip = Twice(page);
        EXPECT_EQ(trip.second, trip.first);
    }
}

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
