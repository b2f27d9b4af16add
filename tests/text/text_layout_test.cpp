// Line breaking and layout of text blocks: where lines end, their rectangles, the spacing around
// blocks, embedded elements, right-floated images, and the re-break after one-character edits,
// which must always give the lines of a fresh layout.
#include <random>

#include "model/storage_object_eol.h"
#include "model/my_image.h"
#include "model/storage_object_image.h"
#include "model/storage_object_input.h"
#include "tests/support/temp_dir.h"
#include "tests/text/layout_fixture.h"

namespace {

using TextLayout = LayoutTest;

TEST_F(TextLayout, WhereLinesEnd)
{
    const int blank = Width(" ");
    const int aaa = Width("aaa");
    struct {
        const char* what;
        std::string text;
        int width;
        const char* ranges;
    } const rows[] = {
        {"two letters, a line break and the trailing blank", "ab\r", 200, "0-2 3-3"},
        {"a blank that arrives when the line is full stays on it", "aaa aaa", aaa, "0-3 4-7"},
        {"a word that does not fit starts the next line", "aaa aaa", aaa + blank + 1, "0-3 4-7"},
        {"an item that exactly fills the width is accepted", "aaa aaa", aaa + blank + aaa, "0-7"},
        {"a word wider than the width stands alone with the character after it", "aaaaaaaa bb", aaa, "0-8 9-11"},
        {"a too wide last word leaves a line of the trailing blank", "aa aaaaaaaa", aaa, "0-2 3-11 11-11"},
        {"a blank after a line break starts the next line", "ab\r cd", 200, "0-2 3-6"},
        {"an empty block has one line", "", 200, "0-0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TStorageObjectText* t = AddText();
        for (char c : row.text) {
            if (c == '\r')
                Embed(*t, new TStorageObjectEOL(t, &view_));
            else
                Append(*t, std::string(1, c));
        }
        Layout(*t, 10, 10 + row.width);
        EXPECT_EQ(Ranges(*t), row.ranges);
    }
}

TEST_F(TextLayout, ParagraphLinesAsRectangles)
{
    TStorageObjectText* first = AddText(TextKind::Heading1);
    Append(*first, "Title");
    TStorageObjectText* t = AddText();
    Append(*t, "one two three four five six");
    Layout(*first, 10, 110);
    const int heading_bottom = first->GetBottom();
    Layout(*t, 10, 110, heading_bottom);

    const int h = FontHeight();
    const int h1 = FontHeight(0, 0, 16);
    // A first-child heading: no space above, half a line below.
    EXPECT_EQ(first->GetTop(), 0);
    EXPECT_EQ(first->GetFlowBottom(), 0);
    EXPECT_EQ(first->GetBottom() - first->GetFlowTop(), h1 / 2);
    // A paragraph after it: a line of space above, none below.
    EXPECT_EQ(t->GetFlowBottom() - t->GetTop(), h);
    EXPECT_EQ(t->GetBottom(), t->GetFlowTop());
    EXPECT_EQ(view_.page.GetCurrentY(), t->GetBottom());

    // The heading is 55 high: its line and half a line below it.
    EXPECT_EQ(heading_bottom, 55);
    EXPECT_EQ(Dump(*t), "spacer (10,55,110,73)\n"
                        "spacer (10,109,110,109)\n"
                        "spacer (0,0,0,0)\n"
                        "spacer (0,0,0,0)\n"
                        "line 0-13 (10,73,110,91) base 14 x 5\n"
                        "line 14-27 (10,91,110,109) base 14 x 12\n"
                        "frame (9,54,111,109)\n");
    EXPECT_EQ(LineAt(*t, 4)->GetXOffset(), (100 - Width("one two three ")) / 2);
    EXPECT_EQ(t->GetSize(), TSize(100, 3 * h));
    EXPECT_EQ(t->GetNaturalWidth(), 10 + Width("one two three ") + 5);
}

TEST_F(TextLayout, IndentedBlockNarrowsItselfBetweenMarginStrips)
{
    AddText();
    TStorageObjectText* t = AddText(TextKind::Indented);
    Append(*t, "indented");
    Layout(*t, 10, 200, 50);
    const int h = FontHeight(CharStyle::IndentedBlock);
    const auto& pieces = t->GetPieces();
    EXPECT_EQ(pieces[0]->GetRect(), TRect(25, 50, 185, 50 + h));
    EXPECT_EQ(pieces[4]->GetRect(), TRect(25, 50 + h, 185, 50 + 2 * h));
    EXPECT_EQ(pieces[1]->GetRect(), TRect(25, 50 + 2 * h, 185, 50 + 3 * h));
    EXPECT_EQ(pieces[2]->GetRect(), TRect(10, 50, 25, 50 + 3 * h));
    EXPECT_EQ(pieces[3]->GetRect(), TRect(185, 50, 200, 50 + 3 * h));
    // The margin strips do not count in the block's size.
    EXPECT_EQ(t->GetSize(), TSize(160, 3 * h));
    // Laid out again with the edges it had, it does not narrow twice.
    t->Format(-1, -1);
    EXPECT_EQ(pieces[4]->GetRect().left, 25);
}

TEST_F(TextLayout, SpacersMadeLateComeOutAsThoseMadeWhenTheBlockWasNew)
{
    // A block makes its spacers when it is first laid out or asked for its screen objects.
    // Whatever geometry it is given before that, its edges and its layout are those of a block
    // whose spacers were there from the start.
    struct {
        const char* what;
        void (*before)(TStorageObjectText&);
    } const rows[] = {
        {"nothing before the layout", nullptr},
        {"an offset", [](TStorageObjectText& t) { t.Offset(7, 9); }},
        {"a move", [](TStorageObjectText& t) { t.MoveTo(20, 30); }},
        {"a rectangle", [](TStorageObjectText& t) { t.SetPieceRect(TRect(1, 2, 30, 40)); }},
        {"a size", [](TStorageObjectText& t) { t.SetPieceSize(5, 6); }},
    };
    for (int kind : {TextKind::Paragraph, TextKind::Indented}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + ", kind " + std::to_string(kind));
            TStorageObjectText early(nullptr, &view_, kind);
            TStorageObjectText late(nullptr, &view_, kind);
            ASSERT_EQ(early.GetPieces().size(), 4u);
            for (TStorageObjectText* t : {&early, &late}) {
                Append(*t, "two words");
                if (row.before)
                    row.before(*t);
            }
            if (row.before) {
                EXPECT_EQ(late.GetTop(), early.GetTop());
                EXPECT_EQ(late.GetFlowBottom(), early.GetFlowBottom());
                EXPECT_EQ(late.GetFlowTop(), early.GetFlowTop());
                EXPECT_EQ(late.GetBottom(), early.GetBottom());
            }
            early.Format(10, 200);
            late.Format(10, 200);
            EXPECT_EQ(Dump(late), Dump(early));
        }
    }
}

