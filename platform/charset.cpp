// ASCII case rules, the Windows-1252 table and the conversions between it and UTF-8.
#include "platform/charset.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <glib.h>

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
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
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

namespace {

struct TNamedReference {
    std::string_view name;
    char32_t first;
    char32_t second;
    bool without_semicolon; // browsers read it without its ";" too
};
constexpr TNamedReference kNamedReferences[] = {
#include "platform/charset_entities.inc"
};

const TNamedReference* FindNamedReference(std::string_view name)
{
    // Pages hold many references: they are found by a hash of the name, not a search.
    static const auto index = [] {
        std::unordered_map<std::string_view, const TNamedReference*> names;
        names.reserve(std::size(kNamedReferences));
        for (const TNamedReference& r : kNamedReferences)
            names.emplace(r.name, &r);
        return names;
    }();
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// What the number after "#" stands for; 0 when it is not all digits.
char32_t NumericReference(std::string_view number)
{
    int base = 10;
    if (!number.empty() && (number[0] == 'x' || number[0] == 'X')) {
        base = 16;
        number.remove_prefix(1);
    }
    if (number.empty())
        return 0;
    // Past the largest code point the value stops growing, so no count of digits overflows.
    constexpr uint32_t beyond = 0x110000;
    uint32_t value = 0;
    for (char c : number) {
        const int d = HexValue(c);
        if (d < 0 || d >= base)
            return 0;
        value = std::min<uint32_t>(value * uint32_t(base) + uint32_t(d), beyond);
    }
    if (value == 0 || value >= beyond || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F && kHighControls[value - 0x80] != 0)
        return kHighControls[value - 0x80];
    return value;
}

// The program's character for a code point: its byte, or the marked reference.
void AppendCodePoint(std::string& out, char32_t cp)
{
    const int byte = UnicodeToCp1252(cp);
    if (byte >= 0)
        out += char(byte);
    else
        out += KeptReference(cp);
}

// A byte of a page or of malformed UTF-8 taken as a Windows-1252 character. The mark byte is one
// only when a whole reference follows it (text the program wrote itself); else it is the undefined
// character U+0081 it stands for in the set.
void AppendCp1252Byte(std::string& out, std::string_view s, size_t i)
{
    if (s[i] != KeptReferenceMark || KeptReferenceLength(s, i) != 0)
        out += s[i];
    else
        out += KeptReference(0x81);
}

// Walks the program's text by characters: a marked reference is one, every other byte is one.
// f(chars, written): the characters (empty for an undefined byte and for a mark without its
// reference) and the text as it stands (the reference without its mark, or the byte).
template <class F> void ForEachCharacter(std::string_view text, F f)
{
    for (size_t i = 0; i < text.size();) {
        if (const size_t kept = KeptReferenceLength(text, i)) {
            const std::string_view written = text.substr(i + 1, kept - 1);
            f(ReferenceCharacters(written.substr(1, written.size() - 2)), written);
            i += kept;
            continue;
        }
        const char32_t cp = Cp1252ToUnicode(uint8_t(text[i]));
        const bool none = cp == 0 && text[i] != 0;
        f(none ? std::u32string() : std::u32string(1, cp), text.substr(i, 1));
        ++i;
    }
}

} // namespace

std::string KeptReference(char32_t cp)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[cp & 0xF]);
        cp >>= 4;
    } while (cp);
    return std::string(1, KeptReferenceMark) + "&#x" + hex + ";";
}

size_t KeptReferenceLength(std::string_view text, size_t at)
{
    // The longest name of HTML has 31 characters; a number needs no more either.
    constexpr size_t longest = 40;
    if (at + 1 >= text.size() || text[at] != KeptReferenceMark || text[at + 1] != '&')
        return 0;
    const size_t semicolon = text.find(';', at + 2);
    if (semicolon == std::string_view::npos || semicolon - at > longest)
        return 0;
    const std::u32string chars = ReferenceCharacters(text.substr(at + 2, semicolon - at - 2));
    return std::all_of(chars.begin(), chars.end(), IsPlainCharacter) ? 0 : semicolon - at + 1;
}

bool IsPlainCharacter(char32_t cp)
{
    return cp == 9 || cp == 10 || (cp >= 32 && cp != 127 && UnicodeToCp1252(cp) >= 0);
}

bool ReadsWithoutSemicolon(std::string_view name)
{
    const TNamedReference* it = FindNamedReference(name);
    return it && it->without_semicolon;
}

