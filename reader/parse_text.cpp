// The text builder: running text becomes text blocks, one per paragraph, heading, indented,
// address or preformatted block and plain blocks for text outside them, with one style record per
// character, inline styles applied, whitespace collapsed outside preformatted text, and the
// elements that live in text embedded as characters.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "model/storage_object.h"
#include "model/storage_object_hr.h"
#include "platform/charset.h"
#include "reader/html_codes.h"
#include "reader/parse.h"
#include "reader/recognizers.h"
#include "platform/sixteen.h"
#include "text/storage_object_text.h"

namespace {

struct BlockInfo {
    int code;
    int kind;
    bool sets_delta; // the block has a size of its own (paragraph and headings)
    int8_t delta;
    uint32_t bit;    // the block bit its characters carry
};

constexpr BlockInfo blocks[] = {
    {tag::P, TextKind::Paragraph, true, 0, 0},
    {tag::BLOCKQUOTE, TextKind::Indented, false, 0, CharStyle::IndentedBlock},
    {tag::PRE, TextKind::Preformatted, false, 0, CharStyle::PreformattedBlock},
    {tag::LISTING, TextKind::Preformatted, false, 0, CharStyle::PreformattedBlock},
    {tag::ADDRESS, TextKind::Address, false, 0, CharStyle::AddressBlock},
    {tag::H1, 5, true, 16, 0},
    {tag::H2, 6, true, 12, 0},
    {tag::H3, 7, true, 8, 0},
    {tag::H4, 8, true, 4, 0},
    {tag::H5, 9, true, 0, 0},
    {tag::H6, 10, true, -4, 0},
};

// How many characters at the start of text go into a text as they stand: plain text, with no
// markup or reference among them, and nothing the whitespace rules change. Outside preformatted
// text that is no whitespace but a blank after something other than a blank (blank_drops: a
// blank at the start would be dropped); preformatted text keeps its whitespace but no line end
// or escape byte. The text is looked at sixteen characters at a time.
size_t StandingRunLength(std::string_view text, bool pre, bool blank_drops)
{
    constexpr auto mark = static_cast<unsigned char>(KeptReferenceMark);
    const auto ends = [&](size_t at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '<' || c == '&' || c == mark)
            return true;
        if (pre)
            return c == TextChar::Embedded || c == '\n';
        return c < ' ' || (c == ' ' && (at == 0 ? blank_drops : text[at - 1] == ' '));
    };
    // Where the first character that ends the run stands among the sixteen at at, after the
    // character before them; SixteenWidth for none.
    const auto first_end = [pre](const char* at) {
        const TSixteen chars = LoadSixteen(at);
        auto marks = (chars == '<') | (chars == '&') | (chars == mark);
        if (pre)
            marks |= (chars == TextChar::Embedded) | (chars == '\n');
        else
            marks |= (chars < ' ') | ((chars == ' ') & (LoadSixteen(at - 1) == ' '));
        return FirstMarked(marks);
    };
    if (text.empty() || ends(0))
        return 0;
    size_t n = 1;
    for (; n + SixteenWidth <= text.size(); n += SixteenWidth) {
        if (const size_t end = first_end(text.data() + n); end < SixteenWidth)
            return n + end;
    }
    if (n == text.size())
        return n;
    if (text.size() > SixteenWidth) {
        // The last sixteen characters: those of them looked at already end nothing.
        const size_t from = text.size() - SixteenWidth;
        return from + first_end(text.data() + from);
    }
    while (n < text.size() && !ends(n))
        ++n;
    return n;
}

struct StyleBit {
    int code;
    uint32_t bit;
};

constexpr StyleBit style_bits[] = {
    {tag::B, CharStyle::Bold},           {tag::I, CharStyle::Italic},
    {tag::U, CharStyle::Underline},      {tag::TT, CharStyle::Teletype},
    {tag::S, CharStyle::Strike},         {tag::BIG, CharStyle::Big},
    {tag::SMALL, CharStyle::Small},      {tag::SUB, CharStyle::Sub},
    {tag::SUP, CharStyle::Sup},  {tag::EM, CharStyle::Emphasis},
    {tag::CITE, CharStyle::Citation},    {tag::STRONG, CharStyle::Strong},
    {tag::CODE, CharStyle::Code},        {tag::SAMP, CharStyle::Sample},
    {tag::KBD, CharStyle::Keyboard},     {tag::VAR, CharStyle::Variable},
    {tag::DFN, CharStyle::Definition},   {tag::Q, CharStyle::Quote},
    {tag::LANG, CharStyle::Lang},        {tag::AU, CharStyle::Author},
    {tag::PERSON, CharStyle::Person},    {tag::ACRONYM, CharStyle::Acronym},
    {tag::ABBREV, CharStyle::Abbrev},    {tag::INS, CharStyle::Inserted},
    {tag::DEL, CharStyle::Deleted},      {tag::BLINK, CharStyle::Blink},
};

