// Painting compared with golden pictures in tests/drawing/golden/. With VEXU_REBASELINE=1 the
// pictures are written anew; on a difference the actual picture is written beside the expected
// one as <name>-actual.png.
#include <gtest/gtest.h>

#include "platform/dc.h"
#include "tests/support/golden.h"

namespace {

void ExpectGolden(const TBitmap& actual, const std::string& name)
{
    ::ExpectGolden(actual, "tests/drawing/golden", name);
}

TEST(Golden, Primitives)
{
    TBitmap b(96, 64);
    TMemoryDC dc(b);
    dc.FillRect(TRect(0, 0, 96, 64), TBrush(TColor::White));
    // Lines in every direction from one centre.
    dc.SelectObject(TPen(TColor(0, 0, 128)));
    const TPoint ends[] = { { 30, 16 }, { 30, 2 }, { 16, 2 }, { 2, 2 }, { 2, 16 }, { 2, 30 }, { 16, 30 }, { 30, 30 }, { 24, 4 } };
    for (const TPoint& p : ends) {
        dc.MoveTo(16, 16);
        dc.LineTo(p);
    }
    // A filled rectangle, a frame, an ellipse with a wide pen, a dashed outline.
    dc.SelectObject(TPen(TColor::LtRed));
    dc.SelectObject(TBrush(TColor(0x33, 0x66, 0xFF)));
    dc.Rectangle(36, 2, 60, 20);
    dc.FrameRect(TRect(64, 2, 94, 20), TBrush(TColor::Black));
    dc.SelectObject(TPen(TColor(0, 128, 0), 2, PS_INSIDEFRAME));
    dc.SelectObject(TBrush(TColor(255, 255, 0)));
    dc.Ellipse(66, 4, 92, 18);
    dc.SelectObject(TPen(TColor::Black, 1, PS_DOT));
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(36, 24, 60, 36);
    // The paragraph mark: a ten-point polygon.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectObject(TBrush(TColor(0, 128, 128)));
    const TPoint mark[] = { { 5, 7 }, { 9, 3 }, { 9, 7 }, { 20, 7 }, { 20, 2 }, { 22, 2 }, { 22, 9 }, { 9, 9 }, { 9, 12 }, { 5, 8 } };
    TPoint moved[10];
    for (int i = 0; i < 10; ++i)
        moved[i] = mark[i].OffsetBy(64, 24);
    dc.Polygon(moved, 10);
    // Pixels, and an inverted rectangle over white, blue and red.
    for (int i = 0; i < 8; ++i)
        dc.SetPixel(4 + 2 * i, 40, TColor::Black);
    dc.FillRect(TRect(4, 44, 20, 60), TBrush(TColor(0x33, 0x66, 0xFF)));
    dc.FillRect(TRect(20, 44, 36, 60), TBrush(TColor::LtRed));
    dc.InvertRect(TRect(12, 48, 44, 56));
    // A raised bevel, as buttons and rules draw it.
    dc.SelectStockObject(WHITE_PEN);
    dc.MoveTo(50, 59);
    dc.LineTo(50, 42);
    dc.LineTo(90, 42);
    dc.SelectObject(TPen(TColor::Gray));
    dc.LineTo(90, 59);
    dc.LineTo(50, 59);
    ExpectGolden(b, "primitives");
}

TEST(Golden, MaskedBlit)
{
    // A 12 x 12 picture with a white-is-transparent mask (a diamond is opaque), drawn twice its
    // size over a striped background the way pictures are drawn transparently.
    TBitmap picture(12, 12), mask(12, 12);
    {
        TMemoryDC p(picture), m(mask);
        m.FillRect(TRect(0, 0, 12, 12), TBrush(TColor::White));
        m.SelectStockObject(BLACK_PEN);
        m.SelectStockObject(BLACK_BRUSH);
        const TPoint diamond[] = { { 6, 0 }, { 11, 6 }, { 6, 11 }, { 0, 6 } };
        m.Polygon(diamond, 4);
        for (int y = 0; y < 12; ++y)
            p.FillRect(TRect(0, y, 12, y + 1), TBrush(TColor(20 * y, 255 - 20 * y, 128)));
    }
    TBitmap target(40, 32);
    TMemoryDC screen(target);
    for (int x = 0; x < 40; x += 4)
        screen.FillRect(TRect(x, 0, x + 2, 32), TBrush(TColor(200, 200, 255)));
    screen.FillRect(TRect(0, 0, 40, 2), TBrush(TColor::Black));

    TRect r(0, 0, 24, 24);
    TBitmap scratch(screen, r.Width(), r.Height());
    TMemoryDC scratchDC(scratch);
    scratchDC.BitBlt(r, screen, TPoint(8, 4));  // the screen's pixels under the picture
    TMemoryDC pictureDC(picture), maskDC(mask);
    scratchDC.StretchBlt(r, maskDC, TRect(0, 0, 12, 12), SRCAND);
    TBitmap inverted(screen, r.Width(), r.Height()), painted(screen, r.Width(), r.Height());
    TMemoryDC invertedDC(inverted), paintedDC(painted);
    invertedDC.StretchBlt(r, maskDC, TRect(0, 0, 12, 12), NOTSRCCOPY);
    paintedDC.StretchBlt(r, pictureDC, TRect(0, 0, 12, 12), SRCCOPY);
    paintedDC.BitBlt(r, invertedDC, TPoint(0, 0), SRCAND);
    scratchDC.BitBlt(r, paintedDC, TPoint(0, 0), SRCPAINT);
    screen.BitBlt(TRect(8, 4, 32, 28), scratchDC, TPoint(0, 0));
    ExpectGolden(target, "masked-blit");
    EXPECT_EQ(target.GetPixel(8, 4), TColor(200, 200, 255));  // transparent corner keeps the screen
    EXPECT_EQ(target.GetPixel(20, 16), TColor(120, 135, 128)); // opaque centre shows the picture
}

TEST(Golden, MixedStyleText)
{
    TBitmap b(300, 44);
    TMemoryDC dc(b);
    dc.FillRect(TRect(0, 0, 300, 44), TBrush(TColor::White));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE | TA_UPDATECP);
    dc.MoveTo(4, 16);
    struct { int weight; bool italic, underline, strike; const char* face; TColor color; const char* text; } runs[] = {
        { FW_NORMAL, false, false, false, "Times New Roman", TColor::Black, "Plain " },
        { FW_BOLD, false, false, false, "Times New Roman", TColor::Black, "bold " },
        { FW_NORMAL, true, false, false, "Times New Roman", TColor::Black, "italic " },
        { FW_NORMAL, false, true, false, "Times New Roman", TColor(0, 0, 255), "link" },
        { FW_NORMAL, false, false, false, "Times New Roman", TColor::Black, " " },
        { FW_NORMAL, false, false, true, "Times New Roman", TColor::Black, "struck" },
        { FW_NORMAL, false, false, false, "Courier New", TColor::Black, " code" },
    };
    for (const auto& run : runs) {
        dc.SelectObject(TFont(run.face, -16, run.weight, run.italic, run.underline, run.strike));
        dc.SetTextColor(run.color);
        dc.TextOut(0, 0, run.text);
    }
    // Second line: Windows-1252 punctuation, a synthesised bold, white on black, a heading size.
    dc.MoveTo(4, 38);
    dc.SelectObject(TFont("Times New Roman", -16));
    dc.SetTextColor(TColor::Black);
    dc.TextOut(0, 0, "\x80 \x85 \x91x\x92 \x93y\x94 \x96 \x97 \x99 \xE9 ");
    dc.SelectObject(TFont("DejaVu Serif", -13, FW_BOLD));
    dc.TextOut(0, 0, "fake bold ");
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(TColor::Black);
    dc.SetTextColor(TColor::White);
    dc.SelectObject(TFont("Times New Roman", -22, FW_BOLD));
    dc.TextOut(0, 0, "Sel");
    ExpectGolden(b, "mixed-text");
}

} // namespace