TEST_F(TextLayout, PreformattedLineNeverWrapsAndWidensTheBlockAndPage)
{
    TStorageObjectText* t = AddText(TextKind::Preformatted);
    Append(*t, "a long preformatted line", CharStyle::PreformattedBlock);
    Embed(*t, new TStorageObjectEOL(t, &view_), CharStyle::PreformattedBlock);
    Append(*t, "next", CharStyle::PreformattedBlock);
    Layout(*t, 10, 60);
    const int wide = 10 + Width("a long preformatted line", CharStyle::PreformattedBlock);
    EXPECT_EQ(Ranges(*t), "0-24 25-29");
    EXPECT_EQ(LineAt(*t, 4)->GetRect().right, wide);
    EXPECT_EQ(t->GetFrameRect().right, wide + 1);
    EXPECT_EQ(view_.GetLayoutWidth(), unsigned(wide));
}

TEST_F(TextLayout, WordWiderThanTheLineWidensTheParent)
{
    TStorageObjectText* t = AddText();
    Append(*t, "unbreakableword x");
    Layout(*t, 10, 40);
    const int wide = 10 + Width("unbreakableword");
    EXPECT_EQ(Ranges(*t), "0-15 16-17");
    EXPECT_EQ(view_.GetLayoutWidth(), unsigned(wide));
    EXPECT_EQ(LineAt(*t, 4)->GetRect().right, wide);
}

