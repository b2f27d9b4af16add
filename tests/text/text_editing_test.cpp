// Editing a text block by keys, characters, style commands and the clipboard. Cases start from a
// text whose caret ("|") or selection ("[" start, "]" end, where the caret is) is marked, run a
// script of keys and characters, and compare the text with its marks again. After every step the
// block must hold its invariants and its lines must be those a full layout gives.
#include <gtest/gtest.h>

#include <random>

#include "model/so_cell.h"
#include "model/so_table.h"
#include "model/storage_object_input.h"
#include "platform/caret.h"
#include "platform/headless/headless_backend.h"
#include "platform/menu.h"
#include "platform/message_bar.h"
#include "platform/message_box.h"
#include "platform/scroll_bar.h"
#include "platform/tool_button.h"
#include "platform/virtual_keys.h"
#include "tests/text/layout_fixture.h"
#include "text/text_clipboard.h"

namespace {

// Start and CheckBlock both lay out between these edges. A layout with other edges could break
// lines elsewhere, and the comparison in CheckBlock would fail for a correct edit.
constexpr int Left = 10;
constexpr int Right = 150;

// An embedded element that notes its deletion.
class LoggedBox : public InlineBox {
public:
    // The log is kept by reference, so it must outlive the element, which is deleted either by an
    // edit or together with its block.
    LoggedBox(TSOLayout* text, int kind, std::vector<std::string>& log, std::string name)
        : InlineBox(text, kind, TSize(12, 10)), log_(log), name_(std::move(name))
    {
    }
    // One entry per destruction, so comparing the whole log shows both that an element went and
    // that it went once.
    ~LoggedBox() override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The clipboard exchange as the text sees it: pastes its text with the insertion record and
// keeps what was copied.
class ClipboardDouble : public TTextClipboard {
public:
    // Each pasted character gets its own copy of the insertion record: the default "XY" gives two
    // records, as text and records must have equal length.
    std::optional<TPastedText> Paste(const TCharData& insertion, TStorageObjectText&) override
    {
        // A refused paste returns before the record is noted, so last_insertion keeps the value of
        // the last paste that went through.
        if (!can_paste)
            return std::nullopt;
        last_insertion = insertion;
        return TPastedText{contents, std::vector<TCharData>(contents.size(), insertion), {}};
    }
    bool CanPaste() override { return can_paste; }
    bool Copy(std::string_view text, std::span<const TCharData>) override
    {
        // Attempts are counted before the refusal, so a count of 0 means that the text did not
        // even try to copy.
        ++copies;
        if (!can_copy)
            return false;
        // A successful copy replaces the default "XY", and a later Paste would return the copied
        // text.
        contents = text;
        return true;
    }

