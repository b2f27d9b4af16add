// The characters of a text block with one style record per character, and the embedded elements
// and links that the records name: the only code that changes them, so the string and the records
// always have the same length, the trailing blank stays and each element and link is deleted once.
#pragma once

#include <algorithm>
#include <cassert>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/char_data.h"

class TTextStore;

// The records of a store, read by position. Each character costs the store one index into a table
// of the distinct records of its text; a record handed out is that table's, valid until the text
// next changes.
class TCharRecords {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TCharData;
        using difference_type = std::ptrdiff_t;
        using reference = const TCharData&;
        using pointer = const TCharData*;

        const_iterator() = default;
        const_iterator(const TCharRecords* records, size_t at) : records_(records), at_(at) { }
        const TCharData& operator*() const { return (*records_)[at_]; }
        const TCharData& operator[](difference_type n) const { return (*records_)[size_t(difference_type(at_) + n)]; }
        const_iterator& operator++() { ++at_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++at_; return was; }
        const_iterator& operator--() { --at_; return *this; }
        const_iterator& operator+=(difference_type n) { at_ = size_t(difference_type(at_) + n); return *this; }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b)
        {
            return difference_type(a.at_) - difference_type(b.at_);
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a.at_ == b.at_; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a.at_ <=> b.at_; }

    private:
        const TCharRecords* records_ = nullptr;
        size_t at_ = 0;
    };

    TCharRecords(const TCharRecords&) = delete;
    TCharRecords& operator=(const TCharRecords&) = delete;

    inline const TCharData& operator[](size_t i) const;
    const TCharData& at(size_t i) const;
    inline size_t size() const;
    bool empty() const { return size() == 0; }
    const TCharData& front() const { return (*this)[0]; }
    const TCharData& back() const { return (*this)[size() - 1]; }
    // The first position after from whose record differs from the one at from (size() at most):
    // the characters between share one record, which readers of runs walk at once.
    inline size_t RunEnd(size_t from) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // Only the store is its records, at no cost in size.
    friend class TTextStore;
    TCharRecords() = default;
    const TTextStore& Store() const;
};

// The index of each position's record in a table, in the fewest bytes that hold the largest index
// the table can hand out: none while it has one record, one while it has at most 256, then two,
// then four. Nearly every text holds few distinct records, and most hold one.
class TRecordIds {
public:
    size_t size() const { return count_; }
    uint32_t operator[](size_t i) const
    {
        switch (width_) {
        case 0:
            return 0;
        case 1:
            return bytes_[i];
        case 2:
            return Load<uint16_t>(bytes_.get() + 2 * i);
        default:
            return Load<uint32_t>(bytes_.get() + 4 * i);
        }
    }
    void Set(size_t i, uint32_t id)
    {
        switch (width_) {
        case 0:
            assert(id == 0);
            break;
        case 1:
            bytes_[i] = uint8_t(id);
            break;
        case 2:
            Store(bytes_.get() + 2 * i, uint16_t(id));
            break;
        default:
            Store(bytes_.get() + 4 * i, id);
            break;
        }
    }
    // Every index from now on is at most largest; a wider index makes room for room positions.
    void Hold(uint32_t largest, size_t room)
    {
        if (largest > Largest())
            Widen(largest, room);
    }
    // count positions with index id before position at.
    void Insert(size_t at, size_t count, uint32_t id);
    void Erase(size_t start, size_t end)
    {
        if (width_ > 0)
            std::memmove(bytes_.get() + start * width_, bytes_.get() + end * width_, (count_ - end) * width_);
        count_ -= uint32_t(end - start);
    }
    // count positions with index id before the last one.
    void InsertBeforeLast(size_t count, uint32_t id)
    {
        if (width_ == 0) {
            count_ += uint32_t(count);
            return;
        }
        Room(count_ + count);
        const size_t last = count_ - 1;
        Set(last + count, (*this)[last]);
        if (width_ == 1)
            std::memset(bytes_.get() + last, int(id), count);
        else
            for (size_t i = last; i < last + count; ++i)
                Set(i, id);
        count_ += uint32_t(count);
    }
    // The first position after from whose index differs from the one at from (size() at most).
    size_t RunEnd(size_t from) const
    {
        switch (width_) {
        case 0:
            return count_;
        case 1:
            return RunEndOf<uint8_t>(from);
        case 2:
            return RunEndOf<uint16_t>(from);
        default:
            return RunEndOf<uint32_t>(from);
        }
    }

private:
    template <class T> static T Load(const uint8_t* at)
    {
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    template <class T> static void Store(uint8_t* at, T value) { std::memcpy(at, &value, sizeof value); }
    template <class T> size_t RunEndOf(size_t from) const
    {
        if (from >= count_)
            return count_;
        const uint8_t* bytes = bytes_.get();
        const T id = Load<T>(bytes + from * sizeof(T));
        size_t end = from + 1;
        while (end < count_ && Load<T>(bytes + end * sizeof(T)) == id)
            ++end;
        return end;
    }

    // The largest index the width holds.
    uint32_t Largest() const { return width_ == 0 ? 0 : width_ == 1 ? UINT8_MAX : width_ == 2 ? UINT16_MAX : UINT32_MAX; }
    // The index widens to hold largest, with room for room positions.
    void Widen(uint32_t largest, size_t room);
    // Room for count positions at least, by doubling.
    void Room(size_t count)
    {
        if (count > (bytes_ ? size_t(1) << room_log_ : 0))
            Grow(count);
    }
    void Grow(size_t count);

    std::unique_ptr<uint8_t[]> bytes_; // width_ bytes a position, room for 1 << room_log_ positions
    uint32_t count_ = 0;
    uint8_t width_ = 0;
    uint8_t room_log_ = 0;
};

// The distinct records of a text in the order met, never removed while the text lives, and each
// one's index. The first, the trailing blank's and for most texts every character's, is held in
// place.
class TRecordTable {
public:
    explicit TRecordTable(const TCharData& first) : first_(first) { }
    const TCharData& operator[](uint32_t id) const { return id == 0 ? first_ : more_[id - 1]; }
    uint32_t size() const { return size_; }
    // The index Intern answered last.
    uint32_t Last() const { return last_; }
    // The index of the record, which joins the table when new.
    uint32_t Intern(const TCharData& record) { return (*this)[last_] == record ? last_ : Look(record); }

private:
    // Intern of a record other than the last one.
    uint32_t Look(const TCharData& record);

