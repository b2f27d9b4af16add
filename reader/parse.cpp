#include "reader/parse.h"

#include <algorithm>
#include <array>
#include <climits>

#include "model/storage_object_main.h"
#include "model/url.h"
#include "platform/charset.h"
#include "platform/path.h"
#include "reader/recognizers.h"

namespace {

constexpr bool IsAsciiLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsAsciiAlnum(int c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// How many characters after an ampersand a reference's text takes, and a hash of them.
struct TReferenceKey {
    size_t length = 0;
    size_t hash = 0;
};

// The bytes of a reference's name or number (after the "#" of a number): ASCII letters and digits.
constexpr auto reference_bytes = [] {
    std::array<bool, 256> is{};
    for (int c = 0; c < 256; ++c)
        is[size_t(c)] = IsAsciiAlnum(c);
    return is;
}();

// How many characters of text, which follows an ampersand, name a reference: "#" first, then
// letters and digits, and the ";" that closes them when one follows; with a hash of them.
inline TReferenceKey ScanReferenceKey(std::string_view text)
{
    size_t n = 0, hash = 0;
    if (!text.empty() && text[0] == '#')
        n = 1, hash = '#';
    for (; n < text.size() && reference_bytes[static_cast<unsigned char>(text[n])]; ++n)
        hash = hash * 31 + static_cast<unsigned char>(text[n]);
    if (n < text.size() && text[n] == ';')
        ++n, hash = hash * 31 + ';';
    return { n, hash };
}

// After an ampersand: reads the reference's name or "#" and number, and the ";" that closes it
// when one follows, into key: a view of the page's characters, or of spill when they were put
// back. Answers its length and hash.
inline TReferenceKey ReadReferenceKey(TCharSource& source, std::string_view& key, std::string& spill)
{
    // Where the page's characters stand they are looked at in place.
    if (const std::string_view ahead = source.Ahead(); !ahead.empty()) {
        const TReferenceKey scanned = ScanReferenceKey(ahead);
        source.Skip(scanned.length);
        key = ahead.substr(0, scanned.length);
        return scanned;
    }
    // Characters put back come first: the characters a key may hold are read, and those past the
    // key put back again.
    spill.clear();
    source.AppendUntil(spill, [](int c) { return !reference_bytes[size_t(c)] && c != '#' && c != ';'; });
    const TReferenceKey scanned = ScanReferenceKey(spill);
    source.Unget(std::string_view(spill).substr(scanned.length));
    spill.resize(scanned.length);
    key = spill;
    return scanned;
}

// Where the first character at or after at that is no whitespace stands in text.
size_t SkipBlanks(std::string_view text, size_t at)
{
    while (at < text.size() && Parse::IsSpace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// Whether c ends an attribute's name.
bool EndsAttrName(int c)
{
    return c == '>' || c == '=' || Parse::IsSpace(c);
}

// A value that names its own place: a scheme or a drive ("http:", "C:"), or a leading slash.
bool IsAbsoluteValue(std::string_view v)
{
    if (v.empty() || v[0] == '/')
        return true;
    size_t i = 0;
    if (!IsAsciiLetter(v[0]))
        return false;
    while (i < v.size() && (IsAsciiAlnum(v[i]) || v[i] == '+' || v[i] == '-' || v[i] == '.'))
        ++i;
    return i < v.size() && (v[i] == ':' || (i == 1 && v[i] == '|'));
}

} // namespace

TParseState::TParseState(std::string text, std::string_view path, TStorageObjectMain* page_root)
    : source(std::move(text)), page_path(path), root(page_root)
{
    if (!page_path.empty())
        page_folder = PathFolder(MakeAbsolute(page_path));
}

Parse::Parse(std::string text, std::string_view page_path, TStorageObjectMain* root, TPageView* view)
    : owned_state_(std::make_unique<TParseState>(std::move(text), page_path, root)),
      state_(owned_state_.get()),
      outer_(nullptr),
      container_(root),
      view_(view),
      end_code_(0)
{
}

Parse::Parse(Parse& outer, TSOLayout* container, int end_code)
    : state_(outer.state_),
      outer_(&outer),
      container_(container),
      view_(outer.view_),
      end_code_(end_code),
      depth_(outer.depth_ + 1),
      inside_table_(outer.inside_table_ || outer.InTable() || outer.InRow() || outer.InCell())
{
}

Parse::~Parse() = default;

void Parse::SkipSpace()
{
    state_->source.SkipWhile([](int c) { return IsSpace(c); });
}

void Parse::HandOnTag(std::string_view name, int code)
{
    TParseState::TWaitingTag& tag = state_->waiting_tag;
    tag.name = name;
    tag.code = code;
    tag.waits = true;
}

void Parse::ReadAttrName(std::string& name)
{
    state_->source.AppendUntil(name, EndsAttrName);
}

TAttrSource Parse::ReadAttrSource()
{
    TAttrSource value;
    // Where the page's characters stand the value is found among them at once; characters put
    // back are read one by one below, by the same rules.
    if (const std::string_view ahead = state_->source.Ahead(); !ahead.empty()) {
        size_t at = SkipBlanks(ahead, 0);
        if (at == ahead.size() || ahead[at] != '=') {
            state_->source.Skip(at);
            return value;
        }
        value.assigned = true;
        at = SkipBlanks(ahead, at + 1);
        const char quote = at < ahead.size() && (ahead[at] == '"' || ahead[at] == '\'') ? ahead[at++] : 0;
        const size_t from = at;
        if (quote) {
            while (at < ahead.size() && ahead[at] != '>' && ahead[at] != quote)
                ++at;
        } else {
            while (at < ahead.size() && ahead[at] != '>' && !IsSpace(static_cast<unsigned char>(ahead[at])))
                ++at;
        }
        value.raw = ahead.substr(from, at - from);
        // The quote or whitespace that ended the value is read with it.
        state_->source.Skip(at < ahead.size() && ahead[at] != '>' ? at + 1 : at);
        return value;
    }
    SkipSpace();
    int c = GetChar();
    if (c != '=') {
        UngetChar(c);
        return value;
    }
    value.assigned = true;
    SkipSpace();
    const int first = GetChar();
    const int quote = first == '"' || first == '\'' ? first : 0;
    if (!quote)
        UngetChar(first);
    // The value ends at its quote, or without one at whitespace; either is read with it.
    value.raw = state_->source.ReadUntil(state_->attr_spill, [quote](int ch) { return ch == '>' || (quote ? ch == quote : IsSpace(ch)); });
    c = GetChar();
    if (c == '>' || c == EndOfInput)
        UngetChar(c);
    return value;
}

void Parse::ReadAttrValue(std::string& value)
{
    AppendDecoded(value, ReadAttrSource().raw);
}

std::string_view Parse::ReadAttrValueView(std::string& decoded)
{
    // A value found where the page's characters stand that holds no reference is its own
    // decoding (what else it holds is copied as it stands), so it is answered as their view.
    const bool in_place = !state_->source.Ahead().empty();
    const std::string_view raw = ReadAttrSource().raw;
    if (in_place && raw.find('&') == std::string_view::npos)
        return raw;
    AppendDecoded(decoded, raw);
    return decoded;
}

void Parse::ReadAttrValueRaw(std::string& value)
{
    value += ReadAttrSource().raw;
}

bool Parse::ReadEntity(std::string& text)
{
    std::string spill;
    std::string_view key;
    ReadReferenceKey(state_->source, key, spill);
    const bool semicolon = key.ends_with(';');
    text = "&";
    text += key.substr(0, key.size() - semicolon);
    return semicolon;
}

std::string_view Parse::ReadReference()
{
    std::string spill;
    std::string_view key;
    const size_t hash = ReadReferenceKey(state_->source, key, spill).hash;
    TParseState::TKnownReference& slot = state_->known_references[hash % TParseState::KnownReferenceSlots];
    if (!slot.known || slot.key != key) {
        const bool semicolon = key.ends_with(';');
        slot.chars = ReferenceText("&" + std::string(key.substr(0, key.size() - semicolon)), semicolon);
        slot.key = key;
        slot.known = true;
    }
    return slot.chars;
}

std::string Parse::ReferenceText(std::string_view text, bool semicolon)
{
    // "&" and "&#" alone are no reference: they stand for themselves.
    TReference reference;
    if (text.size() > 2 || (text.size() == 2 && text[1] != '#'))
        reference = RecognizeReference(text);
    // Without its ";" a name is a reference only where browsers read one: the older names.
    const size_t name = reference.name_length;
    if (name && !semicolon && text[1] != '#' && !ReadsWithoutSemicolon(text.substr(1, name)))
        reference = TReference();
    const std::u32string& chars = reference.chars;
    if (chars.empty())
        return std::string(text) + (semicolon ? ";" : "");
    // What follows the digits of a number ("&#169x;") is text, as browsers show it.
    const std::string rest = 1 + name < text.size() ? std::string(text.substr(1 + name)) + (semicolon ? ";" : "") : "";
    if (std::all_of(chars.begin(), chars.end(), IsPlainCharacter)) {
        std::string bytes;
        for (char32_t cp : chars)
            bytes += char(UnicodeToCp1252(cp));
        return bytes + rest;
    }
    // A character the text cannot hold keeps the reference the page wrote, marked, whole.
    return std::string(1, KeptReferenceMark) + "&" + std::string(text.substr(1, name)) + ";" + rest;
}

std::string Parse::ReadKeptReference()
{
    std::string kept(1, KeptReferenceMark);
    const int c = GetChar();
    if (c != '&') {
        UngetChar(c);
        return kept;
    }
    std::string reference;
    const bool semicolon = ReadEntity(reference);
    return kept + reference + (semicolon ? ";" : "");
}

std::string Parse::DecodeReferences(std::string_view raw)
{
    std::string out;
    AppendDecoded(out, raw);
    return out;
}

void Parse::AppendDecoded(std::string& out, std::string_view raw)
{
    for (size_t i = 0; i < raw.size();) {
        // What stands before the next reference or mark is taken as it is.
        size_t plain = i;
        while (plain < raw.size() && raw[plain] != '&' && raw[plain] != KeptReferenceMark)
            ++plain;
        out += raw.substr(i, plain - i);
        i = plain;
        if (i == raw.size())
            break;
        if (const size_t kept = KeptReferenceLength(raw, i)) {
            out += raw.substr(i, kept);
            i += kept;
            continue;
        }
        if (raw[i] != '&') {
            out += raw[i++];
            continue;
        }
        const size_t key = ScanReferenceKey(raw.substr(i + 1)).length;
        const bool semicolon = key > 0 && raw[i + key] == ';';
        out += ReferenceText(raw.substr(i, 1 + key - semicolon), semicolon);
        i += 1 + key;
    }
}

void Parse::SkipTag(std::string* collect)
{
    SkipSpace();
    const auto tag_end = [](int c) { return c == '>'; };
    if (collect)
        state_->source.AppendUntil(*collect, tag_end);
    else
        state_->source.SkipWhile([&tag_end](int c) { return !tag_end(c); });
    GetChar(); // the ">", or the end of the input
}

void Parse::ReadTagRest(std::string& text)
{
    state_->source.AppendUntil(text, [](int c) { return c == '>'; });
    GetChar(); // the ">", or the end of the input
    text += '>';
}

void Parse::ReadRawUntil(std::string& text, std::string_view name, std::string* end_tag)
{
    const std::string close = "/" + std::string(name);
    // What stands before each "<" is taken a stretch at a time.
    for (;;) {
        state_->source.AppendUntil(text, [](int c) { return c == '<'; });
        if (GetChar() == EndOfInput)
            return;
        // Compare what follows with the end tag's name, one character at a time.
        std::string seen;
        int next = GetChar();
        while (seen.size() < close.size() && next != EndOfInput && AsciiUpper(char(next)) == AsciiUpper(close[seen.size()])) {
            seen += char(next);
            next = GetChar();
        }
        if (seen.size() == close.size() && (next == EndOfInput || next == '>' || IsSpace(next))) {
            std::string tag = "<" + seen;
            UngetChar(next);
            ReadTagRest(tag);
            if (end_tag)
                *end_tag = next == EndOfInput ? tag.substr(0, tag.size() - 1) : tag;
            return;
        }
        // Not the end tag: the "<" is text, and what followed it is read again.
        UngetChar(next);
        state_->source.Unget(seen);
        text += '<';
    }
}

void Parse::StripControls(std::string& text)
{
    std::erase_if(text, [](char c) { return c != ' ' && IsSpace(static_cast<unsigned char>(c)); });
}

bool Parse::NextAttrName(std::string& name)
{
    // Where the page's characters stand the name is taken from among them at once.
    if (const std::string_view ahead = state_->source.Ahead(); !ahead.empty()) {
        const size_t from = SkipBlanks(ahead, 0);
        if (from == ahead.size() || ahead[from] == '>') {
            state_->source.Skip(from == ahead.size() ? from : from + 1);
            return false;
        }
        size_t end = from;
        while (end < ahead.size() && !EndsAttrName(static_cast<unsigned char>(ahead[end])))
            ++end;
        name.append(ahead, from, end - from);
        state_->source.Skip(end);
        return true;
    }
    SkipSpace();
    const int c = GetChar();
    if (c == '>' || c == EndOfInput)
        return false;
    UngetChar(c);
    ReadAttrName(name);
    return true;
}

void Parse::KeepExtraAttr(std::string& extra, std::string_view name)
{
    AddExtraAttr(extra, name, ReadAttrSource());
}

void Parse::AddExtraAttr(std::string& extra, std::string_view name, const TAttrSource& value)
{
    if (!extra.empty())
        extra += ' ';
    extra += name;
    if (!value.assigned)
        return;
    // In double quotes, or single ones for a value that holds a double quote; only an unquoted
    // value can hold both, and the reference keeps it one value.
    const bool double_quote = value.raw.find('"') != std::string_view::npos;
    const char quote = double_quote && value.raw.find('\'') == std::string_view::npos ? '\'' : '"';
    extra += " = ";
    extra += quote;
    if (quote == '"' && double_quote) {
        for (char c : value.raw) {
            if (c == '"')
                extra += "&quot;";
            else
                extra += c;
        }
    } else {
        extra += value.raw;
    }
    extra += quote;
}

bool Parse::ReadIntAttr(std::string& extra, int32_t& number, std::string_view name)
{
    if (number != -1) {
        KeepExtraAttr(extra, name);
        return false;
    }
    std::string value;
    ReadAttrValue(value);
    number = ParseNumber(value);
    return true;
}

bool Parse::ReadStringAttr(std::string& extra, std::string& text, std::string_view name)
{
    if (!text.empty()) {
        KeepExtraAttr(extra, name);
        return false;
    }
    ReadAttrValue(text);
    return true;
}

bool Parse::ReadUrlAttr(std::string& extra, TURL& url, std::string_view name)
{
    if (!url.GetScheme().empty() || !url.GetHost().empty() || !url.GetPath().empty()) {
        KeepExtraAttr(extra, name);
        return false;
    }
    url.Parse(ReadAttrSource().raw);
    return true;
}

bool Parse::ReadAlign(std::string& extra, int32_t& code, std::string_view name)
{
    if (code != -1) {
        KeepExtraAttr(extra, name);
        return false;
    }
    std::string value;
    ReadAttrValue(value);
    if (int c = AlignmentCode(value))
        code = c;
    return true;
}

bool Parse::ReadListType(std::string& extra, int32_t& code, std::string_view name)
{
    if (code != -1) {
        KeepExtraAttr(extra, name);
        return false;
    }
    std::string value;
    ReadAttrValue(value);
    if (int c = ListStyleCode(value))
        code = c;
    return true;
}

int32_t Parse::ParseNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<int64_t>(n * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
    n = negative ? -n : std::min<int64_t>(n, INT32_MAX);
    return int32_t(n);
}

std::string Parse::PageFile(std::string_view raw) const
{
    // Old pages name folders with backslashes; links hold them as "/".
    std::string file(raw);
    std::replace(file.begin(), file.end(), '\\', '/');
    if (IsAbsoluteValue(file) || state_->page_folder.empty())
        return file;
    return MakeAbsolute(file, state_->page_folder);
}
