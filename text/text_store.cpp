#include "text/text_store.h"

#include <algorithm>
#include <cassert>

TTextStore::TTextStore(const TCharData& blank) : chars_(" "), records_{blank}
{
}

void TTextStore::Clamp(int& start, int& end, int limit)
{
    start = std::clamp(start, 0, limit);
    end = std::clamp(end, start, limit);
}

void TTextStore::Insert(int position, std::string_view chars, const TCharData& record)
{
    position = std::clamp(position, 0, Length());
    chars_.insert(size_t(position), chars);
    records_.insert(records_.begin() + position, chars.size(), record);
}

void TTextStore::Insert(int position, std::string_view chars, std::span<const TCharData> records)
{
    assert(chars.size() == records.size());
    const size_t count = std::min(chars.size(), records.size());
    position = std::clamp(position, 0, Length());
    chars_.insert(size_t(position), chars.substr(0, count));
    records_.insert(records_.begin() + position, records.begin(), records.begin() + std::ptrdiff_t(count));
}

void TTextStore::Erase(int start, int end)
{
    Clamp(start, end, Length());
    chars_.erase(size_t(start), size_t(end - start));
    records_.erase(records_.begin() + start, records_.begin() + end);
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

void TTextStore::SetAnchor(int start, int end, TStorageObject* anchor)
{
    Clamp(start, end, Length());
    for (int i = start; i < end; ++i)
        records_[size_t(i)].anchor = anchor;
}
