// The loop of one reader level: every tag goes to the builder that deals with it, head markup to
// the page root's head text and title, markup the reader does not know to raw HTML elements.
#include <algorithm>
#include <utility>

#include "model/storage_object_main.h"
#include "platform/charset.h"
#include "reader/html_codes.h"
#include "reader/parse.h"
#include "reader/recognizers.h"
#include "settings/app_data.h"
#include "text/storage_object_text.h"

namespace {

// Tags whose content is not markup: it is kept as it stands up to the end tag.
bool HasRawContent(std::string_view name)
{
    return EqualsNoCase(name, "SCRIPT") || EqualsNoCase(name, "STYLE");
}

bool IsCommentName(std::string_view name)
{
    return name.starts_with("!--");
}

// The page-protection comment, which the page root writes anew from the password file.
bool IsProtectionComment(std::string_view comment)
{
    static constexpr std::string_view marker = "__Q_V_A_T__CHALLENGE";
    for (size_t at = 0; at + marker.size() <= comment.size(); ++at) {
        if (EqualsNoCase(comment.substr(at, marker.size()), marker))
            return true;
    }
    return false;
}

bool IsBlock(int code)
{
    switch (code) {
    case tag::ADDRESS: case tag::BLOCKQUOTE: case tag::H1: case tag::H2: case tag::H3:
    case tag::H4: case tag::H5: case tag::H6: case tag::LISTING: case tag::P: case tag::PRE:
        return true;
    default:
        return false;
    }
}

bool IsTableTag(int code)
{
    switch (code) {
    case tag::TABLE: case tag::TR: case tag::TD: case tag::TH: case tag::CAPTION:
        return true;
    default:
        return false;
    }
}

// A tag that a head holds; any other known tag starts the body.
bool StaysInHead(int code)
{
    return code == 0 || code == tag::TITLE || code == tag::End(tag::TITLE) || code == tag::HEAD
        || code == tag::End(tag::HEAD) || code == tag::HTML || code == tag::End(tag::HTML);
}

} // namespace

