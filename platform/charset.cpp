// ASCII case rules, the Windows-1252 table and the conversions between it and UTF-8.
#include "platform/charset.h"

#include <algorithm>
#include <array>

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string ToUpperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

std::string ToLowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compare as unsigned bytes, as strcmp does.
        unsigned char ca = static_cast<unsigned char>(AsciiLower(a[i]));
        unsigned char cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

size_t FindNoCase(std::string_view s, std::string_view what, size_t from)
{
    for (size_t i = from; i <= s.size() && s.size() - i >= what.size(); ++i)
        if (EqualsNoCase(s.substr(i, what.size()), what))
            return i;
    return std::string_view::npos;
}

namespace {

// The bytes 0x80..0x9F; every other byte is its own code point. 0 marks the undefined five.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

// Letter classes of the 256 bytes.
enum : uint8_t { kNone, kUpper, kLower, kOther };

constexpr std::array<uint8_t, 256> MakeClasses()
{
    std::array<uint8_t, 256> t {};
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = kUpper;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = kLower;
    for (int c = 0xC0; c <= 0xDE; ++c)
        t[c] = kUpper;
    for (int c = 0xDF; c <= 0xFF; ++c)
        t[c] = kLower;
    t[0xD7] = t[0xF7] = kNone; // multiplication and division signs
    t[0x8A] = t[0x8C] = t[0x8E] = t[0x9F] = kUpper;
    t[0x83] = t[0x9A] = t[0x9C] = t[0x9E] = kLower;
    t[0xB5] = kLower;          // micro sign
    t[0xAA] = t[0xBA] = kOther; // ordinal indicators: letters without case
    return t;
}
constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

constexpr std::array<uint8_t, 256> MakeUpper()
{
    std::array<uint8_t, 256> t {};
    for (int c = 0; c < 256; ++c)
        t[c] = uint8_t(c);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = uint8_t(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            t[c] = uint8_t(c - 0x20);
    t[0x9A] = 0x8A;
    t[0x9C] = 0x8C;
    t[0x9E] = 0x8E;
    t[0xFF] = 0x9F;
    return t;
}
constexpr std::array<uint8_t, 256> kUpperOf = MakeUpper();

constexpr std::array<uint8_t, 256> MakeLower()
{
    std::array<uint8_t, 256> t {};
    for (int c = 0; c < 256; ++c)
        t[c] = uint8_t(c);
    for (int c = 0; c < 256; ++c)
        if (kUpperOf[c] != c)
            t[kUpperOf[c]] = uint8_t(c);
    return t;
}
constexpr std::array<uint8_t, 256> kLowerOf = MakeLower();

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        // Every code point of the table lies in the basic plane.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i], advancing i. A malformed sequence answers -1 and
// advances past its longest well-formed start (at least one byte), so decoding resumes at the
// first byte that cannot belong to it.
long DecodeUtf8(std::string_view s, size_t& i)
{
    uint8_t lead = uint8_t(s[i++]);
    if (lead < 0x80)
        return lead;
    int more;
    char32_t cp;
    uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;        // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;       // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;       // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= s.size())
            return -1;
        uint8_t b = uint8_t(s[i]);
        if (b < (k == 0 ? low : 0x80) || b > (k == 0 ? high : 0xBF))
            return -1;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return long(cp);
}

} // namespace

char32_t Cp1252ToUnicode(uint8_t byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t(byte);
}

int UnicodeToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp)
            return 0x80 + i;
    return -1;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        uint8_t byte = uint8_t(c);
        char32_t cp = Cp1252ToUnicode(byte);
        if (cp != 0 || byte == 0)
            AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        long cp = DecodeUtf8(utf8, i);
        int byte = cp < 0 ? -1 : UnicodeToCp1252(char32_t(cp));
        out += byte < 0 ? '?' : char(byte);
    }
    return out;
}

std::string Utf8ToCp1252WithReferences(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        long cp = DecodeUtf8(utf8, i);
        int byte = cp < 0 ? -1 : UnicodeToCp1252(char32_t(cp));
        if (byte >= 0)
            out += char(byte);
        else if (cp >= 0)
            out += "&#" + std::to_string(cp) + ";";
        else
            out += '?';
    }
    return out;
}

bool Cp1252IsAlpha(uint8_t c)
{
    return kClasses[c] != kNone;
}

bool Cp1252IsUpper(uint8_t c)
{
    return kClasses[c] == kUpper;
}

bool Cp1252IsLower(uint8_t c)
{
    return kClasses[c] == kLower;
}

uint8_t Cp1252Upper(uint8_t c)
{
    return kUpperOf[c];
}

uint8_t Cp1252Lower(uint8_t c)
{
    return kLowerOf[c];
}
