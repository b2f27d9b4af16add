/*
 * Exercises an anchor element, which can be a link, a target or both, through its whole life:
 * parsing a link, taking a name, writing HTML, editing, link checking and listing linked files.
 * The anchors of a test share the fixture's view, which keeps the registry of target names, so
 * what one anchor does to its name shows in the list that the others see. Scripted dialog and
 * message box answers go in before the call under test, and the recorded dialogs and boxes are
 * read after it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/storage_object_anchor.h"
#include "platform/path.h"
#include "tests/model/test_elements.h"
#include "tests/support/temp_dir.h"

namespace {

class AnchorTest : public PageTest {
protected:
    // The root element and the view belong to the base class, so they exist before the anchor is
    // built and outlive it. The anchor takes its name out of the view's registry when it is
    // destroyed, so it needs that order.
    AnchorTest() : anchor(root(), &view) { }

    std::vector<std::string> Listed()
    {
        // The view reports names through a callback interface. This local receiver keeps them in
        // the order they arrive, newest registration first.
        struct : TTargetNameReceiver {
            void AddName(const std::string& name) override { names.push_back(name); }
            std::vector<std::string> names;
        } list;
        view.ListTargetNames(&list);
        return list.names;
    }

    TStorageObjectAnchor anchor;
};

} // namespace

TEST_F(AnchorTest, TheOpeningTagNamesTheLinkTheTargetAndTheKeptAttributes)
{
    // The expected column is a count kept by the writer, not the length of the text. "<A>" counts
    // 3, HREF adds only the length of the link, and NAME adds 9 plus the name as escaped: for
    // "top" 10 + 3 + 3 + 9 = 25. Extra attributes add a space and their text after escaping and
    // closing the quote, so TITLE="a>b counts 1 + 14.
    struct Case {
        const char* link;
        const char* name;
        const char* extra;
        const char* html;
        int column; // from 10
    } cases[] = {
        { "", "top", "", "<A NAME = \"top\">", 10 + 3 + 3 + 9 },
        { "", "", "", "<A>", 13 },
        { ":8080/", "", "", "<A>", 13 }, // a port alone is no link
        { "sub/Page.htm#Part", "", "", "<A HREF = \"sub/Page.htm#Part\">", 13 + 17 },
        { "/home/ann/site/img/a.htm", "", "", "<A HREF = \"img/a.htm\">", 13 + 9 },
        { "mailto:ann@example.com", "", "", "<A HREF = \"mailto:ann@example.com\">", 13 + 22 },
        // Links of old pages that cannot be resolved here stay as written, with "/" for "\\".
        { "C|/web/a.htm", "", "", "<A HREF = \"C|/web/a.htm\">", 13 + 12 },
        { "old\\Page.htm", "", "", "<A HREF = \"old/Page.htm\">", 13 + 12 },
        { "HTTP://WWW.Example.COM/Docs/", "", "", "<A HREF = \"http://www.example.com/Docs/\">", 13 + 28 },
        { "#end", "end", "TARGET=\"_top\"", "<A HREF = \"#end\" NAME = \"end\" TARGET=\"_top\">", 13 + 4 + 3 + 9 + 14 },
        { "", "x", "TITLE=\"a>b", "<A NAME = \"x\" TITLE=\"a&gt;b\">", 13 + 1 + 9 + 1 + 14 },
        { "", "say \"hi\" & <go>", "", "<A NAME = \"say &quot;hi&quot; &amp; &lt;go&gt;\">", 13 + 35 + 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        TStorageObjectAnchor a(root(), &view);
        std::string port_only = c.link;
        // A bare port is handed over by its own call. Indexing the empty string is fine here,
        // because element 0 is then the terminating null.
        if (port_only[0] == ':')
            a.ParsePort(port_only);
        else
            a.Parse(c.link);
        a.TakeName(c.name);
        a.GetExtraAttributes() = c.extra;
        std::ostringstream os;
        int column = 10;
        // The second argument is the directory that local links are written relative to, which
        // turns /home/ann/site/img/a.htm into img/a.htm. The new column comes back both as the
        // result and through the reference.
        EXPECT_EQ(a.WriteHtml(os, "/home/ann/site/", column), c.column);
        EXPECT_EQ(os.str(), c.html);
        EXPECT_EQ(column, c.column);
    }
}

TEST_F(AnchorTest, NamesAreTrimmedAndRegisteredOnce)
{
    TStorageObjectAnchor other(root(), &view);
    anchor.SetName("  top  ");
    other.SetName("end");
    EXPECT_EQ(anchor.GetName(), "top");
    // The anchor named last comes first.
    EXPECT_EQ(Listed(), (std::vector<std::string> { "end", "top" }));

    // The same name again leaves the registry alone; another case is another name.
    anchor.SetName("top");
    EXPECT_EQ(Listed(), (std::vector<std::string> { "end", "top" }));
    anchor.SetName("Top");
    // A rename drops the old entry and puts the new one at the front, so "Top" moves ahead of
    // "end".
    EXPECT_EQ(Listed(), (std::vector<std::string> { "Top", "end" }));
    EXPECT_TRUE(dialogs.duplicate_dialogs.empty());

    // The reader's form registers even the same name again.
    other.TakeName(" end");
    // TakeName trims too, and it moves the entry to the front without leaving a second "end"
    // behind.
    EXPECT_EQ(Listed(), (std::vector<std::string> { "end", "Top" }));

    TStorageObjectAnchor viewless(root(), nullptr);
    viewless.SetName("x");
    viewless.TakeName("y");
    // Without a view there is no registry, and neither call leaves a name on the anchor.
    EXPECT_EQ(viewless.GetName(), "");
}

TEST_F(AnchorTest, ADeletedAnchorLeavesTheRegistry)
{
    {
        TStorageObjectAnchor gone(root(), &view);
        gone.SetName("gone");
        anchor.SetName("stays");
        EXPECT_EQ(Listed(), (std::vector<std::string> { "stays", "gone" }));
    }
    // Leaving the block destroyed the first anchor, and its destructor took the name out.
    EXPECT_EQ(Listed(), (std::vector<std::string> { "stays" }));
}

TEST_F(AnchorTest, EachKindOfAnchorOpensItsOwnDialog)
{
    // The document's directory is what makes the absolute link to sub/b.htm appear as a relative
    // one in the dialog.
    view.doc_path = "/home/ann/site/index.htm";
    struct Case {
        const char* link;
        const char* name;
        int dialog;
        const char* shown;
    } cases[] = {
        { "#Part2", "", LinkDialog::WithinPage, "Part2" },
        { "mailto:ann@example.com", "", LinkDialog::ToEmail, "mailto:ann@example.com" },
        { "http://www.example.com/a.htm", "", LinkDialog::ToUrl, "http://www.example.com/a.htm" },
        { "news:comp.lang.c", "", LinkDialog::ToUrl, "news:comp.lang.c" },
        { "", "top", LinkDialog::Target, "top" },
        { "/home/ann/site/sub/b.htm#x", "", LinkDialog::ToPage, "sub/b.htm#x" },
        { "other.htm", "", LinkDialog::ToPage, "other.htm" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TStorageObjectAnchor a(root(), &view);
        a.Parse(c.link);
        a.SetName(c.name);
        // Cleared for each case, so that entry 0 is the dialog of this anchor.
        dialogs.link_dialogs.clear();
        EXPECT_FALSE(a.EditProperties()) << "Cancel";
        ASSERT_EQ(dialogs.link_dialogs.size(), 1u);
        // A link within the page is shown without its "#", so "#Part2" appears as "Part2".
        EXPECT_EQ(dialogs.link_dialogs[0], std::make_pair(c.dialog, std::string(c.shown)));
        EXPECT_EQ(a.GetPath(), TURL(a).GetPath()) << "Cancel changes nothing";
    }
}

TEST_F(AnchorTest, OkParsesTheLinkAgainOrReplacesTheName)
{
    anchor.Parse("#old");
    // Each scripted answer pairs the button that ends the dialog with the text left in its field.
    dialogs.link_answers = { { IDOK, "http://www.example.com/new/#Top" } };
    EXPECT_TRUE(anchor.EditProperties());
    EXPECT_EQ(anchor.GetScheme(), "http");
    EXPECT_EQ(anchor.GetHost(), "www.example.com");
    // The fragment stays part of the path, and the slash after the host does not. The anchor began
    // as a link within the page, so OK can change the kind of link as well.
    EXPECT_EQ(anchor.GetPath(), "new/#Top");

    TStorageObjectAnchor target(root(), &view);
    target.SetName("top");
    dialogs.link_answers = { { IDOK, " bottom " } };
    EXPECT_TRUE(target.EditProperties());
    // The dialog's text replaces the name directly, whereas SetName would have trimmed it.
    EXPECT_EQ(target.GetName(), " bottom ") << "taken as typed";
    EXPECT_FALSE(target.IsLink());
}

TEST_F(AnchorTest, TheCollectingPassGathersTargetNamesOnly)
{
    view.doc_path = "/home/ann/site/index.htm";
    std::string targets = "#a";
    anchor.SetName("top");
    anchor.Parse("missing.htm");
    EXPECT_FALSE(anchor.ValidateLinks(targets, true));
    TStorageObjectAnchor hashed(root(), &view);
    hashed.SetName("#end");
    EXPECT_FALSE(hashed.ValidateLinks(targets, true));
    // Names are appended to what the string held, each led by one "#", so "#end" does not get a
    // second. The link to missing.htm adds nothing.
    EXPECT_EQ(targets, "#a#top#end");
    EXPECT_TRUE(boxes().empty()) << "nothing is checked while collecting";
    EXPECT_FALSE(view.link_warning);
}

TEST_F(AnchorTest, TheCheckingPassAsksAboutBrokenLinksAndActsOnTheAnswer)
{
    TempDir dir;
    // Local links are checked against real files beside the document, so both have to exist on
    // disk.
    view.doc_path = dir.Write("index.htm", "<HTML></HTML>");
    dir.Write("there.htm", "x");

    // A pure target and an empty A tag are never asked about; sound links are not either.
    for (const char* link : { "", "there.htm", "#top", "index.htm#top", "http://www.example.com/gone.htm" }) {
        SCOPED_TRACE(link);
        TStorageObjectAnchor a(root(), &view);
        a.Parse(link);
        // Only the empty link gets a name, which makes that anchor a pure target.
        a.SetName(*link ? "" : "top");
        std::string targets = "#top";
        EXPECT_FALSE(a.ValidateLinks(targets, false));
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(view.link_warning);

    struct Case {
        int answer;
        int dialog; // the property dialog's ending after Yes
        // True ends the checking pass. Cancel does so, and so does Yes when the property dialog
        // ends with OK. After No, or Yes followed by Cancel, the pass goes on.
        bool stops;
    } cases[] = {
        { IDNO, 0, false },
        { IDCANCEL, 0, true },
        { IDYES, IDOK, true },
        { IDYES, IDCANCEL, false },
    };
    anchor.Parse("gone.htm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer * 10 + c.dialog);
        // Boxes and answers of the previous case must go, since exactly one box is expected below.
        THeadlessBackend::Instance().Reset();
        THeadlessBackend::Instance().ScriptAnswers({ c.answer });
        dialogs.link_dialogs.clear();
        // OK puts the same broken link back, so the anchor is still broken for the next case.
        dialogs.link_answers = { { c.dialog, "gone.htm" } };
        view.link_warning = false;
        std::string targets = "#top";
        EXPECT_EQ(anchor.ValidateLinks(targets, false), c.stops);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "Invalid Link Found.\nFile: gone.htm\n\nUpdate link?");
        EXPECT_EQ(boxes()[0].caption, "Link Warning");
        // The flag is set whatever the answer was.
        EXPECT_TRUE(view.link_warning);
        EXPECT_EQ(dialogs.link_dialogs.size(), c.answer == IDYES ? 1u : 0u);
    }
}

TEST_F(AnchorTest, OnlyLinksToLocalFilesNameLinkedFiles)
{
    struct Case {
        const char* link;
        const char* name;
        const char* file; // "" for none
    } cases[] = {
        { "sub/page.htm#part#2", "", "sub/page.htm#part" },
        { "other.htm", "", "other.htm" },
        { "old\\Page.htm", "", "old/Page.htm" },
        { "#top", "", "" },
        { "other.htm", "target", "" },
        { "http://www.example.com/a.htm", "", "" },
        { "mailto:ann@example.com", "", "" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        TStorageObjectAnchor a(root(), &view);
        a.Parse(c.link);
        a.SetName(c.name);
        // An entry put in beforehand shows that the call appends and does not clear the list.
        std::vector<std::string> files { "first" };
        // The path is cut at its last "#", so sub/page.htm#part#2 gives sub/page.htm#part. An
        // anchor that also has a name adds no file, even if its link is local.
        a.CollectLinkedFiles(files);
        std::vector<std::string> expected { "first" };
        if (*c.file)
            expected.push_back(c.file);
        EXPECT_EQ(files, expected);
    }
}
