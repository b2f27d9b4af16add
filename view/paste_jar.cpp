// The clipboard exchange of the text blocks (see paste_jar.h).
#include "view/paste_jar.h"

#include "model/page_view.h"
#include "model/storage_object_eol.h"
#include "model/storage_object_image.h"
#include "platform/clipboard.h"
#include "text/storage_object_text.h"

// Walks text and records in step, stopping at the shorter, and adds one character to copied_ and
// one entry to kept_ in each round. Restore depends on that pairing, since it reads kept_[i] for
// every index of copied_.
bool TPasteJar::Copy(std::string_view text, std::span<const TCharData> records)
{
    Clear();
    std::string shown;
    for (size_t i = 0; i < text.size() && i < records.size(); ++i) {
        const TCharData& record = records[i];
        TKept kept;
        kept.sizeCode = record.sizeCode;
        // The selection mark belongs to the source block, so it is dropped here and pasted
        // characters do not arrive selected.
        kept.styleFlags = record.styleFlags & ~CharStyle::Selected;
        char c = text[i];
        // The jar's copies are made with a null view. Restore copies them again for the view of
        // the block pasted into.
        if (const auto* image = dynamic_cast<const TStorageObjectImage*>(record.element))
            kept.element = std::make_unique<TStorageObjectImage>(*image, nullptr);
        else if (const auto* eol = dynamic_cast<const TStorageObjectEOL*>(record.element))
            kept.element = std::make_unique<TStorageObjectEOL>(*eol, nullptr);
        // An embedded image or form field shows as a blank; a form field is not copied at all.
        if (c == TextChar::Embedded)
            c = ' ';
        copied_ += c;
        // The two strings differ only at line breaks: copied_ keeps TextChar::LineBreak for the
        // comparison in Paste, while shown has a line feed for other programs.
        shown += c == TextChar::LineBreak ? '\n' : c;
        kept_.push_back(std::move(kept));
    }
    SetClipboard(copied_, shown);
    return true;
}

void TPasteJar::Clear()
{
    copied_.clear();
    kept_.clear();
}

bool TPasteJar::CanPaste()
{
    return ClipboardHasText();
}

std::optional<TPastedText> TPasteJar::Paste(const TCharData& insertion, TStorageObjectText& block)
{
    // What the jar kept belongs to the clipboard only while the program's format still holds the
    // characters of that copy; anything else came from another copy or another program.
    if (GetClipboardHtml() != copied_)
        Clear();
    const std::optional<std::string> text = GetClipboardText();
    if (!text)
        return std::nullopt;
    // Kept entries at this point mean that the comparison above succeeded, because Clear would
    // have emptied them.
    if (!kept_.empty())
        return Restore(insertion, block);

    TPastedText pasted;
    for (size_t i = 0; i < text->size(); ++i) {
        char c = (*text)[i];
        TCharData record = insertion;
        if (c == '\r' || c == '\n') {
            // Skips the line feed of a pair, so "a\r\nb" gives three characters (a, one break, b)
            // and not four.
            if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n')
                ++i;
            c = TextChar::LineBreak;
            pasted.elements.push_back(std::make_unique<TStorageObjectEOL>(&block, block.GetView()));
            // The record only points at the element, which pasted.elements owns. The pointer stays
            // valid when the vector grows, because only the unique_ptr moves.
            record.element = pasted.elements.back().get();
        } else if (static_cast<unsigned char>(c) < 32) {
            // The cast in the test keeps characters from 128 up, negative where char is signed,
            // from being taken for control characters.
            c = ' ';
        }
        pasted.text += c;
        pasted.records.push_back(record);
    }
    if (pasted.text.empty())
        return std::nullopt;
    return pasted;
}

// Builds new elements from the jar's entries and leaves the jar as it was, so one copy can be
// pasted repeatedly.
std::optional<TPastedText> TPasteJar::Restore(const TCharData& insertion, TStorageObjectText& block)
{
    TPageView* view = block.GetView();
    // Set again below once a counter is pasted, so a second counter in the same copy is dropped
    // too. Without a view no counter is dropped.
    bool has_counter = view && view->GetCounterCount() > 0;
    TPastedText pasted;
    for (size_t i = 0; i < copied_.size(); ++i) {
        const TKept& kept = kept_[i];
        char c = copied_[i];
        // The copied block's kind bits give way to those of the block pasted into.
        TCharData record(nullptr, nullptr, kept.sizeCode, insertion.sizeDelta,
                         (kept.styleFlags & ~CharStyle::BlockBits) | (insertion.styleFlags & CharStyle::BlockBits));
        std::unique_ptr<TStorageObject> element;
        if (const auto* image = dynamic_cast<const TStorageObjectImage*>(kept.element.get())) {
            // A page has one hit counter at most.
            if (image->IsCounter() && has_counter)
                continue;
            auto copy = std::make_unique<TStorageObjectImage>(*image, view);
            copy->SetImageFlagA(ImageAnchor::None);
            if (copy->IsCounter() && view) {
                view->AddCounter();
                has_counter = true;
            }
            element = std::move(copy);
            // Copy stored a blank for the image; the placeholder returns here so that character
            // and element match. A form field has no kept element and stays a blank.
            c = TextChar::Embedded;
        } else if (const auto* eol = dynamic_cast<const TStorageObjectEOL*>(kept.element.get())) {
            element = std::make_unique<TStorageObjectEOL>(*eol, view);
            c = TextChar::LineBreak;
        }
        if (element) {
            element->SetParent(&block);
            record.element = element.get();
            pasted.elements.push_back(std::move(element));
        }
        pasted.text += c;
        pasted.records.push_back(record);
    }
    // Reached with no text when, for example, the copy was a lone counter and the page already has
    // one.
    if (pasted.text.empty())
        return std::nullopt;
    return pasted;
}
