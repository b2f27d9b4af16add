#include "text/text_store.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "model/storage_object.h"

namespace {

// A table this long is searched through a hash index instead of in turn.
constexpr size_t IndexedFrom = 16;
// The room a text that is appended to a character at a time takes first.
constexpr size_t AppendStep = 64;

} // namespace

const TCharData& TCharRecords::at(size_t i) const
{
    if (i >= size())
        throw std::out_of_range("TCharRecords::at");
    return (*this)[i];
}

size_t TTextStore::THashRecord::operator()(const TCharData& r) const
{
    size_t h = std::hash<const void*>()(r.element);
    h = h * 31 + std::hash<const void*>()(r.anchor);
    return h * 31 + (size_t(r.styleFlags) << 16 | size_t(r.sizeCode) << 8 | size_t(uint8_t(r.sizeDelta)));
}

TTextStore::TTextStore(const TCharData& blank)
    : chars_(" "), ids_{0}, styles_{TCharData(nullptr, nullptr, blank.sizeCode, blank.sizeDelta, blank.styleFlags)}
{
}

TTextStore::~TTextStore()
{
    // In text order: every embedded element, then every link, then what was given and not held.
    if (owned_.empty())
        return;
    for (uint32_t id : ids_) {
        if (TStorageObject* element = styles_[id].element)
            owned_.erase(element);
    }
    for (uint32_t id : ids_) {
        if (TStorageObject* anchor = styles_[id].anchor)
            owned_.erase(anchor);
    }
}

void TTextStore::Clamp(int& start, int& end, int limit)
{
    start = std::clamp(start, 0, limit);
    end = std::clamp(end, start, limit);
}

uint32_t TTextStore::Intern(const TCharData& record)
{
    if (styles_[last_id_] == record)
        return last_id_;
    if (index_) {
        const auto [at, added] = index_->try_emplace(record, uint32_t(styles_.size()));
        if (added)
            styles_.push_back(record);
        return last_id_ = at->second;
    }
    const auto known = std::find(styles_.begin(), styles_.end(), record);
    if (known != styles_.end())
        return last_id_ = uint32_t(known - styles_.begin());
    styles_.push_back(record);
    if (styles_.size() >= IndexedFrom) {
        index_ = std::make_unique<std::unordered_map<TCharData, uint32_t, THashRecord>>();
        for (uint32_t i = 0; i < styles_.size(); ++i)
            index_->emplace(styles_[i], i);
    }
    return last_id_ = uint32_t(styles_.size() - 1);
}

template <class Change> void TTextStore::Rewrite(int start, int end, Change change)
{
    Clamp(start, end, Length() + 1);
    // Neighbours mostly share their record: each distinct one is changed and looked up once.
    uint32_t from = UINT32_MAX;
    uint32_t to = 0;
    for (int i = start; i < end; ++i) {
        uint32_t& id = ids_[size_t(i)];
        if (id != from) {
            from = id;
            TCharData changed = styles_[id];
            change(changed);
            to = Intern(changed);
        }
        id = to;
    }
}

TTextStore::TOwned* TTextStore::Find(const TStorageObject* object)
{
    const auto it = owned_.find(object);
    return it == owned_.end() ? nullptr : &it->second;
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
    const auto it = owned_.find(object);
    if (it == owned_.end())
        return;
    it->second.holders -= count;
    if (it->second.holders > 0)
        return;
    if (released)
        released->push_back(std::move(it->second.object));
    owned_.erase(it);
}

void TTextStore::Insert(int position, std::string_view chars, const TCharData& record)
{
    if (chars.empty())
        return;
    position = std::clamp(position, 0, Length());
    const uint32_t id = Intern(Held(record, int(chars.size())));
    if (position == Length() && chars.size() == 1) {
        // Appending, as the reader does a character at a time: the blank moves up one. A text
        // that grows this way grows by long steps.
        if (ids_.size() == ids_.capacity()) {
            ids_.reserve(std::max<size_t>(ids_.size() * 2, AppendStep));
            chars_.reserve(std::max<size_t>(chars_.size() * 2, AppendStep));
        }
        chars_.back() = chars[0];
        chars_.push_back(' ');
        ids_.push_back(ids_.back());
        ids_[ids_.size() - 2] = id;
        return;
    }
    chars_.insert(size_t(position), chars);
    ids_.insert(ids_.begin() + position, chars.size(), id);
}

void TTextStore::Insert(int position, std::string_view chars, std::span<const TCharData> records)
{
    assert(chars.size() == records.size());
    const size_t count = std::min(chars.size(), records.size());
    position = std::clamp(position, 0, Length());
    chars_.insert(size_t(position), chars.substr(0, count));
    ids_.insert(ids_.begin() + position, count, 0);
    // Runs under one link count their holders together.
    for (size_t i = 0; i < count;) {
        size_t end = i + 1;
        while (end < count && records[end].anchor == records[i].anchor)
            ++end;
        TStorageObject* anchor = Held(records[i], int(end - i)).anchor;
        for (size_t j = i; j < end; ++j) {
            const TCharData& r = records[j];
            ids_[size_t(position) + j] = Intern(TCharData(nullptr, anchor, r.sizeCode, r.sizeDelta, r.styleFlags));
        }
        i = end;
    }
}

TStorageObject* TTextStore::Embed(int position, char c, std::unique_ptr<TStorageObject> element, const TCharData& record)
{
    if (!element)
        return nullptr;
    TStorageObject* embedded = element.get();
    owned_[embedded] = TOwned{std::move(element), 1};
    TCharData held = Held(record, 1);
    held.element = embedded;
    position = std::clamp(position, 0, Length());
    chars_.insert(size_t(position), 1, c);
    ids_.insert(ids_.begin() + position, Intern(held));
    return embedded;
}

TTextStore::TReleased TTextStore::Erase(int start, int end)
{
    Clamp(start, end, Length());
    TReleased released;
    for (int i = start; i < end;) {
        const TCharData& r = styles_[ids_[size_t(i)]];
        if (r.element)
            Drop(r.element, 1, &released);
        int run = i + 1;
        while (run < end && styles_[ids_[size_t(run)]].anchor == r.anchor && !styles_[ids_[size_t(run)]].element)
            ++run;
        if (r.anchor)
            Drop(r.anchor, run - i, nullptr);
        i = run;
    }
    chars_.erase(size_t(start), size_t(end - start));
    ids_.erase(ids_.begin() + start, ids_.begin() + end);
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
        owned_[adopted] = TOwned{std::move(anchor), 0};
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
        TStorageObject* old = styles_[ids_[size_t(i)]].anchor;
        int run = i + 1;
        while (run < end && styles_[ids_[size_t(run)]].anchor == old)
            ++run;
        Rewrite(i, run, [&](TCharData& r) { r.anchor = anchor; });
        if (old)
            Drop(old, run - i, nullptr);
        i = run;
    }
}

void TTextStore::TakeFrom(TTextStore& other)
{
    if (&other == this)
        return;
    const int count = other.Length();
    const int at = Length();
    chars_.insert(chars_.size() - 1, other.chars_, 0, size_t(count));
    ids_.insert(ids_.end() - 1, size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        const TCharData r = other.Record(size_t(i)); // a copy: interning may move this table's records
        for (const TStorageObject* named : {r.element, r.anchor}) {
            if (!named)
                continue;
            auto node = other.owned_.extract(named);
            if (!node.empty())
                owned_.insert(std::move(node));
        }
        ids_[size_t(at + i)] = Intern(r);
    }
    other.chars_.erase(0, size_t(count));
    other.ids_.erase(other.ids_.begin(), other.ids_.begin() + count);
}
