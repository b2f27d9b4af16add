/*
 * Exercises TStorageObjectImage by its outward effects: the HTML and text it writes, the files it
 * copies, its measured size, the pixels it paints, and its menus, message boxes and stored
 * settings. The tests build images with the fixture's MakeImage, set them up through their setters
 * and compare the results with expected values, often one table row at a time. Settings, view,
 * container and scripted dialogs come from the fixture. The headless backend is a single instance
 * and QuietLoading a global, so loops that count boxes or menus reset the backend for each case.
 * Painting needs the measured size handed to the piece first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/process_flags.h"
#include "outside/picture_makers.h"
#include "platform/path.h"
#include "platform/virtual_keys.h"
#include "tests/model/image_fixture.h"

namespace {

// What one WriteHtml call produced: the markup, and the output column as it stood after the call.
struct TWritten {
    std::string html;
    int column;
};

// The column parameter is this function's own copy, which WriteHtml advances in place, so the
// value returned in TWritten is the new column. The check in between holds WriteHtml to returning
// that same number. The folder is the page's folder and ends in a slash; links to files below it
// come out relative to it.
TWritten Write(TStorageObjectImage& image, const std::string& folder, int column = 0)
{
    std::ostringstream os;
    int answer = image.WriteHtml(os, folder, column);
    EXPECT_EQ(answer, column);
    return { os.str(), column };
}

} // namespace

// Each case starts from a fresh image, so an attribute appears in the output just when its setter
// was called. Align none is the exception that writes nothing, while a border or spacing of 0 is a
// real value and is written.
TEST_F(ImageTest, WritesTheImgTagOfEachCase)
{
    struct Case {
        const char* name;
        std::function<void(TStorageObjectImage&)> set;
        const char* html;
        // The column is an estimate, not the length of the markup. The tag costs 1, SRC the length
        // of its link, ALT 13 plus its escaped text, ALIGN 10 plus its word. So "img/a.gif" gives
        // 1 + 9 = 10, RIGHT gives 1 + 10 + 5 = 16, and the escaped alt text, 46 characters long,
        // gives 1 + 13 + 46 = 60.
        int column;
    } cases[] = {
        { "nothing set", [](auto&) {}, "<IMG>", 1 },
        { "link below the page", [](auto& i) { i.GetURL().Parse("/site/img/a.gif"); }, "<IMG SRC = \"img/a.gif\">", 10 },
        { "remote link", [](auto& i) { i.GetURL().Parse("http://www.example.com/a.gif"); },
          "<IMG SRC = \"http://www.example.com/a.gif\">", 29 },
        { "alt text escaped", [](auto& i) { i.GetAltText() = "Ann's \"logo\" & <b>\xE9"; },
          "<IMG ALT = \"Ann's &quot;logo&quot; &amp; &lt;b&gt;&eacute;\">", 1 + 13 + 46 },
        { "align none", [](auto& i) { i.SetAlign(ImageAlign::None); }, "<IMG>", 1 },
        { "align right", [](auto& i) { i.SetAlign(ImageAlign::Right); }, "<IMG ALIGN = \"RIGHT\">", 16 },
        { "align absbottom", [](auto& i) { i.SetAlign(ImageAlign::AbsBottom); }, "<IMG ALIGN = \"ABSBOTTOM\">", 20 },
        { "border 0", [](auto& i) { i.SetBorder(0); }, "<IMG BORDER = \"0\">", 16 },
        { "every number",
          [](auto& i) {
              // A numeric attribute adds a flat 15 whatever its digits: 1 + 5 * 15 = 76. The two
              // zeros and fives here also show that the value does not matter to the count.
              i.SetBorder(3), i.SetWidth(120), i.SetHeight(40), i.SetVSpace(0), i.SetHSpace(5);
          },
          "<IMG BORDER = \"3\" WIDTH = \"120\" HEIGHT = \"40\" VSPACE = \"0\" HSPACE = \"5\">", 76 },
        { "is-map and kept attributes",
          [](auto& i) {
              i.SetIsMap(1);
              // Kept attributes are written as they stand and count their length plus one for the
              // space before them: 13 + 1 = 14. ISMAP with its space counts 6.
              i.GetExtraAttributes() = "USEMAP = \"#m\"";
          },
          "<IMG ISMAP USEMAP = \"#m\">", 1 + 6 + 14 },
        { "everything, in order",
          [](auto& i) {
              i.GetURL().Parse("/site/a.gif");
              i.GetAltText() = "A";
              i.SetAlign(ImageAlign::Top);
              i.SetHeight(7);
              // The kind's marker adds a flat 15 like a number does. The sum reads in output
              // order: 5 for the link, 13 + 1 for ALT, 10 + 3 for ALIGN, 15 for HEIGHT, 15 for the
              // marker, 1 for the tag.
              i.SetImageKind(ikCustomBullet);
          },
          "<IMG SRC = \"a.gif\" ALT = \"A\" ALIGN = \"TOP\" HEIGHT = \"7\" QVAT_CUSTOMBULLET>", 5 + 14 + 13 + 15 + 15 + 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MakeImage();
        c.set(*image);
        TWritten written = Write(*image, "/site/");
        EXPECT_EQ(written.html, c.html);
        EXPECT_EQ(written.column, c.column);
    }
}

TEST_F(ImageTest, EveryKindButThePlainOneWritesItsMarker)
{
    // Indexed by the kind's value, so the order must follow the TImageKind values from ikPlain at
    // 0 to ikPlainBullet at 10. A kind inserted among them needs its marker at the same place
    // here, or every later kind is compared with the wrong text.
    const char* markers[] = { "", " QVAT_FANCYRULE", " QVAT_CUSTOMRULE", " QVAT_FANCYBUTTON", " QVAT_CUSTOMBUTTON",
                              " QVAT_CUSTOMHEADING", " QVAT_PLAINHEADING", " QVAT_FANCYBULLET", " QVAT_CUSTOMBULLET",
                              " QVAT_COUNTER", " QVAT_PLAINBULLET" };
    settings.SetString(AppKey::Counter, "count.gif");
    settings.SetString(AppKey::CounterAltText, "Hits");
    for (int kind = ikPlain; kind <= ikPlainBullet; ++kind) {
        SCOPED_TRACE(kind);
        auto image = MakeImage();
        image->SetImageKind(TImageKind(kind));
        std::string written = Write(*image, "/site/", 10).html;
        // The counter has no link or alt text of its own here; both attributes come from the two
        // settings above. The other kinds have nothing set and write their marker alone.
        std::string attributes = kind == ikCounter ? " SRC = \"count.gif\" ALT = \"Hits\"" : "";
        EXPECT_EQ(written, "<IMG" + attributes + markers[kind] + ">");
    }
}

TEST_F(ImageTest, CounterWritesTheSettingsAndIsNeverCopied)
{
    settings.SetString(AppKey::Counter, "/cgi-bin/count?page=\"me\"");
    settings.SetString(AppKey::CounterAltText, "Visitors & friends");
    // The counter gets a real picture file and alt text of its own, so that the test can tell the
    // settings from the image's own values: neither may show up in the tag.
    auto counter = MakeImage(Picture("pictures/own.png"));
    counter->SetImageKind(ikCounter);
    counter->GetAltText() = "own text";
    // The page's folder has to exist, otherwise the missing copy below could be due to a failed
    // copy and would prove nothing about counters.
    MakeFolders(dir.File("site"));
    TWritten written = Write(*counter, dir.File("site/"), 4);
    EXPECT_EQ(written.html, "<IMG SRC = \"/cgi-bin/count?page=&quot;me&quot;\" ALT = \"Visitors &amp; friends\" QVAT_COUNTER>");
    EXPECT_EQ(written.column, 4 + 15 + 1) << "the counter's SRC and ALT leave the column as it is";
    EXPECT_FALSE(FileExists(dir.File("site/own.png")));
    EXPECT_EQ(counter->GetPath(), dir.File("pictures/own.png"));
}

TEST_F(ImageTest, PlainTextIsTheAltText)
{
    // With no alt text nothing is written and the column comes back as passed in. With alt text a
    // line break follows it, so the returned column is 0 whatever it was before.
    auto image = MakeImage();
    std::ostringstream os;
    int column = 7;
    EXPECT_EQ(image->WriteText(os, column), 7);
    EXPECT_EQ(os.str(), "");
    image->GetAltText() = "Logo";
    EXPECT_EQ(image->WriteText(os, column), 0);
    EXPECT_EQ(os.str(), "Logo\n");
}

TEST_F(ImageTest, SavingCopiesThePictureBesideThePageAndWritesTheLinkToIt)
{
    // Writing the tag is what triggers the copy. Afterwards the image points to the copy in the
    // page's folder, which is why the link is the bare file name, and the source file is still
    // there to compare with.
    auto image = MakeImage(Picture("pictures/logo.png"));
    MakeFolders(dir.File("site"));
    EXPECT_EQ(Write(*image, dir.File("site/")).html, "<IMG SRC = \"logo.png\">");
    EXPECT_EQ(image->GetPath(), dir.File("site/logo.png"));
    EXPECT_EQ(ReadAll(dir.File("site/logo.png")), ReadAll(dir.File("pictures/logo.png")));
}

TEST_F(ImageTest, LoadingWarnsAboutPicturesThatCannotBeShown)
{
    struct Case {
        const char* name;
        std::string path;
        bool quiet;
        TImageKind kind;
        // Searched for as a part of the message, because the path stands in front of it in the
        // text. The row without a name can spell out the whole message, its path being empty.
        const char* warning; // empty: none
    } cases[] = {
        { "picture", Picture("good.png"), false, ikPlain, "" },
        { "no name", "", false, ikPlain, "The file \"\" could not be opened.\rThis image will be represented by a stand in." },
        { "missing file", dir.File("gone.gif"), false, ikPlain,
          "could not be opened.\rThis image will be represented by a stand in." },
        { "no picture", dir.Write("words.gif", "not a picture"), false, ikPlain,
          "is not a recognized image format.\rThis image will be represented by a stand in." },
        { "quiet", dir.File("gone.gif"), true, ikPlain, "" },
        { "counter", "", false, ikCounter, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the boxes recorded for the previous case, so the counts below belong to this one.
        THeadlessBackend::Instance().Reset();
        auto image = MakeImage(c.path);
        image->SetImageKind(c.kind);
        // Set just around the load, so that the global does not silence the cases that follow.
        // Nothing between the two assignments may leave the loop early.
        QuietLoading = c.quiet;
        // Loading reports success even when the file is missing or is no picture: the image then
        // holds a placeholder, and the warning box is the sign that something went wrong.
        EXPECT_TRUE(image->GetPiece().LoadImage());
        QuietLoading = false;
        EXPECT_TRUE(image->GetPiece().GetPicture()) << "a picture or its placeholder";
        if (*c.warning == 0) {
            EXPECT_TRUE(boxes().empty());
            continue;
        }
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, "Warning!");
        // The icon is a field of several bits, not a flag: the exclamation value shares bits with
        // other icons. Masking the field and comparing it whole tells them apart.
        EXPECT_EQ(boxes()[0].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_NE(boxes()[0].text.find(c.warning), std::string::npos) << boxes()[0].text;
        EXPECT_NE(boxes()[0].text.find(c.path), std::string::npos);
    }
}

// Images whose files are missing show one stand-in picture and mask between them; showing one of
// them larger, painting it, or giving another a picture of its own leaves the stand-in as it was.
TEST_F(ImageTest, MissingPicturesShareOneStandInThatNoImageChanges)
{
    // Asking for the size loads the picture. Both files are missing, so without the quiet flag
    // each load would put up a warning box.
    QuietLoading = true;
    auto shown_larger = MakeImage(dir.File("gone.gif"));
    auto replaced = MakeImage(dir.File("lost.png"));
    shown_larger->GetSize();
    replaced->GetSize();
    QuietLoading = false;
    const TBitmap* picture = shown_larger->GetPiece().GetPicture();
    const TBitmap* mask = shown_larger->GetPiece().GetMask();
    ASSERT_TRUE(picture && mask);
    // Pointers are compared, not pixels: both images must hold the very same bitmap object, not
    // two equal ones.
    EXPECT_EQ(replaced->GetPiece().GetPicture(), picture);
    EXPECT_EQ(replaced->GetPiece().GetMask(), mask);
    // The comparison at the end of the test needs these copies to keep the pixels of this moment,
    // so they are taken before anything is resized, painted or reloaded.
    const TBitmap picture_before(*picture), mask_before(*mask);

    shown_larger->SetWidth(64), shown_larger->SetHeight(48);
    const TSize size = shown_larger->GetSize();
    shown_larger->SetPieceSize(size.cx, size.cy);
    TBitmap page(100, 80);
    TMemoryDC dc(page);
    dc.FillRect(TRect(0, 0, 100, 80), TBrush(TColor(0, 128, 0)));
    dc.MoveTo(0, 0);
    shown_larger->Paint(dc, TRect(0, 0, 100, 80));
    replaced->GetURL().Parse(Picture("own.png"));
    replaced->GetPiece().LoadImage();

    EXPECT_NE(replaced->GetPiece().GetPicture(), picture);
    EXPECT_EQ(replaced->GetPiece().GetNaturalSize(), TSize(3, 2));
    EXPECT_EQ(shown_larger->GetPiece().GetPicture(), picture);
    EXPECT_TRUE(*picture == picture_before);
    EXPECT_TRUE(*mask == mask_before);
}

// Size is the shown picture plus border and spacing on both sides, and the height has 2 pixels
// more. With border 1, hspace 4 and vspace 3, the 30 by 20 picture takes 30 + 2 + 8 = 40 by 20 + 2
// + 6 + 2 = 30. The shown size leaves border and spacing out but keeps the 2 extra pixels: 30 by
// 22. A value of -1 means not set.
TEST_F(ImageTest, SizeHoldsBorderAndSpacingAndStoresTheShownSize)
{
    const std::string picture = Picture("p.png", 30, 20);
    struct Case {
        int border, hspace, vspace, width, height;
        TSize size, shown;
    } cases[] = {
        { -1, -1, -1, -1, -1, { 34, 26 }, { 30, 22 } }, // a 2-pixel border when none is set
        { 0, -1, -1, -1, -1, { 30, 22 }, { 30, 22 } },
        { 1, 4, 3, -1, -1, { 40, 30 }, { 30, 22 } },
        { 0, -1, -1, 50, 10, { 50, 12 }, { 50, 12 } },
        // Sizes beyond the largest a surface shows are held there; they stay as written.
        { INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, { 5 * 32767, 5 * 32767 + 2 }, { 32767, 32769 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.border << " " << c.hspace << " " << c.vspace << " " << c.width);
        auto image = MakeImage(picture);
        image->SetBorder(c.border), image->SetHSpace(c.hspace), image->SetVSpace(c.vspace);
        image->SetWidth(c.width), image->SetHeight(c.height);
        // GetSize must run before GetShownSize, since it works out and stores the shown size. In
        // the last row width, border and spacing are each held at 32767, which makes 1 + 2 + 2 = 5
        // times that value, while GetWidth still returns the number that was set.
        EXPECT_EQ(image->GetSize(), c.size);
        EXPECT_EQ(image->GetShownSize(), c.shown);
        EXPECT_EQ(image->GetPiece().GetNaturalSize(), TSize(30, 20));
        EXPECT_EQ(image->GetWidth(), c.width);
    }
}

TEST_F(ImageTest, PaintsThePictureStretchedInsideItsBorder)
{
    struct Case {
        const char* name;
        std::string file;
        int border, width, height;
        uint8_t anchor;
    } cases[] = {
        { "opaque, default border, own size", Picture("red.png", 4, 3), -1, -1, -1, ImageAnchor::None },
        { "opaque, no border, stretched", Picture("red.png", 4, 3), 0, 8, 6, ImageAnchor::None },
        { "transparent, in a link, stretched", "", 1, 8, 6, ImageAnchor::Link },
    };
    // A 4-by-3 GIF whose left column is transparent.
    TRawGif gif;
    // One index per pixel, row by row, four to a row. Index 1 is the transparent one, so each row
    // starts with a transparent pixel followed by three of the opaque colour.
    gif.screen_width = gif.width = 4;
    gif.screen_height = gif.height = 3;
    gif.colours = { { 200, 10, 10 }, { 0, 0, 0 } };
    gif.transparent = 1;
    gif.indices = { 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 };
    // The file name goes in here because the table is built before the GIF exists.
    cases[2].file = dir.Write("t.gif", gif.Write());
    static_cast<TTestRoot*>(root())->text = TColor(0, 0, 255);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MakeImage(c.file);
        image->SetBorder(c.border), image->SetWidth(c.width), image->SetHeight(c.height);
        image->SetImageFlagA(c.anchor);
        // The painter works from the piece's rectangle, so the measured size has to be handed to
        // the piece before Paint, as is done here after all the setters that change the measure.
        TSize size = image->GetSize();
        image->SetPieceSize(size.cx, size.cy);
        TBitmap page(60, 40);
        TMemoryDC dc(page);
        dc.FillRect(TRect(0, 0, 60, 40), TBrush(TColor::White));
        // Paint takes its left edge from the current position and its vertical place from the
        // rectangle passed in, and then moves the position past the piece by its width plus 1. In
        // the first case the size is 8 by 9, so the position goes from 10 to 19 and the picture
        // covers x 12 to 15 and y 8 to 10.
        dc.MoveTo(10, 0);
        image->Paint(dc, TRect(0, 5, 60, 40));
        // The same defaults the image applies when a value is -1: a border of 2 and the picture's
        // own 4 by 3.
        const int B = c.border < 0 ? 2 : c.border, W = c.width < 0 ? 4 : c.width, H = c.height < 0 ? 3 : c.height;
        EXPECT_EQ(dc.GetCurrentPosition(), TPoint(10 + size.cx + 1, 0));
        // The picture's rectangle: right = piece right - B, bottom = piece bottom - 1 - B.
        const TRect pic(10 + B, 5 + 1 + B, 10 + B + W, 5 + 1 + B + H);
        const TColor red(200, 10, 10);
        EXPECT_EQ(page.GetPixel(pic.right - 1, pic.bottom - 1), red);
        EXPECT_EQ(page.GetPixel(pic.left + W / 2, pic.top + H / 2), red);
        if (c.file.ends_with(".gif")) {
            // The left border line lies over the picture's first column; the second shows the page.
            EXPECT_EQ(page.GetPixel(pic.left + 1, pic.top + 1), TColor::White) << "transparent column keeps the page";
        }
        // The right and bottom of the rectangle lie just outside the picture, so this pixel is the
        // first of the right border, or bare page when the border is 0. The check below it, B
        // pixels further on, is past the border and must be page colour.
        EXPECT_EQ(page.GetPixel(pic.right, pic.top), B ? (c.anchor ? TColor() : TColor(0, 0, 255)) : TColor::White)
            << "the border in the page's text colour (link colour in a link)";
        EXPECT_EQ(page.GetPixel(pic.right + B, pic.top), TColor::White);
    }
}

// A transparent picture painted through clip rectangles, strip by strip as a window paints its
// update rectangles, gives the pixels of painting it whole; a picture shown far larger than the
// page paints only what the page holds. Its first row: transparent, opaque, transparent, opaque.
TEST_F(ImageTest, TransparentPicturePaintsOnlyWithinTheClip)
{
    TRawGif gif;
    gif.screen_width = gif.width = 4;
    gif.screen_height = gif.height = 3;
    gif.colours = { { 200, 10, 10 }, { 0, 0, 0 } };
    gif.transparent = 1;
    // Transparent pixels are scattered over all three rows, so a strip that starts at the wrong
    // source row or column yields a different pattern.
    gif.indices = { 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0 };
    const std::string file = dir.Write("t.gif", gif.Write());
    // Paints the image on a fresh green page in horizontal strips of the given height; a height of
    // 40 is the whole page in one pass. Returns the page for comparison.
    auto paint = [&](TStorageObjectImage& image, int strip, int x = 3) {
        TSize size = image.GetSize();
        image.SetPieceSize(size.cx, size.cy);
        TBitmap page(60, 40);
        TMemoryDC dc(page);
        dc.FillRect(TRect(0, 0, 60, 40), TBrush(TColor(0, 128, 0)));
        for (int top = 0; top < 40; top += strip) {
            // Clip rectangles are intersected, so without saving and restoring the context the
            // second strip would meet the first and leave nothing to paint. The position is set
            // anew for each strip because Paint moves it on.
            const int saved = dc.SaveDC();
            dc.IntersectClipRect(TRect(0, top, 60, top + strip));
            dc.MoveTo(x, 0);
            image.Paint(dc, TRect(0, 0, 60, 40));
            dc.RestoreDC(saved);
        }
        return page;
    };
    auto stretched = MakeImage(file);
    // Neither size is a multiple of the 4 by 3 source (37 / 4 = 9.25), so the source pixels end
    // between strip edges and rounding that depends on the clip would show.
    stretched->SetWidth(37), stretched->SetHeight(29);
    const TBitmap whole = paint(*stretched, 40);
    // The picture starts at x 3 + 2 and y 1 + 2 because of the default border, so this is its last
    // pixel, at (41, 31).
    EXPECT_EQ(whole.GetPixel(5 + 36, 3 + 28), TColor(200, 10, 10));
    // Heights of 1, 7 and 13 cut the source rows at different places, and the last two leave a
    // short strip at the bottom of the page.
    for (int strip : { 1, 7, 13 }) {
        SCOPED_TRACE(strip);
        EXPECT_TRUE(paint(*stretched, strip) == whole);
    }

    auto huge = MakeImage(file);
    huge->SetBorder(0), huge->SetWidth(30000), huge->SetHeight(30000);
    // Each source column is 30000 / 4 = 7500 wide. Starting at x = 20 - 7500 puts the end of the
    // first column at page x 20, so x 10 lies in the transparent column and x 30 in the opaque
    // one. Rows are 10000 high, so y 20 is still in the first row.
    const TBitmap corner = paint(*huge, 40, 20 - 30000 / 4);
    // The page shows where the first and second columns of the picture's first row meet.
    EXPECT_EQ(corner.GetPixel(10, 20), TColor(0, 128, 0));
    EXPECT_EQ(corner.GetPixel(30, 20), TColor(200, 10, 10));
}

TEST_F(ImageTest, AlignmentCommandsStoreTheirCodeAndLayTheTextOutAgain)
{
    // Pairs each menu command with the alignment code it stores. The default comes last, so that
    // it has a 9 to turn back to 0.
    struct Case {
        void (TStorageObjectImage::*command)();
        int code;
    } cases[] = {
        { &TStorageObjectImage::AlignTop, 1 }, { &TStorageObjectImage::AlignMiddle, 2 },
        { &TStorageObjectImage::AlignBottom, 3 }, { &TStorageObjectImage::AlignLeft, 4 },
        { &TStorageObjectImage::AlignRight, 5 }, { &TStorageObjectImage::AlignTextTop, 6 },
        { &TStorageObjectImage::AlignAbsMiddle, 7 }, { &TStorageObjectImage::AlignBaseline, 8 },
        { &TStorageObjectImage::AlignAbsBottom, 9 }, { &TStorageObjectImage::AlignDefault, 0 },
    };
    auto image = MakeImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        int before = container->relayouts;
        (image.get()->*c.command)();
        EXPECT_EQ(image->GetAlign(), c.code);
        EXPECT_EQ(container->relayouts, before + 1);
    }
    // In a table cell the whole view is refreshed instead.
    auto* cell = Add<TRelayoutCounter>(root(), ElementKind::Cell);
    // A second text whose parent is a cell. The cell counts relayouts too, which shows that the
    // image does not ask it for one but marks the view instead.
    auto* cell_text = Add<TBox>(cell, ElementKind::Text);
    TStorageObjectImage in_cell(cell_text, &view);
    // Cleared first, so that the flag seen below comes from this command alone.
    view.relayout_pending = false;
    in_cell.AlignTop();
    EXPECT_EQ(cell->relayouts, 0);
    EXPECT_TRUE(view.relayout_pending);
}

// The menu has five entries: properties, separator, resize, separator, delete. Kinds with a custom
// picture get a sixth for editing it. Rules send another properties command than the other kinds,
// and the plain bullet is worded like a plain image.
TEST_F(ImageTest, ContextMenuOfEachKindSendsTheChosenCommandToTheView)
{
    struct Case {
        TImageKind kind;
        const char* properties;
        int properties_id;
        const char* remove;
        const char* last; // null: none
        int last_id;
    } cases[] = {
        { ikCounter, "Edit Counter Properties...", 10400, "Delete this counter", nullptr, 0 },
        { ikFancyRule, "Edit Rule Properties...", 30405, "Delete this library rule", nullptr, 0 },
        { ikCustomRule, "Edit Rule Properties...", 30405, "Delete this custom rule", "Edit custom rule image...", 30450 },
        { ikFancyButton, "Edit Button Properties...", 10400, "Delete this library button", nullptr, 0 },
        { ikCustomButton, "Edit Button Properties...", 10400, "Delete this custom button", "Edit custom button image...", 30460 },
        { ikPlainHeading, "Edit Heading Properties...", 10400, "Delete this heading", nullptr, 0 },
        { ikCustomHeading, "Edit Heading Properties...", 10400, "Delete this custom heading", "Edit custom heading image...", 30470 },
        { ikFancyBullet, "Edit Bullet Properties...", 10400, "Delete this library bullet", nullptr, 0 },
        { ikCustomBullet, "Edit Bullet Properties...", 10400, "Delete this custom bullet", "Edit custom bulletimage...", 30480 },
        { ikPlain, "Edit Image Properties...", 10400, "Delete this image", nullptr, 0 },
        { ikPlainBullet, "Edit Image Properties...", 10400, "Delete this image", nullptr, 0 },
    };
    view.scroll = { 5, 20 };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        THeadlessBackend::Instance().Reset();
        view.commands.clear();
        // The choice has to be scripted after the reset and before the click, because the menu is
        // answered while EvRButtonDown runs.
        THeadlessBackend::Instance().ScriptMenuChoices({ ImageCommand::DeleteInline });
        auto image = MakeImage();
        image->SetImageKind(c.kind);
        // The click arrives in page coordinates; the menu must open at 50 - 5, 60 - 20 in the
        // window.
        EXPECT_TRUE(image->EvRButtonDown(0, TPoint(50, 60)));
        ASSERT_EQ(THeadlessBackend::Instance().Menus().size(), 1u);
        const TPopupMenuRecord& menu = THeadlessBackend::Instance().Menus()[0];
        EXPECT_EQ(menu.point, TPoint(45, 40)) << "window coordinates: the scroll position taken off";
        EXPECT_TRUE(menu.flags & TPM_RIGHTBUTTON);
        ASSERT_EQ(menu.items.size(), c.last ? 6u : 5u);
        EXPECT_EQ(menu.items[0].text, c.properties);
        EXPECT_EQ(menu.items[0].id, c.properties_id);
        EXPECT_EQ(menu.items[1].flags, MF_SEPARATOR);
        EXPECT_EQ(menu.items[2].text, "Resize...");
        EXPECT_EQ(menu.items[2].id, 103);
        EXPECT_EQ(menu.items[3].flags, MF_SEPARATOR);
        EXPECT_EQ(menu.items[4].text, c.remove);
        EXPECT_EQ(menu.items[4].id, 10415);
        if (c.last) {
            EXPECT_EQ(menu.items[5].text, c.last);
            EXPECT_EQ(menu.items[5].id, c.last_id);
        }
        // Comparing the whole list shows that the chosen command was sent exactly once and nothing
        // else with it.
        EXPECT_EQ(view.commands, std::vector<int> { ImageCommand::DeleteInline });
        EXPECT_EQ(text->GetCurrent(), image.get()) << "the image became current in its text";
    }
}

TEST_F(ImageTest, PropertiesOnOkStoreTheDefaultsAndReloadANewPicture)
{
    MakeFolders(dir.File("buttons"));
    settings.SetString(AppKey::ButtonsFolder, dir.File("buttons"));
    const std::string before = CurrentFolder();
    const std::string small = Picture("small.png", 3, 2), big = Picture("buttons/Big.png", 9, 7);
    auto image = MakeImage(small);
    image->SetImageKind(ikFancyButton);
    // Loads the small picture first, so that the 9 by 7 size seen after the dialog can come from
    // nothing but a reload.
    image->GetSize();
    std::string folder_during;
    // Stands in for the user's work in the dialog: it runs while the dialog is open, and so can
    // see the folder that is current at that time.
    image_dialogs.edit = [&](TStorageObjectImage& i) {
        folder_during = CurrentFolder();
        i.GetURL().SetPath(big);
        i.SetAlign(ImageAlign::Middle), i.SetBorder(0), i.SetVSpace(4), i.SetHSpace(6);
    };
    EXPECT_TRUE(image->EditProperties());
    EXPECT_EQ(folder_during, dir.File("buttons/")) << "the kind's picture folder";
    EXPECT_EQ(CurrentFolder(), before);
    EXPECT_EQ(image->GetPiece().GetNaturalSize(), TSize(9, 7));
    EXPECT_EQ(image->GetPath(), big) << "the path as chosen, case kept";
    EXPECT_EQ(container->relayouts, 1);
    EXPECT_EQ(AppData.GetInt(AppKey::ImageAlignment), 2);
    EXPECT_EQ(AppData.GetInt(AppKey::ImageBorder), 0);
    EXPECT_EQ(AppData.GetInt(AppKey::ImageVSpace), 4);
    EXPECT_EQ(AppData.GetInt(AppKey::ImageHSpace), 6);

    // Unchanged values lay nothing out; Cancel changes nothing.
    image_dialogs.edit = nullptr;
    EXPECT_TRUE(image->EditProperties());
    EXPECT_EQ(container->relayouts, 1);
    image_dialogs.answer = IDCANCEL;
    image_dialogs.edit = [](TStorageObjectImage& i) { i.SetAlign(ImageAlign::Top); };
    // A stored 3 differs from both the 2 saved earlier and the 1 the cancelled dialog picks, so a
    // write of either would be noticed.
    settings.SetInt(AppKey::ImageAlignment, 3);
    EXPECT_FALSE(image->EditProperties());
    EXPECT_EQ(AppData.GetInt(AppKey::ImageAlignment), 3);
    EXPECT_EQ(container->relayouts, 1);
}

// A double click on a rule still counts as handled, although no property sheet opens; the two
// results are independent.
TEST_F(ImageTest, RulePicturesOpenNoProperties)
{
    for (TImageKind kind : { ikFancyRule, ikCustomRule }) {
        SCOPED_TRACE(kind);
        auto image = MakeImage();
        image->SetImageKind(kind);
        EXPECT_FALSE(image->EditProperties());
        EXPECT_TRUE(image->EvLButtonDblClk(0, TPoint()));
    }
    EXPECT_EQ(image_dialogs.sheets_opened, 0);
}

TEST_F(ImageTest, LinkCheckAsksAboutMissingLocalPictures)
{
    struct Case {
        const char* name;
        std::string link;
        bool collect;
        int answer;  // scripted answer to the question; 0: none expected
        // True when the check is to end at this image. Answering No goes on to the next link;
        // Cancel ends the check, and so does Yes, which opens the properties first.
        bool stops;
    } cases[] = {
        { "collecting pass", dir.File("gone.gif"), true, 0, false },
        { "remote", "http://www.example.com/a.gif", false, 0, false },
        { "no link", "", false, 0, false },
        { "picture there", Picture("here.png"), false, 0, false },
        { "missing, kept", dir.File("gone.gif"), false, IDNO, false },
        { "missing, cancelled", dir.File("gone.gif"), false, IDCANCEL, true },
        { "missing, edited", dir.File("gone.gif"), false, IDYES, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THeadlessBackend::Instance().Reset();
        // This counter belongs to the fixture's dialogs and not to the backend, so it is set back
        // by hand for each case.
        image_dialogs.sheets_opened = 0;
        auto image = MakeImage(c.link);
        if (c.answer)
            THeadlessBackend::Instance().ScriptAnswers({ c.answer });
        std::string targets;
        EXPECT_EQ(image->ValidateLinks(targets, c.collect), c.stops);
        ASSERT_EQ(boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes()[0].caption, "Link Warning");
            EXPECT_EQ(text->GetCurrent(), image.get());
        }
        EXPECT_EQ(image_dialogs.sheets_opened, c.answer == IDYES ? 1 : 0);
    }
}

TEST_F(ImageTest, ResizeTracksAFrameAndTakesItsSize)
{
    struct TStep {
        enum { Move, Key, Up } what;
        // Mouse key flags for Move, the virtual key code for Key, unused for Up.
        unsigned keys_or_key;
        TPoint point;
        const char* status; // after the step; null: not checked
    };
    struct Case {
        const char* name;
        // The frame's origin is at window (100, 50), and a pointer at (140, 90) makes it 40 by 40.
        // The picture is twice as wide as high: with Shift a height of 70 - 50 = 20 gives width
        // 40, with Ctrl a width of 130 - 100 = 30 gives height 15. Left of or above the origin,
        // both sides stay at 10.
        std::vector<TStep> steps;
        TSize size; // the image's WIDTH and HEIGHT afterwards (60 by 30: cancelled)
    } cases[] = {
        { "free drag, released", { { TStep::Move, 0, { 140, 90 }, "x:0100  y:0050  cx:0040  cy:0040" }, { TStep::Up, 0, {}, nullptr } }, { 40, 40 } },
        { "never below 10 pixels", { { TStep::Move, 0, { 20, 10 }, "x:0100  y:0050  cx:0010  cy:0010" }, { TStep::Key, VK_RETURN, {}, nullptr } }, { 10, 10 } },
        { "Shift keeps the ratio from the height", { { TStep::Move, MK_SHIFT, { 300, 70 }, "x:0100  y:0050  cx:0040  cy:0020" }, { TStep::Up, 0, {}, nullptr } }, { 40, 20 } },
        { "Ctrl keeps the ratio from the width", { { TStep::Move, MK_CONTROL, { 130, 300 }, "x:0100  y:0050  cx:0030  cy:0015" }, { TStep::Up, 0, {}, nullptr } }, { 30, 15 } },
        { "Esc cancels", { { TStep::Move, 0, { 140, 90 }, nullptr }, { TStep::Key, VK_ESCAPE, {}, nullptr } }, { 60, 30 } },
        { "Shift and Ctrl cancel", { { TStep::Move, MK_SHIFT | MK_CONTROL, { 140, 90 }, nullptr } }, { 60, 30 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MakeImage(Picture("p.png", 60, 30));
        image->SetBorder(0), image->SetWidth(60), image->SetHeight(30);
        EXPECT_EQ(image->GetSize(), TSize(60, 32));
        // The piece lies at (100, 58) on the page; the window is scrolled 10 pixels down, and the
        // picture fills the piece but for its top 2 pixels.
        image->SetPieceRect(TRect(100, 58, 160, 90));
        view.scroll = { 0, 10 };
        const int relayouts = container->relayouts;
        image->ResizeImage();
        ASSERT_TRUE(view.tracker);
        EXPECT_EQ(view.pointer, TPoint(160, 80)) << "the pointer on the picture's bottom-right corner";
        bool tracking = true;
        for (const TStep& step : c.steps) {
            // Each tracker call returns whether tracking goes on, so only the last step of a row
            // may end it. Checking here keeps a step from being sent to a tracker that has
            // finished.
            ASSERT_TRUE(tracking) << "the tracking ended too early";
            TMouseTracker& t = *view.tracker;
            switch (step.what) {
            case TStep::Move: tracking = t.EvMouseMove(step.keys_or_key, step.point); break;
            case TStep::Key: tracking = t.EvKeyDown(step.keys_or_key); break;
            default: tracking = t.EvButtonUp(step.point); break;
            }
            if (step.status) {
                EXPECT_EQ(status.GetText(), step.status);
            }
        }
        EXPECT_FALSE(tracking) << "the tracking ended";
        // The end of tracking, whether accepted or cancelled, overwrites the coordinates in the
        // status line with 40 blanks.
        EXPECT_EQ(status.GetText(), std::string(40, ' '));
        EXPECT_EQ(TSize(image->GetWidth(), image->GetHeight()), c.size);
        // Cancelled rows end at the starting 60 by 30 and must not lay the text out again; an
        // accepted size does so once.
        EXPECT_EQ(container->relayouts, relayouts + (c.size == TSize(60, 30) ? 0 : 1));
        // Every frame drawn was erased again.
        EXPECT_FALSE(view.buffer.GetUnshownRegion().IsEmpty());
        TClientDC window(view.buffer);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(window.GetPixel(x, y), TColor::White) << x << "," << y;
    }
}

TEST_F(ImageTest, HeadingAndButtonMakersReplaceThePicture)
{
    // Plays the two picture makers: records the arguments it was called with, and hands a new
    // picture and text back through the reference parameters. A nonzero answer means accepted, 0
    // refused.
    struct TMakers : TPictureMakers {
        int InsertHeading(std::string& path, std::string& text, int style, int options) override
        {
            seen = path + "|" + text + "|" + std::to_string(style) + std::to_string(options);
            path = result_path;
            text = "New heading";
            return answer;
        }
        int InsertHotButton(std::string& name, std::string& text, const std::string& folder, int style) override
        {
            seen = name + "|" + text + "|" + folder + "|" + std::to_string(style);
            name = "Go Button.png";
            text = "Go";
            return answer;
        }
        std::string seen, result_path;
        int answer = 1;
    } makers;
    // Registers a pointer to a local object, so it has to be taken out again before the test
    // returns.
    SetPictureMakers(&makers);
    MakeFolders(dir.File("Headings"));
    MakeFolders(dir.File("Buttons"));
    settings.SetString(AppKey::HeadingsFolder, dir.File("Headings"));
    settings.SetString(AppKey::ButtonsFolder, dir.File("Buttons"));
    // The files named by the fake makers must really exist, since the image loads the new picture
    // and its size is checked.
    makers.result_path = Picture("Headings/Title.png", 12, 5);
    Picture("Buttons/Go Button.png", 7, 7);

    auto heading = MakeImage(Picture("old.png"));
    heading->SetImageKind(ikCustomHeading);
    heading->GetAltText() = "Old";
    heading->ReplaceFromImageFolder();
    // The heading maker is given the full path of the present picture, the button maker below just
    // the file name with the buttons folder apart. The trailing digits are style and options, both
    // 0 for the heading, and style 2 for the button.
    EXPECT_EQ(makers.seen, dir.File("old.png") + "|Old|00");
    EXPECT_EQ(heading->GetPath(), dir.File("Headings/Title.png"));
    EXPECT_EQ(heading->GetAltText(), "New heading");
    EXPECT_EQ(heading->GetPiece().GetNaturalSize(), TSize(12, 5));

    auto button = MakeImage(Picture("old.png"));
    button->SetImageKind(ikCustomButton);
    button->ReplaceFromImageFolderAlt();
    EXPECT_EQ(makers.seen, "old.png||" + dir.File("Buttons/") + "|2");
    // The button maker returns a bare file name, which the image joins to the buttons folder.
    EXPECT_EQ(button->GetPath(), dir.File("Buttons/Go Button.png"));
    EXPECT_EQ(button->GetAltText(), "Go");
    EXPECT_EQ(container->relayouts, 2);

    // Even when refusing, the fake fills in the same name and text, so the relayout count staying
    // at 2 is what shows that its results were not taken up.
    makers.answer = 0;
    button->ReplaceFromImageFolderAlt();
    EXPECT_EQ(button->GetPath(), dir.File("Buttons/Go Button.png"));
    EXPECT_EQ(container->relayouts, 2);
    SetPictureMakers(nullptr);
}

TEST_F(ImageTest, ClipboardCopyKeepsTheValuesAndHasNoParent)
{
    auto image = MakeImage("/pics/a.gif");
    image->SetImageKind(ikFancyBullet);
    image->GetAltText() = "dot";
    image->SetAlign(4), image->SetBorder(1), image->SetWidth(5), image->SetHeight(6), image->SetVSpace(7), image->SetHSpace(8);
    image->SetShownSize(5, 8);
    image->SetImageFlagA(ImageAnchor::Link);
    image->SetIsMap(1);
    image->GetExtraAttributes() = "ID = \"x\"";
    // Declared before the copy, and so destroyed after it: the copy keeps a pointer to this view.
    TTestView other;
    TStorageObjectImage copy(*image, &other);
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetView(), &other);
    EXPECT_EQ(copy.GetImageKind(), ikFancyBullet);
    EXPECT_EQ(copy.GetPath(), "/pics/a.gif");
    EXPECT_EQ(copy.GetAltText(), "dot");
    EXPECT_EQ(copy.GetShownSize(), TSize(5, 8));
    EXPECT_EQ(copy.GetImageFlagA(), ImageAnchor::Link);
    EXPECT_EQ(copy.GetExtraAttributes(), "ID = \"x\"");
    // Equal markup covers the values not read one by one above: alignment, border, sizes, spacing
    // and the is-map flag.
    EXPECT_EQ(Write(copy, "/").html, Write(*image, "/").html);
    // The copy needs a piece of its own that names the copy as owner; one shared with the original
    // would still point back to the original.
    EXPECT_NE(&copy.GetPiece(), &image->GetPiece());
    EXPECT_EQ(copy.GetPiece().GetOwner(), &copy);
}

TEST_F(ImageTest, ACounterLeavingThePageIsCountedOff)
{
    // The view's count is raised by hand here, and destroying an image of the counter kind takes
    // one off again. The second half shows that destroying a plain image leaves the count alone.
    view.AddCounter();
    auto counter = MakeImage();
    counter->SetImageKind(ikCounter);
    counter.reset();
    EXPECT_EQ(view.GetCounterCount(), 0);
    auto image = MakeImage();
    view.AddCounter();
    image.reset();
    EXPECT_EQ(view.GetCounterCount(), 1);
}

TEST_F(ImageTest, ClicksMakeTheImageCurrentInItsText)
{
    auto image = MakeImage();
    EXPECT_TRUE(image->EvLButtonDown(0, TPoint()));
    EXPECT_EQ(text->GetCurrent(), image.get());
    EXPECT_EQ(view.root->GetActiveLayout(), container);
    EXPECT_EQ(image->GetPiece().GetCursor(), ArrowCursorId);
    // During a move the image under the pointer makes itself the drop target on mouse movement,
    // while its cursor stays the arrow. The move is ended before the image goes away.
    app.StartMove(image.get());
    EXPECT_EQ(image->GetPiece().GetCursor(), ArrowCursorId) << "also while moving";
    EXPECT_TRUE(image->EvMouseMove(0, TPoint()));
    EXPECT_EQ(app.target, image.get());
    app.EndMove();
}
