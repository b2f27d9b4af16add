// Editing a text block from the keyboard and through the selection: caret movement and selection
// with Shift, typing and deleting, line breaks, embedded elements, character styles and the
// clipboard.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/editor_app.h"
#include "model/element_menu.h"
#include "model/page_view.h"
#include "model/so_cell.h"
#include "model/so_table.h"
#include "model/storage_object_eol.h"
#include "model/storage_object_image.h"
#include "platform/message_bar.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/scroll_bar.h"
#include "platform/tool_button.h"
#include "platform/virtual_keys.h"
#include "resources/string_table.h"
#include "settings/app_data.h"
#include "text/mo_text.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"
#include "text/text_clipboard.h"
#include "text/word_chars.h"

namespace {

// The screen object of a text's first line; the four before it are spacers.
constexpr int FirstLineIndex = 4;

// String-table texts of the form-field types 1 to 8 start after this number.
constexpr int FieldTypeTexts = 52;
// String-table number of the caption above the question in DeleteInlineElement.
constexpr int DeleteElementCaption = 63;

// The marker style of a list item whose bullet is a picture.
constexpr int PictureBulletStyle = 9;

} // namespace

// EvKeyDown and ShowContextMenu cast parent_ to TSOCell without a further check once this is true,
// so the Cell kind must belong to that class alone.
bool TStorageObjectText::InCell()
{
    return parent_ && parent_->GetKind() == ElementKind::Cell;
}

// The last valid position is the closing blank: in "abc " a caret of 9 becomes 3. The text must
// hold at least one character, since std::clamp needs a lower bound no greater than the upper one.
// Methods that index the records by the marks call this first.
void TStorageObjectText::KeepInRange()
{
    // The defaults lie in range.
    if (!rare_)
        return;
    TTextMarks& marks = rare_->marks;
    const int last = int(GetString().size()) - 1;
    marks.caret = std::clamp(marks.caret, 0, last);
    marks.sel_start = std::clamp(marks.sel_start, 0, last);
    marks.sel_end = std::clamp(marks.sel_end, 0, last);
}

// Swaps in place. A caller that passes the marks themselves turns a backward selection around for
// good; one that passes copies, such as CopySelection, leaves its direction as it was.
void TStorageObjectText::OrderRange(int& start, int& end)
{
    if (start >= end)
        std::swap(start, end);
}

// Takes away the highlight but leaves sel_start and sel_end apart. The caller has to set them
// equal afterwards, as MoveCaretTo and the Enter branch of EvChar do.
void TStorageObjectText::Collapse()
{
    TTextMarks& marks = EditMarks();
    if (marks.sel_start == marks.sel_end)
        return;
    UnmarkRange(marks.sel_start, marks.sel_end);
    RepaintLines();
}

void TStorageObjectText::MoveCaretTo(int position)
{
    TTextMarks& marks = EditMarks();
    // Must come before the marks are overwritten, since it needs the old ends to know which
    // characters to unmark.
    Collapse();
    marks.caret = marks.sel_start = marks.sel_end = position;
}

// sel_start is the fixed end, while sel_end moves with the caret. From 5, extending to 8 and then
// to 3 leaves sel_start 5 and sel_end 3, which is why readers of the selection order it first. The
// old range is unmarked before the new one is marked, so a shrinking selection leaves no marked
// characters behind.
void TStorageObjectText::ExtendTo(int position)
{
    TTextMarks& marks = EditMarks();
    UnmarkRange(marks.sel_start, marks.sel_end);
    marks.caret = marks.sel_end = position;
    MarkRange(marks.sel_start, position);
    RepaintLines();
}

// Does not place the caret on screen; the key handlers call PlaceCaret after it.
void TStorageObjectText::MoveOrExtend(int position, bool extend)
{
    extend ? ExtendTo(position) : MoveCaretTo(position);
}

void TStorageObjectText::Relayout()
{
    AskForLayout(InCell());
}