TEST_F(TextLayout, RawHtmlTakesNoRoomUnlessShown)
{
    AddText();
    TStorageObjectText* t = AddText(TextKind::RawHtml);
    Append(*t, "<SELECT>");
    Layout(*t, 10, 200, 40);
    EXPECT_EQ(t->GetSize().cy, 0);
    EXPECT_EQ(view_.page.GetCurrentY(), 40);
    EXPECT_TRUE(t->GetFrameRect().IsNull());

    settings.SetInt(AppKey::DisplayRawText, 1);
    Layout(*t, 10, 200, 40);
    // Like a paragraph, without the space above.
    EXPECT_EQ(t->GetSize().cy, FontHeight());
    EXPECT_EQ(t->GetFlowBottom(), 40);
}

TEST_F(TextLayout, LargerWordMakesTheLineAsHighAsItsFont)
{
    TStorageObjectText* t = AddText();
    Append(*t, "small ");
    Append(*t, "BIG", 0, SizeCode::Absolute + 7);
    Append(*t, " small");
    Layout(*t, 0, 300);
    TMemoryDC dc;
    FontBuilder.SelectFont(dc, TCharData(nullptr, nullptr, SizeCode::Absolute + 7, 0, 0));
    const int big_height = FontBuilder.Height();
    const int big_descent = FontBuilder.Descent();
    TMOText* line = LineAt(*t, 4);
    EXPECT_EQ(line->GetRect().Height(), big_height);
    EXPECT_EQ(line->GetBaseline(), big_height - big_descent);

    // The big word on the next line: the first line keeps the small font's height.
    Layout(*t, 0, Width("small "));
    EXPECT_EQ(LineAt(*t, 4)->GetRect().Height(), FontHeight());
    EXPECT_EQ(LineAt(*t, 5)->GetRect().Height(), big_height);
}

TEST_F(TextLayout, WordsOfSeveralStylesMeasureEachCharacterInItsOwnFont)
{
    // "abCDef ghij kl": bold inside the first word, a style of no font of its own ending the
    // second, italic for the third; a line of the first two words exactly is broken after them,
    // one pixel less after the first.
    TStorageObjectText* t = AddText();
    Append(*t, "ab");
    Append(*t, "CD", CharStyle::Bold);
    Append(*t, "ef ");
    Append(*t, "gh");
    Append(*t, "ij", CharStyle::Big);
    Append(*t, " ");
    Append(*t, "kl", CharStyle::Italic);
    const int first = Width("ab") + Width("CD", CharStyle::Bold) + Width("ef");
    const int second = Width("gh") + Width("ij", CharStyle::Big);
    ASSERT_NE(Width("CD", CharStyle::Bold), Width("CD"));
    Layout(*t, 10, 10 + first + Width(" ") + second);
    EXPECT_EQ(Ranges(*t).substr(0, 5), "0-11 ");
    Layout(*t, 10, 10 + first + Width(" ") + second - 1);
    EXPECT_EQ(Ranges(*t).substr(0, 4), "0-6 ");
}

// A form field that measures its label in another font of the font cache when it is sized.
class LabelledField : public InlineBox {
public:
    using InlineBox::InlineBox;
    TSize GetSize() override
    {
        TMemoryDC dc;
        FontBuilder.SelectFont(dc, TCharData(nullptr, nullptr, 0, 0, CharStyle::Bold));
        return InlineBox::GetSize();
    }
};