const BlockInfo* FindBlock(int code)
{
    // By the start tag's place among the codes: one more than the block's place among blocks.
    static constexpr auto places = [] {
        std::array<uint8_t, tag::EndOffset> by_code{};
        for (size_t i = 0; i < std::size(blocks); ++i)
            by_code[size_t(blocks[i].code - tag::EndOffset)] = uint8_t(i + 1);
        return by_code;
    }();
    const auto at = size_t(code - tag::EndOffset);
    return at < places.size() && places[at] != 0 ? &blocks[places[at] - 1] : nullptr;
}

} // namespace

void Parse::ReadBlock(int tag_code)
{
    FlushRawHtml();
    const BlockInfo* block = FindBlock(tag_code);
    if (!block) {
        state_->HeadingDelta = 0;
        ReadTextRun(0, TextKind::Bare);
        return;
    }
    if (block->sets_delta)
        state_->HeadingDelta = block->delta;
    state_->StyleFlags |= block->bit;
    ReadTextRun(tag_code, block->kind);
    state_->StyleFlags &= ~block->bit;
    if (block->sets_delta)
        state_->HeadingDelta = 0;
    ReadTextRun(tag_code, TextKind::Bare);
}

void Parse::SetInlineStyle(int tag_code)
{
    SkipTag();
    if (tag::IsEnd(tag_code))
        state_->StyleFlags &= ~StyleBitOf(tag_code);
    else
        state_->StyleFlags |= StyleBitOf(tag_code);
}

void Parse::ReadTextRun(int end_code, int kind)
{
    TTextFlow flow;
    while (ReadText(end_code, kind, flow) == TextEnd::Full)
        flow.continued = true;
}

