// The font cache: sizes, the font record of every style, reuse, victim choice and the values it
// answers for the current entry.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/dc.h"
#include "platform/tick.h"
#include "settings/app_data.h"
#include "tests/support/scoped_settings.h"
#include "text/font_builder.h"

namespace {

// Checks a font cache that turns a character style into a built font and selects it into a drawing
// context. The fixture replaces the tick source with its own counter, so each test decides how old
// an entry looks when a victim is chosen. A test first stores the cache size and initialises the
// builder, then selects styles at chosen ticks and reads back the entry index, the measures and
// the context's font. The mapping from style to font record is tested apart, without a cache or a
// context.
class FontBuilderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes before InitWith, which overwrites this setting.
        settings_.Keep(AppKey::FontCacheSize);
        SetTickSource([this] { return now_; });
    }
    void TearDown() override
    {
        // The installed lambda holds this fixture's address, and the fixture dies after its test;
        // a later tick read through it would touch a dead object.
        SetTickSource({});
    }
    void InitWith(int entries)
    {
        // The setting has to be stored before Init, which takes the number of entries from it.
        settings_.SetInt(AppKey::FontCacheSize, entries);
        builder_.Init("Times New Roman", "Courier New", -16);
    }
    // Selects a style at a given tick and answers the index of the entry made current.
    int SelectAt(uint32_t tick, const TCharData& record)
    {
        // Set before the call, because a selection stamps the entry with the tick current at that
        // moment.
        now_ = tick;
        builder_.SelectFont(dc_, record);
        return builder_.Current();
    }

    uint32_t now_ = 1000;
    TScopedSettings settings_;
    TFontBuilder builder_;
    // Declared after the builder and so destroyed before it, while the cached fonts that may be
    // selected here still exist.
    TMemoryDC dc_;
};

// Both pointers stay null, so records made here differ only in size, delta and flags.
TCharData Style(uint32_t flags, uint8_t size = 0, int8_t delta = 0) { return TCharData(nullptr, nullptr, size, delta, flags); }

TEST_F(FontBuilderTest, CacheSizeIsKeptBetween1And256)
{
    // Out-of-range settings are clamped rather than refused: 0 and -7 give one entry, 300 gives
    // 256.
    struct { int setting; int entries; } cases[] = { { 0, 1 }, { -7, 1 }, { 1, 1 }, { 12, 12 }, { 256, 256 }, { 300, 256 } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.setting);
        InitWith(row.setting);
        EXPECT_EQ(builder_.EntryCount(), row.entries);
    }
}