    std::string contents = "XY";
    bool can_paste = true;
    bool can_copy = true;
    int copies = 0;
    TCharData last_insertion;
};

class ClipboardApp : public TTestApp {
public:
    // The exchange stays owned by this object, and the caller gets a plain pointer valid as long
    // as the application lives.
    TTextClipboard* GetPasteJar() override { return &jar; }
    ClipboardDouble jar;
};

} // namespace

class TextEditing : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // Deleting an element asks no question by default. A case that wants the question sets
        // this to 1 and scripts the answer.
        settings.SetInt(AppKey::NotifyOnDelete, 0);
        // The backend is one instance shared by all tests. Boxes, menus and scripted answers left
        // by another test would otherwise be counted here.
        THeadlessBackend::Instance().Reset();
        // These globals point at members of the fixture, so TearDown has to clear them before the
        // fixture is destroyed.
        StatusBar = &status_;
        BoldButton = &bold_;
        ItalicButton = &italic_;
        view_.app = &app_;
    }
    void TearDown() override
    {
        view_.app = nullptr;
        StatusBar = nullptr;
        BoldButton = nullptr;
        ItalicButton = nullptr;
        THeadlessBackend::Instance().Reset();
        LayoutTest::TearDown();
    }

    // A key with the modifiers of its name: "S-" Shift, "C-" Ctrl, "CS-" both.
    static void Key(TStorageObjectText& t, std::string name)
    {
        // The prefix is cut off once it is read: "CS-B" sets both flags and leaves "B", which is
        // then looked up as the key.
        bool shift = false;
        bool ctrl = false;
        if (name.starts_with("CS-")) {
            shift = ctrl = true;
            name = name.substr(3);
        } else if (name.starts_with("S-")) {
            shift = true;
            name = name.substr(2);
        } else if (name.starts_with("C-")) {
            ctrl = true;
            name = name.substr(2);
        }
        const unsigned modifiers = (shift ? MK_SHIFT : 0) | (ctrl ? MK_CONTROL : 0);
        static const std::pair<const char*, unsigned> keys[] = {
            {"BS", VK_BACK}, {"Del", VK_DELETE}, {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP},
            {"Down", VK_DOWN}, {"Home", VK_HOME}, {"End", VK_END}, {"Tab", VK_TAB}, {"Ins", VK_INSERT},
            {"Plus", VK_ADD}, {"Minus", VK_SUBTRACT}};
        bool found = false;
        for (auto [key_name, code] : keys) {
            if (name == key_name) {
                t.EvKeyDown(code, modifiers);
                found = true;
            }
        }
        // Enter goes in as character 13, not as a key press. A one-character name is sent as a key
        // with its character code, so letters must be upper case to match the virtual key codes. A
        // misspelt name fails the test instead of being ignored.
        if (!found && name == "Enter")
            t.EvChar(13, modifiers);
        else if (!found && name.size() == 1)
            t.EvKeyDown(unsigned(name[0]), modifiers);
        else
            EXPECT_TRUE(found) << "no key " << name;
    }

    // Runs a script: characters are typed, "<name>" presses a key (see Key). The invariants are
    // checked after every step.
    void Run(TStorageObjectText& t, std::string_view script)
    {
        for (size_t i = 0; i < script.size(); ++i) {
            if (script[i] == '<') {
                const size_t close = script.find('>', i);
                Key(t, std::string(script.substr(i + 1, close - i - 1)));
                // The index is left on ">", and the loop's increment then moves to the next step.
                i = close;
            } else {
                // Without the cast a character above 127 could be negative as a char and become a
                // huge unsigned value. A tab in a script also comes through here, as a character
                // and not as the Tab key.
                t.EvChar(static_cast<unsigned char>(script[i]), 0);
            }
            // The trace holds the script up to and including this step, so a failure shows the
            // shortest run of keys that leads to it.
            SCOPED_TRACE(std::string(script.substr(0, i + 1)));
            CheckBlock(t);
        }
    }

    // A laid-out block of the marked text, its caret and selection set from the keyboard.
    TStorageObjectText* Start(std::string_view marked, int kind = TextKind::Paragraph)
    {
        TStorageObjectText* t = AddText(kind);
        int caret = -1;
        int open = -1;
        for (char c : marked) {
            // The text ends in a blank that is not part of the marked string, so size minus one is
            // the number of characters appended so far. For "ab|cd" the text is "ab " when the
            // mark is met, which gives position 2.
            const int at = int(t->GetString().size()) - 1;
            if (c == '|')
                caret = at;
            else if (c == '[')
                open = at;
            else if (c == ']')
                caret = at;
            else
                Append(*t, std::string(1, c));
        }
        Layout(*t, Left, Right);
        // Without "[" the anchor equals the caret and nothing is selected. With no mark at all
        // both are -1, neither loop in Place that moves by position runs, and the caret stays at
        // 0.
        Place(*t, open >= 0 ? open : caret, caret);
        // Cleared last, so that what the tests read afterwards comes from their own edits and not
        // from the setup.
        view_.dirty = 0;
        return t;
    }
    // Caret and selection from the keyboard: to the anchor, then with Shift to the caret.
    static void Place(TStorageObjectText& t, int anchor, int caret)
    {
        // Starting from position 0 makes the result independent of where the caret was and of any
        // earlier selection.
        Key(t, "C-Home");
        for (int i = 0; i < anchor; ++i)
            Key(t, "Right");
        // At most one of the two Shift loops runs. Place(t, 3, 1) presses Right three times and
        // then Shift+Left twice, which leaves a selection with its start at 3 and its end at 1.
        for (int i = anchor; i < caret; ++i)
            Key(t, "S-Right");
        for (int i = caret; i < anchor; ++i)
            Key(t, "S-Left");
    }

    // The visible text with "[" at the selection start and "]" at its end, or "|" at the caret;
    // embedded elements show as "#", line breaks as "~".
    static std::string Marked(TStorageObjectText& t)
    {
        const std::string& s = t.GetString();
        std::string out;
        // The loop goes on to the position of the trailing blank, so a mark behind the last
        // visible character is shown, but the blank itself is not written.
        for (int i = 0; i <= int(s.size()) - 1; ++i) {
            // Start and end are compared as they stand, not ordered. A selection made backwards
            // from 3 to 1 in "abcd" therefore shows as "a]bc[d".
            if (t.GetSelStart() != t.GetSelEnd()) {
                if (i == t.GetSelStart())
                    out += '[';
                if (i == t.GetSelEnd())
                    out += ']';
            } else if (i == t.GetCaretPos()) {
                out += '|';
            }
            if (i < int(s.size()) - 1)
                out += s[size_t(i)] == TextChar::Embedded ? '#' : s[size_t(i)] == TextChar::LineBreak ? '~' : s[size_t(i)];
        }
        return out;
    }

    // Leaves the characters alone, so that two marked strings can be compared for a change of text
    // apart from caret and selection.
    static std::string Unmarked(std::string_view marked)
    {
        std::string out;
        for (char c : marked) {
            if (c != '|' && c != '[' && c != ']')
                out += c;
        }
        return out;
    }

    // What holds after every edit: records beside characters, the trailing blank, caret and
    // selection inside the text with the caret at the selection end, the marks on the selection
    // only, elements at their characters, and lines equal to those of a full layout.
    void CheckBlock(TStorageObjectText& t)
    {
        const std::string& s = t.GetString();
        const auto& r = t.GetCharData();
        // Fatal because the loop below indexes the records by positions of the text. The emptiness
        // check is fatal too, as back() needs a character. Both leave only this function, and a
        // running script goes on.
        ASSERT_EQ(s.size(), r.size());
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(' ', s.back());
        const int last = int(s.size()) - 1;
        for (int p : {t.GetCaretPos(), t.GetSelStart(), t.GetSelEnd()}) {
            EXPECT_GE(p, 0);
            EXPECT_LE(p, last);
        }
        EXPECT_EQ(t.GetSelEnd(), t.GetCaretPos());
        int lo = t.GetSelStart();
        int hi = t.GetSelEnd();
        // A backwards selection has its start above its end, and the range test below needs them
        // in order. With no selection both are equal, and then no character may carry the mark.
        TStorageObjectText::OrderRange(lo, hi);
        for (int i = 0; i <= last; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(i >= lo && i < hi, (r[size_t(i)].styleFlags & CharStyle::Selected) != 0);
            const char c = s[size_t(i)];
            // Checked in both directions: a record with an element needs one of the two special
            // characters, and a special character needs an element.
            if (r[size_t(i)].element)
                EXPECT_TRUE(c == TextChar::Embedded || c == TextChar::LineBreak);
            else
                EXPECT_TRUE(c != TextChar::Embedded && c != TextChar::LineBreak);
        }
        // The lines left by the edit must be dumped before the layout replaces them. Since that
        // layout stays in place, each step of a script starts from fully laid out lines, and a
        // difference is reported at the step that made it.
        const std::string incremental = Dump(t);
        Layout(t, Left, Right, t.GetTop());
        EXPECT_EQ(Dump(t), incremental);
    }

    ClipboardApp app_;
    TMessageBar status_;
    TToolButton bold_;
    TToolButton italic_;
};

