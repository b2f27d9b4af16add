// 8-bit text: ASCII case rules for names and keywords, the Windows-1252 set and its Unicode edges.
// The page's text is held as Windows-1252 bytes; these are the only conversions to and from Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ASCII only: bytes outside 'a'..'z' / 'A'..'Z' are left as they are.
char AsciiUpper(char c);
char AsciiLower(char c);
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
// Whole strings. Undefined bytes are dropped on the way out; a code point without a byte,
// or malformed UTF-8, becomes "?" on the way in.
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view utf8);
// As Utf8ToCp1252, but a code point without a byte becomes its numeric character reference
// ("&#937;") instead of "?", so nothing is lost; malformed UTF-8 still becomes "?".
std::string Utf8ToCp1252WithReferences(std::string_view utf8);

// Letter classes and case folding of Windows-1252 text (never the C locale's).
bool Cp1252IsAlpha(uint8_t c);
bool Cp1252IsUpper(uint8_t c);
bool Cp1252IsLower(uint8_t c);
uint8_t Cp1252Upper(uint8_t c);
uint8_t Cp1252Lower(uint8_t c);
