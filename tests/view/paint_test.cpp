// Painting and scrolling the view: layout only for a window with an area, scroll bars that follow
// the laid-out page, animated scroll steps, background tiles fixed to the page, and the paint's
// origin at the scroll position.
#include <gtest/gtest.h>

#include "model/process_flags.h"
#include "platform/brush.h"
#include "platform/scroll_bar.h"
#include "platform/scroller.h"
#include "platform/tick.h"
#include "tests/view/view_fixture.h"

namespace {

// A page of many short paragraphs, much taller than the window.
std::string TallPage()
{
    // The page must begin with exactly these six characters: the background test cuts them off
    // with substr(6) to put a BODY tag of its own in front.
    std::string page = "<BODY>";
    for (int i = 1; i <= 30; ++i)
        page += "<P>Line " + std::to_string(i) + "</P>";
    return page + "</BODY>";
}

// A view that counts its paints.
class CountingView : public zarnWindowView {
public:
    using zarnWindowView::zarnWindowView;
    int paints = 0;

protected:
    void Paint(TDC& dc, bool erase, TRect& rect) override
    {
        // Counts calls, not pixels, so a scroll step split into four parts adds four.
        ++paints;
        zarnWindowView::Paint(dc, erase, rect);
    }
};

// A clock that moves on by 10 milliseconds each time it is read, so animated steps never wait.
class SteppingClock {
public:
    SteppingClock()
    {
        // The source captures this object, so the destructor replaces it with an empty one before
        // the captured pointer goes stale.
        SetTickSource([this] { return now_ += 10; });
    }
    ~SteppingClock() { SetTickSource({}); }

private:
    uint32_t now_ = 0;
};

} // namespace

TEST_F(ViewTest, MinimisedViewIsLaidOutOnceRestored)
{
    // The picture's file is not written, so the layout meets a missing picture and the check for
    // message boxes below means something.
    const std::string path = dir_.Write("page.htm", "<P>Text <IMG SRC=\"missing.gif\"></P>");
    TFileDocument document(path);
    zarnWindowView view(document);
    view.Create();
    // Without an area no layout runs, and page height and layout width both read 1 until the
    // window gets a real size.
    view.SetClientSize({ 0, 0 }, SIZE_MINIMIZED);
    view.UpdateWindow();
    EXPECT_EQ(view.GetPageHeight(), 1);
    EXPECT_EQ(view.GetLayoutWidth(), 1u);
    EXPECT_FALSE(QuietLoading) << "a layout that did not run leaves no process-wide quiet flag";
    EXPECT_EQ(view.GetMainWindow()->GetCursor(), IDC_WAIT) << "still loading";

    view.SetClientSize({ 240, 160 });
    view.UpdateWindow();
    EXPECT_GT(view.GetPageHeight(), AppData.GetInt(AppKey::TopMargin));
    EXPECT_EQ(view.GetLayoutWidth(), 240u);
    EXPECT_TRUE(Headless().Boxes().empty()) << "the first layout shows no picture warnings";
    EXPECT_EQ(view.GetMainWindow()->GetCursor(), IDC_ARROW);
    EXPECT_FALSE(QuietLoading);
}

