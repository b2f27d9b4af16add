// The text block: one paragraph-like element of a page, a string of characters with one style record
// per character, the elements embedded in its characters and the links over runs of them, and its
// HTML and plain-text writers.
#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/manipulation_object.h"
#include "model/so_layout.h"
#include "text/char_data.h"
#include "text/text_store.h"

class TDC;
class TMOText;
struct TPastedText;
class TStorageObjectText;

// What ended an item that the line breaking measured (TStorageObjectText::TLineBreaker). Flags of
// LineEnding and above end a line whatever its width.
namespace BreakFlag {
inline constexpr unsigned Word = 0x1;      // ended before a blank, tab, break, element or the end
inline constexpr unsigned Blank = 0x2;
inline constexpr unsigned Tab = 0x4;       // measured as a blank
inline constexpr unsigned Field = 0x10;    // an embedded form field
inline constexpr unsigned Image = 0x110;   // an embedded image, with the bit of its alignment
inline constexpr unsigned AlignTop = 0x200; // align code n (1 TOP to 9 ABSBOTTOM) is AlignTop << (n - 1)
inline constexpr unsigned AlignRight = 0x2000;
inline constexpr unsigned LineEnding = 0x10000000;
inline constexpr unsigned HardBreak = 0x20000000; // a line break element, or 13 or 27 without one
inline constexpr unsigned End = 0x40000000;       // the trailing blank, or past it
} // namespace BreakFlag

// The find dialog's option bits that the text's search reads.
namespace FindFlag {
inline constexpr unsigned WholeWord = 2; // the view hands the word with one blank before and after
inline constexpr unsigned MatchCase = 4;
} // namespace FindFlag

// Set to 1 by every match a text's Find makes; the view clears and reads it to tell a search that
// found nothing from one that went round the page.
extern uint8_t FindMatchFlag;

// The text block in which a left-button drag is in progress, or null. A left button down in a text
// sets it; the button up in that text, the making of any text block and the start of any text's
// layout clear it.
extern TStorageObjectText* DragText;

// The cursor a text answers while the application moves an element (no system cursor has it).
inline constexpr int TextMovingCursorId = 5;

// Align codes of images (TStorageObject::GetAlign).
inline constexpr int AlignCodeRight = 5;

// The block kinds of a text (GetStyle).
namespace TextKind {
inline constexpr int Bare = 0;         // no block tag: table cells, list items, loose text
inline constexpr int Paragraph = 1;    // P
inline constexpr int Indented = 2;     // BLOCKQUOTE
inline constexpr int Preformatted = 3; // PRE
inline constexpr int Address = 4;      // ADDRESS
inline constexpr int Heading1 = 5;     // H1; up to Heading6 = 10, H6
inline constexpr int Heading6 = 10;
inline constexpr int RawHtml = 11;     // markup the reader kept as it stands
} // namespace TextKind

// Invariants: the string and the records have the same length, at least 1; the last position holds
// a trailing blank that is never written or deleted. Character 27 stands exactly where the record's
// element is an image or form field, character 13 exactly where it is a line break. The embedded
// elements and the anchors named by the records have this text as parent, are not in its children
// array, and are owned by it (TTextStore): an element goes with its character, a link with the last
// character under it, and whatever is left with the text, each once. Caret and selection lie between
// 0 and the last position; the selection is half-open and may be stored in either order.
class TStorageObjectText : public TSOLayout {
public:
    TStorageObjectText(TSOLayout* parent, TPageView* view, int kind);
    ~TStorageObjectText() override;

    int GetKind() const override;
    // The block as HTML, from its column on; answers the column after it, also left in column.
    // Links and embedded elements write themselves with the same folder. Writing stops at the first
    // failed write and leaves the stream failed, which is how the caller learns of it.
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    // The block as plain text, ending with a newline; answers 0, also left in column.
    int WriteText(std::ostream& os, int& column) override;

    // The page's link check over the block, in text order: each run of characters under one
    // anchor has the anchor check itself (shown marked while it is asked about, unless
    // collecting), and each embedded element checks itself. True stops the walk.
    bool ValidateLinks(std::string& targets, bool collect) override;
    // The local files that the block's links name, one entry per link run.
    void CollectLinkedFiles(std::vector<std::string>& files) override;

    int GetSelStart() override { return Marks().sel_start; }
    int GetSelEnd() override { return Marks().sel_end; }