// change is the difference in text length: 1 for a typed character, -1 for a deleted one, 0 for an
// overtyped one.
void TStorageObjectText::Rebreak(int change)
{
    InCell() ? RewrapAfterEditInCell(change) : RewrapAfterEdit(change);
}

// Takes ownership, so the element lives until this method returns: the move mode is cancelled and
// an image can ask about its piece before the object is destroyed.
void TStorageObjectText::LetGo(std::unique_ptr<TStorageObject> element)
{
    // The move mode must not keep an element that is gone.
    TEditorApp* app = GetApp();
    if (app && app->IsMoving() && app->GetMovingObject() && app->GetMovingObject()->IsWithin(element.get()))
        app->CancelMove();
    if (auto* image = dynamic_cast<TStorageObjectImage*>(element.get()))
        image->AskPieceBeforeDelete();
}

// Tells whether the removed character carried an element, which has to be read before the record
// is erased. DeleteKey uses the answer to choose between a full layout and a cheaper rewrap. The
// marks are not adjusted; that is left to the caller.
bool TStorageObjectText::RemoveCharAt(int position)
{
    const bool element = GetCharData()[size_t(position)].element != nullptr;
    EraseChars(position, position + 1);
    return element;
}

// Marks behind the removed position move back by one. After removing position 4, a caret at 7
// becomes 6, while a caret at 4 stays and now stands before the character that followed.
void TStorageObjectText::ShiftAfterRemoval(int position)
{
    TTextMarks& marks = EditMarks();
    for (int* p : {&marks.caret, &marks.sel_start, &marks.sel_end}) {
        if (*p > position)
            --*p;
    }
    KeepInRange();
}

// The caret must be in range. Style and size come from the character at the caret, without the
// selection mark or the element. The link is taken over when the characters on both sides of the
// caret share it: with a link on positions 3 to 6, text typed at 5 joins it, while text typed at 3
// or 7 stays outside.
TCharData TStorageObjectText::InsertionRecord()
{
    const TTextMarks& marks = Marks();
    const TCharData& at = GetCharData()[size_t(marks.caret)];
    TCharData record(nullptr, nullptr, at.sizeCode, at.sizeDelta, at.styleFlags & ~CharStyle::Selected);
    if (marks.caret > 0 && GetCharData()[size_t(marks.caret) - 1].anchor == at.anchor)
        record.anchor = at.anchor;
    return record;
}

void TStorageObjectText::EvKeyDown(unsigned key, unsigned modifiers)
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    const bool shift = (modifiers & MK_SHIFT) != 0;
    const bool ctrl = (modifiers & MK_CONTROL) != 0;
    const int length = int(GetString().size());
    // Letters with Ctrl and Shift are style commands and end here even when unassigned, so they do
    // not reach the key switch below.
    if (ctrl && shift && key >= 'A' && key <= 'Z') {
        switch (key) {
        case 'A': SetSample(); break;
        case 'B': SetBold(); break;
        case 'C': SetCitation(); break;
        case 'D': SetDefinition(); break;
        case 'E': SetEmphasis(); break;
        case 'F': SetFontSize(); break;
        case 'H': CreateAnchor(); break;
        case 'I': SetItalic(); break;
        case 'K': SetKeyboard(); break;
        case 'O': SetCode(); break;
        case 'P': MakePlain(); break;
        case 'S': SetStrong(); break;
        case 'T': SetTeletype(); break;
        case 'U': SetUnderline(); break;
        case 'V': SetVariable(); break;
        default: break;
        }
        return;
    }
    switch (key) {
    case VK_BACK:
    case VK_DELETE:
        DeleteKey(key == VK_BACK);
        break;
    case VK_TAB:
        // The cast relies on InCell() having checked the parent's kind. Outside a cell, Tab does
        // nothing here.
        if (InCell())
            static_cast<TSOCell*>(parent_)->MoveToCell(shift ? 2 : 1);
        break;
    case VK_HOME:
    case VK_END: {
        const TMOText* line = Line(size_t(LineOfPosition(marks.caret)));
        int to = 0;
        // Without a line object for the caret, Home goes to 0 and End to the closing blank. The
        // max matters for a text of one character, where length - 2 would be -1.
        if (key == VK_HOME)
            to = ctrl || !line ? 0 : line->GetStart();
        else
            to = ctrl ? std::max(length - 2, 0) : line ? line->GetEnd() : length - 1;
        MoveOrExtend(to, shift);
        PlaceCaret();
        break;
    }
    case VK_LEFT:
        if (ctrl) {
            if (parent_)
                parent_->Select();
        } else if (marks.caret > 0) {
            // At position 0 there is nowhere left to go in this block, so the key passes to the
            // parent to select the previous child. Right does the same from the closing blank with
            // the next child.
            MoveOrExtend(marks.caret - 1, shift);
            PlaceCaret();
        } else if (parent_) {
            parent_->SelectPreviousChild();
        }
        break;
    case VK_RIGHT:
        if (marks.caret + 1 < length) {
            MoveOrExtend(marks.caret + 1, shift);
            PlaceCaret();
        } else if (parent_) {
            parent_->SelectNextChild();
        }
        break;
    case VK_UP:
    case VK_DOWN:
        MoveVertically(key == VK_DOWN, shift, ctrl);
        break;
    case VK_INSERT:
        PlaceCaret();
        break;
    case VK_ADD:
        if (ctrl && shift)
            CombineStylesOn();
        break;
    case VK_SUBTRACT:
        if (ctrl)
            CombineStylesOff();
        break;
    default:
        break;
    }
}

