// The large page the benchmarks read, lay out and write: it mixes what real pages hold: headings,
// paragraphs with inline styles, references and links, lists, tables, forms, pictures, rules,
// preformatted text, comments and markup the editor keeps as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench_page {

// The same page on every run: a small linear congruential generator picks the words and pieces.
class TPicker {
public:
    // The result lies in 0 to below - 1. The caller must pass at least 1, since a remainder by
    // zero is undefined.
    uint32_t Next(uint32_t below)
    {
        // The unsigned product wraps modulo 2^32, which is well defined and keeps the sequence
        // repeatable.
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles (the lowest one simply
        // alternates), so eight are dropped before the remainder. The first call leaves the state
        // at 87628868, which shifts to 342300; Next(20) then answers 0.
        return (state_ >> 8) % below;
    }
    // N is deduced from the array, so the index stays in range when entries are added or removed.
    template <class T, size_t N> const T& From(const T (&items)[N]) { return items[Next(N)]; }

private:
    // Changing the seed, or adding a draw anywhere, shifts every later choice, and timings no
    // longer compare with those of earlier pages.
    uint32_t state_ = 12345;
};

// The entries go into the page unescaped, so special characters must already be written as
// entities.
inline const char* const words[] = {
    "experience", "managed", "team", "caf&eacute;", "R&amp;D", "projects", "delivered", "budget",
    "customers", "&quot;quality&quot;", "software", "design", "twelve", "years", "resume", "skills",
    "&copy;", "education", "university", "&lt;tags&gt;", "references", "available", "on", "request",
};

// The picker is taken by reference so that its state moves on; a copy would make successive
// sentences repeat. A count of 0 gives just the full stop.
inline std::string Sentence(TPicker& pick, int count)
{
    // One index serves both arrays, so their order must match and their length must equal the
    // bound of the style draw.
    static const char* const open[] = {"<B>", "<I>", "<EM>", "<STRONG>", "<CODE>", "<U>"};
    static const char* const close[] = {"</B>", "</I>", "</EM>", "</STRONG>", "</CODE>", "</U>"};
    std::string s;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += ' ';
        // Rolls 0 to 3 of 20 add markup, so about one word in five is styled or linked.
        const uint32_t roll = pick.Next(20);
        if (roll == 0) {
            const uint32_t style = pick.Next(6);
            s += open[style];
            s += pick.From(words);
            s += close[style];
        } else if (roll == 1) {
            s += "<A HREF=\"page" + std::to_string(pick.Next(50)) + ".htm\">" + pick.From(words) + "</A>";
        } else if (roll == 2) {
            // The conversion to std::string is needed because two character pointers cannot be
            // joined with +.
            s += "<FONT SIZE=+1>" + std::string(pick.From(words)) + "</FONT>";
        } else if (roll == 3) {
            s += "<SPAN CLASS=\"note\">" + std::string(pick.From(words)) + "</SPAN>";
        } else {
            s += pick.From(words);
        }
    }
    return s + '.';
}

// A page of at least size bytes, the same on every run.
inline std::string MakeBenchPage(size_t size)
{
    TPicker pick;
    std::string page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML>\n<HEAD>\n"
                       "<TITLE>A long page</TITLE>\n<META NAME=\"keywords\" CONTENT=\"resume, work\">\n"
                       "<STYLE>P { margin: 0 }</STYLE>\n</HEAD>\n"
                       "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\">\n";
    // The size is tested only between sections, so the page may overshoot by most of a section.
    // When the head alone reaches the size, no section is written.
    for (int section = 0; page.size() < size; ++section) {
        page += "<H2><A NAME=\"s" + std::to_string(section) + "\">" + Sentence(pick, 4) + "</A></H2>\n";
        // The start value is drawn once, giving 1 to 4 paragraphs of 30 to 89 words each.
        for (uint32_t p = pick.Next(4) + 1; p > 0; --p)
            page += "<P>" + Sentence(pick, 30 + int(pick.Next(60))) + "</P>\n";
        switch (pick.Next(6)) {
        case 0:
            page += pick.Next(2) ? "<UL>\n" : "<OL START=3>\n";
            for (uint32_t i = pick.Next(6) + 2; i > 0; --i)
                page += "<LI>" + Sentence(pick, 8) + "\n";
            page += "</UL>\n";
            break;
        case 1:
            page += "<TABLE BORDER=1 CELLPADDING=2 WIDTH=\"90%\">\n";
            // Two to six rows, each of three cells.
            for (uint32_t r = pick.Next(5) + 2; r > 0; --r) {
                page += "<TR>";
                for (int c = 0; c < 3; ++c)
                    page += "<TD ALIGN=left>" + Sentence(pick, 5) + "</TD>";
                page += "</TR>\n";
            }
            page += "</TABLE>\n";
            break;
        case 2:
            page += "<FORM METHOD=POST ACTION=\"/cgi-bin/mail\">\n<P>Name: <INPUT TYPE=text NAME=name SIZE=30><BR>\n"
                    "Mail: <INPUT TYPE=text NAME=mail VALUE=\"you@example.com\"><BR>\n"
                    "<INPUT TYPE=checkbox NAME=news CHECKED> News<BR>\n"
                    "<SELECT NAME=topic><OPTION>Work<OPTION SELECTED>Study</SELECT>\n"
                    "<TEXTAREA NAME=text ROWS=4 COLS=40>" + Sentence(pick, 12) + "</TEXTAREA>\n"
                    "<INPUT TYPE=submit VALUE=\"Send\"></P>\n</FORM>\n";
            break;
        case 3:
            page += "<P ALIGN=center><IMG SRC=\"images/photo" + std::to_string(pick.Next(20))
                    + ".jpg\" ALT=\"A photo\" WIDTH=120 HEIGHT=90 BORDER=0> " + Sentence(pick, 10) + "</P>\n"
                    "<HR SIZE=2 WIDTH=\"80%\">\n";
            break;
        case 4:
            // Spaces and the tab count inside PRE, so they are part of the test content.
            page += "<PRE>  name     year\n  " + std::string(pick.From(words)) + "\t1997\n</PRE>\n"
                    "<BLOCKQUOTE>" + Sentence(pick, 20) + "</BLOCKQUOTE>\n";
            break;
        default:
            page += "<!-- section " + std::to_string(section) + " -->\n<CENTER><DIV CLASS=\"box\">"
                    + Sentence(pick, 15) + "<BR CLEAR=all></DIV></CENTER>\n";
            break;
        }
    }
    // The closing tags come on top of the size already reached.
    return page + "</BODY>\n</HTML>\n";
}

} // namespace bench_page

using bench_page::MakeBenchPage;
