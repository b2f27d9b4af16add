// Line breaking and layout of a text block: measuring items with the font cache, fitting them into
// lines, placing the embedded elements, the spacing around the block, and the re-break of the few
// lines that an edit of one character changes.
//
// Every line starts its height and descent from the font of its own first character, so a line's
// breaking depends only on where it starts, the text from there to the item after it and the width
// it is given. That is what lets the re-break after an edit stop at the first line that starts
// where it started before and give exactly the lines a full layout gives.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "model/manipulation_object.h"
#include "model/page_view.h"
#include "platform/dc.h"
#include "settings/app_data.h"
#include "text/font_builder.h"
#include "text/mo_text.h"
#include "text/storage_object_text.h"

namespace {

// Screen objects of a text: the spacers, then the lines.
constexpr size_t SpaceAbove = 0;
constexpr size_t SpaceBelow = 1;
constexpr size_t LeftStrip = 2;
constexpr size_t RightStrip = 3;
constexpr size_t FirstLine = 4;

// Width of a line break's mark in its line.
constexpr int LineBreakMarkWidth = 22;

bool IsHeading(int kind)
{
    return kind >= TextKind::Heading1 && kind <= TextKind::Heading6;
}

unsigned AlignBit(int align)
{
    return align >= 1 && align <= 9 ? BreakFlag::AlignTop << (align - 1) : 0;
}

// Only these characters hold an element.
bool HoldsElement(unsigned char c)
{
    return c == static_cast<unsigned char>(TextChar::Embedded) || c == static_cast<unsigned char>(TextChar::LineBreak);
}

} // namespace

bool TStorageObjectText::IsSpace(int c)
{
    const int low = c & 0xFF;
    return (low >= 9 && low <= 13) || low == 32;
}

TMOText* TStorageObjectText::Line(size_t index)
{
    return index < pieces_.size() ? AsMOText(pieces_[index].get()) : nullptr;
}

TDC& TStorageObjectText::LayoutDC()
{
    // Measuring depends on the fonts alone: one context serves every layout.
    static TMemoryDC measuring;
    return measuring;
}

// The line breaking of one block, alive while its lines are broken (a layout, a re-break after
// an edit): what the line being built has reached, and the run of characters that share the
// record whose font is current.
class TStorageObjectText::TLineBreaker {
public:
    TLineBreaker(TStorageObjectText& text, TDC& dc)
        : text_(text), dc_(dc), chars_(text.GetString().data()), length_(int(text.GetString().size()))
    {
    }

    // Fits one line from position into width (preformatted text: no width limit); position
    // becomes the line's last character. Answers the flags of the item that ended the line.
    unsigned BreakLine(int& position, int width)
    {
        return text_.kind_ == TextKind::Preformatted ? BreakPre(position, width) : BreakWrapped(position, width);
    }

    int line_height = 0;     // of the line being built: the tallest font or element met
    int line_descent = 0;    // the deepest font descent met on the line
    int line_top = 0;        // y of the line being built
    int running_x = 0;       // x reached on the line
    int right_float = 0;     // width of the images floated to the right end of the line
    int center_offset_x = 0; // x offset that centres the line

private:
    unsigned BreakWrapped(int& position, int width);
    unsigned BreakPre(int& position, int width);
    // Measures one item from position: a word, a blank, a tab, an embedded element, a break or
    // the end; width receives its width. Answers its BreakFlag; position is left on the item's
    // last character.
    unsigned MeasureWord(int& position, int& width);
    // MeasureWord, which a blank of the run whose font is current (half the items of a text)
    // skips: the blank takes the width of a space.
    unsigned MeasureItem(int& position, int& width)
    {
        const auto at = size_t(position);
        if (position + 1 < length_ && chars_[at] == ' ' && at >= run_start_ && at < run_end_ && StyleIsCurrent(run_style_)) {
            width = FontBuilder.CharExtra() + (*widths_)[' '];
            return BreakFlag::Blank;
        }
        return MeasureWord(position, width);
    }
    unsigned MeasureElement(TStorageObject* element, int& width);
    // The font of the record at position becomes current and starts the line's maxima.
    void StartLine(int position);
    // The font of the record becomes current and the line's maxima take it in.
    void SelectStyle(const TCharData& record);
    // SelectStyle, unless the record has the style selected last and the font cache has changed
    // nothing since: that font is current then, and the line's maxima hold it already (StartLine
    // starts them from the font it makes current, and any other font changes the cache).
    void UseStyle(const TCharData& record)
    {
        if (!StyleIsCurrent(record))
            SelectStyle(record);
    }
    bool StyleIsCurrent(const TCharData& record) const
    {
        return style_selected_ && font_changes_ == FontBuilder.Changes() && record.SameStyle(style_);
    }
    // The run of equal records holds position; run_style_ is its record.
    void FindRun(size_t position)
    {
        if (position < run_start_ || position >= run_end_)
            StartRun(position);
    }
    void StartRun(size_t position);