TEST_F(TextLayout, FontsTheCacheChangesMidLineLeaveTheLinesAsALargeCacheGivesThem)
{
    // Words and blanks of four fonts, the blanks not always in their word's, and fields that
    // select a font of their own: with one entry every change of style builds that entry again,
    // and no word may be measured with the widths of a style let go.
    TStorageObjectText* t = AddText();
    const struct { uint32_t flags; uint8_t size; } styles[] = {
        { 0, 0 }, { CharStyle::Bold, 0 }, { 0, SizeCode::Absolute + 6 }, { CharStyle::Italic, 0 }
    };
    for (int w = 0; w < 40; ++w) {
        const auto& word = styles[w % 4 == 1 ? 0 : w % 4];
        const auto& blank = styles[(w / 3) % 4];
        Append(*t, w % 5 == 0 ? "mm" : "words", word.flags, word.size);
        if (w % 7 == 0)
            Embed(*t, new LabelledField(t, ElementKind::FormField, TSize(12, 10)));
        Append(*t, " ", blank.flags, blank.size);
    }
    Layout(*t, 10, 250);
    const std::string large = Dump(*t);
    ASSERT_GT(LineCount(*t), 4u);
    settings.SetInt(AppKey::FontCacheSize, 1);
    FontBuilder.Init("Times New Roman", "Courier New", -16);
    Layout(*t, 10, 250);
    EXPECT_EQ(Dump(*t), large);
}

TEST_F(TextLayout, EmbeddedElementsStandInTheirLineWithItsHeight)
{
    TStorageObjectText* t = AddText();
    Append(*t, "ab");
    InlineBox* field = Box(*t, ElementKind::FormField, TSize(30, 40));
    Append(*t, "cd");
    auto* field2 = new TStorageObjectInput(nullptr, t, &view_);
    Embed(*t, field2);
    Layout(*t, 10, 300);
    EXPECT_EQ(Ranges(*t), "0-6");
    TMOText* line = LineAt(*t, 4);
    const int height = std::max(40, field2->GetSize().cy);
    EXPECT_EQ(line->GetRect().Height(), height);
    EXPECT_EQ(field->Rect(), TRect(10 + Width("ab"), 0, 40 + Width("ab"), height));
    EXPECT_EQ(field2->GetPieces().front()->GetRect().left, 40 + Width("abcd"));

    // A field that does not fit starts the next line alone; it is placed there, not at the end
    // of the line that could not take it.
    Layout(*t, 10, 10 + Width("ab") + 10);
    EXPECT_EQ(Ranges(*t), "0-1 2-2 3-4 5-5 6-6");
    EXPECT_EQ(field->Rect().TopLeft(), LineAt(*t, 5)->GetRect().TopLeft());
}

