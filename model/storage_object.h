// The element base: what every element of a page has (parent, view, children, screen objects,
// selection frame, unrecognised attributes) and the whole virtual interface through which the
// view, the application, the reader and the elements talk to each other. An operation that an
// element class does not implement does nothing and answers its default.
//
// Ownership: an element owns its children, its screen objects and its extra-attribute text.
// Elements embedded in a text (images, line breaks, form fields, targets and links) have that text
// as parent but are not among its children; the text owns them. The parent, view and form
// pointers are not owned.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ch_rect.h"
#include "model/compact_list.h"
#include "platform/charset.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/sixteen.h"

class TDC;
class TEditorApp;
class TManipulationObject;
class TPageOut;
class TPageView;
class TSOLayout;

class TMOText;
class TSOCell;
class TSOTable;
class TStorageObjectAnchor;
class TStorageObjectEOL;
class TStorageObjectForm;
class TStorageObjectHR;
class TStorageObjectImage;
class TStorageObjectInput;
class TStorageObjectList;
class TStorageObjectListItem;
class TStorageObjectMain;
class TStorageObjectText;

// Element kind codes (TStorageObject::GetKind); kinds 7, 8, 11, 12, 13 and 17 are not used.
namespace ElementKind {
inline constexpr int Base = 0;  // base element or plain container
inline constexpr int Rule = 1;
inline constexpr int Text = 2;
inline constexpr int List = 3;
inline constexpr int ListItem = 4;
inline constexpr int Form = 5;
inline constexpr int FormField = 6;
inline constexpr int Table = 9;
inline constexpr int Cell = 10;
inline constexpr int Image = 14;
inline constexpr int LineBreak = 15;
inline constexpr int Anchor = 16;
inline constexpr int Main = 18;  // page root
} // namespace ElementKind

// Deletes a screen object of an element's list, unless the element holds it among its own members
// (TManipulationObject::IsHeldByOwner): such a piece goes with the element. An element that holds
// pieces empties its list in its destructor, while they still live.
struct TPieceDeleter {
    void operator()(TManipulationObject* piece) const;
};

class TStorageObject {
public:
    using TChildren = TCompactList<std::unique_ptr<TStorageObject>>;
    using TPieces = TCompactList<std::unique_ptr<TManipulationObject, TPieceDeleter>>;

    TStorageObject(TSOLayout* parent, TPageView* view) : parent_(parent), view_(view) { }
    TStorageObject(const TStorageObject&) = delete;
    TStorageObject& operator=(const TStorageObject&) = delete;

    // Appends a child as the reader does (no question, no layout); answers it.
    TStorageObject* AddChild(std::unique_ptr<TStorageObject> child);
    // Appends a screen object; answers it.
    TManipulationObject* AddPiece(std::unique_ptr<TManipulationObject> piece);

    // HTML escaping of attribute values and text, the one escaping writer of the program: bytes
    // 161-255 as their entity, the double quote, "&", "<" and ">" as named references, a kept
    // reference (platform/charset.h) as it stands, mark and all, for the page's encoding to
    // write, a mark without its reference not at all, every other byte unchanged. The column
    // advances by every character written, a kept reference by its length without the mark;
    // answers it.
    static int WriteEscaped(std::ostream& os, std::string_view text, int& column);
    // The same escaping into a page writer's gathered pieces.
    static int AppendEscaped(TPageOut& out, std::string_view text, int& column);
    // Whether the escaping writes the byte otherwise than as it is: as a reference, or the kept-
    // reference mark; keep_high: TKeepHighBytes is active.
    static bool Escapes(char c, bool keep_high)
    {
        return c == '"' || c == '&' || c == '<' || c == '>' || c == KeptReferenceMark
            || (uint8_t(c) > 160 && !keep_high);
    }
    // The same for sixteen bytes at once: all ones in each byte that Escapes. The double quote
    // and "&" differ in one bit only, and so do "<" and ">": each pair is one comparison.
    static auto Escapes(TSixteen chars, bool keep_high)
    {
        static_assert(('"' | 4) == '&' && ('<' | 2) == '>');
        auto marks = ((chars | 4) == '&') | ((chars | 2) == '>')
            | (chars == static_cast<unsigned char>(KeptReferenceMark));
        if (!keep_high)
            marks |= chars > 160;
        return marks;
    }
    // By byte, the reference of a byte from 161 up, the double quote, "&", "<" or ">", in the
    // first of sixteen bytes, its length (LongestReference at most) in the last, so that it goes
    // out in one store.
    static const std::array<TSixteen, 256>& References();
    static constexpr size_t LongestReference = 8;
    // Appends the escape of text[at], a byte that Escapes: its reference, or the kept reference
    // the mark starts as it stands (nothing for a mark without its reference); the column
    // advances as the escaping says. Answers how many bytes of text it took.
    static size_t AppendEscape(TPageOut& out, std::string_view text, size_t at, int& column);

