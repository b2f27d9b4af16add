// Links and targets made and removed in a page's text through the view's Link commands: the
// selection trimmed of its blanks, the dialogs, the refusals, the link roles of pictures, and
// Unlink and the new-hyperlink command taking whole anchors away.
#include <gtest/gtest.h>

#include <sstream>

#include "model/storage_object_anchor.h"
#include "model/storage_object_image.h"
#include "platform/path.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "tests/support/test_page.h"
#include "tests/view/view_fixture.h"
#include "text/storage_object_text.h"

namespace {

using namespace CommandId;

// Collects the page's target names as the view lists them.
class Names : public TTargetNameReceiver {
public:
    void AddName(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

// Each test opens a paragraph, selects a range, queues a dialog answer and runs a view command. It
// then compares the written HTML, the character records and the view's state.
class TextLinks : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // Tests below switch this setting on and off.
        settings.Keep(AppKey::UseAnchorDialog);
    }

    // A page of one paragraph, opened, with the paragraph current.
    TStorageObjectText& OpenParagraph(const std::string& body)
    {
        // Gives the IMG tags in the test bodies a real file to load.
        TBitmap picture(8, 8);
        EXPECT_TRUE(picture.WritePng(dir_.File("pic.png")));
        // A second call replaces both document and view, so a text reference from an earlier call
        // must not be used afterwards.
        document_ = std::make_unique<TFileDocument>(dir_.Write("page.htm", "<BODY><P>" + body + "</P></BODY>"));
        view_ = Open(*document_, { 400, 200 });
        auto* text = dynamic_cast<TStorageObjectText*>(view_->GetRoot()->GetChildren().at(0).get());
        EXPECT_NE(text, nullptr);
        text->Select();
        return *text;
    }
    // The paragraph as written, without its P tags.
    static std::string Written(TStorageObjectText& text)
    {
        std::ostringstream os;
        int column = 0;
        text.WriteHtml(os, "/", column);
        std::string html = os.str();
        // Drops the three characters of the opening tag and everything from the last line break
        // before the closing one: "<P>word\n</P>" finds the break at 7 and keeps 7 - 3 = 4
        // characters, "word".
        html = html.substr(3, html.rfind("\n</P>") - 3);
        return html;
    }
    static TStorageObject* AnchorAt(TStorageObjectText& text, int position)
    {
        return text.GetCharData().at(size_t(position)).anchor;
    }
    std::vector<std::string> TargetNames()
    {
        Names names;
        view_->ListTargetNames(&names);
        return names.names;
    }
    // The texts of the message boxes shown.
    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const TMessageBoxRecord& box : Headless().Boxes())
            texts.push_back(box.text);
        return texts;
    }

    // Answers go into link_answers before a command; link_dialogs records each dialog shown, with
    // its kind and the text it proposed.
    TTestDialogs dialogs_;
    std::unique_ptr<TFileDocument> document_;
    // Declared after the document, so it is destroyed first.
    std::unique_ptr<zarnWindowView> view_;
};

TEST_F(TextLinks, ATargetCoversTheSelectedWordWithoutTheBlanksAround)
{
    TStorageObjectText& text = OpenParagraph("Go to the top now");
    // " the top " selected: positions 5 to 14.
    SelectRange(text, 5, 14);
    dialogs_.link_answers.push_back({ IDOK, "Top place" });
    EXPECT_TRUE(view_->Command(CreateTarget));

    ASSERT_EQ(dialogs_.link_dialogs.size(), 1u);
    // The proposed name comes from the trimmed range, 6 to 13, and not from what was selected.
    EXPECT_EQ(dialogs_.link_dialogs[0], std::make_pair(LinkDialog::Target, std::string("the top")));
    EXPECT_EQ(Written(text), "Go to <A NAME = \"Top place\">the top</A> now");
    EXPECT_EQ(AnchorAt(text, 5), nullptr);
    EXPECT_NE(AnchorAt(text, 6), nullptr);
    // Ranges leave out their end: the last covered character is at 12, and 13 is the blank after
    // "top".
    EXPECT_EQ(AnchorAt(text, 13), nullptr);
    EXPECT_EQ(view_->GetLastAnchor(), AnchorAt(text, 6));
    EXPECT_EQ(TargetNames(), std::vector<std::string>{ "Top place" });
    EXPECT_TRUE(view_->IsDirty());
    EXPECT_EQ(text.GetCaretPos(), 13) << "the caret stands at the end of the target";
    EXPECT_TRUE(Headless().Boxes().empty());
}