TEST_F(TextLayout, RightAlignedImagesFloatToTheRightEnd)
{
    const int right = 210;
    TStorageObjectText* t = AddText();
    InlineBox* first = Box(*t, ElementKind::Image, TSize(30, 20), AlignCodeRight);
    InlineBox* second = Box(*t, ElementKind::Image, TSize(40, 20), AlignCodeRight);
    Append(*t, "words that fill the room left");
    Layout(*t, 10, right);
    // At the right edge, the second left of the first; the text's room shrinks by both.
    EXPECT_EQ(first->Rect().left, right - 30);
    EXPECT_EQ(second->Rect().left, right - 70);
    EXPECT_EQ(first->GetLineOffset(), 30);
    EXPECT_EQ(second->GetLineOffset(), 70);
    TMOText* line = LineAt(*t, 4);
    const int line_end = line->GetEnd();
    std::string on_line = t->GetString().substr(2, size_t(line_end - 1));
    EXPECT_LE(Width(on_line), 200 - 70);
    // Neither counts in the line's width: the text starts at the left edge.
    EXPECT_EQ(line->PositionAtX(11, false), 2);

    // In a centred or preformatted block they are ordinary images; so is one wider than the
    // room the floated ones left.
    struct {
        const char* what;
        int kind;
        bool centred;
        int room;
        int first_offset;
        int first_left;
        int second_left;
    } const ordinary[] = {
        {"centred block", TextKind::Paragraph, true, 200, 0, 10, 40},
        {"preformatted block", TextKind::Preformatted, false, 200, 0, 10, 40},
        {"image wider than the room left", TextKind::Paragraph, false, 35, 30, 15, 10},
    };
    for (const auto& row : ordinary) {
        SCOPED_TRACE(row.what);
        TStorageObjectText* u = AddText(row.kind);
        u->SetCentered(row.centred);
        InlineBox* a = Box(*u, ElementKind::Image, TSize(30, 20), AlignCodeRight);
        InlineBox* b = Box(*u, ElementKind::Image, TSize(40, 20), AlignCodeRight);
        Layout(*u, 10, 10 + row.room);
        EXPECT_EQ(a->GetLineOffset(), row.first_offset);
        EXPECT_EQ(a->Rect().left, row.first_left);
        EXPECT_EQ(b->GetLineOffset(), 0);
        EXPECT_EQ(b->Rect().left, row.second_left);
    }
}

TEST_F(TextLayout, QueriesOverTheScreenObjects)
{
    TStorageObjectText* t = AddText();
    Append(*t, "aaa bbb ccc");
    InlineBox* box = Box(*t, ElementKind::Image, TSize(10, 10));
    Layout(*t, 10, 10 + Width("aaa "));
    ASSERT_EQ(Ranges(*t), "0-3 4-7 8-10 11-12");
    struct {
        int position;
        int line;
    } const rows[] = {{0, 4}, {3, 4}, {4, 5}, {10, 6}, {11, 7}, {12, 7}, {99, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(t->LineOfPosition(row.position), row.line);
    }
    const int w = LineAt(*t, 4)->GetRect().Width();
    EXPECT_EQ(t->SumPieceWidths(4, 5), 2 * w);
    EXPECT_EQ(t->SumPieceWidths(4, 100), 4 * w);

    const TRect before = box->Rect();
    const TRect line_before = LineAt(*t, 4)->GetRect();
    t->Offset(5, 7);
    EXPECT_EQ(box->Rect(), before.OffsetBy(5, 7));
    EXPECT_EQ(LineAt(*t, 4)->GetRect(), line_before.OffsetBy(5, 7));

    EXPECT_TRUE(TStorageObjectText::IsSpace(' '));
    EXPECT_TRUE(TStorageObjectText::IsSpace(0x10D));
    EXPECT_FALSE(TStorageObjectText::IsSpace(27));
}

// One-character edits as typing makes them: the caret stands where the edit happens, the
// character goes in or out with its record, then the block re-breaks.
class Rewrap : public LayoutTest {
protected:
    // Typing: the new character takes the style of the record at the caret.
    static void Type(TStorageObjectText& t, int at, char c, bool inCell = false)
    {
        t.SetCaretPos(at, true);
        TCharData record = t.GetCharData()[size_t(at)];
        record.element = nullptr;
        record.anchor = nullptr;
        t.InsertChars(at, std::string_view(&c, 1), record);
        inCell ? t.RewrapAfterEditInCell(1) : t.RewrapAfterEdit(1);
    }
    // Backspace removes the character before the caret, Delete the one at it.
    static void Remove(TStorageObjectText& t, int at, bool backspace, bool inCell = false)
    {
        t.SetCaretPos(backspace ? at + 1 : at, true);
        t.EraseChars(at, at + 1);
        inCell ? t.RewrapAfterEditInCell(-1) : t.RewrapAfterEdit(-1);
    }
    // The block's dump, then the dump of a fresh layout of the same block at the same place.
    std::pair<std::string, std::string> AgainstFullLayout(TStorageObjectText& t, int left, int right)
    {
        const std::string rewrapped = Dump(t);
        Layout(t, left, right, t.GetTop());
        return {rewrapped, Dump(t)};
    }
};

TEST_F(Rewrap, TypingInTheMiddleLineReBreaksThreeLinesAndShiftsTheRest)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "aaa aaa aaa aaa aaa aaa aaa aaa aaa aaa");
    const int right = 10 + Width("aaa aaa ") + 10;
    Layout(*t, 10, right);
    ASSERT_EQ(Ranges(*t), "0-7 8-15 16-23 24-31 32-39");
    view_.invalid_rects.clear();
    view_.dirty = 0;

    Type(*t, 18, 'i');
    EXPECT_EQ(Ranges(*t), "0-7 8-15 16-24 25-32 33-40");
    // Repainted: the line before the caret's and the caret's line, and the four spacers; the
    // line after them was broken again and only moved, like every line below it.
    const auto& pieces = t->GetPieces();
    const std::vector<TRect> repainted = {pieces[5]->GetRect(), pieces[6]->GetRect(), pieces[0]->GetRect(),
                                          pieces[1]->GetRect(), pieces[2]->GetRect(), pieces[3]->GetRect()};
    EXPECT_EQ(view_.invalid_rects, repainted);
    EXPECT_EQ(view_.dirty, 0); // no new layout was asked for
    auto [rewrapped, full] = AgainstFullLayout(*t, 10, right);
    EXPECT_EQ(rewrapped, full);
}