// Leaves the block at once with Ctrl, otherwise when there is no line in that direction. If the
// parent has no neighbour to select either, the view scrolls by a line instead.
void TStorageObjectText::MoveVertically(bool down, bool shift, bool ctrl)
{
    TTextMarks& marks = EditMarks();
    auto neighbour = [&] { return parent_ && (down ? parent_->SelectNextChild() : parent_->SelectPreviousChild()); };
    if (ctrl) {
        neighbour();
        return;
    }
    const int index = LineOfPosition(marks.caret);
    const int target = down ? index + 1 : index - 1;
    const TMOText* from = Line(size_t(index));
    // The index test keeps Up on the first text line, index 4, from landing on spacer 3; it leaves
    // the block instead.
    const TMOText* to = target >= FirstLineIndex ? Line(size_t(target)) : nullptr;
    if (!from || !to) {
        if (!neighbour() && view_)
            view_->Scroll(SB_VERT, down ? SB_LINEDOWN : SB_LINEUP);
        return;
    }
    // The column is counted in characters, not in screen distance, and is cut at the end of a
    // shorter line. From 17 in a line starting at 10 the column is 7; in a line from 20 to 24 the
    // caret lands on 24, not 27.
    const int column = marks.caret - from->GetStart();
    MoveOrExtend(std::min(to->GetStart() + column, to->GetEnd()), shift);
    PlaceCaret();
}

void TStorageObjectText::DeleteKey(bool backspace)
{
    TTextMarks& marks = EditMarks();
    const int length = int(GetString().size());
    // A single blank is what an empty block contains, so this length test recognises one.
    if (length == 1 && GetString()[0] == ' ') {
        // An empty block goes as a whole, except in a table, whose cells keep their text.
        if (!InCell() && view_ && !(parent_ && parent_->GetKind() == ElementKind::Table))
            view_->RequestDelete();
        return;
    }
    if (marks.sel_start != marks.sel_end) {
        DeleteSelection();
        Relayout();
        PlaceCaret();
        return;
    }
    // Backspace needs a character before the caret, and Delete must not take the closing blank: in
    // "abc " it works at 0 to 2 and stops at 3.
    if (backspace ? marks.caret <= 0 : marks.caret >= length - 1)
        return;
    const int position = backspace ? marks.caret - 1 : marks.caret;
    // Losing an embedded element calls for a full layout; for a plain character it is enough to
    // rewrap with one character less.
    if (RemoveCharAt(position))
        Relayout();
    else
        Rebreak(-1);
    if (backspace)
        --marks.caret;
    marks.sel_start = marks.sel_end = marks.caret;
    SetDirty();
    PlaceCaret();
}