TEST_F(TextLinks, TheProposedNameLeavesOutPicturesAndLineBreaks)
{
    TStorageObjectText& text = OpenParagraph("<IMG SRC=\"pic.png\"><IMG SRC=\"pic.png\"> Home<BR>x");
    // Positions 0 and 1 are the pictures, 2 the blank and 3 to 6 the word. Pictures take up a
    // position but add no text to the proposal, and the blank stays in it because the selection
    // starts with a picture.
    SelectRange(text, 0, 7);
    dialogs_.link_answers.push_back({ IDOK, " Home " });
    view_->Command(CreateTarget);
    ASSERT_EQ(dialogs_.link_dialogs.size(), 1u);
    EXPECT_EQ(dialogs_.link_dialogs[0].second, " Home");
    auto* anchor = dynamic_cast<TStorageObjectAnchor*>(AnchorAt(text, 0));
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetName(), "Home") << "the anchor trims the blanks";
    // Pictures inside a target carry 1 here; the tests below find 2 for a link and 0 once
    // unlinked.
    for (int p : { 0, 1 })
        EXPECT_EQ(dynamic_cast<TStorageObjectImage*>(text.GetCharData()[size_t(p)].element)->GetImageFlagA(), 1);
}

TEST_F(TextLinks, LinksTakeTheDialogsTextAndTellTheirPicturesTheyAreLinks)
{
    struct Case {
        int command;
        int dialog;
        std::string answer;
        std::string written;
    } cases[] = {
        { LinkToUrl, LinkDialog::ToUrl, "http://example.com/a?b=1", "<A HREF = \"http://example.com/a?b=1\">" },
        { LinkToEmail, LinkDialog::ToEmail, "mailto:someone@example.com", "<A HREF = \"mailto:someone@example.com\">" },
        { LinkWithinPage, LinkDialog::WithinPage, "#top", "<A HREF = \"#top\">" },
        { LinkToPage, LinkDialog::ToPage, "other.htm", "<A HREF = \"other.htm\">" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TStorageObjectText& text = OpenParagraph("A <IMG SRC=\"pic.png\"> b");
        // The picture is at position 2. The selection's last blank, at 3, is trimmed, and the
        // picture stays inside the link.
        SelectRange(text, 0, 4);
        // The record lasts for the whole test, so each row clears it before counting one dialog.
        dialogs_.link_dialogs.clear();
        dialogs_.link_answers.push_back({ IDOK, c.answer });
        view_->Command(c.command);
        ASSERT_EQ(dialogs_.link_dialogs.size(), 1u);
        // Unlike a target, a link is not offered the selected text as a proposal.
        EXPECT_EQ(dialogs_.link_dialogs[0], std::make_pair(c.dialog, std::string()));
        // Just the opening tag is compared, because the picture's own tag follows in the written
        // text.
        EXPECT_EQ(Written(text).substr(0, c.written.size()), c.written) << Written(text);
        EXPECT_EQ(dynamic_cast<TStorageObjectImage*>(text.GetCharData()[2].element)->GetImageFlagA(), 2);
        EXPECT_EQ(view_->GetLastAnchor(), nullptr) << "only a target is the last anchor";
    }
}

TEST_F(TextLinks, LinkToAnotherPageLeavesTheWorkingFolderAsItWas)
{
    TStorageObjectText& text = OpenParagraph("word");
    // The folder has to exist before it can become the working folder.
    MakeFolders(dir_.File("publish"));
    settings.SetString(AppKey::PublishFolder, dir_.File("publish"));
    const std::string before = CurrentFolder();
    SelectRange(text, 0, 4);
    std::string during;
    // Runs while the dialog is up, the one moment when the working folder is expected to differ.
    dialogs_.on_link_dialog = [&] { during = CurrentFolder(); };
    view_->Command(LinkToPage);
    EXPECT_EQ(during, dir_.File("publish/"));
    EXPECT_EQ(CurrentFolder(), before);
}

TEST_F(TextLinks, RefusalsChangeNothing)
{
    // The expected texts come from the string table, so a change of wording there does not break
    // the rows.
    const std::string nothing = LoadString(34);
    struct Case {
        const char* name;
        int start, end;
        int command;
        std::string box;
    } cases[] = {
        { "nothing selected", 2, 2, CreateTarget, nothing },
        { "only blanks selected", 4, 5, LinkToUrl, nothing },
        { "part of a link selected", 3, 7, LinkToUrl, LoadString(36) },
        { "new hyperlink with nothing selected", 2, 2, CreateHyperlink, nothing },
        { "unlink on the blank after a link", 11, 11, Unlink, LoadString(35) },
        { "unlink of a selection ending at a link", 0, 5, Unlink, LoadString(35) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "Some " then the link "linked" (5 to 10), then " text".
        TStorageObjectText& text = OpenParagraph("Some <A HREF=\"x.htm\">linked</A> text");
        const std::string before = Written(text);
        // The writer puts blanks around the equals sign, so the baseline is the written form and
        // not the source.
        ASSERT_EQ(before, "Some <A HREF = \"x.htm\">linked</A> text");
        // Switched on, so that the missing dialog in the new-hyperlink row is due to the refusal
        // and not to the setting.
        settings.SetInt(AppKey::UseAnchorDialog, 1);
        SelectRange(text, c.start, c.end);
        Headless().Reset();
        dialogs_.link_dialogs.clear();
        view_->Command(c.command);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{ c.box });
        EXPECT_TRUE(dialogs_.link_dialogs.empty());
        EXPECT_EQ(Written(text), before);
        EXPECT_FALSE(view_->IsDirty());
    }
}

TEST_F(TextLinks, CancelLeavesTheTextAsItWasWithTheTrimmedSelection)
{
    TStorageObjectText& text = OpenParagraph("a word b");
    SelectRange(text, 1, 7);
    dialogs_.link_answers.push_back({ IDCANCEL, "" });
    view_->Command(LinkToUrl);
    EXPECT_EQ(Written(text), "a word b");
    EXPECT_FALSE(view_->IsDirty());
    // From 1 to 7 the selection is " word "; one blank off each end leaves 2 to 6, and cancelling
    // does not bring the wider range back.
    EXPECT_EQ(text.GetSelStart(), 2);
    EXPECT_EQ(text.GetSelEnd(), 6);
}

TEST_F(TextLinks, UnlinkTakesEveryAnchorItTouchesFromTheWholeBlock)
{
    // Two links and a target; the selection touches the first link and the target.
    TStorageObjectText& text =
        OpenParagraph("<A HREF=\"a.htm\">one</A> <A NAME=\"t\">two</A> <A HREF=\"b.htm\">three</A>");
    ASSERT_EQ(TargetNames(), std::vector<std::string>{ "t" });
    // The range holds the "e" of "one", the blank and the "t" of "two". One touched character is
    // enough to remove a whole anchor, while "three" lies outside and keeps its link.
    SelectRange(text, 2, 5);
    view_->Command(Unlink);
    EXPECT_EQ(Written(text), "one two <A HREF = \"b.htm\">three</A>");
    EXPECT_TRUE(TargetNames().empty()) << "the target left the registry";
    EXPECT_TRUE(view_->IsDirty());

    // The caret inside a link: the whole link goes, also the characters of the same anchor
    // elsewhere in the block, and its pictures are no longer in a link.
    TStorageObjectText& again = OpenParagraph("x <A HREF=\"a.htm\">li<IMG SRC=\"pic.png\">nk</A> y");
    TStorageObject* anchor = AnchorAt(again, 2);
    ASSERT_NE(anchor, nullptr);
    again.CoverWithLink(8, 9, anchor); // the "y" after the link holds the same anchor
    // An empty range, just a caret, inside the link's "li".
    SelectRange(again, 3, 3);
    view_->Command(Unlink);
    for (const TCharData& record : again.GetCharData())
        EXPECT_EQ(record.anchor, nullptr);
    // The picture is at position 4, after "x li".
    EXPECT_EQ(dynamic_cast<TStorageObjectImage*>(again.GetCharData()[4].element)->GetImageFlagA(), 0);
}

TEST_F(TextLinks, NewHyperlinkReplacesTheAnchorsOfTheSelection)
{
    TStorageObjectText& text = OpenParagraph("<A NAME=\"old\">old</A> new");
    SelectRange(text, 0, 7);
    settings.SetInt(AppKey::UseAnchorDialog, 0);
    view_->Command(CreateHyperlink);
    EXPECT_TRUE(dialogs_.link_dialogs.empty());
    EXPECT_EQ(Written(text), "<A NAME = \"old\">old</A> new") << "the setting off makes no link";
    // Even with no link made, the command collapses the selection, so it has to be selected again
    // below.
    EXPECT_EQ(text.GetSelStart(), text.GetSelEnd());

    settings.SetInt(AppKey::UseAnchorDialog, 1);
    SelectRange(text, 0, 7);
    dialogs_.link_answers.push_back({ IDOK, "page.htm" });
    view_->Command(CreateHyperlink);
    ASSERT_EQ(dialogs_.link_dialogs.size(), 1u);
    EXPECT_EQ(dialogs_.link_dialogs[0].first, LinkDialog::ToPage);
    // The selection covers all of the old target's characters, so the target goes and one link
    // spans the whole text.
    EXPECT_EQ(Written(text), "<A HREF = \"page.htm\">old new</A>");
    EXPECT_TRUE(TargetNames().empty()) << "the replaced target is gone";

    // Cancel makes no anchor and keeps the one there.
    SelectRange(text, 0, 3);
    dialogs_.link_answers.push_back({ IDCANCEL, "" });
    view_->Command(CreateHyperlink);
    EXPECT_EQ(Written(text), "<A HREF = \"page.htm\">old new</A>");

    // An anchor that keeps characters outside the selection stays, with its name.
    TStorageObjectText& part = OpenParagraph("<A NAME=\"kept\">one two</A>");
    SelectRange(part, 0, 3);
    dialogs_.link_answers.push_back({ IDOK, "page.htm" });
    view_->Command(CreateHyperlink);
    // The target had positions 0 to 6 and loses the first three. It still covers " two", so it
    // remains listed.
    EXPECT_EQ(Written(part), "<A HREF = \"page.htm\">one</A><A NAME = \"kept\"> two</A>");
    EXPECT_EQ(TargetNames(), std::vector<std::string>{ "kept" });
}

TEST_F(TextLinks, NamesAndLinksAreWrittenSoThatThePageReadsBackTheSame)
{
    struct Case {
        int command;
        std::string answer;
        std::string written;
    } cases[] = {
        { CreateTarget, "a \"b\" <&> c", "<A NAME = \"a &quot;b&quot; &lt;&amp;&gt; c\">word</A>" },
        { LinkToUrl, "http://example.com/?q=\"x\">y&z=1", "<A HREF = \"http://example.com/?q=&quot;x&quot;&gt;y&z=1\">word</A>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TStorageObjectText& text = OpenParagraph("word");
        SelectRange(text, 0, 4);
        dialogs_.link_answers.push_back({ IDOK, c.answer });
        view_->Command(c.command);
        // A copy, because opening the paragraph again replaces the page this text belongs to.
        const std::string written = Written(text);
        EXPECT_EQ(written, c.written);
        // Read again, the tag ends where it was written and is written the same.
        EXPECT_EQ(Written(OpenParagraph(written)), written);
    }
}

} // namespace
