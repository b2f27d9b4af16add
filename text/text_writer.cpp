#include "text/storage_object_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <ostream>
#include <string>

#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/storage_object_main.h"
#include "platform/sixteen.h"
#include "settings/app_data.h"

namespace {

// The opening tag of each kind of text without its ">", and its closing tag; empty for none.
struct BlockTags {
    std::string_view open;
    std::string_view close;
};
constexpr BlockTags block_tags[] = {
    {},                                // bare text
    {"<P", "</P>"},                    //
    {"<BLOCKQUOTE", "</BLOCKQUOTE>"},  //
    {"<PRE", "</PRE>"},                //
    {"<ADDRESS", "</ADDRESS>"},        //
    {"<H1", "</H1>"},                  //
    {"<H2", "</H2>"},                  //
    {"<H3", "</H3>"},                  //
    {"<H4", "</H4>"},                  //
    {"<H5", "</H5>"},                  //
    {"<H6", "</H6>"},                  //
    {},                                // raw HTML
};

const BlockTags& BlockTagsOf(int kind)
{
    static constexpr BlockTags none;
    return kind >= 0 && kind < int(std::size(block_tags)) ? block_tags[kind] : none;
}

struct StyleTag {
    uint32_t bit;
    std::string_view name;
};

// The character styles in the order their opening tags are written; closing tags go the other way.
constexpr StyleTag style_tags[] = {
    {CharStyle::Bold, "B"},          {CharStyle::Italic, "I"},
    {CharStyle::Teletype, "TT"},     {CharStyle::Underline, "U"},
    {CharStyle::Strike, "S"},        {CharStyle::Big, "BIG"},
    {CharStyle::Small, "SMALL"},     {CharStyle::Sub, "SUB"},
    {CharStyle::Sup, "SUP"}, {CharStyle::Emphasis, "EM"},
    {CharStyle::Citation, "CITE"},   {CharStyle::Strong, "STRONG"},
    {CharStyle::Code, "CODE"},       {CharStyle::Sample, "SAMP"},
    {CharStyle::Keyboard, "KBD"},    {CharStyle::Variable, "VAR"},
    {CharStyle::Definition, "DFN"},  {CharStyle::Quote, "Q"},
    {CharStyle::Lang, "LANG"},       {CharStyle::Author, "AU"},
    {CharStyle::Person, "PERSON"},   {CharStyle::Acronym, "ACRONYM"},
    {CharStyle::Abbrev, "ABBREV"},   {CharStyle::Inserted, "INS"},
    {CharStyle::Deleted, "DEL"},     {CharStyle::Blink, "BLINK"},
};

// The bits of every style that has a tag.
constexpr uint32_t all_style_bits = [] {
    uint32_t bits = 0;
    for (const StyleTag& t : style_tags)
        bits |= t.bit;
    return bits;
}();

void Put(TPageOut& out, std::string_view s, int& column)
{
    out += s;
    column += int(s.size());
}

static_assert(std::size(style_tags) <= 32);

// The places in style_tags of the styles in bits, as a mask: bit k stands for style_tags[k].
uint32_t TagPlaces(uint32_t bits)
{
    static constexpr auto places = [] {
        std::array<uint8_t, 32> place{};
        for (size_t k = 0; k < std::size(style_tags); ++k)
            place[size_t(std::countr_zero(style_tags[k].bit))] = uint8_t(k);
        return place;
    }();
    uint32_t mask = 0;
    for (bits &= all_style_bits; bits; bits &= bits - 1)
        mask |= uint32_t(1) << places[size_t(std::countr_zero(bits))];
    return mask;
}

void OpenStyles(TPageOut& out, uint32_t bits, int& column)
{
    for (uint32_t places = TagPlaces(bits); places; places &= places - 1) {
        Put(out, "<", column);
        Put(out, style_tags[size_t(std::countr_zero(places))].name, column);
        Put(out, ">", column);
    }
}

void CloseStyles(TPageOut& out, uint32_t bits, int& column)
{
    for (uint32_t places = TagPlaces(bits); places;) {
        const int last = std::bit_width(places) - 1;
        places &= ~(uint32_t(1) << last);
        Put(out, "</", column);
        Put(out, style_tags[size_t(last)].name, column);
        Put(out, ">", column);
    }
}

// The SIZE value of a size code: "n", "+n" or "-n".
void AppendSizeValue(TPageOut& out, uint8_t code)
{
    int value = code - SizeCode::Smaller;
    if (code & SizeCode::Absolute) {
        value = code - SizeCode::Absolute;
    } else if (code & SizeCode::Larger) {
        out += '+';
        value = code - SizeCode::Larger;
    } else {
        out += '-';
    }
    char digits[8];
    out.append(digits, size_t(std::to_chars(std::begin(digits), std::end(digits), value).ptr - digits));
}

// The opening tag of a block of the kind, with the block's extra attributes.
void AppendOpeningTag(TPageOut& out, int kind, const TStorageObject& block, int& column)
{
    const BlockTags& tags = BlockTagsOf(kind);
    if (tags.open.empty())
        return;
    Put(out, tags.open, column);
    if (const std::string& attributes = block.ExtraAttributes(); !attributes.empty()) {
        Put(out, " ", column);
        WriteExtraAttributes(out, attributes, column);
    }
    Put(out, ">", column);
}

// The closing tag of a block of the kind; a paragraph's only when "Use End P" asks for it.
void AppendClosingTag(TPageOut& out, int kind, int& column)
{
    const BlockTags& tags = BlockTagsOf(kind);
    if (!tags.close.empty() && (kind != TextKind::Paragraph || AppData.GetInt(AppKey::UseEndP)))
        Put(out, tags.close, column);
}

// Whether a record changes nothing that the writer has open: no link starts or ends, no element,
// the same size and styles.
bool ContinuesRun(const TCharData& r, const TStorageObject* open_anchor, uint8_t open_size, uint32_t open_styles)
{
    return r.anchor == open_anchor && !r.element && r.sizeCode == open_size && r.styleFlags == open_styles;
}

// The sixteen bytes of text from at on, with zeros after its end: a zero goes out as it is.
TSixteen SixteenFrom(std::string_view text, size_t at)
{
    if (text.size() - at >= SixteenWidth)
        return LoadSixteen(text.data() + at);
    char padded[SixteenWidth] = {};
    std::memcpy(padded, text.data() + at, text.size() - at);
    return LoadSixteen(padded);
}

// The characters of a block from `from` to end as HTML: a blank from the file line's column on
// ends the line (outside preformatted text), bytes from 161 up stay as they are unless references
// are asked for, a kept reference goes as it stands, and the characters of embedded elements are
// left out, since the elements write themselves. The bytes are looked at sixteen at a time: those
// before the first that does not go out as it is go out together, in one store. They are written
// straight into room the page writer gives for a piece of the run at a time: each byte of it
// becomes a reference at most, and the last step may go on for sixteen bytes and store sixteen.
void AppendRun(TPageOut& out, std::string_view text, size_t from, size_t end, bool pre, int file_line,
               bool entities, int& column)
{
    static constexpr TSixteen places = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static const std::array<TSixteen, 256>& references = TStorageObject::References();
    constexpr size_t piece = 256;
    constexpr size_t room = TStorageObject::LongestReference * (piece + SixteenWidth) + SixteenWidth;
    int at_column = column; // here, where nothing written can change it
    char* put = nullptr;
    size_t piece_end = from;
    for (size_t i = from; i < end;) {
        if (i >= piece_end) {
            if (put)
                out.Took(put);
            if (!(put = out.Room(room)))
                break; // the stream failed
            piece_end = std::min(end, i + piece);
        }
        const TSixteen chars = SixteenFrom(text, i);
        auto stops = TStorageObject::Escapes(chars, !entities)
            | (chars == static_cast<unsigned char>(TextChar::LineBreak))
            | (chars == static_cast<unsigned char>(TextChar::Embedded));
        // The blanks before the file line's column go out as they are; the first after it ends
        // the line.
        if (const int to_line = file_line - at_column; !pre && to_line < int(SixteenWidth)) {
            const unsigned char first_blank = static_cast<unsigned char>(std::max(to_line, 0));
            stops |= (chars == ' ') & (places >= first_blank);
        }
        const size_t plain = std::min(FirstMarked(stops), end - i);
        std::memcpy(put, &chars, SixteenWidth);
        put += plain;
        at_column += int(plain);
        i += plain;
        if (plain == SixteenWidth || i == end)
            continue;
        const char c = text[i];
        if (c == TextChar::LineBreak || c == TextChar::Embedded) {
            ++i; // their elements were written before them
        } else if (c == ' ') {
            *put++ = '\n';
            at_column = 0;
            ++i;
        } else if (c == KeptReferenceMark) {
            // As long as its reference, which may go on past the piece: the page writer's own.
            out.Took(put);
            put = nullptr;
            int width = 0;
            i += TStorageObject::AppendEscape(out, text.substr(0, end), i, width);
            at_column += width;
            piece_end = i;
        } else {
            const TSixteen& reference = references[static_cast<unsigned char>(c)];
            std::memcpy(put, &reference, SixteenWidth);
            put += reference[SixteenWidth - 1];
            at_column += reference[SixteenWidth - 1];
            ++i;
        }
    }
    if (put)
        out.Took(put);
    column = at_column;
}

} // namespace

