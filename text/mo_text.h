// The screen object of one line of a text block: a rectangle as wide as the block and as high as
// the line, and the range of character positions the line shows. It paints its characters in runs
// of one style with the fonts of the font cache, lets the embedded elements paint themselves at
// the pen, shows links in the page's link or target colour and selected characters inverted, finds
// the character under an x and places the caret before a position. Painting, hit testing and the
// caret walk the characters with the same widths as the line breaking, so they agree to the pixel.
//
// The owner text, its string and its records are the owner's; the owner outlives its lines.
#pragma once

#include <string>
#include <vector>

#include "model/manipulation_object.h"
#include "text/char_data.h"
#include "text/text_store.h"

class TStorageObjectText;

// The text cursor (the I-beam).
inline constexpr int IBeamCursorId = 32513;

// An image that the line breaking floated to the right end of its line: painting, hit testing and
// the caret place it at the line's right minus its right-float offset, and it takes no room.
bool IsFloatedImage(TStorageObject* element);

class TMOText : public TManipulationObject {
public:
    TMOText(TStorageObjectText* owner, int start, int end);
    ~TMOText() override = default;

    void Paint(TDC& dc) override;
    void PaintForPrinter(TDC& dc) override { (void)dc; }
    int GetKind() const override { return PieceKind::Text; }
    int GetCursor() override { return IBeamCursorId; }
    int GetBaseline() const override { return baseline_; }
    void SetBaseline(int baseline) override { baseline_ = baseline; }
    // The ascent plus external leading of the font of the view's window, the font that Measure
    // and MeasureHeight measure with.
    int GetAscent() const override;
    int GetXOffset() const override { return x_offset_; }
    void SetXOffset(int offset) override { x_offset_ = offset; }
    // The rectangle's size; the line breaking sets it, nothing is measured.
    TSize GetSize() override { return rect_.Size(); }
    // Measures the characters in the default font of the view's window.
    void Measure() override;

    const std::string& GetString() const;
    int GetStart() const { return start_; }
    void SetStart(int position) { start_ = position; }
    int GetEnd() const { return end_; }
    void SetEnd(int position) { end_ = position; }
    void SetRange(int start, int end)
    {
        start_ = start;
        end_ = end;
    }
    void ShiftRange(int delta)
    {
        start_ += delta;
        end_ += delta;
    }
    const TCharRecords& GetCharData() const;
    // The height of the default font of the view's window: sets the bottom; answers external
    // leading + text height.
    int MeasureHeight();
    int TextQuery() { return 0; }
    // The position of the character under a page x; with round, the next position when x lies
    // right of the character's middle (not past the line's last character). The line's end when
    // x lies right of every character.
    int PositionAtX(int x, bool round);
    // Places the caret of the process before the position, scrolling the view to show it, and
    // answers the caret's point in page coordinates.
    TPoint PointAtPosition(int position);
    bool HoldsPosition(int position) const { return start_ <= position && position <= end_; }
    // Draws the characters start to end - 1 at the pen, white on black when marked.
    void DrawRun(TDC& dc, int end, int start, bool marked);

private:
    // The x where the line's first character stands.
    int StartX();
    // The width of the character or element at a position, as the line breaking measured it,
    // with the position's font current.
    int AdvanceAt(int position);

    // The owner, a text block.
    TStorageObjectText* OwnerText() const;

    int start_;
    int end_;  // included
    // A page has a line object for every line of its text, so a line keeps only what differs
    // from line to line: the ascent of the view's font is asked for when it is needed.
    int x_offset_ = 0; // added to x when the owner is centred
    int baseline_ = 0; // y of the text baseline inside the line
};

// Destroys the caret of the process.
void DestroyTextCaret();