TEST_F(Rewrap, DeletionThatNeedsFewerLinesAsksForANewLayout)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    TStorageObjectText* next = AddText(TextKind::Bare);
    Append(*next, "next");
    Append(*t, "aaa aaa b");
    const int right = 10 + Width("aaa aaa ");
    Layout(*t, 10, right);
    Layout(*next, 10, right, t->GetBottom());
    ASSERT_EQ(Ranges(*t), "0-7 8-9");
    view_.dirty = 0;

    Remove(*t, 8, true);
    EXPECT_EQ(Ranges(*t), "0-8");
    EXPECT_EQ(view_.dirty, 1); // the parent laid the block out again
    EXPECT_EQ(next->GetTop(), t->GetBottom());
    auto [rewrapped, full] = AgainstFullLayout(*t, 10, right);
    EXPECT_EQ(rewrapped, full);
}

TEST_F(Rewrap, InsertionThatNeedsMoreLinesAsksForANewLayout)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    TStorageObjectText* next = AddText(TextKind::Bare);
    Append(*next, "next");
    Append(*t, "aaa aaa");
    const int right = 10 + Width("aaa aaa");
    Layout(*t, 10, right);
    Layout(*next, 10, right, t->GetBottom());
    ASSERT_EQ(Ranges(*t), "0-7");

    Type(*t, 7, 'a');
    EXPECT_EQ(Ranges(*t), "0-3 4-8");
    EXPECT_EQ(next->GetTop(), t->GetBottom());
}

TEST_F(Rewrap, ShorterWordThatNowFitsTwoLinesUpIsFound)
{
    // The caret stands before a field at the start of its line; the line above holds only the
    // word that the line above it could not take. Removing that word's last letter lets it join
    // the line two above the caret's.
    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "xxxx aaa");
    Box(*t, ElementKind::FormField, TSize(40, 10));
    Append(*t, "yy");
    const int right = 10 + Width("xxxx aa") + 1;
    Layout(*t, 10, right);
    ASSERT_EQ(Ranges(*t), "0-4 5-7 8-8 9-11");
    Remove(*t, 7, true);
    EXPECT_EQ(Ranges(*t), "0-6 7-7 8-10");
    auto [rewrapped, full] = AgainstFullLayout(*t, 10, right);
    EXPECT_EQ(rewrapped, full);
}