    TStorageObjectText& text_;
    TDC& dc_;
    const char* const chars_; // the text's characters, which no line breaking changes
    const int length_;
    int word_width_ = 0;   // width of the item measured last
    int line_width_ = 0;   // width of the items accepted into the line
    int max_height_ = 0;   // the line's maxima while it is measured
    int max_descent_ = 0;
    TCharData style_;      // the style whose font is current while an item is measured
    const std::array<int, 256>* widths_ = nullptr; // of that font
    bool style_selected_ = false; // style_ was selected,
    uint32_t font_changes_ = 0;   // when the font cache had made this many changes
    size_t run_start_ = 0; // the positions that share one record with the one measured last
    size_t run_end_ = 0;
    TCharData run_style_;  // their record
};

void TStorageObjectText::TLineBreaker::StartRun(size_t position)
{
    run_start_ = position;
    run_end_ = text_.GetCharData().RunEnd(position);
    run_style_ = text_.GetCharData()[position];
}

void TStorageObjectText::TLineBreaker::SelectStyle(const TCharData& record)
{
    style_ = record;
    FontBuilder.SelectFont(dc_, record);
    widths_ = &FontBuilder.CharWidths();
    max_height_ = std::max(max_height_, FontBuilder.Height());
    max_descent_ = std::max(max_descent_, FontBuilder.Descent());
    style_selected_ = true;
    font_changes_ = FontBuilder.Changes();
}

void TStorageObjectText::TLineBreaker::StartLine(int position)
{
    FindRun(size_t(position));
    FontBuilder.SelectFont(dc_, run_style_);
    line_height = max_height_ = FontBuilder.Height();
    line_descent = max_descent_ = FontBuilder.Descent();
}

unsigned TStorageObjectText::TLineBreaker::MeasureWord(int& position, int& width)
{
    const char* const chars = chars_;
    const TCharRecords& records = text_.GetCharData();
    const int length = length_;
    width = 0;
    if (position > length - 1)
        return BreakFlag::End;
    FindRun(size_t(position));
    UseStyle(run_style_);
    for (;;) {
        {
            // The ordinary characters of the run at once.
            const std::array<int, 256>& widths = *widths_;
            const size_t stop = std::min(run_end_, size_t(length));
            size_t p = size_t(position);
            int w = width;
            for (; p < stop; ++p) {
                const auto c = static_cast<unsigned char>(chars[p]);
                if (IsSpace(c) || c == TextChar::Embedded)
                    break;
                w += widths[c];
            }
            position = int(p);
            width = w;
        }
        if (position > length - 1) {
            // Only a text that lost its trailing blank gets here.
            position = length - 1;
            return width > 0 ? BreakFlag::Word : BreakFlag::End;
        }
        const auto c = static_cast<unsigned char>(chars[size_t(position)]);
        if (IsSpace(c) || c == TextChar::Embedded) {
            if (width > 0) {
                --position;
                return BreakFlag::Word;
            }
            if (c == '\t') {
                width = FontBuilder.CharExtra() + (*widths_)[' '];
                return BreakFlag::Tab;
            }
            if (c == TextChar::LineBreak || c == TextChar::Embedded) {
                TStorageObject* element = records[size_t(position)].element;
                if (!element)
                    return BreakFlag::HardBreak;
                return MeasureElement(element, width);
            }
            if (c == ' ') {
                if (position + 1 == length)
                    return BreakFlag::End;
                width = FontBuilder.CharExtra() + (*widths_)[' '];
                return BreakFlag::Blank;
            }
            // 10, 11 and 12 at the start of a word count as ordinary characters.
        }
        // A character of the next run (or 10, 11 or 12 starting a word): its record may be of
        // another style.
        if (size_t(position) >= run_end_) {
            FindRun(size_t(position));
            UseStyle(run_style_);
        }
        width += (*widths_)[c];
        ++position;
    }
}

