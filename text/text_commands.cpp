// The text block's block commands (kinds, headings, the kind bits and size deltas of its records),
// the image and form-field commands it passes to the element at its caret, and the embedding of a
// new element at the caret.
#include "model/process_flags.h"
#include "model/storage_object_anchor.h"
#include "model/storage_object_eol.h"
#include "model/storage_object_image.h"
#include "text/storage_object_text.h"

void TStorageObjectText::SetSizeDelta(int8_t delta)
{
    // The range ends at Length() + 1, so the record just behind the counted characters gets the
    // delta as well and does not keep the size of the old kind.
    store_.SetSizeDelta(0, Length() + 1, delta);
}

// Call this before kind_ changes, because the bits to clear are looked up from the old kind. Going
// from Indented to Paragraph clears the indent bits and sets none; with kind_ already changed, the
// indent bits would stay in the records.
void TStorageObjectText::SetBlockBits(uint32_t bits)
{
    const uint32_t old_bits = KindBits(kind_);
    store_.Restyle(0, Length() + 1, old_bits, bits);
}

// A paragraph or address block keeps its characters' size delta.
void TStorageObjectText::MakeParagraph()
{
    SetBlockBits(0);
    kind_ = TextKind::Paragraph;
    Relayout();
    PlaceCaret();
}

void TStorageObjectText::MakeAddressBlock()
{
    SetBlockBits(CharStyle::AddressBlock);
    kind_ = TextKind::Address;
    Relayout();
    PlaceCaret();
}

// A heading has no block bits: the old kind's bits are cleared and the look comes from the size
// delta. The heading kinds are consecutive numbers, so level 4 is Heading1 + 3.
void TStorageObjectText::MakeHeading(int kind)
{
    SetBlockBits(0);
    kind_ = uint8_t(kind);
    SetSizeDelta(KindSizeDelta(kind));
    Relayout();
    PlaceCaret();
}

void TStorageObjectText::FormatAllText() { MakeHeading(TextKind::Heading1); }
void TStorageObjectText::MakeHeading1() { MakeHeading(TextKind::Heading1); }
void TStorageObjectText::MakeHeading2() { MakeHeading(TextKind::Heading1 + 1); }
void TStorageObjectText::MakeHeading3() { MakeHeading(TextKind::Heading1 + 2); }
void TStorageObjectText::MakeHeading4() { MakeHeading(TextKind::Heading1 + 3); }
void TStorageObjectText::MakeHeading5() { MakeHeading(TextKind::Heading1 + 4); }
void TStorageObjectText::MakeHeading6() { MakeHeading(TextKind::Heading6); }

// The kind bits of the block go too, so that a block that was no heading does not keep the look
// of its old kind in a paragraph.
void TStorageObjectText::MakeHeadingPlain()
{
    // Unlike MakeNormalText, this also runs on a paragraph, whose size delta it resets, and it
    // ends in Paragraph even inside a list item.
    SetBlockBits(0);
    kind_ = TextKind::Paragraph;
    SetSizeDelta(0);
    Relayout();
    PlaceCaret();
}

namespace {

// The records are read-only here, but the line breaks they point to are changed. Characters that
// are no line break are passed over.
void SetLineBreakClear(const TCharRecords& records, int code)
{
    for (const TCharData& r : records) {
        if (auto* eol = TStorageObject::AsEOL(r.element))
            eol->SetClear(code);
    }
}

} // namespace

void TStorageObjectText::MakeNormalText()
{
    // A paragraph leaves here untouched, so a size delta kept by MakeParagraph survives this
    // command.
    if (kind_ == TextKind::Paragraph)
        return;
    // Newlines of preformatted text are written as BR tags again.
    if (kind_ == TextKind::Preformatted)
        SetLineBreakClear(GetCharData(), ClearCode::None);
    SetBlockBits(0);
    // Text directly in a list item becomes Bare; elsewhere, or without a parent, it becomes a
    // paragraph.
    kind_ = parent_ && parent_->GetKind() == ElementKind::ListItem ? TextKind::Bare : TextKind::Paragraph;
    SetSizeDelta(0);
    Relayout();
    PlaceCaret();
}

// The second call does not bring back the kind before the first: a level 2 heading made monospace
// and toggled again ends as a paragraph, or as Bare text in a list item.
void TStorageObjectText::ToggleMonospace()
{
    if (kind_ == TextKind::Preformatted) {
        MakeNormalText();
        return;
    }
    SetSizeDelta(0);
    SetLineBreakClear(GetCharData(), ClearCode::Newline);
    SetBlockBits(CharStyle::PreformattedBlock);
    kind_ = TextKind::Preformatted;
    Relayout();
    PlaceCaret();
}

// Works like ToggleMonospace, with MakeNormalText as the way back, but leaves the line breaks'
// clear codes alone when indenting.
void TStorageObjectText::ToggleIndent()
{
    if (kind_ == TextKind::Indented) {
        MakeNormalText();
        return;
    }
    SetSizeDelta(0);
    SetBlockBits(CharStyle::IndentedBlock);
    kind_ = TextKind::Indented;
    Relayout();
    PlaceCaret();
}

// The caret is checked against the records here because callers such as PassToImage do not run
// KeepInRange first. A plain character gives null, just as a caret out of range does.
TStorageObject* TStorageObjectText::ElementAtCaret()
{
    const TTextMarks& marks = Marks();
    return marks.caret >= 0 && marks.caret < int(GetCharData().size()) ? GetCharData()[size_t(marks.caret)].element : nullptr;
}