    // Search and the word walks (text_find.cpp). Find selects and marks the next match from the
    // resume index, case-insensitively by the Windows-1252 tables unless FindFlag::MatchCase is
    // set; the next search starts one after the match's start. Replace puts the replacement, in
    // the style and link of the first replaced character, over the selection (the first match
    // when nothing is selected) and finds the next match after it. None of them lays out again.
    bool Find(const std::string& what, unsigned flags) override;
    bool Replace(const std::string& what, const std::string& with, unsigned flags) override;
    // Every match from the text's start, each once: a replacement that holds the pattern is not
    // searched again. False only for an empty pattern.
    bool ReplaceAll(const std::string& what, const std::string& with, unsigned flags) override;
    // The spelling walk: the next run of letters and apostrophes (text/word_chars.h) goes into
    // buffer, selected and marked; false at the text's end.
    bool GetNextWord(std::string& buffer) override;
    // Unmarks the whole text and starts the walk again at its start, whatever index is asked.
    void ResetWordScan(int index) override;
    void EndWordScan() override;
    void ReplaceScannedWord(const std::string& with) override;
    // The thesaurus word: the first run of letters and digits from the selection start
    // (with no selection and selectIfNone, the word around the caret), kept to one line. It
    // must start with a letter. The word's range is kept for ReplaceWord.
    bool GetSelectedWord(std::string& out, bool selectIfNone);
    // Puts a replacement over the word GetSelectedWord handed out, in the style of its first
    // character, and lays the block out again. Nothing for an empty word or replacement.
    void ReplaceWord(const std::string& replacement);

    // The opening (which = 1) or closing (which = 2) tag of the block kind; answers the column.
    int WriteBlockTag(std::ostream& os, int& column, int which);

    int GetStyle() override { return kind_; }
    // Changes the kind (one of TextKind) without laying out again; the records keep their bits
    // and deltas.
    void SetStyle(int kind) { kind_ = uint8_t(kind); }

