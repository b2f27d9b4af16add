/*
 * Holds a text as characters ending in a blank, with an id per position into a table of distinct
 * records (link, element, sizes, style). An insertion clamps its position, makes room, looks its
 * record up in the table, which adds it when new, and puts in characters and ids. Links and
 * elements are owned in a separate array that counts the characters holding them; at zero a link
 * is deleted, while an erased element goes to the caller. Characters and ids must agree in number
 * whenever a record is looked up, since a new record can move the ids.
 */
#include "text/text_store.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <stdexcept>
#include <utility>

#include "model/storage_object.h"

namespace {

// Room for one more after the count entries of an array whose room is the next power of two of
// its count, two at least (a text that owns something mostly owns more than one link or
// element): a count that fills the room moves the entries to twice as much.
template <class T> void RoomForOneMore(std::unique_ptr<T[]>& entries, uint32_t count)
{
    // Counts 1, 3, 5, 6 and 7 still have a free entry; 0, 2, 4 and 8 move to room for 2, 4, 8 and
    // 16. After Compact the array may be roomier than its count suggests, which costs at most a
    // needless move.
    if (count == 1 || (count & (count - 1)) != 0)
        return;
    auto room = std::make_unique<T[]>(count == 0 ? 2 : 2 * size_t(count));
    std::move(entries.get(), entries.get() + count, room.get());
    entries = std::move(room);
}

} // namespace

const TCharData& TCharRecords::at(size_t i) const
{
    if (i >= size())
        throw std::out_of_range("TCharRecords::at");
    return (*this)[i];
}

// The slots lie between the records and the ids in the one block that Rehouse lays out, and exist
// only once size_ has reached IndexedFrom.
uint32_t* TRecordTable::Slots()
{
    return std::launder(reinterpret_cast<uint32_t*>(more_.get() + size_t(Room()) * sizeof(TCharData)));
}

// Open addressing with linear probing: gives the slot holding the record's id, or the empty slot
// where it belongs. Zero can mean empty because id 0 is first_, which is never indexed. The search
// ends because there are twice as many slots as room for records.
uint32_t* TRecordTable::SlotOf(const TCharData& record)
{
    uint32_t* const slots = Slots();
    // The mask works only while the room is a power of two, which is why MoveIds never trims an
    // indexed table.
    const size_t mask = 2 * size_t(Room()) - 1;
    size_t h = std::hash<const void*>()(record.element);
    h = h * 31 + std::hash<const void*>()(record.anchor);
    h = h * 31 + (size_t(record.styleFlags) << 16 | size_t(record.sizeCode) << 8 | size_t(uint8_t(record.sizeDelta)));
    // The mask keeps only low bits, so higher ones are folded in first.
    for (size_t at = (h ^ h >> 17) & mask;; at = (at + 1) & mask) {
        if (slots[at] == 0 || (*this)[slots[at]] == record)
            return slots + at;
    }
}

template <class From, class To> void TRecordTable::Widen(const uint8_t* narrow, uint8_t* wide, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Store(wide + i * sizeof(To), To(Load<From>(narrow + i * sizeof(From))));
}

// Moves records and ids into a new block: room for the records, the slots if indexed, then the ids
// for room characters. held counts the records already stored after first_; when Look calls, size_
// is already one ahead of that, so the new width and index fit the joining record.
void TRecordTable::Rehouse(uint32_t held, size_t count, size_t was, size_t room, uint32_t records)
{
    const bool indexed = size_ >= IndexedFrom;
    const size_t head = size_t(records) * (sizeof(TCharData) + (indexed ? 2 * sizeof(uint32_t) : 0));
    const size_t width = Width();
    auto more = std::make_unique_for_overwrite<std::byte[]>(head + room * width);
    if (held > 0)
        std::memcpy(more.get(), more_.get(), held * sizeof(TCharData));
    uint8_t* const ids = reinterpret_cast<uint8_t*>(more.get() + head);
    // Records join one at a time, so the width stays or steps from 0 to 1, 1 to 2 or 2 to 4.
    if (was == width) {
        std::memcpy(ids, ids_, count * width);
    } else if (was == 0) {
        // Every position held the first record.
        assert(width == 1);
        std::memset(ids, 0, count);
    } else if (was == 1) {
        assert(width == 2);
        Widen<uint8_t, uint16_t>(ids_, ids, count);
    } else {
        assert(was == 2 && width == 4);
        Widen<uint16_t, uint32_t>(ids_, ids, count);
    }
    // This frees the old block, which ids_ still points into, so records and ids must have been
    // copied by now.
    more_ = std::move(more);
    ids_ = ids;
    if (!indexed)
        return;
    // Slots() and SlotOf() read the members, so the index is built only after more_ and ids_ point
    // to the new block. A record still joining is left out; Look enters it once it is stored.
    std::fill_n(Slots(), 2 * size_t(records), 0u);
    for (uint32_t id = 1; id <= held; ++id)
        *SlotOf((*this)[id]) = id;
}

