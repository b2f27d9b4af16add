#include "text/text_store.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <stdexcept>

#include "model/storage_object.h"

namespace {

// A table this long is searched through a hash index instead of in turn.
constexpr uint32_t IndexedFrom = 16;

// Room for one more after the count entries of an array whose room is the next power of two of
// its count: a count that fills the room moves the entries to twice as much.
template <class T> void RoomForOneMore(std::unique_ptr<T[]>& entries, uint32_t count)
{
    if ((count & (count - 1)) != 0)
        return;
    auto room = std::make_unique<T[]>(count == 0 ? 1 : 2 * size_t(count));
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

void TRecordIds::Widen(uint32_t largest, size_t room)
{
    const uint8_t width = largest > UINT16_MAX ? 4 : largest > UINT8_MAX ? 2 : 1;
    TRecordIds wider;
    wider.width_ = width;
    wider.count_ = count_;
    wider.Room(std::max<size_t>(room, count_));
    for (size_t i = 0; i < count_; ++i)
        wider.Set(i, (*this)[i]);
    *this = std::move(wider);
}

void TRecordIds::Grow(size_t count)
{
    const uint8_t log = uint8_t(std::bit_width(std::max<size_t>(count, 2) - 1));
    auto more = std::make_unique_for_overwrite<uint8_t[]>((size_t(1) << log) * width_);
    if (count_ > 0 && bytes_)
        std::memcpy(more.get(), bytes_.get(), count_ * size_t(width_));
    bytes_ = std::move(more);
    room_log_ = log;
}

void TRecordIds::Insert(size_t at, size_t count, uint32_t id)
{
    if (count == 0)
        return;
    if (width_ == 0) {
        count_ += uint32_t(count);
        return;
    }
    Room(count_ + count);
    uint8_t* where = bytes_.get() + at * width_;
    std::memmove(where + count * width_, where, (count_ - at) * width_);
    count_ += uint32_t(count);
    if (width_ == 1) {
        std::memset(where, int(id), count);
        return;
    }
    for (size_t i = at; i < at + count; ++i)
        Set(i, id);
}

size_t TRecordTable::THashRecord::operator()(const TCharData& r) const
{
    size_t h = std::hash<const void*>()(r.element);
    h = h * 31 + std::hash<const void*>()(r.anchor);
    return h * 31 + (size_t(r.styleFlags) << 16 | size_t(r.sizeCode) << 8 | size_t(uint8_t(r.sizeDelta)));
}

uint32_t TRecordTable::Look(const TCharData& record)
{
    if (index_) {
        const auto [at, added] = index_->try_emplace(record, size_);
        if (!added)
            return last_ = at->second;
    } else {
        if (record == first_)
            return last_ = 0;
        const TCharData* const more = more_.get();
        const TCharData* const known = std::find(more, more + (size_ - 1), record);
        if (known != more + (size_ - 1))
            return last_ = uint32_t(known - more) + 1;
    }
    const uint32_t held = size_ - 1;
    RoomForOneMore(more_, held);
    more_[held] = record;
    last_ = size_++;
    if (!index_ && size_ >= IndexedFrom) {
        index_ = std::make_unique<std::unordered_map<TCharData, uint32_t, THashRecord>>();
        for (uint32_t i = 0; i < size_; ++i)
            index_->emplace((*this)[i], i);
    }
    return last_;
}

TTextStore::TTextStore(const TCharData& blank)
    : chars_(" "), styles_(TCharData(nullptr, nullptr, blank.sizeCode, blank.sizeDelta, blank.styleFlags))
{
    ids_.Insert(0, 1, 0);
}

TTextStore::~TTextStore()
{
    // In text order: every embedded element, then every link, then what was given and not held.
    if (owned_count_ == 0)
        return;
    for (TStorageObject* TCharData::*named : {&TCharData::element, &TCharData::anchor}) {
        for (size_t i = 0; i < ids_.size(); i = ids_.RunEnd(i)) {
            if (TStorageObject* object = Record(i).*named) {
                if (TOwned* owned = Find(object))
                    owned->object.reset();
            }
        }
    }
    for (TOwned& owned : Owned())
        owned.object.reset();
}

void TTextStore::Clamp(int& start, int& end, int limit)
{
    start = std::clamp(start, 0, limit);
    end = std::clamp(end, start, limit);
}

template <class Change> void TTextStore::Rewrite(int start, int end, Change change)
{
    Clamp(start, end, Length() + 1);
    // Neighbours mostly share their record: each distinct one is changed and looked up once.
    uint32_t from = UINT32_MAX;
    uint32_t to = 0;
    for (size_t i = size_t(start); i < size_t(end); ++i) {
        const uint32_t id = ids_[i];
        if (id != from) {
            from = id;
            TCharData changed = styles_[id];
            change(changed);
            to = Intern(changed);
        }
        ids_.Set(i, to);
    }
}

TTextStore::TOwned* TTextStore::Find(const TStorageObject* object)
{
    const auto holds = [object](const TOwned& owned) { return owned.object.get() == object; };
    const std::span<TOwned> owned = Owned();
    const auto from = owned.begin() + std::min<std::ptrdiff_t>(found_, std::ssize(owned));
    auto it = std::find_if(from, owned.end(), holds);
    if (it == owned.end()) {
        it = std::find_if(owned.begin(), from, holds);
        if (it == from)
            return nullptr;
    }
    found_ = uint32_t(it - owned.begin());
    return &*it;
}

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

void TTextStore::Drop(TStorageObject* object, int count, TReleased* released)
{
    TOwned* owned = Find(object);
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
    position = std::clamp(position, 0, Length());
    const uint32_t id = Intern(Held(record, int(chars.size())));
    if (position == Length()) {
        // Appending, as the reader does.
        AppendWith(chars, id);
        return;
    }
    chars_.insert(size_t(position), chars);
    ids_.Insert(size_t(position), chars.size(), id);
}

void TTextStore::Insert(int position, std::string_view chars, std::span<const TCharData> records)
{
    assert(chars.size() == records.size());
    const size_t count = std::min(chars.size(), records.size());
    position = std::clamp(position, 0, Length());
    chars_.insert(size_t(position), chars.substr(0, count));
    ids_.Insert(size_t(position), count, 0);
    // Runs under one link count their holders together.
    for (size_t i = 0; i < count;) {
        size_t end = i + 1;
        while (end < count && records[end].anchor == records[i].anchor)
            ++end;
        TStorageObject* anchor = Held(records[i], int(end - i)).anchor;
        for (size_t j = i; j < end; ++j) {
            const TCharData& r = records[j];
            ids_.Set(size_t(position) + j, Intern(TCharData(nullptr, anchor, r.sizeCode, r.sizeDelta, r.styleFlags)));
        }
        i = end;
    }
}

TStorageObject* TTextStore::Embed(int position, char c, std::unique_ptr<TStorageObject> element, const TCharData& record)
{
    if (!element)
        return nullptr;
    TStorageObject* embedded = element.get();
    Own(TOwned{std::move(element), 1});
    TCharData held = Held(record, 1);
    held.element = embedded;
    position = std::clamp(position, 0, Length());
    chars_.insert(size_t(position), 1, c);
    ids_.Insert(size_t(position), 1, Intern(held));
    return embedded;
}

TTextStore::TReleased TTextStore::Erase(int start, int end)
{
    Clamp(start, end, Length());
    TReleased released;
    for (int i = start; i < end;) {
        const TCharData& r = Record(size_t(i));
        if (r.element)
            Drop(r.element, 1, &released);
        int run = i + 1;
        while (run < end && Record(size_t(run)).anchor == r.anchor && !Record(size_t(run)).element)
            ++run;
        if (r.anchor)
            Drop(r.anchor, run - i, nullptr);
        i = run;
    }
    Compact();
    chars_.erase(size_t(start), size_t(end - start));
    ids_.Erase(size_t(start), size_t(end));
    return released;
}

void TTextStore::ReplaceChar(int position, char c)
{
    if (position >= 0 && position < Length())
        chars_[size_t(position)] = c;
}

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

TStorageObject* TTextStore::Adopt(std::unique_ptr<TStorageObject> anchor)
{
    TStorageObject* adopted = anchor.get();
    if (adopted)
        Own(TOwned{std::move(anchor), 0});
    return adopted;
}

void TTextStore::SetAnchor(int start, int end, TStorageObject* anchor)
{
    Clamp(start, end, Length());
    TOwned* owned = anchor ? Find(anchor) : nullptr;
    if (!owned)
        anchor = nullptr;
    // The new holders count first, so that an anchor given to characters it covers already stays.
    if (owned)
        owned->holders += end - start;
    for (int i = start; i < end;) {
        TStorageObject* old = Record(size_t(i)).anchor;
        int run = i + 1;
        while (run < end && Record(size_t(run)).anchor == old)
            ++run;
        Rewrite(i, run, [&](TCharData& r) { r.anchor = anchor; });
        if (old)
            Drop(old, run - i, nullptr);
        i = run;
    }
    Compact();
}

void TTextStore::TakeFrom(TTextStore& other)
{
    if (&other == this)
        return;
    // What a visible character of other names moves: all that other's records hold.
    for (TOwned& owned : other.Owned()) {
        if (owned.holders > 0)
            Own(std::move(owned));
    }
    other.Compact();
    const size_t count = size_t(other.Length());
    const size_t at = size_t(Length());
    chars_.insert(chars_.size() - 1, other.chars_, 0, count);
    ids_.Insert(at, count, 0);
    for (size_t i = 0; i < count;) {
        const size_t end = std::min(other.ids_.RunEnd(i), count);
        const TCharData r = other.Record(i);
        const uint32_t id = Intern(r);
        for (; i < end; ++i)
            ids_.Set(at + i, id);
    }
    other.chars_.erase(0, count);
    other.ids_.Erase(0, count);
}