void TStorageObjectText::EvChar(unsigned ch, unsigned modifiers)
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    // The text stores one byte per character, so larger codes do not fit. Backspace, code 8, has
    // already been handled as a key in EvKeyDown.
    if (ch > 0xFF || ch == 8 || ch == 27)
        return;
    const char c = static_cast<char>(ch);
    // Enter does not replace a selection: the highlight goes, the selected text stays and the line
    // break is put in at the caret.
    if (ch == 13) {
        Collapse();
        EmbedElement(marks.caret, std::make_unique<TStorageObjectEOL>(this, view_), InsertionRecord());
        Relayout();
        marks.caret = marks.sel_start = marks.sel_end = marks.caret + 1;
        SetDirty();
        PlaceCaret();
        return;
    }
    // A tab is text in a preformatted block alone; elsewhere it is dropped here.
    if ((modifiers & MK_CONTROL) || (ch == '\t' && kind_ != TextKind::Preformatted))
        return;

    // Remembered now because DeleteSelection makes both ends equal, and the choice of layout
    // further down still depends on it.
    const bool replaced_selection = marks.sel_start != marks.sel_end;
    if (replaced_selection)
        DeleteSelection();
    // Measured after the deletion, so the overtype limit fits the shortened text. For "abcd " the
    // length is 5, so carets 0 to 2 overtype and a caret at 3, before the d, inserts.
    const int length = int(GetString().size());
    // Overtype never replaces the last visible character, the trailing blank or an embedded
    // element's character: there the character is inserted.
    const bool overtype = StatusBar && StatusBar->IsOvertype() && marks.caret < length - 2 &&
                          !GetCharData()[size_t(marks.caret)].element;
    if (overtype) {
        store_.ReplaceChar(marks.caret, c);
    } else {
        // A pressed button adds its style to the one found at the caret. A raised button takes
        // nothing away, so text typed within bold text stays bold.
        TCharData record = InsertionRecord();
        if (BoldButton && BoldButton->IsDown())
            record.styleFlags |= CharStyle::Bold;
        if (ItalicButton && ItalicButton->IsDown())
            record.styleFlags |= CharStyle::Italic;
        InsertChars(marks.caret, std::string_view(&c, 1), record);
    }
    // After a deleted selection the lines no longer match the text: only a new layout helps.
    if (!replaced_selection)
        Rebreak(overtype ? 0 : 1);
    marks.caret = marks.sel_start = marks.sel_end = marks.caret + 1;
    if (replaced_selection)
        Relayout();
    SetDirty();
    PlaceCaret();
}

// Answers for images alone: form fields, line breaks, plain characters and positions out of range
// give null.
TStorageObject* TStorageObjectText::GetInlineElement(int position)
{
    if (position < 0 || position >= int(GetCharData().size()))
        return nullptr;
    TStorageObject* element = GetCharData()[size_t(position)].element;
    return element && element->GetKind() == ElementKind::Image ? element : nullptr;
}

// Ignores plain characters and the closing blank. The marks are shifted here, so the caret keeps
// its place in the text even when the element stood before it. With relayout false the lines are
// left as they were.
void TStorageObjectText::DeleteInline(int position, bool relayout)
{
    if (position < 0 || position >= int(GetString().size()) - 1 || !GetCharData()[size_t(position)].element)
        return;
    RemoveCharAt(position);
    ShiftAfterRemoval(position);
    SetDirty();
    if (relayout)
        Relayout();
}