// Start and expected are written with the marks that Start reads and Marked writes.
struct EditCase {
    const char* start;
    const char* script;
    const char* expected;
};

TEST_F(TextEditing, KeysAndCharactersAsTheyChangeTheTextAndItsSelection)
{
    // Some rows fix less obvious rules. Shift+End followed by Shift+Home turns the selection round
    // its anchor: from "abc|def" it ends as "]abc[def". Ctrl+End stops before the last visible
    // character, so "abc|" becomes "ab|c". The two long rows make an edit move words between
    // lines.
    const EditCase cases[] = {
        {"ab|cd", "x", "abx|cd"},
        {"ab|cd", "<BS>", "a|cd"},
        {"ab|cd", "<Del>", "ab|d"},
        {"|abc", "<BS>", "|abc"},
        {"abc|", "<Del><Del>", "abc|"},
        {"a[bc]d", "x", "ax|d"},
        {"a[bc]d", "<BS>", "a|d"},
        {"a[bc]d", "<Del>", "a|d"},
        {"a[bc]d", "<Left>", "ab|cd"},
        {"a|bcd", "<S-Right><S-Right>", "a[bc]d"},
        {"a|bcd", "<S-Right><S-Right><S-Left>", "a[b]cd"},
        {"abc|d", "<S-Left><S-Left>", "a]bc[d"},
        {"abc|def", "<S-End><S-Home>", "]abc[def"},
        {"ab|cdef", "<S-End>", "ab[cdef]"},
        {"abc|", "<C-End>", "ab|c"},
        {"ab|c", "<C-Home>", "|abc"},
        {"|", "<C-End><End><Right><Del>x", "x|"},
        {"ab|cd", "<Enter>", "ab~|cd"},
        {"ab|cd", "\t", "ab|cd"},
        {"the quick brown fox jumps over the lazy dog and runs|", "<BS><BS><BS><BS>", "the quick brown fox jumps over the lazy dog and |"},
        {"the quick |brown fox jumps over the lazy dog", "xxxxxxxxxxxxxxxxxxxx", "the quick xxxxxxxxxxxxxxxxxxxx|brown fox jumps over the lazy dog"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.script);
        TStorageObjectText* t = Start(c.start);
        Run(*t, c.script);
        EXPECT_EQ(c.expected, Marked(*t));
        // The view must be marked as changed exactly when the characters differ. Moving the caret
        // or selecting leaves the unmarked strings equal and must not mark it.
        EXPECT_EQ(Unmarked(c.start) != Unmarked(c.expected), view_.dirty == 1);
        // The block is removed so that the next row does not start with it still on the page.
        view_.page.DeleteCurrentChild();
    }
}

TEST_F(TextEditing, OvertypeReplacesButNeverTheLastVisibleCharacterOrAnEmbeddedOne)
{
    status_.SetOvertype(true);
    // In the first row x replaces b and y replaces c. In "abc|d" the d is the last visible
    // character, so x is inserted before it. In the last row the selection goes first, giving
    // "a|de", and then x also replaces d.
    const EditCase cases[] = {
        {"a|bcd", "xy", "axy|d"},
        {"abc|d", "x", "abcx|d"},
        {"abcd|", "x", "abcdx|"},
        {"a[bc]de", "x", "ax|e"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.script);
        TStorageObjectText* t = Start(c.start);
        Run(*t, c.script);
        EXPECT_EQ(c.expected, Marked(*t));
        view_.page.DeleteCurrentChild();
    }
    TStorageObjectText* t = Start("");
    // The box logs where the fixture's doubles do, which outlives the page.
    Embed(*t, new LoggedBox(t, ElementKind::Image, log_.deleted, "image"));
    Append(*t, "ab");
    Layout(*t, Left, Right);
    Key(*t, "C-Home");
    Run(*t, "x");
    EXPECT_EQ("x|#ab", Marked(*t));
    // The log is still empty: the character was inserted before the element instead of taking its
    // place.
    EXPECT_TRUE(log_.deleted.empty());
}

TEST_F(TextEditing, InsertPlacesTheCaretAgainInTheWidthOfTheOvertypeIndicator)
{
    TStorageObjectText* t = Start("ab|cd");
    // The width with the indicator off is the measure for both checks below.
    const int thin = Caret().GetSize().cx;
    // The test switches the indicator itself, and the key press then makes the block place its
    // caret anew. The text and the caret position must come out unchanged.
    status_.SetOvertype(true);
    Key(*t, "Ins");
    EXPECT_GT(Caret().GetSize().cx, thin) << "the caret covers the character it would replace";
    status_.SetOvertype(false);
    Key(*t, "Ins");
    EXPECT_EQ(Caret().GetSize().cx, thin);
    EXPECT_EQ("ab|cd", Marked(*t));
}