unsigned TStorageObjectText::TLineBreaker::MeasureElement(TStorageObject* element, int& width)
{
    const int kind = element->GetKind();
    int w = 0;
    int h = 0;
    unsigned flags = BreakFlag::HardBreak;
    int x = running_x;
    if (kind != ElementKind::LineBreak) {
        element->InvalidateSizes();
        const TSize size = element->GetSize();
        w = size.cx;
        h = size.cy;
        flags = BreakFlag::Field;
    }
    if (kind == ElementKind::Image) {
        const int align = element->GetAlign();
        flags = BreakFlag::Image | AlignBit(align);
        // A right-aligned image stands at the right end of the line when the room left on the
        // line holds it; it then takes no room from the line's other items.
        const int room = text_.right_edge_ - text_.left_edge_ - right_float - line_width_;
        if (align == AlignCodeRight && text_.kind_ != TextKind::Preformatted && !text_.IsCenteredInherited() && w <= room) {
            right_float += w;
            x = text_.right_edge_ - right_float;
            w = 0;
            element->SetLineOffset(right_float);
        } else if (align == AlignCodeRight) {
            element->SetLineOffset(0);
        }
    }
    element->MoveTo(x, line_top);
    max_height_ = std::max(max_height_, h);
    width = w;
    return flags;
}

void TStorageObjectText::WidenTo(int right)
{
    if (right <= right_edge_)
        return;
    if (parent_)
        parent_->ExtendWidth(right);
    right_edge_ = right;
    frame_.Set(frame_.left, frame_.top, right, frame_.bottom);
}

unsigned TStorageObjectText::TLineBreaker::BreakWrapped(int& position, int width)
{
    const char* const chars = chars_;
    const int length = length_;
    StartLine(position);
    line_width_ = word_width_ = 0;
    int accepted = -1;
    int next = position;
    unsigned flags = 0;
    // The item being measured, when it is an element: where it stood, so that an element that
    // does not fit goes back there (the next line places it).
    TStorageObject* element = nullptr;
    TRect element_rect;
    int element_offset = 0;
    for (;;) {
        line_width_ += word_width_;
        running_x += word_width_;
        word_width_ = 0;
        line_height = max_height_;
        line_descent = max_descent_;
        position = next;
        element = next < length && HoldsElement(static_cast<unsigned char>(chars[size_t(next)]))
            ? text_.GetCharData()[size_t(next)].element : nullptr;
        if (element && !element->GetPieces().empty()) {
            element_rect = element->GetPieces().front()->GetRect();
            element_offset = element->GetLineOffset();
        }
        flags = MeasureItem(next, word_width_);
        ++next;
        if (flags >= BreakFlag::LineEnding)
            break;
        if (width - right_float < FontBuilder.CharExtra() + line_width_ + word_width_) {
            if (accepted >= 0 && element && !element->GetPieces().empty()) {
                element->SetPieceRect(element_rect);
                element->SetLineOffset(element_offset);
            }
            break;
        }
        ++accepted;
    }
    text_.widest_x_ = std::max(text_.widest_x_, running_x);
    if (accepted == -1) {
        // Not even the first item fits: it stands on the line all the same.
        if (!(flags & BreakFlag::HardBreak))
            position = next;
        line_width_ += word_width_;
        running_x += word_width_;
        text_.widest_x_ = std::max(text_.widest_x_, running_x);
        text_.WidenTo(running_x);
        line_height = max_height_;
        line_descent = max_descent_;
        if (flags & BreakFlag::Word)
            ++position;
    }
    const int room = width - right_float - line_width_;
    center_offset_x = room < 1 ? 0 : room / 2;
    if (flags & (BreakFlag::Word | BreakFlag::Field))
        --position;
    position = std::min(position, length - 1);
    return flags;
}

unsigned TStorageObjectText::TLineBreaker::BreakPre(int& position, int width)
{
    const int length = length_;
    StartLine(position);
    line_width_ = word_width_ = 0;
    int next = position;
    unsigned flags = 0;
    for (;;) {
        line_width_ += word_width_;
        running_x += word_width_;
        word_width_ = 0;
        line_height = max_height_;
        line_descent = max_descent_;
        position = next;
        flags = MeasureWord(next, word_width_);
        ++next;
        if (flags >= BreakFlag::LineEnding)
            break;
    }
    line_width_ += word_width_;
    running_x += word_width_;
    text_.widest_x_ = std::max(text_.widest_x_, running_x);
    text_.WidenTo(running_x);
    line_height = max_height_;
    line_descent = max_descent_;
    const int room = width - line_width_;
    center_offset_x = room < 1 ? 0 : room / 2;
    position = std::min(position, length - 1);
    return flags;
}