std::u32string ReferenceCharacters(std::string_view name)
{
    if (name.empty())
        return {};
    if (name[0] == '#') {
        const char32_t cp = NumericReference(name.substr(1));
        return cp ? std::u32string(1, cp) : std::u32string();
    }
    const TNamedReference* it = FindNamedReference(name);
    if (!it)
        return {};
    std::u32string chars(1, it->first);
    if (it->second)
        chars += it->second;
    return chars;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&out](const std::u32string& chars, std::string_view) {
        for (char32_t cp : chars)
            AppendUtf8(out, cp);
    });
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        if (uint8_t(utf8[i]) < 0x80) {
            out += utf8[i++];
            continue;
        }
        const size_t start = i;
        const long cp = DecodeUtf8(utf8, i);
        if (cp >= 0) {
            AppendCodePoint(out, char32_t(cp));
        } else {
            AppendCp1252Byte(out, utf8, start);
            i = start + 1;
        }
    }
    return out;
}

bool LooksLikeUtf8(std::string_view bytes)
{
    bool multibyte = false;
    for (size_t i = 0; i < bytes.size();) {
        // Plain ASCII, thirty-two bytes at a time, then eight.
        constexpr uint64_t high_bits = 0x8080808080808080u;
        uint64_t words[4];
        if (i + 32 <= bytes.size()
            && (std::memcpy(words, bytes.data() + i, 32), ((words[0] | words[1] | words[2] | words[3]) & high_bits) == 0)) {
            i += 32;
            continue;
        }
        if (i + 8 <= bytes.size() && (std::memcpy(words, bytes.data() + i, 8), (words[0] & high_bits) == 0)) {
            i += 8;
            continue;
        }
        if (uint8_t(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        if (DecodeUtf8(bytes, i) < 0)
            return false;
        multibyte = true;
    }
    return multibyte;
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// The names of the charsets the program's own tables read: browsers read ISO-8859-1 and US-ASCII
// pages as Windows-1252 too.
constexpr std::string_view kWindows1252Names[] = {
    "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1",
    "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1",
    "us-ascii", "windows-1252", "x-cp1252",
};
constexpr std::string_view kUnicodeNames[] = {
    "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8",
    "csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "unicodefffe", "utf-16",
    "utf-16be", "utf-16le",
};

// `read` of a conversion that cannot be made at all.
constexpr size_t kNoConversion = size_t(-1);

// Converts with GLib from one charset to another, appending to out; false with `read` at the first
// byte that does not convert (or at the end, for input cut short in the middle of a character),
// or kNoConversion when the converter knows one of the charsets not.
bool Convert(std::string_view in, const char* to, const char* from, std::string& out, size_t& read)
{
    gsize bytes_read = 0;
    gsize written = 0;
    GError* error = nullptr;
    gchar* converted = g_convert(in.data(), gssize(in.size()), to, from, &bytes_read, &written, &error);
    read = bytes_read;
    if (error) {
        if (error->domain != G_CONVERT_ERROR || (error->code != G_CONVERT_ERROR_ILLEGAL_SEQUENCE
                && error->code != G_CONVERT_ERROR_PARTIAL_INPUT))
            read = kNoConversion;
        g_error_free(error);
    }
    if (!converted)
        return false;
    out.append(converted, written);
    g_free(converted);
    return true;
}

// Whether the converter knows the charset and it keeps the characters of markup as ASCII does,
// both ways, so that a page's tags read the same in it.
bool KeepsAscii(const std::string& name)
{
    static constexpr std::string_view probe = "<>&#;=\"'/!-?+ \n\tAZaz09";
    std::string there, back;
    size_t read = 0;
    return Convert(probe, "UTF-8", name.c_str(), there, read) && there == probe
        && Convert(probe, name.c_str(), "UTF-8", back, read) && back == probe;
}

void AppendUtf16(std::string& out, char32_t cp, bool little)
{
    auto unit = [&out, little](uint32_t u) {
        out += char(little ? u & 0xFF : u >> 8);
        out += char(little ? u >> 8 : u & 0xFF);
    };
    if (cp < 0x10000) {
        unit(cp);
    } else {
        cp -= 0x10000;
        unit(0xD800 | (cp >> 10));
        unit(0xDC00 | (cp & 0x3FF));
    }
}

std::string DecodeUtf16(std::string_view bytes, bool little)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](size_t i) {
        const uint32_t a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
        return little ? a | (b << 8) : (a << 8) | b;
    };
    for (size_t i = 0; i < bytes.size(); i += 2) {
        if (i + 1 == bytes.size()) {
            AppendCodePoint(out, 0xFFFD); // half a unit at the end
            break;
        }
        uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        AppendCodePoint(out, u);
    }
    return out;
}

std::string DecodeOther(std::string_view bytes, const std::string& name)
{
    std::string out;
    while (!bytes.empty()) {
        std::string utf8;
        size_t read = 0;
        if (Convert(bytes, "UTF-8", name.c_str(), utf8, read)) {
            out += Utf8ToCp1252(utf8);
            break;
        }
        if (read == kNoConversion)
            return out + DecodePage(std::string(bytes), {});
        // The part before the byte that does not convert, then that byte as Windows-1252.
        utf8.clear();
        if (read > 0 && !Convert(bytes.substr(0, read), "UTF-8", name.c_str(), utf8, read))
            read = 0;
        out += Utf8ToCp1252(utf8);
        if (read >= bytes.size())
            break;
        AppendCp1252Byte(out, bytes, read);
        bytes.remove_prefix(read + 1);
    }
    return out;
}

// How a character of the text goes into a page of another charset than Windows-1252: the
// characters it stands for, or, where they are empty, `instead` as it stands. A character that
// came from the page's own charset (a kept reference in the form KeptReference gives) goes back as
// that character; a reference the page wrote stays as it was written, so that reading the page
// again gives the same text. An undefined byte is the control character of its value; a mark
// without its reference is nothing.
struct TPageCharacter {
    std::u32string chars;
    std::string_view instead;
};

TPageCharacter PageCharacter(const std::u32string& chars, std::string_view written)
{
    if (written.size() > 1) {
        const bool decoded = chars.size() == 1 && chars[0] >= 0x80 && KeptReference(chars[0]).substr(1) == written;
        return decoded ? TPageCharacter{ chars, {} } : TPageCharacter{ {}, written };
    }
    if (chars.empty() && written[0] != KeptReferenceMark)
        return { std::u32string(1, char32_t(uint8_t(written[0]))), {} };
    return { chars, {} };
}

// The text in UTF-8 as a page of another charset than Windows-1252 holds it (PageCharacter). ASCII,
// most of a page, stands for itself and goes in runs.
void AppendPageUtf8(std::string& out, std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t ascii = std::find_if(text.begin() + i, text.end(), [](char c) { return uint8_t(c) >= 0x80; }) - text.begin();
        out.append(text, i, ascii - i);
        if (ascii == text.size())
            break;
        const size_t length = std::max<size_t>(KeptReferenceLength(text, ascii), 1);
        ForEachCharacter(text.substr(ascii, length), [&out](const std::u32string& chars, std::string_view written) {
            const TPageCharacter c = PageCharacter(chars, written);
            out += c.instead;
            for (char32_t cp : c.chars)
                AppendUtf8(out, cp);
        });
        i = ascii + length;
    }
}

