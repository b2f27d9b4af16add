// Rules: their tags, their row on the page, the bar inside it, painting, the Center command, the
// properties and the context menu.
#include <gtest/gtest.h>

#include <sstream>

#include "model/my_image.h"
#include "model/process_flags.h"
#include "model/storage_object_hr.h"
#include "platform/path.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/model/property_dialogs.h"
#include "tests/model/test_elements.h"

namespace {

// Shared ground for the rule tests: a page whose left margin and blank height are known, so
// expected rectangles can be written as sums. A test adds a rule with AddRule, sets its fields,
// then either writes it with Html or calls Layout and measures the result. Layout has to come
// before Bar or a paint, because the rectangles are taken from the row that Format stored.
class RuleTest : public PageTest {
protected:
    RuleTest()
    {
        // The rule settings the tests change are put back with the margin.
        for (int key : { AppKey::RuleThickness, AppKey::RuleLength, AppKey::RuleAlignment, AppKey::RuleFill })
            settings.Keep(key);
        // The margin enters the bar's geometry twice: with 10 here, a row ending at 410 gives a
        // bar span ending at 410 - 2 * 10 = 390.
        settings.SetInt(AppKey::LeftMargin, 10);
        // A drawing context starts with the system font: its blank sets every rule's height.
        blank_ = TMemoryDC().GetTextExtent(" ").cy;
    }
    TStorageObjectHR* AddRule(TSOLayout* parent)
    {
        // The parent takes ownership through AddChild. The raw pointer handed back is for the
        // test's use only and must not be deleted.
        auto rule = std::make_unique<TStorageObjectHR>(parent, parent->GetView());
        return static_cast<TStorageObjectHR*>(parent->AddChild(std::move(rule)));
    }
    // The column is passed by reference because WriteHtml adds to it. Compare it only after this
    // call has returned, and set it again if a count from zero is wanted.
    static std::string Html(TStorageObjectHR& rule, int& column, const std::string& folder = "/pages/")
    {
        std::ostringstream os;
        rule.WriteHtml(os, folder, column);
        return os.str();
    }
    // Lays the rule out as its container does: from the container's current y, between left and right.
    static void Layout(TStorageObjectHR& rule, int y, int left, int right)
    {
        rule.GetParent()->SetCurrentY(y);
        rule.InvalidateSizes();
        rule.Format(left, right);
    }
    // CalcRuleRect fills its results in the order left, right, top, bottom, which is not the order
    // of a TRect. The rectangle comes from the last Layout, and the context lets the piece measure
    // text.
    static TRect Bar(TStorageObjectHR& rule)
    {
        TMemoryDC dc;
        TRect r;
        rule.GetPiece()->CalcRuleRect(dc, r.left, r.right, r.top, r.bottom);
        return r;
    }

