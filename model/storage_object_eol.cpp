/*
 * Writes a line break of a text block as a newline or a BR tag and shows it on screen as a
 * paragraph mark. TStorageObjectEOL holds the clear code and owns one TMOEOL piece, which it moves
 * to the device context's pen and then asks to paint itself. The pen is therefore both input and
 * output of painting: it says where the mark goes and is left behind the mark for whatever is
 * drawn next on the line.
 */
#include "model/storage_object_eol.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/page_view.h"
#include "model/so_layout.h"
#include "platform/brush.h"
#include "platform/dc.h"
#include "platform/pen.h"
#include "platform/system_metrics.h"

namespace {

// The block kind of preformatted text (TSOLayout::GetStyle of a text block).
constexpr int PreformattedKind = 3;

std::string_view ClearValue(int code)
{
    switch (code) {
    case ClearCode::Left: return "LEFT";
    case ClearCode::Right: return "RIGHT";
    case ClearCode::All: return "ALL";
    // None, Newline and unknown codes give an empty value, which makes WriteHtml leave the CLEAR
    // attribute out.
    default: return {};
    }
}

}

TStorageObjectEOL::TStorageObjectEOL(TSOLayout* text, TPageView* view) : TStorageObject(text, view)
{
    AddPiece(std::make_unique<TMOEOL>(this));
    if (InPreformattedText())
        clear_ = ClearCode::Newline;
}

TStorageObjectEOL::TStorageObjectEOL(const TStorageObjectEOL& other, TPageView* view)
    : TStorageObject(nullptr, view), clear_(other.clear_)
{
    // With no parent there is no text style to ask, so the code is copied as it is. A copied
    // Newline is written as BR for as long as it has no preformatted parent.
    AddPiece(std::make_unique<TMOEOL>(this));
}

bool TStorageObjectEOL::InPreformattedText() const
{
    return parent_ && parent_->GetStyle() == PreformattedKind;
}

int TStorageObjectEOL::WriteHtml(std::ostream& os, const std::string&, int& column)
{
    TPageOut out(os);
    if (clear_ == ClearCode::Newline && InPreformattedText()) {
        out += '\n';
        column = 0;
        return column;
    }
    // A newline whose text is no longer preformatted is a plain BR.
    out += "<BR";
    // The 4 covers "<BR" and the ">" written at the end.
    column += 4;
    std::string_view value = ClearValue(clear_);
    if (!value.empty()) {
        out += " CLEAR = \"";
        out += value;
        out += '"';
        // The 11 is the 10 characters of the attribute up to its opening quote and the closing
        // quote. With LEFT the whole tag comes to 4 + 11 + 4 = 19 columns.
        column += 11 + int(value.size());
    }
    if (!ExtraAttributes().empty()) {
        out += ' ';
        ++column;
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += '>';
    return column;
}

void TStorageObjectEOL::Paint(TDC& dc, const TRect& line)
{
    if (pieces_.empty())
        return;
    // The pen stands where the line's painting has reached, in the same page coordinates as the
    // line: the mark's screen object goes there, so it lies where the mark is drawn.
    pieces_.front()->MoveTo(dc.GetCurrentPosition().x, line.top);
    pieces_.front()->Paint(dc);
}

bool TStorageObjectEOL::EvLButtonDblClk(unsigned, const TPoint&)
{
    EditProperties();
    return true;
}

bool TStorageObjectEOL::EvLButtonDown(unsigned, const TPoint&)
{
    // A copy without a parent ignores the click but still reports it as handled.
    if (parent_) {
        parent_->Select();
        parent_->SetCurrent(this);
    }
    return true;
}

bool TStorageObjectEOL::EvRButtonDown(unsigned keys, const TPoint& point)
{
    return EvLButtonDown(keys, point);
}

TMOEOL::TMOEOL(TStorageObjectEOL* eol) : TMeasuredPiece(eol) { }

TSize TMOEOL::GetSize()
{
    if (needs_measuring_)
        Measure();
    return TManipulationObject::GetSize();
}

void TMOEOL::Measure()
{
    needs_measuring_ = false;
    rect_.right = rect_.left + 35;
    // The height can grow here but not shrink: with top 100, a bottom of 105 becomes 115 and one
    // of 130 stays.
    rect_.bottom = std::max(rect_.bottom, rect_.top + 15);
}

void TMOEOL::Paint(TDC& dc)
{
    // Called for its measuring, not its result: rect_ must be up to date because its right edge
    // and width are used below.
    GetSize();
    if (dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER)
        return;
    const TPoint pen = dc.GetCurrentPosition();
    const int top = rect_.top;
    // The mark's outline, from the pen position and the object's top.
    static constexpr TPoint shape[] = { { 5, 7 }, { 9, 3 }, { 9, 7 }, { 20, 7 }, { 20, 2 },
                                        { 22, 2 }, { 22, 9 }, { 9, 9 }, { 9, 12 }, { 5, 8 } };
    TPoint points[std::size(shape)];
    // No point passes the right edge of the piece. With the pen at 100 and the edge at 115, the
    // points at offset 20 and 22 both land on 115.
    for (size_t i = 0; i < std::size(shape); ++i)
        points[i] = { std::min(pen.x + shape[i].x, rect_.right), top + shape[i].y };

    TSOLayout* root = GetRoot();
    const TPen old_pen = dc.GetCurrentPen();
    const TBrush old_brush = dc.GetCurrentBrush();
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectObject(TBrush(root ? root->GetTextColor() : TColor::Black));
    dc.Polygon(points, int(std::size(points)));
    dc.MoveTo(pen.x + rect_.Width(), pen.y);
    dc.SelectObject(old_pen);
    dc.SelectObject(old_brush);
}
