// The characters of a text block with one style record per character, and the embedded elements
// and links that the records name: the only code that changes them, so the string and the records
// always have the same length, the trailing blank stays and each element and link is deleted once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/char_data.h"

// Positions count from 0; the last position holds the trailing blank, which no operation removes
// and before which every insertion lands. Ranges are half-open, start before end, and clamped to
// the visible text (the trailing blank's record is in range only where a member says so).
//
// Ownership: the store owns every element embedded in its characters and every link or target
// it was given, in one table; the records name them with plain pointers. A link lives while a
// character holds it (or, given but never held, as long as the store); an element goes with its
// character. A record can only name what the table holds: anything else is left out.
class TTextStore {
public:
    using TReleased = std::vector<std::unique_ptr<TStorageObject>>;

    // One trailing blank with its record (which names nothing).
    explicit TTextStore(const TCharData& blank);
    TTextStore(const TTextStore&) = delete;
    TTextStore& operator=(const TTextStore&) = delete;
    // The embedded elements first, then the links, each in text order.
    ~TTextStore();

    const std::string& Chars() const { return chars_; }
    const std::vector<TCharData>& Records() const { return records_; }
    // The visible characters: every position but the trailing blank.
    int Length() const { return int(chars_.size()) - 1; }

    // Characters inserted before position (at most Length()), each with a copy of record, or
    // each with its own record (records.size() == chars.size()). The records name no element.
    void Insert(int position, std::string_view chars, const TCharData& record);
    void Insert(int position, std::string_view chars, std::span<const TCharData> records);
    // The element goes in before position as character c with the record's styles and link.
    TStorageObject* Embed(int position, char c, std::unique_ptr<TStorageObject> element, const TCharData& record);
    // Positions start to end - 1 go with their records; the elements embedded there are handed
    // back for the caller to let go, and the links no character holds any more are deleted.
    [[nodiscard]] TReleased Erase(int start, int end);
    // The character at a visible position becomes c; its record stays.
    void ReplaceChar(int position, char c);
    // Every record of start to end - 1 (end up to Length() + 1: the trailing blank's record too)
    // loses the bits of clear and gets those of set.
    void Restyle(int start, int end, uint32_t clear, uint32_t set);
    void SetSizeCode(int start, int end, uint8_t code);
    void SetSizeDelta(int start, int end, int8_t delta);
    // The store takes a link or target; answers it.
    TStorageObject* Adopt(std::unique_ptr<TStorageObject> anchor);
    // The records of start to end - 1 get the anchor (null: none, or one the store does not hold).
    void SetAnchor(int start, int end, TStorageObject* anchor);
    // The visible characters of other move to the end of this store, with the ownership of what
    // their records name; other keeps its trailing blank and what no moved record names.
    void TakeFrom(TTextStore& other);

private:
    struct TOwned {
        std::unique_ptr<TStorageObject> object;
        int holders = 0; // records that name it
    };

    // The range clamped to 0 .. limit; an end before the start makes it empty.
    static void Clamp(int& start, int& end, int limit);
    // The record as stored: an anchor the table does not hold is left out, and so is any
    // element; the anchor's holders count up by count.
    TCharData Held(const TCharData& record, int count);
    // One record fewer names the object; the table lets a link go at none. An element that no
    // record names is moved to released.
    void Drop(TStorageObject* object, int count, TReleased* released);

    std::string chars_;
    std::vector<TCharData> records_;
    std::unordered_map<const TStorageObject*, TOwned> owned_;
};
