// Fonts: which file stands for a Windows face, GDI text metrics, the hinted integer widths, text
// output placement, and that the user's font settings change no width.
#include <gtest/gtest.h>

#include "platform/charset.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dc.h"
#include "tests/drawing/font_dump.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Font, TimesNewRoman16HasTheGdiMetricsOfLiberationSerif)
{
    TFont font("Times New Roman", -16);
    EXPECT_EQ(font.GetFileFamily(), "Liberation Serif");
    const TEXTMETRIC& tm = font.GetTextMetrics();
    // winAscent 1825 and winDescent 443 of 2048 units at 16 pixels: 14.26 and 3.46, each rounded.
    EXPECT_EQ(tm.tmAscent, 14);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmHeight, 17);
    EXPECT_EQ(tm.tmInternalLeading, 1);
    EXPECT_EQ(tm.tmExternalLeading, 1);  // hhea line gap 87 units
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_ROMAN);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set: proportional
}

TEST(Font, WindowsFacesResolveToTheirMetricCompatibleFiles)
{
    struct { const char* face; int weight; bool italic; const char* file; } cases[] = {
        { "Times New Roman", FW_NORMAL, false, "LiberationSerif-Regular.ttf" },
        { "Times New Roman", FW_BOLD, false, "LiberationSerif-Bold.ttf" },
        { "Times New Roman", FW_NORMAL, true, "LiberationSerif-Italic.ttf" },
        { "Times New Roman", FW_BOLD, true, "LiberationSerif-BoldItalic.ttf" },
        { "Courier New", FW_NORMAL, false, "LiberationMono-Regular.ttf" },
        { "Courier New", FW_BOLD, false, "LiberationMono-Bold.ttf" },
        { "MS Sans Serif", FW_NORMAL, false, "LiberationSans-Regular.ttf" },
        { "MS Sans Serif", FW_BOLD, false, "LiberationSans-Bold.ttf" },
        { "Arial", FW_NORMAL, false, "LiberationSans-Regular.ttf" },
        { "Times New Roman", FW_EXTRALIGHT, false, "LiberationSerif-Regular.ttf" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.face) + " " + std::to_string(row.weight) + (row.italic ? " italic" : ""));
        TFont font(row.face, -16, row.weight, row.italic);
        std::string path = font.GetFilePath();
        EXPECT_EQ(path.substr(path.rfind('/') + 1), row.file);
        EXPECT_FALSE(font.IsSyntheticBold());
        EXPECT_FALSE(font.IsSyntheticItalic());
    }
}

TEST(Font, HintedAdvancesOfTimesNewRoman16)
{
    // Rows 0x20 to 0x7F.
    const int expected[96] = {
        4, 5, 7, 8, 8, 13, 12, 3, 5, 5, 8, 9, 4, 5, 4, 4,
        8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 4, 4, 9, 9, 9, 7,
        15, 12, 11, 11, 12, 10, 9, 12, 12, 5, 6, 12, 10, 14, 12, 12,
        9, 12, 11, 9, 10, 12, 12, 15, 12, 12, 10, 5, 4, 5, 8, 8,
        5, 7, 8, 7, 8, 7, 5, 8, 8, 4, 4, 8, 4, 12, 8, 8,
        8, 8, 5, 6, 4, 8, 8, 12, 8, 8, 7, 8, 3, 8, 9, 12,
    };
    TFont font("Times New Roman", -16);
    for (int c = 0x20; c < 0x80; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(font.GetCharWidth(uint8_t(c)), expected[c - 0x20]);
    }
    // Bytes without a glyph take the width of the missing-glyph box; the five the set leaves
    // undefined show nothing and take no room.
    for (int c : { 0x01, 0x7F })
        EXPECT_EQ(font.GetCharWidth(uint8_t(c)), 12) << c;
    for (int c : { 0x81, 0x8D, 0x8F, 0x90, 0x9D })
        EXPECT_EQ(font.GetCharWidth(uint8_t(c)), 0) << c;
    EXPECT_EQ(font.GetTextWidth("Tan"), 10 + 7 + 8);

    TFont courier("Courier New", -16);
    for (int c = 0; c < 256; ++c)
        ASSERT_EQ(courier.GetCharWidth(uint8_t(c)), c >= 0x20 && Cp1252ToUnicode(uint8_t(c)) == 0 ? 0 : 10) << c;
}