// A character the page's charset cannot hold: a letter of the set as a decimal reference, which
// reads back as its byte; any other character as the reference it was read from.
void AppendReference(std::string& out, long cp)
{
    const int byte = cp < 0 ? -1 : UnicodeToCp1252(char32_t(cp));
    out += byte >= 0 ? "&#" + std::to_string(cp) + ";" : KeptReference(char32_t(cp < 0 ? 0xFFFD : cp)).substr(1);
}

} // namespace

bool CharsetOfMark(std::string_view bytes, TPageCharset& charset)
{
    TPageCharset::Kind kind;
    if (bytes.starts_with(kUtf8Mark))
        kind = TPageCharset::Utf8;
    else if (bytes.starts_with(kUtf16LEMark))
        kind = TPageCharset::Utf16LE;
    else if (bytes.starts_with(kUtf16BEMark))
        kind = TPageCharset::Utf16BE;
    else
        return false;
    charset = { kind, "", true };
    return true;
}

TPageCharset CharsetOfName(std::string_view declared)
{
    const std::string name = ToLowerAscii(declared);
    auto among = [&name](const auto& names) { return std::find(std::begin(names), std::end(names), name) != std::end(names); };
    if (among(kUnicodeNames))
        return { TPageCharset::Utf8, "", false };
    const bool plain = !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
    });
    if (among(kWindows1252Names) || !plain || !KeepsAscii(name))
        return {};
    return { TPageCharset::Other, name, false };
}