void TStorageObjectText::SizeEmbedded(int first, int last, int height)
{
    if (last < first)
        return;
    // Each element is sized on its own: the two kinds of character are looked for one by one.
    const char* const begin = GetString().data() + first;
    const char* const end = GetString().data() + last + 1;
    for (const char mark : { TextChar::Embedded, TextChar::LineBreak }) {
        for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, mark, size_t(end - at)))); ++at) {
            TStorageObject* element = GetCharData()[size_t(at - GetString().data())].element;
            if (!element)
                continue;
            if (element->GetKind() == ElementKind::LineBreak)
                element->SetPieceSize(LineBreakMarkWidth, height);
            else
                element->SetPieceSize(element->GetSize().cx, height);
        }
    }
}

void TStorageObjectText::Format(int left, int right)
{
    DragText = nullptr;
    HoldSpacers();
    TSOLayout::Format(left == -1 ? outer_left_ : left, right == -1 ? outer_right_ : right);
    outer_left_ = left_edge_;
    outer_right_ = right_edge_;

    if (kind_ == TextKind::RawHtml && AppData.GetInt(AppKey::DisplayRawText) == 0) {
        for (auto& piece : pieces_) {
            piece->SetSize(right_edge_ - left_edge_, 0);
            piece->MoveTo(left_edge_, current_y_);
        }
        SetFrameRect(0, 0, 0, 0);
        return;
    }

    const int top = current_y_;
    widest_x_ = 0;
    for (size_t i = SpaceAbove; i < FirstLine; ++i)
        pieces_[i]->SetSize(0, 0);
    const int margin = AppData.GetInt(AppKey::ListMargin);
    if (kind_ == TextKind::Indented) {
        const int old_left = left_edge_;
        left_edge_ += margin;
        right_edge_ -= margin;
        pieces_[LeftStrip]->MoveTo(old_left, top);
        pieces_[RightStrip]->MoveTo(right_edge_, top);
    }
    break_right_ = right_edge_;

    TDC& dc = LayoutDC();
    TLineBreaker breaker(*this, dc);
    FontBuilder.SelectFont(dc, GetCharData().front());
    const int first_descent = FontBuilder.Descent();

    pieces_[SpaceAbove]->MoveTo(left_edge_, top);
    int y = top;
    const bool first_child = !parent_ || parent_->IsFirstChild(this);
    if (!first_child && (kind_ == TextKind::Paragraph || kind_ == TextKind::Indented || IsHeading(kind_))) {
        const int space = IsHeading(kind_) ? FontBuilder.Height() / 2 : FontBuilder.Height();
        pieces_[SpaceAbove]->SetSize(right_edge_ - left_edge_, space);
        y += space;
    }

    breaker.line_top = y;
    breaker.running_x = left_edge_;
    pieces_.erase(pieces_.begin() + FirstLine, pieces_.end());

    const int length = int(GetString().size());
    if (length == 1) {
        const int height = FontBuilder.Height();
        auto line = std::make_unique<TMOText>(this, 0, 0);
        line->SetSize(right_edge_ - left_edge_, height);
        line->SetBaseline(height - first_descent);
        line->MoveTo(left_edge_, y);
        line->SetXOffset((right_edge_ - left_edge_) / 2);
        AddPiece(std::move(line));
        y += height;
    } else {
        int position = 0;
        unsigned flags = 0;
        do {
            breaker.running_x = left_edge_;
            breaker.right_float = 0;
            const int start = position;
            flags = breaker.BreakLine(position, right_edge_ - left_edge_);
            const int end = position;
            auto line = std::make_unique<TMOText>(this, start, end);
            line->SetSize(right_edge_ - left_edge_, breaker.line_height);
            line->SetBaseline(breaker.line_height - breaker.line_descent);
            line->SetXOffset(breaker.center_offset_x);
            AddPiece(std::move(line));
            pieces_.back()->MoveTo(left_edge_, y);
            y += breaker.line_height;
            breaker.line_top = y;
            position = std::min(end + 1, length - 1);
            SizeEmbedded(start, end, pieces_.back()->GetRect().Height());
        } while (!(flags & BreakFlag::End));
    }
    // The list grew by doubling while the lines were made; a page keeps the lines of every block,
    // so the slots past them go back.
    pieces_.shrink_to_fit();

    SetNoFrame(parent_ && parent_->GetKind() == ElementKind::Cell);
    SetFrameRect(left_edge_ - 1, top - 1, std::max(right_edge_, breaker.running_x) + 1, y);

    // Space below, from the font of the trailing blank (the one measured last) or, for an
    // indented block, of the first character.
    if (kind_ == TextKind::Indented) {
        FontBuilder.SelectFont(dc, GetCharData().front());
        const int space = FontBuilder.Height();
        pieces_[SpaceBelow]->SetSize(right_edge_ - left_edge_, space);
        pieces_[SpaceBelow]->MoveTo(left_edge_, y);
        current_y_ = y + space;
        pieces_[LeftStrip]->SetSize(margin, y + space - top);
        pieces_[RightStrip]->SetSize(margin, y + space - top);
    } else if (IsHeading(kind_)) {
        FontBuilder.SelectFont(dc, GetCharData().back());
        const int space = FontBuilder.Height() / 2;
        pieces_[SpaceBelow]->SetSize(right_edge_ - left_edge_, space);
        pieces_[SpaceBelow]->MoveTo(left_edge_, y);
        current_y_ = y + space;
    } else {
        pieces_[SpaceBelow]->SetSize(right_edge_ - left_edge_, 0);
        pieces_[SpaceBelow]->MoveTo(left_edge_, y);
        current_y_ = y;
    }
    if (parent_)
        parent_->SetCurrentY(current_y_);
}