// Gives the record's id, adding the record if it is new. count is the number of ids in use and
// room the number to allow for, both needed in case the block must be rebuilt.
uint32_t TRecordTable::Look(const TCharData& record, size_t count, size_t room)
{
    if (record == first_)
        return 0;
    const uint32_t held = size_ - 1;
    if (size_ >= IndexedFrom) {
        if (const uint32_t known = *SlotOf(record))
            return known;
    } else {
        const TCharData* const more = More();
        const TCharData* const known = std::find(more, more + held, record);
        if (known != more + held)
            return uint32_t(known - more) + 1;
    }
    // The record joins: a full room doubles, a table as long as IndexedFrom gets its index, and
    // the indexes widen when the new one needs more bytes.
    const size_t was = Width();
    const uint32_t records = Room();
    ++size_;
    // The first record after first_ gets room for 2; with 2 of 2 held the room becomes 4. A table
    // trimmed to 5 grows to 8, back to a power of two.
    if (held == records || size_ == IndexedFrom)
        Rehouse(held, count, was, room, std::max(2u, std::bit_ceil(held + 1)));
    else if (Width() != was)
        Rehouse(held, count, was, room, records);
    // More() is asked again because Rehouse may have replaced the block.
    std::memcpy(More() + held, &record, sizeof record);
    if (size_ >= IndexedFrom)
        *SlotOf(record) = held + 1;
    return held + 1;
}

// Refits the ids to a new character capacity. With a single record there are no ids to move.
// Trimming also drops the spare record room, but only without an index.
void TRecordTable::MoveIds(size_t count, size_t room, bool trim)
{
    if (size_ > 1)
        Rehouse(size_ - 1, count, Width(), room, trim && size_ < IndexedFrom ? size_ - 1 : Room());
}

// count is the number of ids before the insertion; the block must already have room for n more.
template <class T> void TRecordTable::InsertIdsOf(size_t at, size_t n, T id, size_t count)
{
    uint8_t* const where = ids_ + at * sizeof(T);
    // Before the trailing blank, where the reader appends, only the blank's index moves up.
    if (count - at == 1)
        Store(where + n * sizeof(T), Load<T>(where));
    else
        std::memmove(where + n * sizeof(T), where, (count - at) * sizeof(T));
    // A byte fill can write one-byte ids only; wider ones are stored one by one.
    if constexpr (sizeof(T) == 1) {
        std::memset(where, id, n);
    } else {
        for (size_t i = 0; i < n; ++i)
            Store(where + i * sizeof(T), id);
    }
}

// Needs a table of at least two records: at width 0 there are no ids, and the default case would
// write four-byte ones. The id must fit the current width, since the casts would cut it off.
void TRecordTable::InsertHeldIds(size_t at, size_t n, uint32_t id, size_t count)
{
    switch (Width()) {
    case 1:
        InsertIdsOf(at, n, uint8_t(id), count);
        break;
    case 2:
        InsertIdsOf(at, n, uint16_t(id), count);
        break;
    default:
        InsertIdsOf(at, n, id, count);
        break;
    }
}

// The text starts as its trailing blank alone. The blank takes over size and style but no link or
// element, as this store owns none yet.
TTextStore::TTextStore(const TCharData& blank)
    : chars_(" "), styles_(TCharData(nullptr, nullptr, blank.sizeCode, blank.sizeDelta, blank.styleFlags))
{
}

