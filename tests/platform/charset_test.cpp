#include <gtest/gtest.h>

#include "platform/charset.h"

TEST(Charset, AsciiCaseLeavesOtherBytesAlone)
{
    EXPECT_EQ(ToUpperAscii("abc-XYZ \xE9\xFF"), "ABC-XYZ \xE9\xFF");
    EXPECT_EQ(ToLowerAscii("ABC-xyz \xC9\x8A"), "abc-xyz \xC9\x8A");
    struct Case { const char* a; const char* b; int sign; } cases[] = {
        { "Font Data", "FONT DATA", 0 },
        { "abc", "ABD", -1 },
        { "abd", "ABC", 1 },
        { "ab", "ABC", -1 },
        { "abc", "AB", 1 },
        { "", "", 0 },
        { "\xE9", "\xC9", 1 },  // only ASCII letters fold
        { "a", "\xE9", -1 },    // bytes compare unsigned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        int r = CompareNoCase(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
    }
    EXPECT_TRUE(StartsWithNoCase("HTTP://host", "http:"));
    EXPECT_FALSE(StartsWithNoCase("htt", "http:"));
    EXPECT_TRUE(EndsWithNoCase("PICTURE.GIF", ".gif"));
    EXPECT_FALSE(EndsWithNoCase("gif", ".gif"));
}

TEST(Charset, FindNoCase)
{
    constexpr size_t npos = std::string_view::npos;
    struct {
        const char* s;
        const char* what;
        size_t from, at;
    } cases[] = {
        { "<html><!doctype x>", "<!DOCTYPE", 0, 6 },
        { "aXbxc", "x", 2, 3 },
        { "abc", "abcd", 0, npos },
        { "abc", "", 3, 3 },
        { "abc", "", 4, npos },
        { "\xE9t\xE9", "\xC9", 0, npos }, // only ASCII letters fold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " / " + c.what);
        EXPECT_EQ(FindNoCase(c.s, c.what, c.from), c.at);
    }
}