TEST_F(ViewTest, ScrollBarsFollowTheLaidOutPage)
{
    const int bottom_margin = AppData.GetInt(AppKey::BottomMargin);
    const int right_margin = AppData.GetInt(AppKey::RightMargin);

    TFileDocument short_document(dir_.Write("short.htm", "<P>One line</P>"));
    auto short_view = Open(short_document);
    TScroller& short_scroller = *short_view->Scroller;
    EXPECT_FALSE(short_view->IsScrollBarEnabled(SB_VERT));
    EXPECT_FALSE(short_view->IsScrollBarEnabled(SB_HORZ));
    EXPECT_EQ(short_scroller.YRange, 1);
    EXPECT_EQ(short_scroller.XRange, 1);
    EXPECT_FALSE(short_scroller.AutoMode);
    // Moves the page off the origin by the one unit its range allows. The relayout then happens in
    // the paint, so the window is invalidated to make UpdateWindow paint, and the position must
    // come back to (0, 0).
    short_view->ScrollTo(1, 1);
    short_view->RequestRelayout();
    short_view->Invalidate(false);
    short_view->UpdateWindow();
    EXPECT_EQ(short_view->GetScrollPos(), TPoint(0, 0)) << "a page that fits is scrolled to the top";

    TFileDocument tall_document(dir_.Write("tall.htm", TallPage()));
    auto tall_view = Open(tall_document);
    TScroller& tall_scroller = *tall_view->Scroller;
    EXPECT_TRUE(tall_view->IsScrollBarEnabled(SB_VERT));
    // The range is what does not fit into the window's height of 160. A page 600 high with a
    // bottom margin of 10 would give 450.
    EXPECT_EQ(tall_scroller.YRange, bottom_margin + tall_view->GetPageHeight() - 160);
    EXPECT_TRUE(tall_scroller.AutoMode);

    // A page that grows wider than the window.
    EXPECT_EQ(tall_view->EnsureWidth(200), 0);
    EXPECT_FALSE(tall_view->IsScrollBarEnabled(SB_HORZ));
    // Returns 1 when the page had to grow. The horizontal range is then the right margin plus 260,
    // the part of 500 beyond the window's 240.
    EXPECT_EQ(tall_view->EnsureWidth(500), 1);
    EXPECT_TRUE(tall_view->IsScrollBarEnabled(SB_HORZ));
    EXPECT_EQ(tall_scroller.XRange, right_margin + 500 - 240);
    // The width does not shrink: 400 is less than the 500 already reached, so the call returns 0
    // and the range stays.
    EXPECT_EQ(tall_view->EnsureWidth(400), 0);
    EXPECT_EQ(tall_scroller.XRange, right_margin + 500 - 240);

    // A wide picture widens the layout itself.
    TBitmap wide(600, 10);
    ASSERT_TRUE(wide.WritePng(dir_.File("wide.png")));
    TFileDocument wide_document(dir_.Write("wide.htm", "<P><IMG SRC=\"wide.png\"></P>"));
    auto wide_view = Open(wide_document);
    EXPECT_GT(wide_view->GetLayoutWidth(), 600u);
    EXPECT_TRUE(wide_view->IsScrollBarEnabled(SB_HORZ));
    // No EnsureWidth call is involved here; the range comes from the layout width alone. That
    // width is unsigned, and the cast keeps the subtraction signed.
    EXPECT_EQ(wide_view->Scroller->XRange, right_margin + long(wide_view->GetLayoutWidth()) - 240);
}

TEST_F(ViewTest, LineAndPageStepsAreAnimatedAfterAnEndOfScrolling)
{
    // Declared before the view so that it is still in place while the view is destroyed.
    SteppingClock clock;
    TFileDocument document(dir_.Write("tall.htm", TallPage()));
    CountingView view(document);
    view.Create();
    view.SetClientSize({ 240, 100 });
    view.UpdateWindow();
    // Makes room for the horizontal rows, which move 60 pixels in total.
    view.EnsureWidth(2000);
    TScroller& scroller = *view.Scroller;
    scroller.XLine = 12;
    scroller.YLine = 12;
    // The page row below relies on this: 12 parts of 8 pixels and one of 4 add up to 100.
    ASSERT_EQ(scroller.YPage, 100);

    // The rows run in order on one view and build on each other, so they cannot be rearranged
    // freely. After SB_ENDSCROLL the horizontal line steps take 4, 3, 2, 1 and 1 paints, yet each
    // moves the full 12 pixels.
    struct Step {
        int bar;
        unsigned code;
        int paints;   // one per part
        long moved;
    } steps[] = {
        { SB_HORZ, SB_ENDSCROLL, 0, 0 },
        { SB_HORZ, SB_LINERIGHT, 4, 12 },
        { SB_HORZ, SB_LINERIGHT, 3, 12 },
        { SB_HORZ, SB_LINERIGHT, 2, 12 },
        { SB_HORZ, SB_LINERIGHT, 1, 12 },
        { SB_HORZ, SB_LINERIGHT, 1, 12 },  // no budget left: one jump
        { SB_VERT, SB_ENDSCROLL, 0, 0 },
        { SB_VERT, SB_LINEDOWN, 4, 12 },
        { SB_VERT, SB_LINEDOWN, 4, 12 },
        { SB_VERT, SB_PAGEDOWN, 13, 100 }, // 12 parts of 8 and one of 4
        { SB_VERT, SB_LINEUP, 4, -12 },
        { SB_VERT, SB_LINEUP, 1, -12 },
        { SB_VERT, SB_THUMBPOSITION, 1, 0 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.bar) + " " + std::to_string(step.code));
        const long before = step.bar == SB_VERT ? scroller.YPos : scroller.XPos;
        // Cleared for each row, so only the paints of this one step are counted.
        view.paints = 0;
        view.Scroll(step.bar, int(step.code));
        const long after = step.bar == SB_VERT ? scroller.YPos : scroller.XPos;
        EXPECT_EQ(view.paints, step.paints);
        // The vertical rows before it add up to 12 + 12 + 100 - 12 - 12 = 100, and the thumb row
        // must bring that to 0. Its moved value is not used.
        if (step.code == SB_THUMBPOSITION)
            EXPECT_EQ(after, 0);
        else
            EXPECT_EQ(after - before, step.moved);
        EXPECT_EQ(scroller.XLine, 12) << "the line step is given back";
        EXPECT_EQ(scroller.YLine, 12);
    }
}