    // Block commands (text_commands.cpp). Each changes the kind together with the kind bit and
    // size delta of every record, lays the block out again and places the caret.
    void MakeParagraph() override;
    void MakeAddressBlock() override;
    void FormatAllText() override;
    void MakeHeading1() override;
    void MakeHeading2() override;
    void MakeHeading3() override;
    void MakeHeading4() override;
    void MakeHeading5() override;
    void MakeHeading6() override;
    void MakeHeadingPlain() override;
    // Back to plain text: kind 0 inside a list item, else 1; nothing for a paragraph.
    void MakeNormalText() override;
    // Into a preformatted (indented) block, or back to plain text when the block is one.
    void ToggleMonospace() override;
    void ToggleIndent() override;
    // Every record, the trailing blank's included, gets the delta.
    void SetSizeDelta(int8_t delta);
    // Every record loses the kind bit of the current kind and gets bits: runs before the kind
    // changes.
    void SetBlockBits(uint32_t bits);
    // Image commands go to the image embedded at the caret (ChangeImage also opens a form
    // field's properties); nothing happens on any other character.
    void AlignAbsBottom() override;
    void AlignAbsMiddle() override;
    void ImageLayout() override;
    void ImageCommandA() override;
    void AlignBaseline() override;
    void AlignBottom() override;
    void ChangeImage() override;
    void ReplaceFromImageFolder() override;
    void ReplaceFromImageFolderAlt() override;
    void AlignLeft() override;
    void AlignMiddle() override;
    void AlignDefault() override;
    void ImageFlagOn() override;
    void ImageFlagOnAlt() override;
    void AlignRight() override;
    void AlignTextTop() override;
    void AlignTop() override;
    void ResizeImage() override;
    void ImageCommandB() override;
    // The image's answer in 8 bits; 0 without an image at the caret.
    int ImageCommandC() override;
    // Embeds an image or form field at the caret, inside the link that surrounds the caret; the
    // text owns it then and child is empty. Anything else is refused (false) and left to the
    // caller, or deleted when deleteIfCancelled. Lays out again when redraw.
    bool InsertChild(std::unique_ptr<TStorageObject>& child, bool redraw, bool deleteIfCancelled) override;
    // A text has no current child to delete: null.
    TStorageObject* DeleteCurrentChild() override { return nullptr; }
    // Unmarks the selection and puts caret and selection at 0, unless InsertionFlag is set.
    void ClearSelection() override;
    // The characters and their records, one record per character, the last position the
    // trailing blank. Only the members below change them.
    const std::string& GetString() const { return store_.Chars(); }
    const TCharRecords& GetCharData() const { return store_.Records(); }
    // The visible characters: every position but the trailing blank.
    int Length() const { return store_.Length(); }
    // Characters inserted before position (kept before the trailing blank), each with a copy of
    // record or each with its own. A record names no element (EmbedElement does that) and only a
    // link this text holds (CoverWithLink gives it one).
    void InsertChars(int position, std::string_view chars, const TCharData& record);
    void InsertChars(int position, std::string_view chars, std::span<const TCharData> records);
    // The same before the trailing blank.
    void AppendChars(std::string_view chars, const TCharData& record) { store_.Append(chars, record); }
    // Positions start to end - 1 go with their records, the elements embedded there and the
    // links no character holds any more; the trailing blank stays. Caret and selection are the
    // caller's.
    void EraseChars(int start, int end);
    // The visible characters of other move to the end of this text with their records, embedded
    // elements and links, which this text owns from then on; other keeps its trailing blank.
    void TakeCharsOf(TStorageObjectText& other);
    // The room the characters and records hold past them goes, once the text is complete.
    void ShrinkToFit() { store_.ShrinkToFit(); }
    // Style bits set on or cleared from the records start to end - 1 (end up to Length() + 1:
    // the trailing blank's record too, which a character typed at the end copies).
    void SetStyleBits(int start, int end, uint32_t bits) { store_.Restyle(start, end, 0, bits); }
    void ClearStyleBits(int start, int end, uint32_t bits) { store_.Restyle(start, end, bits, 0); }
    // The element goes in before position as its character (13 for a line break, else 27) with
    // the styles and link of record; the text owns it from then on and answers it.
    TStorageObject* EmbedElement(int position, std::unique_ptr<TStorageObject> element, const TCharData& record);
    // The records start to end - 1 come under a new link or target, which the text owns from then
    // on (answered), or under one the text holds already (null: under none). A link that no
    // character holds any more goes.
    TStorageObject* CoverWithLink(int start, int end, std::unique_ptr<TStorageObject> anchor);
    void CoverWithLink(int start, int end, TStorageObject* anchor);
    int GetCaretPos() const { return Marks().caret; }
    // Moves the caret to a position, kept between 0 and the last position (and the resume index
    // with it); the first line holding the position places the caret of the process there, and
    // its point is the answer ((0, 0) when no line holds it). The caret is always shown; show
    // changes nothing.
    TPoint SetCaretPos(int position, bool show);
    // Set and clear the selection mark of the records start to end - 1 (in either order), never
    // on the trailing blank.
    void MarkRange(int start, int end);
    void UnmarkRange(int start, int end);
    // Paints the block's lines again now, so that marks show at once.
    void RepaintLines();
    // The screen objects meeting the clip, then the frame when the block is current; the
    // selection stays (a raw HTML block shows nothing while raw text is hidden).
    void Paint(TDC& dc, const TRect& clip) override;
    // The embedded elements answer first, then the text's own lines.
    bool HitTest(const TPoint& point) override;
    bool Intersects(const TRect& rect) override;
    // The embedded elements and the anchors move to the view with the text (a target's name into
    // that page's registry).
    void SetView(TPageView* view) override;
    bool GetCombineStyles() const { return combine_styles_ != 0; }

    // Mouse (text_mouse.cpp); points are page points. A click places the caret and starts a drag
    // that selects from there; a click on an embedded element, with nothing selected, selects it
    // alone; a double click selects the word at the caret or opens the link or element there; a
    // right click opens the context menu, or passes to the embedded element under the pointer.
    bool EvMouseMove(unsigned keys, const TPoint& point) override;
    bool EvLButtonDblClk(unsigned keys, const TPoint& point) override;
    bool EvLButtonDown(unsigned keys, const TPoint& point) override;
    bool EvLButtonUp(unsigned keys, const TPoint& point) override;
    bool EvRButtonDown(unsigned keys, const TPoint& point) override;
    // Becoming current, refreshing (while current) and centring place the caret as well.
    void Select() override;
    void Refresh(bool erase) override;
    void ToggleCenter() override;
    void UpdateCaret() override { PlaceCaret(); }
    // The embedded form fields are no children of the text: the form is only stored.
    void SetForm(TSOLayout* form) override { StoreForm(form); }
    // The cursor of the embedded element under the point, else TextMovingCursorId while an
    // element is moved, else the element base's.
    int GetCursorAt(const TPoint& point) override;
    int GetCursorInRect(const TRect& rect) override;