    // While one lives, the page being written is encoded afterwards in a charset other than
    // Windows-1252 (TStorageObjectMain::GetCharset), whose encoding writes every character from
    // 161 up: the writers leave those bytes as they are, never references.
    class TKeepHighBytes {
    public:
        explicit TKeepHighBytes(bool keep);
        ~TKeepHighBytes();
        TKeepHighBytes(const TKeepHighBytes&) = delete;
        TKeepHighBytes& operator=(const TKeepHighBytes&) = delete;
        static bool Active() { return active_; }

    private:
        bool previous_;
        static inline bool active_ = false;
    };

    // Identity, writing and layout.
    virtual ~TStorageObject();
    virtual int GetKind() const { return ElementKind::Base; }
    // Writes the element's tags into the page file; folder is the folder of the page being written.
    virtual int WriteHtml(std::ostream& os, const std::string& folder, int& column);
    // Plain-text export; answers the column.
    virtual int WriteText(std::ostream& os, int& column);
    // Lays the element out between left and right (-1 keeps the stored edge).
    virtual void Format(int left, int right);
    virtual int GetCursorInRect(const TRect& rect);
    virtual int GetCursorAt(const TPoint& point);
    // Marks the page modified, asks for a relayout and repaints the view (erasing when asked).
    virtual void Refresh(bool erase);
    virtual void SetDirty();
    virtual int GetSelStart() { return 0; }
    virtual int GetSelEnd() { return 0; }
    virtual TPageView* GetView() const { return view_; }
    // Children, then screen objects, then the element itself take the view.
    virtual void SetView(TPageView* view);
    virtual TSOLayout* GetParent() const { return parent_; }
    virtual int GetBottom() { return 0; }
    virtual int GetTop() { return 0; }
    virtual int GetFlowTop() { return 0; }
    virtual int GetFlowBottom() { return 0; }
    virtual void SetParent(TSOLayout* parent) { parent_ = parent; }
    // Screen objects meeting the clip, then children meeting it, then the frame when selected.
    virtual void Paint(TDC& dc, const TRect& clip);
    // The page's link check: the children in turn; true stops the walk.
    virtual bool ValidateLinks(std::string& targets, bool collect);
    // The local files the links name (relative as written, without fragment), in page order:
    // every child's, so links inside lists and tables count.
    virtual void CollectLinkedFiles(std::vector<std::string>& files);
    virtual TChildren& GetChildren() { return children_; }
    virtual TPieces& GetPieces() { return pieces_; }
    // The attributes the element keeps as written, to change; made when first asked for.
    virtual std::string& GetExtraAttributes();
    // The attributes kept as written; empty when there are none.
    const std::string& ExtraAttributes() const;
    // Keeps text as the attributes written as they were; an empty text keeps none.
    void SetExtraAttributes(std::string text);
    virtual bool HitTest(const TPoint& point);
    virtual bool Intersects(const TRect& rect);
    virtual void InvalidateSizes();
    // The page root (the view's); null without a view.
    virtual TSOLayout* GetRoot() const;

    // Page colours (the page root answers its own).
    virtual TColor GetBackgroundColor() { return TColor(); }
    virtual TColor GetTextColor() { return TColor(); }
    virtual TColor GetLinkColor() { return TColor(); }
    virtual TColor GetVisitedLinkColor() { return TColor(); }
    virtual TColor GetActiveLinkColor() { return TColor(); }
    virtual TColor GetBlinkColor() { return TColor(); }