TEST(Font, HeightsAndFaceNames)
{
    // A positive height is the cell height (ascent + descent).
    TFont cell("Times New Roman", 17);
    EXPECT_EQ(cell.GetTextMetrics().tmHeight, 17);
    EXPECT_EQ(cell.GetCharWidth('A'), TFont("Times New Roman", -16).GetCharWidth('A'));
    EXPECT_EQ(TFont("Times New Roman", 18).GetTextMetrics().tmHeight, 17);  // the largest that fits
    // Wild heights neither fail nor exhaust memory.
    for (int height : { 0, 1, -1, 2000000000, -2000000000 }) {
        SCOPED_TRACE(height);
        TFont font("Times New Roman", height);
        EXPECT_GT(font.GetTextMetrics().tmHeight, 0);
    }
    // At most 31 characters of a face name are kept.
    std::string longName(40, 'x');
    TFont font(longName, -16);
    EXPECT_EQ(std::strlen(font.GetLogFont().lfFaceName), 31u);
    EXPECT_FALSE(font.GetFilePath().empty());  // an unknown face still finds a file
}

TEST(Font, StylesWithoutAFileOfTheirOwnAreSynthesised)
{
    TFont regular("DejaVu Serif", -16);
    TFont bold("DejaVu Serif", -16, FW_BOLD);
    TFont italic("DejaVu Serif", -16, FW_NORMAL, true);
    EXPECT_EQ(bold.GetFilePath(), regular.GetFilePath());
    EXPECT_TRUE(bold.IsSyntheticBold());
    EXPECT_TRUE(italic.IsSyntheticItalic());
    EXPECT_FALSE(italic.IsSyntheticBold());
    // Emboldening widens every glyph by one pixel, as Windows does.
    for (uint8_t c : { 'A', 'm', ' ' })
        EXPECT_EQ(bold.GetCharWidth(c), regular.GetCharWidth(c) + 1) << c;
    EXPECT_EQ(italic.GetCharWidth('A'), regular.GetCharWidth('A'));
    EXPECT_EQ(bold.GetTextMetrics().tmWeight, FW_BOLD);
}

TEST(Font, StockFontsAndTheDefaultFontOfAContext)
{
    TMemoryDC dc;
    EXPECT_TRUE(dc.GetCurrentFont() == GetStockFont(SYSTEM_FONT));
    const TEXTMETRIC& system = GetStockFont(SYSTEM_FONT).GetTextMetrics();
    EXPECT_EQ(system.tmHeight, 16);
    EXPECT_EQ(system.tmWeight, FW_BOLD);
    const TFont& fixed = GetStockFont(SYSTEM_FIXED_FONT);
    EXPECT_EQ(fixed.GetCharWidth('i'), fixed.GetCharWidth('W'));
    EXPECT_EQ(GetStockLogFont(DEFAULT_GUI_FONT).lfHeight, -11);
    EXPECT_STREQ(GetStockLogFont(DEFAULT_GUI_FONT).lfFaceName, "MS Sans Serif");
    dc.SelectStockObject(SYSTEM_FIXED_FONT);
    EXPECT_TRUE(dc.GetCurrentFont() == fixed);
    dc.RestoreFont();
    EXPECT_TRUE(dc.GetCurrentFont() == GetStockFont(SYSTEM_FONT));
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), TColor(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), TColor(128, 128, 128));
}

TEST(Font, ContextMeasuresWithTheSelectedFont)
{
    TMemoryDC dc;
    {
        TFont font("Times New Roman", -16);
        dc.SelectObject(font);
    }  // the context keeps the font alive
    EXPECT_EQ(dc.GetTextExtent("Tan"), TSize(25, 17));
    dc.SetTextCharacterExtra(2);
    EXPECT_EQ(dc.GetTextExtent("Tan"), TSize(31, 17));
    dc.SetTextCharacterExtra(0);
    int widths[3];
    EXPECT_TRUE(dc.GetCharWidth('a', 'c', widths));
    EXPECT_EQ(widths[0], 7);
    EXPECT_EQ(widths[2], 7);
    EXPECT_FALSE(dc.GetCharWidth(250, 300, widths));
    TEXTMETRIC tm;
    EXPECT_TRUE(dc.GetTextMetrics(tm));
    EXPECT_EQ(tm.tmAscent, 14);
    EXPECT_EQ(dc.GetTextFace(), "Times New Roman");

    // Tabs: every 8 average characters, or a repeated stop, or listed stops.
    int avg8 = 8 * tm.tmAveCharWidth;
    EXPECT_EQ(dc.GetTabbedTextExtent("a\tb", 0, nullptr).cx, avg8 + 8);
    int every[] = { 30 };
    EXPECT_EQ(dc.GetTabbedTextExtent("a\tb\tc", 1, every).cx, 60 + 7);
    int stops[] = { 20, 50 };
    EXPECT_EQ(dc.GetTabbedTextExtent("a\tb\tc", 2, stops).cx, 50 + 7);
}