// Acts on images and form fields at the caret; a line break is left to the Delete key.
void TStorageObjectText::DeleteInlineElement()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    TStorageObject* element = GetCharData()[size_t(marks.caret)].element;
    const int kind = element ? element->GetKind() : -1;
    if (kind != ElementKind::Image && kind != ElementKind::FormField)
        return;
    std::string name = "Image";
    if (kind == ElementKind::FormField) {
        auto* field = dynamic_cast<TSOLayout*>(element);
        const int type = field ? field->GetInputType() : 0;
        // Type 3 takes string 55. A type outside 1 to 8 leaves the name empty, and the question
        // then ends in "()".
        name = type >= 1 && type <= 8 ? LoadString(FieldTypeTexts + type) : std::string();
    }
    const std::string question = "Are you sure you want to delete this element? (" + name + ")";
    // With the setting at 0 the question is skipped and the deletion goes ahead. Once asked, an
    // answer other than Yes keeps the element.
    if (AppData.GetInt(AppKey::NotifyOnDelete) != 0 &&
        MessageBox(question, LoadString(DeleteElementCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteInline(marks.caret, true);
    PlaceCaret();
}

// Neither lays out nor repaints; callers do so once they have made their other changes, such as
// inserting the typed character. A selection from 8 back to 3 is ordered to 3 and 8, positions 3
// to 7 go, and caret and selection end at 3.
void TStorageObjectText::DeleteSelection()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    if (marks.sel_start == marks.sel_end)
        return;
    OrderRange(marks.sel_start, marks.sel_end);
    const int start = marks.sel_start;
    EraseChars(start, marks.sel_end);
    marks.caret = marks.sel_end = marks.sel_start;
    SetDirty();
}

// The end is exclusive, and an empty selection gives true because there is no record to test.
bool TStorageObjectText::SelectionHasNoLink()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    int start = marks.sel_start;
    int end = marks.sel_end;
    OrderRange(start, end);
    return std::none_of(GetCharData().begin() + start, GetCharData().begin() + end,
                        [](const TCharData& r) { return r.anchor != nullptr; });
}

// Walks on while the style is present and answers for the record where it stops. With 2 to 5
// selected and the style missing at 4, it stops at 4 and gives false. An empty selection answers
// for the character at its start.
bool TStorageObjectText::SelectionHasStyle(uint32_t bit)
{
    const TTextMarks& marks = Marks();
    int start = marks.sel_start;
    int end = marks.sel_end;
    OrderRange(start, end);
    const int length = int(GetCharData().size());
    int i = std::clamp(start, 0, length - 1);
    while ((GetCharData()[size_t(i)].styleFlags & bit) && i + 1 < length && i + 1 < end)
        ++i;
    return (GetCharData()[size_t(i)].styleFlags & bit) != 0;
}

bool TStorageObjectText::IsSelectionBold()
{
    return SelectionHasStyle(CharStyle::Bold);
}

bool TStorageObjectText::IsSelectionItalic()
{
    return SelectionHasStyle(CharStyle::Italic);
}

// Sets the selection without marking or painting it, since ApplyStyle needs just the range. In
// "one two " a caret at 5 gives 4 to 7, and a caret at 1 gives 0 to 4, because a blank after the
// word is included unless it is the closing one.
void TStorageObjectText::SelectWordAtCaret()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    UnmarkRange(marks.sel_start, marks.sel_end);
    const int last = int(GetString().size()) - 1;
    int start = marks.caret;
    int end = marks.caret;
    // A caret on the blank right behind a word picks that word.
    if (start > 0 && IsSpace(static_cast<unsigned char>(GetString()[size_t(start)])))
        --start;
    while (start > 0 && IsWordCharAt(GetString(), size_t(start)))
        --start;
    // The walk to the left stops on the character before the word, or at 0 where the word may
    // begin at once; in the first case it has to step forward again.
    if (!IsWordCharAt(GetString(), size_t(start)))
        ++start;
    while (end < last && IsWordCharAt(GetString(), size_t(end)))
        ++end;
    if (end < last && GetString()[size_t(end)] == ' ')
        ++end;
    // Keeps the range on the line of its start, for example when the included blank puts the end
    // at the beginning of the next line.
    const int start_line = LineOfPosition(start);
    while (end > start && LineOfPosition(end) != start_line)
        --end;
    // The step forward above can pass the closing blank, hence the limit. It can also leave start
    // behind end when the caret is on punctuation, so the caller orders the range.
    marks.sel_start = std::min(start, last);
    marks.sel_end = end;
}