Parse::TextEnd Parse::ReadText(int end_code, int kind, TTextFlow& flow)
{
    FlushRawHtml();
    // The text is made when something comes for it: a run of loose text between two blocks
    // often holds nothing, and leaves nothing behind.
    std::unique_ptr<TStorageObjectText> made;
    const auto text_here = [&]() -> TStorageObjectText& {
        if (!made) {
            made = std::make_unique<TStorageObjectText>(container_, view_, kind);
            made->SetForm(state_->CurrentForm);
            made->SetCentered(pending_centre_);
        }
        return *made;
    };
    // Its characters so far, with those that wait to go in together.
    const auto length = [&] { return (made ? Length(*made) : 0) + int(state_->text_run.size()); };
    const auto put_waiting = [&] {
        if (made)
            PutWaitingText(*made);
    };
    if (!flow.continued) {
        if (kind == TextKind::Paragraph) {
            if (std::unique_ptr<TStorageObject> rule = ReadParagraphAttributes(text_here())) {
                Append(std::move(rule));
                return TextEnd::Tag;
            }
        } else if (kind != TextKind::Bare) {
            std::string extra;
            SkipTag(&extra);
            text_here().SetExtraAttributes(std::move(extra));
        }
        if (!state_->waiting_tag.waits)
            SkipSpace();
    }
    const bool pre = end_code == tag::PRE && kind == TextKind::Preformatted;
    // How the text ends: by its own end tag, by another tag, full, or at the end of the input.
    bool own_end = false;
    TextEnd end = TextEnd::Full;
    // A tag handed on by the level is the text's first; then the code of each tag read.
    std::string spill;
    int code = -1;
    TakeTag(spill, code);
    for (int room; (room = MaxTextLength - length()) > 0; code = -1) {
        if (code == -1) {
            // A run of characters that go in as they stand is taken at once; what ends it is
            // read next.
            const std::string_view ahead = state_->source.Ahead();
            const bool blank_drops = !ahead.empty() && ahead.front() == ' ' && flow.BlankDrops();
            const size_t run = std::min(StandingRunLength(ahead, pre, blank_drops), size_t(room));
            if (run > 0) {
                text_here();
                state_->text_run.AddInPlace(ahead.substr(0, run));
                flow.Took(ahead[run - 1]);
                state_->source.Skip(run);
                if (run == size_t(room))
                    continue;
            }
            const int c = GetChar();
            if (c == EndOfInput) {
                end = TextEnd::Input;
                break;
            }
            if (c == '&') {
                AddText(text_here(), ReadReference(), pre, flow);
                continue;
            }
            if (c == static_cast<unsigned char>(KeptReferenceMark)) {
                AddText(text_here(), ReadKeptReference(), pre, flow);
                continue;
            }
            if (c != '<') {
                if (!pre && IsSpace(c)) {
                    // Whitespace folds to one blank, which stands or is dropped as a blank would be.
                    state_->source.SkipWhile(IsSpace);
                    AddText(text_here(), " ", pre, flow);
                    continue;
                }
                const char plain = char(c);
                AddText(text_here(), std::string_view(&plain, 1), pre, flow);
                continue;
            }
        }
        const std::string_view name = code == -1 ? ReadTagName(spill) : std::string_view(spill);
        if (code == -1)
            code = RecognizeTag(name);
        if (end_code != 0 && code == tag::End(end_code)) {
            SkipTag();
            own_end = true;
            end = TextEnd::Tag;
            break;
        }
        // A tag that changes the styles, the link or the characters puts the waiting characters
        // in first, with the styles before it; one that ends the text leaves them to its end.
        if (code == tag::A || code == tag::End(tag::A)) {
            put_waiting();
            CloseLink(text_here(), flow);
            if (code == tag::A)
                OpenLink(text_here(), flow);
            else
                SkipTag();
            continue;
        }
        if (StyleBitOf(code)) {
            put_waiting();
            SetInlineStyle(code);
            continue;
        }
        if (code == tag::INPUT) {
            // A field of a type the program does not know is kept by the level as raw HTML.
            std::string rest;
            if (!PeekInputType(rest)) {
                HandOnTag(name, code);
                end = TextEnd::Tag;
                break;
            }
        }
        if (code == tag::BR || code == tag::INPUT || code == tag::TEXTAREA || code == tag::IMG) {
            put_waiting();
            if (std::unique_ptr<TStorageObject> element = ReadInlineElement(code, text_here())) {
                const char c = element->GetKind() == ElementKind::LineBreak ? TextChar::LineBreak : TextChar::Embedded;
                InsertChar(text_here(), c, std::move(element), flow);
            }
            continue;
        }
        if (code == tag::FONT) {
            std::string rest;
            put_waiting();
            if (ReadFontTag(rest))
                continue;
            // Kept as raw HTML by the level, which reads its attributes again.
            state_->source.Unget(rest);
            HandOnTag(name, code);
            end = TextEnd::Tag;
            break;
        }
        if (code == tag::End(tag::FONT) && !FontEndIsRaw()) {
            put_waiting();
            EndSizedFont();
            continue;
        }
        HandOnTag(name, code);
        end = TextEnd::Tag;
        break;
    }
    // A text that a tag or the input ends loses the whitespace at its end (TrimEnd): a blank that
    // still waits, of no link, is left out before it goes in.
    const bool trimmed = end != TextEnd::Full && kind != TextKind::Preformatted;
    const bool blank_left_out = trimmed && !state_->CurrentLink && state_->text_run.DropLastBlank();
    // A link is only open where a text was made for it.
    if (made) {
        PutWaitingText(*made);
        CloseLink(*made, flow);
    }
    if (length() + int(blank_left_out) == 0 && (end == TextEnd::Input || (!own_end && kind == TextKind::Bare)))
        return end;
    TStorageObjectText& text = text_here();
    text.ShrinkToFit();
    if (end == TextEnd::Full) {
        Append(std::move(made));
        return end;
    }
    if (trimmed) {
        // The blank before a tag that ended the text goes to whatever the level keeps for it.
        // Only loose text flows into what follows; a block is closed by its end tag when written.
        text_ended_with_blank_ = kind == TextKind::Bare && !own_end && end == TextEnd::Tag && flow.last == ' '
            && !flow.last_is_element;
        TrimEnd(text);
    }
    Append(std::move(made));
    return end;
}

uint32_t Parse::StyleBitOf(int tag_code)
{
    // By the start tag's place among the codes.
    static constexpr auto bits = [] {
        std::array<uint32_t, tag::EndOffset> by_code{};
        for (const StyleBit& s : style_bits)
            by_code[size_t(s.code - tag::EndOffset)] = s.bit;
        return by_code;
    }();
    const int start = tag::IsEnd(tag_code) ? tag_code - tag::EndOffset : tag_code;
    const auto at = size_t(start - tag::EndOffset);
    return at < bits.size() ? bits[at] : 0;
}