// The ink box of everything that is not white.
TRect InkBox(const TBitmap& b)
{
    TRect ink;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y) != TColor::White)
                ink = ink | TRect(x, y, x + 1, y + 1);
    return ink;
}

TEST(TextOutput, AlignmentOpaqueBoxAndCurrentPosition)
{
    TBitmap b(120, 60);
    TMemoryDC dc(b);
    dc.FillRect(TRect(0, 0, 120, 60), TBrush(TColor::White));
    dc.SelectObject(TFont("Times New Roman", -16));
    // An opaque background box is exactly the extent by the font's height, from the top.
    dc.SetBkColor(TColor::Black);
    dc.TextOut(10, 5, "Tan");
    EXPECT_EQ(InkBox(b), TRect(10, 5, 35, 22));

    // On the baseline the box's top moves up by the ascent; right alignment ends at x.
    dc.FillRect(TRect(0, 0, 120, 60), TBrush(TColor::White));
    dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
    dc.TextOut(40, 30, "Tan");
    EXPECT_EQ(InkBox(b), TRect(15, 16, 40, 33));

    // With TA_UPDATECP text starts at the current position and moves it.
    dc.FillRect(TRect(0, 0, 120, 60), TBrush(TColor::White));
    dc.SetTextAlign(TA_BASELINE | TA_UPDATECP);
    dc.MoveTo(5, 30);
    dc.TextOut(999, 999, "Tan");
    EXPECT_EQ(dc.GetCurrentPosition(), TPoint(30, 30));
    dc.TextOut(0, 0, "a");
    EXPECT_EQ(dc.GetCurrentPosition(), TPoint(37, 30));
    EXPECT_EQ(InkBox(b), TRect(5, 16, 37, 33));
    TSize tabbed = dc.TabbedTextOut(TPoint(0, 0), "a\ta", 0, nullptr, 37);
    EXPECT_EQ(dc.GetCurrentPosition(), TPoint(37 + tabbed.cx, 30));

    // Transparent text with a clipping rectangle draws only inside it.
    dc.FillRect(TRect(0, 0, 120, 60), TBrush(TColor::White));
    dc.SetTextAlign(TA_TOP);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TColor::LtBlue);
    TRect clip(10, 0, 20, 60);
    dc.ExtTextOut(0, 5, ETO_CLIPPED, &clip, "WWWW");
    TRect ink = InkBox(b);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(clip.Contains(ink));
    EXPECT_EQ(b.GetPixel(0, 0), TColor::White);
}

TEST(TextOutput, UnderlineAndStrikeOutSpanTheText)
{
    TBitmap b(60, 30);
    TMemoryDC dc(b);
    dc.FillRect(TRect(0, 0, 60, 30), TBrush(TColor::White));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(TFont("Times New Roman", -16, FW_NORMAL, false, true, true));
    dc.TextOut(5, 5, "  ");  // blanks: only the two lines show
    TRect ink = InkBox(b);
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.right, 13);
    EXPECT_GT(ink.Height(), 2);
    int rows = 0;
    for (int y = 0; y < 30; ++y)
        rows += b.GetPixel(8, y) == TColor::Black;
    EXPECT_GE(rows, 2);
}

// The text drawn with a font, with its underline and strike-out, as rows of pixels.
std::vector<TColor> Drawn(const TFont& font)
{
    TBitmap b(80, 40);
    TMemoryDC dc(b);
    dc.FillRect(TRect(0, 0, 80, 40), TBrush(TColor::White));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(font);
    dc.TextOut(2, 2, "Tag \xE9!");
    std::vector<TColor> pixels;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            pixels.push_back(b.GetPixel(x, y));
    return pixels;
}