void Parse::ReadContent()
{
    bool head = false;
    for (;;) {
        // Whitespace next to raw HTML may separate words: it is kept there as one blank. It waits
        // across style tags for the text or raw HTML that follows.
        const bool kept_blank = std::exchange(keep_blank_, false);
        blank_before_raw_ = std::exchange(text_ended_with_blank_, false) || kept_blank;
        std::string spill;
        int code = -1;
        if (!TakeTag(spill, code)) {
            int c = GetChar();
            const bool spaced = IsSpace(c);
            while (IsSpace(c))
                c = GetChar();
            if (c == EndOfInput)
                break;
            // Between raw HTML and the text or raw HTML that follows it.
            if (spaced && !head && !pending_raw_.empty())
                blank_before_raw_ = true;
            if (c != '<') {
                if (head) {
                    ReadHeadText(c);
                } else {
                    KeepBlankBeforeText();
                    FlushRawHtml();
                    UngetChar(c);
                    ReadBlock(0);
                }
                continue;
            }
        }
        const std::string_view name = code == -1 ? ReadTagName(spill) : std::string_view(spill);
        if (IsCommentName(name)) {
            ReadComment(name, head);
            continue;
        }
        if (code == -1)
            code = RecognizeTag(name);
        if (head && !StaysInHead(code))
            head = false;
        if (head && code != tag::TITLE && code != tag::End(tag::TITLE) && code != tag::End(tag::HEAD)) {
            KeepRawTag(name, true);
            continue;
        }
        if (code == tag::HEAD) {
            SkipTag();
            head = true;
            continue;
        }
        if (code == tag::End(tag::HEAD)) {
            SkipTag();
            head = false;
            continue;
        }
        if (InRawContainer(code)) {
            KeepRawTag(name, false);
            continue;
        }
        if (IsTableTag(code) || IsTableTag(code - tag::EndOffset)) {
            if (DispatchTableTag(code, name))
                break;
            continue;
        }
        if (code == 0 || code == tag::SELECT || code == tag::OPTION || code == tag::End(tag::SELECT)
            || code == tag::End(tag::OPTION)) {
            KeepRawTag(name, false);
        } else if (IsBlock(code)) {
            ReadBlock(code);
        } else if (StyleBitOf(code)) {
            SetInlineStyle(code);
            keep_blank_ = blank_before_raw_;
        } else if (code == tag::A || code == tag::IMG || code == tag::BR || code == tag::INPUT
                   || code == tag::TEXTAREA) {
            std::string rest;
            if (code == tag::INPUT && !PeekInputType(rest)) {
                KeepRawTag(name, false);
                continue;
            }
            HandOnTag(name, code);
            KeepBlankBeforeText();
            ReadTextRun(0, TextKind::Bare);
        } else if (code == tag::FONT) {
            std::string rest;
            if (ReadFontTag(rest)) {
                KeepBlankBeforeText();
                ReadTextRun(0, TextKind::Bare);
            } else {
                state_->fonts.push_back({true, state_->FontSize});
                KeepRaw("<" + std::string(name) + rest);
            }
        } else if (code == tag::End(tag::FONT)) {
            if (FontEndIsRaw()) {
                state_->fonts.pop_back();
                KeepRawTag(name, false);
            } else {
                EndSizedFont();
            }
        } else if (code == tag::BODY) {
            ReadBody();
            keep_blank_ = blank_before_raw_;
        } else if (code == tag::End(tag::BODY)) {
            FlushRawHtml();
            SkipTag();
            keep_blank_ = blank_before_raw_;
        } else if (code == tag::TITLE) {
            ReadTitle();
        } else if (code == tag::CENTER || code == tag::End(tag::CENTER)) {
            FlushRawHtml();
            pending_centre_ = code == tag::CENTER;
            SkipTag();
        } else if (code == tag::UL || code == tag::OL || code == tag::DL || code == tag::HR || code == tag::FORM) {
            ReadElement(code, name);
        } else if (code == tag::LI || code == tag::DT || code == tag::DD) {
            if (InListItem()) {
                HandOnTag(name, code);
                break;
            }
            ReadElement(code, name);
        } else if (code == tag::End(tag::LI) || code == tag::End(tag::DT) || code == tag::End(tag::DD)) {
            SkipTag();
            if (InListItem())
                break;
        } else if (code == tag::End(tag::UL) || code == tag::End(tag::OL) || code == tag::End(tag::DL)) {
            if (InListItem()) {
                HandOnTag(name, code);
                break;
            }
            SkipTag();
            if (InList())
                break;
        } else if (code == tag::End(tag::FORM)) {
            SkipTag();
            if (InForm())
                break;
        } else {
            // HTML, /HTML, stray end tags of blocks and elements, "--". A blank before the tag
            // still separates what stands on either side of it.
            SkipTag();
            keep_blank_ = blank_before_raw_;
        }
    }
    FlushRawHtml();
    if (InTable())
        PlaceStrays();
}

