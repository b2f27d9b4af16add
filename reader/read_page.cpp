#include "reader/read_page.h"

#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "model/storage_object_main.h"
#include "platform/charset.h"
#include "reader/parse.h"
#include "platform/sixteen.h"

namespace {

// The name a META tag (from "<" to before its ">") gives the page's charset: "charset" followed by
// "=", in any case and with blanks and quotes around; empty when it gives none.
std::string DeclaredCharsetName(std::string_view tag)
{
    const size_t at = FindNoCase(tag, "charset");
    if (at == std::string_view::npos)
        return {};
    size_t i = at + 7;
    while (i < tag.size() && (Parse::IsSpace(uint8_t(tag[i])) || tag[i] == '"' || tag[i] == '\''))
        ++i;
    if (i == tag.size() || tag[i] != '=')
        return {};
    ++i;
    while (i < tag.size() && (Parse::IsSpace(uint8_t(tag[i])) || tag[i] == '"' || tag[i] == '\''))
        ++i;
    size_t end = i;
    while (end < tag.size() && !Parse::IsSpace(uint8_t(tag[end])) && tag[end] != '"' && tag[end] != '\'' && tag[end] != ';')
        ++end;
    return std::string(tag.substr(i, end - i));
}

// Where the first META tag at or after from starts: a "<" followed by "meta" in any case. Every
// byte from from on is "or"ed into seen as the search passes it (but for the letters of a META it
// finds), so that once the search has found no more from the start of the page on, seen tells
// whether the page holds a byte above ASCII.
size_t FindMeta(std::string_view bytes, size_t from, uint8_t& seen)
{
    const auto is_meta = [bytes](size_t at) { return StartsWithNoCase(bytes.substr(at + 1), "meta"); };
    const auto any_high = [](TSixteen all) { return FirstMarked(all >= 0x80) < SixteenWidth ? 0x80 : 0; };
    // Most tags are ruled out by their first letter, thirty-two places at a time: a "<" there and
    // an "m" in either case after it.
    size_t at = from;
    TSixteen all{};
    for (; at + 2 * SixteenWidth < bytes.size(); at += 2 * SixteenWidth) {
        const char* const chars = bytes.data() + at;
        const TSixteen first = LoadSixteen(chars), second = LoadSixteen(chars + SixteenWidth);
        all |= first | second;
        const auto marks_first = (first == '<') & ((LoadSixteen(chars + 1) | 0x20) == 'm');
        const auto marks_second = (second == '<') & ((LoadSixteen(chars + SixteenWidth + 1) | 0x20) == 'm');
        if (FirstMarked(marks_first | marks_second) == SixteenWidth)
            continue;
        uint64_t quarters[4];
        std::memcpy(quarters, &marks_first, SixteenWidth);
        std::memcpy(quarters + 2, &marks_second, SixteenWidth);
        for (size_t quarter = 0; quarter < 4; ++quarter) {
            // One bit for each candidate, the lowest of its byte.
            for (uint64_t marks = quarters[quarter] & 0x0101010101010101u; marks; marks &= marks - 1) {
                const size_t candidate = at + 8 * quarter + size_t(std::countr_zero(marks)) / 8;
                if (is_meta(candidate)) {
                    seen |= any_high(all);
                    return candidate;
                }
            }
        }
    }
    seen |= any_high(all);
    for (; at < bytes.size(); ++at) {
        seen |= uint8_t(bytes[at]);
        if (at + 1 < bytes.size() && bytes[at] == '<' && AsciiUpper(bytes[at + 1]) == 'M' && is_meta(at))
            return at;
    }
    return std::string_view::npos;
}

} // namespace

TPageCharset PageCharsetOf(std::string_view bytes)
{
    TPageCharset charset;
    if (CharsetOfMark(bytes, charset))
        return charset;
    uint8_t seen = 0;
    for (size_t at = FindMeta(bytes, 0, seen); at != std::string_view::npos; at = FindMeta(bytes, at + 5, seen)) {
        const size_t end = bytes.find('>', at);
        const std::string name = DeclaredCharsetName(bytes.substr(at, end == std::string_view::npos ? end : end - at));
        if (!name.empty())
            return CharsetOfName(name);
    }
    // A page all in ASCII holds no UTF-8 sequence, and is not looked through again.
    if ((seen & 0x80) && LooksLikeUtf8(bytes))
        charset.kind = TPageCharset::Utf8;
    return charset;
}

void ReadPage(std::string bytes, std::string_view page_path, TStorageObjectMain& root, TPageView* view)
{
    const TPageCharset charset = PageCharsetOf(bytes);
    root.SetCharset(charset);
    // The page's bytes go before its elements come (most pages' bytes are their text).
    Parse top(DecodePage(std::move(bytes), charset), page_path, &root, view);
    top.ReadContent();
}

void ReadPage(std::istream& stream, std::string_view page_path, TStorageObjectMain& root, TPageView* view)
{
    ReadPage(ReadWholeStream(stream), page_path, root, view);
}