    // Geometry, selection and search.
    virtual TSize GetSize() { return TSize(); }
    // Makes the element the current one: frames it, scrolls it into view, shows its description.
    virtual void Select();
    // Shows the caret where it stands, after the element moved; a text implements it.
    virtual void UpdateCaret() { }
    // Where the element's widest line ends when laid out unwrapped, plus 5; -1 for an element
    // other than a text, which has no such width.
    virtual int GetNaturalWidth() { return -1; }
    // Clears a text selection; does nothing while GetSelStart() == GetSelEnd() (ClearMarks
    // passes such an element over).
    virtual void ClearSelection() { }
    virtual void SetFrameRect(int left, int top, int right, int bottom) { frame_.Set(left, top, right, bottom); }
    virtual const TChRect& GetFrameRect() const { return frame_; }
    // Erases the frame unless the element is current, draws it when it is (current may be null).
    virtual void ShowSelection(TDC& dc, TStorageObject* current);
    // What ShowSelection(dc, nullptr) does to the element and those below it outside the move
    // mode, touching only the elements it changes: a frame shown is erased and a text selection
    // cleared, children first. (ShowSelection of an element other than a container does no more
    // than the base's.)
    virtual void ClearMarks(TDC& dc);
    // The move-mode form of ShowSelection: frames the drop target (target may be null).
    virtual void ShowMoveTarget(TDC& dc, TStorageObject* target);
    virtual TSOLayout* GetForm() const { return StoredForm(); }
    virtual void SetForm(TSOLayout* form) { StoreForm(form); }
    virtual bool IsCentered() { return centered_; }
    virtual void SetCentered(int centered) { centered_ = centered != 0; }
    virtual void Offset(int dx, int dy);
    // The first screen object's geometry; nothing when the element has none.
    virtual void MoveTo(int x, int y);
    virtual void MoveToPoint(const TPoint& point);
    virtual void SetPieceRect(const TRect& rect);
    virtual void SetPieceSize(int cx, int cy);
    virtual void SetPieceSizeTo(const TSize& size);
    // Find defaults: nothing is found; an empty text resets the resume index.
    virtual bool Find(const std::string& what, unsigned flags);
    virtual bool Replace(const std::string& what, const std::string& with, unsigned flags);
    virtual bool ReplaceAll(const std::string& what, const std::string& with, unsigned flags);
    virtual bool IsCenteredInherited();
    virtual bool IsInTable();
    virtual int GetCenterOffset() { return RareValue(&TRareParts::center_offset); }
    virtual void SetCenterOffset(int offset) { SetRareValue(&TRareParts::center_offset, offset); }
    virtual uint8_t GetNoFrame() { return no_frame_; }
    virtual void SetNoFrame(uint8_t flag) { no_frame_ = flag; }
    // The element's name from the string table put into format (one %s); empty for an element
    // without a name.
    virtual std::string GetDescription(std::string_view format);
    // The element's context menu at a point of the page (model/element_menu.h); nothing here.
    virtual void ShowContextMenu(const TPoint& point);
    virtual bool GetNextWord(std::string& buffer);
    virtual void ResetWordScan(int index) { SetWordScanIndex(index); }
    // Ends the spelling walk where it stands: the word it selected last is unmarked.
    virtual void EndWordScan() { }
    // Puts with over the word the spelling walk selected last, in the style of its first
    // character; the walk goes on after it.
    virtual void ReplaceScannedWord(const std::string& with) { (void)with; }
    virtual bool IsSelectionBold() { return false; }
    virtual bool IsSelectionItalic() { return false; }
    // True when ancestor is this element or one of its ancestors.
    virtual bool IsWithin(const TStorageObject* ancestor) const;

