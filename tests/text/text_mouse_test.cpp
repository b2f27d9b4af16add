// The mouse in a text block, driven headless: clicks, drags, double clicks, clicks on embedded
// elements and right clicks, with the caret and selection they leave ("[" start, "]" end, "|" the
// caret; embedded elements as "#").
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "tests/text/layout_fixture.h"

namespace {

constexpr int Left = 10;
constexpr int Right = 150;
constexpr unsigned LeftButton = 1;

// An embedded box that counts the mouse events it gets.
class ClickBox : public InlineBox {
public:
    explicit ClickBox(TSOLayout* text) : InlineBox(text, ElementKind::Image, TSize(12, 10)) { }
    bool EvLButtonDblClk(unsigned, const TPoint&) override { return ++double_clicks, true; }
    bool EvRButtonDown(unsigned, const TPoint&) override { return ++right_clicks, true; }
    int GetCursorAt(const TPoint&) override { return 77; }

    int double_clicks = 0;
    int right_clicks = 0;
};

// A link whose property dialog only counts that it opened.
class LinkDouble : public TStorageObject {
public:
    explicit LinkDouble(TSOLayout* text) : TStorageObject(text, nullptr) { }
    int GetKind() const override { return ElementKind::Anchor; }
    bool EditProperties() override { return ++edits, true; }
    int edits = 0;
};

} // namespace

class TextMouse : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        THeadlessBackend::Instance().Reset();
        view_.app = &app_;
        app_.current_view = &view_;
    }
    void TearDown() override
    {
        view_.app = nullptr;
        THeadlessBackend::Instance().Reset();
        LayoutTest::TearDown();
    }

    // A laid-out block of the characters ("#" embeds a ClickBox), and a point inside each
    // character, found from where the caret stands before it.
    TStorageObjectText* Start(std::string_view chars, TStorageObject* anchor = nullptr)
    {
        TStorageObjectText* t = AddText();
        for (char c : chars) {
            if (c == '#') {
                boxes_.push_back(new ClickBox(t));
                Embed(*t, boxes_.back(), 0, 0, anchor);
            } else {
                Append(*t, std::string(1, c), 0, 0, anchor);
            }
        }
        Layout(*t, Left, Right);
        points_.clear();
        for (int p = 0; p < int(t->GetString().size()); ++p)
            points_.push_back(t->SetCaretPos(p, true).OffsetBy(1, 3));
        t->SetCaretPos(0, true);
        return t;
    }
    TPoint At(int position) const { return points_[size_t(position)]; }

    // A left drag from one character to another, in steps over the characters between.
    void Drag(TStorageObjectText& t, int from, int to)
    {
        t.EvLButtonDown(LeftButton, At(from));
        const int step = to >= from ? 1 : -1;
        for (int p = from; p != to;) {
            p += step;
            t.EvMouseMove(LeftButton, At(p));
        }
        t.EvLButtonUp(0, At(to));
    }

    static std::string Marked(TStorageObjectText& t)
    {
        const std::string& s = t.GetString();
        std::string out;
        for (int i = 0; i < int(s.size()); ++i) {
            if (t.GetSelStart() != t.GetSelEnd()) {
                out += i == t.GetSelStart() ? "[" : "";
                out += i == t.GetSelEnd() ? "]" : "";
            } else if (i == t.GetCaretPos()) {
                out += '|';
            }
            out += s[size_t(i)] == TextChar::Embedded ? '#' : s[size_t(i)];
        }
        return out;
    }
    // The marked characters as text, checking that they are exactly the ordered selection.
    static std::string MarkedChars(TStorageObjectText& t)
    {
        int lo = t.GetSelStart();
        int hi = t.GetSelEnd();
        TStorageObjectText::OrderRange(lo, hi);
        std::string out;
        const auto& r = t.GetCharData();
        for (int i = 0; i < int(r.size()); ++i) {
            const bool marked = (r[size_t(i)].styleFlags & CharStyle::Selected) != 0;
            EXPECT_EQ(i >= lo && i < hi, marked) << "at " << i;
            if (marked)
                out += t.GetString()[size_t(i)];
        }
        return out;
    }
    bool IsCurrent(TStorageObject* e) { return view_.page.GetActiveLayout() && view_.page.GetActiveLayout()->GetCurrent() == e; }

    TTestApp app_;
    std::vector<ClickBox*> boxes_;
    std::vector<TPoint> points_;
};