bool TStorageObjectText::LineBeforeReads(size_t index, int position)
{
    // The line before ends with the first item of this line, when that item does not fit, and
    // measuring a word reads the character after it.
    int p = Line(index)->GetStart();
    if (p >= position)
        return true;
    const auto first = static_cast<unsigned char>(GetString()[size_t(p)]);
    if (first == '\t' || first == ' ' || first == TextChar::LineBreak || first == TextChar::Embedded)
        return p + 1 >= position;
    for (++p; p < position; ++p) {
        const auto c = static_cast<unsigned char>(GetString()[size_t(p)]);
        if (IsSpace(c) || c == TextChar::Embedded)
            return false;
    }
    return true;
}

void TStorageObjectText::AskForLayout(bool inCell)
{
    if (inCell) {
        Refresh(false);
    } else if (parent_) {
        parent_->ChildChanged(this);
    } else {
        current_y_ = GetTop();
        Format(-1, -1);
    }
}

void TStorageObjectText::RewrapAfterEdit(int change)
{
    Rewrap(change, false);
}

void TStorageObjectText::RewrapAfterEditInCell(int change)
{
    Rewrap(change, true);
}

void TStorageObjectText::Rewrap(int change, bool inCell)
{
    const size_t count = pieces_.size();
    size_t caret_line = FirstLine;
    while (caret_line < count && !Line(caret_line)->HoldsPosition(Marks().caret))
        ++caret_line;
    if (caret_line >= count)
        return;

    // The characters before first_changed are the same as before the edit; those after
    // last_changed only moved by change.
    const int caret = Marks().caret;
    const int first_changed = change > 0 ? caret : caret - 1;
    const int last_changed = change > 0 ? caret - 1 : caret;
    size_t first = caret_line > FirstLine ? caret_line - 1 : caret_line;
    while (first > FirstLine && LineBeforeReads(first, first_changed))
        --first;

    TDC& dc = LayoutDC();
    TLineBreaker breaker(*this, dc);
    const int length = int(GetString().size());
    int position = Line(first)->GetStart();
    size_t stopped = count;   // the line after which the lines only move
    size_t ended = count;     // the line that reached the end of the text
    bool heights_changed = false;
    int previous_old_right = first > FirstLine ? pieces_[first - 1]->GetRect().right : break_right_;
    for (size_t i = first; i < count; ++i) {
        TMOText* line = Line(i);
        const TRect old_rect = line->GetRect();
        const int old_start = line->GetStart();
        // A line is broken against the right edge that the lines above it left.
        const int new_previous_right = i > FirstLine ? pieces_[i - 1]->GetRect().right : break_right_;
        const bool same_width = new_previous_right == previous_old_right;
        right_edge_ = new_previous_right;
        breaker.running_x = left_edge_;
        breaker.right_float = 0;
        breaker.line_top = old_rect.top;

        const int start = position;
        const unsigned flags = breaker.BreakLine(position, right_edge_ - left_edge_);
        // A text that grew wider than its cell, on any line, the last one too: the table sizes its
        // columns again.
        if (inCell && GetNaturalWidth() > right_edge_) {
            Refresh(false);
            return;
        }
        // A line of another height moves every line below it: that takes a new layout, which
        // must find the block as high as it was.
        if (breaker.line_height != old_rect.Height()) {
            heights_changed = true;
            break;
        }
        const int end = std::min(position, length - 1);
        line->SetRange(start, end);
        line->SetSize(right_edge_ - left_edge_, breaker.line_height);
        line->SetBaseline(breaker.line_height - breaker.line_descent);
        line->SetXOffset(breaker.center_offset_x);
        SizeEmbedded(start, end, breaker.line_height);
        position = std::min(end + 1, length - 1);
        previous_old_right = old_rect.right;
        if (flags & BreakFlag::End) {
            ended = i;
            break;
        }
        if (i > first && old_start > last_changed && start - change == old_start && same_width) {
            stopped = i;
            break;
        }
    }

    // The lines must end with the text: a line before the last that reaches the end leaves lines
    // too many, a last line that does not reach it leaves text without a line.
    if (heights_changed || (stopped == count && ended != count - 1)) {
        AskForLayout(inCell);
        return;
    }
    const size_t last_broken = stopped == count ? ended : stopped;
    for (size_t i = last_broken + 1; i < count; ++i)
        Line(i)->ShiftRange(change);
    right_edge_ = pieces_.back()->GetRect().right;
    pieces_[SpaceBelow]->SetSize(right_edge_ - left_edge_, pieces_[SpaceBelow]->GetRect().Height());
    frame_.Set(frame_.left, frame_.top, right_edge_ + 1, pieces_.back()->GetRect().bottom);

    if (!view_)
        return;
    const TPoint scroll = view_->GetScrollPos();
    const TSize unit = view_->GetScrollUnit();
    const int dx = -scroll.x * unit.cx;
    const int dy = -scroll.y * unit.cy;
    for (size_t i = first; i < last_broken || (i == last_broken && stopped == count); ++i)
        view_->InvalidateRect(pieces_[i]->GetRect().OffsetBy(dx, dy), false);
    for (size_t i = SpaceAbove; i < FirstLine; ++i)
        view_->InvalidateRect(pieces_[i]->GetRect().OffsetBy(dx, dy), false);
    view_->UpdateWindow();
}