void TStorageObjectText::ApplyStyle(uint32_t mask, bool set)
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    // The kind bits go in with the style, because replacing a style clears them along with the
    // rest and the block would lose the look of its kind.
    if (set)
        mask |= KindBits(kind_);
    // There are three cases. Clearing removes the mask and sets nothing; combining removes nothing
    // and adds the mask; plain setting replaces the whole style, so making bold text italic leaves
    // italic alone.
    const bool combine = set && combine_styles_ != 0;
    // The selection mark is no style: it stays with the character whatever the style becomes.
    const uint32_t clear = !set ? mask : combine ? 0 : ~CharStyle::Selected;
    const uint32_t bits = set ? mask : 0;
    auto apply = [&](int start, int end) { store_.Restyle(start, end, clear, bits); };
    // Without a selection the word around the caret is styled, or on a blank just the caret's own
    // record.
    if (marks.sel_start == marks.sel_end) {
        if (!IsSpace(static_cast<unsigned char>(GetString()[size_t(marks.caret)]))) {
            SelectWordAtCaret();
            OrderRange(marks.sel_start, marks.sel_end);
            apply(marks.sel_start, marks.sel_end);
        }
        // The caret's own record also takes the style, so the next character typed there has it.
        if (marks.sel_start > marks.caret || marks.sel_end <= marks.caret || IsSpace(static_cast<unsigned char>(GetString()[size_t(marks.caret)])))
            apply(marks.caret, marks.caret + 1);
        // The word was selected merely to find its range, so the selection is empty again
        // afterwards.
        marks.sel_start = marks.sel_end = marks.caret;
    } else {
        int start = marks.sel_start;
        int end = marks.sel_end;
        OrderRange(start, end);
        apply(start, end);
    }
    SetDirty();
    Relayout();
    PlaceCaret();
}

void TStorageObjectText::SetCharStyle(uint32_t mask)
{
    ApplyStyle(mask, true);
}

void TStorageObjectText::ClearCharStyle(uint32_t mask)
{
    ApplyStyle(mask, false);
}

void TStorageObjectText::MakePlain()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    if (marks.sel_start == marks.sel_end)
        return;
    int start = marks.sel_start;
    int end = marks.sel_end;
    OrderRange(start, end);
    // Clearing everything also removes the selection mark, so it is set again: these characters
    // are still the selection. The kind bits return too, which keeps the look of a preformatted or
    // indented block. Links are not touched.
    store_.Restyle(start, end, ~0u, KindBits(kind_) | CharStyle::Selected);
    store_.SetSizeCode(start, end, SizeCode::None);
    SetDirty();
    Relayout();
    PlaceCaret();
}

void TStorageObjectText::Paste()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    TEditorApp* app = GetApp();
    TTextClipboard* jar = app ? app->GetPasteJar() : nullptr;
    if (!jar)
        return;
    // The new text goes in behind the selection, and the selection is deleted afterwards. That
    // keeps the positions of the old selection valid, and when the clipboard yields nothing the
    // selected text is still there.
    OrderRange(marks.sel_start, marks.sel_end);
    marks.caret = marks.sel_end;
    // The pasted text continues the style around the caret; at a boundary it starts plain.
    TCharData insertion;
    if (marks.caret > 0) {
        const TCharData& at = GetCharData()[size_t(marks.caret)];
        const TCharData& before = GetCharData()[size_t(marks.caret) - 1];
        if (before.anchor == at.anchor)
            insertion.anchor = at.anchor;
        if (before.sizeCode == at.sizeCode)
            insertion.sizeCode = at.sizeCode;
        // The selection mark is left out of the comparison because the caret stands at the
        // selection's end: the character before it is marked and the one at it is not, so the
        // flags would differ even in evenly styled text.
        const uint32_t flags = at.styleFlags & ~CharStyle::Selected;
        if ((before.styleFlags & ~CharStyle::Selected) == flags)
            insertion.styleFlags = flags;
    }
    // The block's kind decides these two whatever stands around the caret, so text pasted into a
    // heading gets the heading's size delta.
    insertion.styleFlags |= KindBits(kind_);
    insertion.sizeDelta = KindSizeDelta(kind_);
    std::optional<TPastedText> pasted = jar->Paste(insertion, *this);
    if (!pasted)
        return;
    // With "cd" selected in "abcdef " the caret is 4. Pasting "XY" gives "abcdXYef ", and deleting
    // 2 to 4 leaves "abXYef " with the caret at 2.
    InsertPasted(*pasted);
    // The old selection lies before the pasted text; the caret ends before the pasted text.
    DeleteSelection();
    marks.sel_start = marks.sel_end = marks.caret;
    SetDirty();
    Relayout();
    PlaceCaret();
}