TEST_F(TextEditing, TypedCharactersTakeTheStyleAndLinkAroundTheCaretAndTheToolBarToggles)
{
    TStorageObjectText* t = Start("");
    ElementDouble* link = Double(*t, ElementKind::Anchor, "<A>", "", "link");
    Append(*t, "ab");
    Append(*t, "cd", CharStyle::Bold, 0, link);
    Append(*t, "e");
    Layout(*t, Left, Right);
    // Read again after later edits, so this has to refer to the block's own records and not to a
    // copy of them.
    const auto& r = t->GetCharData();

    Place(*t, 3, 3); // inside the link
    Run(*t, "x<Enter>");
    EXPECT_EQ("abcx~|de", Marked(*t));
    EXPECT_EQ(link, r[3].anchor);
    EXPECT_EQ(CharStyle::Bold, r[3].styleFlags);
    // Fatal, because the element is dereferenced next.
    ASSERT_NE(nullptr, r[4].element);
    EXPECT_EQ(ElementKind::LineBreak, r[4].element->GetKind());
    EXPECT_EQ(link, r[4].anchor);

    Place(*t, 7, 7); // right after the link's last character
    Run(*t, "<Enter>y");
    EXPECT_EQ("abcx~de~y|", Marked(*t));
    // The text is now "abcx~de~y": index 7 is the new break and 8 the y. Both follow the e, which
    // has no link.
    EXPECT_EQ(nullptr, r[7].anchor);
    EXPECT_EQ(nullptr, r[8].anchor);

    Place(*t, 0, 0); // at position 0 no link goes on
    bold_.SetDown(true);
    italic_.SetDown(true);
    // With both buttons down the character takes bold and italic although the text behind it is
    // plain.
    Run(*t, "z");
    EXPECT_EQ(CharStyle::Bold | CharStyle::Italic, r[0].styleFlags);
    EXPECT_EQ(nullptr, r[0].anchor);
    // The break typed inside the link is written within the same anchor and bold run as its
    // neighbours, while the one behind e stands outside both.
    EXPECT_EQ("<P><B><I>z</I></B>ab<A><B>cx<BR>d</A></B>e<BR>y\n</P>\n", Html(*t));
}

TEST_F(TextEditing, BackspaceAndDeleteTakeEmbeddedElementsAndLinksNoOneElseHolds)
{
    TStorageObjectText* t = Start("");
    std::vector<std::string> deleted;
    ElementDouble* link = Double(*t, ElementKind::Anchor, "<A>", "", "link");
    Append(*t, "a");
    // This log is local, so the image has to be deleted before the test ends. The Backspace below
    // does that.
    Embed(*t, new LoggedBox(t, ElementKind::Image, deleted, "image"));
    Append(*t, "bc", 0, 0, link);
    Append(*t, "d");
    Layout(*t, Left, Right);

    Place(*t, 2, 2);
    Run(*t, "<BS>");
    EXPECT_EQ("a|bcd", Marked(*t));
    EXPECT_EQ(std::vector<std::string>{"image"}, deleted);
    Run(*t, "<Del>");
    EXPECT_EQ("a|cd", Marked(*t));
    EXPECT_TRUE(log_.deleted.empty()) << "the link still covers c";
    // c is the last character that the link covers, so the link is deleted together with it.
    Run(*t, "<Del>");
    EXPECT_EQ("a|d", Marked(*t));
    EXPECT_EQ(std::vector<std::string>{"link"}, log_.deleted);
    EXPECT_EQ("<P>ad\n</P>\n", Html(*t));
}

TEST_F(TextEditing, DeletingASelectionKeepsTheLinkOfWhatRemainsAndDeletesAWholeLinkOnce)
{
    TStorageObjectText* t = Start("");
    ElementDouble* first = Double(*t, ElementKind::Anchor, "<A 1>", "", "first");
    ElementDouble* second = Double(*t, ElementKind::Anchor, "<A 2>", "", "second");
    Append(*t, "ab");
    Append(*t, "cdef", 0, 0, first);
    Append(*t, "g");
    Append(*t, "hi", 0, 0, second);
    Append(*t, "j");
    Append(*t, "kl", 0, 0, second);
    Layout(*t, Left, Right);

    // Selects "bcd". The first link loses c and d but still covers e and f, so it must survive,
    // and e at index 1 must still point to it.
    Place(*t, 1, 4);
    Run(*t, "<BS>");
    EXPECT_EQ("a|efghijkl", Marked(*t));
    EXPECT_TRUE(log_.deleted.empty());
    EXPECT_EQ(first, t->GetCharData()[1].anchor);

    Place(*t, 3, 7); // "ghij": one run of the second link, which has another
    Run(*t, "<Del>");
    EXPECT_TRUE(log_.deleted.empty());
    Place(*t, 1, 5); // "efkl": the rest of both links
    Run(*t, "<Del>");
    EXPECT_EQ("a| ", Marked(*t) + " ");
    // Each link appears once, although two characters of each were deleted in this step.
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), log_.deleted);
}

