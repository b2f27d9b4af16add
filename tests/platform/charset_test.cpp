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

TEST(Charset, MalformedUtf8BecomesQuestionMarks)
{
    struct Case { std::string in; std::string out; } cases[] = {
        { "\xE4\xB8\xAD", "?" },                 // a CJK character has no byte
        { "\xF0\x9F\x98\x80!", "?!" },           // four-byte sequence, outside the set
        { "a\x80" "b", "a?b" },                  // stray continuation byte
        { "\xC3", "?" },                         // truncated at the end
        { "\xC3" "A", "?A" },                    // truncated before ASCII: the ASCII survives
        { "\xE2\x82", "?" },                     // truncated three-byte sequence
        { "\xC0\xAF", "??" },                    // overlong "/"
        { "\xE0\x80\xAF", "???" },               // overlong, three bytes
        { "\xED\xA0\x80", "???" },               // a surrogate
        { "\xF4\x90\x80\x80", "????" },          // above U+10FFFF
        { "\xFF\xFE", "??" },
        { "\xC2\x81", "?" },                     // U+0081 has no byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8ToCp1252(c.in), c.out);
    }
    // Any byte string decodes without fault, one "?" at most per input byte.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_LE(Utf8ToCp1252(all).size(), all.size());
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