TPoint TStorageObjectText::SetCaretPos(int position, bool show)
{
    (void)show;
    position = std::clamp(position, 0, int(GetString().size()) - 1);
    SetMark(&TTextMarks::caret, position);
    SetResumeIndex(position);
    for (size_t i = FirstLine; i < pieces_.size(); ++i) {
        if (TMOText* line = Line(i); line && line->HoldsPosition(position))
            return line->PointAtPosition(position);
    }
    return TPoint();
}

int TStorageObjectText::LineOfPosition(int position)
{
    for (size_t i = FirstLine; i < pieces_.size(); ++i) {
        if (TMOText* line = Line(i); line && line->HoldsPosition(position))
            return int(i);
    }
    return int(FirstLine);
}

int TStorageObjectText::SumPieceWidths(int first, int last)
{
    if (pieces_.empty())
        return 0;
    last = std::min(last, int(pieces_.size()) - 1);
    int sum = 0;
    for (int i = std::max(first, 0); i <= last; ++i)
        sum += pieces_[size_t(i)]->GetRect().Width();
    return sum;
}

TSize TStorageObjectText::GetSize()
{
    TSize size;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (i == LeftStrip || i == RightStrip)
            continue;
        const TRect r = pieces_[i]->GetRect();
        size.cx = std::max(size.cx, r.Width());
        size.cy += r.Height();
    }
    return size;
}

void TStorageObjectText::Offset(int dx, int dy)
{
    HoldSpacers();
    TSOLayout::Offset(dx, dy);
    for (const TCharData& r : GetCharData()) {
        if (r.element)
            r.element->Offset(dx, dy);
    }
}

int TStorageObjectText::GetTop()
{
    return GetPieces()[SpaceAbove]->GetRect().top;
}

int TStorageObjectText::GetFlowBottom()
{
    return GetPieces()[SpaceAbove]->GetRect().bottom;
}

int TStorageObjectText::GetFlowTop()
{
    return GetPieces()[SpaceBelow]->GetRect().top;
}

int TStorageObjectText::GetBottom()
{
    return GetPieces()[SpaceBelow]->GetRect().bottom;
}