TEST_F(TextEditing, UpAndDownKeepTheColumnAndLeaveTheBlockAtItsEnds)
{
    TStorageObjectText* t = Start("");
    Append(*t, "ab");
    Box(*t, ElementKind::LineBreak, TSize());
    Append(*t, "abcdefghijkl");
    Box(*t, ElementKind::LineBreak, TSize());
    Append(*t, "abcdefghijkl");
    Layout(*t, Left, Right);
    // The positions below rest on these ranges, so the test stops if the lines break differently.
    // The breaks are at 2 and 15, and 28 is the trailing blank.
    ASSERT_EQ("0-2 3-15 16-28", Ranges(*t));

    Place(*t, 13, 13); // column 10 of the second line
    Run(*t, "<Up>");
    EXPECT_EQ(2, t->GetCaretPos()) << "the shorter line's end";
    Run(*t, "<Down>");
    // Position 5 is column 2 of the line that starts at 3. Up had to stop at column 2 of the short
    // line, and Down goes on from there, not from column 10.
    EXPECT_EQ(5, t->GetCaretPos());
    Run(*t, "<S-Down>");
    // Column 2 again, now on the line that starts at 16. The anchor remains at 5.
    EXPECT_EQ(18, t->GetCaretPos());
    EXPECT_EQ(5, t->GetSelStart());

    // The first line of the page's first block: the view scrolls.
    Place(*t, 1, 1);
    Run(*t, "<Up>");
    EXPECT_EQ(1, t->GetCaretPos());
    ASSERT_EQ(1u, view_.scroll_requests.size());
    EXPECT_EQ(std::make_pair(SB_VERT, SB_LINEUP), view_.scroll_requests.back());

    // With a block below, Down on the last line and Right at the end go there.
    TStorageObjectText* below = AddText();
    // Placed directly under the first block, so Down from that block's last line has somewhere to
    // go.
    Layout(*below, Left, Right, t->GetBottom());
    t->Select();
    Place(*t, 20, 20);
    Run(*t, "<Down>");
    EXPECT_EQ(below, view_.page.GetCurrent());
    // The key before moved to the lower block, so the upper one has to be made current again.
    t->Select();
    Place(*t, 28, 28);
    Run(*t, "<Right>");
    EXPECT_EQ(below, view_.page.GetCurrent());
    below->Select();
    Run(*below, "<Left>");
    EXPECT_EQ(t, view_.page.GetCurrent());
    Run(*t, "<C-Left>");
    // Ctrl+Left leaves the block upwards: the page itself becomes the current object instead of a
    // neighbouring block.
    EXPECT_EQ(&view_.page, view_.page.GetCurrent());
}

TEST_F(TextEditing, TheCaretStaysInsideTheText)
{
    TStorageObjectText* t = Start("ab|c");
    // Positions beyond the text are clamped: 9 becomes 3, the place of the trailing blank behind
    // "abc", and -2 becomes 0.
    t->SetCaretPos(9, true);
    EXPECT_EQ(3, t->GetCaretPos());
    t->SetCaretPos(-2, true);
    EXPECT_EQ(0, t->GetCaretPos());
}

TEST_F(TextEditing, BackspaceInAnEmptyParagraphAsksForItsDeletion)
{
    TStorageObjectText* t = Start("");
    Run(*t, "<BS>");
    // The block does not delete itself while it handles the key. It only asks the view, so it can
    // still be read below.
    EXPECT_TRUE(view_.delete_requested);
    EXPECT_EQ("|", Marked(*t));
}

struct StyleCase {
    const char* start;
    // Whether the command adds its style to those present or replaces them. It is set anew for
    // each row, so no row depends on the one before.
    bool combine;
    uint32_t before; // style of the whole text before
    void (TStorageObjectText::*command)();
    const char* html;
    const char* marked;
};

TEST_F(TextEditing, StyleCommandsOnTheSelectionOrTheWordAtTheCaret)
{
    // Without a selection the command takes the word at the caret with the blank behind it, so
    // "quick " turns bold. With the caret on a blank, only that blank changes. MakePlain differs:
    // without a selection it changes nothing. The row with combine off shows italic replacing bold
    // on "bc" while the neighbours keep theirs.
    const StyleCase cases[] = {
        {"the qu|ick fox", true, 0, &TStorageObjectText::SetBold, "<P>the <B>quick </B>fox\n</P>\n", "the qu|ick fox"},
        {"the| quick", true, 0, &TStorageObjectText::SetBold, "<P>the<B> </B>quick\n</P>\n", "the| quick"},
        {"a[bc]d", true, CharStyle::Bold, &TStorageObjectText::SetItalic, "<P><B>a<I>bc</I>d</B>\n</P>\n", "a[bc]d"},
        {"a[bc]d", false, CharStyle::Bold, &TStorageObjectText::SetItalic, "<P><B>a<I></B>bc<B></I>d</B>\n</P>\n", "a[bc]d"},
        {"a[bc]d", true, CharStyle::Bold, &TStorageObjectText::ClearBold, "<P><B>a</B>bc<B>d</B>\n</P>\n", "a[bc]d"},
        {"ab|c de", true, CharStyle::Bold | CharStyle::Italic, &TStorageObjectText::ClearBold, "<P><I>abc <B>de</I></B>\n</P>\n", "ab|c de"},
        {"a[bc]d", true, CharStyle::Bold | CharStyle::Code, &TStorageObjectText::MakePlain, "<P><B><CODE>a</CODE></B>bc<B><CODE>d</CODE></B>\n</P>\n", "a[bc]d"},
        {"ab|cd", true, CharStyle::Bold, &TStorageObjectText::MakePlain, "<P><B>abcd</B>\n</P>\n", "ab|cd"},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.start);
        TStorageObjectText* t = Start(c.start);
        t->SetStyleBits(0, t->Length() + 1, c.before);
        c.combine ? t->CombineStylesOn() : t->CombineStylesOff();
        // The style set above can change character widths. Laying out again first means that
        // CheckBlock compares only what the command did to the lines.
        Layout(*t, Left, Right);
        (t->*c.command)();
        CheckBlock(*t);
        EXPECT_EQ(c.html, Html(*t));
        EXPECT_EQ(c.marked, Marked(*t));
        view_.page.DeleteCurrentChild();
    }
}

