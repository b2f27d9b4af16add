#include "reader/read_page.h"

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

// Where the first META tag at or after from starts: a "<" followed by "meta" in any case.
size_t FindMeta(std::string_view bytes, size_t from)
{
    const auto is_meta = [bytes](size_t at) { return StartsWithNoCase(bytes.substr(at + 1), "meta"); };
    // Most tags are ruled out by their first letter, sixteen places at a time: a "<" there and an
    // "m" in either case after it.
    size_t at = from;
    for (; at + SixteenWidth < bytes.size(); at += SixteenWidth) {
        const TSixteen here = LoadSixteen(bytes.data() + at), next = LoadSixteen(bytes.data() + at + 1);
        auto candidates = (here == '<') & ((next | 0x20) == 'm');
        for (size_t first; (first = FirstMarked(candidates)) < SixteenWidth; candidates[first] = 0) {
            if (is_meta(at + first))
                return at + first;
        }
    }
    for (; at + 1 < bytes.size(); ++at) {
        if (bytes[at] == '<' && AsciiUpper(bytes[at + 1]) == 'M' && is_meta(at))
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
    for (size_t at = FindMeta(bytes, 0); at != std::string_view::npos; at = FindMeta(bytes, at + 5)) {
        const size_t end = bytes.find('>', at);
        const std::string name = DeclaredCharsetName(bytes.substr(at, end == std::string_view::npos ? end : end - at));
        if (!name.empty())
            return CharsetOfName(name);
    }
    if (LooksLikeUtf8(bytes))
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
