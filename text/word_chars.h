// The one word rule of 8-bit text, for the spelling walk, the thesaurus word and the double click:
// letters are the letters of Windows-1252, accented ones included; an apostrophe (' or the
// typographic one) with a letter on either side belongs to the word.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/charset.h"

inline bool IsWordLetter(char c)
{
    return Cp1252IsAlpha(static_cast<uint8_t>(c));
}

inline bool IsWordLetterOrDigit(char c)
{
    return IsWordLetter(c) || (c >= '0' && c <= '9');
}

inline bool IsApostrophe(char c)
{
    return c == '\'' || static_cast<uint8_t>(c) == 0x92;
}

// Whether the character at i is part of a word of letters and digits.
inline bool IsWordCharAt(std::string_view text, size_t i)
{
    if (i >= text.size())
        return false;
    if (IsWordLetterOrDigit(text[i]))
        return true;
    return IsApostrophe(text[i]) && i > 0 && i + 1 < text.size() && IsWordLetter(text[i - 1]) &&
           IsWordLetter(text[i + 1]);
}