void TStorageObjectText::InsertPasted(TPastedText& pasted)
{
    TTextMarks& marks = EditMarks();
    // Runs of characters go in as they are; each embedded element, which the records name in the
    // order of the pasted elements, passes to the text with its character.
    const std::string_view chars = pasted.text;
    const std::span<const TCharData> records(pasted.records);
    // A surplus character or record at the end is ignored, so both can be indexed with i.
    const size_t count = std::min(chars.size(), records.size());
    size_t next_element = 0;
    int at = marks.caret;
    for (size_t i = 0; i < count;) {
        // With the caret at 10, two letters, an image and two more letters go in at 10, 12 and 13.
        // A record whose element is not the next one in the list is dropped with its character,
        // and at stays put so no gap arises. The caret mark itself is not moved.
        if (records[i].element) {
            if (next_element < pasted.elements.size() && pasted.elements[next_element].get() == records[i].element)
                EmbedElement(at++, std::move(pasted.elements[next_element++]), records[i]);
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < count && !records[end].element)
            ++end;
        InsertChars(at, chars.substr(i, end - i), records.subspan(i, end - i));
        at += int(end - i);
        i = end;
    }
}

// Gives true when the clipboard took the text, which is what allows Cut to delete it. The range is
// ordered in copies, so the marks keep their direction.
bool TStorageObjectText::CopySelection()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    int start = marks.sel_start;
    int end = marks.sel_end;
    OrderRange(start, end);
    const int caret = marks.caret;
    const bool has_field = std::any_of(GetCharData().begin() + start, GetCharData().begin() + end, [](const TCharData& r) {
        return r.element && r.element->GetKind() == ElementKind::FormField;
    });
    if (has_field) {
        if (MessageBox("Form widgets will not be copied to the clipboard. Do you wish to continue?",
                       "Clipboard warning", MB_YESNO) != IDYES) {
            // Declining gives up the selection but not the caret's place, and the false result
            // keeps Cut from deleting.
            UnmarkRange(start, end);
            RepaintLines();
            marks.caret = marks.sel_start = marks.sel_end = caret;
            PlaceCaret();
            return false;
        }
        MarkRange(start, end);
        RepaintLines();
        PlaceCaret();
    }
    TEditorApp* app = GetApp();
    TTextClipboard* jar = app ? app->GetPasteJar() : nullptr;
    // The text is cut to the number of records, which keeps the one record per character that Copy
    // expects.
    const std::vector<TCharData> records(GetCharData().begin() + start, GetCharData().begin() + end);
    return jar && jar->Copy(std::string_view(GetString()).substr(size_t(start), records.size()), records);
}

void TStorageObjectText::Copy()
{
    CopySelection();
}

void TStorageObjectText::Cut()
{
    TTextMarks& marks = EditMarks();
    // What could not be put on the clipboard is not deleted either.
    if (!CopySelection() || marks.sel_start == marks.sel_end)
        return;
    // CopySelection leaves the marks in place on success, so the range deleted is the range
    // copied.
    DeleteSelection();
    Relayout();
    PlaceCaret();
}

