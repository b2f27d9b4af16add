#include "reader/recognizers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "model/html_entities.h"
#include "platform/charset.h"
#include "reader/html_codes.h"

namespace {

struct Word {
    std::string_view name;
    int code;
};

// The words of a table written in capitals, found by a name in any case. A name's first eight
// characters, packed into a 64-bit word with zeros after its end, and its length find the slot
// and are compared with the word's at once: the bit that tells small letters from capitals is
// set in both, in the places of the word's letters only, so that a letter matches in either case
// and every other character exactly. The characters of a longer word after its eighth are
// compared one by one, each put in capitals as it is compared. The table is made when the
// program is built.
class TWordIndex {
public:
    static constexpr size_t Longest = 32; // no word of a table is longer

    template <size_t N>
    constexpr explicit TWordIndex(const Word (&words)[N])
    {
        static_assert(2 * N <= Slots, "at least half the slots stay free");
        for (const Word& w : words) {
            TSlot slot{ 0, 0, w.name, w.code };
            for (size_t i = 0; i < w.name.size() && i < KeyWidth; ++i) {
                const char c = w.name[i];
                const uint64_t small = c >= 'A' && c <= 'Z' ? SmallBit : 0;
                slot.letters |= small << (8 * i);
                slot.key |= (uint64_t(static_cast<unsigned char>(c)) | small) << (8 * i);
            }
            size_t at = SlotOf(slot.key, w.name.size());
            while (slots_[at].code)
                at = (at + 1) % Slots;
            slots_[at] = slot;
        }
    }

    int Find(std::string_view name) const
    {
        const size_t n = name.size();
        if (n - 1 >= Longest) // empty, or longer than every word
            return 0;
        const uint64_t chars = FirstEight(name.data(), n);
        for (size_t at = SlotOf(chars, n); slots_[at].code; at = (at + 1) % Slots) {
            const TSlot& slot = slots_[at];
            if ((chars | slot.letters) == slot.key && slot.name.size() == n && (n <= KeyWidth || IsInCapitals(slot.name, name)))
                return slot.code;
        }
        return 0;
    }

private:
    static constexpr size_t Slots = 256;
    static constexpr size_t KeyWidth = 8;
    static constexpr uint64_t SmallBit = 0x20; // 'a' - 'A'

    struct TSlot {
        uint64_t key = 0;     // the first eight characters, their letters small
        uint64_t letters = 0; // the small-letter bit in the places of those letters
        std::string_view name;
        int code = 0; // 0 for a free slot
    };

    // The slot a name is looked for from. The small-letter bit is set in every place, so that the
    // name finds the same slot in any case.
    static constexpr size_t SlotOf(uint64_t chars, size_t size)
    {
        return size_t((((chars | 0x2020202020202020u) ^ size) * 0x9E3779B97F4A7C15u) >> 56) % Slots;
    }
    // The first eight characters of a name of n characters (at least one), the first lowest, read
    // in two or three loads; loads that overlap give the same byte twice, joined by "or".
    static uint64_t FirstEight(const char* at, size_t n)
    {
        uint64_t word;
        if (n >= 8) {
            std::memcpy(&word, at, 8);
            return word;
        }
        if (n >= 4) {
            uint32_t first, last;
            std::memcpy(&first, at, 4);
            std::memcpy(&last, at + n - 4, 4);
            return uint64_t(first) | uint64_t(last) << (8 * (n - 4));
        }
        const auto byte = [at](size_t i) { return uint64_t(static_cast<unsigned char>(at[i])) << (8 * i); };
        return byte(0) | byte(n / 2) | byte(n - 1);
    }
    // Whether word is name in capitals, from the ninth character on; they are as long.
    static bool IsInCapitals(std::string_view word, std::string_view name)
    {
        for (size_t i = KeyWidth; i < name.size(); ++i) {
            if (word[i] != AsciiUpper(name[i]))
                return false;
        }
        return true;
    }

