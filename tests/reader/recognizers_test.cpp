/*
 * Pins the integer codes that the reader's word recognizers give for tag names, attribute names,
 * character references, enumerated attribute values and font sizes. Nearly all checks are rows of
 * a word and its expected code, walked in a loop whose trace names the word, so one failing row is
 * identified and the rest still run. Tag and attribute names pass through Spellings to prove that
 * case is ignored, and reference texts pass through Code, which folds the recognized characters
 * into one number. The last test drops exact values and feeds arbitrary bytes, checking ranges
 * only. The tests share constant tables and no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/html_entities.h"
#include "platform/charset.h"
#include "reader/html_codes.h"
#include "reader/recognizers.h"

namespace {

// The name is a C string, so a row ends at the first NUL; a case with a NUL inside has to be
// written as a string_view with an explicit length.
struct Named {
    const char* name;
    int code;
};

// Every tag name of the dialect with its start-tag code.
constexpr Named knownTags[] = {
    { "A", 1001 }, { "ADDRESS", 1002 }, { "BLOCKQUOTE", 1003 }, { "B", 1004 }, { "BODY", 1005 },
    { "BR", 1007 }, { "CODE", 1008 }, { "CITE", 1009 }, { "DL", 1011 }, { "DT", 1012 },
    { "DD", 1013 }, { "DFN", 1014 }, { "EM", 1015 }, { "H1", 1016 }, { "H2", 1017 },
    { "H3", 1018 }, { "H4", 1019 }, { "H5", 1020 }, { "H6", 1021 }, { "HR", 1022 },
    { "HTML", 1023 }, { "HEAD", 1024 }, { "I", 1025 }, { "IMG", 1027 }, { "KBD", 1028 },
    { "LISTING", 1029 }, { "LI", 1030 }, { "OL", 1034 }, { "P", 1035 }, { "PRE", 1036 },
    { "STRONG", 1037 }, { "SAMP", 1038 }, { "TITLE", 1039 }, { "TT", 1040 }, { "U", 1041 },
    { "UL", 1042 }, { "DIR", 1042 }, { "MENU", 1042 }, { "VAR", 1043 }, { "!--", 1044 },
    { "FONT", 1045 }, { "CENTER", 1046 }, { "FORM", 1047 }, { "TABLE", 1048 }, { "TH", 1049 },
    { "TR", 1050 }, { "TD", 1051 }, { "CAPTION", 1052 }, { "BLINK", 1053 }, { "INPUT", 1055 },
    { "TEXTAREA", 1056 }, { "SELECT", 1057 }, { "OPTION", 1058 }, { "BIG", 1059 },
    { "SMALL", 1060 }, { "SUB", 1061 }, { "SUP", 1062 }, { "Q", 1063 }, { "LANG", 1064 },
    { "AU", 1065 }, { "PERSON", 1066 }, { "ACRONYM", 1067 }, { "ABBREV", 1068 }, { "INS", 1069 },
    { "DEL", 1070 }, { "S", 1071 },
};

// The codes run from 1 to 55 without a gap, and the any-bytes test at the end uses 55 as its upper
// bound, so a new attribute has to raise that bound too.
constexpr Named knownAttributes[] = {
    { "SRC", 1 }, { "ALIGN", 2 }, { "NAME", 3 }, { "HREF", 4 }, { "ALT", 5 }, { "BGCOLOR", 6 },
    { "TEXT", 7 }, { "LINK", 8 }, { "VLINK", 9 }, { "ALINK", 10 }, { "BACKGROUND", 11 },
    { "SIZE", 12 }, { "WIDTH", 13 }, { "NOSHADE", 14 }, { "BORDER", 15 }, { "HEIGHT", 16 },
    { "VSPACE", 17 }, { "HSPACE", 18 }, { "COLSPAN", 19 }, { "ROWSPAN", 20 }, { "VALIGN", 21 },
    { "NOWRAP", 22 }, { "CELLSPACING", 23 }, { "CELLPADDING", 24 }, { "ACTION", 25 },
    { "CHECKED", 26 }, { "COLS", 27 }, { "ENCTYPE", 28 }, { "ISMAP", 29 }, { "MAXLENGTH", 30 },
    { "MULTIPLE", 31 }, { "METHOD", 32 }, { "ROWS", 33 }, { "SELECTED", 34 }, { "TYPE", 35 },
    { "VALUE", 36 }, { "START", 37 }, { "CLEAR", 38 }, { "QVAT_BLINK", 39 },
    { "QVAT_TABLETYPE", 40 }, { "QVAT_TABLEREN", 41 }, { "QVAT_FANCYRULE", 42 },
    { "QVAT_CUSTOMRULE", 43 }, { "QVAT_FANCYBUTTON", 44 }, { "QVAT_CUSTOMBUTTON", 45 },
    { "QVAT_CUSTOMHEADING", 46 }, { "QVAT_FANCYBULLET", 47 }, { "QVAT_CUSTOMBULLET", 48 },
    { "QVAT_COUNTER", 49 }, { "QVAT_FANCYRULE_WIDTH", 50 }, { "QVAT_FANCYRULE_HEIGHT", 51 },
    { "QVAT_FANCYBULLET_VSPACE", 52 }, { "QVAT_FANCYBULLET_HSPACE", 53 },
    { "QVAT_PLAINBULLET", 54 }, { "QVAT_PLAINHEADING", 55 },
};

// The spellings a page may use for one name: as listed, lower case, and alternating case.
std::vector<std::string> Spellings(std::string_view name)
{
    // The listed names are already upper case, so mixed case has to be built: WIDTH becomes WiDtH.
    // A name without letters, such as !--, simply comes out the same three times.
    std::string alternating(name);
    for (size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 ? AsciiLower(alternating[i]) : AsciiUpper(alternating[i]);
    return { std::string(name), ToLowerAscii(name), alternating };
}

}

// An end tag is its start code plus 1000: TD is 1051 and /TD is 2051. UL, DIR and MENU share 1042
// and therefore also share the end code 2042, so a code cannot always be turned back into the name
// that was written.
TEST(RecognizeTag, EveryNameInAnyCaseAndItsEndTag)
{
    for (const auto& t : knownTags) {
        for (const auto& spelling : Spellings(t.name)) {
            SCOPED_TRACE(spelling);
            EXPECT_EQ(RecognizeTag(spelling), t.code);
            EXPECT_EQ(RecognizeTag("/" + spelling), t.code + 1000);
        }
    }
}

// A name has to match as a whole: blanks are not trimmed, and a trailing slash or a second leading
// one makes it unknown. The first two rows are the exception to the test's name: the bare -- that
// closes a comment gets the same code as /!--, 1044 + 1000 = 2044.
TEST(RecognizeTag, UnknownAndMalformedNamesGiveZero)
{
    const Named cases[] = {
        { "--", 2044 }, { "/!--", 2044 }, { "/", 0 }, { "", 0 }, { "!DOCTYPE", 0 }, { "!", 0 },
        { "!-", 0 }, { "!---", 0 }, { "/--", 0 }, { "//TD", 0 }, { "BR/", 0 }, { "TD ", 0 },
        { " TD", 0 }, { "H7", 0 }, { "H", 0 }, { "SPAN", 0 }, { "BASE", 0 }, { "/BASE", 0 },
        { "BASEFONT", 0 }, { "ISINDEX", 0 }, { "LINK", 0 }, { "/LINK", 0 }, { "NEXTID", 0 },
        { "TDX", 0 }, { "XTD", 0 }, { "T", 0 }, { "\xC4", 0 }, { "TABLE\x01", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecognizeTag(c.name), c.code);
    }
    // A name with a NUL byte inside is not the name before it.
    EXPECT_EQ(RecognizeTag(std::string_view("TD\0X", 4)), 0);
}

// The first attribute starts with QVAT_FANCYBULLET_VSPACE, which at 23 characters is as long as
// any listed attribute name. A lookup that cut its input to the longest word would find that name
// and return 52 instead of 0.
TEST(RecognizeTag, NamesLongerThanEveryWordAreUnknown)
{
    EXPECT_EQ(RecognizeTag(std::string(40, 'B')), 0);
    EXPECT_EQ(RecognizeTag("/" + std::string(1000, 'b')), 0);
    EXPECT_EQ(AttributeCode("QVAT_FANCYBULLET_VSPACE_AND_A_LOT_MORE"), 0);
    EXPECT_EQ(AttributeCode(std::string(100, 'Q')), 0);
}

// Ties the named constants to the numbers in the tables above, so the two cannot drift apart. S
// has the highest start code, 1071, and must still count as a start tag, while /B at 2004 is an
// end tag.
TEST(RecognizeTag, NamedCodesAreTheRecognisedOnes)
{
    EXPECT_EQ(RecognizeTag("td"), tag::TD);
    EXPECT_EQ(RecognizeTag("/Td"), tag::End(tag::TD));
    EXPECT_EQ(tag::End(tag::TD), 2051);
    EXPECT_TRUE(tag::IsEnd(RecognizeTag("/B")));
    EXPECT_FALSE(tag::IsEnd(RecognizeTag("S")));
    EXPECT_EQ(RecognizeTag("!--"), tag::COMMENT);
    EXPECT_EQ(RecognizeTag("menu"), tag::UL);
}

TEST(AttributeCode, EveryNameInAnyCaseAndUnknownNames)
{
    for (const auto& a : knownAttributes) {
        for (const auto& spelling : Spellings(a.name)) {
            SCOPED_TRACE(spelling);
            EXPECT_EQ(AttributeCode(spelling), a.code);
        }
    }
    // Near misses around real names: one character short, one too many, a blank on either side, or
    // the neighbouring slash or equals sign left on. The caller has to pass the bare name.
    const char* unknown[] = { "", "WIDTH ", " WIDTH", "WIDT", "WIDTHS", "CLASS", "QVAT_",
        "QVAT_FANCYRULE_", "=", "/SRC", "SRC=" };
    for (const char* name : unknown) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AttributeCode(name), 0);
    }
    // Checks the named constant as well as the number, through a lower-case spelling.
    EXPECT_EQ(AttributeCode("qvat_tabletype"), attr::QVAT_TABLETYPE);
}

// The byte a reference gives the text: the Windows-1252 byte of its character, -1 for characters
// the text keeps as the reference (platform/charset.h, IsPlainCharacter), 0 for no reference.
int Code(std::string_view text)
{
    // The result is a string because one reference can stand for several characters, as &fjlig
    // does for the two letters f and j.
    const std::u32string chars = RecognizeEntity(text);
    if (chars.empty())
        return 0;
    // The length is tested before the first character is looked at. A string of two characters has
    // no single byte, so it counts as kept, like a character outside the plain set.
    if (chars.size() != 1 || !IsPlainCharacter(chars[0]))
        return -1;
    return UnicodeToCp1252(chars[0]);
}

// References are passed without their closing semicolon, so &amp; with it is unknown. The rows
// marked -1 are recognized but not turned into a byte, which is different from 0, where the name
// itself is not known: &hearts gives -1 and &Hearts gives 0.
TEST(RecognizeEntity, NamedReferences)
{
    const Named cases[] = {
        { "&amp", 38 }, { "&lt", 60 }, { "&gt", 62 }, { "&quot", 34 }, { "&copy", 169 },
        { "&reg", 174 }, { "&nbsp", 160 }, { "&nBSP", 160 }, { "&NBSP", 0 },
        // The program's first names: the first letter counts exactly, the rest does not.
        { "&Eacute", 201 }, { "&eacute", 233 }, { "&eACUTE", 233 }, { "&EACUTE", 201 },
        { "&aMP", 38 }, { "&Amp", 0 }, { "&AElig", 198 }, { "&aelig", 230 },
        { "&ETH", 208 }, { "&eth", 240 }, { "&szlig", 223 }, { "&yuml", 255 }, { "&yacute", 253 },
        { "&THORN", 222 }, { "&thorn", 254 },
        // Every other name of HTML, with its exact case.
        { "&AMP", 38 }, { "&times", 215 }, { "&divide", 247 }, { "&deg", 176 }, { "&frac12", 189 },
        { "&middot", 183 }, { "&laquo", 171 }, { "&pound", 163 }, { "&euro", 128 }, { "&mdash", 151 },
        { "&ndash", 150 }, { "&hellip", 133 }, { "&rsquo", 146 }, { "&ldquo", 147 }, { "&trade", 153 },
        { "&bull", 149 }, { "&Scaron", 138 }, { "&hearts", -1 }, { "&lArr", -1 }, { "&Hearts", 0 },
        { "&TIMES", 0 }, { "&NotEqualTilde", -1 }, { "&fjlig", -1 },
        // Whole names only.
        { "&ampx", 0 }, { "&am", 0 }, { "&amp;", 0 }, { "&T", 0 }, { "&&", 0 }, { "& ", 0 },
        // A lone ampersand is itself.
        { "&", 38 }, { "", 38 }, { "amp", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Code(c.name), c.code);
    }
    // Code reports -1 for this name whatever its characters are, so the two letters are compared
    // directly here.
    EXPECT_TRUE(RecognizeEntity("&fjlig") == U"fj");
}

TEST(RecognizeEntity, EveryLatin1NameOfTheSharedTable)
{
    // The counter is an int because a uint8_t could never reach 256 and the loop would not end.
    for (int b = 192; b < 256; ++b) {
        std::string_view name = Latin1EntityName(uint8_t(b));
        // Has to come before the name is split: substr(1) throws on an empty name.
        if (name.empty())
            continue;
        // Only the part after the first letter is shouted, since that letter separates the pairs:
        // &eACUTE must stay 233 and &EACUTE must stay 201.
        std::string rest = ToUpperAscii(name.substr(1));
        std::string shouted = "&" + std::string(1, name[0]) + rest;
        SCOPED_TRACE(shouted);
        EXPECT_EQ(Code("&" + std::string(name)), b);
        EXPECT_EQ(Code(shouted), b);
    }
}

// The large values are chosen to expose wrap-around: 4294967361 is 2^32 + 65 and
// 18446744073709551681 is 2^64 + 65, so a parser that lost the high bits would return the letter
// A, 65. A prefix without digits also depends on its form: &# counts as an ampersand, 38, while
// &#x is no reference.
TEST(RecognizeEntity, NumericReferences)
{
    const Named cases[] = {
        { "&#", 38 }, { "&#65", 65 }, { "&#065", 65 }, { "&#0000000000000000000065", 65 },
        { "&#32", 32 }, { "&#126", 126 }, { "&#255", 255 },
        // Every digit is read: short forms are their own value, long ones are not cut short.
        { "&#9", 9 }, { "&#09", 9 }, { "&#009", 9 }, { "&#x9", 9 }, { "&#10", 10 },
        { "&#1000", -1 }, { "&#320", -1 }, { "&#2550", -1 },
        // Control characters are kept as references; the text's own codes 13 and 27 among them.
        { "&#1", -1 }, { "&#2", -1 }, { "&#11", -1 }, { "&#13", -1 }, { "&#25", -1 }, { "&#27", -1 },
        { "&#29", -1 }, { "&#0", -1 }, { "&#31", -1 }, { "&#127", -1 },
        // Characters after the digits are ignored.
        { "&#65x", 65 }, { "&#65 ", 65 }, { "&#x41g", 65 },
        // The guillemets and the underscore are themselves, as the writer means them.
        { "&#95", 95 }, { "&#171", 171 }, { "&#187", 187 }, { "&#170", 170 }, { "&#172", 172 },
        { "&#186", 186 }, { "&#188", 188 }, { "&#94", 94 }, { "&#96", 96 },
        // No-break space, and 128-159 read as Windows-1252 as browsers read them.
        { "&#160", 160 }, { "&#161", 161 }, { "&#128", 128 }, { "&#150", 150 }, { "&#146", 146 },
        { "&#159", 159 }, { "&#x96", 150 }, { "&#129", -1 },
        // Hexadecimal.
        { "&#x41", 65 }, { "&#X41", 65 }, { "&#xa0", 160 }, { "&#xE9", 233 }, { "&#x00ff", 255 },
        { "&#x", 0 }, { "&#X", 0 }, { "&#xg", 0 }, { "&#x-1", 0 }, { "&#xx41", 0 },
        // Unicode punctuation of the Windows-1252 set.
        { "&#8212", 151 }, { "&#x2014", 151 }, { "&#8211", 150 }, { "&#8364", 128 },
        { "&#8482", 153 }, { "&#8226", 149 }, { "&#8230", 133 }, { "&#8216", 145 },
        { "&#8217", 146 }, { "&#8220", 147 }, { "&#8221", 148 }, { "&#338", 140 },
        // Outside the set, or too large to be a character (U+FFFD): kept as references.
        { "&#256", -1 }, { "&#8213", -1 }, { "&#x2665", -1 }, { "&#x10FFFF", -1 }, { "&#x110000", -1 },
        { "&#4294967361", -1 }, { "&#x100000041", -1 }, { "&#18446744073709551681", -1 },
        { "&#99999999999999999999999999999999", -1 },
        // Signed: no number.
        { "&#-5", 0 }, { "&#+5", 0 }, { "&# 5", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Code(c.name), c.code);
    }
}

TEST(RecognizeEntity, ReadsBackWhatTheWritersWrite)
{
    // The writers' references of 161-255, without the semicolon the reader consumes.
    for (int b = 161; b < 256; ++b) {
        std::string ref = Latin1EntityReference(uint8_t(b));
        // Needed for the named references, which are unknown with the semicolon still attached.
        ref.pop_back();
        SCOPED_TRACE(ref);
        EXPECT_EQ(Code(ref), b);
    }
    // A page from elsewhere names the Windows-1252 punctuation by its code point.
    for (int b = 128; b < 160; ++b) {
        // Zero marks a byte to which Windows-1252 assigns no character, so there is no code point
        // to write. Otherwise the trip goes from byte to code point and back: 150 becomes U+2013,
        // is written as &#8211 and must read as 150 again.
        char32_t cp = Cp1252ToUnicode(uint8_t(b));
        if (cp == 0)
            continue;
        SCOPED_TRACE(b);
        EXPECT_EQ(Code("&#" + std::to_string(uint32_t(cp))), b);
    }
}

TEST(WordTables, EnumeratedAttributeValues)
{
    // The tables have the same signature, so a function pointer in each row lets one loop run them
    // all. What an unknown word gives differs: TableTypeCode falls back to 6, the code of
    // TT_FREEFORM, and TableRendererCode to 1, that of RT_NNAV, while the others give 0.
    // ListStyleCode ignores case in its words but not in its single letters, where A is 4 and a is
    // 5.
    struct Case {
        int (*table)(std::string_view);
        const char* word;
        int code;
    } cases[] = {
        { AlignmentCode, "TOP", 1 }, { AlignmentCode, "middle", 2 }, { AlignmentCode, "Bottom", 3 },
        { AlignmentCode, "LEFT", 4 }, { AlignmentCode, "RIGHT", 5 }, { AlignmentCode, "TEXTTOP", 6 },
        { AlignmentCode, "ABSMIDDLE", 7 }, { AlignmentCode, "BASELINE", 8 },
        { AlignmentCode, "ABSBOTTOM", 9 }, { AlignmentCode, "center", 10 },
        { AlignmentCode, "JUSTIFY", 0 }, { AlignmentCode, "", 0 }, { AlignmentCode, "TOP ", 0 },

        { ListStyleCode, "1", 8 }, { ListStyleCode, "A", 4 }, { ListStyleCode, "a", 5 },
        { ListStyleCode, "I", 6 }, { ListStyleCode, "i", 7 }, { ListStyleCode, "DISC", 1 },
        { ListStyleCode, "circle", 2 }, { ListStyleCode, "Square", 3 }, { ListStyleCode, "2", 0 },
        { ListStyleCode, "b", 0 }, { ListStyleCode, "11", 0 }, { ListStyleCode, "", 0 },

        { TableTypeCode, "TT_FLOAT", 1 }, { TableTypeCode, "TT_PIXEL", 2 },
        { TableTypeCode, "TT_PERCENT", 3 }, { TableTypeCode, "tt_pixelcol", 4 },
        { TableTypeCode, "TT_PERCENTCOL", 5 }, { TableTypeCode, "TT_FREEFORM", 6 },
        { TableTypeCode, "TT_PIX", 6 }, { TableTypeCode, "", 6 },

        { TableRendererCode, "RT_CERN", 2 }, { TableRendererCode, "rt_msie", 3 },
        { TableRendererCode, "RT_NNAV", 1 }, { TableRendererCode, "", 1 },

        { FormMethodCode, "get", 1 }, { FormMethodCode, "POST", 2 }, { FormMethodCode, "PUT", 0 },

        { InputTypeCode, "checkbox", 1 }, { InputTypeCode, "RADIO", 2 },
        { InputTypeCode, "Submit", 3 }, { InputTypeCode, "RESET", 4 }, { InputTypeCode, "TEXT", 5 },
        { InputTypeCode, "HIDDEN", 7 }, { InputTypeCode, "password", 8 },
        { InputTypeCode, "TEXTAREA", 0 }, { InputTypeCode, "IMAGE", 0 }, { InputTypeCode, "", 0 },

        { LineBreakClearCode, "left", 1 }, { LineBreakClearCode, "RIGHT", 2 },
        { LineBreakClearCode, "All", 3 }, { LineBreakClearCode, "BOTH", 0 },
        { LineBreakClearCode, "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.table(c.word), c.code);
    }
}

TEST(WordTables, KindsByTagAndByMarker)
{
    // The kind is looked up from the tag code, not the name, so DIR and MENU arrive as 1042 and
    // cannot differ from UL. End tags such as /UL, 2042, have no kind.
    const Named lists[] = { { "OL", 1 }, { "UL", 2 }, { "DIR", 2 }, { "MENU", 2 }, { "DL", 3 },
        { "LI", 0 }, { "/UL", 0 }, { "P", 0 } };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListKindOfTag(RecognizeTag(c.name)), c.code);
    }
    const Named items[] = { { "LI", 1 }, { "DD", 2 }, { "DT", 3 }, { "/LI", 0 }, { "UL", 0 } };
    for (const auto& c : items) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListItemKindOfTag(RecognizeTag(c.name)), c.code);
    }
    // Kinds are numbered separately from attribute codes and do not follow their order:
    // QVAT_CUSTOMHEADING is attribute 46 and kind 5, QVAT_PLAINHEADING is attribute 55 and kind 6.
    // Attributes that only give a size, such as QVAT_FANCYRULE_WIDTH, have no kind.
    const Named markers[] = {
        { "QVAT_FANCYRULE", 1 }, { "QVAT_CUSTOMRULE", 2 }, { "QVAT_FANCYBUTTON", 3 },
        { "QVAT_CUSTOMBUTTON", 4 }, { "QVAT_CUSTOMHEADING", 5 }, { "QVAT_PLAINHEADING", 6 },
        { "QVAT_FANCYBULLET", 7 }, { "QVAT_CUSTOMBULLET", 8 }, { "QVAT_COUNTER", 9 },
        { "QVAT_PLAINBULLET", 10 }, { "QVAT_BLINK", 0 }, { "QVAT_FANCYRULE_WIDTH", 0 },
        { "SRC", 0 }, { "", 0 },
    };
    for (const auto& c : markers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageKindOfAttribute(AttributeCode(c.name)), c.code);
    }
}

// The upper half of the code tells the form, 0x80 for a plain number, 0x40 for plus and 0x20 for
// minus; the lower half is the size from 1 to 7. So 3 gives 0x83 and +2 gives 0x42, while -9 is
// out of range and gives 0x21. Reading stops at the first character that is not a digit, so +2x is
// still 0x42. The row +263 would give 0x47 if only its low byte counted, as 263 is 256 + 7.
TEST(FontSizeCode, SignDecidesTheFormAndOutOfRangeGivesOne)
{
    // No row that carries a number gives 0x43, so seeing it proves that a bare sign or an empty
    // text returned the current value untouched.
    constexpr uint8_t current = 0x43;
    const Named cases[] = {
        { "+2", 0x42 }, { "-9", 0x21 }, { "3", 0x83 }, { "+", current }, { "-", current },
        { "", current }, { "1", 0x81 }, { "7", 0x87 }, { "8", 0x81 }, { "0", 0x81 },
        { "+0", 0x41 }, { "-1", 0x21 }, { "-7", 0x27 }, { "+7", 0x47 }, { "07", 0x87 },
        { "+2x", 0x42 }, { "x", 0x81 }, { "+x", 0x41 }, { "+-2", 0x41 },
        // Large numbers are out of range, not their low bits.
        { "+263", 0x41 }, { "257", 0x81 }, { "-99999999999999999999999", 0x21 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontSizeCode(c.name, current), c.code);
    }
}

TEST(Recognizers, AnyBytesGiveACodeOfTheTablesOrZero)
{
    // The first two results are checked against the ranges of the tables, whose highest tag is S
    // with 1071 and 2071; a tag with a higher code has to raise both limits. The calls whose
    // results are dropped only have to return.
    auto checkAll = [](std::string_view s) {
        int t = RecognizeTag(s);
        EXPECT_TRUE(t == 0 || (t > 1000 && t <= 1071) || (t > 2000 && t <= 2071)) << t;
        int a = AttributeCode(s);
        EXPECT_TRUE(a >= 0 && a <= 55) << a;
        RecognizeEntity(s);
        AlignmentCode(s);
        ListStyleCode(s);
        TableTypeCode(s);
        FontSizeCode(s, 0);
    };
    std::string s;
    const std::string prefixes[] = { "", "/", "&", "&#", "&#x", "+" };
    for (const auto& prefix : prefixes) {
        // Ints from 0 to 255 cover each byte value, including NUL and those that are negative
        // where char is signed.
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                s = prefix;
                s += char(a);
                s += char(b);
                checkAll(s);
                // The same text without its last byte, so that single bytes after each prefix are
                // covered too. Byte b still lies right behind the end of the view, which has no
                // terminator, so a recognizer has to go by the length it is given. The view points
                // into s and is used up before s changes.
                checkAll(std::string_view(s).substr(0, s.size() - 1));
            }
        }
    }
    // Very long input of four kinds: a decimal number that overflows any integer type, a
    // hexadecimal reference that does the same, an unknown reference name and an unknown end tag.
    checkAll(std::string(100000, '9'));
    checkAll("&#x" + std::string(100000, 'f'));
    checkAll("&" + std::string(100000, 'a'));
    checkAll("/" + std::string(100000, 'A'));
}