TEST_F(Rewrap, LineThatLosesItsTallWordShrinksThroughANewLayout)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "aa ");
    Append(*t, "B", 0, SizeCode::Absolute + 7);
    Append(*t, " cc dd ee ff");
    Layout(*t, 10, 10 + Width("aa B cc "));
    const int tall = LineAt(*t, 4)->GetRect().Height();
    Remove(*t, 3, true);
    EXPECT_LT(LineAt(*t, 4)->GetRect().Height(), tall);
    EXPECT_EQ(LineAt(*t, 5)->GetRect().top, LineAt(*t, 4)->GetRect().bottom);
}

// A cell's text: a container of kind 10 whose re-layout is the whole page's.
class TestCell : public TSOLayout {
public:
    using TSOLayout::TSOLayout;
    int GetKind() const override { return ElementKind::Cell; }
};

TEST_F(Rewrap, InCellAWiderTextLaysThePageOutAgain)
{
    auto* cell = static_cast<TestCell*>(view_.page.AddChild(std::make_unique<TestCell>(&view_.page, &view_)));
    auto* t = static_cast<TStorageObjectText*>(
        cell->AddChild(std::make_unique<TStorageObjectText>(cell, &view_, TextKind::Bare)));
    Append(*t, "aa aa");
    Layout(*t, 10, 200);
    EXPECT_TRUE(t->GetNoFrame());
    view_.relayout_pending = false;
    Type(*t, 1, 'a', true);
    EXPECT_FALSE(view_.relayout_pending);
    EXPECT_EQ(Ranges(*t), "0-6");

    Layout(*t, 10, 10 + Width("aaa aa") + 6);
    Type(*t, 1, 'a', true);
    EXPECT_TRUE(view_.relayout_pending);

    // The last line still fits, but the text has grown wider than its cell allows for.
    ASSERT_EQ(Width("i"), 4);
    auto* u = static_cast<TStorageObjectText*>(
        cell->AddChild(std::make_unique<TStorageObjectText>(cell, &view_, TextKind::Bare)));
    Append(*u, "aa");
    Layout(*u, 10, 10 + Width("aa") + 7);
    view_.relayout_pending = false;
    Type(*u, 1, 'i', true);
    EXPECT_TRUE(view_.relayout_pending);
}

// Random edits of a text with styles, embedded elements, breaks, control characters and over-long
// words: after each, the re-broken lines are exactly those of a fresh layout.
TEST_F(Rewrap, RandomEditsGiveTheLinesOfAFreshLayout)
{
    std::mt19937 random(20240611);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const uint32_t styles[] = {0, 0, 0, CharStyle::Bold, CharStyle::Italic, CharStyle::Code};
    const uint8_t sizes[] = {0, 0, 0, SizeCode::Absolute + 6, SizeCode::Larger + 1, SizeCode::Smaller + 2};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int kind = round % 4 == 3 ? TextKind::Preformatted : TextKind::Bare;
        const uint32_t block = TStorageObjectText::KindBits(kind);
        TStorageObjectText* t = AddText(kind);
        TStorageObjectText* below = AddText(TextKind::Bare);
        Append(*below, "below");
        t->SetCentered(round % 5 == 4);
        for (int item = 0; item < 40; ++item) {
            const int what = pick(20);
            if (what == 0) {
                Box(*t, ElementKind::FormField, TSize(10 + pick(40), 8 + pick(30)));
            } else if (what == 1) {
                Box(*t, ElementKind::Image, TSize(10 + pick(60), 8 + pick(30)), pick(2) ? AlignCodeRight : 1);
            } else if (what == 2) {
                Embed(*t, new TStorageObjectEOL(t, &view_), block);
            } else {
                const int letters = what == 3 ? 25 : 1 + pick(8);
                const uint32_t flags = styles[pick(6)] | block;
                const uint8_t size = sizes[pick(6)];
                for (int i = 0; i < letters; ++i)
                    Append(*t, std::string(1, char('a' + pick(26))), flags, size);
            }
            Append(*t, pick(6) ? " " : "  ", block);
        }
        const int right = 10 + 120 + pick(120);
        Layout(*t, 10, right);
        Layout(*below, 10, right, t->GetBottom());
        for (int edit = 0; edit < 150; ++edit) {
            const int length = int(t->GetString().size());
            const int at = pick(length - 1);
            const bool insert = length < 4 || pick(2);
            if (insert) {
                const char chars[] = "abcdefghijklmnopqrstuvwxyz     W\t\n\v\f\r\x1b";
                Type(*t, at, chars[pick(int(sizeof chars) - 1)]);
            } else if (t->GetCharData()[size_t(at)].element) {
                continue; // removing an element always lays the block out again
            } else {
                Remove(*t, at, pick(2));
            }
            SCOPED_TRACE(edit);
            EXPECT_EQ(below->GetTop(), t->GetBottom());
            auto [rewrapped, full] = AgainstFullLayout(*t, 10, right);
            ASSERT_EQ(rewrapped, full) << "text: " << t->GetString();
        }
    }
}

