// The line screen object: painting by style runs with links, targets and selections, and the hit
// testing and caret placement that must agree with what is painted.
#include "model/storage_object_anchor.h"
#include "platform/message_bar.h"
#include "tests/support/golden.h"
#include "tests/text/layout_fixture.h"

namespace {

class TextLine : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        view_.page.SetBackgroundColor(TColor(255, 255, 224));
        view_.page.SetTextColor(TColor(0, 0, 128));
        view_.page.SetLinkColor(TColor(0, 0, 255));
        view_.page.SetTargetColor(TColor(160, 0, 0));
    }
    // The block painted on the page's background.
    TBitmap Paint(TStorageObjectText& t, int width, int height)
    {
        TBitmap picture(width, height);
        TMemoryDC dc(picture);
        dc.FillRect(TRect(0, 0, width, height), TBrush(view_.page.GetBackgroundColor()));
        t.Paint(dc, TRect(0, 0, width, height));
        return picture;
    }
    static void Mark(TStorageObjectText& t, int first, int last)
    {
        t.SetStyleBits(first, last + 1, CharStyle::Selected);
    }
    static void Unmark(TStorageObjectText& t)
    {
        t.ClearStyleBits(0, t.Length() + 1, CharStyle::Selected);
    }
    // The columns of row y whose pixel has the colour: [first, last + 1), or (-1, -1).
    static std::pair<int, int> Span(const TBitmap& picture, int y, TColor color)
    {
        int first = -1;
        int last = -1;
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.GetPixel(x, y) == color) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last < 0 ? -1 : last + 1};
    }
};

// Every character of a line of plain, bold, italic, larger, tab, field and fixed-face runs is
// painted exactly between the caret's x before it and after it, and a click inside it finds it.
TEST_F(TextLine, PaintedCharactersAreWhereCaretAndHitTestingPutThem)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "ab");
    Append(*t, "cd", CharStyle::Bold);
    Append(*t, "ef", CharStyle::Italic);
    Append(*t, "GH", 0, SizeCode::Absolute + 3);
    Append(*t, "\t");
    InlineBox* field = Box(*t, ElementKind::FormField, TSize(12, 10), -1, TColor(0, 200, 0));
    Append(*t, "ij", CharStyle::Code);
    Layout(*t, 10, 290);
    TMOText* line = LineAt(*t, 4);
    ASSERT_EQ(Ranges(*t), "0-12");
    const int row = line->GetRect().top + 1;

    const int length = int(t->GetString().size()) - 1;
    for (int p = 0; p < length; ++p) {
        SCOPED_TRACE(p);
        std::pair<int, int> painted;
        if (p == 9) {
            painted = Span(Paint(*t, 300, 40), line->GetRect().bottom - 2, TColor(0, 200, 0));
        } else {
            Mark(*t, p, p);
            painted = Span(Paint(*t, 300, 40), row, TColor::Black);
            Unmark(*t);
        }
        // The line is clipped one pixel inside its rectangle.
        EXPECT_EQ(std::max(line->PointAtPosition(p).x, line->GetRect().left + 1), painted.first);
        EXPECT_EQ(line->PointAtPosition(p + 1).x, painted.second);
        EXPECT_EQ(line->PositionAtX(painted.first + 1, false), p);
        EXPECT_EQ(line->PositionAtX(painted.second, false), p);
    }
    EXPECT_EQ(field->Rect().left, line->PointAtPosition(9).x);
}

TEST_F(TextLine, RoundingPicksTheNearerSideExceptOnTheLastCharacter)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "mw");
    Layout(*t, 10, 200);
    TMOText* line = LineAt(*t, 4);
    const int m = Width("m");
    const int w = Width("w");
    struct {
        int x;
        bool round;
        int position;
    } const rows[] = {
        {10 + m / 2, true, 0},          // left of the middle of "m"
        {10 + m / 2 + 1, true, 1},      // right of it: the next position
        {10 + m / 2 + 1, false, 0},
        {10 + m + w / 2 + 1, true, 2},  // right of the middle of "w"
        {10 + m + w + 4, true, 2},      // on the trailing blank, the line's last character
        {500, true, 2},                 // right of everything: the line's end
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(line->PositionAtX(row.x, row.round), row.position);
    }
}