std::string DecodePage(std::string page, const TPageCharset& charset)
{
    std::string_view bytes = page;
    if (charset.mark) {
        TPageCharset marked;
        if (CharsetOfMark(bytes, marked))
            bytes.remove_prefix(marked.kind == TPageCharset::Utf8 ? kUtf8Mark.size() : kUtf16LEMark.size());
    }
    switch (charset.kind) {
    case TPageCharset::Utf8:
        return Utf8ToCp1252(bytes);
    case TPageCharset::Utf16LE:
    case TPageCharset::Utf16BE:
        return DecodeUtf16(bytes, charset.kind == TPageCharset::Utf16LE);
    case TPageCharset::Other:
        return DecodeOther(bytes, charset.name);
    case TPageCharset::Windows1252:
        break;
    }
    // Most pages are their own text, and keep their bytes.
    if (bytes.find(KeptReferenceMark) == std::string_view::npos)
        return bytes.size() == page.size() ? std::move(page) : std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        AppendCp1252Byte(out, bytes, i);
    return out;
}

std::string EncodePage(std::string_view text, const TPageCharset& charset)
{
    TPageEncoder encoder(charset);
    std::string out(encoder.Encode(text));
    out += encoder.Finish();
    return out;
}

void TPageEncoder::TCloseConverter::operator()(struct _GIConv* converter) const
{
    g_iconv_close(converter);
}

TPageEncoder::TPageEncoder(const TPageCharset& charset)
    : charset_(charset)
{
    if (charset_.kind != TPageCharset::Other)
        return;
    GIConv converter = g_iconv_open(charset_.name.c_str(), "UTF-8");
    if (converter == GIConv(-1))
        charset_ = {};
    else
        converter_.reset(converter);
}

TPageEncoder::~TPageEncoder() = default;

size_t TPageEncoder::WholeCharacters(std::string_view text)
{
    // A kept reference is its mark and at most 40 bytes more, and holds no mark of its own.
    constexpr size_t longest = 41;
    const size_t tail = text.size() - std::min(text.size(), longest - 1);
    const size_t mark = text.substr(tail).rfind(KeptReferenceMark);
    return mark == std::string_view::npos ? text.size() : tail + mark;
}

std::string_view TPageEncoder::Encode(std::string_view text)
{
    out_.clear();
    const bool first = !started_;
    started_ = true;
    switch (charset_.kind) {
    case TPageCharset::Windows1252:
        if (text.find(KeptReferenceMark) == std::string_view::npos)
            return text;
        out_.reserve(text.size());
        ForEachCharacter(text, [this](const std::u32string& chars, std::string_view written) {
            if (written[0] != KeptReferenceMark || !chars.empty())
                out_ += written;
        });
        break;
    case TPageCharset::Utf8:
        out_.reserve(text.size() + text.size() / 8 + kUtf8Mark.size());
        if (first && charset_.mark)
            out_ += kUtf8Mark;
        AppendPageUtf8(out_, text);
        break;
    case TPageCharset::Utf16LE:
    case TPageCharset::Utf16BE: {
        const bool little = charset_.kind == TPageCharset::Utf16LE;
        out_.reserve(2 * text.size() + 2);
        if (first)
            out_ += little ? kUtf16LEMark : kUtf16BEMark;
        ForEachCharacter(text, [this, little](const std::u32string& chars, std::string_view written) {
            const TPageCharacter c = PageCharacter(chars, written);
            for (char b : c.instead)
                AppendUtf16(out_, char32_t(uint8_t(b)), little);
            for (char32_t cp : c.chars)
                AppendUtf16(out_, cp, little);
        });
        break;
    }
    case TPageCharset::Other:
        EncodeOther(text);
        break;
    }
    return out_;
}

std::string_view TPageEncoder::Finish()
{
    out_.clear();
    if (converter_)
        RunConverter(nullptr, nullptr);
    return out_;
}

void TPageEncoder::EncodeOther(std::string_view text)
{
    // The piece in UTF-8 goes through the converter; where a character does not convert, the
    // converter returns to its first state and the character goes as its reference.
    utf8_.clear();
    AppendPageUtf8(utf8_, text);
    char* in = utf8_.data();
    size_t left = utf8_.size();
    while (left > 0 && !RunConverter(&in, &left)) {
        size_t next = 0;
        const long cp = DecodeUtf8(std::string_view(in, left), next);
        RunConverter(nullptr, nullptr);
        AppendReference(out_, cp);
        in += next;
        left -= next;
    }
}

bool TPageEncoder::RunConverter(char** in, size_t* left)
{
    for (;;) {
        const size_t used = out_.size();
        out_.resize(used + 64 + (left ? 2 * *left : 0));
        char* to = out_.data() + used;
        size_t room = out_.size() - used;
        const size_t converted = g_iconv(converter_.get(), in, left, &to, &room);
        out_.resize(out_.size() - room);
        if (converted != size_t(-1))
            return true;
        if (errno != E2BIG)
            return false;
    }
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