TEST_F(TextEditing, StyleShortcutsAndTheCombineKeys)
{
    TStorageObjectText* t = Start("a[bc]d");
    // Bold is set first, then combining is switched off, so italic replaces it and only italic
    // remains.
    Run(*t, "<CS-B><C-Minus><CS-I>");
    EXPECT_EQ("<P>a<I>bc</I>d\n</P>\n", Html(*t));
    // With combining on again, underline joins the italic.
    Run(*t, "<CS-Plus><CS-U>");
    EXPECT_EQ("<P>a<I><U>bc</U></I>d\n</P>\n", Html(*t));
    Run(*t, "<CS-P>");
    EXPECT_EQ("<P>abcd\n</P>\n", Html(*t));
    EXPECT_EQ("a[bc]d", Marked(*t));

    // A selection made backwards keeps its direction through a style command.
    TStorageObjectText* back = Start("abc|d");
    // The selection runs from 3 to 1 when bold is set, and one more Shift+Left must extend it to
    // 0. Had the command put the caret at 3, that key would have shortened the selection instead.
    Run(*back, "<S-Left><S-Left><CS-B><S-Left>");
    EXPECT_EQ("]abc[d", Marked(*back));
    EXPECT_EQ("<P>a<B>bc</B>d\n</P>\n", Html(*back));
}

TEST_F(TextEditing, SelectionQueries)
{
    // The text is "abcd": a and b bold, c italic and linked, d plain. With a selection, all of it
    // must have the style. With only a caret, the character behind it decides, so position 2
    // counts as italic. The link query looks at selected characters alone, which is why 2-2
    // reports no link and 2-3 reports one.
    TStorageObjectText* t = Start("");
    ElementDouble* link = Double(*t, ElementKind::Anchor, "<A>", "", "link");
    Append(*t, "ab", CharStyle::Bold);
    Append(*t, "c", CharStyle::Italic, 0, link);
    Append(*t, "d");
    Layout(*t, Left, Right);
    struct Case {
        int anchor, caret;
        bool bold, italic, no_link;
    } cases[] = {
        {0, 2, true, false, true},
        {2, 0, true, false, true}, // a selection made backwards counts the same
        {0, 3, false, false, false},
        {1, 1, true, false, true},
        {2, 2, false, true, true},
        {2, 3, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor << "-" << c.caret);
        Place(*t, c.anchor, c.caret);
        EXPECT_EQ(c.bold, t->IsSelectionBold());
        EXPECT_EQ(c.italic, t->IsSelectionItalic());
        EXPECT_EQ(c.no_link, t->SelectionHasNoLink());
    }
}

TEST_F(TextEditing, PasteReplacesTheSelectionAndContinuesTheStyleAroundTheCaret)
{
    struct Case {
        const char* start;
        uint32_t bold_from, bold_to; // bold characters before the paste
        const char* marked;
        // The style flags that the block must hand to the clipboard in its insertion record.
        uint32_t insertion_flags;
    } cases[] = {
        {"a[bc]d", 0, 0, "a|XYd", 0},
        {"ab|cd", 0, 4, "ab|XYcd", CharStyle::Bold},
        {"ab|cd", 0, 2, "ab|XYcd", 0},           // at the end of a bold run: plain
        {"[ab]cd", 0, 2, "|XYcd", 0},            // the selection ends a bold run: plain
        {"|abcd", 0, 4, "|XYabcd", 0},          // at position 0: no style
        {"a[bc]de", 0, 5, "a|XYde", CharStyle::Bold}, // the selection mark is no style
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        TStorageObjectText* t = Start(c.start);
        // Set after Start, so the characters may already carry the selection mark. The expected
        // flags show that this mark must not get into the insertion record.
        t->SetStyleBits(int(c.bold_from), int(c.bold_to), CharStyle::Bold);
        t->Paste();
        CheckBlock(*t);
        EXPECT_EQ(c.marked, Marked(*t));
        EXPECT_EQ(c.insertion_flags, app_.jar.last_insertion.styleFlags);
        EXPECT_EQ(1, view_.dirty);
        view_.page.DeleteCurrentChild();
    }

    TStorageObjectText* heading = Start("ab|", TextKind::Heading1 + 1);
    heading->Paste();
    // The size comes from the kind of the block, as no character here was given a size of its own.
    EXPECT_EQ(12, app_.jar.last_insertion.sizeDelta);

    // An exchange that cannot paste changes nothing.
    app_.jar.can_paste = false;
    TStorageObjectText* t = Start("a[bc]d");
    t->Paste();
    // The selected text may be deleted only once there is something to paste, otherwise a refused
    // paste would lose it.
    EXPECT_EQ("a[bc]d", Marked(*t));
    EXPECT_EQ(0, view_.dirty);
}