TEST(Font, FontMadeAgainFromOneRecordIsItsOwnAndMeasuresAndDrawsAsTheFirst)
{
    LOGFONT plain;
    plain.lfHeight = -16;
    plain.SetFaceName("Times New Roman");
    LOGFONT lined = plain;
    lined.lfUnderline = lined.lfStrikeOut = 1;
    LOGFONT synthetic = plain;  // bold and italic from the regular file
    synthetic.SetFaceName("DejaVu Serif");
    synthetic.lfWeight = FW_BOLD;
    synthetic.lfItalic = 1;
    for (const LOGFONT& record : { plain, lined, synthetic }) {
        SCOPED_TRACE(std::string(record.lfFaceName) + (record.lfUnderline ? " lined" : ""));
        auto first = std::make_unique<TFont>(record);
        const std::vector<TColor> drawn = Drawn(*first);
        const TEXTMETRIC tm = first->GetTextMetrics();
        const std::string path = first->GetFilePath();
        TFont again(record);
        EXPECT_FALSE(again == *first);
        first.reset();  // the one made later outlives the first
        TFont third(record);
        for (const TFont* font : { &again, &third }) {
            EXPECT_EQ(std::memcmp(&font->GetTextMetrics(), &tm, sizeof tm), 0);
            EXPECT_EQ(font->GetFilePath(), path);
            EXPECT_EQ(font->IsSyntheticBold(), record.lfWeight == FW_BOLD);
            EXPECT_EQ(font->IsSyntheticItalic(), record.lfItalic != 0);
            EXPECT_EQ(std::memcmp(&font->GetLogFont(), &record, sizeof record), 0);
            EXPECT_TRUE(Drawn(*font) == drawn);
        }
    }
    // Many other fonts in between change nothing either.
    const TFont before(plain);
    for (int height = 8; height < 80; ++height)
        TFont other("Times New Roman", -height);
    TFont after(plain);
    EXPECT_EQ(after.GetTextWidth("Tag"), before.GetTextWidth("Tag"));
    EXPECT_TRUE(Drawn(after) == Drawn(before));
}

// Runs the font probe with extra environment variables and answers what it printed.
std::string RunProbe(const std::vector<std::pair<std::string, std::string>>& env)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        execl(VEXU_FONT_PROBE, VEXU_FONT_PROBE, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

TEST(Font, UserSettingsChangeNoWidth)
{
    const std::string expected = DumpFonts();
    TempDir dir;
    // What a user's fonts.conf might say: no antialiasing, no or other hinting, subpixel order.
    std::string conf = dir.Write("fonts.conf", std::string("<?xml version=\"1.0\"?>\n<fontconfig>\n<include>")
                                                   + VEXU_TEST_FONTCONFIG + "</include>\n"
                                                   "<match target=\"font\">"
                                                   "<edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>"
                                                   "<edit name=\"hinting\" mode=\"assign\"><bool>false</bool></edit>"
                                                   "<edit name=\"hintstyle\" mode=\"assign\"><const>hintnone</const></edit>"
                                                   "<edit name=\"autohint\" mode=\"assign\"><bool>true</bool></edit>"
                                                   "<edit name=\"rgba\" mode=\"assign\"><const>rgb</const></edit>"
                                                   "</match>\n</fontconfig>\n");
    // A desktop's own configuration: metric aliases for three Windows faces only, none for
    // "MS Sans Serif", and DejaVu Sans first among the sans-serif faces.
    std::string desktop = dir.Write("desktop.conf", std::string("<?xml version=\"1.0\"?>\n<fontconfig>\n")
        + "<dir>/usr/share/fonts/truetype/liberation2</dir><dir>/usr/share/fonts/truetype/dejavu</dir>"
        + "<cachedir>" + dir.File("cache") + "</cachedir>"
        + "<selectfont><rejectfont><glob>/usr/share/fonts/truetype/dejavu/*</glob></rejectfont><acceptfont>"
        + "<glob>/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf</glob><glob>/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf</glob>"
        + "</acceptfont></selectfont>"
        + "<alias binding=\"same\"><family>Times New Roman</family><accept><family>Liberation Serif</family></accept></alias>"
        + "<alias binding=\"same\"><family>Courier New</family><accept><family>Liberation Mono</family></accept></alias>"
        + "<alias binding=\"same\"><family>Arial</family><accept><family>Liberation Sans</family></accept></alias>"
        + "<alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>"
        + "<match><test qual=\"all\" name=\"family\" compare=\"not_eq\"><string>sans-serif</string></test>"
        + "<edit name=\"family\" mode=\"append_last\"><string>sans-serif</string></edit></match>\n</fontconfig>\n");
    struct { const char* what; std::vector<std::pair<std::string, std::string>> env; } cases[] = {
        { "same environment", {} },
        { "user fontconfig", { { "FONTCONFIG_FILE", conf } } },
        { "desktop fontconfig", { { "FONTCONFIG_FILE", desktop } } },
        { "FreeType properties", { { "FREETYPE_PROPERTIES", "truetype:interpreter-version=35" } } },
        { "both", { { "FONTCONFIG_FILE", conf }, { "FREETYPE_PROPERTIES", "truetype:interpreter-version=38 autofitter:warping=1" } } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(RunProbe(row.env), expected);
    }
}

} // namespace