    TPropertyDialogs properties;
    // Height of one blank in the context's starting font. Expectations are built on it rather than
    // on a fixed number, so they hold whatever font the system supplies.
    int blank_ = 0;
};

TEST_F(RuleTest, PlainRulesWriteTheAttributesThatAreSetAndCountTheirColumns)
{
    // In size, width, align and shade, -1 means unset and leaves the attribute out, while 0 is a
    // real value: size 0 is still written. Unit 2 writes a percent sign and unit 1 a bare number.
    // Alignment 10 is centre, 5 is right, and other set values come out as LEFT. Only shade 2
    // writes NOSHADE.
    struct Case {
        const char* what;
        int size, width, unit, align, shade;
        // This text is written inside the tag, so it is made harmless to the markup: a > becomes
        // &gt; and an open quote is closed.
        std::string extra;
        std::string written;
        // The advance is not the length of the written text. Size and width count a flat 12 each,
        // ALIGN = "LEFT" counts 14 without its leading space, NOSHADE counts 7, and extra
        // attributes count with their space, so ID = "r1" gives 10. The tag itself and its line
        // breaks count nothing.
        int advance;
    } const cases[] = {
        { "new rule", -1, -1, 2, -1, -1, "", "\n<HR>\n", 0 },
        { "all set", 5, 50, 2, 10, 2, "",
          "\n<HR SIZE = \"5\" WIDTH = \"50%\" ALIGN = \"CENTER\" NOSHADE>\n", 12 + 12 + 16 + 7 },
        { "pixel width, right", 0, 300, 1, 5, 1, "", "\n<HR SIZE = \"0\" WIDTH = \"300\" ALIGN = \"RIGHT\">\n",
          12 + 12 + 15 },
        { "left", -1, -1, 2, 4, -1, "", "\n<HR ALIGN = \"LEFT\">\n", 14 },
        { "any other alignment is left", -1, -1, 2, 0, -1, "", "\n<HR ALIGN = \"LEFT\">\n", 14 },
        { "extra attributes", -1, -1, 2, -1, -1, "ID = \"r1\"", "\n<HR ID = \"r1\">\n", 10 },
        { "extra text cannot end the tag", -1, -1, 2, -1, -1, "TITLE = \"a>b",
          "\n<HR TITLE = \"a&gt;b\">\n", 17 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStorageObjectHR* rule = AddRule(root());
        rule->SetRuleSize(c.size);
        rule->SetRuleWidth(c.width);
        rule->SetWidthUnit(c.unit);
        rule->SetAlign(c.align);
        rule->SetShade(c.shade);
        rule->GetExtraAttributes() = c.extra;
        // Starting from 7 rather than 0 shows that WriteHtml adds to the column it is given and
        // does not start a new count.
        int column = 7;
        EXPECT_EQ(Html(*rule, column), c.written);
        EXPECT_EQ(column, 7 + c.advance);
    }
}

TEST_F(RuleTest, PictureRuleWritesItsParagraphWithTheAttributesReadWithItAndThePicture)
{
    TStorageObjectHR* rule = AddRule(root());
    rule->SetRuleType(RuleValue::Picture);
    // The picture lies below the folder passed to Html, /pages/, so the link is written relative
    // to it as rules/bar.gif. The same link, width and height appear twice: in the paragraph's own
    // attributes and in the IMG.
    rule->SetImagePath("/pages/rules/bar.gif");
    rule->SetRuleWidth(300);
    rule->SetRuleSize(10);
    rule->SetAlign(RuleValue::Center);
    rule->GetExtraAttributes() = "CLASS = \"fancy\"";
    int column = 0;
    EXPECT_EQ(Html(*rule, column),
              "<P QVAT_FANCYRULE = \"rules/bar.gif\" QVAT_FANCYRULE_WIDTH = \"300\" QVAT_FANCYRULE_HEIGHT = \"10\""
              " ALIGN = \"CENTER\" CLASS = \"fancy\"><IMG SRC = \"rules/bar.gif\" WIDTH = \"300\" HEIGHT = \"10\">");

    TStorageObjectHR* bare = AddRule(root());
    bare->SetRuleType(RuleValue::Picture);
    EXPECT_EQ(Html(*bare, column), "<P QVAT_FANCYRULE = \"\"><IMG SRC = \"\">") << "no picture set: empty links";
}

TEST_F(RuleTest, LayoutTakesOneRowOfTheBlanksHeightPlusTheThickness)
{
    TStorageObjectHR* rule = AddRule(root());
    Layout(*rule, 20, 10, 410);
    // The 2 is a fixed part of the row and not a default thickness. That is why a thickness of 5
    // further down gives h + 5 and not h + 3.
    const int h = blank_ + 2;
    EXPECT_EQ(rule->GetPiece()->GetRect(), TRect(10, 20, 410, 20 + h));
    EXPECT_EQ(root()->GetCurrentY(), 20 + h);
    // The frame is the row moved out by 1 at each side, down by 1 at the top and up by 2 at the
    // bottom. With a blank of 16 the row is 20 to 38 and the frame 21 to 36.
    EXPECT_EQ(TRect(rule->GetFrameRect()), TRect(9, 21, 411, 20 + h - 2));
    EXPECT_EQ(rule->GetTop(), 20);
    EXPECT_EQ(rule->GetBottom(), 20 + h);
    // Flow top and flow bottom are swapped against the row's real edges, top being the lower one,
    // so the rule offers no band beside it.
    EXPECT_EQ(rule->GetFlowTop(), rule->GetBottom());
    EXPECT_EQ(rule->GetFlowBottom(), rule->GetTop());
    EXPECT_EQ(rule->GetSize(), TSize(400, h));

    rule->SetRuleSize(5);
    Layout(*rule, 20, 10, 410);
    EXPECT_EQ(rule->GetSize().cy, h + 5);
    EXPECT_EQ(root()->GetCurrentY(), 20 + h + 5);
}

TEST_F(RuleTest, BarSpansByWidthUnitAndAlignment)
{
    // The row runs from 10 to 410; the bar's span ends twice the left margin (20) before its right.
    struct Case {
        const char* what;
        int width, unit, align;
        bool centred_parent;
        int left, right;
    } const cases[] = {
        { "no width: the full span", -1, 2, -1, false, 10, 390 },
        { "50 percent, left", 50, 2, -1, false, 10, 200 },
        { "50 percent, right", 50, 2, 5, false, 200, 390 },
        { "50 percent, centred on the row", 50, 2, 10, false, 115, 305 },
        { "100 percent changes nothing", 100, 2, 10, false, 10, 390 },
        { "0 percent", 0, 2, -1, false, 10, 10 },
        { "100 pixels, left", 100, 1, 4, false, 10, 110 },
        { "100 pixels, right", 100, 1, 5, false, 290, 390 },
        { "100 pixels, centred on the span", 100, 1, 10, false, 150, 250 },
        { "no alignment in a centred container", 100, 1, -1, true, 150, 250 },
        { "an own alignment beats the container", 100, 1, 4, true, 10, 110 },
        { "another unit: the full span", 50, 3, -1, false, 10, 390 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a cell of its own, since the centring under test belongs to the container
        // and would otherwise carry over to the next rule.
        TBox* cell = Add<TBox>(root(), ElementKind::Cell);
        cell->SetCentered(c.centred_parent);
        TStorageObjectHR* rule = AddRule(cell);
        rule->SetRuleWidth(c.width);
        rule->SetWidthUnit(c.unit);
        rule->SetAlign(c.align);
        Layout(*rule, 30, 10, 410);
        TRect bar = Bar(*rule);
        EXPECT_EQ(bar.left, c.left);
        EXPECT_EQ(bar.right, c.right);
        // The bar hangs from the middle of the blank, so its top does not depend on the thickness.
        EXPECT_EQ(bar.top, 30 + blank_ / 2);
        EXPECT_EQ(bar.Height(), 2) << "an unset thickness draws 2 pixels";
    }
}

TEST_F(RuleTest, CenterCommandTogglesBetweenCentreAndLeft)
{
    TStorageObjectHR* rule = AddRule(root());
    rule->SetAlign(RuleValue::Center);
    EXPECT_TRUE(rule->IsCentered());
    // Only a centred rule goes to Left; from Left or Right the toggle goes to Center. A Right
    // alignment is therefore lost after two toggles.
    rule->ToggleCenter();
    EXPECT_EQ(rule->GetAlign(), RuleValue::Left);
    EXPECT_FALSE(rule->IsCentered());
    int column = 0;
    // Turning centring off stores an explicit Left, not the unset -1, so the attribute is written
    // and a centred container no longer affects the rule.
    EXPECT_EQ(Html(*rule, column), "\n<HR ALIGN = \"LEFT\">\n");
    EXPECT_TRUE(view.dirty);
    EXPECT_GT(view.invalidations, 0);
    rule->ToggleCenter();
    EXPECT_EQ(rule->GetAlign(), RuleValue::Center);

    rule->SetAlign(RuleValue::Right);
    rule->ToggleCenter();
    EXPECT_EQ(rule->GetAlign(), RuleValue::Center);
    // Setting the centred flag is the alignment too, and honours the value.
    rule->SetAlign(-1);
    // Clearing the flag acts only on a rule that is centred. Without that condition an unset
    // alignment would turn into Left and put an ALIGN into the page.
    rule->SetCentered(0);
    EXPECT_EQ(rule->GetAlign(), -1) << "a rule that is not centred stays as it was";
    rule->SetCentered(1);
    EXPECT_EQ(rule->GetAlign(), RuleValue::Center);
    EXPECT_TRUE(rule->IsCentered());
    rule->SetCentered(0);
    EXPECT_EQ(rule->GetAlign(), RuleValue::Left);
    EXPECT_FALSE(rule->IsCentered());
}

TEST_F(RuleTest, PaintsSolidAndEngravedBarsInThePagesShades)
{
    // The top edge colour is also checked on the left side. Engraved colours follow the page's
    // background: a black page needs Gray and White to show up, while a white page needs LtGray
    // for the lower edge. An unset shade of -1 paints as engraved.
    struct Case {
        const char* what;
        int shade;
        TColor page;
        TColor top_edge, bottom_edge;
    } const cases[] = {
        { "solid", 2, TColor::White, TColor::Black, TColor::Black },
        { "engraved on a white page", 1, TColor::White, TColor::Black, TColor::LtGray },
        { "engraved on a black page", -1, TColor::Black, TColor::Gray, TColor::White },
        { "engraved on a blue page", 1, TColor::LtBlue, TColor::Black, TColor::White },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shades are chosen from the root's background, not from what is already on the
        // canvas.
        view.root->background = c.page;
        TStorageObjectHR* rule = AddRule(root());
        rule->SetShade(c.shade);
        rule->SetRuleSize(6);
        Layout(*rule, 0, 10, 110);
        TBitmap canvas(120, 40);
        TMemoryDC dc(canvas);
        // None of the bars uses this green, so a pixel that is still green was not painted.
        dc.FillRect(TRect(0, 0, 120, 40), TBrush(TColor::LtGreen));
        rule->GetPiece()->Paint(dc);
        TRect bar = Bar(*rule);
        EXPECT_EQ(bar, TRect(10, blank_ / 2, 90, blank_ / 2 + 6));
        EXPECT_EQ(canvas.GetPixel(bar.left + 5, bar.top), c.top_edge);
        EXPECT_EQ(canvas.GetPixel(bar.left, bar.top + 3), c.top_edge);
        // The lower engraved edge lies on row bar.bottom, just outside the rectangle, while a
        // solid bar ends one row higher. With a blank of 16 the bar is 8 to 14, so the solid one
        // ends on row 13 and the engraved edge is on row 14.
        EXPECT_EQ(canvas.GetPixel(bar.left + 5, bar.bottom - (c.shade == 2 ? 1 : 0)), c.bottom_edge);
        EXPECT_EQ(canvas.GetPixel(bar.left + 5, bar.top + 3), c.shade == 2 ? TColor::Black : TColor::LtGreen)
            << "an engraved bar is hollow";
        EXPECT_EQ(canvas.GetPixel(bar.right + 2, bar.top), TColor::LtGreen);
        EXPECT_EQ(dc.GetCurrentPen(), TPen(TColor::Black)) << "the context's objects are given back";
    }
}

TEST_F(RuleTest, PlainPropertiesStoreTheDefaultsAndMoveWhatFollowsByTheGrowth)
{
    TStorageObjectHR* rule = AddRule(root());
    TLeaf* after = Add(root());
    Layout(*rule, 0, 10, 410);
    // The leaf is placed by hand at 50, so a later change of its top can come only from
    // EditProperties moving it.
    after->SetFrameRect(0, 50, 10, 60);
    const int height = rule->GetSize().cy;

    properties.rule_dialog = [](TStorageObjectHR* r) {
        r->SetRuleSize(5);
        r->SetRuleWidth(80);
        r->SetAlign(RuleValue::Right);
        r->SetShade(RuleValue::Solid);
        return IDOK;
    };
    EXPECT_TRUE(rule->EditProperties());
    // Plain rules open dialog 38; a picture rule opens 36 instead.
    EXPECT_EQ(properties.shown, std::vector<int>({ 38 }));
    EXPECT_EQ(AppData.GetInt(AppKey::RuleThickness), 5);
    EXPECT_EQ(AppData.GetInt(AppKey::RuleLength), 80);
    EXPECT_EQ(AppData.GetInt(AppKey::RuleAlignment), RuleValue::Right);
    EXPECT_EQ(AppData.GetInt(AppKey::RuleFill), RuleValue::Solid);
    // An unset thickness adds nothing to the row, so 5 pixels grow it by 5.
    EXPECT_EQ(rule->GetSize().cy, height + 5);
    EXPECT_EQ(after->GetFrameRect().top, 55);
    // The row starts at 0, so the frame's bottom is the row's height less 2, here with the growth
    // of 5 added.
    EXPECT_EQ(rule->GetFrameRect().bottom, height - 2 + 5);
    EXPECT_TRUE(view.dirty);

    properties.rule_dialog = [](TStorageObjectHR* r) {
        r->SetRuleSize(-1);
        return IDOK;
    };
    EXPECT_TRUE(rule->EditProperties());
    // Growth may be negative: going back from 5 to unset shrinks the row by 5 and pulls the leaf
    // up from 55 to 50.
    EXPECT_EQ(rule->GetSize().cy, height);
    EXPECT_EQ(after->GetFrameRect().top, 50);

    properties.rule_dialog = [](TStorageObjectHR* r) {
        r->SetRuleSize(9);
        return IDCANCEL;
    };
    // 77 differs from both the 5 stored earlier and the 9 set in the dialog, so a store of either
    // would be noticed.
    settings.SetInt(AppKey::RuleThickness, 77);
    EXPECT_FALSE(rule->EditProperties());
    EXPECT_EQ(AppData.GetInt(AppKey::RuleThickness), 77) << "a cancelled dialog stores nothing";
    EXPECT_EQ(after->GetFrameRect().top, 50);
}

TEST_F(RuleTest, PictureRulePropertiesAskForANewLayoutOnlyWhenThePictureOrHeightChanged)
{
    TStorageObjectHR* rule = AddRule(root());
    rule->SetRuleType(RuleValue::Picture);
    rule->SetImagePath("/rules/bar.gif");
    rule->SetRuleSize(10);

    properties.rule_image_dialog = [](TStorageObjectHR* r) {
        r->SetAlign(RuleValue::Center);
        r->SetRuleWidth(200);
        return IDOK;
    };
    EXPECT_TRUE(rule->EditProperties());
    EXPECT_EQ(properties.shown, std::vector<int>({ 36 }));
    EXPECT_EQ(AppData.GetInt(AppKey::RuleAlignment), RuleValue::Center);
    EXPECT_FALSE(view.relayout_pending) << "a new width is measured in place";

    // Only the case of the path changes here. The relayout flag is not cleared between the steps,
    // so the steps expecting it to be false have to come before the one that raises it.
    properties.rule_image_dialog = [](TStorageObjectHR* r) {
        r->GetImage()->SetPath("/RULES/BAR.GIF");
        return IDOK;
    };
    EXPECT_TRUE(rule->EditProperties());
    EXPECT_FALSE(view.relayout_pending) << "the path is compared without regard to case";

    // The height goes from 10 to 12, which changes the row and so needs a new layout, unlike the
    // width.
    properties.rule_image_dialog = [](TStorageObjectHR* r) {
        r->SetRuleSize(12);
        return IDOK;
    };
    EXPECT_TRUE(rule->EditProperties());
    EXPECT_TRUE(view.relayout_pending);

    TStorageObjectHR* bare = AddRule(root());
    bare->SetRuleType(RuleValue::Picture);
    // No path was ever set on this rule. The dialog answers IDCANCEL only if it finds an image, so
    // a false result shows that EditProperties made one before opening it.
    properties.rule_image_dialog = [](TStorageObjectHR* r) { return r->GetImage() ? IDCANCEL : IDOK; };
    EXPECT_FALSE(bare->EditProperties()) << "the dialog always gets a link to edit";
}

TEST_F(RuleTest, MouseSelectsEditsAndShowsTheRulesMenu)
{
    TStorageObjectHR* rule = AddRule(root());
    Layout(*rule, 40, 10, 410);
    EXPECT_TRUE(rule->EvLButtonDown(0, { 20, 45 }));
    EXPECT_EQ(view.CurrentElement(), rule);
    EXPECT_TRUE(rule->EvLButtonDblClk(0, { 20, 45 }));
    EXPECT_EQ(properties.shown, std::vector<int>({ 38 }));

    // With a scroll of 30 the click at page y 45 has to open the menu at 45 - 30 = 15.
    view.scroll = { 0, 30 };
    // The choice must be queued before the click, because the menu is shown and answered inside
    // EvRButtonDown. The chosen 10025 then arrives in view.commands.
    THeadlessBackend::Instance().ScriptMenuChoices({ 10025 });
    EXPECT_TRUE(rule->EvRButtonDown(0, { 20, 45 }));
    const auto& menus = THeadlessBackend::Instance().Menus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].point, TPoint(20, 15)) << "page point less the scroll position";
    ASSERT_EQ(menus[0].items.size(), 3u);
    EXPECT_EQ(menus[0].items[0].id, 10032);
    EXPECT_EQ(menus[0].items[1].text, "Delete this Rule\tDel");
    EXPECT_EQ(menus[0].items[2].id, 10038);
    EXPECT_EQ(view.commands, std::vector<int>({ 10025 }));
}

// A picture rule with a picture of its own: a GIF of 4 by 2 pixels, red where opaque, its
// magenta entry transparent (a checkerboard).
class PictureRuleTest : public RuleTest {
protected:
    PictureRuleTest()
    {
        // The picture code is restarted with an ini path in this test's own temporary folder, so
        // the old settings path is no longer in use.
        CMyImage::Shutdown();
        CMyImage::Startup(dir.File("program/vexu.ini"));
        TRawGif gif;
        gif.screen_width = gif.width = 4;
        gif.screen_height = gif.height = 2;
        gif.colours = FourColours();
        gif.transparent = 3;
        // Two rows of four: red, clear, red, clear, then the reverse. Index 3 is the transparent
        // one, so neighbouring pixels tell drawing and transparency apart.
        gif.indices = { 0, 3, 0, 3, 3, 0, 3, 0 };
        picture = dir.Write("rules/bar.gif", gif.Write());
    }
    // QuietLoading is global. Left on, it would silence the warnings that later tests count.
    ~PictureRuleTest() override { QuietLoading = false; }