TEST_F(ViewTest, BackgroundTilesAreFixedToThePage)
{
    constexpr TColor Red(255, 0, 0);
    constexpr TColor Blue(0, 0, 255);
    constexpr TColor Green(0, 255, 0);
    TBitmap tile(64, 64);
    TMemoryDC(tile).FillRect(TRect(0, 0, 64, 64), TBrush(Blue));
    // One red pixel marks the corner of each tile, so its place on the screen shows where a tile
    // begins.
    tile.SetPixel(0, 0, Red);
    ASSERT_TRUE(tile.WritePng(dir_.File("tile.png")));
    TFileDocument document(dir_.Write("page.htm", "<BODY BACKGROUND=\"tile.png\">" + TallPage().substr(6)));
    auto view = Open(document, { 240, 240 });
    ASSERT_TRUE(view->GetBackgroundShown());

    // Only the update rectangle is painted, its tiles starting at (64, 128).
    TClientDC(view->GetBackBuffer()).FillRect(view->GetClientRect(), TBrush(Green));
    // Drops whatever the green fill left marked for painting, so that the rectangle below is the
    // only area due.
    view->GetBackBuffer().Validate();
    view->InvalidateRect(TRect(70, 130, 200, 200), false);
    view->UpdateWindow();
    TBitmap shown = Shown(*view);
    EXPECT_EQ(shown.GetPixel(69, 130), Green);
    EXPECT_EQ(shown.GetPixel(70, 129), Green);
    EXPECT_EQ(shown.GetPixel(70, 130), Blue);
    // The corner of the first tile, (64, 128), lies outside the rectangle and is not painted; the
    // next one, 64 pixels on in both directions, lies inside.
    EXPECT_EQ(shown.GetPixel(128, 192), Red);
    EXPECT_EQ(shown.GetPixel(129, 192), Blue);

    // Scrolled by 10 pixels, the tiles move with the page.
    view->ScrollTo(0, 10);
    shown = Shown(*view);
    // The tile row that starts at page position 64 now shows at 64 - 10 = 54. Tiles fixed to the
    // window would still have red at 64.
    EXPECT_EQ(shown.GetPixel(0, 54), Red);
    EXPECT_EQ(shown.GetPixel(0, 64), Blue);
}

TEST_F(ViewTest, ScrolledPaintShowsThePageMovedUp)
{
    TFileDocument document(dir_.Write("tall.htm", TallPage()));
    auto view = Open(document);
    const TBitmap top = Shown(*view);
    view->ScrollTo(0, 20);
    // ScrollTo has painted already, so nothing is left waiting and the picture can be taken
    // without UpdateWindow.
    EXPECT_FALSE(view->GetBackBuffer().IsInvalid());
    const TBitmap scrolled = Shown(*view);
    // Compares rows 0 to 139 only; the lowest 20 rows show a part of the page that the first
    // picture does not hold. The assert stops at the first wrong pixel instead of reporting up to
    // 33600 of them.
    for (int y = 0; y + 20 < 160; ++y) {
        for (int x = 0; x < 240; ++x) {
            ASSERT_EQ(scrolled.GetPixel(x, y), top.GetPixel(x, y + 20)) << x << ", " << y;
        }
    }
}