bool Parse::DispatchTableTag(int code, std::string_view name)
{
    if (!AppData.GetInt(AppKey::ParseTables)) {
        KeepRawTag(name, false);
        return false;
    }
    const bool table_level = InTable() || InRow() || InCell();
    // Inside a table, a table tag that reaches another level ends that level; outside any table
    // the row and cell tags have nothing to belong to and are kept as they were written.
    if (code != tag::TABLE && !table_level) {
        if (inside_table_ && code != tag::CAPTION && code != tag::End(tag::CAPTION)) {
            HandOnTag(name, code);
            return true;
        }
        if (code == tag::End(tag::TABLE))
            SkipTag();
        else
            KeepRawTag(name, false);
        return false;
    }
    switch (code) {
    case tag::TABLE:
        ReadElement(code, name);
        return false;
    case tag::TR:
        if (InRow() || InCell()) {
            HandOnTag(name, code);
            return true;
        }
        ReadElement(code, name);
        return false;
    case tag::TD:
    case tag::TH:
        if (InCell()) {
            HandOnTag(name, code);
            return true;
        }
        ReadElement(code, name);
        return false;
    case tag::CAPTION:
    case tag::End(tag::CAPTION):
        // The caption's text goes before the table, like everything between rows and cells.
        SkipTag();
        return false;
    case tag::End(tag::TABLE):
        if (InRow() || InCell()) {
            HandOnTag(name, code);
            return true;
        }
        SkipTag();
        return true;
    case tag::End(tag::TR):
        if (InCell()) {
            HandOnTag(name, code);
            return true;
        }
        SkipTag();
        return InRow();
    default: // /TD, /TH
        SkipTag();
        return InCell();
    }
}

void Parse::KeepRawTag(std::string_view name, bool head)
{
    const bool doctype = StartsWithNoCase(name, "!DOCTYPE");
    const bool raw_content = HasRawContent(name);
    if (!head && !doctype && !raw_content) {
        // Most kept tags go straight into the pending raw HTML.
        StartRaw();
        pending_raw_ += '<';
        pending_raw_ += name;
        ReadTagRest(pending_raw_);
        return;
    }
    std::string kept = "<" + std::string(name);
    ReadTagRest(kept);
    if (raw_content) {
        std::string end_tag;
        ReadRawUntil(kept, name, &end_tag);
        // Cut off by the end of the file, the content is closed, so that the end tags the page
        // writer adds after it are not taken into it when the page is read again.
        kept += end_tag.empty() ? "</" + std::string(name) + ">" : end_tag.ends_with('>') ? end_tag : end_tag + ">";
    }
    if (doctype) {
        GetRoot()->GetHeadText().insert(0, kept);
        return;
    }
    if (head) {
        AddHeadText(kept);
        return;
    }
    KeepRaw(kept);
}

void Parse::KeepRaw(std::string_view kept)
{
    StartRaw();
    pending_raw_ += kept;
}

void Parse::StartRaw()
{
    // A centred raw element is a block of its own when written: a blank at its start means nothing.
    if (blank_before_raw_ && (pending_raw_.empty() ? !pending_centre_ : pending_raw_.back() != ' '))
        pending_raw_ += ' ';
    blank_before_raw_ = false;
}

void Parse::KeepBlankBeforeText()
{
    if (blank_before_raw_ && pending_raw_.empty())
        EndLastTextWithBlank();
    else if (blank_before_raw_ && !pending_centre_ && pending_raw_.back() != ' ')
        pending_raw_ += ' ';
    blank_before_raw_ = false;
}

void Parse::ReadComment(std::string_view name, bool head)
{
    FlushRawHtml();
    std::string comment = "<" + std::string(name);
    // "<!--" cannot end with "-->" itself, so "<!-->" is the shortest comment; "--!>" ends one too,
    // as in browsers, once it follows "<!--" whole.
    static constexpr std::string_view bang_end = "--!>";
    // Only a ">" can end it: the comment is read a stretch at a time up to each one.
    while (!comment.ends_with("-->") && !(comment.ends_with(bang_end) && comment.size() >= 4 + bang_end.size())) {
        state_->source.AppendUntil(comment, [](int c) { return c == '>'; });
        if (GetChar() == EndOfInput) {
            // A comment cut off by the end of the file is closed, so that what the page writer
            // adds after it stays outside it.
            comment += "-->";
            break;
        }
        comment += '>';
    }
    if (IsProtectionComment(comment))
        return;
    if (head) {
        AddHeadText(comment);
        return;
    }
    KeepRaw(comment);
    FlushRawHtml();
}

void Parse::AddHeadText(const std::string& piece)
{
    // Each piece on a line of its own, as the page writer puts its own META there.
    std::string& head = GetRoot()->GetHeadText();
    head += '\n';
    head += piece;
}