int TStorageObjectText::WriteBlockTag(std::ostream& os, int& column, int which)
{
    TPageOut out(os);
    if (which == 1)
        AppendOpeningTag(out, kind_, *this, column);
    else
        AppendClosingTag(out, kind_, column);
    return column;
}

bool TStorageObjectText::UseEntities()
{
    return AppData.GetInt(AppKey::UseIsoSet) != 0 && !TKeepHighBytes::Active();
}

int TStorageObjectText::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    if (kind_ == TextKind::RawHtml)
        return WriteRaw(os, folder, column);

    const int file_line = AppData.GetInt(AppKey::FileLine);
    const bool entities = UseEntities();
    const bool pre = kind_ == TextKind::Preformatted;
    const uint32_t kind_bits = KindBits(kind_);
    const bool centred = IsCentered();

    uint32_t open_styles = kind_bits;
    TStorageObject* open_anchor = nullptr;
    uint8_t open_size = SizeCode::None;
    // The block's pieces are gathered and go to the stream together; its links and elements write
    // themselves in between.
    TPageOut out(os);
    if (centred)
        out += "<CENTER>";
    AppendOpeningTag(out, kind_, *this, column);

    const TCharRecords& records = GetCharData();
    const size_t length = GetString().size() - 1;
    // The record at i: the one that ended the run before it, once there was one.
    const TCharData* at_i = length ? &records[0] : nullptr;
    for (size_t i = 0; i < length && os;) {
        const TCharData& r = *at_i;
        if (open_anchor && r.anchor != open_anchor) {
            Put(out, "</A>", column);
            open_anchor = nullptr;
        }
        if (r.anchor && !open_anchor) {
            r.anchor->WriteHtml(out.Stream(), folder, column);
            open_anchor = r.anchor;
        }
        if (r.sizeCode != SizeCode::None && r.sizeCode != open_size) {
            // Both forms count 25, whatever their length.
            if (open_size != SizeCode::None)
                out += "</FONT>";
            out += "<FONT SIZE = \"";
            AppendSizeValue(out, r.sizeCode);
            out += "\">";
            column += 25;
            open_size = r.sizeCode;
        }
        if (r.styleFlags != open_styles) {
            OpenStyles(out, r.styleFlags & ~open_styles, column);
            CloseStyles(out, open_styles & ~r.styleFlags, column);
            open_styles = r.styleFlags;
        }
        if (r.sizeCode == SizeCode::None && open_size != SizeCode::None) {
            Put(out, "</FONT>", column);
            open_size = SizeCode::None;
        }

        // An embedded element takes its character's styles and size, like any character.
        if (r.element) {
            r.element->WriteHtml(out.Stream(), folder, column);
        }
        // This character and those after it that change nothing of the above go out together:
        // first the run of the same record, then the runs whose records differ only in what the
        // writer does not write.
        size_t end = r.element ? i + 1 : records.RunEnd(i);
        while (end < length && ContinuesRun(*(at_i = &records[end]), open_anchor, open_size, open_styles))
            end = records.RunEnd(end);
        end = std::min(end, length);
        AppendRun(out, GetString(), i, end, pre, file_line, entities, column);
        i = end;
    }

    CloseStyles(out, open_styles & ~kind_bits, column);
    if (open_anchor)
        Put(out, "</A>", column);
    if (open_size != SizeCode::None)
        Put(out, "</FONT>", column);
    if (kind_ != TextKind::Bare && kind_ != TextKind::Preformatted)
        out += '\n';
    AppendClosingTag(out, kind_, column);
    if (kind_ != TextKind::Bare) {
        out += '\n';
        column = 0;
    }
    if (centred)
        out += "</CENTER>";
    return column;
}