    // Editing (text_editing.cpp). Every edit keeps caret and selection between 0 and the last
    // position and never removes the trailing blank; it lays the block out again (one character
    // typed or removed: the re-break of the lines it touches; anything else: a new layout),
    // places the caret and marks the page modified.
    // Caret movement (Shift extends the selection), Backspace and Delete, Tab between table cells,
    // Insert and the Ctrl+Shift style shortcuts.
    void EvKeyDown(unsigned key, unsigned modifiers) override;
    // Typing at the caret (inserting, or replacing while the status bar shows Overtype); Enter
    // makes a line break.
    void EvChar(unsigned ch, unsigned modifiers) override;
    // The Delete-element command on the image or form field at the caret, asked first when the
    // settings say so.
    void DeleteInlineElement() override;
    bool EditProperties() override { return true; }
    // The context menu at a page point: of the picture-bullet list item, of raw HTML, of the
    // whole text (in a table cell with the cell's and table's commands) or of the selected part.
    void ShowContextMenu(const TPoint& point) override;
    // The element embedded at a position goes with its character and record; with relayout the
    // block is laid out again.
    void DeleteInline(int position, bool relayout);
    // The image at a position; null for anything else.
    TStorageObject* GetInlineElement(int position);
    // The selection's characters go, with their embedded elements and the links no other
    // character holds; caret and selection end become the selection start. The caller lays out.
    void DeleteSelection();
    // Put a range in order (start before end).
    static void OrderRange(int& start, int& end);
    // True when none of the selected characters is under a link.
    bool SelectionHasNoLink();
    // Whether every selected character (with no selection: the one at the selection start) is
    // bold, or italic.
    bool IsSelectionBold() override;
    bool IsSelectionItalic() override;
    // Set or clear style bits on the selection, or on the word at the caret when nothing is
    // selected (at a blank: on the caret's record, which the next typed character copies).
    void SetCharStyle(uint32_t mask);
    void ClearCharStyle(uint32_t mask);
    // The selection becomes the word around the caret, unmarked.
    void SelectWordAtCaret();
    // The character-style commands.
    void SetBold() override { SetCharStyle(CharStyle::Bold); }
    void ClearBold() override { ClearCharStyle(CharStyle::Bold); }
    void SetItalic() override { SetCharStyle(CharStyle::Italic); }
    void ClearItalic() override { ClearCharStyle(CharStyle::Italic); }
    void SetUnderline() override { SetCharStyle(CharStyle::Underline); }
    void ClearUnderline() override { ClearCharStyle(CharStyle::Underline); }
    void SetTeletype() override { SetCharStyle(CharStyle::Teletype); }
    void ClearTeletype() override { ClearCharStyle(CharStyle::Teletype); }
    void SetEmphasis() override { SetCharStyle(CharStyle::Emphasis); }
    void ClearEmphasis() override { ClearCharStyle(CharStyle::Emphasis); }
    void SetCitation() override { SetCharStyle(CharStyle::Citation); }
    void ClearCitation() override { ClearCharStyle(CharStyle::Citation); }
    void SetStrong() override { SetCharStyle(CharStyle::Strong); }
    void ClearStrong() override { ClearCharStyle(CharStyle::Strong); }
    void SetCode() override { SetCharStyle(CharStyle::Code); }
    void ClearCode() override { ClearCharStyle(CharStyle::Code); }
    void SetSample() override { SetCharStyle(CharStyle::Sample); }
    void ClearSample() override { ClearCharStyle(CharStyle::Sample); }
    void SetKeyboard() override { SetCharStyle(CharStyle::Keyboard); }
    void ClearKeyboard() override { ClearCharStyle(CharStyle::Keyboard); }
    void SetVariable() override { SetCharStyle(CharStyle::Variable); }
    void ClearVariable() override { ClearCharStyle(CharStyle::Variable); }
    void SetDefinition() override { SetCharStyle(CharStyle::Definition); }
    void ClearDefinition() override { ClearCharStyle(CharStyle::Definition); }
    void SetBlink() override { SetCharStyle(CharStyle::Blink); }
    void ClearBlink() override { ClearCharStyle(CharStyle::Blink); }
    // The selected characters lose every character style and their FONT size.
    void MakePlain() override;
    void CombineStylesOn() override { combine_styles_ = 1; }
    void CombineStylesOff() override { combine_styles_ = 0; }
    // Clipboard commands through the application's clipboard exchange. Paste replaces the
    // selection and leaves the caret before the pasted text; Copy asks first when form fields
    // would be left out.
    void Paste() override;
    void Copy() override;
    void Cut() override;

