// Move mode through the application and its pages: the drop frame drawn once in the moved
// element's page at the place the page is scrolled to, a click on the moved element ending the
// mode, a drop placing the element, and another page neither framed, nor dropped into, nor ending
// the mode when it closes.
#include <gtest/gtest.h>

#include "platform/back_buffer.h"
#include "platform/dc.h"
#include "tests/app/app_fixture.h"
#include "text/storage_object_text.h"
#include "view/window_view.h"

namespace {

class MoveModeTest : public AppTest {
protected:
    // Opens a page of the paragraphs in a window of size; answers its view.
    zarnWindowView& Open(const std::string& name, int paragraphs, TSize size = { 400, 300 })
    {
        std::string body;
        for (int i = 1; i <= paragraphs; ++i)
            body += "<P>Paragraph " + std::to_string(i) + "</P>\n";
        TFileDocument* document = app_->OpenPage(Page(name, "<HTML><BODY>" + body + "</BODY></HTML>"));
        zarnWindowView& view = *Docs().GetView(*document);
        view.SetClientSize(size);
        view.UpdateWindow();
        return view;
    }
    static TStorageObject& Paragraph(zarnWindowView& view, size_t n) { return *view.GetRoot()->GetChildren()[n]; }
    static std::vector<std::string> Texts(zarnWindowView& view)
    {
        std::vector<std::string> texts;
        for (auto& child : view.GetRoot()->GetChildren())
            texts.push_back(TStorageObject::AsText(child.get())->GetString());
        return texts;
    }
    // A client point inside the element, as the view is scrolled.
    static TPoint Inside(zarnWindowView& view, TStorageObject& element)
    {
        const TRect frame = element.GetFrameRect();
        const TPoint scroll = view.GetScrollPos();
        const TSize unit = view.GetScrollUnit();
        return TPoint(frame.left + 10 - scroll.x * unit.cx, frame.top + frame.Height() / 2 - scroll.y * unit.cy);
    }
    static void Mouse(zarnWindowView& view, TMouseMessage message, const TPoint& at) { view.DispatchMouse(message, { at, 0 }); }
    // What the window's buffer holds after the whole page was painted again.
    static std::vector<TColor> Repainted(zarnWindowView& view)
    {
        view.Invalidate(false);
        view.UpdateWindow();
        return Pixels(view);
    }
    // What the window's buffer holds.
    static std::vector<TColor> Pixels(TWindow& window)
    {
        TClientDC dc(window.GetBackBuffer());
        const TSize size = window.GetBackBuffer().GetSize();
        std::vector<TColor> pixels;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }
};

// Tracking draws what a paint of the page would show: the frame stands at the target's place and
// is kept by the paint.
TEST_F(MoveModeTest, TheTargetIsFramedOnceAndTheFrameGoesOverEmptyPage)
{
    zarnApp& app = Start();
    zarnWindowView& view = Open("a.htm", 3);
    const std::vector<TColor> selected = Pixels(view);
    ASSERT_TRUE(app.StartMove(&Paragraph(view, 0)));
    Mouse(view, TMouseMessage::Move, Inside(view, Paragraph(view, 1)));
    const std::vector<TColor> framed = Pixels(view);
    EXPECT_NE(framed, selected);
    Mouse(view, TMouseMessage::Move, Inside(view, Paragraph(view, 1)).OffsetBy(5, 0));
    EXPECT_EQ(Pixels(view), framed) << "the same target is framed once";
    EXPECT_EQ(Repainted(view), framed);
    Mouse(view, TMouseMessage::Move, TPoint(10, 290));
    const std::vector<TColor> unframed = Pixels(view);
    EXPECT_NE(unframed, framed);
    EXPECT_EQ(Repainted(view), unframed) << "over no element the frame goes";
    EXPECT_TRUE(app.IsMoving());
}

TEST_F(MoveModeTest, TheFrameStandsWhereTheScrolledPageShowsTheTarget)
{
    zarnApp& app = Start();
    zarnWindowView& view = Open("long.htm", 40, { 400, 120 });
    view.ScrollTo(0, 200);
    view.UpdateWindow();
    ASSERT_GT(view.GetScrollPos().y, 0);
    size_t shown = 0;
    while (shown < 39 && Inside(view, Paragraph(view, shown)).y < 20)
        ++shown;
    app.StartMove(&Paragraph(view, 0));
    Mouse(view, TMouseMessage::Move, Inside(view, Paragraph(view, shown)));
    const std::vector<TColor> tracked = Pixels(view);
    EXPECT_EQ(Repainted(view), tracked);
}

TEST_F(MoveModeTest, AClickOnTheMovedElementEndsTheModeAndADropPlacesIt)
{
    zarnApp& app = Start();
    zarnWindowView& view = Open("a.htm", 3);
    const std::vector<std::string> order = Texts(view);
    app.StartMove(&Paragraph(view, 0));
    Mouse(view, TMouseMessage::LButtonUp, Inside(view, Paragraph(view, 0)));
    EXPECT_FALSE(app.IsMoving());
    EXPECT_EQ(Texts(view), order);

    app.StartMove(&Paragraph(view, 0));
    Mouse(view, TMouseMessage::Move, Inside(view, Paragraph(view, 2)));
    Mouse(view, TMouseMessage::LButtonUp, Inside(view, Paragraph(view, 2)));
    EXPECT_FALSE(app.IsMoving());
    EXPECT_EQ(Texts(view), (std::vector<std::string> { order[1], order[2], order[0] }));
}

TEST_F(MoveModeTest, AnotherPageIsNotATargetAndItsClosingLeavesTheMoveOn)
{
    zarnApp& app = Start();
    zarnWindowView& first = Open("a.htm", 2);
    TFileDocument& first_document = *Current();
    zarnWindowView& other = Open("b.htm", 2);
    const std::vector<std::string> first_order = Texts(first), other_order = Texts(other);
    const std::vector<TColor> other_before = Pixels(other);

    app.StartMove(&Paragraph(first, 1));
    Mouse(other, TMouseMessage::Move, Inside(other, Paragraph(other, 0)));
    EXPECT_EQ(Pixels(other), other_before) << "nothing is framed in another page";
    Mouse(other, TMouseMessage::LButtonUp, Inside(other, Paragraph(other, 0)));
    EXPECT_TRUE(app.IsMoving()) << "a drop into another page is refused";
    EXPECT_EQ(Texts(first), first_order);
    EXPECT_EQ(Texts(other), other_order);

    Docs().CloseDoc(*Current());
    EXPECT_TRUE(app.IsMoving());
    Docs().CloseDoc(first_document);
    EXPECT_FALSE(app.IsMoving());
}

} // namespace