TEST(Charset, TableMatchesWindows1252)
{
    struct Case { uint8_t byte; char32_t cp; } cases[] = {
        { 0x00, 0x0000 }, { 0x41, 0x0041 }, { 0x7F, 0x007F },
        { 0x80, 0x20AC }, { 0x82, 0x201A }, { 0x83, 0x0192 }, { 0x85, 0x2026 }, { 0x88, 0x02C6 },
        { 0x89, 0x2030 }, { 0x8A, 0x0160 }, { 0x8C, 0x0152 }, { 0x8E, 0x017D }, { 0x91, 0x2018 },
        { 0x94, 0x201D }, { 0x96, 0x2013 }, { 0x97, 0x2014 }, { 0x98, 0x02DC }, { 0x99, 0x2122 },
        { 0x9A, 0x0161 }, { 0x9B, 0x203A }, { 0x9C, 0x0153 }, { 0x9E, 0x017E }, { 0x9F, 0x0178 },
        { 0xA0, 0x00A0 }, { 0xE9, 0x00E9 }, { 0xFF, 0x00FF },
        { 0x81, 0 }, { 0x8D, 0 }, { 0x8F, 0 }, { 0x90, 0 }, { 0x9D, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(uint32_t(Cp1252ToUnicode(c.byte)), uint32_t(c.cp));
        if (c.cp != 0 || c.byte == 0) {
            EXPECT_EQ(UnicodeToCp1252(c.cp), c.byte);
        }
    }
    // Every defined byte comes back from its code point.
    for (int b = 0; b < 256; ++b) {
        char32_t cp = Cp1252ToUnicode(uint8_t(b));
        if (cp != 0) {
            EXPECT_EQ(UnicodeToCp1252(cp), b);
        }
    }
    for (char32_t cp : { 0x80u, 0x81u, 0x9Fu, 0x100u, 0x2028u, 0xFFFDu, 0x1F600u })
        EXPECT_EQ(UnicodeToCp1252(cp), -1) << uint32_t(cp);
}

TEST(Charset, Utf8RoundTripDropsUndefinedBytes)
{
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x80 \x93x\x94"), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    EXPECT_EQ(Cp1252ToUtf8(std::string_view("a\x81\x8D\x8F\x90\x9D" "b\0c", 9)), std::string("ab\0c", 4));
    EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8"), "caf\xE9 \x80 \x9F");
}

TEST(Charset, MalformedUtf8IsReadAsWindows1252)
{
    struct Case { std::string in; std::string out; } cases[] = {
        { "a\x80" "b", "a\x80" "b" },           // stray continuation byte
        { "\xC3", "\xC3" },                      // truncated at the end
        { "\xC3" "A", "\xC3" "A" },              // truncated before ASCII: the ASCII survives
        { "\xE2\x82", "\xE2\x82" },              // truncated three-byte sequence: each byte
        { "\xC0\xAF", "\xC0\xAF" },              // overlong "/"
        { "\xE0\x80\xAF", "\xE0\x80\xAF" },      // overlong, three bytes
        { "\xED\xA0\x80", "\xED\xA0\x80" },      // a surrogate
        { "\xF4\x90\x80\x80", "\xF4\x90\x80\x80" }, // above U+10FFFF
        { "\xFF\xFE", "\xFF\xFE" },
        // The mark byte is the undefined U+0081 unless a whole reference follows it.
        { "\x81x", "\x81&#x81;x" },
        { "\x81&hearts;", "\x81&hearts;" },
        { "\x81&amp;", "\x81&#x81;&amp;" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8ToCp1252(c.in), c.out);
    }
    // Any byte string decodes without fault.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(all)).size(), Cp1252ToUtf8(all).size() + 2);
}

// A character without a Windows-1252 byte arrives as a marked reference and leaves as itself.
TEST(Charset, CharactersBeyondTheSetAreKeptAsReferences)
{
    struct Case { std::string utf8; std::string text; } cases[] = {
        { "\xE4\xB8\xAD", "\x81&#x4E2D;" },                  // a CJK character
        { "I \xE2\x99\xA5 u", "I \x81&#x2665; u" },          // U+2665
        { "\xF0\x9F\x98\x80!", "\x81&#x1F600;!" },           // four bytes
        { "\xC2\x81", "\x81&#x81;" },                        // U+0081, the mark's own code point
        { "\xE2\x80\x94\xC3\xA9", "\x97\xE9" },              // these the set holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.text);
        EXPECT_EQ(Cp1252ToUtf8(c.text), c.utf8);
    }
    EXPECT_EQ(KeptReference(0x2665), "\x81&#x2665;");
    // Named references the page wrote come out as their characters too; a mark whose reference
    // was edited away shows nothing, and the rest stays text.
    EXPECT_EQ(Cp1252ToUtf8("\x81&hearts; \x81&NotEqualTilde; \x81&hearts \x81&amp;x;"),
              "\xE2\x99\xA5 \xE2\x89\x82\xCC\xB8 &hearts &amp;x;");
}

TEST(Charset, KeptReferenceLength)
{
    struct Case { std::string text; size_t at; size_t length; } cases[] = {
        { "\x81&hearts;", 0, 9 }, { "a\x81&#x2665;b", 1, 9 }, { "\x81&#9829;", 0, 8 },
        { "\x81&lArr;", 0, 7 }, { "\x81&larr;", 0, 7 },
        { "\x81&Hearts;", 0, 0 }, { "\x81&hearts", 0, 0 }, { "\x81 &hearts;", 0, 0 },
        { "\x81&#;", 0, 0 }, { "\x81&#x;", 0, 0 }, { "\x81&#12a;", 0, 0 }, { "\x81", 0, 0 },
        { "&hearts;", 0, 0 }, { "\x81&" + std::string(60, 'a') + ";", 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KeptReferenceLength(c.text, c.at), c.length);
    }
}

TEST(Charset, ReferenceCharacters)
{
    struct Case { const char* name; std::u32string chars; } cases[] = {
        { "hearts", U"\u2665" }, { "mdash", U"\u2014" }, { "euro", U"\u20AC" }, { "eacute", U"\u00E9" },
        { "Eacute", U"\u00C9" }, { "lArr", U"\u21D0" }, { "larr", U"\u2190" }, { "AMP", U"&" },
        { "NotEqualTilde", U"\u2242\u0338" }, { "fjlig", U"fj" }, { "CounterClockwiseContourIntegral", U"\u2233" },
        { "#65", U"A" }, { "#x41", U"A" }, { "#X41", U"A" }, { "#0065", U"A" },
        // 128-159 as Windows-1252, as browsers read them; what is no character as U+FFFD.
        { "#150", U"\u2013" }, { "#146", U"\u2019" }, { "#x80", U"\u20AC" }, { "#129", U"\u0081" },
        { "#0", U"\uFFFD" }, { "#xD800", U"\uFFFD" }, { "#x110000", U"\uFFFD" },
        { "#99999999999999999999999", U"\uFFFD" }, { "#x2665", U"\u2665" }, { "#x1F600", U"\U0001F600" },
        { "hearts;", U"" }, { "Hearts", U"" }, { "", U"" }, { "#", U"" }, { "#x", U"" }, { "#12a", U"" },
        { "#-5", U"" }, { "nosuchname", U"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ReferenceCharacters(c.name) == c.chars);
    }
}

TEST(Charset, CharsetNames)
{
    struct Case { const char* name; TPageCharset::Kind kind; } cases[] = {
        { "utf-8", TPageCharset::Utf8 }, { "UTF8", TPageCharset::Utf8 }, { "utf-16", TPageCharset::Utf8 },
        { "windows-1252", TPageCharset::Windows1252 }, { "ISO-8859-1", TPageCharset::Windows1252 },
        { "us-ascii", TPageCharset::Windows1252 }, { "latin1", TPageCharset::Windows1252 },
        { "iso-8859-2", TPageCharset::Other }, { "windows-1251", TPageCharset::Other },
        { "KOI8-R", TPageCharset::Other }, { "Shift_JIS", TPageCharset::Other },
        // Unknown, or not keeping the characters of markup: read as Windows-1252.
        { "no-such-charset", TPageCharset::Windows1252 }, { "UTF-32", TPageCharset::Windows1252 },
        { "UTF-7", TPageCharset::Windows1252 }, { "IBM037", TPageCharset::Windows1252 },
        { "", TPageCharset::Windows1252 }, { "iso 8859-2", TPageCharset::Windows1252 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharsetOfName(c.name).kind, c.kind);
    }
    EXPECT_EQ(CharsetOfName("ISO-8859-2").name, "iso-8859-2");

    TPageCharset marked;
    EXPECT_TRUE(CharsetOfMark("\xEF\xBB\xBFx", marked));
    EXPECT_EQ(marked, (TPageCharset{ TPageCharset::Utf8, "", true }));
    EXPECT_TRUE(CharsetOfMark("\xFF\xFE<\0", marked));
    EXPECT_EQ(marked.kind, TPageCharset::Utf16LE);
    EXPECT_TRUE(CharsetOfMark("\xFE\xFF\0<", marked));
    EXPECT_EQ(marked.kind, TPageCharset::Utf16BE);
    EXPECT_FALSE(CharsetOfMark("\xEF\xBB<", marked));

    EXPECT_TRUE(LooksLikeUtf8("caf\xC3\xA9"));
    EXPECT_FALSE(LooksLikeUtf8("cafe"));
    EXPECT_FALSE(LooksLikeUtf8("caf\xE9"));
    EXPECT_FALSE(LooksLikeUtf8("caf\xC3\xA9 \xE9"));
}

TEST(Charset, LongTextIsUtf8WhereverItsCharactersStand)
{
    // Long runs of ASCII before and after: a character of more than one byte, or a byte no UTF-8
    // holds, counts wherever it stands, across any eight- or thirty-two-byte boundary.
    for (size_t before = 0; before < 70; ++before) {
        SCOPED_TRACE(before);
        const std::string ascii(before, 'a'), tail(17, 'z');
        EXPECT_TRUE(LooksLikeUtf8(ascii + "\xC3\xA9" + tail));
        EXPECT_TRUE(LooksLikeUtf8(ascii + "\xE2\x82\xAC"));
        EXPECT_FALSE(LooksLikeUtf8(ascii + "\xE9" + tail));
        EXPECT_FALSE(LooksLikeUtf8(ascii + "\xC3\xA9" + tail + "\xE9"));
        EXPECT_FALSE(LooksLikeUtf8(ascii + tail));
    }
}

// A page read in its charset and written back gives its own bytes.
TEST(Charset, PagesInTheirCharsets)
{
    const TPageCharset utf8_mark{ TPageCharset::Utf8, "", true };
    struct Case { TPageCharset charset; std::string bytes; std::string text; } cases[] = {
        { {}, "caf\xE9 \x96 \x8D", "caf\xE9 \x96 \x8D" },
        { { TPageCharset::Utf8 }, "caf\xC3\xA9 \xE2\x99\xA5", "caf\xE9 \x81&#x2665;" },
        { utf8_mark, "\xEF\xBB\xBF<p>\xC3\xA9", "<p>\xE9" },
        { { TPageCharset::Utf16LE, "", true }, std::string("\xFF\xFE<\0p\0>\0\xE9\0\x65\x26", 12), "<p>\xE9\x81&#x2665;" },
        { { TPageCharset::Utf16BE, "", true }, std::string("\xFE\xFF\0<\xD8\x3D\xDE\x00", 8), "<\x81&#x1F600;" },
        { { TPageCharset::Other, "iso-8859-2" }, "\xE8" "esk\xFD", "\x81&#x10D;esk\xFD" },
        { { TPageCharset::Other, "windows-1251" }, "\xCC\xE8\xF0", "\x81&#x41C;\x81&#x438;\x81&#x440;" },
        { { TPageCharset::Other, "koi8-r" }, "\xED\xC9\xD2 <b>", "\x81&#x41C;\x81&#x438;\x81&#x440; <b>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodePage(c.bytes, c.charset), c.text);
        EXPECT_EQ(EncodePage(c.text, c.charset), c.bytes);
    }
}

TEST(Charset, WritingAPage)
{
    const TPageCharset utf8{ TPageCharset::Utf8 };
    const TPageCharset latin2{ TPageCharset::Other, "iso-8859-2" };
    struct Case { TPageCharset charset; std::string text; std::string bytes; } cases[] = {
        // Marked references: as written where the charset has no byte; a mark alone is nothing.
        { {}, "\x81&hearts; \x81&#x2665; \x81&amp; x\x81", "&hearts; &#x2665; &amp; x" },
        // What came from the charset goes back as itself; a reference the page wrote stays one.
        { utf8, "\x81&#x2665; \x81&#x10C; \x81&hearts; \x81&#9829; \x81&#x10c; \x81&mdash;",
          "\xE2\x99\xA5 \xC4\x8C &hearts; &#9829; &#x10c; &mdash;" },
        { utf8, "\x81&nvlt; \x81", "&nvlt; " },       // "<" and U+20D2 would be markup
        { utf8, "\x8D\x96", "\xC2\x8D\xE2\x80\x93" },  // an undefined byte as its control character
        { TPageCharset{ TPageCharset::Utf16LE, "", true }, "\x81&nvlt;", std::string("\xFF\xFE&\0n\0v\0l\0t\0;\0", 14) },
        // A character the charset cannot hold becomes a numeric reference.
        { latin2, "\xE9\x81&#x10D; \x81&#x2665; \x81&hearts; \x80", "\xE9\xE8 &#x2665; &hearts; &#8364;" },
        { { TPageCharset::Other, "koi8-r" }, "\xE9<", "&#233;<" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodePage(c.text, c.charset), c.bytes);
    }
    // A charset the converter knows not leaves the text on the program's own tables.
    EXPECT_EQ(EncodePage("\xE9\x81&hearts;", { TPageCharset::Other, "no-such-charset" }), "\xE9&hearts;");
    EXPECT_EQ(DecodePage("\xE9", { TPageCharset::Other, "no-such-charset" }), "\xE9");
}

// A page encoded a piece at a time, cut wherever WholeCharacters allows, gives the bytes of the
// whole: the byte-order mark once, a kept reference whole, a shifting charset's state carried over.
TEST(Charset, EncodingInPieces)
{
    const std::string japanese = "a\x81&#x65E5;\x81&#x672C;<b>\xE9\x81&#x65E5;x\x81";
    struct Case { TPageCharset charset; std::string text; std::string bytes; } cases[] = {
        { {}, "caf\xE9 \x81&hearts; \x81&#x2665; x\x81", "caf\xE9 &hearts; &#x2665; x" },
        { { TPageCharset::Utf8, "", true }, "<p>\xE9\x81&#x2665;\x81&hearts;\x81", "\xEF\xBB\xBF<p>\xC3\xA9\xE2\x99\xA5&hearts;" },
        { { TPageCharset::Utf16BE, "", true }, "<\x81&#x1F600;", std::string("\xFE\xFF\0<\xD8\x3D\xDE\x00", 8) },
        { { TPageCharset::Other, "iso-8859-2", false }, "\xE9\x81&#x10D; \x81&#x2665; \x80", "\xE9\xE8 &#x2665; &#8364;" },
        { { TPageCharset::Other, "iso-2022-jp", false }, japanese,
          "a\x1B$BF|K\\\x1B(B<b>&#233;\x1B$BF|\x1B(Bx" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodePage(c.text, c.charset), c.bytes);
        for (size_t cut = 0; cut <= c.text.size(); ++cut) {
            const std::string_view text = c.text;
            const size_t end = TPageEncoder::WholeCharacters(text.substr(0, cut));
            TPageEncoder encoder(c.charset);
            std::string bytes(encoder.Encode(text.substr(0, end)));
            bytes += encoder.Encode(text.substr(end));
            bytes += encoder.Finish();
            EXPECT_EQ(bytes, c.bytes) << "cut at " << cut;
        }
    }
}

TEST(Charset, LetterClassesAndCaseFolding)
{
    struct Case { uint8_t lower; uint8_t upper; } pairs[] = {
        { 'a', 'A' }, { 'z', 'Z' }, { 0xE0, 0xC0 }, { 0xE9, 0xC9 }, { 0xFE, 0xDE }, { 0xF8, 0xD8 },
        { 0x9A, 0x8A }, { 0x9C, 0x8C }, { 0x9E, 0x8E }, { 0xFF, 0x9F },
    };
    for (const auto& c : pairs) {
        SCOPED_TRACE(int(c.lower));
        EXPECT_TRUE(Cp1252IsLower(c.lower));
        EXPECT_TRUE(Cp1252IsUpper(c.upper));
        EXPECT_TRUE(Cp1252IsAlpha(c.lower) && Cp1252IsAlpha(c.upper));
        EXPECT_EQ(Cp1252Upper(c.lower), c.upper);
        EXPECT_EQ(Cp1252Lower(c.upper), c.lower);
        EXPECT_EQ(Cp1252Upper(c.upper), c.upper);
        EXPECT_EQ(Cp1252Lower(c.lower), c.lower);
    }
    // Lower-case letters without a single-byte upper case.
    for (uint8_t c : { uint8_t(0xDF), uint8_t(0x83), uint8_t(0xB5) }) {
        SCOPED_TRACE(int(c));
        EXPECT_TRUE(Cp1252IsLower(c));
        EXPECT_EQ(Cp1252Upper(c), c);
    }
    // Not letters, and never folded.
    for (uint8_t c : { uint8_t('1'), uint8_t('@'), uint8_t('['), uint8_t(0xD7), uint8_t(0xF7), uint8_t(0x80),
                       uint8_t(0xA9), uint8_t(0x8D), uint8_t(0xBF) }) {
        SCOPED_TRACE(int(c));
        EXPECT_FALSE(Cp1252IsAlpha(c));
        EXPECT_FALSE(Cp1252IsUpper(c) || Cp1252IsLower(c));
        EXPECT_EQ(Cp1252Upper(c), c);
        EXPECT_EQ(Cp1252Lower(c), c);
    }
}