TEST_F(FontBuilderTest, FontRecordOfEveryStyle)
{
    // Heights are negative, so a larger font has a lower number. The delta is subtracted from the
    // base: -16 with delta 16 gives -32. An absolute size adds two per step on top: SIZE 7 in
    // heading 2 is -16 - 12 - 14 = -42. A relative +2 gives -20, but -1 gives only -15. A nonzero
    // delta also makes the font bold, so heading 5 with delta 0 stays normal. Blink overrides bold
    // with an extra light, underlined font.
    struct {
        const char* what;
        TCharData record;
        int height, weight;
        bool italic, underline, strike, fixed;
    } cases[] = {
        { "plain", Style(0), -16, FW_NORMAL, false, false, false, false },
        { "heading 1", Style(0, 0, 16), -32, FW_BOLD, false, false, false, false },
        { "heading 5", Style(0, 0, 0), -16, FW_NORMAL, false, false, false, false },
        { "heading 6", Style(0, 0, -4), -12, FW_BOLD, false, false, false, false },
        { "SIZE 3", Style(0, 131), -22, FW_NORMAL, false, false, false, false },
        { "SIZE +2", Style(0, 66), -20, FW_NORMAL, false, false, false, false },
        { "SIZE -1", Style(0, 33), -15, FW_NORMAL, false, false, false, false },
        { "SIZE 7 in heading 2", Style(0, 135, 12), -42, FW_BOLD, false, false, false, false },
        { "B", Style(CharStyle::Bold), -16, FW_BOLD, false, false, false, false },
        { "STRONG", Style(CharStyle::Strong), -16, FW_BOLD, false, false, false, false },
        { "BLINK and B", Style(CharStyle::Blink | CharStyle::Bold), -16, FW_EXTRALIGHT, false, true, false, false },
        { "BLINK in a heading", Style(CharStyle::Blink, 0, 8), -24, FW_EXTRALIGHT, false, true, false, false },
        { "I", Style(CharStyle::Italic), -16, FW_NORMAL, true, false, false, false },
        { "EM", Style(CharStyle::Emphasis), -16, FW_NORMAL, true, false, false, false },
        { "CITE", Style(CharStyle::Citation), -16, FW_NORMAL, true, false, false, false },
        { "address block", Style(CharStyle::AddressBlock), -16, FW_NORMAL, true, false, false, false },
        { "U", Style(CharStyle::Underline), -16, FW_NORMAL, false, true, false, false },
        { "S", Style(CharStyle::Strike), -16, FW_NORMAL, false, false, true, false },
        { "DEL", Style(CharStyle::Deleted), -16, FW_NORMAL, false, false, true, false },
        { "TT", Style(CharStyle::Teletype), -16, FW_NORMAL, false, false, false, true },
        { "CODE", Style(CharStyle::Code), -16, FW_NORMAL, false, false, false, true },
        { "SAMP", Style(CharStyle::Sample), -16, FW_NORMAL, false, false, false, true },
        { "KBD", Style(CharStyle::Keyboard), -16, FW_NORMAL, false, false, false, true },
        { "VAR", Style(CharStyle::Variable), -16, FW_NORMAL, false, false, false, true },
        { "DFN", Style(CharStyle::Definition), -16, FW_NORMAL, false, false, false, true },
        { "preformatted block", Style(CharStyle::PreformattedBlock), -16, FW_NORMAL, false, false, false, true },
        { "styles without a font", Style(CharStyle::Big | CharStyle::Sub | CharStyle::Quote | CharStyle::IndentedBlock | CharStyle::Selected),
          -16, FW_NORMAL, false, false, false, false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        LOGFONT lf = TFontCacheItem::MakeLogFont(row.record, "Times New Roman", "Courier New", -16);
        EXPECT_EQ(lf.lfHeight, row.height);
        EXPECT_EQ(lf.lfWeight, row.weight);
        EXPECT_EQ(lf.lfItalic != 0, row.italic);
        EXPECT_EQ(lf.lfUnderline != 0, row.underline);
        EXPECT_EQ(lf.lfStrikeOut != 0, row.strike);
        // Styles that ask for a fixed face take the second name, the rest the first.
        EXPECT_STREQ(lf.lfFaceName, row.fixed ? "Courier New" : "Times New Roman");
        EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(lf.lfOutPrecision, OUT_TT_PRECIS);
        EXPECT_EQ(lf.lfClipPrecision, CLIP_TT_ALWAYS);
        EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    }
    // A face name is cut to 31 characters.
    std::string longFace(40, 'F');
    LOGFONT lf = TFontCacheItem::MakeLogFont(Style(0), longFace, "Courier New", -16);
    // The face name field holds 32 characters including the terminating null, which leaves 31 for
    // the name.
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(31, 'F'));
}

TEST_F(FontBuilderTest, SelectingMakesTheFontCurrentAndAnswersItsMeasures)
{
    InitWith(12);
    // -1 marks that no entry is current; the measures then answer 0 instead of reading an entry.
    EXPECT_EQ(builder_.Current(), -1);
    EXPECT_EQ(builder_.Height(), 0);  // nothing selected yet
    EXPECT_EQ(builder_.CharWidth('A'), 0);
    // Set on the context before the selection, since CharExtra is expected to answer it
    // afterwards.
    dc_.SetTextCharacterExtra(3);
    EXPECT_EQ(SelectAt(1, Style(0)), 0);  // the plain style too builds entry 0 first
    EXPECT_EQ(dc_.GetCurrentFont().GetLogFont().lfHeight, -16);
    EXPECT_STREQ(dc_.GetCurrentFont().GetLogFont().lfFaceName, "Times New Roman");
    EXPECT_EQ(builder_.Height(), 18);   // text-metric height 17 + 1
    EXPECT_EQ(builder_.Descent(), 4);   // descent 3 + 1
    EXPECT_EQ(builder_.CharWidth('A'), 12);
    EXPECT_EQ(builder_.CharExtra(), 3);

    EXPECT_EQ(SelectAt(2, Style(CharStyle::Code)), 1);
    EXPECT_EQ(builder_.CharWidth('i'), 10);
    EXPECT_STREQ(dc_.GetCurrentFont().GetLogFont().lfFaceName, "Courier New");

    // The same style again, with other pointers, finds its entry without a build.
    const TFont* plainFont = builder_.Entry(0).GetFont();
    // Serves only as a non-null pointer value. No such object lives at this address, so it must
    // never be dereferenced.
    auto* somewhere = reinterpret_cast<TStorageObject*>(&now_);
    // The record differs from the one that built entry 0 only in a pointer, so pointers take no
    // part in the match.
    EXPECT_EQ(SelectAt(3, TCharData(nullptr, somewhere, 0, 0, 0)), 0);
    EXPECT_EQ(builder_.Entry(0).GetFont(), plainFont);
    EXPECT_TRUE(dc_.GetCurrentFont() == *plainFont);
    EXPECT_EQ(builder_.Entry(0).GetKey().anchor, nullptr);
    // Reuse stamps the entry too: built at tick 1, it now carries 3.
    EXPECT_EQ(builder_.Entry(0).GetLastUse(), 3u);

    // A new Init forgets every entry.
    builder_.Init("Times New Roman", "Courier New", -20);
    EXPECT_EQ(builder_.Current(), -1);
    // The same style sat in entry 1 before; after Init it is built again in the first free entry,
    // with the new base height.
    EXPECT_EQ(SelectAt(4, Style(CharStyle::Code)), 0);
    EXPECT_EQ(dc_.GetCurrentFont().GetLogFont().lfHeight, -20);
}