    // Links and targets (text_links.cpp). The selection, without the blanks at its ends, becomes a
    // target or a link through its dialog; a selection that already holds one is refused.
    void CreateTarget() override;
    void LinkWithinPage() override;
    // Picks a page in the publishing folder; the working folder is the same afterwards.
    void LinkToPage() override;
    void LinkToUrl() override;
    void LinkToEmail() override;
    // A link to another page over the selection, replacing what it linked to before, when the
    // "Use Anchor Dialog" setting is on.
    void CreateAnchor() override;
    // Removes every anchor of the selection (or of the character at the caret) from the whole
    // block and deletes it.
    void Unlink() override;

    // Layout (text_layout.cpp). The screen objects are four spacers (space above, space below,
    // the left and right margin strips of an indented block) and then one TMOText per line.
    // Asking for them makes the spacers, when the block has none yet.
    TPieces& GetPieces() override
    {
        HoldSpacers();
        return pieces_;
    }
    // Lays the block out between the edges (-1 keeps the edge given last), from the parent's
    // current y, and moves the parent's current y past the block.
    void Format(int left, int right) override;
    // Width of the widest screen object and the sum of their heights, the margin strips left out.
    TSize GetSize() override;
    // Moves the screen objects and every embedded element.
    void Offset(int dx, int dy) override;
    // Top and bottom of the space above the block, and of the space below it.
    int GetTop() override;
    int GetFlowBottom() override;
    int GetFlowTop() override;
    int GetBottom() override;
    // Character codes 9 to 13 and 32 (the low 8 bits of c count).
    static bool IsSpace(int c);
    // Breaks the lines again after one character was inserted (change +1) at the caret or removed
    // (-1) at or just before it, from the lines that can have changed to the first line that only
    // moves; asks for a new layout when the lines no longer match the text. The cell variant
    // lays the whole page out instead, also when the text grows wider than its cell.
    void RewrapAfterEdit(int change);
    void RewrapAfterEditInCell(int change);
    // Index in the screen objects of the first line holding the position; the first line's
    // index (4) when none does.
    int LineOfPosition(int position);
    // The right of the widest line of the last layout plus 5.
    int GetNaturalWidth() override { return widest_x_ + 5; }
    // Sum of the widths of the screen objects first to last (last past the end: the last one).
    int SumPieceWidths(int first, int last);

    // The kind bit every record of a block of the kind carries, and the size delta it gets.
    static uint32_t KindBits(int kind);
    static int8_t KindSizeDelta(int kind);

private:
    // Makes the four spacers and puts them first in the screen objects, unless they are there.
    void HoldSpacers()
    {
        if (pieces_.empty())
            MakeSpacers();
    }
    void MakeSpacers();

    // Caret, selection and thesaurus word, in the element's rare record: most blocks never hold
    // any but the defaults, which need no record.
    const TTextMarks& Marks() const { return rare_ ? rare_->marks : no_marks_; }
    // The marks to change, made on first use: where the user clicks, selects, types or finds.
    TTextMarks& EditMarks() { return Rare().marks; }
    // Stores one mark; a default value makes no record (the walks of Find and the spelling check
    // pass every block).
    void SetMark(int TTextMarks::*mark, int value)
    {
        if (rare_ || value != 0)
            Rare().marks.*mark = value;
    }
    // The selection and caret, stored as SetMark stores each.
    void SetSelection(int start, int end, int caret)
    {
        SetMark(&TTextMarks::sel_start, start);
        SetMark(&TTextMarks::sel_end, end);
        SetMark(&TTextMarks::caret, caret);
    }
    static inline const TTextMarks no_marks_{};

    // Mouse helpers (text_mouse.cpp). The line whose screen object holds a point, or null.
    TMOText* LineAtPoint(const TPoint& point);
    // Whether the text is the current child of the page root's active container.
    bool IsCurrentElement();