TTextStore::~TTextStore()
{
    // In text order: every embedded element, then every link, then what was given and not held.
    // One walk over the runs deletes the elements and chains the links' entries in the order it
    // first meets each, through their holders (no longer counted): a link met holds -1, or
    // -2 - the index of the next link met; a count of holders is never negative.
    if (owned_count_ == 0)
        return;
    // If the links met are entries 3 and then 0, first_link becomes -5, entry 3 holds -2 and entry
    // 0 holds -1. The second loop decodes -5 to 3 and -2 to 0, and stops at -1.
    int first_link = -1;
    int* chain_end = &first_link;
    uint32_t element_from = 0;
    uint32_t link_from = 0;
    const TStorageObject* last_link = nullptr;
    for (size_t i = 0; i < chars_.size(); i = Records().RunEnd(i)) {
        const TCharData& r = Record(i);
        if (r.element) {
            if (TOwned* owned = Find(r.element, element_from))
                owned->object.reset();
        }
        if (r.anchor && r.anchor != last_link) {
            last_link = r.anchor;
            TOwned* owned = Find(r.anchor, link_from);
            if (owned && owned->holders >= 0) {
                *chain_end = -2 - int(link_from);
                owned->holders = -1;
                chain_end = &owned->holders;
            }
        }
    }
    for (int next = first_link; next != -1;) {
        TOwned& owned = owned_[size_t(-2 - next)];
        next = owned.holders;
        owned.object.reset();
    }
    // Entries deleted above are null by now, so this reaches just the leftovers, such as a link
    // adopted but never given to a character.
    for (TOwned& owned : Owned())
        owned.object.reset();
}

// The end is clamped against the clamped start, so a reversed range becomes empty: with limit 5, 7
// to 3 becomes 5 to 5.
void TTextStore::Clamp(int& start, int& end, int limit)
{
    start = std::clamp(start, 0, limit);
    end = std::clamp(end, start, limit);
}

// The limit is one past Length(), so a style or size change can reach the trailing blank too.
// SetAnchor clamps to Length() first and thus keeps links off it.
template <class Change> void TTextStore::Rewrite(int start, int end, Change change)
{
    Clamp(start, end, Length() + 1);
    // Neighbours mostly share their record: each distinct one is changed and looked up once.
    uint32_t from = UINT32_MAX;
    uint32_t to = 0;
    for (size_t i = size_t(start); i < size_t(end); ++i) {
        const uint32_t id = styles_.Id(i);
        if (id != from) {
            from = id;
            // A copy, because Intern may move the table's records while adding the changed one.
            TCharData changed = styles_[id];
            change(changed);
            to = Intern(changed);
        }
        styles_.SetId(i, to);
    }
}

// Searches from the hint to the end, then from the beginning up to the hint, and leaves the hint
// at the entry found. Walks in text order thus tend to hit at once. The pointer is good only until
// Own or Compact moves entries.
TTextStore::TOwned* TTextStore::Find(const TStorageObject* object, uint32_t& from)
{
    const auto holds = [object](const TOwned& owned) { return owned.object.get() == object; };
    const std::span<TOwned> owned = Owned();
    const auto start = owned.begin() + std::min<std::ptrdiff_t>(from, std::ssize(owned));
    auto it = std::find_if(start, owned.end(), holds);
    if (it == owned.end()) {
        it = std::find_if(owned.begin(), start, holds);
        if (it == start)
            return nullptr;
    }
    from = uint32_t(it - owned.begin());
    return &*it;
}

// Prepares a record for count new characters: the element is left out, and the link stays only if
// this store owns it. The holders are counted here already, so the caller must insert exactly
// count characters.
TCharData TTextStore::Held(const TCharData& record, int count)
{
    TCharData held(nullptr, nullptr, record.sizeCode, record.sizeDelta, record.styleFlags);
    if (record.anchor && count > 0) {
        if (TOwned* owned = Find(record.anchor)) {
            held.anchor = record.anchor;
            owned->holders += count;
        }
    }
    return held;
}

// Takes count holders away. At zero the object goes to released if given, otherwise it is deleted.
// The emptied entry stays until Compact, so hints into the array remain valid during a walk.
void TTextStore::Drop(TStorageObject* object, int count, TReleased* released, uint32_t& from)
{
    TOwned* owned = Find(object, from);
    if (!owned)
        return;
    owned->holders -= count;
    if (owned->holders > 0)
        return;
    if (released)
        released->push_back(std::move(owned->object));
    else
        owned->object.reset();
}