TEST_F(FontBuilderTest, OneEntryRebuildsAtEveryChange)
{
    // With a single entry, plain and bold push each other out at every turn.
    InitWith(1);
    std::vector<TFont> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SelectAt(10 + i, Style(i % 2 ? CharStyle::Bold : 0)), 0);
        seen.push_back(dc_.GetCurrentFont());
        EXPECT_EQ(dc_.GetCurrentFont().GetLogFont().lfWeight, i % 2 ? FW_BOLD : FW_NORMAL);
    }
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_FALSE(seen[i] == seen[i - 1]);
    // Both are plain fonts with equal records, so the comparison tells separate builds apart, not
    // just differing styles.
    EXPECT_FALSE(seen[2] == seen[0]);  // built anew, not kept
}

TEST_F(FontBuilderTest, LeastRecentlyUsedEntryIsReplaced)
{
    const TCharData a = Style(0), b = Style(CharStyle::Bold), c = Style(CharStyle::Italic);
    InitWith(2);
    SelectAt(1, a);
    SelectAt(2, b);
    EXPECT_EQ(SelectAt(3, c), 0);  // A was used earlier
    // Only the victim is overwritten; the other entry keeps its style.
    EXPECT_TRUE(builder_.Entry(0).Matches(c));
    EXPECT_TRUE(builder_.Entry(1).Matches(b));

    // Selecting A again while B is current refreshes A, so B goes next.
    InitWith(2);
    SelectAt(1, a);
    SelectAt(2, b);
    SelectAt(3, a);
    // Entry 0 was refreshed at tick 3, so entry 1, last used at 2, is now the older.
    EXPECT_EQ(SelectAt(4, c), 1);

    // Asking again for the style that is still selected refreshes nothing.
    InitWith(2);
    SelectAt(1, a);
    SelectAt(5, a);
    // Selected at 5 but still stamped 1: a style already current in the same context returns
    // without touching the entry.
    EXPECT_EQ(builder_.Entry(0).GetLastUse(), 1u);
    SelectAt(6, b);
    EXPECT_EQ(SelectAt(7, c), 0);

    // On equal ticks the lowest index goes.
    InitWith(3);
    SelectAt(9, a);
    SelectAt(9, b);
    SelectAt(9, c);
    EXPECT_EQ(SelectAt(9, Style(CharStyle::Underline)), 0);

    // Ticks are compared as unsigned numbers.
    InitWith(2);
    SelectAt(0xFFFFFFF0u, a);
    SelectAt(5, b);
    // As signed numbers 0xFFFFFFF0 would be -16 and entry 0 would go. Unsigned, 5 is the smaller,
    // so entry 1 goes although it was selected later.
    EXPECT_EQ(SelectAt(6, c), 1);
}

TEST_F(FontBuilderTest, OtherContextGetsTheCachedFontSelected)
{
    InitWith(4);
    SelectAt(1, Style(0));
    TMemoryDC other;
    EXPECT_FALSE(builder_.Entry(0).IsSelectedIn(other));
    now_ = 2;
    // Called directly because SelectAt draws on the fixture's own context.
    builder_.SelectFont(other, Style(0));
    EXPECT_EQ(builder_.Current(), 0);
    EXPECT_TRUE(builder_.Entry(0).IsSelectedIn(other));
    // The style was already current, yet the new context forces a real selection, and that stamps
    // the entry.
    EXPECT_EQ(builder_.Entry(0).GetLastUse(), 2u);
}

TEST_F(FontBuilderTest, SelectingBeforeInitDoesNothing)
{
    TFontBuilder fresh;
    fresh.SelectFont(dc_, Style(CharStyle::Bold));
    EXPECT_EQ(fresh.Current(), -1);
    EXPECT_EQ(fresh.Height(), 0);
    // A new memory context starts with the system font, and it must still be there after the
    // ignored call.
    EXPECT_TRUE(dc_.GetCurrentFont() == GetStockFont(SYSTEM_FONT));
}

} // namespace