    std::array<TSlot, Slots> slots_{};
};

template <size_t N>
constexpr bool IsIndexable(const Word (&words)[N])
{
    for (const Word& w : words) {
        if (w.name.empty() || w.name.size() > TWordIndex::Longest)
            return false;
        for (char c : w.name) {
            if (c >= 'a' && c <= 'z')
                return false;
        }
    }
    return true;
}

// For the short word tables a scan is as quick as a search.
int ScanNoCase(std::span<const Word> table, std::string_view word)
{
    for (const Word& w : table) {
        if (EqualsNoCase(w.name, word))
            return w.code;
    }
    return 0;
}

constexpr Word startTags[] = {
    { "A", tag::A }, { "ADDRESS", tag::ADDRESS }, { "BLOCKQUOTE", tag::BLOCKQUOTE },
    { "B", tag::B }, { "BODY", tag::BODY }, { "BR", tag::BR }, { "CODE", tag::CODE },
    { "CITE", tag::CITE }, { "DL", tag::DL }, { "DT", tag::DT }, { "DD", tag::DD },
    { "DFN", tag::DFN }, { "EM", tag::EM }, { "H1", tag::H1 }, { "H2", tag::H2 },
    { "H3", tag::H3 }, { "H4", tag::H4 }, { "H5", tag::H5 }, { "H6", tag::H6 },
    { "HR", tag::HR }, { "HTML", tag::HTML }, { "HEAD", tag::HEAD }, { "I", tag::I },
    { "IMG", tag::IMG }, { "KBD", tag::KBD }, { "LISTING", tag::LISTING }, { "LI", tag::LI },
    { "OL", tag::OL }, { "P", tag::P }, { "PRE", tag::PRE }, { "STRONG", tag::STRONG },
    { "SAMP", tag::SAMP }, { "TITLE", tag::TITLE }, { "TT", tag::TT }, { "U", tag::U },
    { "UL", tag::UL }, { "DIR", tag::UL }, { "MENU", tag::UL }, { "VAR", tag::VAR },
    { "!--", tag::COMMENT }, { "FONT", tag::FONT }, { "CENTER", tag::CENTER },
    { "FORM", tag::FORM }, { "TABLE", tag::TABLE }, { "TH", tag::TH }, { "TR", tag::TR },
    { "TD", tag::TD }, { "CAPTION", tag::CAPTION }, { "BLINK", tag::BLINK },
    { "INPUT", tag::INPUT }, { "TEXTAREA", tag::TEXTAREA }, { "SELECT", tag::SELECT },
    { "OPTION", tag::OPTION }, { "BIG", tag::BIG }, { "SMALL", tag::SMALL },
    { "SUB", tag::SUB }, { "SUP", tag::SUP }, { "Q", tag::Q }, { "LANG", tag::LANG },
    { "AU", tag::AU }, { "PERSON", tag::PERSON }, { "ACRONYM", tag::ACRONYM },
    { "ABBREV", tag::ABBREV }, { "INS", tag::INS }, { "DEL", tag::DEL }, { "S", tag::S },
};

constexpr Word attributes[] = {
    { "SRC", attr::SRC }, { "ALIGN", attr::ALIGN }, { "NAME", attr::NAME },
    { "HREF", attr::HREF }, { "ALT", attr::ALT }, { "BGCOLOR", attr::BGCOLOR },
    { "TEXT", attr::TEXT }, { "LINK", attr::LINK }, { "VLINK", attr::VLINK },
    { "ALINK", attr::ALINK }, { "BACKGROUND", attr::BACKGROUND }, { "SIZE", attr::SIZE },
    { "WIDTH", attr::WIDTH }, { "NOSHADE", attr::NOSHADE }, { "BORDER", attr::BORDER },
    { "HEIGHT", attr::HEIGHT }, { "VSPACE", attr::VSPACE }, { "HSPACE", attr::HSPACE },
    { "COLSPAN", attr::COLSPAN }, { "ROWSPAN", attr::ROWSPAN }, { "VALIGN", attr::VALIGN },
    { "NOWRAP", attr::NOWRAP }, { "CELLSPACING", attr::CELLSPACING },
    { "CELLPADDING", attr::CELLPADDING }, { "ACTION", attr::ACTION },
    { "CHECKED", attr::CHECKED }, { "COLS", attr::COLS }, { "ENCTYPE", attr::ENCTYPE },
    { "ISMAP", attr::ISMAP }, { "MAXLENGTH", attr::MAXLENGTH },
    { "MULTIPLE", attr::MULTIPLE }, { "METHOD", attr::METHOD }, { "ROWS", attr::ROWS },
    { "SELECTED", attr::SELECTED }, { "TYPE", attr::TYPE }, { "VALUE", attr::VALUE },
    { "START", attr::START }, { "CLEAR", attr::CLEAR },
    { "QVAT_BLINK", attr::QVAT_BLINK }, { "QVAT_TABLETYPE", attr::QVAT_TABLETYPE },
    { "QVAT_TABLEREN", attr::QVAT_TABLEREN }, { "QVAT_FANCYRULE", attr::QVAT_FANCYRULE },
    { "QVAT_CUSTOMRULE", attr::QVAT_CUSTOMRULE },
    { "QVAT_FANCYBUTTON", attr::QVAT_FANCYBUTTON },
    { "QVAT_CUSTOMBUTTON", attr::QVAT_CUSTOMBUTTON },
    { "QVAT_CUSTOMHEADING", attr::QVAT_CUSTOMHEADING },
    { "QVAT_FANCYBULLET", attr::QVAT_FANCYBULLET },
    { "QVAT_CUSTOMBULLET", attr::QVAT_CUSTOMBULLET }, { "QVAT_COUNTER", attr::QVAT_COUNTER },
    { "QVAT_FANCYRULE_WIDTH", attr::QVAT_FANCYRULE_WIDTH },
    { "QVAT_FANCYRULE_HEIGHT", attr::QVAT_FANCYRULE_HEIGHT },
    { "QVAT_FANCYBULLET_VSPACE", attr::QVAT_FANCYBULLET_VSPACE },
    { "QVAT_FANCYBULLET_HSPACE", attr::QVAT_FANCYBULLET_HSPACE },
    { "QVAT_PLAINBULLET", attr::QVAT_PLAINBULLET },
    { "QVAT_PLAINHEADING", attr::QVAT_PLAINHEADING },
};

// The names of the program's first reference table, read with its own rule as well: the first
// letter counts exactly, the rest is compared without case ("&eACUTE" is 233).
int CompareEntityNames(std::string_view a, std::string_view b)
{
    if (a.empty() || b.empty())
        return int(a.size()) - int(b.size());
    if (a[0] != b[0])
        return uint8_t(a[0]) < uint8_t(b[0]) ? -1 : 1;
    return CompareNoCase(a.substr(1), b.substr(1));
}

const std::vector<Word>& FirstEntityNames()
{
    static const std::vector<Word> table = [] {
        std::vector<Word> names = {
            { "amp", 38 }, { "lt", 60 }, { "gt", 62 }, { "quot", 34 }, { "copy", 169 },
            { "reg", 174 }, { "nbsp", 160 },
        };
        for (int b = 192; b < 256; ++b) {
            std::string_view name = Latin1EntityName(uint8_t(b));
            if (!name.empty())
                names.push_back({ name, b });
        }
        std::sort(names.begin(), names.end(),
            [](const Word& a, const Word& b) { return CompareEntityNames(a.name, b.name) < 0; });
        return names;
    }();
    return table;
}

std::u32string NamedReference(std::string_view name)
{
    std::u32string chars = ReferenceCharacters(name);
    if (!chars.empty() || name.empty() || name[0] == '#')
        return chars;
    const auto& table = FirstEntityNames();
    auto it = std::lower_bound(table.begin(), table.end(), name,
        [](const Word& w, std::string_view n) { return CompareEntityNames(w.name, n) < 0; });
    if (it != table.end() && CompareEntityNames(it->name, name) == 0)
        chars = char32_t(it->code);
    return chars;
}

bool IsDigitOf(char c, bool hex)
{
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

constexpr Word alignments[] = {
    { "TOP", 1 }, { "MIDDLE", 2 }, { "BOTTOM", 3 }, { "LEFT", 4 }, { "RIGHT", 5 },
    { "TEXTTOP", 6 }, { "ABSMIDDLE", 7 }, { "BASELINE", 8 }, { "ABSBOTTOM", 9 }, { "CENTER", 10 },
};
constexpr Word listStyleNames[] = { { "DISC", 1 }, { "CIRCLE", 2 }, { "SQUARE", 3 } };
constexpr Word tableTypes[] = {
    { "TT_FLOAT", 1 }, { "TT_PIXEL", 2 }, { "TT_PERCENT", 3 }, { "TT_PIXELCOL", 4 },
    { "TT_PERCENTCOL", 5 },
};
constexpr Word renderers[] = { { "RT_CERN", 2 }, { "RT_MSIE", 3 } };
constexpr Word methods[] = { { "GET", 1 }, { "POST", 2 } };
constexpr Word inputTypes[] = {
    { "CHECKBOX", 1 }, { "RADIO", 2 }, { "SUBMIT", 3 }, { "RESET", 4 }, { "TEXT", 5 },
    { "HIDDEN", 7 }, { "PASSWORD", 8 },
};
constexpr Word clears[] = { { "LEFT", 1 }, { "RIGHT", 2 }, { "ALL", 3 } };

}

static_assert(IsIndexable(startTags) && IsIndexable(attributes));

constexpr TWordIndex tagIndex(startTags);
constexpr TWordIndex attributeIndex(attributes);

int RecognizeTag(std::string_view name)
{
    if (name == "--")
        return tag::End(tag::COMMENT);
    if (name.starts_with('/')) {
        const int code = tagIndex.Find(name.substr(1));
        return code ? tag::End(code) : 0;
    }
    return tagIndex.Find(name);
}

int AttributeCode(std::string_view name)
{
    return attributeIndex.Find(name);
}

TReference RecognizeReference(std::string_view text)
{
    TReference reference;
    if (text.size() < 2 || text[0] != '&')
        return reference;
    if (text[1] != '#') {
        reference.chars = NamedReference(text.substr(1));
        reference.name_length = reference.chars.empty() ? 0 : text.size() - 1;
        return reference;
    }
    const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
    size_t end = hex ? 3 : 2;
    while (end < text.size() && IsDigitOf(text[end], hex))
        ++end;
    if (end > (hex ? 3u : 2u)) {
        reference.name_length = end - 1;
        reference.chars = NamedReference(text.substr(1, reference.name_length));
    }
    return reference;
}

std::u32string RecognizeEntity(std::string_view text)
{
    if (text.size() < 2 || text == "&#")
        return text.empty() || text[0] == '&' ? U"&" : U"";
    return RecognizeReference(text).chars;
}

int AlignmentCode(std::string_view word) { return ScanNoCase(alignments, word); }

int ListStyleCode(std::string_view word)
{
    if (word.size() == 1) {
        switch (word[0]) {
        case '1': return 8;
        case 'A': return 4;
        case 'a': return 5;
        case 'I': return 6;
        case 'i': return 7;
        default: break;
        }
    }
    return ScanNoCase(listStyleNames, word);
}

int TableTypeCode(std::string_view word)
{
    int code = ScanNoCase(tableTypes, word);
    return code ? code : 6;
}

int TableRendererCode(std::string_view word)
{
    int code = ScanNoCase(renderers, word);
    return code ? code : 1;
}

int FormMethodCode(std::string_view word) { return ScanNoCase(methods, word); }

int InputTypeCode(std::string_view word) { return ScanNoCase(inputTypes, word); }

int LineBreakClearCode(std::string_view word) { return ScanNoCase(clears, word); }

int ListKindOfTag(int tagCode)
{
    switch (tagCode) {
    case tag::OL: return 1;
    case tag::UL: return 2;
    case tag::DL: return 3;
    default: return 0;
    }
}

int ListItemKindOfTag(int tagCode)
{
    switch (tagCode) {
    case tag::LI: return 1;
    case tag::DD: return 2;
    case tag::DT: return 3;
    default: return 0;
    }
}

int ImageKindOfAttribute(int attrCode)
{
    switch (attrCode) {
    case attr::QVAT_FANCYRULE: return 1;
    case attr::QVAT_CUSTOMRULE: return 2;
    case attr::QVAT_FANCYBUTTON: return 3;
    case attr::QVAT_CUSTOMBUTTON: return 4;
    case attr::QVAT_CUSTOMHEADING: return 5;
    case attr::QVAT_PLAINHEADING: return 6;
    case attr::QVAT_FANCYBULLET: return 7;
    case attr::QVAT_CUSTOMBULLET: return 8;
    case attr::QVAT_COUNTER: return 9;
    case attr::QVAT_PLAINBULLET: return 10;
    default: return 0;
    }
}

uint8_t FontSizeCode(std::string_view value, uint8_t current)
{
    if (value.empty())
        return current;
    uint8_t form = 0x80;
    if (value[0] == '-' || value[0] == '+') {
        form = value[0] == '-' ? 0x20 : 0x40;
        value.remove_prefix(1);
        if (value.empty())
            return current;
    }
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9' || n > 7)
            break;
        n = n * 10 + (c - '0');
    }
    return uint8_t(form + (n >= 1 && n <= 7 ? n : 1));
}