TEST_F(TextLine, CaretIsTwoBordersWideOrInOvertypeAsWideAsWhatFollows)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "aWb");
    Layout(*t, 10, 200, 30);
    TMOText* line = LineAt(*t, 4);
    TMessageBar bar;
    TMessageBar* old = StatusBar;
    StatusBar = &bar;

    const TPoint at = t->SetCaretPos(1, true);
    EXPECT_EQ(at, TPoint(10 + Width("a"), 30));
    EXPECT_TRUE(Caret().IsShown());
    EXPECT_EQ(Caret().GetSize(), TSize(2 * GetSystemMetrics(SM_CXBORDER), line->GetRect().Height() - 1));
    EXPECT_EQ(Caret().GetPos(), at);

    bar.SetOvertype(true);
    t->SetCaretPos(1, true);
    EXPECT_EQ(Caret().GetSize().cx, Width("W"));
    StatusBar = old;
}

TEST_F(TextLine, CaretPlacementScrollsItsLineIntoView)
{
    LayoutView small(200, 60);
    auto* t = static_cast<TStorageObjectText*>(
        small.page.AddChild(std::make_unique<TStorageObjectText>(&small.page, &small, TextKind::Bare)));
    Append(*t, "one two three four five six seven eight nine ten");
    small.page.SetRange(10, 60);
    t->Format(10, 60);
    ASSERT_GT(LineCount(*t), 4u);
    TMOText* low = LineAt(*t, 4 + LineCount(*t) - 1);

    t->SetCaretPos(low->GetStart(), true);
    // The line's bottom 2 pixels above the window's bottom; the caret in window coordinates.
    EXPECT_EQ(small.scroll.y, low->GetRect().bottom + 2 - 60);
    EXPECT_EQ(Caret().GetPos().y, low->GetRect().top - small.scroll.y);

    t->SetCaretPos(0, true);
    EXPECT_EQ(small.scroll.y, 0);
}

TEST_F(TextLine, RunsLinksTargetsAndSelectionAsPainted)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    auto* link = new TStorageObjectAnchor(t, nullptr);
    auto* target = new TStorageObjectAnchor(t, nullptr);
    target->GetName() = "top";
    Append(*t, "plain ");
    Append(*t, "bold", CharStyle::Bold);
    Append(*t, " ");
    Append(*t, "link", 0, 0, link);
    Append(*t, " ");
    Append(*t, "aim", 0, 0, target);
    Append(*t, " sel ");
    InlineBox* box = Box(*t, ElementKind::Image, TSize(10, 10), -1, TColor(0, 128, 0));
    Append(*t, " end");
    Layout(*t, 2, 238, 2);
    const int sel = int(t->GetString().find("sel"));
    Mark(*t, sel, sel + 2);
    Mark(*t, int(t->GetString().find('\x1b')), int(t->GetString().find('\x1b')));
    TBitmap picture = Paint(*t, 240, 24);
    ExpectGolden(picture, "tests/text/golden", "styled-line");

    // The words in the link's and the target's colour, and the text's colour again after them.
    const TMOText* line = LineAt(*t, 4);
    auto columns = [&](auto is) {
        std::pair<int, int> span(-1, -1);
        for (int y = line->GetRect().top; y < line->GetRect().bottom; ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const TColor c = picture.GetPixel(x, y);
                if (is(int(c.Red()), int(c.Green()), int(c.Blue()))) {
                    span.first = span.first < 0 ? x : std::min(span.first, x);
                    span.second = std::max(span.second, x + 1);
                }
            }
        }
        return span;
    };
    const int link_x = LineAt(*t, 4)->PointAtPosition(int(t->GetString().find("link"))).x;
    const int aim_x = LineAt(*t, 4)->PointAtPosition(int(t->GetString().find("aim"))).x;
    const auto link_span = columns([](int r, int, int b) { return b > 228 && r < 100; });
    const auto aim_span = columns([](int r, int g, int b) { return r > g + 60 && r > b + 60; });
    EXPECT_GE(link_span.first, link_x);
    EXPECT_LE(link_span.second, link_x + Width("link"));
    EXPECT_GE(aim_span.first, aim_x);
    EXPECT_LE(aim_span.second, aim_x + Width("aim"));
    // The selected image is inverted over its own width.
    EXPECT_EQ(picture.GetPixel(box->Rect().left + 1, line->GetRect().bottom - 4), TColor(255, 127, 255));
}