    struct THashRecord {
        size_t operator()(const TCharData& r) const;
    };

    TCharData first_;
    std::unique_ptr<TCharData[]> more_; // records 1 on, room for the next power of two of them
    uint32_t size_ = 1;
    uint32_t last_ = 0;
    std::unique_ptr<std::unordered_map<TCharData, uint32_t, THashRecord>> index_; // once the table is long
};

// Positions count from 0; the last position holds the trailing blank, which no operation removes
// and before which every insertion lands. Ranges are half-open, start before end, and clamped to
// the visible text (the trailing blank's record is in range only where a member says so).
//
// Ownership: the store owns every element embedded in its characters and every link or target
// it was given, in one table; the records name them with plain pointers. A link lives while a
// character holds it (or, given but never held, as long as the store); an element goes with its
// character. A record can only name what the table holds: anything else is left out.
class TTextStore : private TCharRecords {
public:
    using TReleased = std::vector<std::unique_ptr<TStorageObject>>;

    // One trailing blank with its record (which names nothing).
    explicit TTextStore(const TCharData& blank);
    TTextStore(const TTextStore&) = delete;
    TTextStore& operator=(const TTextStore&) = delete;
    // The embedded elements first, then the links, each in text order.
    ~TTextStore();

    const std::string& Chars() const { return chars_; }
    const TCharRecords& Records() const { return *this; }
    const TCharData& Record(size_t position) const { return styles_[ids_[position]]; }
    // The visible characters: every position but the trailing blank.
    int Length() const { return int(chars_.size()) - 1; }

    // Characters inserted before position (at most Length()), each with a copy of record, or
    // each with its own record (records.size() == chars.size()). The records name no element.
    void Insert(int position, std::string_view chars, const TCharData& record);
    void Insert(int position, std::string_view chars, std::span<const TCharData> records);
    // One character before the trailing blank, as the reader adds them.
    inline void Append(char c, const TCharData& record);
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
    friend class TCharRecords;

    struct TOwned {
        std::unique_ptr<TStorageObject> object;
        int holders = 0; // records that name it
    };

    // The range clamped to 0 .. limit; an end before the start makes it empty.
    static void Clamp(int& start, int& end, int limit);
    // The index of the record in the table of distinct records, which it joins when new.
    uint32_t Intern(const TCharData& record)
    {
        const uint32_t id = styles_.Intern(record);
        ids_.Hold(id, chars_.capacity());
        return id;
    }
    // The characters with record id go in before the trailing blank, which moves up; the
    // string grows once for them.
    void AppendWith(std::string_view chars, uint32_t id)
    {
        if (chars.size() == 1) {
            chars_.back() = chars.front();
            chars_.push_back(' ');
        } else {
            chars_.insert(chars_.size() - 1, chars);
        }
        ids_.InsertBeforeLast(chars.size(), id);
    }
    // The records of start to end - 1 become what change makes of each (end up to Length() + 1).
    template <class Change> void Rewrite(int start, int end, Change change);
    // The record as stored: an anchor the table does not hold is left out, and so is any
    // element; the anchor's holders count up by count.
    TCharData Held(const TCharData& record, int count);
    // Looked for from the entry found last on: the table holds what it names mostly in text
    // order, which the store's walks follow.
    TOwned* Find(const TStorageObject* object);
    // count records fewer name the object; the table lets a link go at none. An element that no
    // record names is moved to released. The entry stays, empty, until Compact.
    void Drop(TStorageObject* object, int count, TReleased* released);
    // The entries Drop emptied go, at once.
    void Compact();
    // The entries.
    std::span<TOwned> Owned() { return {owned_.get(), owned_count_}; }
    void Own(TOwned owned);

    std::string chars_;
    TRecordIds ids_;                 // per position: the index of its record in styles_
    TRecordTable styles_;            // the distinct records met
    // What the store owns, in the order given: owned_count_ entries, in room for the next
    // power of two of them (most texts own nothing and hold no room).
    std::unique_ptr<TOwned[]> owned_;
    uint32_t owned_count_ = 0;
    uint32_t found_ = 0;             // the entry Find answered last
};

inline const TTextStore& TCharRecords::Store() const
{
    return static_cast<const TTextStore&>(*this);
}

inline const TCharData& TCharRecords::operator[](size_t i) const
{
    return Store().Record(i);
}

inline size_t TCharRecords::size() const
{
    return Store().ids_.size();
}

inline size_t TCharRecords::RunEnd(size_t from) const
{
    return Store().ids_.RunEnd(from);
}

inline void TTextStore::Append(char c, const TCharData& record)
{
    // Mostly a character of the same plain record as the one before.
    if (record.anchor || record.element || !(styles_[styles_.Last()] == record)) {
        Insert(Length(), std::string_view(&c, 1), record);
        return;
    }
    AppendWith(std::string_view(&c, 1), styles_.Last());
}