    // Typed casts: the element as the named class when it is one, else null. A caller includes
    // the named class's header.
    template <class T = TStorageObjectAnchor> static T* AsAnchor(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectEOL> static T* AsEOL(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectForm> static T* AsForm(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectHR> static T* AsHR(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectImage> static T* AsImage(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectInput> static T* AsInput(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectListItem> static T* AsListItem(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectList> static T* AsList(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectMain> static T* AsMain(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TStorageObjectText> static T* AsText(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TSOCell> static T* AsCell(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TSOTable> static T* AsTable(TStorageObject* e) { return dynamic_cast<T*>(e); }
    template <class T = TMOText> static T* AsMOText(TManipulationObject* m) { return dynamic_cast<T*>(m); }
    // The application object, through the view; null without one.
    virtual TEditorApp* GetApp() const;

    // Centre command and mouse events (modifier-key flags, page point; true when handled).
    virtual void ToggleCenter();
    virtual bool EvMouseMove(unsigned keys, const TPoint& point);
    virtual bool EvLButtonDblClk(unsigned keys, const TPoint& point);
    virtual bool EvLButtonDown(unsigned keys, const TPoint& point);
    virtual bool EvLButtonUp(unsigned keys, const TPoint& point);
    virtual bool EvRButtonDblClk(unsigned keys, const TPoint& point);
    virtual bool EvRButtonDown(unsigned keys, const TPoint& point);
    virtual bool EvRButtonUp(unsigned keys, const TPoint& point);

    // Text commands; the text block implements them.
    virtual void SetBlink() { }
    virtual void ClearBlink() { }
    virtual void MakeAddressBlock() { }
    virtual void FormatAllText() { }
    virtual void MakeNormalText() { }
    virtual void ToggleMonospace() { }
    virtual void ToggleIndent() { }
    virtual void SetBold() { }
    virtual void ClearBold() { }
    virtual void SetCode() { }
    virtual void ClearCode() { }
    virtual void SetDefinition() { }
    virtual void ClearDefinition() { }
    virtual void SetEmphasis() { }
    virtual void ClearEmphasis() { }
    virtual void SetTeletype() { }
    virtual void ClearTeletype() { }
    virtual void SetItalic() { }
    virtual void ClearItalic() { }
    virtual void SetKeyboard() { }
    virtual void ClearKeyboard() { }
    virtual void SetSample() { }
    virtual void ClearSample() { }
    virtual void SetStrong() { }
    virtual void ClearStrong() { }
    virtual void SetCitation() { }
    virtual void ClearCitation() { }
    virtual void SetUnderline() { }
    virtual void ClearUnderline() { }
    virtual void SetVariable() { }
    virtual void ClearVariable() { }
    virtual void SetFontSize() { }
    virtual void CommandSpareA() { }
    virtual void CommandSpareB() { }
    virtual void CombineStylesOn() { }
    virtual void CombineStylesOff() { }
    virtual void MakePlain() { }
    virtual void CreateAnchor() { }
    virtual void MakeParagraph() { }
    virtual void MakeHeading1() { }
    virtual void MakeHeading2() { }
    virtual void MakeHeading3() { }
    virtual void MakeHeading4() { }
    virtual void MakeHeading5() { }
    virtual void MakeHeading6() { }
    virtual void MakeHeadingPlain() { }
    virtual void ReservedA() { }
    virtual void ReservedB() { }
    virtual void ReservedC() { }
    virtual void ReservedD() { }

    // List commands; the list implements them.
    virtual void RenderUnordered() { }
    virtual void RenderOrdered() { }
    virtual void RenderDefinitionList() { }
    // Deletes the element embedded at the caret; the text block implements it.
    virtual void DeleteInlineElement() { }

    // Image commands; the image implements them, the text passes them to the image at its caret.
    virtual void AlignAbsBottom() { }
    virtual void AlignAbsMiddle() { }
    virtual void ImageLayout() { }
    virtual void ImageCommandA() { }
    virtual void AlignBaseline() { }
    virtual void AlignBottom() { }
    virtual void ChangeImage() { }
    virtual void ReplaceFromImageFolder() { }
    virtual void ReplaceFromImageFolderAlt() { }
    virtual void AlignLeft() { }
    virtual void AlignMiddle() { }
    virtual void AlignDefault() { }
    virtual void ImageFlagOn() { }
    virtual void ImageFlagOnAlt() { }
    virtual void AlignRight() { }
    virtual void AlignTextTop() { }
    virtual void AlignTop() { }
    virtual void ResizeImage() { }
    virtual void ImageCommandB() { }
    virtual void ReservedE() { }
    virtual void ReservedF() { }
    virtual void ReservedG() { }
    virtual void ReservedH() { }
    virtual void ReservedI() { }
    virtual void ReservedJ() { }
    virtual void ReservedK() { }

    // The remaining element commands.
    virtual void MakeDefinitionItem() { }
    virtual void MakeListItem() { }
    virtual void MakeDefinitionTerm() { }
    // Opens the element's properties dialog; true when done.
    virtual bool EditProperties() { return false; }
    virtual int ImageCommandC() { return 0; }
    virtual void Paste() { }
    virtual void Copy() { }
    virtual void Cut() { }
    // Keyboard navigation between elements (virtual-key code). modifiers are the modifier keys
    // held when the key went down (MK_SHIFT, MK_CONTROL, as in mouse events).
    virtual void EvKeyDown(unsigned key, unsigned modifiers);
    // A typed character (a Windows-1252 byte, 13 for Enter) with the modifiers held.
    virtual void EvChar(unsigned ch, unsigned modifiers) { (void)ch, (void)modifiers; }
    // Starts the move mode with this element.
    virtual void BeginMove();
    // Link commands: a warning that text or an image must be chosen first.
    virtual void CreateTarget();
    virtual void LinkWithinPage();
    virtual void LinkToPage();
    virtual void LinkToUrl();
    virtual void LinkToEmail();
    virtual void Unlink();

    // The place of an element embedded in a line of text. The image answers its align code (-1
    // not set, 0 none, 1 TOP, 2 MIDDLE, 3 BOTTOM, 4 LEFT, 5 RIGHT, 6 TEXTTOP, 7 ABSMIDDLE,
    // 8 BASELINE, 9 ABSBOTTOM) and keeps its right-float offset: for an image aligned RIGHT that
    // the line breaking floats to the right end of its line, the width of the floated images of
    // that line up to and including it, so that it stands at the line's right minus the offset.
    virtual int GetAlign() { return -1; }
    virtual int GetLineOffset() { return 0; }
    virtual void SetLineOffset(int offset) { (void)offset; }

    // Whether the page root shows a background picture (the selection frame saves the pixels
    // under it then); only the page root answers true.
    virtual bool GetShowBackground() { return false; }

protected:
    bool IsMoving() const;
    // Shows a text in the status bar.
    static void ShowStatusText(std::string_view text);
    // The name that GetDescription puts into its format; empty when the element has none.
    std::string DescriptionName();

    TSOLayout* parent_;
    TPageView* view_;
    // A container's current child, active container and child kept for Undelete (TSOLayout).
    struct TChildState {
        TStorageObject* current = nullptr;
        TSOLayout* active = nullptr;
        std::unique_ptr<TStorageObject> deleted;
        int deleted_index = 0;
        // The held child was the last child when it was deleted and nothing was added since: an
        // undelete of this container then brings it back too.
        bool emptied_by_delete = false;
    };
    // A text block's caret and selection (which lie between 0 and its last position; the
    // selection is half-open and may be stored in either order) and the range of the word last
    // handed to the thesaurus (empty when equal).
    struct TTextMarks {
        int sel_start = 0;
        int sel_end = 0;
        int caret = 0;
        int word_start = 0;
        int word_end = 0;
    };
    // What few elements have, made on first use: attributes kept as written, a container's child
    // state, the form an element lies in, a table's centring offset, where Find and the spelling
    // walk resume, and a text block's marks. Most elements only ever hold the defaults.
    struct TRareParts {
        std::string extra_attributes;
        TChildState child_state;
        TSOLayout* form = nullptr;
        int center_offset = 0;
        // The child at which Find and Replace resume; also the index of the current child (a
        // text: the position).
        int resume_index = 0;
        // Position of the spell-check word scan (containers: the child being scanned, -1 start
        // again).
        int word_scan_index = 0;
        TTextMarks marks;
    };
    TRareParts& Rare();
    // A field of the rare record, or its default while the element has none.
    template <class T> T RareValue(T TRareParts::*field) const { return rare_ ? rare_.get()->*field : T(); }
    // Stores a field of the rare record; a default value makes none.
    template <class T> void SetRareValue(T TRareParts::*field, T value)
    {
        if (rare_ || value != T())
            Rare().*field = value;
    }
    TSOLayout* StoredForm() const { return RareValue(&TRareParts::form); }
    void StoreForm(TSOLayout* form) { SetRareValue(&TRareParts::form, form); }
    int ResumeIndex() const { return RareValue(&TRareParts::resume_index); }
    void SetResumeIndex(int index) { SetRareValue(&TRareParts::resume_index, index); }
    int WordScanIndex() const { return RareValue(&TRareParts::word_scan_index); }
    void SetWordScanIndex(int index) { SetRareValue(&TRareParts::word_scan_index, index); }

    std::unique_ptr<TRareParts> rare_;
    TChildren children_;
    TPieces pieces_;
    TChRect frame_;
    uint8_t no_frame_ = 0;
    bool selected_ = false; // the element is the current one, its frame shown
    bool centered_ = false;

private:
    void ScrollIntoView();
};
