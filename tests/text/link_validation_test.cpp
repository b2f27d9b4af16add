// Validate Links over a page of text blocks with links, targets and embedded elements.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/link_validation.h"
#include "model/storage_object_anchor.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "tests/model/test_elements.h"
#include "tests/support/temp_dir.h"
#include "text/storage_object_text.h"

namespace {

// Records each box with the characters of the page shown marked while it is up, and answers
// from a script (unscripted: the default button).
class TMarkingBackend : public TBackend {
public:
    explicit TMarkingBackend(TSOLayout* page) : page_(page) { SetBackend(this); }
    ~TMarkingBackend() override { SetBackend(nullptr); }

    int MessageBox(const std::string& text, const std::string&, unsigned flags) override
    {
        std::string marked;
        for (auto& child : page_->GetChildren()) {
            auto* t = TStorageObject::AsText(child.get());
            for (size_t i = 0; t && i < t->GetCharData().size(); ++i) {
                if (t->GetCharData()[i].styleFlags & CharStyle::Selected)
                    marked += t->GetString()[i];
            }
        }
        log.push_back(text + " [" + marked + "]");
        if (answers.empty())
            return DefaultButtonResult(flags);
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int TrackPopupMenu(const TPopupMenu&, unsigned, const TPoint&) override { return 0; }

    std::deque<int> answers;
    std::vector<std::string> log; // each box's text and, in brackets, the marked characters

private:
    TSOLayout* page_;
};

// An embedded picture that checks its own link: it logs every pass and may stop the walk.
class TProbe : public TStorageObject {
public:
    TProbe(TSOLayout* text, std::vector<std::string>& log, bool stops)
        : TStorageObject(text, text->GetView()), log_(log), stops_(stops) { }
    int GetKind() const override { return ElementKind::Image; }
    bool ValidateLinks(std::string& targets, bool collect) override
    {
        log_.push_back(std::string(collect ? "collect " : "check ") + targets);
        return !collect && stops_;
    }

private:
    std::vector<std::string>& log_;
    bool stops_;
};

class LinkValidation : public PageTest {
protected:
    LinkValidation() : boxes_(root())
    {
        view.doc_path = dir_.Write("index.htm", "<HTML></HTML>");
        dir_.Write("there.htm", "x");
    }

    TStorageObjectText* Block() { return Add<TStorageObjectText>(root(), TextKind::Paragraph); }
    // Characters before the trailing blank, under the anchor when there is one.
    static void Append(TStorageObjectText& t, std::string_view chars, TStorageObject* anchor = nullptr,
                       TStorageObject* element = nullptr)
    {
        const int start = t.Length();
        if (element)
            t.EmbedElement(start, std::unique_ptr<TStorageObject>(element), TCharData());
        else
            t.AppendChars(chars, TCharData());
        if (!anchor)
            return;
        const auto& records = t.GetCharData();
        if (std::any_of(records.begin(), records.end(), [&](const TCharData& r) { return r.anchor == anchor; }))
            t.CoverWithLink(start, t.Length(), anchor);
        else
            t.CoverWithLink(start, t.Length(), std::unique_ptr<TStorageObject>(anchor));
    }
    // A link (and target when named) over the characters, owned by the text.
    TStorageObjectAnchor* Anchor(TStorageObjectText& t, std::string_view chars, const char* link,
                                 const char* name = "")
    {
        auto* anchor = new TStorageObjectAnchor(&t, &view);
        anchor->Parse(link);
        anchor->SetName(name);
        Append(t, chars, anchor);
        return anchor;
    }
    void Probe(TStorageObjectText& t, bool stops = false)
    {
        Append(t, "\x1b", nullptr, new TProbe(&t, probes_, stops));
    }
    std::vector<std::string>& asked() { return boxes_.log; }
    // A link question as logged: what it names and the characters marked meanwhile.
    static std::string Question(std::string_view link, std::string_view marked)
    {
        return "Invalid Link Found.\n" + std::string(link) + "\n\nUpdate link? [" + std::string(marked) + "]";
    }
    static constexpr const char* AllOk = "Checked document: index.htm\n\nAll links OK! []";

