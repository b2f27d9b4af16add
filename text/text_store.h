// The characters of a text block with one style record per character: the only code that changes
// them, so the string and the records always have the same length and the trailing blank stays.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/char_data.h"

// Positions count from 0; the last position holds the trailing blank, which no operation removes
// and before which every insertion lands. Ranges are half-open, start before end, and clamped to
// the visible text (the trailing blank's record is in range only where a member says so).
class TTextStore {
public:
    // One trailing blank with its record.
    explicit TTextStore(const TCharData& blank);

    const std::string& Chars() const { return chars_; }
    const std::vector<TCharData>& Records() const { return records_; }
    // The visible characters: every position but the trailing blank.
    int Length() const { return int(chars_.size()) - 1; }

    // Characters inserted before position (at most Length()), each with a copy of record, or
    // each with its own record (records.size() == chars.size()).
    void Insert(int position, std::string_view chars, const TCharData& record);
    void Insert(int position, std::string_view chars, std::span<const TCharData> records);
    // Positions start to end - 1 go with their records.
    void Erase(int start, int end);
    // The character at a visible position becomes c; its record stays.
    void ReplaceChar(int position, char c);
    // Every record of start to end - 1 (end up to Length() + 1: the trailing blank's record too)
    // loses the bits of clear and gets those of set.
    void Restyle(int start, int end, uint32_t clear, uint32_t set);
    void SetSizeCode(int start, int end, uint8_t code);
    void SetSizeDelta(int start, int end, int8_t delta);
    // The records of start to end - 1 get the anchor (null: none).
    void SetAnchor(int start, int end, TStorageObject* anchor);

private:
    // The range clamped to 0 .. limit; an end before the start makes it empty.
    static void Clamp(int& start, int& end, int limit);

    std::string chars_;
    std::vector<TCharData> records_;
};
