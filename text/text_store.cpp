#include "text/text_store.h"

#include <algorithm>
#include <cassert>

#include "model/storage_object.h"

TTextStore::TTextStore(const TCharData& blank) : chars_(" "), records_{TCharData(nullptr, nullptr, blank.sizeCode, blank.sizeDelta, blank.styleFlags)}
{
}

TTextStore::~TTextStore()
{
    // In text order: every embedded element, then every link, then what was given and not held.
    for (const TCharData& r : records_) {
        if (r.element)
            owned_.erase(r.element);
    }
    for (const TCharData& r : records_) {
        if (r.anchor)
            owned_.erase(r.anchor);
    }
}

void TTextStore::Clamp(int& start, int& end, int limit)
{
    start = std::clamp(start, 0, limit);
    end = std::clamp(end, start, limit);
}

TCharData TTextStore::Held(const TCharData& record, int count)
{
    TCharData held(nullptr, nullptr, record.sizeCode, record.sizeDelta, record.styleFlags);
    if (record.anchor && count > 0) {
        const auto it = owned_.find(record.anchor);
        if (it != owned_.end()) {
            held.anchor = record.anchor;
            it->second.holders += count;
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
    position = std::clamp(position, 0, Length());
    const TCharData held = Held(record, int(chars.size()));
    chars_.insert(size_t(position), chars);
    records_.insert(records_.begin() + position, chars.size(), held);
}

void TTextStore::Insert(int position, std::string_view chars, std::span<const TCharData> records)
{
    assert(chars.size() == records.size());
    const size_t count = std::min(chars.size(), records.size());
    position = std::clamp(position, 0, Length());
    chars_.insert(size_t(position), chars.substr(0, count));
    records_.insert(records_.begin() + position, count, TCharData());
    // Runs under one link count their holders together.
    for (size_t i = 0; i < count;) {
        size_t end = i + 1;
        while (end < count && records[end].anchor == records[i].anchor)
            ++end;
        const TCharData first = Held(records[i], int(end - i));
        for (size_t j = i; j < end; ++j) {
            TCharData& r = records_[size_t(position) + j];
            r = TCharData(nullptr, first.anchor, records[j].sizeCode, records[j].sizeDelta, records[j].styleFlags);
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
    records_.insert(records_.begin() + position, held);
    return embedded;
}

TTextStore::TReleased TTextStore::Erase(int start, int end)
{
    Clamp(start, end, Length());
    TReleased released;
    for (int i = start; i < end;) {
        const TCharData& r = records_[size_t(i)];
        if (r.element)
            Drop(r.element, 1, &released);
        int run = i + 1;
        while (run < end && records_[size_t(run)].anchor == r.anchor && !records_[size_t(run)].element)
            ++run;
        if (r.anchor)
            Drop(r.anchor, run - i, nullptr);
        i = run;
    }
    chars_.erase(size_t(start), size_t(end - start));
    records_.erase(records_.begin() + start, records_.begin() + end);
    return released;
}

void TTextStore::ReplaceChar(int position, char c)
{
    if (position >= 0 && position < Length())
        chars_[size_t(position)] = c;
}

void TTextStore::Restyle(int start, int end, uint32_t clear, uint32_t set)
{
    Clamp(start, end, Length() + 1);
    for (int i = start; i < end; ++i) {
        TCharData& r = records_[size_t(i)];
        r.styleFlags = (r.styleFlags & ~clear) | set;
    }
}

void TTextStore::SetSizeCode(int start, int end, uint8_t code)
{
    Clamp(start, end, Length() + 1);
    for (int i = start; i < end; ++i)
        records_[size_t(i)].sizeCode = code;
}

void TTextStore::SetSizeDelta(int start, int end, int8_t delta)
{
    Clamp(start, end, Length() + 1);
    for (int i = start; i < end; ++i)
        records_[size_t(i)].sizeDelta = delta;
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
    if (anchor && !owned_.contains(anchor))
        anchor = nullptr;
    // The new holders count first, so that an anchor given to characters it covers already stays.
    if (anchor)
        owned_[anchor].holders += end - start;
    for (int i = start; i < end; ++i) {
        TCharData& r = records_[size_t(i)];
        TStorageObject* old = r.anchor;
        r.anchor = anchor;
        if (old)
            Drop(old, 1, nullptr);
    }
}

void TTextStore::TakeFrom(TTextStore& other)
{
    if (&other == this)
        return;
    const int count = other.Length();
    for (int i = 0; i < count; ++i) {
        for (const TStorageObject* named : {other.records_[size_t(i)].element, other.records_[size_t(i)].anchor}) {
            if (!named)
                continue;
            auto node = other.owned_.extract(named);
            if (!node.empty())
                owned_.insert(std::move(node));
        }
    }
    chars_.insert(chars_.size() - 1, other.chars_, 0, size_t(count));
    records_.insert(records_.end() - 1, other.records_.begin(), other.records_.begin() + count);
    other.chars_.erase(0, size_t(count));
    other.records_.erase(other.records_.begin(), other.records_.begin() + count);
}