void TTextStore::Compact()
{
    const std::span<TOwned> owned = Owned();
    owned_count_ = uint32_t(std::remove_if(owned.begin(), owned.end(), [](const TOwned& o) { return !o.object; })
                            - owned.begin());
}

void TTextStore::Own(TOwned owned)
{
    RoomForOneMore(owned_, owned_count_);
    owned_[owned_count_++] = std::move(owned);
}

void TTextStore::Insert(int position, std::string_view chars, const TCharData& record)
{
    if (chars.empty())
        return;
    // The copy has storage of its own, so growing or shifting chars_ cannot disturb the characters
    // being inserted.
    if (Holds(chars)) {
        Insert(position, std::string(chars), record);
        return;
    }
    position = std::clamp(position, 0, Length());
    MakeRoom(chars.size());
    // Interned before either insertion, while characters and ids still agree in number.
    const uint32_t id = Intern(Held(record, int(chars.size())));
    if (position == Length()) {
        // Appending, as the reader does.
        AppendWith(chars, id);
        return;
    }
    const size_t count = chars_.size();
    chars_.insert(size_t(position), chars);
    styles_.InsertIds(size_t(position), chars.size(), id, count);
}

// Inserts characters with a record each. Elements in the records are ignored, since an element
// comes in through Embed with its ownership.
void TTextStore::Insert(int position, std::string_view chars, std::span<const TCharData> records)
{
    assert(chars.size() == records.size());
    if (Holds(chars)) {
        Insert(position, std::string(chars), records);
        return;
    }
    const size_t count = std::min(chars.size(), records.size());
    position = std::clamp(position, 0, Length());
    MakeRoom(count);
    const size_t was = chars_.size();
    chars_.insert(size_t(position), chars.substr(0, count));
    // Id 0 is a placeholder that exists in every table and fits any width; the loop below replaces
    // it.
    styles_.InsertIds(size_t(position), count, 0, was);
    // Runs under one link count their holders together.
    for (size_t i = 0; i < count;) {
        size_t end = i + 1;
        while (end < count && records[end].anchor == records[i].anchor)
            ++end;
        TStorageObject* anchor = Held(records[i], int(end - i)).anchor;
        for (size_t j = i; j < end; ++j) {
            const TCharData& r = records[j];
            styles_.SetId(size_t(position) + j, Intern(TCharData(nullptr, anchor, r.sizeCode, r.sizeDelta, r.styleFlags)));
        }
        i = end;
    }
}

// The store takes the element over with one holder, its character; the returned pointer does not
// own it. A null element inserts nothing.
TStorageObject* TTextStore::Embed(int position, char c, std::unique_ptr<TStorageObject> element, const TCharData& record)
{
    if (!element)
        return nullptr;
    TStorageObject* embedded = element.get();
    Own(TOwned{std::move(element), 1});
    TCharData held = Held(record, 1);
    held.element = embedded;
    position = std::clamp(position, 0, Length());
    MakeRoom(1);
    const uint32_t id = Intern(held);
    const size_t count = chars_.size();
    chars_.insert(size_t(position), 1, c);
    styles_.InsertIds(size_t(position), 1, id, count);
    return embedded;
}

// Gives the erased elements to the caller, while links losing their last character are deleted.
// The trailing blank is outside the clamped range and survives.
TTextStore::TReleased TTextStore::Erase(int start, int end)
{
    Clamp(start, end, Length());
    TReleased released;
    uint32_t element_from = 0;
    uint32_t anchor_from = 0;
    for (int i = start; i < end;) {
        const TCharData& r = Record(size_t(i));
        if (r.element)
            Drop(r.element, 1, &released, element_from);
        // A run stops before the next element so that each element is dropped by itself. Two
        // letters, a picture and a letter under one link make two runs of 2.
        int run = i + 1;
        while (run < end && Record(size_t(run)).anchor == r.anchor && !Record(size_t(run)).element)
            ++run;
        if (r.anchor)
            Drop(r.anchor, run - i, nullptr, anchor_from);
        i = run;
    }
    Compact();
    // The ids go first, because their count is still read from chars_.
    styles_.EraseIds(size_t(start), size_t(end), chars_.size());
    chars_.erase(size_t(start), size_t(end - start));
    return released;
}

