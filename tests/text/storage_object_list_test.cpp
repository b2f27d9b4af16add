// Lists and list items: their tags, numbering, layout, markers and commands.
#include <gtest/gtest.h>

#include <sstream>

#include "model/my_image.h"
#include "model/process_flags.h"
#include "tests/model/property_dialogs.h"
#include "tests/model/test_elements.h"
#include "platform/path.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/temp_dir.h"
#include "text/font_builder.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"

namespace {

// Content of a fixed height that writes a fixed text: what a laid-out text block is to its item.
class TBlock : public TStorageObject {
public:
    // The defaults, 20 pixels and "text", are the numbers and words that recur in the expected
    // layouts and HTML below, so changing them changes many expectations.
    TBlock(TSOLayout* parent, TPageView* view, int height = 20, std::string html = "text")
        : TStorageObject(parent, view), height_(height), html_(std::move(html)) { }
    // Moves column on by the length of the text, as real content would. A caller that expects
    // column 0 after the closing line therefore sees that the list or item reset it, not that
    // nothing was counted.
    int WriteHtml(std::ostream& os, const std::string&, int& column) override
    {
        os << html_;
        column += int(html_.size());
        return column;
    }
    // Takes its top from the parent's current y and leaves that y at its own bottom. This is how
    // blocks in one parent stack: a block of 20 at y 120 leaves 140 for whatever comes next.
    void Format(int left, int right) override
    {
        int y = parent_->GetCurrentY();
        SetFrameRect(left, y, right, y + height_);
        parent_->SetCurrentY(y + height_);
    }
    // Size and top are read from the frame, so they mean something only after Format has run.
    TSize GetSize() override { return frame_.Size(); }
    int GetTop() override { return frame_.top; }

private:
    int height_;
    std::string html_;
};

// Common ground for the list tests: helpers build lists and items under the page root, lay them
// out from a chosen y and read back their HTML or numbers. Expected coordinates are worked out
// from the margin set here and from the two measured blanks.
class ListTest : public PageTest {
protected:
    // The margin of 20 and the absent closing tags are what the tests count on unless they change
    // the setting themselves. FontBuilder has to be initialised before the text font can be
    // selected and measured.
    ListTest()
    {
        settings.SetInt(AppKey::ListMargin, 20);
        settings.SetInt(AppKey::CloseLi, 0);
        FontBuilder.Init("Times New Roman", "Courier New", -16);
        // Blank heights depend on the fonts of the machine, so they are measured rather than
        // written as numbers. One DC serves both: first with the stock fixed font, then with the
        // default text font selected over it.
        TMemoryDC dc;
        dc.SelectStockObject(SYSTEM_FIXED_FONT);
        fixed_blank_ = dc.GetTextExtent(" ").cy;
        FontBuilder.SelectFont(dc, TCharData());
        text_blank_ = dc.GetTextExtent(" ").cy;
    }
    // The parent owns the new list and the returned pointer is only borrowed. Deleting the list or
    // clearing the parent's children leaves it dangling.
    TStorageObjectList* AddList(TSOLayout* parent, int type = ListValue::Unordered)
    {
        auto* list = static_cast<TStorageObjectList*>(
            parent->AddChild(std::make_unique<TStorageObjectList>(parent, parent->GetView())));
        list->SetListType(type);
        return list;
    }
    // An item holding one block of the given height.
    TStorageObjectListItem* AddItem(TStorageObjectList* list, int type = ListItemType::Item, int height = 20,
                                    std::string html = "text")
    {
        // A height of 0 leaves the item without any child, for tests that add a real text or want
        // to see what layout does with an empty item. The type is set after the item has joined
        // the list.
        auto* item = static_cast<TStorageObjectListItem*>(
            list->AddChild(std::make_unique<TStorageObjectListItem>(list, list->GetView())));
        item->SetItemType(type);
        if (height > 0)
            item->AddChild(std::make_unique<TBlock>(item, item->GetView(), height, std::move(html)));
        return item;
    }
    // The index is not checked and counts the children as they stand now, so after a deletion the
    // same index names a different item.
    static TStorageObjectListItem* Item(TSOLayout* list, size_t i)
    {
        return TStorageObject::AsListItem(list->GetChildren()[i].get());
    }
    // Lays the list out as a container does: from the container's current y.
    static void Layout(TStorageObject& element, int y, int left, int right)
    {
        // Setting the parent's y makes each layout start afresh, whatever was laid out under that
        // parent before. Sizes are invalidated before Format because tests lay the same list out
        // again after changing its content.
        element.GetParent()->SetCurrentY(y);
        element.InvalidateSizes();
        element.Format(left, right);
    }
    // The column goes in and comes back through the reference, so a test can start in mid-line and
    // check where the writer says it ended.
    static std::string Html(TStorageObject& element, int& column)
    {
        std::ostringstream os;
        element.WriteHtml(os, "/pages/", column);
        return os.str();
    }
    static std::string Html(TStorageObject& element)
    {
        int column = 0;
        return Html(element, column);
    }
    // Expects every child to be a list item, since the converted pointer is used without a check.
    static std::vector<int> Numbers(TSOLayout* list)
    {
        std::vector<int> numbers;
        for (auto& child : list->GetChildren())
            numbers.push_back(TStorageObject::AsListItem(child.get())->GetNumber());
        return numbers;
    }