    TempDir dir_;
    TMarkingBackend boxes_;
    std::vector<std::string> probes_;
};

} // namespace

TEST_F(LinkValidation, APageWhoseLinksAllHoldSaysSo)
{
    // The link comes before its target: every target is collected before any link is checked.
    TStorageObjectText* first = Block();
    Append(*first, "see ");
    Anchor(*first, "below", "#Later");
    Append(*first, " or ");
    Anchor(*first, "that", "there.htm#x");
    Anchor(*first, "self", "index.htm#later");
    TStorageObjectText* second = Block();
    Anchor(*second, "here", "", "later");
    Anchor(*second, "mail", "mailto:ann@example.com");
    Anchor(*second, "web", "http://www.example.com/gone.htm");
    Probe(*second);

    EXPECT_TRUE(ValidatePageLinks(view, "index.htm"));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0], AllOk);
    EXPECT_FALSE(view.link_warning);
    EXPECT_EQ(probes_, (std::vector<std::string> { "collect #later", "check #later" }));
}

TEST_F(LinkValidation, BrokenLinksAreAskedAboutInTextOrderMarkedOnScreen)
{
    TStorageObjectText* first = Block();
    Anchor(*first, "ab", "gone.htm");
    Append(*first, " ");
    Anchor(*first, "cd", "#nowhere");
    TStorageObjectText* second = Block();
    Probe(*second);
    Anchor(*second, "ef", "old\\Missing.htm");
    boxes_.answers = { IDNO, IDNO, IDNO };

    EXPECT_FALSE(ValidatePageLinks(view, "index.htm"));
    EXPECT_EQ(asked(), (std::vector<std::string> { Question("File: gone.htm", "ab"),
                           Question("Anchor: #nowhere", "cd"), Question("File: old/Missing.htm", "ef") }));
    EXPECT_TRUE(view.link_warning);
    EXPECT_EQ(probes_, (std::vector<std::string> { "collect ", "check " }));
    for (TStorageObjectText* t : { first, second }) {
        for (const TCharData& r : t->GetCharData())
            EXPECT_EQ(r.styleFlags & CharStyle::Selected, 0u) << "no mark is left";
    }
}

TEST_F(LinkValidation, CancelOrAnEditedLinkStopsTheCheck)
{
    struct Case {
        std::deque<int> answers;
        std::deque<TDialogAnswer> edits;
        size_t questions;
    } cases[] = {
        { { IDCANCEL }, {}, 1 },
        { { IDYES }, { { IDOK, "there.htm" } }, 1 },   // edited: "Check All Links" is off
        { { IDYES, IDNO }, { { IDCANCEL, "" } }, 2 }, // not edited: the check goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questions);
        root()->GetChildren().clear();
        TStorageObjectText* t = Block();
        TStorageObjectAnchor* a = Anchor(*t, "ab", "gone.htm");
        Anchor(*t, "cd", "#nowhere");
        Probe(*t);
        asked().clear();
        probes_.clear();
        boxes_.answers = c.answers;
        dialogs.link_answers = c.edits;

        EXPECT_FALSE(ValidatePageLinks(view, "index.htm"));
        EXPECT_EQ(asked().size(), c.questions);
        EXPECT_EQ(probes_.size(), c.questions == 1 ? 1u : 2u) << "the walk stops before the picture";
        if (!c.edits.empty() && c.edits[0].result == IDOK) {
            EXPECT_EQ(a->GetPath(), "there.htm");
        }
    }
}

TEST_F(LinkValidation, AnEmbeddedElementCanStopTheCheck)
{
    TStorageObjectText* t = Block();
    Probe(*t, true);
    Anchor(*t, "ab", "gone.htm");
    // The picture stopped the walk before the broken link; nothing was reported.
    EXPECT_TRUE(ValidatePageLinks(view, "index.htm"));
    EXPECT_EQ(asked(), (std::vector<std::string> { AllOk }));
}

TEST_F(LinkValidation, LinkedFilesAreTheLocalFilesOfEachLinkRun)
{
    TStorageObjectText* t = Block();
    TStorageObjectAnchor* shared = Anchor(*t, "ab", "one.htm#part");
    Append(*t, " ");
    Anchor(*t, "cd", "#top");
    Anchor(*t, "ef", "http://www.example.com/x.htm");
    Anchor(*t, "gh", "sub/two.htm");
    Append(*t, "ij", shared); // a second run of the first link
    std::vector<std::string> files;
    t->CollectLinkedFiles(files);
    EXPECT_EQ(files, (std::vector<std::string> { "one.htm", "sub/two.htm", "one.htm" }));
}