// The first matching case picks the menu: a picture bullet, raw HTML, a block as a whole, then a
// selected part. Ticks are added to the finished list just before it is shown.
void TStorageObjectText::ShowContextMenu(const TPoint& point)
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    const TMenuItem separator{MF_SEPARATOR, 0, {}};
    std::vector<TMenuItem> items;
    const auto* item = parent_ && parent_->GetKind() == ElementKind::ListItem
        ? dynamic_cast<const TStorageObjectListItem*>(parent_) : nullptr;
    int low = marks.sel_start;
    int high = marks.sel_end;
    OrderRange(low, high);
    if (item && item->GetBulletStyle() == PictureBulletStyle) {
        items = {{MF_STRING, 10025, "Delete this Text Element\tDel"}};
    } else if (kind_ == TextKind::RawHtml) {
        items = {{MF_STRING, 10025, "Delete this HTML Element\tDel"}, separator,
                 {MF_STRING, 10038, "Move this raw text block"}};
    } else if (low == high || (low == 0 && high == int(GetString().size()) - 1)) {
        // Selecting everything up to the closing blank counts as no selection, as with 0 to 3 in
        // "abc ", so the commands for the whole block are offered. "12 Point" and "Plain" share
        // number 10313 and so send the same command.
        items = {{MF_STRING, 10313, "12 Point"}, separator,
                 {MF_STRING, 10106, " 9 Point Bold  (H6)"}, {MF_STRING, 10105, "10 Point Bold  (H5)"},
                 {MF_STRING, 10104, "14 Point Bold  (H4)"}, {MF_STRING, 10103, "18 Point Bold  (H3)"},
                 {MF_STRING, 10102, "20 Point Bold  (H2)"}, {MF_STRING, 10101, "24 Point Bold  (H1)"},
                 separator, {MF_STRING, 10315, "Indent"}, {MF_STRING, 10033, "Center"}, separator,
                 {MF_STRING, 10313, "Plain"}, {MF_STRING, 10314, "Monospace"}, separator,
                 {MF_STRING, 10038, "Move this text element"}};
        if (InCell()) {
            const auto* cell = static_cast<const TSOCell*>(parent_);
            const auto* table = dynamic_cast<const TSOTable*>(parent_->GetParent());
            // The text of a cell gets no Move entry. The separator before it stays and divides the
            // alignment entries from those above.
            std::erase_if(items, [](const TMenuItem& i) { return i.id == 10038; });
            const int valign = cell->GetVAlign();
            // 3 ticks Align Bottom and 10 Align Middle; other values tick Align Top.
            const int checked = valign == 3 ? 19142 : valign == 10 ? 19141 : 19140;
            for (TMenuItem align : {TMenuItem{MF_STRING, 19140, "Align Top"}, TMenuItem{MF_STRING, 19141, "Align Middle"},
                                    TMenuItem{MF_STRING, 19142, "Align Bottom"}}) {
                if (align.id == checked)
                    align.flags |= MF_CHECKED;
                items.push_back(align);
            }
            items.push_back(separator);
            // The column width entry is also left out when the cell's parent is not a TSOTable,
            // since the cast then gives null.
            if (table && table->ColumnsEditable())
                items.push_back({MF_STRING, 19144, "Edit Column Width..."});
            items.push_back({MF_STRING, 19143, "Edit Table Properties..."});
            items.push_back(separator);
            items.push_back({MF_STRING, 19202, "Delete Last Column"});
            items.push_back({MF_STRING, 19203, "Delete Last Row"});
        } else {
            items.push_back(separator);
            items.push_back({MF_STRING, 10020, "Delete this text element\tCtrl+Del"});
        }
    } else {
        // With part of the text selected, the menu offers character styles instead of block
        // commands.
        items = {{MF_STRING, 10013, "Plain\tShift+Ctrl+P"}, {MF_STRING, 10009, "Bold\tShift+Ctrl+B"},
                 {MF_STRING, 10010, "Italic\tShift+Ctrl+I"}, separator, {MF_STRING, 10222, "Blink"}};
    }
    // Center is in the whole-block menu alone, so for the other menus the loop finds nothing to
    // tick.
    if (IsCentered()) {
        for (TMenuItem& i : items) {
            if (i.id == 10033)
                i.flags |= MF_CHECKED;
        }
    }
    TrackElementMenu(view_, items, point);
}