std::unique_ptr<TStorageObject> Parse::ReadParagraphAttributes(TStorageObjectText& text)
{
    std::string name;
    for (; NextAttrName(name); name.clear()) {
        if (AttributeCode(name) == attr::QVAT_FANCYRULE)
            break;
        KeepExtraAttr(text.GetExtraAttributes(), name);
    }
    if (name.empty())
        return nullptr;

    // The paragraph is a picture rule; what it held before goes with the rule.
    auto rule = std::make_unique<TStorageObjectHR>(container_, view_);
    rule->SetForm(state_->CurrentForm);
    rule->SetRuleType(RuleValue::Picture);
    std::string& extra = rule->GetExtraAttributes();
    extra = std::move(text.GetExtraAttributes());
    std::string file;
    ReadAttrValueRaw(file);
    rule->SetImagePath(PageFile(file));
    for (name.clear(); NextAttrName(name); name.clear()) {
        int32_t value;
        switch (AttributeCode(name)) {
        case attr::ALIGN:
            value = rule->GetAlign();
            ReadAlign(extra, value, "ALIGN");
            rule->SetAlign(value);
            break;
        case attr::QVAT_FANCYRULE_WIDTH:
            value = rule->GetRuleWidth();
            ReadIntAttr(extra, value, "QVAT_FANCYRULE_WIDTH");
            rule->SetRuleWidth(value);
            break;
        case attr::QVAT_FANCYRULE_HEIGHT:
            value = rule->GetRuleSize();
            ReadIntAttr(extra, value, "QVAT_FANCYRULE_HEIGHT");
            rule->SetRuleSize(value);
            break;
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    // The rule's picture tag follows its paragraph; any other tag is read as it stands.
    SkipSpace();
    const int c = GetChar();
    if (c == '<') {
        std::string spill;
        const std::string_view tag_name = ReadTagName(spill);
        if (const int code = RecognizeTag(tag_name); code == tag::IMG)
            SkipTag();
        else
            HandOnTag(tag_name, code);
    } else {
        UngetChar(c);
    }
    return rule;
}

void Parse::OpenLink(TStorageObjectText& text, TTextFlow& flow)
{
    // The text holds the link from its tag on; the characters that follow name it in their records.
    const int length = Length(text);
    state_->CurrentLink = text.CoverWithLink(length, length, ReadAnchor(text));
    flow.link_uncovered = true;
}

void Parse::CloseLink(TStorageObjectText& text, TTextFlow& flow)
{
    // A link or target that covers no characters (an A with nothing before its end) takes the
    // blank before it, or a blank of its own, so that a character holds it and writes it back.
    if (flow.link_uncovered) {
        const auto& records = text.GetCharData();
        const int length = Length(text);
        if (length > 0 && text.GetString()[length - 1] == ' ' && !records[length - 1].element
            && !records[length - 1].anchor) {
            text.CoverWithLink(length - 1, length, state_->CurrentLink);
        } else if (length == 0) {
            // Written back, this blank is the text's leading whitespace, which the reader drops
            // and makes anew here with the styles in force then: it takes no inline style now.
            const uint32_t styles = std::exchange(state_->StyleFlags, state_->StyleFlags & CharStyle::BlockBits);
            InsertChar(text, ' ', nullptr, flow);
            state_->StyleFlags = styles;
        } else {
            InsertChar(text, ' ', nullptr, flow);
        }
    }
    flow.link_uncovered = false;
    state_->CurrentLink = nullptr;
}

bool Parse::ReadFontTag(std::string& rest)
{
    // The attributes are read once where the page's characters stand, and the tag's text is taken
    // from there when it is kept; characters put back are first read into rest and put back again.
    const std::string_view ahead = state_->source.Ahead();
    if (ahead.empty()) {
        ReadTagRest(rest);
        state_->source.Unget(rest);
    }
    std::string decoded;
    std::string_view size;
    bool size_only = true;
    for (std::string name; NextAttrName(name); name.clear()) {
        if (AttributeCode(name) != attr::SIZE || !size.empty() || !size_only) {
            size_only = false;
            ReadAttrSource();
            continue;
        }
        size = ReadAttrValueView(decoded);
        if (size.empty())
            size_only = false;
    }
    if (!size_only) {
        if (!ahead.empty()) {
            // Up to the ">" that ended the attributes, which the end of the input stands for.
            rest = ahead.substr(0, ahead.size() - state_->source.Ahead().size());
            if (!rest.ends_with('>'))
                rest += '>';
        }
        return false;
    }
    state_->fonts.push_back({false, state_->FontSize});
    state_->FontSize = FontSizeCode(size, state_->FontSize);
    return true;
}

bool Parse::FontEndIsRaw() const
{
    return !state_->fonts.empty() && state_->fonts.back().raw;
}

void Parse::EndSizedFont()
{
    SkipTag();
    if (state_->fonts.empty()) {
        state_->FontSize = 0;
        return;
    }
    state_->FontSize = state_->fonts.back().size_before;
    state_->fonts.pop_back();
}

void Parse::InsertChar(TStorageObjectText& text, char c, std::unique_ptr<TStorageObject> element, TTextFlow& flow)
{
    const TCharData record(nullptr, state_->CurrentLink, state_->FontSize, state_->HeadingDelta, state_->StyleFlags);
    flow.Took(c, element != nullptr);
    if (element)
        text.EmbedElement(Length(text), std::move(element), record);
    else
        text.AppendChars(std::string_view(&c, 1), record);
}

void Parse::PutWaitingText(TStorageObjectText& text)
{
    TWaitingText& run = state_->text_run;
    if (run.size() == 0)
        return;
    text.AppendChars(run.Chars(), TCharData(nullptr, state_->CurrentLink, state_->FontSize, state_->HeadingDelta,
                                            state_->StyleFlags));
    run.Clear();
}

void Parse::AddText(TStorageObjectText& text, std::string_view chars, bool pre, TTextFlow& flow)
{
    TWaitingText& run = state_->text_run;
    // Mostly what a reference stands for: characters above the blank, which stand as they are.
    if (!chars.empty() && std::all_of(chars.begin(), chars.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; })) {
        run.Add(chars);
        flow.Took(chars.back());
        return;
    }
    for (size_t i = 0; i < chars.size();) {
        // The characters that go in as they stand are taken a stretch at a time: no escape byte,
        // no line end of preformatted text, no whitespace to fold or drop.
        size_t end = i;
        for (; end < chars.size(); ++end) {
            // Every character above the blank stands; the escape byte and whitespace are below it.
            const auto c = static_cast<unsigned char>(chars[end]);
            if (c > ' ')
                continue;
            if (pre ? c == TextChar::Embedded || c == '\n' : c != ' ')
                break;
            // A blank stands unless it would be dropped.
            if (!pre && (end > i ? chars[end - 1] == ' ' : flow.BlankDrops()))
                break;
        }
        if (end > i) {
            run.Add(chars.substr(i, end - i));
            flow.Took(chars[end - 1]);
            i = end;
            continue;
        }
        // One character that asks for more.
        char c = chars[i++];
        // An escape byte would claim an embedded element that is not there.
        if (c == TextChar::Embedded)
            continue;
        if (pre && c == '\n') {
            PutWaitingText(text);
            InsertChar(text, TextChar::LineBreak, MakeLineBreak(text), flow);
            continue;
        }
        if (!pre && IsSpace(static_cast<unsigned char>(c))) {
            if (flow.BlankDrops())
                continue;
            c = ' ';
        }
        run.Add(std::string_view(&c, 1));
        flow.Took(c);
    }
}

void Parse::EndLastTextWithBlank()
{
    TStorageObjectText* last = LastLooseText();
    if (!last)
        return;
    TStorageObjectText& text = *last;
    const int length = Length(text);
    if (length == 0 || text.GetString()[size_t(length - 1)] == ' ')
        return;
    // The blank has the styles of the character before it and belongs to no link or element.
    TCharData blank = text.GetCharData()[size_t(length - 1)];
    blank.element = nullptr;
    blank.anchor = nullptr;
    text.AppendChars(" ", blank);
}

void Parse::TrimEnd(TStorageObjectText& text)
{
    const std::string& s = text.GetString();
    const auto& records = text.GetCharData();
    // Whitespace goes; a line break or a character of a link stays.
    int end = Length(text);
    while (end > 0 && IsSpace(static_cast<unsigned char>(s[size_t(end - 1)])) && !records[size_t(end - 1)].element
           && !records[size_t(end - 1)].anchor)
        --end;
    if (end < Length(text))
        text.EraseChars(end, Length(text));
}

int Parse::Length(TStorageObjectText& text)
{
    return int(text.GetString().size()) - 1;
}