TEST_F(TextEditing, CopyAndCutAskBeforeLeavingFormFieldsOutAndCutOnlyWhatWasCopied)
{
    std::vector<std::string> deleted;
    // Builds "ab#cd" and selects positions 1 to 4, which is "b#c" with the form field in the
    // middle.
    auto start = [&] {
        TStorageObjectText* t = Start("");
        Append(*t, "ab");
        Embed(*t, new LoggedBox(t, ElementKind::FormField, deleted, "field"));
        Append(*t, "cd");
        Layout(*t, Left, Right);
        Place(*t, 1, 4);
        return t;
    };
    TStorageObjectText* t = start();
    // The answer has to be scripted before the command, which shows its question while it runs.
    THeadlessBackend::Instance().ScriptAnswers({IDNO});
    t->Cut();
    EXPECT_EQ("abcd", Unmarked(Marked(*t)).erase(2, 1));
    // After No the text is whole, but the selection is gone and the caret stands at its former
    // end. That is why Place is called again before the second attempt.
    EXPECT_EQ("ab#c|d", Marked(*t));
    EXPECT_EQ(0, app_.jar.copies);
    ASSERT_EQ(1u, THeadlessBackend::Instance().Boxes().size());
    EXPECT_EQ("Clipboard warning", THeadlessBackend::Instance().Boxes()[0].caption);
    CheckBlock(*t);

    THeadlessBackend::Instance().ScriptAnswers({IDYES});
    Place(*t, 1, 4);
    t->Cut();
    // The literal is split because c is a hexadecimal digit and would otherwise be read as part of
    // the escape. The character between b and c stands for the field.
    EXPECT_EQ("b\x1b" "c", app_.jar.contents);
    EXPECT_EQ("a|d", Marked(*t));
    EXPECT_EQ(std::vector<std::string>{"field"}, deleted);
    CheckBlock(*t);

    // A clipboard that does not open keeps the text.
    app_.jar.can_copy = false;
    TStorageObjectText* kept = Start("a[bc]d");
    // Cut must wait for the result of the copy before it deletes, as otherwise the text would be
    // lost from both places.
    kept->Cut();
    EXPECT_EQ("a[bc]d", Marked(*kept));
    EXPECT_EQ(0, view_.dirty);
}

TEST_F(TextEditing, DeletingTheEmbeddedElementAtTheCaret)
{
    std::vector<std::string> deleted;
    TStorageObjectText* t = Start("");
    Append(*t, "ab");
    auto* image = new LoggedBox(t, ElementKind::Image, deleted, "image");
    Embed(*t, image);
    Append(*t, "cd");
    Layout(*t, Left, Right);
    EXPECT_EQ(nullptr, t->GetInlineElement(1));
    // An element belongs to the position of its own character, so the caret stands directly before
    // the element it refers to.
    EXPECT_EQ(image, t->GetInlineElement(2));

    Place(*t, 1, 1);
    t->DeleteInlineElement(); // no element at the caret
    EXPECT_EQ("a|b#cd", Marked(*t));

    settings.SetInt(AppKey::NotifyOnDelete, 1);
    Place(*t, 2, 2);
    THeadlessBackend::Instance().ScriptAnswers({IDNO});
    t->DeleteInlineElement();
    EXPECT_EQ("ab|#cd", Marked(*t));
    ASSERT_EQ(1u, THeadlessBackend::Instance().Boxes().size());
    EXPECT_EQ("Are you sure you want to delete this element? (Image)", THeadlessBackend::Instance().Boxes()[0].text);
    EXPECT_EQ("Delete the current element", THeadlessBackend::Instance().Boxes()[0].caption);

    // An element being moved leaves the move mode before it goes.
    app_.StartMove(image);
    // The image is deleted while the application still holds it as the object being moved, so the
    // move has to end first or a dangling pointer would remain.
    THeadlessBackend::Instance().ScriptAnswers({IDYES});
    t->DeleteInlineElement();
    EXPECT_EQ("ab|cd", Marked(*t));
    EXPECT_EQ(std::vector<std::string>{"image"}, deleted);
    EXPECT_FALSE(app_.IsMoving());
    CheckBlock(*t);

    // A form field is named by its type.
    Place(*t, 2, 2);
    // The block takes ownership of the field. It goes in at position 2, directly behind the caret,
    // so the caret does not move.
    t->EmbedElement(2, std::make_unique<TStorageObjectInput>(nullptr, t, &view_), TCharData());
    Layout(*t, Left, Right);
    ASSERT_EQ("ab|#cd", Marked(*t));
    THeadlessBackend::Instance().ScriptAnswers({IDYES});
    t->DeleteInlineElement();
    // The boxes of the earlier questions are still in the list, so the newest one is read.
    EXPECT_EQ("Are you sure you want to delete this element? (Text field)", THeadlessBackend::Instance().Boxes().back().text);
    EXPECT_EQ("ab|cd", Marked(*t));

    // DeleteInline before the caret moves the caret with the text; the trailing blank stays.
    Embed(*t, new LoggedBox(t, ElementKind::Image, deleted, "second"));
    Layout(*t, Left, Right);
    Place(*t, 5, 5);
    // The element is at index 4 and the caret at 5. The first call removes it and moves the caret
    // to 4. The second then meets the trailing blank, which must stay.
    t->DeleteInline(4, true);
    t->DeleteInline(4, true);
    EXPECT_EQ("abcd|", Marked(*t));
    CheckBlock(*t);
}