    TStorageObjectHR* AddPictureRule(const std::string& path)
    {
        TStorageObjectHR* rule = AddRule(root());
        rule->SetRuleType(RuleValue::Picture);
        rule->SetImagePath(path);
        return rule;
    }
    // Paints the rule on green and answers the canvas.
    static TBitmap Painted(TStorageObjectHR& rule)
    {
        TBitmap canvas(120, 60);
        TMemoryDC dc(canvas);
        dc.FillRect(TRect(0, 0, 120, 60), TBrush(TColor::LtGreen));
        rule.GetPiece()->Paint(dc);
        return canvas;
    }

    TempDir dir;
    std::string picture;
};

TEST_F(PictureRuleTest, PictureSetsTheRowsHeightAndIsDrawnTransparentlyWhereTheAlignmentSays)
{
    // A picture is placed in the full row, without the margin taken off a plain bar: right-aligned
    // it starts at 110 - 4 = 106, and centred at 10 + 48 = 58.
    struct Case {
        const char* what;
        int align;
        int x;
    } const cases[] = {
        { "left", -1, 10 },
        { "centred", 10, 10 + (100 - 4) / 2 },
        { "right", 5, 110 - 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStorageObjectHR* rule = AddPictureRule(picture);
        rule->SetAlign(c.align);
        Layout(*rule, 0, 10, 110);
        // Nothing has called LoadImage here, so the layout itself must have loaded the picture,
        // whose height it needs for the row.
        ASSERT_NE(rule->GetPiece()->GetPicture(), nullptr);
        EXPECT_EQ(rule->GetSize().cy, blank_ + 2 + 2) << "the blank and the picture's own height";
        TBitmap canvas = Painted(*rule);
        const int y = blank_ / 2 + 1; // half of the room left over
        EXPECT_EQ(canvas.GetPixel(c.x, y), TColor::LtRed);
        EXPECT_EQ(canvas.GetPixel(c.x + 1, y), TColor::LtGreen) << "transparent";
        EXPECT_EQ(canvas.GetPixel(c.x + 1, y + 1), TColor::LtRed);
        // The pixel just left of the picture is still green, which fixes the exact column where
        // the drawing starts.
        EXPECT_EQ(canvas.GetPixel(c.x - 1, y), TColor::LtGreen);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PictureRuleTest, WidthAndHeightStretchThePicture)
{
    TStorageObjectHR* rule = AddPictureRule(picture);
    rule->SetRuleWidth(8);
    rule->SetRuleSize(4);
    Layout(*rule, 0, 10, 110);
    EXPECT_EQ(rule->GetSize().cy, blank_ + 2 + 4);
    TBitmap canvas = Painted(*rule);
    // The row is blank_ + 2 + 4 high and the picture takes 4, so half of the remaining blank_ + 2
    // lies above it.
    const int y = (blank_ + 2) / 2;
    // Stretching 4 by 2 to 8 by 4 turns each source pixel into a block of 2 by 2. The second
    // block, at x 12, is clear in the upper half and red in the lower.
    for (int dx : { 0, 1 })
        for (int dy : { 0, 1 }) {
            EXPECT_EQ(canvas.GetPixel(10 + dx, y + dy), TColor::LtRed);
            EXPECT_EQ(canvas.GetPixel(12 + dx, y + dy), TColor::LtGreen);
            EXPECT_EQ(canvas.GetPixel(12 + dx, y + 2 + dy), TColor::LtRed);
        }
}

TEST_F(PictureRuleTest, UnreadablePictureGivesAPlaceholderAndAWarningUnlessReadingQuietly)
{
    const std::string missing = dir.File("rules/none.gif");
    TStorageObjectHR* rule = AddPictureRule(missing);
    Layout(*rule, 0, 10, 110);
    ASSERT_NE(rule->GetPiece()->GetPicture(), nullptr);
    EXPECT_EQ(rule->GetSize().cy, blank_ + 2 + 32) << "the built-in stand-in is 32 pixels high";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "The file \"" + missing + "\" could not be opened.\rThis fancy rule will be represented by a stand in.");
    EXPECT_EQ(boxes()[0].caption, "Warning!");

    TStorageObjectHR* empty = AddPictureRule("");
    // Loading is called directly, without a layout, and an empty path is reported in the same way
    // as a missing file.
    empty->GetPiece()->LoadImage();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "The file \"\" could not be opened.\rThis fancy rule will be represented by a stand in.");

    QuietLoading = true;
    AddPictureRule(missing)->GetPiece()->LoadImage();
    // The count stays at 2, as the quiet load adds no box.
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(PictureRuleTest, ANewPictureOrHeightReloadsThePicture)
{
    TStorageObjectHR* rule = AddPictureRule(dir.File("rules/none.gif"));
    // The first picture is missing on purpose, and quiet loading has to be on before Layout to
    // keep its warning away.
    QuietLoading = true;
    Layout(*rule, 0, 10, 110);
    ASSERT_EQ(rule->GetPiece()->GetPicture()->Width(), 32);
    properties.rule_image_dialog = [this](TStorageObjectHR* r) {
        r->GetImage()->SetPath(picture);
        return IDOK;
    };
    EXPECT_TRUE(rule->EditProperties());
    EXPECT_EQ(rule->GetPiece()->GetPicture()->Width(), 4);
}

TEST_F(PictureRuleTest, SavingCopiesOrConvertsThePictureBesideThePage)
{
    const std::string site = dir.File("site/");
    // Writing a page file creates the site folder, which the pictures are then saved into.
    dir.Write("site/index.html", "");
    const std::string png = dir.Write("rules/wave.png", EncodeWithPixbuf(SixColours(), "png"));
    settings.Keep(AppKey::ConvertImageFiles);
    struct Case {
        const char* what;
        std::string picture;
        bool convert;
        std::string published;
    } const cases[] = {
        { "a GIF is copied", picture, true, "bar.gif" },
        { "another picture is copied without conversion", png, false, "wave.png" },
        { "and converted into a GIF with it", png, true, "wave.gif" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.SetInt(AppKey::ConvertImageFiles, c.convert);
        TStorageObjectHR* rule = AddPictureRule(c.picture);
        // After the first save the rule's link already points into the site folder. Saving again
        // must write the same link and not make a second copy under a numbered name.
        for (int save = 0; save < 2; ++save) {
            int column = 0;
            EXPECT_EQ(Html(*rule, column, site),
                      "<P QVAT_FANCYRULE = \"" + c.published + "\"><IMG SRC = \"" + c.published + "\">");
        }
        // Saving changes the rule as well as the output: its image path now names the published
        // file, with the .gif extension if the picture was converted.
        EXPECT_EQ(rule->GetImage()->GetPath(), site + c.published);
        EXPECT_TRUE(CMyImage::IsPictureFile(site + c.published));
    }
    EXPECT_FALSE(FileExists(site + "bar_1.gif")) << "the second save finds the copy in place";
}

} // namespace
