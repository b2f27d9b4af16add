// The text block: one paragraph-like element of a page, a string of characters with one style record
// per character, the elements embedded in its characters and the links over runs of them, and its
// HTML and plain-text writers.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "model/so_layout.h"
#include "text/char_data.h"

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
// array, and are owned by it: each is deleted once, with the text. Caret and selection lie between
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

    int GetSelStart() override { return sel_start_; }
    int GetSelEnd() override { return sel_end_; }

    // The opening (which = 1) or closing (which = 2) tag of the block kind; answers the column.
    int WriteBlockTag(std::ostream& os, int& column, int which);

    int GetStyle() override { return kind_; }
    // Changes the kind without laying out again; the records keep their bits and deltas.
    void SetStyle(int kind) { kind_ = kind; }
    // The characters and their records, which callers change in step with each other.
    std::string& GetString() { return text_; }
    std::vector<TCharData>& GetCharData() { return records_; }
    int GetCaretPos() const { return caret_; }
    // Set and clear the selection mark of the records start to end - 1 (in either order), never
    // on the trailing blank.
    void MarkRange(int start, int end);
    void UnmarkRange(int start, int end);
    // Paints the block's lines again now, so that marks show at once.
    void RepaintLines();
    bool GetCombineStyles() const { return combine_styles_ != 0; }

    // The kind bit every record of a block of the kind carries, and the size delta it gets.
    static uint32_t KindBits(int kind);
    static int8_t KindSizeDelta(int kind);

private:
    int WriteRaw(std::ostream& os, const std::string& folder, int& column);
    // Whether bytes from 161 up are written as entity references: "Use ISO Set", unless the page's
    // bytes are UTF-8, which must reach the file as they are.
    bool UseEntities();

    int kind_;
    std::string text_;
    std::vector<TCharData> records_;
    int sel_start_ = 0;
    int sel_end_ = 0;
    int caret_ = 0;
    uint8_t combine_styles_ = 0; // 1: style commands add to the styles of a character
};
