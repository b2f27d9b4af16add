// 8-bit text: ASCII case rules for names and keywords, the Windows-1252 set and its Unicode edges.
// The page's text is held as Windows-1252 bytes; these are the only conversions to and from Unicode.
//
// Characters the set cannot hold. A character without a Windows-1252 byte is kept in the text as
// the character reference it came as ("&hearts;", "&#x2665;"), right after KeptReferenceMark, one
// of the five bytes the set leaves undefined: the mark shows nothing and takes no room, and the
// reference shows as its text. The escaping writers write a marked reference as it stands, never
// as "&amp;...", and EncodePage turns it into the character wherever the page's charset holds one.
// Text that a person types has no mark, so "&" and letters typed stay text and are escaped.
// - Where such a character arrives inside text (a page being read, a paste, a dialog's text),
//   Utf8ToCp1252 keeps it this way; KeptReference gives the marked form of one code point.
// - Cp1252ToUtf8 gives a marked reference back as its character (the clipboard, dialogs).
// - A mark that no whole reference follows (the reference was edited) is dropped when written,
//   and what is left of the reference is plain text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// ASCII only: bytes outside 'a'..'z' / 'A'..'Z' are left as they are.
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
std::string ToUpperAscii(std::string_view s);
std::string ToLowerAscii(std::string_view s);
// <0, 0 or >0 as strcmp, comparing ASCII letters without regard to case.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);
// The first position at or after from where what occurs in s, ASCII letters compared without
// regard to case; npos when it does not occur.
size_t FindNoCase(std::string_view s, std::string_view what, size_t from = 0);

// The Unicode code point of a Windows-1252 byte; 0 for the five undefined bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D), which show nothing.
char32_t Cp1252ToUnicode(uint8_t byte);
// The Windows-1252 byte of a code point, or -1 when the set has none.
int UnicodeToCp1252(char32_t cp);
// Whole strings. On the way out undefined bytes are dropped and a marked reference becomes its
// character. On the way in a code point without a byte becomes a marked reference and a byte
// that is not part of well-formed UTF-8 is read as its Windows-1252 character.
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view utf8);

// Kept references (see the top of this file).
constexpr char KeptReferenceMark = '\x81';
// The mark and "&#x...;" with the code point in hexadecimal.
std::string KeptReference(char32_t cp);
// Whether the text holds the character as a byte of its own: the tab, the line feed, the
// printable ASCII and every character of the set from 128 up. Any other character that a
// reference names is kept as the reference.
bool IsPlainCharacter(char32_t cp);
// At text[at]: when it is the mark and a whole reference follows ("&", a name of HTML or "#" and a
// decimal or "x" and a hexadecimal number, ";") of characters not all plain, the length of the
// mark and the reference; else 0.
size_t KeptReferenceLength(std::string_view text, size_t at);
// The characters of a reference by its name, the text between "&" and ";": "hearts", "#9829",
// "#x2665". Names are every named reference of HTML, with exact case. A number is read as a
// browser reads it: 128-159 as Windows-1252, 0, surrogates and values past U+10FFFF as U+FFFD.
// Empty when the name is none of these.
std::u32string ReferenceCharacters(std::string_view name);
// Whether browsers read the named reference without its ";" as well: only the older names (the
// Latin-1 letters and signs, amp, lt, gt, quot and a few more), so "&Alpha=" is text, "&eacute=" not.
bool ReadsWithoutSemicolon(std::string_view name);

// The charset of a page file, with which it is read and written.
struct TPageCharset {
    enum Kind { Windows1252, Utf8, Utf16LE, Utf16BE, Other };
    Kind kind = Windows1252;
    std::string name; // Other: the name the system's converter knows it by
    bool mark = false; // the file begins with its byte-order mark (UTF-16 files always do)

    bool operator==(const TPageCharset&) const = default;
};
// The charset a byte-order mark at the start of the file names (its mark set), or none.
bool CharsetOfMark(std::string_view bytes, TPageCharset& charset);
// The charset of a declared name ("utf-8", "ISO-8859-2", "koi8-r"): Windows-1252 for the names of
// Windows-1252, ISO-8859-1 and US-ASCII, which it covers, and for a name the converter does not
// know or that does not keep ASCII as it is; UTF-8 for the names of UTF-8 and UTF-16 (a page whose
// markup could be read declares no UTF-16).
TPageCharset CharsetOfName(std::string_view name);
// Whether the bytes are well-formed UTF-8 holding at least one character of more than one byte.
bool LooksLikeUtf8(std::string_view bytes);
// A page file's bytes as the program's text, its mark left out; EncodePage back, with the mark.
// A kept reference in the form KeptReference gives (a character that came from the charset) is
// written as its character, any other as the page wrote it, so that the page reads back to the
// same text; in Windows-1252 every kept reference is written as it stands. A character the
// charset cannot hold is written as a numeric reference.
std::string DecodePage(std::string bytes, const TPageCharset& charset);
std::string EncodePage(std::string_view text, const TPageCharset& charset);

// EncodePage a piece at a time, for a page encoded as it is written: the pieces in turn give the
// bytes EncodePage gives for their whole text, provided none ends inside a kept reference
// (WholeCharacters says where a piece may end).
class TPageEncoder {
public:
    explicit TPageEncoder(const TPageCharset& charset);
    ~TPageEncoder();
    TPageEncoder(const TPageEncoder&) = delete;
    TPageEncoder& operator=(const TPageEncoder&) = delete;

    // The bytes of the next piece, valid until the next call; the piece itself where it needs no
    // change.
    std::string_view Encode(std::string_view piece);
    // The bytes that end the page: a charset that shifts between sets returns to its first.
    std::string_view Finish();
    // How much of text may go as a piece: all of it, or up to a mark whose reference may go on
    // past its end.
    static size_t WholeCharacters(std::string_view text);

private:
    struct TCloseConverter {
        void operator()(struct _GIConv* converter) const;
    };
    // Appends to out_ what the converter makes of the bytes at *in (with in null, the bytes that
    // return it to its first state); false at a character it cannot convert, *in pointing at it.
    bool RunConverter(char** in, size_t* left);
    void EncodeOther(std::string_view piece);

    TPageCharset charset_;  // Windows-1252 also for a charset the converter does not know
    std::unique_ptr<struct _GIConv, TCloseConverter> converter_; // Other: from UTF-8 to the charset
    bool started_ = false;  // the byte-order mark goes before the first piece
    std::string utf8_;      // Other: the piece in UTF-8
    std::string out_;
};

// Letter classes and case folding of Windows-1252 text (never the C locale's).
bool Cp1252IsAlpha(uint8_t c);
bool Cp1252IsUpper(uint8_t c);
bool Cp1252IsLower(uint8_t c);
uint8_t Cp1252Upper(uint8_t c);
uint8_t Cp1252Lower(uint8_t c);
