/*
 * Checks how a link is split into scheme, host, port and path, how it is written back relative to
 * a page, and how it is checked before the user is asked to update it. The table tests parse a
 * text and compare the parts or the written form, where the page path passed to each Format or
 * Write call decides the relative result. The link checks run against a fake view and a headless
 * backend that records message boxes and plays scripted answers. Both the backend and the working
 * folder are shared by the whole process, so tests that touch them put them back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/url.h"
#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "tests/support/temp_dir.h"

namespace {

// Uses a new TURL for each call, because Parse leaves an absolute flag from an earlier link
// standing.
std::string Written(std::string_view text, std::string_view page_path)
{
    TURL url;
    url.Parse(text);
    std::string out;
    url.Format(out, page_path);
    return out;
}

} // namespace

TEST(Url, ParseSplitsTheLinkIntoItsParts)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        const char* port;
        const char* path;
        int absolute;
        bool ok;
    } cases[] = {
        { "HTTP://WWW.Example.COM/Docs/Page.HTML#Top", "http", "WWW.Example.COM", "", "Docs/Page.HTML#Top", 1, true },
        { "http://Example.com/Index", "http", "", "", "Example.com/Index", 1, true }, // one dot: no host
        { "http://www.example.com:8080/cgi-bin/run.pl", "http", "www.example.com", "8080", "cgi-bin/run.pl", 1, true },
        { "https://www.example.com/blog/", "https", "www.example.com", "", "blog/", 1, true },
        { "MailTo:Ann.Smith@Example.com", "mailto", "Ann.Smith@Example.com", "", "", 1, true },
        { "news:comp.lang.c", "news", "comp.lang.c", "", "", 1, true },
        { "mailto:", "mailto", "", "", "", 1, false },
        { "news:", "news", "", "", "", 1, false },
        { "file:///home/ann/a.b.c/x.gif", "file", "", "", "/home/ann/a.b.c/x.gif", 1, true },
        { "file:///C|/web/a.gif", "file", "", "", "/C:/web/a.gif", 1, true },
        { "#Top", "", "", "", "#Top", 0, true },
        { "img\\Logo.gif", "", "", "", "img/Logo.gif", 0, true },
        { "/home/ann/site/docs/", "", "", "", "/home/ann/site/docs", 0, true },
        { "/", "", "", "", "/", 0, true },
        { "C|\\web\\a.gif", "", "", "", "C:/web/a.gif", 0, true },
        { "a|b/c.gif", "", "", "", "a|b/c.gif", 0, true },                 // no drive prefix
        { "doc/news:x", "", "", "", "doc/news:x", 0, true },               // "news:" only at the start
        { "go.htm?to=http://www.example.com", "", "", "", "go.htm?to=http://www.example.com", 0, true },
        { "://x", "", "", "", "://x", 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TURL url;
        // False comes back for mailto: and news: with nothing behind them, yet the scheme and the
        // flag are still set, so the parts are compared in that case as well.
        EXPECT_EQ(url.Parse(c.text), c.ok);
        EXPECT_EQ(url.GetScheme(), c.scheme);
        EXPECT_EQ(url.GetHost(), c.host);
        EXPECT_EQ(url.GetPort(), c.port);
        EXPECT_EQ(url.GetPath(), c.path);
        EXPECT_EQ(url.GetAbsolute(), c.absolute);
    }
}

// The flag stays at 1 although the second link is relative, so a reused object goes on counting as
// absolute. That also lets a caller set the flag before parsing an address that has no scheme.
TEST(Url, ParseReplacesEveryPartButTheAbsoluteFlag)
{
    TURL url;
    url.Parse("http://www.example.com:81/a.html");
    url.Parse("img/a.gif");
    EXPECT_EQ(url.GetScheme(), "");
    EXPECT_EQ(url.GetHost(), "");
    EXPECT_EQ(url.GetPort(), "");
    EXPECT_EQ(url.GetPath(), "img/a.gif");
    EXPECT_EQ(url.GetAbsolute(), 1);
}

TEST(Url, WrittenFormsRelativeToThePage)
{
    // Folders are compared whole, not by leading characters: from /home/ann/site, the path
    // /home/ann/site2/a.gif becomes ../site2/a.gif. For /home/bob/a.gif only /home is shared, so
    // two steps up give ../../bob/a.gif, and /usr/share/pics/a.gif shares nothing but the root and
    // stays as it is. Among remote links, docs gains a closing slash, but guide#Intro and
    // find?at=12:30 do not.
    struct Case { const char* text; const char* written; } cases[] = {
        // Remote: only scheme and host lose their case.
        { "HTTP://WWW.Example.COM/Docs/Page.HTML#Top", "http://www.example.com/Docs/Page.HTML#Top" },
        { "http://Example.COM/Index.html", "http://example.com/Index.html" },
        { "http://Example.COM/Index", "http://example.com/Index" }, // the host stays in the path
        { "http://Ann@WWW.Example.com/x.html", "http://Ann@www.example.com/x.html" },
        { "http://www.example.com:8080/cgi-bin/run.pl", "http://www.example.com:8080/cgi-bin/run.pl" },
        { "http://www.example.com/", "http://www.example.com/" },
        { "http://www.example.com/docs", "http://www.example.com/docs/" },
        { "http://localhost", "http://localhost/" },
        { "http://www.example.com/guide#Intro", "http://www.example.com/guide#Intro" },
        { "http://www.example.com/find?at=12:30", "http://www.example.com/find?at=12:30" },
        { "https://www.example.com/blog/", "https://www.example.com/blog/" },
        { "ftp://ftp.example.org/pub/file.tar.gz", "ftp://ftp.example.org/pub/file.tar.gz" },
        { "MailTo:Ann.Smith@Example.com", "mailto:Ann.Smith@Example.com" },
        { "news:comp.lang.c", "news:comp.lang.c" },
        { "#Top", "#Top" },
        // Local files: relative by whole folders when the page shares a folder below the root.
        { "/home/ann/site/img/Logo.GIF", "img/Logo.GIF" },
        { "/home/ann/site/Logo.gif#Big", "Logo.gif#Big" },
        { "/home/ann/site/img/../a.gif", "a.gif" },
        { "/home/ann/pics/a.gif", "../pics/a.gif" },
        { "/home/ann/site2/a.gif", "../site2/a.gif" },
        { "/home/bob/a.gif", "../../bob/a.gif" },
        { "/home/ann/site", "../site" },
        { "/usr/share/pics/a.gif", "/usr/share/pics/a.gif" },
        { "/x/home/ann/site/a.gif", "/x/home/ann/site/a.gif" },
        { "/", "/" },
        { "img\\Logo.gif", "img/Logo.gif" },
        { "../img/a.gif", "../img/a.gif" },
        { "go.htm?to=http://www.example.com", "go.htm?to=http://www.example.com" },
        { "doc/news:x", "doc/news:x" },
        // Old Windows links that cannot be resolved keep their form.
        { "C:\\web\\a.gif", "C|/web/a.gif" },
        { "c|/web/a.gif", "c|/web/a.gif" },
        { "file:///C|/web/a.gif", "file:///C|/web/a.gif" },
        { "file:///home/ann/a.gif", "file:///home/ann/a.gif" },
    };
    // Both spellings name the same folder: a page path ending in a slash is the folder itself,
    // otherwise its last part is taken as the file name and left out.
    for (const char* page : { "/home/ann/site/", "/home/ann/site/index.htm" }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " in " + page);
            EXPECT_EQ(Written(c.text, page), c.written);
        }
    }
}

TEST(Url, LinksThatAreNeverMadeRelative)
{
    // Without a page path there is no folder to measure from, so the full path is written.
    EXPECT_EQ(Written("/home/ann/site/img/a.gif", ""), "/home/ann/site/img/a.gif");

    TURL remote;
    // Set before Parse, which keeps it. With the flag on and no scheme, the text is written as
    // typed, and even the capital in Index.html survives.
    remote.SetAbsolute(1); // a remote address typed without its scheme
    remote.Parse("www.example.com/Index.html");
    std::string out;
    remote.Format(out, "/home/ann/site/");
    EXPECT_EQ(out, "www.example.com/Index.html");

    TURL local;
    local.SetAbsolute(1);
    local.Parse("/home/ann/site/a.gif");
    // The string still holds the previous result here; Format replaces it and does not append.
    local.Format(out, "/home/ann/site/");
    EXPECT_EQ(out, "/home/ann/site/a.gif");
}

TEST(Url, OneLinkWrittenForPagesInDifferentFolders)
{
    // The same link saved with pages in turn, as Save As to another folder does: each time
    // against the folder of the page at hand.
    struct Case { const char* page; const char* written; } cases[] = {
        { "/home/ann/site/index.htm", "img/a.gif" },
        { "/home/ann/other/", "../site/img/a.gif" },
        { "", "/home/ann/site/img/a.gif" },
        { "/home/ann/site/img/", "a.gif" },
        { "page.htm", "/home/ann/site/img/a.gif" },
        { "/usr/x.htm", "/home/ann/site/img/a.gif" },
    };
    TURL url("/home/ann/site/img/a.gif");
    std::string out;
    // The second round catches a Format that stores its relative result in the link: the path must
    // stay the full one, or every later page would be measured from the wrong start.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.page);
            url.Format(out, c.page);
            EXPECT_EQ(out, c.written);
        }
    }
}

TEST(Url, PathConstructorAndWrite)
{
    TURL url("/home/ann/site/img/a.gif");
    TURL copy(url);
    std::ostringstream stream;
    stream << "SRC = \"";
    // Write takes the column the text starts at and answers the column after it: the 7 characters
    // of the attribute's opening plus the 9 of img/a.gif give 16.
    EXPECT_EQ(copy.Write(stream, "/home/ann/site/", 7), 7 + 9);
    EXPECT_EQ(stream.str(), "SRC = \"img/a.gif");

    std::string out;
    // A link to the page's own folder is written as ./ because an empty string would name no
    // folder at all.
    TURL("/home/ann/site/").Format(out, "/home/ann/site/");
    EXPECT_EQ(out, "./");
}

TEST(Url, WriteKeepsAQuoteInsideTheAttribute)
{
    TURL url;
    url.Parse("http://host/go?q=\"x\"");
    std::ostringstream stream;
    int column = url.Write(stream, "/site/", 0);
    EXPECT_EQ(stream.str(), "http://host/go?q=&quot;x&quot;");
    // The column counts what was written, not the raw link, so each escaped quote adds six columns
    // instead of one.
    EXPECT_EQ(column, int(stream.str().size()));

    // Brackets too, next to each other and at either end.
    for (const char* link : { ">a\">b>", "a\"\">", "\"" }) {
        SCOPED_TRACE(link);
        TURL local(link);
        std::ostringstream written;
        column = local.Write(written, "/site/", 5);
        std::string expected;
        // Builds the expected text one character at a time, apart from the code under test. A lone
        // quote becomes six characters, so starting from column 5 the answer is 11.
        for (const char* c = link; *c; ++c)
            expected += *c == '"' ? "&quot;" : *c == '>' ? "&gt;" : std::string(1, *c);
        EXPECT_EQ(written.str(), expected);
        EXPECT_EQ(column, 5 + int(expected.size()));
    }
}

TEST(Url, CopiesKeepEveryPart)
{
    TURL url;
    url.SetAbsolute(1);
    url.Parse("http://www.example.com:81/a.html");
    TURL copy(url);
    TURL assigned("x.htm");
    assigned = url;
    // Parsing another link into the source afterwards shows that neither copy shares its parts
    // with it.
    url.Parse("mailto:ann@example.com");
    for (const TURL* link : { &copy, &assigned }) {
        EXPECT_EQ(link->GetScheme(), "http");
        EXPECT_EQ(link->GetHost(), "www.example.com");
        EXPECT_EQ(link->GetPort(), "81");
        EXPECT_EQ(link->GetPath(), "a.html");
        EXPECT_EQ(link->GetAbsolute(), 1);
    }
    // Assignment, unlike Parse, does take over the flag: it drops from 1 to 0 along with the other
    // parts.
    assigned = TURL("img/a.gif");
    EXPECT_EQ(assigned.GetScheme(), "");
    EXPECT_EQ(assigned.GetPath(), "img/a.gif");
    EXPECT_EQ(assigned.GetAbsolute(), 0);
}

namespace {

// Stands in for the page during a link check: it supplies the document path and remembers the
// warning flag, so that a test can see whether the check raised it.
class FakeView : public TLinkCheckView {
public:
    explicit FakeView(std::string doc)
        : doc_(std::move(doc))
    {
    }
    std::string GetDocPath() const override { return doc_; }
    bool SwapLinkWarningFlag(bool value) override
    {
        // The old value goes back to the caller, which can tell from it whether a warning had been
        // noted before.
        bool previous = flag_;
        flag_ = value;
        return previous;
    }
    bool flag() const { return flag_; }

private:
    std::string doc_;
    bool flag_ = false;
};

class UrlCheck : public ::testing::Test {
protected:
    // The backend is a single instance for the whole process. Resetting it on both sides keeps
    // boxes and unused answers from leaking into or out of a test.
    void SetUp() override { backend().Reset(); }
    void TearDown() override { backend().Reset(); }
    static THeadlessBackend& backend() { return THeadlessBackend::Instance(); }

    // Checks a link and answers the result; the text of the one box asked, or "" when none was.
    int Check(FakeView& view, std::string_view link, std::string_view targets, std::string* asked = nullptr)
    {
        TURL url;
        url.Parse(link);
        // Boxes pile up over a test, so only those added by this one call are counted.
        size_t before = backend().Boxes().size();
        int result = url.CheckLink(view, targets);
        size_t boxes = backend().Boxes().size() - before;
        // One link may raise one question at most, even when it has both a file and an anchor.
        EXPECT_LE(boxes, 1u) << link;
        if (asked)
            *asked = boxes ? backend().Boxes().back().text : "";
        return result;
    }
};

} // namespace

TEST_F(UrlCheck, TargetLinksAgainstTheCollectedNames)
{
    // Names are matched whole and without regard to case. In #topic#top the text #to begins both
    // names but equals neither, so it is reported, while #topic is found although another name
    // follows directly. With an empty list no anchor can be found.
    FakeView view("/home/ann/site/index.htm");
    std::string asked;
    // IDNO means there is nothing to update, and it is also what pressing No answers; the recorded
    // text tells the two apart.
    EXPECT_EQ(Check(view, "#top", "#topic#top", &asked), IDNO);
    EXPECT_EQ(asked, "");
    EXPECT_EQ(Check(view, "#TOP", "#topic#top", &asked), IDNO);
    EXPECT_EQ(Check(view, "#topic", "#topic#top", &asked), IDNO);
    EXPECT_FALSE(view.flag());

    EXPECT_EQ(Check(view, "#to", "#topic#top", &asked), IDYES); // unscripted: the default button
    EXPECT_EQ(asked, "Invalid Link Found.\nAnchor: #to\n\nUpdate link?");
    EXPECT_EQ(backend().Boxes().back().caption, "Link Warning");
    EXPECT_EQ(backend().Boxes().back().flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(view.flag());
    EXPECT_EQ(Check(view, "#top", "", &asked), IDYES);
}

TEST_F(UrlCheck, TheAnswerIsTheButtonPressed)
{
    FakeView view("/home/ann/site/index.htm");
    // The answers are used up in order, one for each box, so the fourth serves the missing file
    // and shows that files and anchors pass the button on alike.
    backend().ScriptAnswers({ IDYES, IDNO, IDCANCEL, IDCANCEL });
    EXPECT_EQ(Check(view, "#gone", "#top"), IDYES);
    EXPECT_EQ(Check(view, "#gone", "#top"), IDNO);
    EXPECT_EQ(Check(view, "#gone", "#top"), IDCANCEL);
    EXPECT_EQ(Check(view, "/home/ann/site/missing.htm", ""), IDCANCEL);
}

TEST_F(UrlCheck, RemoteLinksAreNotChecked)
{
    FakeView view("/home/ann/site/index.htm");
    // The list of names is empty and one link ends in an anchor, so a check that ignored the
    // scheme would have to ask here.
    for (const char* link : { "http://www.example.com/#gone", "http://Example.com/none.html", "mailto:ann@example.com",
             "news:comp.lang.c", "ftp://ftp.example.org/x" }) {
        SCOPED_TRACE(link);
        EXPECT_EQ(Check(view, link, ""), IDNO);
    }
    EXPECT_TRUE(backend().Boxes().empty());
    EXPECT_FALSE(view.flag());
}

TEST_F(UrlCheck, LocalFilesAreLookedUpFromThePagesFolder)
{
    TempDir dir;
    std::string page = dir.Write("index.htm", "<HTML></HTML>");
    dir.Write("Other.htm", "x");
    ASSERT_TRUE(MakeFolders(dir.File("img")));
    std::string picture = dir.Write("img/a.gif", "GIF89a");
    FakeView view(page);

    // The working folder holds a file of the same relative name; it must not count.
    TempDir elsewhere;
    ASSERT_TRUE(MakeFolders(elsewhere.File("img")));
    elsewhere.Write("img/b.gif", "GIF89a");
    // Kept for the end of the test, as the working folder belongs to the process and the temporary
    // one is about to go.
    std::string before = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(elsewhere.Path()));

    // A link that resolves to the page itself, also by way of ./, has its anchor checked against
    // the names, and the box then shows only the anchor. For another file just its existence
    // counts: Other.htm#x passes although x is not among the names. Index.htm differs in case from
    // the page, so it counts as another file, and a missing one.
    struct Case { const char* link; const char* asked; } cases[] = {
        { "img/a.gif", "" },
        { "img\\a.gif#part", "" },
        { "./img/../img/a.gif", "" },
        { "Other.htm#x", "" },
        { "other.htm", "Invalid Link Found.\nFile: other.htm\n\nUpdate link?" }, // case is kept
        { "img/b.gif", "Invalid Link Found.\nFile: img/b.gif\n\nUpdate link?" },
        { "index.htm#top", "" },
        { "index.htm#gone", "Invalid Link Found.\nAnchor: #gone\n\nUpdate link?" },
        { "./index.htm#gone", "Invalid Link Found.\nAnchor: #gone\n\nUpdate link?" },
        { "Index.htm#top", "Invalid Link Found.\nFile: Index.htm\n\nUpdate link?" },
        { "C|/web/a.gif", "Invalid Link Found.\nFile: C:/web/a.gif\n\nUpdate link?" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        std::string asked;
        // An empty expected text means that no box was shown and the result is IDNO; otherwise the
        // unscripted box answers with its default button, Yes.
        EXPECT_EQ(Check(view, c.link, "#top", &asked), *c.asked ? IDYES : IDNO);
        EXPECT_EQ(asked, c.asked);
    }
    EXPECT_EQ(Check(view, picture, ""), IDNO);
    std::string asked;
    // The anchor is cut off before the file is looked up, and the box shows the path without it.
    Check(view, dir.File("missing.htm#x"), "", &asked);
    EXPECT_EQ(asked, "Invalid Link Found.\nFile: " + dir.File("missing.htm") + "\n\nUpdate link?");

    ASSERT_TRUE(SetCurrentFolder(before));
}

TEST_F(UrlCheck, AnUntitledPageResolvesOnlyAbsoluteLinks)
{
    TempDir dir;
    std::string picture = dir.Write("a.gif", "GIF89a");
    std::string before = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(dir.Path()));
    // An empty document path leaves no folder to resolve against. The file a.gif does exist in the
    // working folder, but that must not stand in for the page's folder, so the relative link is
    // reported while the full path is found.
    FakeView view("");
    std::string asked;
    EXPECT_EQ(Check(view, picture, "", &asked), IDNO);
    EXPECT_EQ(Check(view, "a.gif", "", &asked), IDYES);
    EXPECT_EQ(asked, "Invalid Link Found.\nFile: a.gif\n\nUpdate link?");
    ASSERT_TRUE(SetCurrentFolder(before));
}
