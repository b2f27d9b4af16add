// The characters of a text block with one style record per character, and the embedded elements
// and links that the records name: the only code that changes them, so the string and the records
// always have the same length, the trailing blank stays and each element and link is deleted once.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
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

// The records of a text: the distinct ones in the order met, never removed while the text lives,
// and the index of each position's record among them, in the fewest bytes that hold the largest
// index: none while there is one record, one byte while there are at most 256, then two, then
// four. Nearly every text holds few distinct records, and most hold one, which is held in place:
// the first, the trailing blank's. The positions are counted by the store (its string's length),
// and the indexes have room for as many as the string has (its capacity): the store hands both to
// every member that needs them. The records past the first and the indexes share one allocation,
// which a second record makes and which moves whenever either needs more room.
class TRecordTable {
public:
    explicit TRecordTable(const TCharData& first) : first_(first) { }
    const TCharData& operator[](uint32_t id) const { return id == 0 ? first_ : More()[id - 1]; }
    // The index of the record at position i.
    uint32_t Id(size_t i) const { return IdIn(ids_, Width(), i); }
    void SetId(size_t i, uint32_t id)
    {
        switch (Width()) {
        case 0:
            assert(id == 0);
            break;
        case 1:
            ids_[i] = uint8_t(id);
            break;
        case 2:
            Store(ids_ + 2 * i, uint16_t(id));
            break;
        default:
            Store(ids_ + 4 * i, id);
            break;
        }
    }
    // The index of the record at count positions with room for room, tried first at hint; a new
    // record joins the table, and the positions' indexes widen when it needs a wider one.
    uint32_t Intern(const TCharData& record, uint32_t hint, size_t count, size_t room)
    {
        return (*this)[hint] == record ? hint : Look(record, count, room);
    }
    // Of count positions, n with index id go in before position at (the room holds count + n).
    void InsertIds(size_t at, size_t n, uint32_t id, size_t count)
    {
        // A table of one record holds no indexes.
        if (size_ > 1)
            InsertHeldIds(at, n, id, count);
    }
    // The indexes of count positions move to room for room; with trim, the records keep no room
    // past them either (a long table keeps its hash index's, which the index needs).
    void MoveIds(size_t count, size_t room, bool trim = false);
    // Of count positions, start to end - 1 go.
    void EraseIds(size_t start, size_t end, size_t count)
    {
        const size_t width = Width();
        if (width > 0)
            std::memmove(ids_ + start * width, ids_ + end * width, (count - end) * width);
    }
    // Of count positions, the first after from whose index differs from the one at from (count at
    // most).
    size_t RunEnd(size_t from, size_t count) const
    {
        switch (Width()) {
        case 0:
            return count;
        case 1:
            return RunEndOf<uint8_t>(from, count);
        case 2:
            return RunEndOf<uint16_t>(from, count);
        default:
            return RunEndOf<uint32_t>(from, count);
        }
    }

private:
    template <class T> static T Load(const uint8_t* at)
    {
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    static uint32_t IdIn(const uint8_t* ids, size_t width, size_t i)
    {
        switch (width) {
        case 0:
            return 0;
        case 1:
            return ids[i];
        case 2:
            return Load<uint16_t>(ids + 2 * i);
        default:
            return Load<uint32_t>(ids + 4 * i);
        }
    }
    template <class T> static void Store(uint8_t* at, T value) { std::memcpy(at, &value, sizeof value); }
    // InsertIds in an index of Width() bytes, one at least.
    void InsertHeldIds(size_t at, size_t n, uint32_t id, size_t count);
    // InsertIds in an index of sizeof(T) bytes.
    template <class T> void InsertIdsOf(size_t at, size_t n, T id, size_t count);
    // The indexes of count positions, From's bytes each at narrow, widened into wide.
    template <class From, class To> static void Widen(const uint8_t* narrow, uint8_t* wide, size_t count);
    template <class T> size_t RunEndOf(size_t from, size_t count) const
    {
        if (from >= count)
            return count;
        const uint8_t* bytes = ids_;
        const T id = Load<T>(bytes + from * sizeof(T));
        size_t end = from + 1;
        // Eight bytes of indexes at a time: the first that differs is the lowest byte of their
        // difference from the index repeated.
        if constexpr (std::endian::native == std::endian::little) {
            constexpr size_t per_word = sizeof(uint64_t) / sizeof(T);
            const uint64_t repeated = uint64_t(id) * (~uint64_t(0) / uint64_t(std::numeric_limits<T>::max()));
            for (; end + per_word <= count; end += per_word) {
                if (const uint64_t differs = Load<uint64_t>(bytes + end * sizeof(T)) ^ repeated)
                    return end + size_t(std::countr_zero(differs)) / (8 * sizeof(T));
            }
        }
        while (end < count && Load<T>(bytes + end * sizeof(T)) == id)
            ++end;
        return end;
    }

    // A table this long is searched through a hash index instead of in turn.
    static constexpr uint32_t IndexedFrom = 16;
    // The bytes of an index for a table of size records.
    static size_t WidthFor(uint32_t size) { return size <= 1 ? 0 : size <= 256 ? 1 : size <= 65536 ? 2 : 4; }
    size_t Width() const { return WidthFor(size_); }
    // Records 1 on and, in a long table, the hash index after them; the indexes follow.
    const TCharData* More() const { return std::launder(reinterpret_cast<const TCharData*>(more_.get())); }
    TCharData* More() { return std::launder(reinterpret_cast<TCharData*>(more_.get())); }
    uint32_t* Slots();
    // The room of records 1 on, and of their hash index in a long table: what lies before the
    // indexes. A full room grows to the next power of two, two at least (a text with a second
    // record mostly has a third); a trim leaves a short table's room full, while a long table
    // keeps the power of two its hash index needs.
    uint32_t Room() const
    {
        const size_t head = size_t(ids_ - reinterpret_cast<const uint8_t*>(more_.get()));
        return uint32_t(head / (size_ >= IndexedFrom ? sizeof(TCharData) + 2 * sizeof(uint32_t) : sizeof(TCharData)));
    }
    // Intern of a record other than the hinted one.
    uint32_t Look(const TCharData& record, size_t count, size_t room);
    // The hash index slot holding the record's index, or the empty one where it goes.
    uint32_t* SlotOf(const TCharData& record);
    // The held records 1 on move to room for records of them (the size already counts the record
    // about to join), with the hash index when the table is long, and the indexes of count
    // positions, was bytes each, to room for room of Width() bytes each: one allocation.
    void Rehouse(uint32_t held, size_t count, size_t was, size_t room, uint32_t records);

    TCharData first_;
    // Records 1 on, in Room() of them; from IndexedFrom records on, their hash index after the
    // room: twice as many slots, each 0 (empty) or a record's index; then the indexes. None
    // while the table holds one record.
    std::unique_ptr<std::byte[]> more_;
    // The indexes in more_, Width() bytes a position, in the room the store hands.
    uint8_t* ids_ = nullptr;
    uint32_t size_ = 1;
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
    const TCharData& Record(size_t position) const { return styles_[styles_.Id(position)]; }
    // The visible characters: every position but the trailing blank.
    int Length() const { return int(chars_.size()) - 1; }

    // Characters inserted before position (at most Length()), each with a copy of record, or
    // each with its own record (records.size() == chars.size()). The records name no element.
    void Insert(int position, std::string_view chars, const TCharData& record);
    void Insert(int position, std::string_view chars, std::span<const TCharData> records);
    // Characters before the trailing blank, each with a copy of record, as the reader adds them.
    inline void Append(std::string_view chars, const TCharData& record);
    void Append(char c, const TCharData& record) { Append(std::string_view(&c, 1), record); }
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
    // The room the string and the record indexes hold past the characters goes, unless the
    // characters nearly fill it.
    void ShrinkToFit();

private:
    friend class TCharRecords;

    struct TOwned {
        std::unique_ptr<TStorageObject> object;
        int holders = 0; // records that name it
    };

    // The range clamped to 0 .. limit; an end before the start makes it empty.
    static void Clamp(int& start, int& end, int limit);
    // The index of the record in the table of distinct records, which it joins when new; tried
    // first: the record of the last visible character, which the reader's appending mostly repeats.
    uint32_t Intern(const TCharData& record)
    {
        return styles_.Intern(record, LastId(), chars_.size(), chars_.capacity());
    }
    uint32_t LastId() const { return styles_.Id(chars_.size() >= 2 ? chars_.size() - 2 : 0); }
    // Whether chars lie in the string's own room, which moves when the string grows for them:
    // such characters go in from a copy.
    bool Holds(std::string_view chars) const
    {
        return std::less_equal<>{}(chars_.data(), chars.data())
            && std::less<>{}(chars.data(), chars_.data() + chars_.capacity() + 1);
    }
    // Room in the string and the record indexes for n more characters, made before any goes in
    // and before their record is looked up, so that indexes widened for the record are made in
    // the new room. The first characters of an empty store get the room they need (a text made
    // at once, as kept markup is, is complete then); a text that grows again mostly grows many
    // times, as the reader adds it run by run, and gets room for least characters at least, then
    // twice as much at each step: ShrinkToFit gives back what its end leaves. A room the text
    // fills exactly was trimmed or made at its length: that text is mostly complete, and grows to
    // twice its room at most.
    void MakeRoom(size_t n, size_t least = GrownRoom)
    {
        const size_t room = chars_.capacity();
        const size_t need = chars_.size() + n;
        if (need <= room)
            return;
        const bool full = chars_.size() == room;
        chars_.reserve(chars_.size() == 1 ? need : std::max({need, 2 * room, full ? 0 : least}));
        styles_.MoveIds(chars_.size(), chars_.capacity());
    }
    // With the string's end, 256 bytes.
    static constexpr size_t GrownRoom = 255;
    // The characters with record id go in before the trailing blank, which moves up; the
    // string grows once for them.
    void AppendWith(std::string_view chars, uint32_t id)
    {
        assert(!chars.empty());
        MakeRoom(chars.size());
        const size_t count = chars_.size();
        // Within the room made: the first character takes the blank's place, the rest and the
        // blank follow.
        chars_.back() = chars.front();
        chars_.append(chars.substr(1));
        chars_.push_back(' ');
        styles_.InsertIds(count - 1, chars.size(), id, count);
    }
    // The records of start to end - 1 become what change makes of each (end up to Length() + 1).
    template <class Change> void Rewrite(int start, int end, Change change);
    // The record as stored: an anchor the table does not hold is left out, and so is any
    // element; the anchor's holders count up by count.
    TCharData Held(const TCharData& record, int count);
    // Looked for from the entry at from on, which becomes the one found: the table holds what it
    // names mostly in text order, which the store's walks follow. Without one to start from, the
    // newest entry first.
    TOwned* Find(const TStorageObject* object, uint32_t& from);
    TOwned* Find(const TStorageObject* object)
    {
        uint32_t from = owned_count_ == 0 ? 0 : owned_count_ - 1;
        return Find(object, from);
    }
    // count records fewer name the object; the table lets a link go at none. An element that no
    // record names is moved to released. The entry stays, empty, until Compact.
    void Drop(TStorageObject* object, int count, TReleased* released, uint32_t& from);
    // The entries Drop emptied go, at once.
    void Compact();
    // The entries.
    std::span<TOwned> Owned() { return {owned_.get(), owned_count_}; }
    void Own(TOwned owned);

    std::string chars_;
    // The distinct records met and each position's index among them; the owned count goes in the
    // bytes its end leaves.
    [[no_unique_address]] TRecordTable styles_;
    uint32_t owned_count_ = 0;
    // What the store owns, in the order given: owned_count_ entries, in room for the next
    // power of two of them, two at least (most texts own nothing and hold no room).
    std::unique_ptr<TOwned[]> owned_;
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
    return Store().chars_.size();
}

inline size_t TCharRecords::RunEnd(size_t from) const
{
    return Store().styles_.RunEnd(from, Store().chars_.size());
}

inline void TTextStore::Append(std::string_view chars, const TCharData& record)
{
    // Mostly characters of a plain record, the one before them or else the first (the trailing
    // blank's, which the text's own characters mostly have too): no link to count holders for
    // and no record to look up.
    if (!chars.empty() && !record.anchor && !record.element && !Holds(chars)) {
        if (const uint32_t last = LastId(); styles_[last] == record) {
            AppendWith(chars, last);
            return;
        }
        if (styles_[0] == record) {
            AppendWith(chars, 0);
            return;
        }
    }
    Insert(Length(), chars, record);
}