    // Stands in for the property dialogs: a test assigns list_dialog to play the user's part and
    // reads from shown which dialogs were opened.
    TPropertyDialogs properties;
    int fixed_blank_ = 0; // a blank of the system's fixed font: the side of a bullet's square
    int text_blank_ = 0;  // a blank of the text's default font
};

TEST_F(ListTest, ListsWriteTheirTagTypeStartAndExtraAttributes)
{
    // The type numbers come out as OL for 1, UL for 2 and DL for 3. A style or start of -1 means
    // not set and writes no attribute, while style 11, which has no name, still writes an empty
    // TYPE.
    struct Case {
        const char* what;
        int type, style, start;
        bool centred;
        std::string extra;
        std::string written;
    } const cases[] = {
        { "new list", 2, -1, -1, false, "", "\n<UL>\ntext\n</UL>\n" },
        { "ordered, capital letters from 5", 1, 4, 5, false, "COMPACT",
          "\n<OL TYPE = \"A\" START = \"5\" COMPACT>\ntext\n</OL>\n" },
        { "definition list, start on any type", 3, -1, 2, false, "", "\n<DL START = \"2\">\ntext\n</DL>\n" },
        { "style without a name", 2, 11, -1, false, "", "\n<UL TYPE = \"\">\ntext\n</UL>\n" },
        { "centred", 2, 3, -1, true, "", "<CENTER>\n<UL TYPE = \"SQUARE\">\ntext\n</UL>\n</CENTER>" },
        { "extra text stays one tag", 2, -1, -1, false, "ID = \"a>", "\n<UL ID = \"a&gt;\">\ntext\n</UL>\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStorageObjectList* list = AddList(root(), c.type);
        list->SetBulletStyle(c.style);
        list->SetStart(c.start);
        list->SetCentered(c.centred);
        list->GetExtraAttributes() = c.extra;
        list->AddChild(std::make_unique<TBlock>(list, &view));
        // Starting at 33 rather than 0 makes the check after writing meaningful: a list ends its
        // own line, so the column must come back as 0.
        int column = 33;
        EXPECT_EQ(Html(*list, column), c.written);
        EXPECT_EQ(column, 0);
    }

    // Indexed by style - 1, so style 4 expects types[3], a capital A, and style 8 the digit 1.
    // These lists have no children, hence the blank line between the opening and closing tags.
    const char* const types[] = { "DISC", "CIRCLE", "SQUARE", "A", "a", "I", "i", "1" };
    for (int style = 1; style <= 8; ++style) {
        TStorageObjectList* list = AddList(root());
        list->SetBulletStyle(style);
        EXPECT_EQ(Html(*list), std::string("\n<UL TYPE = \"") + types[style - 1] + "\">\n\n</UL>\n");
    }
}

TEST_F(ListTest, ItemsWriteTheirTagTheirOwnValueAndTheClosingTagBySetting)
{
    // A value of -1 means the item has none and VALUE is left out. Zero is a real value and must
    // be written, so a test for "greater than zero" in the writer would break the last row.
    struct Case {
        const char* what;
        int type, value;
        bool close;
        std::string extra;
        std::string written;
    } const cases[] = {
        { "item", 1, -1, false, "", "\n  <LI>text" },
        { "closed item", 1, -1, true, "", "\n  <LI>text</LI>" },
        { "definition", 2, -1, true, "", "\n  <DD>text</DD>" },
        { "term", 3, -1, false, "", "\n  <DT>text" },
        { "own value", 1, 10, false, "CLASS = \"x\"", "\n  <LI VALUE = \"10\" CLASS = \"x\">text" },
        { "value 0", 1, 0, false, "", "\n  <LI VALUE = \"0\">text" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The closing tag follows the setting at the time of writing, so it is set for each row
        // before Html is called.
        settings.SetInt(AppKey::CloseLi, c.close);
        TStorageObjectList* list = AddList(root());
        TStorageObjectListItem* item = AddItem(list, c.type);
        item->SetValue(c.value);
        item->GetExtraAttributes() = c.extra;
        int column = 12;
        EXPECT_EQ(Html(*item, column), c.written);
        EXPECT_EQ(column, 0);
    }
    // CloseLi is still 0 from the last row above, which is why the centred item is expected
    // without a closing LI inside CENTER.
    TStorageObjectList* list = AddList(root());
    TStorageObjectListItem* centred = AddItem(list);
    centred->SetCentered(1);
    EXPECT_EQ(Html(*centred), "<CENTER>\n  <LI>text</CENTER>");
}

TEST_F(ListTest, OrderedListsNumberFromTheStartAndRestartAtAnItemsValue)
{
    // An item's own value replaces the running count, and later items go on from it: start 5 with
    // values -1, 10, -1 gives 5, 10, 11. The value may also be lower than the count. In an
    // unordered list neither start nor value has any effect and each item reports 1.
    struct Case {
        const char* what;
        int type, start;
        std::vector<int> values;
        std::vector<int> numbers;
    } const cases[] = {
        { "from 1", 1, -1, { -1, -1, -1 }, { 1, 2, 3 } },
        { "START 5", 1, 5, { -1, -1, -1 }, { 5, 6, 7 } },
        { "VALUE 10 restarts", 1, 5, { -1, 10, -1 }, { 5, 10, 11 } },
        { "VALUE below the count", 1, -1, { -1, -1, 1 }, { 1, 2, 1 } },
        { "an unordered list is not numbered", 2, 5, { -1, 10, -1 }, { 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStorageObjectList* list = AddList(root(), c.type);
        list->SetStart(c.start);
        for (int value : c.values)
            AddItem(list)->SetValue(value);
        // The numbers are read only after a layout, because the items receive their values and the
        // list its start without one.
        Layout(*list, 0, 10, 300);
        EXPECT_EQ(Numbers(list), c.numbers);
    }
}

// After the first layout the list is not laid out again, so the later numbers can only come from
// DeleteCurrentChild itself.
TEST_F(ListTest, DeletingAnItemRenumbersAsTheLayoutWould)
{
    TStorageObjectList* list = AddList(root(), ListValue::Ordered);
    list->SetStart(3);
    for (int value : { -1, -1, 10, -1 })
        AddItem(list)->SetValue(value);
    Layout(*list, 0, 10, 300);
    // Start 3 numbers the first two items 3 and 4, the third restarts at its own 10 and the fourth
    // follows with 11.
    ASSERT_EQ(Numbers(list), std::vector<int>({ 3, 4, 10, 11 }));
    // DeleteCurrentChild removes the selected item, so the selection has to come first. With 4
    // gone, the value 10 still holds and the others keep 3 and 11.
    Item(list, 1)->Select();
    ASSERT_TRUE(list->DeleteCurrentChild());
    EXPECT_EQ(Numbers(list), std::vector<int>({ 3, 10, 11 }));
    // Once 3 is deleted, the item with value 10 comes first. Its own value wins over the list's
    // start, so the result is 10, 11 and not 3, 4.
    Item(list, 0)->Select();
    ASSERT_TRUE(list->DeleteCurrentChild());
    EXPECT_EQ(Numbers(list), std::vector<int>({ 10, 11 }));
}

TEST_F(ListTest, TopLevelListHasAListMarginAboveAndBelowItsIndentedItems)
{
    TStorageObjectList* list = AddList(root());
    AddItem(list, ListItemType::Item, 30);
    AddItem(list, ListItemType::Item, 25);
    Layout(*list, 100, 10, 310);

    const int m = 20;
    // With the list placed at 100, the margin of 20 puts the first item at 120. The items are 30
    // and 25 high, so they end at 175, and the margin below brings the list's bottom to 195.
    const int y0 = 100 + m;
    EXPECT_EQ(list->GetTop(), 100);
    // GetFlowBottom gives the y where the items begin, 120, and GetFlowTop the y where they end,
    // 175.
    EXPECT_EQ(list->GetFlowBottom(), y0);
    EXPECT_EQ(list->GetPieces()[0]->GetRect(), TRect(10, y0, 10 + m, y0 + 55)) << "marker column";
    EXPECT_EQ(list->GetFlowTop(), y0 + 55);
    EXPECT_EQ(list->GetBottom(), y0 + 55 + m);
    EXPECT_EQ(root()->GetCurrentY(), y0 + 55 + m);
    // The list's frame lies one pixel outside its items on all sides: 9 to 311 across and 119 to
    // 176 down.
    EXPECT_EQ(TRect(list->GetFrameRect()), TRect(9, y0 - 1, 311, y0 + 56));

    // Each item's marker is the square of a blank; its content starts right after it.
    TStorageObjectListItem* first = Item(list, 0);
    TStorageObjectListItem* second = Item(list, 1);
    // Content starts after the list's margin and the marker. The marker is as wide as a fixed
    // blank is high, so x is 30 plus that height.
    const int content_left = 10 + m + fixed_blank_;
    // The width counts only the content, without margin and marker, but the height includes both
    // margins: 55 + 40 = 95.
    EXPECT_EQ(list->GetSize(), TSize(310 - content_left, 55 + 2 * m)) << "the widest item's content";
    EXPECT_EQ(first->GetPieces()[0]->GetRect(), TRect(10 + m, y0, content_left, y0 + 30));
    EXPECT_EQ(first->GetChildren()[0]->GetFrameRect(), TChRect(content_left, y0, 310, y0 + 30));
    EXPECT_EQ(TRect(first->GetFrameRect()), TRect(10 + m, y0, 311, y0 + 30));
    EXPECT_EQ(second->GetTop(), y0 + 30);
    EXPECT_EQ(second->GetBottom(), y0 + 55);
    EXPECT_EQ(second->GetSize(), TSize(310 - content_left, 25));
}

TEST_F(ListTest, NestedListsHaveNoSpacesAndAnEmptyOneTakesABlanksHeight)
{
    TStorageObjectList* outer = AddList(root());
    TStorageObjectListItem* item = AddItem(outer, ListItemType::Item, 20);
    auto* inner = static_cast<TStorageObjectList*>(
        item->AddChild(std::make_unique<TStorageObjectList>(item, &view)));
    AddItem(inner, ListItemType::Item, 15);
    TStorageObjectListItem* after = AddItem(outer, ListItemType::Item, 20);
    Layout(*outer, 0, 0, 400);

    const int m = 20;
    // The outer margin of 20 and the block of 20 before the inner list put its top at 40. Having
    // no margins of its own, it ends at 55 with its single item of 15, and the next outer item
    // starts there.
    const int inner_top = m + 20;
    EXPECT_EQ(inner->GetTop(), inner_top);
    EXPECT_EQ(inner->GetFlowBottom(), inner_top) << "no space above";
    EXPECT_EQ(inner->GetPieces()[1]->GetSize(), TSize(0, 0));
    EXPECT_EQ(inner->GetBottom(), inner_top + 15) << "no space below";
    EXPECT_EQ(Item(inner, 0)->GetPieces()[0]->GetRect().left, m + fixed_blank_ + m)
        << "indented by the item's marker and the inner list's margin";
    EXPECT_EQ(after->GetTop(), inner_top + 15);

    // Emptied, the inner list still takes the height of one blank.
    inner->GetChildren().clear();
    // Clearing destroys the inner items, so no pointer to them may be used from here on. The item
    // called after belongs to the outer list and stays valid.
    Layout(*outer, 0, 0, 400);
    EXPECT_EQ(after->GetTop(), inner_top + text_blank_);
    EXPECT_EQ(inner->GetPieces()[0]->GetSize(), TSize(400 - m - fixed_blank_, text_blank_))
        << "an empty list's marker column spans the list";

    // A top-level empty list has its two margins and no blank.
    TStorageObjectList* empty = AddList(root());
    // Layout sets the root's y back to 0, so the 40 expected next is made up of this list's two
    // margins alone and not of the outer list laid out earlier.
    Layout(*empty, 0, 0, 400);
    EXPECT_EQ(root()->GetCurrentY(), 2 * m);
}

TEST_F(ListTest, ItemsTakeTheHeightOfTheirTextAndAGrowingTextMovesTheItemsAfterIt)
{
    TStorageObjectList* list = AddList(root());
    TStorageObjectListItem* first = AddItem(list, ListItemType::Item, 0);
    TStorageObjectListItem* second = AddItem(list, ListItemType::Item, 0);
    // A real text is used here because its height depends on how it wraps, which a block of fixed
    // height cannot show.
    auto* text = static_cast<TStorageObjectText*>(
        first->AddChild(std::make_unique<TStorageObjectText>(first, &view, TextKind::Bare)));
    // Replaces the whole content but tells nobody. The caller must follow it with a layout or with
    // ChildChanged before reading any position.
    auto fill = [&](const std::string& chars) {
        text->EraseChars(0, text->Length());
        text->AppendChars(chars, TCharData());
    };
    fill("one");
    Layout(*list, 0, 0, 120);
    const int one_line = text->GetSize().cy;
    ASSERT_GT(one_line, 0);
    EXPECT_EQ(text->GetPieces().back()->GetRect().left, first->GetChildLeft());
    // An item is never lower than its bullet's square, so the next item starts below the taller of
    // the text line and the fixed blank, after the top margin of 20.
    EXPECT_EQ(second->GetTop(), 20 + std::max(one_line, fixed_blank_));

    fill("many words that cannot stand on one line of this narrow list");
    // ChildChanged is called in place of a full layout: the text's report alone has to resize the
    // item, move the one after it and extend the list.
    first->ChildChanged(text);
    const int lines = text->GetSize().cy;
    // Guards the checks that follow: unless the words really wrap to more than two lines, the
    // moved positions would prove little.
    ASSERT_GT(lines, 2 * one_line);
    EXPECT_EQ(second->GetTop(), 20 + lines) << "the items after it move down";
    EXPECT_EQ(first->GetBottom(), 20 + lines) << "the marker grows with the text";
    EXPECT_EQ(list->GetBottom(), second->GetBottom() + 20);
}

TEST_F(ListTest, ItemKindsGiveTheirContentIndentAndItemsWithoutContentGetAText)
{
    TStorageObjectList* list = AddList(root(), ListValue::Definition);
    TStorageObjectListItem* term = AddItem(list, ListItemType::Item);
    TStorageObjectListItem* definition = AddItem(list, ListItemType::Definition);
    TStorageObjectListItem* empty = AddItem(list, ListItemType::Term, 0);
    // The kinds are checked after this layout. It finds a plain item in a definition list, a
    // definition and an item with no child at all.
    Layout(*list, 0, 0, 400);

    const int m = 20;
    EXPECT_EQ(term->GetItemType(), ListItemType::Term) << "an item read into a definition list becomes a term";
    EXPECT_EQ(definition->GetItemType(), ListItemType::Definition) << "a definition stays one";
    EXPECT_EQ(term->GetChildLeft(), m + fixed_blank_);
    // A definition is indented by three list margins instead of a marker's width: 20 + 60 = 80. A
    // term keeps the usual marker, so its content starts at 20 plus the fixed blank.
    EXPECT_EQ(definition->GetChildLeft(), m + 3 * m);
    EXPECT_EQ(definition->GetPieces()[0]->GetSize().cx, 3 * m);
    ASSERT_EQ(empty->GetChildren().size(), 1u);
    EXPECT_EQ(empty->GetChildren()[0]->GetKind(), ElementKind::Text);
    // The text supplied for the empty item is itself empty, so the last DT has nothing after it.
    // The first item is written as DT although it was added as a plain item.
    EXPECT_EQ(Html(*list), "\n<DL>\n\n  <DT>text\n  <DD>text\n  <DT>\n</DL>\n");
}

TEST_F(ListTest, ItemCommandsChangeTheTypeOnlyInTheirKindOfList)
{
    TStorageObjectList* dl = AddList(root(), ListValue::Definition);
    TStorageObjectListItem* d = AddItem(dl, ListItemType::Term);
    d->MakeDefinitionItem();
    EXPECT_EQ(d->GetItemType(), ListItemType::Definition);
    EXPECT_TRUE(view.relayout_pending);
    // Layout turns plain items of a definition list into terms, so this checks that a definition
    // chosen by command survives it.
    Layout(*dl, 0, 0, 400);
    EXPECT_EQ(d->GetItemType(), ListItemType::Definition) << "the next layout keeps it";
    // The command for a plain item must do nothing inside a definition list, while the term
    // command just below still works.
    d->MakeListItem();
    EXPECT_EQ(d->GetItemType(), ListItemType::Definition);
    d->MakeDefinitionTerm();
    EXPECT_EQ(d->GetItemType(), ListItemType::Term);

    TStorageObjectList* ul = AddList(root(), ListValue::Unordered);
    // The item starts as a term, a kind foreign to an unordered list, so that a refused command
    // and an accepted one give different results.
    TStorageObjectListItem* li = AddItem(ul, ListItemType::Term);
    li->MakeDefinitionItem();
    EXPECT_EQ(li->GetItemType(), ListItemType::Term);
    li->MakeListItem();
    EXPECT_EQ(li->GetItemType(), ListItemType::Item);
}

TEST_F(ListTest, RenderCommandsTurnTheListAndItsItems)
{
    TStorageObjectList* list = AddList(root(), ListValue::Definition);
    AddItem(list, ListItemType::Definition);
    AddItem(list, ListItemType::Term);
    // Reads the items afresh at each call. In the expected vectors 1 is a plain item, 2 a
    // definition and 3 a term.
    auto types = [&] { return std::vector<int>({ Item(list, 0)->GetItemType(), Item(list, 1)->GetItemType() }); };

    list->RenderOrdered();
    EXPECT_EQ(list->GetListType(), ListValue::Ordered);
    EXPECT_EQ(types(), std::vector<int>({ 1, 1 }));
    EXPECT_TRUE(view.relayout_pending);
    list->RenderDefinitionList();
    EXPECT_EQ(list->GetListType(), ListValue::Definition);
    EXPECT_EQ(types(), std::vector<int>({ 3, 3 }));
    // Makes one item a definition so that the repeated command can show it converts nothing when
    // the list already is a definition list; a second conversion would give 3, 3.
    Item(list, 0)->SetItemType(ListItemType::Definition);
    list->RenderDefinitionList();
    EXPECT_EQ(types(), std::vector<int>({ 2, 3 })) << "a definition list keeps its items";
    list->RenderUnordered();
    EXPECT_EQ(list->GetListType(), ListValue::Unordered);
    EXPECT_EQ(types(), std::vector<int>({ 1, 1 }));
}

TEST_F(ListTest, MarkerTextsForLettersRomanNumeralsAndNumbers)
{
    // Letters go round after 26 instead of doubling: 27 is 26 + 1 and gives a, 53 is 2 * 26 + 1
    // and gives A. Numerals use the subtractive pairs, so 1994 splits into M, CM, XC and IV.
    // Styles that are neither letters nor numerals, here -1, 1 and 8, give plain digits.
    struct Case {
        int style, n;
        const char* text;
    } const cases[] = {
        { 8, 1, "1" }, { 4, 1, "A" }, { 5, 26, "z" }, { 5, 27, "a" }, { 4, 53, "A" },
        { 6, 4, "IV" }, { 6, 9, "IX" }, { 6, 14, "XIV" }, { 6, 40, "XL" }, { 6, 90, "XC" },
        { 6, 400, "CD" }, { 6, 104, "CIV" }, { 6, 1994, "MCMXCIV" }, { 7, 2024, "mmxxiv" },
        { 7, 3888, "mmmdccclxxxviii" }, { -1, 7, "7" }, { 1, 12, "12" },
        // Below 1 there is no letter or numeral: the number itself.
        { 4, 0, "0" }, { 5, -3, "-3" }, { 6, 0, "0" }, { 7, -12, "-12" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TMOListItem::MarkerText(c.style, c.n), c.text);
    }
    // The string starts non-empty to show that FormatRoman replaces its content rather than adding
    // to it.
    std::string text = "old";
    TMOListItem::FormatRoman(-5, text, true);
    EXPECT_EQ(text, "-5");
}

TEST_F(ListTest, OrderedMarkersAreSizedByTheirTextAndShowItWithADotWhenStyled)
{
    // The marker drawn against the text it should show, at 3 pixels from the marker's left.
    auto expect_marker = [&](TStorageObjectListItem* item, const std::string& shown) {
        TRect r = item->GetPieces()[0]->GetRect();
        // Both bitmaps have the same size and background and are compared as a whole, so a stray
        // pixel anywhere fails the test as surely as a wrong letter or offset.
        TBitmap painted(300, 200), expected(300, 200);
        TMemoryDC paint_dc(painted), expected_dc(expected);
        paint_dc.FillRect(TRect(0, 0, 300, 200), TBrush(TColor::White));
        expected_dc.FillRect(TRect(0, 0, 300, 200), TBrush(TColor::White));
        item->GetPieces()[0]->Paint(paint_dc);
        FontBuilder.SelectFont(expected_dc, TCharData());
        expected_dc.SetBkMode(TRANSPARENT);
        expected_dc.TextOut(r.left + 3, r.top, shown);
        EXPECT_TRUE(painted == expected) << shown;
    };

    TStorageObjectList* numbered = AddList(root(), ListValue::Ordered);
    numbered->SetBulletStyle(ListValue::Arabic);
    TStorageObjectListItem* first = AddItem(numbered);
    // This list gets no bullet style, and its marker is expected as a bare 1, where the styled
    // list above shows 1 with a dot.
    TStorageObjectList* plain = AddList(root(), ListValue::Ordered);
    TStorageObjectListItem* bare = AddItem(plain);
    TStorageObjectList* letters = AddList(root(), ListValue::Ordered);
    letters->SetBulletStyle(ListValue::LowerAlpha);
    // Starting at 27 takes the marker past z, so it shows a again, now with the dot of a styled
    // list.
    letters->SetStart(27);
    TStorageObjectListItem* letter = AddItem(letters);
    // All three lists are laid out from y 0 and overlap on the page. That does no harm, since each
    // marker is painted alone on its own bitmap.
    for (TStorageObjectList* list : { numbered, plain, letters })
        Layout(*list, 0, 0, 300);

    TMemoryDC dc;
    FontBuilder.SelectFont(dc, TCharData());
    // The marker is as wide as its text with the dot and two blanks, which leave the gap before
    // the content.
    EXPECT_EQ(first->GetPieces()[0]->GetRect().Width(), dc.GetTextExtent("1.  ").cx);
    EXPECT_EQ(first->GetChildLeft(), 20 + dc.GetTextExtent("1.  ").cx);
    expect_marker(first, "1.");
    expect_marker(bare, "1");
    expect_marker(letter, "a.");
}

TEST_F(ListTest, BulletsAreDiscsSquaresOrCentredEllipsesInThePagesTextColour)
{
    struct Case {
        const char* what;
        int style;
        TPoint inside; // from the marker's top-left corner, for a marker of width w
        bool filled;
    } const cases[] = {
        { "disc", 1, { 0, 0 }, true },
        { "square", 3, { 0, 3 }, true },
        { "no style: an ellipse in the middle of the item", -1, { 0, 0 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStorageObjectList* list = AddList(root());
        list->SetBulletStyle(c.style);
        // At 60 high, the item's middle lies 30 pixels below the marker's top, which sets the
        // centred ellipse apart from shapes drawn at the top, whose middle is near w / 2.
        TStorageObjectListItem* item = AddItem(list, ListItemType::Item, 60);
        Layout(*list, 0, 0, 300);
        TRect r = item->GetPieces()[0]->GetRect();
        const int w = r.Width();
        TBitmap canvas(300, 200);
        TMemoryDC dc(canvas);
        dc.FillRect(TRect(0, 0, 300, 200), TBrush(TColor::White));
        item->GetPieces()[0]->Paint(dc);
        // The middle of the shape: a disc and a square sit at the top, the plain ellipse at the
        // item's middle.
        int cy = c.style == -1 ? r.top + r.Height() / 2 : r.top + w / 2 + c.inside.y;
        EXPECT_EQ(canvas.GetPixel(r.left + w / 2, cy), TColor::Black);
        // One pixel in from the corner must stay white for the square too, so no shape fills its
        // marker right up to the edge.
        EXPECT_EQ(canvas.GetPixel(r.left + 1, r.top + 1), TColor::White);
        if (c.style == -1) {
            EXPECT_EQ(canvas.GetPixel(r.left + w / 2, r.top + w / 2), TColor::White) << "not at the top";
        }
    }
    // The marker starts at (20, 20), after the margins, and the term ends at y 60. Scanning the
    // first 60 by 60 pixels thus covers its full height as well as the margins.
    TStorageObjectList* dl = AddList(root(), ListValue::Definition);
    TStorageObjectListItem* term = AddItem(dl, ListItemType::Term, 40);
    Layout(*dl, 0, 0, 300);
    TBitmap canvas(300, 200);
    TMemoryDC dc(canvas);
    dc.FillRect(TRect(0, 0, 300, 200), TBrush(TColor::White));
    term->GetPieces()[0]->Paint(dc);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y)
            ASSERT_EQ(canvas.GetPixel(x, y), TColor::White) << "a definition list without a style draws nothing";
}

TEST_F(ListTest, PropertiesComeFromTheListAlsoThroughItsItems)
{
    TStorageObjectList* list = AddList(root());
    TStorageObjectListItem* item = AddItem(list);
    // Plays a user who picks squares and confirms. The callback gets the list even though the edit
    // is started from the item, so the change must show on the list.
    properties.list_dialog = [](TStorageObjectList* l) {
        l->SetBulletStyle(ListValue::Square);
        return IDOK;
    };
    EXPECT_TRUE(item->EditProperties());
    EXPECT_EQ(properties.shown, std::vector<int>({ 41 }));
    EXPECT_EQ(list->GetBulletStyle(), ListValue::Square);
    EXPECT_TRUE(view.relayout_pending);

    // The confirmed edit left the flag set. It is cleared so that the next check can tell that a
    // cancelled dialog asks for no layout.
    view.relayout_pending = false;
    properties.list_dialog = [](TStorageObjectList*) { return IDCANCEL; };
    EXPECT_FALSE(list->EditProperties());
    EXPECT_FALSE(view.relayout_pending);

    // This item has the page root as parent and is owned by the test alone. Without a list it
    // reports type -1, until being a term lets it answer as a definition list; bullet spacing and
    // bitmap come back as 0 and null.
    auto loose = std::make_unique<TStorageObjectListItem>(root(), &view);
    EXPECT_FALSE(loose->EditProperties()) << "outside a list there are no properties";
    EXPECT_EQ(loose->GetListType(), -1);
    loose->SetItemType(ListItemType::Term);
    EXPECT_EQ(loose->GetListType(), ListValue::Definition);
    EXPECT_EQ(loose->GetBulletHSpace(), 0);
    EXPECT_EQ(loose->GetBulletBitmap(), nullptr);
}

TEST_F(ListTest, MouseGoesToTheItemsFirstThenSelectsAndShowsTheMenus)
{
    TStorageObjectList* list = AddList(root());
    TStorageObjectListItem* item = AddItem(list, ListItemType::Item, 30);
    Layout(*list, 0, 0, 300);
    // With margins of 20 the items begin at (20, 20), so (5, 5) hits only the list. The point (22,
    // 25) lies in the item's marker, which runs from x 20 and from y 20 to 50.
    const TPoint in_margin(5, 5);
    const TPoint on_marker(22, 25);

    // The list offers a click to its items first and becomes current itself only when none of them
    // is hit.
    EXPECT_TRUE(list->EvLButtonDown(0, in_margin));
    EXPECT_EQ(view.CurrentElement(), list);
    EXPECT_TRUE(list->EvLButtonDown(0, on_marker));
    EXPECT_EQ(view.CurrentElement(), item);

    // The choices are used up in order, one for each menu: the first right click opens the item's
    // menu, the second the list's. Both chosen numbers must then arrive at the view as commands.
    THeadlessBackend::Instance().ScriptMenuChoices({ 10404, 10022 });
    EXPECT_TRUE(list->EvRButtonDown(0, on_marker));
    EXPECT_TRUE(list->EvRButtonDown(0, in_margin));
    const auto& menus = THeadlessBackend::Instance().Menus();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].items.size(), 2u);
    EXPECT_EQ(menus[0].items[1].text, "Move this list item");
    EXPECT_EQ(menus[1].items[0].text, "Edit List Properties...");
    EXPECT_EQ(view.commands, std::vector<int>({ 10404, 10022 }));

    // A double click on the marker and one in the margin both open the list's dialog, hence 41
    // twice.
    EXPECT_TRUE(list->EvLButtonDblClk(0, on_marker));
    EXPECT_TRUE(list->EvLButtonDblClk(0, in_margin));
    EXPECT_EQ(properties.shown, std::vector<int>({ 41, 41 }));
}

// A definition list with a picture bullet of its own: a GIF of 4 by 2 pixels, red where opaque,
// its magenta entry transparent (a checkerboard); 3 pixels of room beside it, 2 above and below.
class BulletListTest : public ListTest {
protected:
    // CMyImage is shut down and started again with a settings path inside the test's own temporary
    // folder. That folder is a member, so it already exists when this body runs.
    BulletListTest()
    {
        CMyImage::Shutdown();
        CMyImage::Startup(dir.File("program/vexu.ini"));
        TRawGif gif;
        gif.screen_width = gif.width = 4;
        gif.screen_height = gif.height = 2;
        gif.colours = FourColours();
        gif.transparent = 3;
        // Two rows of four: 0 3 0 3 and then 3 0 3 0, where 3 is the transparent entry. A pixel is
        // therefore opaque exactly when x + y is even.
        gif.indices = { 0, 3, 0, 3, 3, 0, 3, 0 };
        bullet = dir.Write("dot.gif", gif.Write());
        // The folder holding the bullet, with a closing slash. Saving a page there lets the
        // expected HTML name the file without any path.
        folder = dir.Path() + "/";
    }
    // One test switches QuietLoading on. Resetting it in the destructor works even when a failed
    // assertion ends that test early, so later tests still get their warnings.
    ~BulletListTest() override { QuietLoading = false; }

    // Only stores the file name and spacing; the tests look for the bitmap after a layout or an
    // explicit LoadBullet.
    TStorageObjectList* AddBulletList(TSOLayout* parent)
    {
        TStorageObjectList* list = AddList(parent, ListValue::Definition);
        list->SetBulletStyle(ListValue::LibraryBullet);
        list->SetBulletFile(bullet);
        list->SetBulletHSpace(3);
        list->SetBulletVSpace(2);
        return list;
    }

    TempDir dir;
    std::string bullet;
    std::string folder;
};

TEST_F(BulletListTest, ItemsMakeRoomForTheBulletAndItsSpacing)
{
    TStorageObjectList* list = AddBulletList(root());
    TStorageObjectListItem* term = AddItem(list, ListItemType::Term, 20);
    TStorageObjectListItem* definition = AddItem(list, ListItemType::Definition, 20);
    Layout(*list, 0, 0, 300);
    ASSERT_NE(list->GetBulletBitmap(), nullptr);
    EXPECT_NE(list->GetBulletMask(), nullptr);

    const int m = 20;
    EXPECT_EQ(term->GetShownStyle(), ListValue::LibraryBullet);
    // 20 + 4 + 2 * 3 = 30. The definition below gets no room for a bullet and keeps its three
    // margins, starting at 80.
    EXPECT_EQ(term->GetChildLeft(), m + 4 + 2 * 3) << "the bullet's width and its room on both sides";
    EXPECT_EQ(term->GetChildren()[0]->GetFrameRect().top, m + 2) << "below the bullet's room above it";
    EXPECT_EQ(term->GetPieces()[0]->GetRect(), TRect(m, m, 300, m + 2 + 20)) << "the marker spans the item";
    EXPECT_EQ(definition->GetChildLeft(), m + 3 * m);
    EXPECT_TRUE(boxes().empty());

    TBitmap canvas(300, 100);
    TMemoryDC dc(canvas);
    dc.FillRect(TRect(0, 0, 300, 100), TBrush(TColor::White));
    term->GetPieces()[0]->Paint(dc);
    // The picture's top left corner is the marker's corner (20, 20) moved by the spacing, thus
    // (23, 22). The four pixels checked next are opaque, transparent, opaque in the second row,
    // and the first one past the width of 4, which stays white because the bullet is drawn once at
    // its own size.
    const TPoint at(m + 3, m + 2);
    EXPECT_EQ(canvas.GetPixel(at.x, at.y), TColor::LtRed);
    EXPECT_EQ(canvas.GetPixel(at.x + 1, at.y), TColor::White) << "transparent";
    EXPECT_EQ(canvas.GetPixel(at.x + 1, at.y + 1), TColor::LtRed);
    EXPECT_EQ(canvas.GetPixel(at.x + 4, at.y), TColor::White);
}

TEST_F(BulletListTest, PictureBulletListsWriteTheBulletOnTheListAndOnEveryItem)
{
    TStorageObjectList* list = AddBulletList(root());
    AddItem(list, ListItemType::Term, 20, "one");
    // Added as a plain item, but expected as DT after the layout, with the same bullet as the
    // first.
    AddItem(list, ListItemType::Item, 20, "two");
    Layout(*list, 0, 0, 300);
    std::ostringstream os;
    int column = 0;
    // Written with the bullet's own folder instead of through Html, whose fixed folder is a
    // different one.
    list->WriteHtml(os, folder, column);
    const std::string item_bullet =
        "<IMG SRC = \"dot.gif\" ALIGN = TOP VSPACE = \"2\" HSPACE = \"3\" BORDER = 0 QVAT_FANCYBULLET>";
    EXPECT_EQ(os.str(), "\n<DL QVAT_FANCYBULLET = \"dot.gif\" QVAT_FANCYBULLET_VSPACE = \"2\" QVAT_FANCYBULLET_HSPACE = \"3\">\n"
                        "\n  <DT>" + item_bullet + "one\n  <DT>" + item_bullet + "two\n</DL>\n");
}

TEST_F(BulletListTest, UnreadableBulletGivesAPlaceholderAndAWarningUnlessReadingQuietly)
{
    TStorageObjectList* list = AddBulletList(root());
    list->SetBulletFile(dir.File("gone.gif"));
    AddItem(list, ListItemType::Term);
    Layout(*list, 0, 0, 300);
    ASSERT_NE(list->GetBulletBitmap(), nullptr);
    EXPECT_EQ(list->GetBulletBitmap()->Width(), 32);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The file \"" + dir.File("gone.gif") +
                                   "\" could not be opened.\rThis fancy bullet will be represented by a stand in.");

    // Loading fails again, now quietly: the count stays at the one box from before.
    QuietLoading = true;
    list->LoadBullet();
    EXPECT_EQ(boxes().size(), 1u);

    properties.list_dialog = [this](TStorageObjectList* l) {
        l->SetBulletFile(bullet);
        return IDOK;
    };
    EXPECT_TRUE(list->EditProperties());
    EXPECT_EQ(list->GetBulletBitmap()->Width(), 4) << "a new bullet file is loaded";
}

TEST_F(BulletListTest, BulletListNestedInAnItemKeepsItsBulletsAndNoSpaces)
{
    TStorageObjectList* outer = AddList(root(), ListValue::Ordered);
    TStorageObjectListItem* item = AddItem(outer, ListItemType::Item, 20);
    auto* inner = static_cast<TStorageObjectList*>(item->AddChild(std::make_unique<TStorageObjectList>(item, &view)));
    inner->SetListType(ListValue::Definition);
    inner->SetBulletStyle(ListValue::CustomBullet);
    inner->SetBulletFile(bullet);
    inner->SetBulletHSpace(3);
    // A vertical spacing of -1 means not set: the item stays 10 high, as its block is, and no
    // VSPACE is written on the list or the item.
    inner->SetBulletVSpace(-1);
    TStorageObjectListItem* term = AddItem(inner, ListItemType::Term, 10);
    Layout(*outer, 0, 0, 300);

    EXPECT_EQ(inner->GetTop(), 20 + 20);
    // Margin 20 and the first block's 20 put the inner list at 40; its one item of 10 ends it at
    // 50, with no margins of its own.
    EXPECT_EQ(inner->GetBottom(), 20 + 20 + 10);
    const int left = term->GetPieces()[0]->GetRect().left;
    EXPECT_EQ(term->GetChildLeft(), left + 4 + 6);
    // The marker covers just the bullet's width and side room, 4 + 6, whereas a library bullet's
    // marker runs on to the item's right edge.
    EXPECT_EQ(term->GetPieces()[0]->GetSize(), TSize(4 + 6, 10)) << "a custom bullet's marker is its room";
    std::ostringstream os;
    int column = 0;
    inner->WriteHtml(os, folder, column);
    EXPECT_EQ(os.str(), "\n<DL QVAT_FANCYBULLET = \"dot.gif\" QVAT_FANCYBULLET_HSPACE = \"3\">\n"
                        "\n  <DT><IMG SRC = \"dot.gif\" ALIGN = TOP HSPACE = \"3\" BORDER = 0 QVAT_FANCYBULLET>text\n</DL>\n");
}

TEST_F(BulletListTest, SavingCopiesOrConvertsTheBulletBesideThePage)
{
    const std::string site = dir.File("site/");
    // Writing a page file makes the site folder exist before any bullet is saved into it.
    dir.Write("site/index.html", "");
    const std::string png = dir.Write("bullets/star.png", EncodeWithPixbuf(SixColours(), "png"));
    // With conversion on, a GIF is still copied as it is; only the PNG becomes a GIF. The two PNG
    // rows publish under different names, so the copy left by one cannot pass for the result of
    // the other.
    struct Case {
        const char* what;
        std::string file;
        bool convert;
        std::string published;
    } const cases[] = {
        { "a GIF is copied", bullet, true, "dot.gif" },
        { "another picture is copied without conversion", png, false, "star.png" },
        { "and converted into a GIF with it", png, true, "star.gif" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.SetInt(AppKey::ConvertImageFiles, c.convert);
        TStorageObjectList* list = AddBulletList(root());
        list->SetBulletFile(c.file);
        // The empty text keeps the item's HTML down to its bullet, while the block still prevents
        // layout from adding a text.
        AddItem(list, ListItemType::Term, 20, "");
        Layout(*list, 0, 0, 300);
        // After the first save the list names the published file, so the second starts from a
        // bullet already beside the page. It must write the same HTML and neither rename nor lose
        // the file.
        for (int save = 0; save < 2; ++save) {
            std::ostringstream os;
            int column = 0;
            list->WriteHtml(os, site, column);
            EXPECT_EQ(os.str(), "\n<DL QVAT_FANCYBULLET = \"" + c.published
                                    + "\" QVAT_FANCYBULLET_VSPACE = \"2\" QVAT_FANCYBULLET_HSPACE = \"3\">\n\n  <DT><IMG SRC = \""
                                    + c.published + "\" ALIGN = TOP VSPACE = \"2\" HSPACE = \"3\" BORDER = 0 QVAT_FANCYBULLET>\n</DL>\n");
        }
        EXPECT_EQ(list->GetBulletFile(), site + c.published);
        EXPECT_TRUE(CMyImage::IsPictureFile(site + c.published));
    }

    // This list has no items and is not laid out; only its file name is checked, which saving must
    // leave unchanged instead of pointing it into the site folder.
    TStorageObjectList* remote = AddBulletList(root());
    remote->SetBulletFile("http://example.com/b.gif");
    std::ostringstream os;
    int column = 0;
    remote->WriteHtml(os, site, column);
    EXPECT_EQ(remote->GetBulletFile(), "http://example.com/b.gif") << "a remote bullet stays where it is";
}

} // namespace