    // Editing helpers (text_editing.cpp).
    bool InCell();
    // The selection mark goes and the selection becomes the caret.
    void Collapse();
    void MoveCaretTo(int position);
    void ExtendTo(int position);
    void MoveOrExtend(int position, bool extend);
    // A new layout: the whole page's in a table cell, else the parent's of this block.
    void Relayout();
    void PlaceCaret() { SetCaretPos(Marks().caret, true); }
    // Removes the character at a position with its record, its embedded element and its link
    // when no other character holds it; true when an element went.
    bool RemoveCharAt(int position);
    // An element erased with its character goes: move mode lets it go first.
    void LetGo(std::unique_ptr<TStorageObject> element);
    // The record a character inserted at the caret starts from: the style of the record at the
    // caret, and its link when the character before the caret has the same one.
    TCharData InsertionRecord();
    void Rebreak(int change);
    void ApplyStyle(uint32_t mask, bool set);
    bool SelectionHasStyle(uint32_t bit);
    // Backspace (before the caret) and Delete (at it).
    void DeleteKey(bool backspace);
    // Up and Down: the same column of the line above or below, else the neighbouring element.
    void MoveVertically(bool down, bool shift, bool ctrl);
    // The characters of a removed position move up by one: so do caret and selection.
    void ShiftAfterRemoval(int position);
    bool CopySelection();
    // The pasted characters go in at the caret, the text taking their elements.
    void InsertPasted(TPastedText& pasted);
    void KeepInRange();
    // Link helpers (text_links.cpp). The target and link commands through their dialog.
    void MakeAnchor(int dialog);
    // Puts the records start to end - 1 under a new anchor (null: under none), and gives their
    // pictures the link role.
    void GiveAnchor(int start, int end, std::unique_ptr<TStorageObject> anchor, uint8_t role);
    // Takes the anchor from every record of the block, which deletes it.
    void DropAnchor(TStorageObject* anchor);
    // The view's window painted again at once.
    void RepaintWindow();
    // Block and image command helpers (text_commands.cpp).
    // A heading kind (5 to 10) with its size delta on every record.
    void MakeHeading(int kind);
    // Image commands: the element embedded at the caret, or null.
    TStorageObject* ElementAtCaret();
    // Calls the command on the image at the caret and places the caret after it: whenever an
    // element stands there when always, else only after an image.
    void PassToImage(void (TStorageObject::*command)(), bool always = false);

    int WriteRaw(std::ostream& os, const std::string& folder, int& column);
    // Whether bytes from 161 up are written as entity references: "Use ISO Set", unless the page's
    // bytes are UTF-8, which must reach the file as they are.
    bool UseEntities();

    // Layout helpers (text_layout.cpp).
    // The breaking of the block's lines, with the state of the line being built.
    class TLineBreaker;
    // The context the layout measures in.
    static TDC& LayoutDC();
    // A word so wide that it passes the right edge widens the block and its parent.
    void WidenTo(int right);
    // Gives the embedded elements of positions first to last the line's height.
    void SizeEmbedded(int first, int last, int height);
    void Rewrap(int change, bool inCell);
    // Whether breaking the line before the one at index reads position or a later one.
    bool LineBeforeReads(size_t index, int position);
    // A new layout of the whole block: inside a table cell the whole page's, else the parent's.
    void AskForLayout(bool inCell);
    // The line at an index of the screen objects (4 and up).
    TMOText* Line(size_t index);

    // Search helpers (text_find.cpp). The selection gives way to with, in the style of its first
    // character; caret and selection end follow the replacement. The caller lays out.
    void PutOverSelection(const std::string& with);
    // The thesaurus word from the selection start into out, its range kept; false for none.
    bool TakeSelectedWord(std::string& out);

    // First, in the bytes the element base leaves: the largest running x of the last layout, in
    // page pixels.
    int widest_x_ = 0;
    // The four spacers (space above, space below, the left and right margin strips of an
    // indented block) are held here, and lead the block's screen objects, which refer to them
    // without owning them. They are made when the block is first laid out or its screen objects
    // are first asked for (HoldSpacers): until then the list is empty (only the layout adds to
    // it, the spacers first), and a block that is only read and written never writes these
    // bytes. They live from then on as long as the block.
    union {
        std::array<THeldPiece, 4> spacers_;
    };
    // Room for the list of screen objects: the spacers and the one or two lines most blocks have
    // (the second costs nothing: the block's size rounds up to the allocator's size class anyway).
    TPieces::TRoom<6> piece_room_;
    TTextStore store_;

    // What else the layout leaves for later, in page pixels (the state of breaking a line lives
    // only while the lines are broken: TLineBreaker).
    int outer_left_ = 0;    // the edges the container gave (before an indented block narrows them)
    int outer_right_ = 0;
    int break_right_ = 0;   // the right edge the first line is broken against

    // Last, in the bytes the ints leave: one of TextKind (0 to 11), and a flag.
    uint8_t kind_;
    uint8_t combine_styles_ = 0; // 1: style commands add to the styles of a character
};
