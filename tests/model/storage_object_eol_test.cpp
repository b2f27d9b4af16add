/*
 * Exercises the line break element, which is written as a plain newline in preformatted text and
 * as a BR tag elsewhere, and the tail piece that ends a page. A break takes its first clear code
 * from the kind of text it is made in and owns a single piece, the mark seen on screen. That mark
 * is measured first, then given its size by the line's layout and finally painted at the pen, and
 * the tests follow the same order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/mo_tail.h"
#include "model/storage_object_eol.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "tests/model/test_elements.h"

namespace {

class LineBreakTest : public PageTest {
protected:
    // A text block of the kind (3 preformatted) on the page.
    TBox* Text(int kind) { return Add<TBox>(root(), ElementKind::Text, kind); }
};

} // namespace

TEST_F(LineBreakTest, TheBreakIsWrittenAsNewlineOrBrTag)
{
    // A newline sets the column to 0. "<BR>" adds 4, CLEAR adds 11 plus the length of its word,
    // and extra attributes add a space and their escaped, closed text: ID="x" gives 1 + 6, and
    // ID='<x gives 1 + 10 once it reads ID='&lt;x'.
    struct Case {
        int kind;  // of the text the break is made in
        int clear; // -2 keeps the code the break was made with
        const char* extra;
        const char* html;
        int column; // from 10
    } cases[] = {
        { 3, -2, "", "\n", 0 },
        { 1, -2, "", "<BR>", 14 },
        { 1, ClearCode::Left, "", "<BR CLEAR = \"LEFT\">", 14 + 11 + 4 },
        { 1, ClearCode::Right, "", "<BR CLEAR = \"RIGHT\">", 14 + 11 + 5 },
        { 1, ClearCode::All, "ID=\"x\"", "<BR CLEAR = \"ALL\" ID=\"x\">", 14 + 11 + 3 + 7 },
        { 1, ClearCode::None, "ID=\"x\"", "<BR ID=\"x\">", 14 + 7 },
        { 1, ClearCode::None, "ID='<x", "<BR ID='&lt;x'>", 14 + 1 + 10 },
        // A newline whose text stopped being preformatted.
        { 1, ClearCode::Newline, "", "<BR>", 14 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        TStorageObjectEOL eol(Text(c.kind), &view);
        // Setting the code here would hide the one the constructor chose, which is what the first
        // two cases check.
        if (c.clear != -2)
            eol.SetClear(c.clear);
        eol.GetExtraAttributes() = c.extra;
        std::ostringstream os;
        int column = 10;
        EXPECT_EQ(eol.WriteHtml(os, "/pages/", column), c.column);
        EXPECT_EQ(os.str(), c.html);
        EXPECT_EQ(column, c.column);
    }
}

TEST_F(LineBreakTest, ABreakKnowsItsKindAndItsCopyHasNoParent)
{
    TStorageObjectEOL pre(Text(3), &view);
    EXPECT_EQ(pre.GetClear(), ClearCode::Newline);
    TStorageObjectEOL plain(Text(1), &view);
    EXPECT_EQ(plain.GetClear(), ClearCode::None);
    EXPECT_EQ(plain.GetKind(), ElementKind::LineBreak);

    plain.SetClear(ClearCode::Right);
    // The copy takes over the clear code but not the parent. It gets a mark of its own that points
    // back to the copy; a shared one would still name the original as its owner.
    TStorageObjectEOL copy(plain, nullptr);
    EXPECT_EQ(copy.GetClear(), ClearCode::Right);
    EXPECT_EQ(copy.GetParent(), nullptr);
    ASSERT_EQ(copy.GetPieces().size(), 1u);
    EXPECT_EQ(copy.GetPieces()[0]->GetKind(), PieceKind::LineBreak);
    EXPECT_EQ(copy.GetPieces()[0]->GetOwner(), &copy);
    EXPECT_NE(copy.GetPieces()[0].get(), plain.GetPieces()[0].get());
}

TEST_F(LineBreakTest, TheMarkIsMeasuredThenSizedByItsLine)
{
    TStorageObjectEOL eol(Text(1), &view);
    TManipulationObject& mark = *eol.GetPieces()[0];
    // The height of 4 is below the mark's own 15, so measuring raises it to 15.
    mark.SetRect({ 0, 0, 0, 4 });
    mark.InvalidateSize();
    EXPECT_EQ(mark.GetSize(), TSize(35, 15));
    mark.SetRect({ 0, 0, 10, 40 });
    // Until the size is invalidated, GetSize returns what the layout has set.
    EXPECT_EQ(mark.GetSize(), TSize(10, 40)) << "measured already";
    mark.InvalidateSize();
    // Measuring again restores the width of 35 but keeps the greater height: the larger of 15 and
    // 40.
    EXPECT_EQ(mark.GetSize(), TSize(35, 40));
}

TEST_F(LineBreakTest, TheMarkIsDrawnAtThePenInThePagesTextColour)
{
    view.root->text = TColor(0, 0, 255);
    TStorageObjectEOL eol(Text(1), &view);
    TManipulationObject& mark = *eol.GetPieces()[0];

    struct Case {
        int width; // given by the line's layout
        int drawn_right;
    } cases[] = { { 22, 22 }, { 12, 12 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TBitmap surface(100, 40);
        TMemoryDC dc(surface);
        dc.FillRect({ 0, 0, 100, 40 }, TBrush(TColor::White));
        // The line's layout measures the mark, then gives it its size.
        mark.InvalidateSize();
        mark.GetSize();
        mark.SetRect({ 0, 0, c.width, 20 });
        // The pen supplies the left edge of the mark, 30. The top comes from the rectangle passed
        // to Paint, 10, and not from the pen's 15.
        dc.MoveTo(30, 15);
        eol.Paint(dc, { 5, 10, 95, 30 });

        EXPECT_EQ(mark.GetRect(), TRect(30, 10, 30 + c.width, 30)) << "where it is drawn";
        // Painting moves the pen right by the width of the mark, so that whatever follows on the
        // line starts there. Its height stays as it was.
        EXPECT_EQ(dc.GetCurrentPosition(), TPoint(30 + c.width, 15));
        EXPECT_EQ(dc.GetPixel(30 + 8, 10 + 8), TColor(0, 0, 255)) << "inside the mark";
        EXPECT_EQ(dc.GetPixel(30 + 5, 10 + 7), TColor::Black) << "its outline";
        EXPECT_EQ(dc.GetPixel(30 + 4, 10 + 7), TColor::White);
        // Finds the rightmost column that is not white, stored as x + 1. At width 22 the expected
        // 53 means that the last drawn pixel is at x = 52, and at width 12 it is at x = 42. The
        // drawing follows the width it was given.
        int right = 0;
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 40; ++y) {
                if (dc.GetPixel(x, y) != TColor::White)
                    right = std::max(right, x + 1);
            }
        }
        EXPECT_EQ(right, 30 + c.drawn_right + 1) << "the outline pixel on the right edge included";
        // The mark is filled with the page's text colour, so painting has to change the brush. The
        // device context must come back with its earlier pen and brush, or later drawing would use
        // the mark's.
        EXPECT_EQ(dc.GetCurrentPen(), TPen(TColor::Black));
        EXPECT_EQ(dc.GetCurrentBrush(), TBrush(TColor::White)) << "the brush is given back";
    }
}

TEST_F(LineBreakTest, ClickingTheMarkMakesItsTextCurrent)
{
    TBox* text = Text(1);
    Add(root());
    TStorageObjectEOL eol(text, &view);
    for (bool right : { false, true }) {
        SCOPED_TRACE(right);
        // Takes the selection away from the text before each click. Otherwise the right click
        // would pass on what the left click had selected.
        root()->Select();
        EXPECT_TRUE(right ? eol.EvRButtonDown(0, {}) : eol.EvLButtonDown(0, {}));
        EXPECT_EQ(view.CurrentElement(), text);
        // The text becomes the view's current element, and the break becomes the current child
        // inside that text.
        EXPECT_EQ(text->GetCurrent(), &eol);
    }
    EXPECT_TRUE(eol.EvLButtonDblClk(0, {}));
    EXPECT_TRUE(eol.EditProperties());
}

TEST_F(LineBreakTest, TheTailBelongsToThePageAndDrawsNothing)
{
    TMOTail tail(root());
    EXPECT_EQ(tail.GetKind(), PieceKind::Tail);
    EXPECT_EQ(tail.GetOwner(), root());
    // The tail covers the whole surface, so a background painted by it would show at the centre.
    tail.SetRect({ 0, 0, 50, 50 });
    TBitmap surface(50, 50);
    TMemoryDC dc(surface);
    dc.FillRect({ 0, 0, 50, 50 }, TBrush(TColor::White));
    tail.Paint(dc);
    EXPECT_EQ(dc.GetPixel(25, 25), TColor::White);
}