TEST_F(TextLayout, RealLineBreakAndFormFieldElements)
{
    TStorageObjectText* t = AddText();
    Append(*t, "name");
    auto* field = new TStorageObjectInput(nullptr, t, &view_);
    Embed(*t, field);
    auto* eol = new TStorageObjectEOL(t, &view_);
    Embed(*t, eol);
    Append(*t, "next");
    Layout(*t, 10, 300);
    EXPECT_EQ(Ranges(*t), "0-5 6-10");
    // The field's width is its own; the line break's mark is 22 wide and as high as its line.
    EXPECT_EQ(field->GetPieces().front()->GetRect().left, 10 + Width("name"));
    EXPECT_EQ(eol->GetPieces().front()->GetRect().Width(), 22);
    EXPECT_EQ(eol->GetPieces().front()->GetRect().Height(), LineAt(*t, 4)->GetRect().Height());
}

TEST_F(TextLayout, RealImageAlignedRightFloatsAndPaintsAtTheLineEnd)
{
    TempDir folder;
    CMyImage::Shutdown();
    CMyImage::Startup(folder.File("program/vexu.ini"));
    TBitmap red(20, 10);
    {
        TMemoryDC dc(red);
        dc.FillRect(TRect(0, 0, 20, 10), TBrush(TColor(255, 0, 0)));
    }
    const std::string path = folder.File("red.png");
    ASSERT_TRUE(red.WritePng(path));

    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "ab");
    auto* image = new TStorageObjectImage(t, &view_);
    image->GetURL().Parse(path);
    image->SetAlign(ImageAlign::Right);
    Embed(*t, image);
    Append(*t, "cd");
    Layout(*t, 10, 210, 5);
    // The picture with its default border of 2 on each side, at the right end of the line.
    const TSize size = image->GetSize();
    EXPECT_EQ(size, TSize(24, 16));
    EXPECT_EQ(image->GetLineOffset(), 24);
    const TRect at = image->GetPieces().front()->GetRect();
    EXPECT_EQ(at.left, 210 - 24);
    TMOText* line = LineAt(*t, 4);
    EXPECT_EQ(line->PositionAtX(210 - 10, false), 2);
    EXPECT_EQ(line->PointAtPosition(3).x, 10 + Width("ab"));

    TBitmap picture(220, 40);
    TMemoryDC dc(picture);
    dc.FillRect(TRect(0, 0, 220, 40), TBrush(TColor::White));
    t->Paint(dc, TRect(0, 0, 220, 40));
    EXPECT_EQ(picture.GetPixel(210 - 12, line->GetRect().bottom - 8), TColor(255, 0, 0));
    EXPECT_EQ(picture.GetPixel(10 + Width("abcd") + 12, line->GetRect().bottom - 8), TColor::White);
    CMyImage::Shutdown();
}

} // namespace
