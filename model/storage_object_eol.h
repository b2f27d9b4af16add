// A forced line break inside a text block: the BR tag with its CLEAR attribute, or a newline of
// preformatted text. The text holds it as the element of one character 13, is its parent and owns
// it; it is none of the text's children. Its screen object TMOEOL shows a paragraph mark at the
// end of the line.
#pragma once

#include "model/manipulation_object.h"
#include "model/storage_object.h"

// The clear codes of a line break (TStorageObjectEOL::GetClear).
namespace ClearCode {
inline constexpr int None = -1;   // no CLEAR attribute
inline constexpr int Newline = 0; // a newline of preformatted text
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int All = 3;
} // namespace ClearCode

class TStorageObjectEOL : public TStorageObject {
public:
    // A line break of the text; one made in preformatted text is a newline.
    TStorageObjectEOL(TSOLayout* text, TPageView* view);
    // A copy of another line break (its clear code) with no parent yet, for the clipboard.
    TStorageObjectEOL(const TStorageObjectEOL& other, TPageView* view);

    int GetKind() const override { return ElementKind::LineBreak; }
    // A newline inside preformatted text, else the BR tag. Answers the column, also left there.
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    // The text lays its line breaks out.
    void Format(int, int) override { }
    // Paints the mark at the device context's pen, in the line whose rectangle is line.
    void Paint(TDC& dc, const TRect& line) override;
    bool EvLButtonDblClk(unsigned keys, const TPoint& point) override;
    // Both make the text current, with the line break as its current child.
    bool EvLButtonDown(unsigned keys, const TPoint& point) override;
    bool EvRButtonDown(unsigned keys, const TPoint& point) override;
    // A line break has no properties to edit.
    bool EditProperties() override { return true; }

    int GetClear() const { return clear_; }
    void SetClear(int code) { clear_ = code; }

private:
    bool InPreformattedText() const;

    int clear_ = ClearCode::None;
};

// The paragraph mark of a line break. The text's layout makes it 22 pixels wide and as high as
// its line.
class TMOEOL : public TMeasuredPiece {
public:
    explicit TMOEOL(TStorageObjectEOL* eol);

    // The mark in the page's text colour at the pen position, which moves past the mark; nothing
    // on a printer.
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::LineBreak; }
    // Measures first when the size is out of date.
    TSize GetSize() override;
    // 35 pixels wide and at least 15 high.
    void Measure() override;
};