TEST_F(TextLine, RawHtmlLineIsBlackOnWhiteWhateverThePage)
{
    settings.SetInt(AppKey::DisplayRawText, 1);
    TStorageObjectText* t = AddText(TextKind::RawHtml);
    Append(*t, "<SELECT NAME=\"a\">");
    Layout(*t, 2, 158, 2);
    ASSERT_EQ(LineCount(*t), 2u);
    ExpectGolden(Paint(*t, 160, 40), "tests/text/golden", "raw-html-line");
}

TEST_F(TextLine, CentredLineWithAFloatedImage)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    Box(*t, ElementKind::Image, TSize(16, 12), AlignCodeRight, TColor(200, 0, 200));
    Append(*t, "centre");
    Layout(*t, 2, 158, 2);
    TMOText* line = LineAt(*t, 4);
    // Not centred: the image stands at the right end, the text at the left.
    TBitmap left = Paint(*t, 160, 22);
    EXPECT_EQ(Span(left, line->GetRect().bottom - 3, TColor(200, 0, 200)), std::make_pair(158 - 16, 158 - 1));
    EXPECT_EQ(line->PointAtPosition(1).x, 2);
    EXPECT_EQ(line->PositionAtX(150, false), 0);

    // Centred: the block's images are ordinary and the line starts at its centring offset.
    t->SetCentered(1);
    Layout(*t, 2, 158, 2);
    const int offset = (156 - 16 - Width("centre")) / 2;
    EXPECT_EQ(LineAt(*t, 4)->GetXOffset(), offset);
    EXPECT_EQ(LineAt(*t, 4)->PointAtPosition(1).x, 2 + offset + 16);
    ExpectGolden(Paint(*t, 160, 22), "tests/text/golden", "centred-line");
}

TEST_F(TextLine, LineEndingPastTheTextPaintsUpToItsLastCharacter)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "short");
    Layout(*t, 2, 158, 2);
    const TBitmap before = Paint(*t, 160, 22);
    LineAt(*t, 4)->SetEnd(40);
    EXPECT_EQ(Paint(*t, 160, 22), before);
    LineAt(*t, 4)->SetRange(6, 40);
    const TBitmap none = Paint(*t, 160, 22);
    TBitmap empty(160, 22);
    TMemoryDC dc(empty);
    dc.FillRect(TRect(0, 0, 160, 22), TBrush(view_.page.GetBackgroundColor()));
    EXPECT_EQ(none, empty);
}

// The view's window measures with the system font (16 high, ascent 13, no external leading): a
// line answers its ascent before it was ever measured, and measuring its height leaves it so.
TEST_F(TextLine, AscentIsTheViewFontsWhetherOrNotTheLineWasMeasured)
{
    TStorageObjectText* t = AddText(TextKind::Bare);
    Append(*t, "short");
    Layout(*t, 2, 158, 2);
    TMOText* line = LineAt(*t, 4);
    EXPECT_EQ(line->GetAscent(), 13);
    EXPECT_EQ(line->MeasureHeight(), 16);
    EXPECT_EQ(line->GetAscent(), 13);
    EXPECT_EQ(line->GetRect().Height(), 17);
}

} // namespace