TEST_F(TextMouse, ClickPlacesTheCaretAndMakesTheTextCurrent)
{
    TStorageObjectText* other = Start("other");
    TStorageObjectText* t = Start("hello world");
    other->Select();
    ASSERT_TRUE(IsCurrent(other));
    EXPECT_TRUE(t->EvLButtonDown(LeftButton, At(4)));
    EXPECT_TRUE(IsCurrent(t));
    EXPECT_EQ(t, DragText);
    EXPECT_EQ("hell|o world ", Marked(*t));
    t->EvLButtonUp(0, At(4));
    EXPECT_EQ(nullptr, DragText);
    EXPECT_EQ("hell|o world ", Marked(*t));

    // Right of a character's middle the click goes after it; past the line's end, to its end.
    t->EvLButtonDown(LeftButton, At(4).OffsetBy(Width("o") - 2, 0));
    EXPECT_EQ("hello| world ", Marked(*t));
    t->EvLButtonDown(LeftButton, TPoint(Right - 2, At(0).y));
    EXPECT_EQ(11, t->GetCaretPos());

    // A click outside every line still starts the drag but leaves the caret.
    t->EvLButtonDown(LeftButton, TPoint(Left + 1, t->GetTop()));
    EXPECT_EQ(t, DragText);
    EXPECT_EQ(11, t->GetCaretPos());
}