// Markup the reader kept goes back as it stands: no escaping, no tags of ours, no line breaks added
// and no trailing blank, so the page reads back the same. The column counts from the last newline.
int TStorageObjectText::WriteRaw(std::ostream& os, const std::string& folder, int& column)
{
    const bool centred = IsCentered();
    TPageOut out(os);
    if (centred)
        out += "<CENTER>";
    for (size_t i = 0; i + 1 < GetString().size() && os;) {
        if (TStorageObject* element = GetCharData()[i].element) {
            element->WriteHtml(out.Stream(), folder, column);
            ++i;
            continue;
        }
        // The characters up to the next element go out as they stand, a run of one record at a time.
        const size_t length = GetString().size() - 1;
        size_t end = GetCharData().RunEnd(i);
        while (end < length && !GetCharData()[end].element)
            end = GetCharData().RunEnd(end);
        end = std::min(end, length);
        const std::string_view chars = std::string_view(GetString()).substr(i, end - i);
        out += chars;
        // The last line end found from the back at the C library's speed (rfind goes byte by byte).
        if (const void* line_end = memrchr(chars.data(), '\n', chars.size()))
            column = int(chars.data() + chars.size() - static_cast<const char*>(line_end) - 1);
        else
            column += int(chars.size());
        i = end;
    }
    if (centred)
        out += "</CENTER>";
    return column;
}

int TStorageObjectText::WriteText(std::ostream& os, int& column)
{
    const int file_line = AppData.GetInt(AppKey::FileLine);
    for (size_t i = 0; i + 1 < GetString().size() && os; ++i) {
        const char c = GetString()[i];
        TStorageObject* element = GetCharData()[i].element;
        const int element_kind = element ? element->GetKind() : -1;
        if ((c == ' ' && column >= file_line) || element_kind == ElementKind::LineBreak) {
            os << '\n';
            column = 0;
        } else if (element_kind == ElementKind::Image) {
            element->WriteText(os, column);
        } else if (!element && c != KeptReferenceMark) { // the mark shows nothing
            os << c;
            ++column;
        }
    }
    os << '\n';
    column = 0;
    return column;
}
