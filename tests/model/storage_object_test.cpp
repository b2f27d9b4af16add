/*
 * Checks how page elements write escaped text and attributes, answer hits, painting and moves
 * through their screen objects and children, name themselves, take commands and become current.
 * The first tests use a bare stream or elements built on the stack; the selection tests add
 * elements below a page root and look at the view, the status bar, the scroll position and the
 * pixels of the view's buffer. Selection is spread over the tree: the root knows the active
 * container and a container knows its current child, so both are compared. Message boxes are
 * recorded in one backend instance, which is reset before they are counted.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/html_attributes.h"
#include "model/storage_object.h"
#include "platform/scroll_bar.h"
#include "platform/virtual_keys.h"
#include "tests/model/test_elements.h"

TEST(WriteEscaped, EscapesMarkupAndHighBytesAndCountsTheColumn)
{
    // The advance is the length of the output, except that a kept 0x81 mark reaches the stream
    // without being counted. The first case with a kept reference writes 24 bytes but moves the
    // column by 23.
    struct Case {
        // Strings rather than char pointers, because one case holds a zero byte that would
        // otherwise end the text after its first letter.
        std::string text;
        std::string written;
        int advance;
    } cases[] = {
        { "a<b", "a&lt;b", 6 },
        { "\xE9", "&eacute;", 8 },
        { "\xA0", "\xA0", 1 },
        { "\"&>", "&quot;&amp;&gt;", 15 },
        { "\xA1\xD7\xF7", "&#161;&#215;&#247;", 18 },
        { "\xC6\xDF\xFF", "&AElig;&szlig;&yuml;", 20 },
        { std::string("x\0y", 3), std::string("x\0y", 3), 3 },
        { "", "", 0 },
        // A kept reference goes as it stands, for the page's encoding; a mark alone goes not.
        { "I \x81&hearts; &hearts;", "I \x81&hearts; &amp;hearts;", 23 },
        { "\x81&#x2665;&", "\x81&#x2665;&amp;", 13 },
        { "\x81&hearts \x81", "&amp;hearts ", 12 },
        { "\x81&amp;", "&amp;amp;", 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        std::ostringstream os;
        // Starting at 10 shows that the column is advanced and not overwritten. The new column
        // comes back both as the result and through the reference.
        int column = 10;
        EXPECT_EQ(TStorageObject::WriteEscaped(os, c.text, column), 10 + c.advance);
        EXPECT_EQ(column, 10 + c.advance);
        EXPECT_EQ(os.str(), c.written);
    }
}

TEST(WriteEscaped, LeavesHighBytesToTheEncodingOfAPageInAnotherCharset)
{
    std::ostringstream os;
    int column = 0;
    {
        // The setting lasts as long as this object. Within the block 0xE9 goes out as a raw byte
        // while markup is still escaped; after the block the same byte is written as a named
        // reference again.
        TStorageObject::TKeepHighBytes keep(true);
        TStorageObject::WriteEscaped(os, "caf\xE9 <", column);
    }
    TStorageObject::WriteEscaped(os, "\xE9", column);
    EXPECT_EQ(os.str(), "caf\xE9 &lt;&eacute;");
    EXPECT_FALSE(TStorageObject::TKeepHighBytes::Active());
}

TEST(WriteExtraAttributes, KeepsTheTagOneTag)
{
    // Quotes that delimit a value must stay as they are, while angle brackets are escaped even
    // inside them. A value left open gets its closing quote, so that it can't swallow what follows
    // the tag; the apostrophe in an unquoted word opens nothing and gets no partner.
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        { "TOPMARGIN=\"0\" onLoad='go()'", "TOPMARGIN=\"0\" onLoad='go()'" },
        { "TITLE=\"a>b\"", "TITLE=\"a&gt;b\"" },
        { "ALT=\"open", "ALT=\"open\"" },
        { "X><SCRIPT>", "X&gt;&lt;SCRIPT&gt;" },
        { "WIDTH=5 it's", "WIDTH=5 it's" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream os;
        int column = 0;
        WriteExtraAttributes(os, c.text, column);
        EXPECT_EQ(os.str(), c.written);
        EXPECT_EQ(column, int(os.str().size()));
    }
}

TEST(ElementWalks, ScreenObjectsAndChildrenAnswerHitsCursorsAndPaint)
{
    TTestView view;
    TBox box(nullptr, &view);
    // The element takes ownership of the piece; the plain pointer is kept only to read its paint
    // count and rectangle later.
    auto* piece = static_cast<TCountingPiece*>(
        box.AddPiece(std::make_unique<TCountingPiece>(&box, TRect(0, 0, 10, 10))));
    TLeaf* child = Add(&box);
    auto* child_piece = static_cast<TCountingPiece*>(
        child->AddPiece(std::make_unique<TCountingPiece>(child, TRect(20, 0, 30, 10))));

    // The box has a piece over x 0 to 10 and its child one over x 20 to 30, so points from 10 up
    // to 20 belong to neither. A hit at 25 can only come from the child, which shows that the
    // question is passed down the tree.
    EXPECT_TRUE(box.HitTest({ 0, 0 }));
    EXPECT_FALSE(box.HitTest({ 10, 5 })) << "right edge lies outside";
    EXPECT_TRUE(box.HitTest({ 25, 9 }));
    EXPECT_FALSE(box.Intersects({ 10, 0, 20, 10 })) << "touching edges do not meet";
    EXPECT_TRUE(box.Intersects({ 29, 9, 40, 40 }));
    EXPECT_EQ(box.GetCursorAt({ 25, 5 }), ArrowCursorId);
    EXPECT_EQ(box.GetCursorAt({ 15, 5 }), 0);
    EXPECT_EQ(box.GetCursorInRect({ 12, 0, 15, 3 }), 0);

    TMemoryDC dc;
    // This rectangle fills exactly the gap between the two pieces and must paint neither. The next
    // one runs from x 5 to 25, overlaps both, and must paint each of them once.
    box.Paint(dc, { 10, 0, 20, 10 });
    EXPECT_EQ(piece->paints + child_piece->paints, 0);
    box.Paint(dc, { 5, 5, 25, 6 });
    EXPECT_EQ(piece->paints, 1);
    EXPECT_EQ(child_piece->paints, 1);

    box.SetFrameRect(0, 0, 30, 10);
    // The offset has to reach the element's own pieces, its children's pieces and the frame
    // together; if one were left out, hits and painting would no longer agree with the layout.
    box.Offset(3, 4);
    EXPECT_EQ(piece->GetRect(), TRect(3, 4, 13, 14));
    EXPECT_EQ(child_piece->GetRect(), TRect(23, 4, 33, 14));
    EXPECT_EQ(TRect(box.GetFrameRect()), TRect(3, 4, 33, 14));

    TTestView other;
    box.SetView(&other);
    EXPECT_EQ(child->GetView(), &other);
    EXPECT_EQ(child_piece->GetView(), &other);
}

TEST(ElementWalks, AncestryCentringAndTables)
{
    TTestView view;
    // Kind 9 is a table and kind 10 a table cell, as their descriptions show. An element counts as
    // within itself, but a table is not in a table unless another one encloses it.
    TBox table(nullptr, &view, 9);
    TBox* cell = Add<TBox>(&table, 10);
    TLeaf* text = Add(cell, 2);
    EXPECT_TRUE(text->IsWithin(&table));
    EXPECT_TRUE(text->IsWithin(text));
    EXPECT_FALSE(table.IsWithin(text));
    EXPECT_TRUE(text->IsInTable());
    EXPECT_TRUE(cell->IsInTable());
    EXPECT_FALSE(table.IsInTable());
    EXPECT_FALSE(text->IsCenteredInherited());
    // The text lies two levels below the table, so the answer has to come from walking up the
    // parents and not from the direct parent alone.
    table.SetCentered(1);
    EXPECT_TRUE(text->IsCenteredInherited());
}

TEST(ElementWalks, FirstScreenObjectOperationsNeedOne)
{
    TTestView view;
    // An element without screen objects must accept all of these calls and must not create a piece
    // to satisfy them.
    TLeaf bare(nullptr, &view);
    bare.MoveTo(5, 5);
    bare.MoveToPoint({ 1, 1 });
    bare.SetPieceRect({ 0, 0, 4, 4 });
    bare.SetPieceSize(3, 3);
    bare.SetPieceSizeTo({ 2, 2 });
    EXPECT_TRUE(bare.GetPieces().empty());

    TLeaf leaf(nullptr, &view);
    TManipulationObject* piece = leaf.AddPiece(std::make_unique<TManipulationObject>(&leaf));
    // The rectangle is 4 by 4. Moving it to 10, 20 keeps that size and gives 10 20 14 24; resizing
    // it to 7 by 8 then keeps the corner and gives 17 28 as the far corner.
    leaf.SetPieceRect({ 1, 2, 5, 6 });
    leaf.MoveTo(10, 20);
    EXPECT_EQ(piece->GetRect(), TRect(10, 20, 14, 24));
    leaf.SetPieceSizeTo({ 7, 8 });
    EXPECT_EQ(piece->GetRect(), TRect(10, 20, 17, 28));
}

TEST(ElementDescription, NamesByKindAndVariantStartingFromNothing)
{
    TTestView view;
    // The variant chooses the name only for some kinds. Where no name exists the result is wholly
    // empty, without the brackets of the format, so a caller can test for an empty string.
    struct Case {
        int kind;
        int variant;
        std::string description;
    } cases[] = {
        { 1, 0, "<Horizontal Rule>" },
        { 2, 0, "<Text, 12 point>" },
        { 2, 3, "<Preformated Block>" },
        { 2, 5, "<Text, 24 point>" },
        { 2, 10, "<Text, 9 point>" },
        { 2, 11, "<Raw Text Block>" },
        { 2, 12, "" },
        { 3, 2, "<List>" },
        { 4, 3, "<List Item>" },
        { 4, 0, "" },
        { 5, 0, "<Form>" },
        { 6, 1, "<Checkbox>" },
        { 6, 8, "<Password field>" },
        { 6, 9, "" },
        { 9, 0, "<Table>" },
        { 10, 0, "<Table Datum>" },
        { 18, 0, "<Entire Web Page>" },
        { 0, 0, "" },
        { 14, 0, "" },
        { 15, 0, "" },
        { 16, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant);
        TBox element(nullptr, &view, c.kind, c.variant);
        EXPECT_EQ(element.GetDescription("<%s>"), c.description);
    }
    TLeaf leaf(nullptr, &view, 1);
    EXPECT_EQ(leaf.GetDescription("%s"), "Horizontal Rule");
}

TEST(ElementCommands, UnimplementedCommandsDoNothingButLinkCommandsWarn)
{
    auto& backend = THeadlessBackend::Instance();
    backend.Reset();
    TTestView view;
    TLeaf rule(nullptr, &view, 1);
    rule.SetBold();
    rule.MakeHeading1();
    rule.AlignLeft();
    rule.RenderOrdered();
    rule.Paste();
    EXPECT_FALSE(rule.EditProperties());
    EXPECT_EQ(rule.ImageCommandC(), 0);
    EXPECT_TRUE(backend.Boxes().empty());
    EXPECT_EQ(view.dirty, 0);

    rule.CreateTarget();
    rule.LinkWithinPage();
    rule.LinkToPage();
    rule.LinkToUrl();
    rule.LinkToEmail();
    rule.Unlink();
    // The count is asserted before the loop because the entries are then read by index.
    ASSERT_EQ(backend.Boxes().size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(backend.Boxes()[i].text, "Please select some text or an image to be\rused as a target or link.");
        EXPECT_EQ(backend.Boxes()[i].caption, "Warning");
        EXPECT_EQ(backend.Boxes()[i].flags, MB_OK | MB_ICONINFORMATION);
    }
    EXPECT_EQ(backend.Boxes()[5].text, "Please place cursor on an existing link or target to remove it.");
    EXPECT_EQ(backend.Boxes()[5].caption, "Unlink Warning");
    backend.Reset();
}

TEST(ElementCommands, FindDefaultsFindNothingAndAnEmptyTextResets)
{
    TTestView view;
    TStorageObject element(nullptr, &view);
    EXPECT_FALSE(element.Find("x", 0));
    EXPECT_FALSE(element.Replace("", "y", 0));
    EXPECT_FALSE(element.ReplaceAll("x", "y", 0));
}

TEST(ElementCommands, CentreTogglesAndMarksThePageModified)
{
    TTestView view;
    TStorageObject element(nullptr, &view);
    // The element reports the change to its view, which counts it in dirty; no caller has to mark
    // the page.
    element.ToggleCenter();
    EXPECT_TRUE(element.IsCentered());
    EXPECT_EQ(view.dirty, 1);
    element.ToggleCenter();
    EXPECT_FALSE(element.IsCentered());
}

class SelectionTest : public PageTest { };

TEST_F(SelectionTest, BecomingCurrentUpdatesThePageAndTheStatusBar)
{
    TBox* list = Add<TBox>(root(), 3, 1);
    TLeaf* item = Add(list);
    TLeaf* rule = Add(root(), 1);
    rule->SetFrameRect(10, 10, 50, 20);

    rule->Select();
    EXPECT_EQ(root()->GetActiveLayout(), root());
    EXPECT_EQ(root()->GetCurrent(), rule);
    EXPECT_EQ(status.GetText(), "Current element: Horizontal Rule");
    ExpectTreeSound(view);

    // The item lies in the list, so the list becomes the active container and holds the current
    // element, while the root's own current element is cleared. Selecting the list afterwards
    // reverses this: the root holds it and the list forgets its item.
    item->Select();
    EXPECT_EQ(root()->GetActiveLayout(), list);
    EXPECT_EQ(root()->GetCurrent(), nullptr);
    EXPECT_EQ(list->GetCurrent(), item);
    EXPECT_EQ(view.CurrentElement(), item);
    EXPECT_EQ(status.GetText(), "") << "a plain element has no name";
    ExpectTreeSound(view);

    list->Select();
    EXPECT_EQ(root()->GetCurrent(), list);
    EXPECT_EQ(list->GetCurrent(), nullptr);
    EXPECT_EQ(status.GetText(), "Current element: List");
}

TEST_F(SelectionTest, ScrollsOnlyWhenTheElementLiesWhollyOutOfView)
{
    TLeaf* rule = Add(root(), 1);
    // The window shows 150 pixels from the scroll position. An element at 100 to 110 gives 100 - 2
    // = 98, and one ending at 520 gives 520 + 2 - 150 = 372. The horizontal position is left
    // alone, as the 7 in the first case shows.
    struct Case {
        TRect frame;
        TPoint scroll_before;
        TPoint scroll_after;
    } cases[] = {
        { { 0, 100, 50, 110 }, { 7, 300 }, { 7, 98 } },   // above: its top 2 pixels below the window top
        { { 0, 290, 50, 310 }, { 0, 300 }, { 0, 300 } },   // partly visible
        { { 0, 500, 50, 520 }, { 0, 300 }, { 0, 372 } },   // below: its bottom 2 pixels above the window bottom
        { { 0, 440, 50, 460 }, { 0, 300 }, { 0, 300 } },   // inside the 150-pixel window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.top);
        rule->SetFrameRect(c.frame.left, c.frame.top, c.frame.right, c.frame.bottom);
        view.scroll = c.scroll_before;
        // From the second case on the rule is already current, so selecting it again must still
        // bring it into view.
        rule->Select();
        EXPECT_EQ(view.scroll, c.scroll_after);
    }
}

TEST_F(SelectionTest, FramesFollowTheCurrentElementAndTheShowRectSetting)
{
    TLeaf* a = Add(root(), 1);
    TLeaf* b = Add(root(), 1);
    a->SetFrameRect(10, 10, 40, 30);
    b->SetFrameRect(10, 50, 40, 70);
    TTestRoot* page = view.root.get();
    page->background = TColor(0, 0, 255);
    TClientDC(view.buffer).FillRect({ 0, 0, 200, 150 }, TBrush(page->background));

    auto pixel = [this](int x, int y) { return TClientDC(view.buffer).GetPixel(x, y); };
    a->Select();
    // The frame is white at the top left and gray at the bottom right. Its last pixel is 39, 29,
    // because the right and bottom edges of the rectangle lie outside it.
    EXPECT_EQ(pixel(10, 10), TColor::White);
    EXPECT_EQ(pixel(39, 29), TColor::Gray);
    b->Select();
    EXPECT_EQ(pixel(10, 10), page->background) << "the old frame is erased";
    EXPECT_EQ(pixel(10, 50), TColor::White);

    settings.SetInt(AppKey::ShowRect, 0);
    a->Select();
    EXPECT_EQ(pixel(10, 10), page->background);
    EXPECT_EQ(pixel(10, 50), TColor::White) << "with the setting off nothing is erased either";
}

// An element that holds a selection as a text does.
class TSelecting : public TLeaf {
public:
    using TLeaf::TLeaf;
    int GetSelStart() override { return start; }
    int GetSelEnd() override { return end; }
    // Equal ends mean that nothing is selected, so the tests compare the two ends with each other.
    void ClearSelection() override { start = end = 0; }
    int start = 0;
    int end = 0;
};

TEST_F(SelectionTest, ANewCurrentElementEndsFramesAndSelectionsDeepInThePage)
{
    TBox* list = Add<TBox>(root(), 3, 1);
    TBox* item = Add<TBox>(list, 4, 1);
    TLeaf* deep = Add(item, 1);
    auto* text = Add<TSelecting>(item, 2);
    TLeaf* other = Add(root(), 1);
    deep->SetFrameRect(10, 10, 40, 30);
    other->SetFrameRect(10, 50, 40, 70);
    const TColor page(0, 0, 255);
    view.root->background = page;
    TClientDC(view.buffer).FillRect({ 0, 0, 200, 150 }, TBrush(page));
    auto pixel = [this](int x, int y) { return TClientDC(view.buffer).GetPixel(x, y); };

    deep->Select();
    ASSERT_EQ(pixel(10, 10), TColor::White);
    // The selection is set while another element is current. Clearing only the previously current
    // element would miss it; the whole tree has to be visited.
    text->start = 1;
    text->end = 4;
    other->Select();
    EXPECT_EQ(pixel(10, 10), page) << "the frame two containers down is erased";
    EXPECT_EQ(text->GetSelStart(), text->GetSelEnd()) << "the selection of a text that is not current goes";

    // The page's own frame is shown again at every paint of the page, with the same effect.
    root()->Select();
    // Set after the page was selected, so that only the paint below can clear it.
    text->start = 2;
    text->end = 3;
    TClientDC dc(view.buffer);
    root()->Paint(dc, { 0, 0, 200, 150 });
    EXPECT_EQ(text->GetSelStart(), text->GetSelEnd());
}

TEST_F(SelectionTest, MoveTargetsAreFramedWithTheirStatusText)
{
    settings.SetInt(AppKey::ShowRect, 0);
    TBox* list = Add<TBox>(root(), 3, 1);
    TBox* first = Add<TBox>(list, 4, 1);
    TBox* second = Add<TBox>(list, 4, 1);
    TLeaf* rule = Add(root(), 1);
    TLeaf* other = Add(root(), 1);
    rule->SetFrameRect(10, 10, 40, 30);
    // The gray fill tells an erased pixel from one never touched: the corner turns white only if
    // something was painted there.
    TClientDC(view.buffer).FillRect({ 0, 0, 200, 150 }, TBrush(TColor::LtGray));

    app.StartMove(other);
    app.TrackMoveTarget(rule);
    EXPECT_EQ(status.GetText(), "Move object to after selected position");
    app.TrackMoveTarget(list);
    EXPECT_EQ(status.GetText(), "Move object to before/after selected position");
    EXPECT_EQ(TClientDC(view.buffer).GetPixel(10, 10), TColor::White)
        << "a target that is left has its frame rectangle erased even with the setting off";
    app.TrackMoveTarget(first);
    EXPECT_EQ(status.GetText(), "Move object to after selected position") << "list items always say after";
    app.TrackMoveTarget(second);
    EXPECT_EQ(status.GetText(), "Move object to after selected position");
    app.TrackMoveTarget(nullptr);
    EXPECT_EQ(status.GetText(), "Move object to end");
}

TEST_F(SelectionTest, KeysMoveBetweenElementsOrScroll)
{
    TBox* list = Add<TBox>(root(), 3, 1);
    TLeaf* first = Add(list);
    TLeaf* last = Add(list);

    first->Select();
    first->EvKeyDown(VK_UP, 0);
    EXPECT_EQ(view.CurrentElement(), first);
    first->EvKeyDown(VK_DOWN, 0);
    EXPECT_EQ(view.CurrentElement(), last);
    last->EvKeyDown(VK_DOWN, 0);
    last->EvKeyDown(VK_RIGHT, 0);
    last->EvKeyDown(VK_LEFT, 0);
    EXPECT_EQ(view.CurrentElement(), list);
    list->EvKeyDown(VK_RIGHT, 0);
    EXPECT_EQ(view.CurrentElement(), first);
    first->EvKeyDown(VK_HOME, 0);
    first->EvKeyDown(VK_END, 0);
    first->EvKeyDown('A', 0);
    // Up on the first element, and down and right on the last, have nowhere to go and scroll by a
    // line. Home and End ask for both directions, vertical first. Left to the list, right back to
    // its first child and the letter leave no request.
    std::vector<std::pair<int, int>> expected = {
        { SB_VERT, SB_LINEUP }, { SB_VERT, SB_LINEDOWN }, { SB_HORZ, SB_LINERIGHT },
        { SB_VERT, SB_TOP },    { SB_HORZ, SB_LEFT },     { SB_VERT, SB_BOTTOM },
        { SB_HORZ, SB_RIGHT },
    };
    EXPECT_EQ(view.scroll_requests, expected);
    ExpectTreeSound(view);
}

TEST_F(SelectionTest, ClickingTheMovedElementEndsTheModeWithoutMoving)
{
    TLeaf* a = Add(root(), 1);
    // A second element gives the first one somewhere to go, so an unwanted move would change its
    // index.
    Add(root(), 1);
    a->Select();
    a->BeginMove();
    EXPECT_EQ(app.moving, a);
    EXPECT_TRUE(a->EvLButtonUp(0, { 0, 0 }));
    EXPECT_FALSE(app.IsMoving());
    EXPECT_EQ(root()->IndexOf(a), 0);
}