void Parse::ReadHeadText(int first)
{
    std::string text(1, char(first));
    state_->source.AppendUntil(text, [](int c) { return c == '<'; });
    while (!text.empty() && IsSpace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    AddHeadText(text);
}

void Parse::ReadTitle()
{
    SkipTag();
    std::string& title = GetRoot()->GetTitle();
    title.clear();
    ReadRawUntil(title, "TITLE");
    StripControls(title);
}

void Parse::FlushRawHtml()
{
    if (pending_raw_.empty())
        return;
    auto raw = std::make_unique<TStorageObjectText>(container_, view_, TextKind::RawHtml);
    raw->SetCentered(pending_centre_);
    raw->SetForm(state_->CurrentForm);
    // An escape byte would claim an embedded element that is not there; it is looked for first,
    // as the search is quicker than the erase's walk and mostly finds none.
    if (pending_raw_.find(char(TextChar::Embedded)) != std::string::npos)
        std::erase(pending_raw_, char(TextChar::Embedded));
    raw->AppendChars(pending_raw_, TCharData());
    pending_raw_.clear();
    Append(std::move(raw));
}

Parse* Parse::StrayHolder()
{
    if (InTable())
        return this;
    return InRow() && outer_ ? outer_ : nullptr;
}

TStorageObjectText* Parse::LastLooseText()
{
    Parse* table = StrayHolder();
    TStorageObject::TChildren& siblings = table ? table->strays_ : container_->GetChildren();
    if (siblings.empty() || siblings.back()->GetKind() != ElementKind::Text)
        return nullptr;
    auto* text = static_cast<TStorageObjectText*>(siblings.back().get());
    return text->GetStyle() == TextKind::Bare ? text : nullptr;
}

bool Parse::JoinLooseText(TStorageObject& element)
{
    if (element.GetKind() != ElementKind::Text)
        return false;
    auto& text = static_cast<TStorageObjectText&>(element);
    if (text.GetStyle() != TextKind::Bare || text.IsCentered())
        return false;
    TStorageObjectText* last = LastLooseText();
    if (!last || last->IsCentered() || last->GetForm() != text.GetForm() || Length(*last) + Length(text) > MaxTextLength)
        return false;
    last->TakeCharsOf(text);
    return true;
}

void Parse::Append(std::unique_ptr<TStorageObject> element)
{
    if (JoinLooseText(*element))
        return;
    Parse* table = StrayHolder();
    if (table && element->GetKind() != ElementKind::Cell) {
        table->strays_.push_back(std::move(element));
        return;
    }
    container_->AddChild(std::move(element));
}

void Parse::PlaceStrays()
{
    TSOLayout* parent = container_->GetParent();
    if (strays_.empty() || !parent)
        return;
    // The table stands where its own level's outer level put it: among the strays of an outer
    // table, which go before that table in turn, or among its parent's children.
    Parse* outer_table = outer_ ? outer_->StrayHolder() : nullptr;
    auto& siblings = outer_table ? outer_table->strays_ : parent->GetChildren();
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& e) { return e.get() == container_; });
    for (auto& stray : strays_) {
        stray->SetParent(parent);
        at = siblings.insert(at, std::move(stray)) + 1;
    }
    strays_.clear();
}

bool Parse::InListItem() const
{
    return end_code_ == tag::LI || end_code_ == tag::DT || end_code_ == tag::DD;
}

bool Parse::InList() const
{
    return end_code_ == tag::UL || end_code_ == tag::OL || end_code_ == tag::DL;
}

bool Parse::InForm() const { return end_code_ == tag::FORM; }
bool Parse::InTable() const { return end_code_ == tag::TABLE; }
bool Parse::InRow() const { return end_code_ == tag::TR; }
bool Parse::InCell() const { return end_code_ == tag::TD || end_code_ == tag::TH; }