void TTextStore::ReplaceChar(int position, char c)
{
    if (position >= 0 && position < Length())
        chars_[size_t(position)] = c;
}

// Clearing comes before setting, so a bit in both masks ends up set: flags 101 with clear 110 and
// set 010 give 011.
void TTextStore::Restyle(int start, int end, uint32_t clear, uint32_t set)
{
    Rewrite(start, end, [&](TCharData& r) { r.styleFlags = (r.styleFlags & ~clear) | set; });
}

void TTextStore::SetSizeCode(int start, int end, uint8_t code)
{
    Rewrite(start, end, [&](TCharData& r) { r.sizeCode = code; });
}

void TTextStore::SetSizeDelta(int start, int end, int8_t delta)
{
    Rewrite(start, end, [&](TCharData& r) { r.sizeDelta = delta; });
}

// The link starts with no holders and stays owned until SetAnchor gives it to characters and they
// later drop it, or the store is destroyed.
TStorageObject* TTextStore::Adopt(std::unique_ptr<TStorageObject> anchor)
{
    TStorageObject* adopted = anchor.get();
    if (adopted)
        Own(TOwned{std::move(anchor), 0});
    return adopted;
}

// A null link, or one this store does not own, removes the links in the range. Giving a link with
// 5 holders to the same 5 characters counts up to 10 and back to 5; dropping first would delete it
// at zero.
void TTextStore::SetAnchor(int start, int end, TStorageObject* anchor)
{
    Clamp(start, end, Length());
    TOwned* owned = anchor ? Find(anchor) : nullptr;
    if (!owned)
        anchor = nullptr;
    // The new holders count first, so that an anchor given to characters it covers already stays.
    if (owned)
        owned->holders += end - start;
    uint32_t from = 0;
    for (int i = start; i < end;) {
        TStorageObject* old = Record(size_t(i)).anchor;
        int run = i + 1;
        while (run < end && Record(size_t(run)).anchor == old)
            ++run;
        // The characters let go of the old link before Drop may delete it.
        Rewrite(i, run, [&](TCharData& r) { r.anchor = anchor; });
        if (old)
            Drop(old, run - i, nullptr, from);
        i = run;
    }
    Compact();
}

void TTextStore::ShrinkToFit()
{
    // With room 80, a text of 71 has 9 spare and is left alone; one of 60 has 20 spare and
    // shrinks.
    const size_t room = chars_.capacity();
    // Within an eighth, the allocator's size class would mostly stay the same.
    if (room - chars_.size() <= room / 8)
        return;
    chars_.shrink_to_fit();
    // shrink_to_fit is only a request, so the ids follow just when the capacity really changed.
    if (chars_.capacity() != room)
        styles_.MoveIds(chars_.size(), chars_.capacity(), true);
}

// Moves the other text, without its trailing blank, in front of this one's: "ab " taking "cd "
// becomes "abcd ", and the other is left with its blank.
void TTextStore::TakeFrom(TTextStore& other)
{
    if (&other == this)
        return;
    // What a visible character of other names moves: all that other's records hold.
    for (TOwned& owned : other.Owned()) {
        // The entry brings its holder count along, so the records below are interned as they are,
        // without counting again through Held.
        if (owned.holders > 0)
            Own(std::move(owned));
    }
    other.Compact();
    const size_t count = size_t(other.Length());
    const size_t at = size_t(Length());
    // Both texts are mostly complete, and nothing trims this one again.
    MakeRoom(count, 0);
    const size_t was = chars_.size();
    chars_.insert(chars_.size() - 1, other.chars_, 0, count);
    styles_.InsertIds(at, count, 0, was);
    for (size_t i = 0; i < count;) {
        const size_t end = std::min(other.Records().RunEnd(i), count);
        const TCharData r = other.Record(i);
        const uint32_t id = Intern(r);
        for (; i < end; ++i)
            styles_.SetId(at + i, id);
    }
    other.styles_.EraseIds(0, count, other.chars_.size());
    other.chars_.erase(0, count);
}