// The command runs for an image alone. With always set, the caret is placed again for other
// elements too, but without an element at the caret nothing happens at all.
void TStorageObjectText::PassToImage(void (TStorageObject::*command)(), bool always)
{
    TStorageObject* element = ElementAtCaret();
    if (!element)
        return;
    const bool image = element->GetKind() == ElementKind::Image;
    if (image)
        (element->*command)();
    if (image || always)
        PlaceCaret();
}

void TStorageObjectText::AlignAbsBottom() { PassToImage(&TStorageObject::AlignAbsBottom); }
void TStorageObjectText::AlignAbsMiddle() { PassToImage(&TStorageObject::AlignAbsMiddle); }
void TStorageObjectText::ImageLayout() { PassToImage(&TStorageObject::ImageLayout); }
void TStorageObjectText::ImageCommandA() { PassToImage(&TStorageObject::ImageCommandA); }
void TStorageObjectText::AlignBaseline() { PassToImage(&TStorageObject::AlignBaseline); }
void TStorageObjectText::AlignBottom() { PassToImage(&TStorageObject::AlignBottom); }
void TStorageObjectText::ReplaceFromImageFolder() { PassToImage(&TStorageObject::ReplaceFromImageFolder, true); }
void TStorageObjectText::ReplaceFromImageFolderAlt() { PassToImage(&TStorageObject::ReplaceFromImageFolderAlt, true); }
void TStorageObjectText::AlignLeft() { PassToImage(&TStorageObject::AlignLeft); }
void TStorageObjectText::AlignMiddle() { PassToImage(&TStorageObject::AlignMiddle); }
void TStorageObjectText::AlignDefault() { PassToImage(&TStorageObject::AlignDefault); }
void TStorageObjectText::ImageFlagOn() { PassToImage(&TStorageObject::ImageFlagOn); }
void TStorageObjectText::ImageFlagOnAlt() { PassToImage(&TStorageObject::ImageFlagOnAlt); }
void TStorageObjectText::AlignRight() { PassToImage(&TStorageObject::AlignRight); }
void TStorageObjectText::AlignTextTop() { PassToImage(&TStorageObject::AlignTextTop); }
void TStorageObjectText::AlignTop() { PassToImage(&TStorageObject::AlignTop); }
void TStorageObjectText::ResizeImage() { PassToImage(&TStorageObject::ResizeImage); }
void TStorageObjectText::ImageCommandB() { PassToImage(&TStorageObject::ImageCommandB); }

// One command serves two kinds of element: an image is changed, a form field opens its properties.
// A line break gets neither, just the caret placed again.
void TStorageObjectText::ChangeImage()
{
    TStorageObject* element = ElementAtCaret();
    if (!element)
        return;
    if (element->GetKind() == ElementKind::Image)
        element->ChangeImage();
    else if (element->GetKind() == ElementKind::FormField)
        element->EditProperties();
    PlaceCaret();
}

int TStorageObjectText::ImageCommandC()
{
    TStorageObject* element = ElementAtCaret();
    if (!element)
        return 0;
    // The cast keeps the low byte, so the answer lies between 0 and 255; 0 also stands for no
    // image at the caret.
    const int answer = element->GetKind() == ElementKind::Image ? uint8_t(element->ImageCommandC()) : 0;
    PlaceCaret();
    return answer;
}

// Ownership depends on the outcome. On success the child moves into the text and the caller's
// pointer is left empty. On refusal, which includes a null child, it stays with the caller unless
// deleteIfCancelled destroys it.
bool TStorageObjectText::InsertChild(std::unique_ptr<TStorageObject>& child, bool redraw, bool deleteIfCancelled)
{
    TTextMarks& marks = EditMarks();
    const int kind = child ? child->GetKind() : -1;
    if (kind != ElementKind::Image && kind != ElementKind::FormField) {
        if (deleteIfCancelled)
            child.reset();
        return false;
    }
    // A selection kept while the element was chosen gives way to the caret after the element: its
    // marks go with it.
    UnmarkRange(marks.sel_start, marks.sel_end);

    KeepInRange();
    // The record is copied before the new character goes in, while the caret still points at the
    // character whose style it takes. Its anchor is set when the caret stands inside a link, not
    // at its edge.
    const TCharData record = InsertionRecord();
    TStorageObject* element = EmbedElement(marks.caret, std::move(child), record);
    if (TStorageObject* anchor = record.anchor) {
        if (auto* image = AsImage(element)) {
            auto* link = AsAnchor(anchor);
            // An image inside a named anchor is flagged as a target, inside one without a name as
            // a link.
            image->SetImageFlagA(link && !link->GetName().empty() ? ImageAnchor::Target : ImageAnchor::Link);
        }
    }

    if (redraw)
        Relayout();
    // An element takes one character position: embedded at 5, it leaves the caret at 6 with an
    // empty selection.
    marks.caret = marks.sel_start = marks.sel_end = marks.caret + 1;
    PlaceCaret();
    return true;
}

// Does nothing while InsertionFlag is set, so the selection outlasts the choice of an element to
// insert. Otherwise the caret goes back to 0 together with the selection; with no selection it
// stays where it is.
void TStorageObjectText::ClearSelection()
{
    if (Marks().sel_start == Marks().sel_end || InsertionFlag)
        return;
    TTextMarks& marks = EditMarks();
    UnmarkRange(marks.sel_start, marks.sel_end);
    marks.caret = marks.sel_start = marks.sel_end = 0;
    RepaintLines();
}