TEST_F(TextMouse, DraggingEitherWaySelectsTheSameCharacters)
{
    struct Case {
        int from, to;
        const char* marked;
    };
    const Case cases[] = {
        {1, 4, "h[ell]o world "},
        {4, 1, "h]ell[o world "},
        {6, 11, "hello [world] "},
        {11, 6, "hello ]world[ "},
        {3, 3, "hel|lo world "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        TStorageObjectText* t = Start("hello world");
        Drag(*t, c.from, c.to);
        EXPECT_EQ(c.marked, Marked(*t));
        EXPECT_EQ(c.to, t->GetCaretPos());
        EXPECT_EQ(c.from, t->GetSelStart());
        MarkedChars(*t);
        EXPECT_EQ(nullptr, DragText);
    }

    // Dragging back over the start leaves nothing marked on the far side.
    TStorageObjectText* t = Start("hello world");
    t->EvLButtonDown(LeftButton, At(5));
    t->EvMouseMove(LeftButton, At(8));
    t->EvMouseMove(LeftButton, At(2));
    EXPECT_EQ("he]llo[ world ", Marked(*t));
    EXPECT_EQ("llo", MarkedChars(*t));

    // A new click drops the old selection's marks.
    t->EvLButtonDown(LeftButton, At(9));
    EXPECT_EQ("hello wor|ld ", Marked(*t));
    EXPECT_EQ("", MarkedChars(*t));
}

TEST_F(TextMouse, MovesOutsideTheDraggedTextOrWithoutTheButtonChangeNothing)
{
    TStorageObjectText* a = Start("first text");
    const std::vector<TPoint> a_points = points_;
    TStorageObjectText* b = Start("second text");
    a->EvLButtonDown(LeftButton, a_points[2]);
    b->EvMouseMove(LeftButton, At(6));
    EXPECT_EQ("fi|rst text ", Marked(*a));
    EXPECT_EQ("|second text ", Marked(*b));
    a->EvMouseMove(0, a_points[6]);
    EXPECT_EQ("fi|rst text ", Marked(*a));
    // The button up elsewhere leaves the drag running in the first text.
    b->EvLButtonUp(0, At(6));
    EXPECT_EQ(a, DragText);
    a->EvMouseMove(LeftButton, a_points[5]);
    EXPECT_EQ("fi[rst] text ", Marked(*a));

    // Laying any text out, or making one, ends the drag.
    Layout(*b, Left, Right, b->GetTop());
    EXPECT_EQ(nullptr, DragText);
    a->EvMouseMove(LeftButton, a_points[7]);
    EXPECT_EQ("fi[rst] text ", Marked(*a));
    a->EvLButtonDown(LeftButton, a_points[1]);
    TStorageObjectText made(&view_.page, &view_, TextKind::Paragraph);
    EXPECT_EQ(nullptr, DragText);

    // A text deleted in the middle of its drag leaves no drag behind.
    {
        TStorageObjectText gone(&view_.page, &view_, TextKind::Paragraph);
        gone.EvLButtonDown(LeftButton, TPoint());
        EXPECT_EQ(&gone, DragText);
    }
    EXPECT_EQ(nullptr, DragText);
}

TEST_F(TextMouse, ClickOnAnEmbeddedElementSelectsItAloneUnlessCharactersAreSelected)
{
    TStorageObjectText* t = Start("ab#cd");
    const TPoint on_box = boxes_[0]->Rect().TopLeft().OffsetBy(3, 3);
    t->EvLButtonDown(LeftButton, on_box);
    EXPECT_TRUE(t->EvLButtonUp(0, on_box));
    EXPECT_EQ("ab[#]cd ", Marked(*t));
    EXPECT_EQ(std::string(1, TextChar::Embedded), MarkedChars(*t));
    EXPECT_TRUE(IsCurrent(t));

    Drag(*t, 0, 1);
    ASSERT_EQ("[a]b#cd ", Marked(*t));
    EXPECT_FALSE(t->EvLButtonUp(0, on_box));
    EXPECT_EQ("[a]b#cd ", Marked(*t));

    // A click beside the element only places the caret.
    t->EvLButtonDown(LeftButton, At(4));
    EXPECT_FALSE(t->EvLButtonUp(0, At(4)));
    EXPECT_EQ("ab#c|d ", Marked(*t));
}

TEST_F(TextMouse, DoubleClickSelectsTheWordOrOpensTheLinkOrElement)
{
    struct Case {
        int position;
        const char* marked;
    };
    const Case cases[] = {
        {1, "[two ]words "},  // inside a word: the word with its blank
        {3, "[two ]words "},  // on the blank after it
        {6, "two [words] "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        TStorageObjectText* t = Start("two words");
        t->EvLButtonDown(LeftButton, At(c.position));
        t->EvLButtonUp(0, At(c.position));
        EXPECT_TRUE(t->EvLButtonDblClk(LeftButton, At(c.position)));
        EXPECT_EQ(c.marked, Marked(*t));
        MarkedChars(*t);
    }

    // A linked word opens the link's dialog; the page is modified when it answers true.
    auto* link = new LinkDouble(nullptr);
    TStorageObjectText* linked = Start("link", link);
    link->SetParent(linked);
    view_.dirty = 0;
    linked->EvLButtonDown(LeftButton, At(1));
    linked->EvLButtonDblClk(LeftButton, At(1));
    EXPECT_EQ(1, link->edits);
    EXPECT_EQ(1, view_.dirty);
    EXPECT_EQ("l|ink ", Marked(*linked));

    // A linked image: the link's dialog, not the image, gets the double click, and the image's
    // selection goes.
    auto* image_link = new LinkDouble(nullptr);
    TStorageObjectText* linked_image = Start("#", image_link);
    image_link->SetParent(linked_image);
    const TPoint on_image = boxes_.back()->Rect().TopLeft().OffsetBy(3, 3);
    linked_image->EvLButtonDown(LeftButton, on_image);
    linked_image->EvLButtonUp(0, on_image);
    ASSERT_EQ("[#] ", Marked(*linked_image));
    linked_image->EvLButtonDblClk(LeftButton, on_image);
    EXPECT_EQ(1, image_link->edits);
    EXPECT_EQ(0, boxes_.back()->double_clicks);
    EXPECT_EQ("|# ", Marked(*linked_image));
    EXPECT_EQ("", MarkedChars(*linked_image));

    // An embedded element gets the double click; the selection goes to its position.
    TStorageObjectText* t = Start("a#b");
    const TPoint on_box = boxes_.back()->Rect().TopLeft().OffsetBy(3, 3);
    t->EvLButtonDown(LeftButton, on_box);
    t->EvLButtonUp(0, on_box);
    ASSERT_EQ("a[#]b ", Marked(*t));
    t->EvLButtonDblClk(LeftButton, on_box);
    EXPECT_EQ(1, boxes_.back()->double_clicks);
    EXPECT_EQ("a|#b ", Marked(*t));
    EXPECT_EQ("", MarkedChars(*t));

    // An empty text has no word to select.
    TStorageObjectText* empty = Start("");
    EXPECT_TRUE(empty->EvLButtonDblClk(LeftButton, At(0)));
    EXPECT_EQ("| ", Marked(*empty));
}

TEST_F(TextMouse, RightClickOpensTheMenuOrPassesToTheElement)
{
    auto& backend = THeadlessBackend::Instance();
    TStorageObjectText* other = Start("x");
    other->Select();
    TStorageObjectText* t = Start("word#");
    const size_t menus = backend.Menus().size();
    EXPECT_TRUE(t->EvRButtonDown(0, At(1)));
    EXPECT_EQ(menus + 1, backend.Menus().size());
    EXPECT_TRUE(IsCurrent(t));
    EXPECT_EQ(0, boxes_[0]->right_clicks);

    const TPoint on_box = boxes_[0]->Rect().TopLeft().OffsetBy(3, 3);
    EXPECT_TRUE(t->EvRButtonDown(0, on_box));
    EXPECT_EQ(1, boxes_[0]->right_clicks);
    EXPECT_EQ(menus + 1, backend.Menus().size());
    EXPECT_EQ(4, t->GetCaretPos());

    // In the space above the block the click counts as one on the first line.
    EXPECT_TRUE(t->EvRButtonDown(0, TPoint(At(1).x, t->GetTop())));
    EXPECT_EQ(menus + 2, backend.Menus().size());
    // Outside every screen object of the text: no menu.
    EXPECT_FALSE(t->EvRButtonDown(0, TPoint(Right + 40, At(1).y)));
    EXPECT_EQ(menus + 2, backend.Menus().size());
}

TEST_F(TextMouse, CursorsAndCaretKeepingOperations)
{
    TStorageObjectText* t = Start("a#b");
    const TPoint on_box = boxes_[0]->Rect().TopLeft().OffsetBy(3, 3);
    EXPECT_EQ(77, t->GetCursorAt(on_box));
    const int line_cursor = LineAt(*t, 4)->GetCursor();
    EXPECT_EQ(line_cursor, t->GetCursorAt(At(0)));
    EXPECT_EQ(line_cursor, t->GetCursorInRect(TRect(At(0), TSize(2, 2))));
    app_.moving = t;
    EXPECT_EQ(77, t->GetCursorAt(on_box));
    EXPECT_EQ(TextMovingCursorId, t->GetCursorAt(At(0)));
    EXPECT_EQ(TextMovingCursorId, t->GetCursorInRect(TRect(At(0), TSize(2, 2))));
    app_.moving = nullptr;

    // The form is stored, and not passed to the embedded elements.
    TSOLayout form(nullptr, &view_);
    t->SetForm(&form);
    EXPECT_EQ(&form, t->GetForm());
    EXPECT_EQ(nullptr, boxes_[0]->GetForm());

    // Centring flips the flag and keeps the caret where it was.
    t->EvLButtonDown(LeftButton, At(2));
    t->ToggleCenter();
    EXPECT_TRUE(t->IsCentered());
    EXPECT_EQ(2, t->GetCaretPos());
    t->Refresh(false);
    EXPECT_TRUE(view_.relayout_pending);
    EXPECT_EQ(2, t->GetCaretPos());
}

TEST_F(TextMouse, PageRootRoutesTheMouseToTheTextUnderThePointer)
{
    TStorageObjectText* a = Start("first");
    const std::vector<TPoint> a_points = points_;
    TStorageObjectText* b = Start("second");
    Layout(*b, Left, Right, a->GetBottom());
    for (int p = 0; p < int(b->GetString().size()); ++p)
        points_[size_t(p)] = b->SetCaretPos(p, true).OffsetBy(1, 3);
    b->SetCaretPos(0, true);
    TSOLayout& page = view_.page;

    EXPECT_TRUE(page.EvLButtonDown(LeftButton, a_points[1]));
    EXPECT_TRUE(IsCurrent(a));
    page.EvMouseMove(LeftButton, a_points[3]);
    // Over the other text the drag goes on in neither.
    page.EvMouseMove(LeftButton, At(4));
    page.EvLButtonUp(0, At(4));
    EXPECT_EQ("f[ir]st ", Marked(*a));
    EXPECT_EQ("|second ", Marked(*b));
    EXPECT_EQ(a, DragText);
    page.EvLButtonUp(0, a_points[3]);
    EXPECT_EQ(nullptr, DragText);

    page.EvLButtonDown(LeftButton, At(2));
    page.EvLButtonUp(0, At(2));
    EXPECT_TRUE(IsCurrent(b));
    EXPECT_EQ("se|cond ", Marked(*b));
    page.EvLButtonDblClk(LeftButton, At(2));
    EXPECT_EQ("[second] ", Marked(*b));
}