TEST_F(TextEditing, RandomKeysGiveTheLinesOfAFullLayoutAfterEveryStep)
{
    static const char* steps[] = {"a", "b", " ", "w", "<BS>", "<Del>", "<Left>", "<Right>", "<S-Left>",
                                  "<S-Right>", "<Up>", "<Down>", "<S-Up>", "<Home>", "<S-End>", "<End>",
                                  "<Enter>", "<C-End>", "<CS-B>", "long ", "<C-Home>", "<S-Down>", "\t"};
    // The fixed seed and the plain remainder give the same scripts on every run and platform, so a
    // failure can be repeated. A standard distribution could differ between libraries.
    std::mt19937 random(7);
    const int kinds[] = {TextKind::Paragraph, TextKind::Bare, TextKind::Heading1, TextKind::Preformatted,
                         TextKind::Indented, TextKind::Paragraph};
    for (int round = 0; round < int(std::size(kinds)); ++round) {
        SCOPED_TRACE(round);
        TStorageObjectText* t = Start("the quick brown fox jumps over the lazy dog and then the cat |sleeps", kinds[round]);
        // Rounds 4 and 5 type in overtype mode. Rounds 1, 3 and 5 add pictures and a link, so
        // round 5 has both.
        status_.SetOvertype(round >= 4);
        if (round % 2 == 1) {
            // Pictures and a link among the words.
            Box(*t, ElementKind::Image, TSize(30, 24));
            Append(*t, " and more words", 0, 0, Double(*t, ElementKind::Anchor, "<A>"));
            Box(*t, ElementKind::Image, TSize(40, 12), AlignCodeRight);
            Append(*t, " at the end");
            // Start laid out the block before these parts were appended, so the layout has to be
            // repeated.
            Layout(*t, Left, Right);
        }
        std::string script;
        // "long " adds five typed characters, so a script may have more than 150 steps.
        for (int i = 0; i < 150; ++i)
            script += steps[random() % std::size(steps)];
        Run(*t, script);
        // A failed check does not stop the script. Ending the rounds here keeps later ones from
        // adding failures to the first.
        if (HasFailure())
            break;
        view_.page.DeleteCurrentChild();
    }
}

TEST_F(TextEditing, InATableCellTabGoesToTheNeighbouringCellsAndAnEmptyTextStays)
{
    auto* table = static_cast<TSOTable*>(view_.page.AddChild(std::make_unique<TSOTable>(&view_.page, &view_)));
    TStorageObjectText* texts[3];
    // The loop variable is a reference to the pointer, so assigning it below fills the array.
    for (TStorageObjectText*& text : texts) {
        auto* cell = static_cast<TSOCell*>(table->AddChild(std::make_unique<TSOCell>(table, &view_)));
        text = static_cast<TStorageObjectText*>(
            cell->AddChild(std::make_unique<TStorageObjectText>(cell, &view_, TextKind::Bare)));
    }
    texts[1]->Select();
    Key(*texts[1], "Tab");
    EXPECT_EQ(texts[2], texts[2]->GetParent()->GetCurrent());
    // Moving to another cell changes two things: the text becomes its cell's current child, and
    // that cell becomes the page's active layout.
    EXPECT_EQ(texts[2]->GetParent(), view_.page.GetActiveLayout());
    Key(*texts[2], "S-Tab");
    EXPECT_EQ(texts[1]->GetParent(), view_.page.GetActiveLayout());

    Key(*texts[1], "BS");
    Key(*texts[1], "Del");
    // Unlike an empty paragraph, an empty text in a cell must not ask for its deletion. It stays
    // with only its trailing blank.
    EXPECT_FALSE(view_.delete_requested);
    EXPECT_EQ(" ", texts[1]->GetString());
}

TEST_F(TextEditing, ContextMenuOfTheTextItsSelectionAndItsCell)
{
    auto& backend = THeadlessBackend::Instance();
    // Writes the most recent menu as text: the number of each item, "-" for a separator and "*"
    // after a checked item. One comparison then covers order, grouping and check marks.
    auto ids = [&] {
        std::string out;
        for (const TMenuItem& item : backend.Menus().back().items)
            out += (out.empty() ? "" : " ") + (item.flags & MF_SEPARATOR ? std::string("-") : std::to_string(item.id)) +
                   (item.flags & MF_CHECKED ? "*" : "");
        return out;
    };
    TStorageObjectText* t = Start("a[bc]d");
    t->ShowContextMenu(TPoint(5, 5));
    EXPECT_EQ("10013 10009 10010 - 10222", ids());
    Place(*t, 0, 4); // the whole visible text counts as no selection
    t->SetCentered(1);
    // Scripted before the menu is shown, since the choice is taken while ShowContextMenu runs.
    backend.ScriptMenuChoices({10101});
    t->ShowContextMenu(TPoint(5, 5));
    EXPECT_EQ("10313 - 10106 10105 10104 10103 10102 10101 - 10315 10033* - 10313 10314 - 10038 - 10020", ids());
    // The chosen command reaches the view once. The menu shown before it, with no choice scripted,
    // sent none.
    EXPECT_EQ(std::vector<int>{10101}, view_.commands);

    Start("raw", TextKind::RawHtml)->ShowContextMenu(TPoint(5, 5));
    EXPECT_EQ("10025 - 10038", ids());

    auto* table = static_cast<TSOTable*>(view_.page.AddChild(std::make_unique<TSOTable>(&view_.page, &view_)));
    auto* cell = static_cast<TSOCell*>(table->AddChild(std::make_unique<TSOCell>(table, &view_)));
    auto* in_cell = static_cast<TStorageObjectText*>(
        cell->AddChild(std::make_unique<TStorageObjectText>(cell, &view_, TextKind::Bare)));
    cell->VAlignMiddle();
    in_cell->ShowContextMenu(TPoint(5, 5));
    // One item depends on whether the table's columns can be edited, so the expected text is built
    // from the table's own answer.
    const std::string columns = table->ColumnsEditable() ? " 19144" : "";
    // Item 19141 is checked because the cell was aligned to the middle above, and 10033 is not, as
    // this text was never centred.
    EXPECT_EQ("10313 - 10106 10105 10104 10103 10102 10101 - 10315 10033 - 10313 10314 - 19140 19141* 19142 -" +
                  columns + " 19143 - 19202 19203",
              ids());
}
