// The mouse in a text block: a click places the caret, a drag selects, a double click selects a
// word or opens the link or element under the pointer, a click on an embedded element selects it,
// and a right click opens the context menu of the text or of the element under it. Also the small
// element operations a text replaces so that its caret stays in place.
#include "model/editor_app.h"
#include "text/mo_text.h"
#include "text/storage_object_text.h"

TStorageObjectText* DragText = nullptr;

namespace {

// The screen objects of a text: two spacers above and below the block, the two margin strips,
// then one line each.
constexpr size_t FirstStrip = 2;
constexpr size_t FirstLinePiece = 4;

constexpr unsigned LeftButton = 0x0001;

} // namespace

TMOText* TStorageObjectText::LineAtPoint(const TPoint& point)
{
    for (size_t i = FirstStrip; i < pieces_.size(); ++i) {
        if (pieces_[i]->Contains(point) && pieces_[i]->GetKind() == PieceKind::Text)
            return AsMOText(pieces_[i].get());
    }
    return nullptr;
}

bool TStorageObjectText::IsCurrentElement()
{
    TSOLayout* root = GetRoot();
    TSOLayout* active = root ? root->GetActiveLayout() : nullptr;
    return active && active->GetCurrent() == this;
}

bool TStorageObjectText::EvLButtonDown(unsigned keys, const TPoint& point)
{
    TTextMarks& marks = EditMarks();
    if (TSOLayout::EvLButtonDown(keys, point))
        return true;
    if (!IsCurrentElement())
        Select();
    DragText = this;
    if (marks.sel_start != marks.sel_end) {
        UnmarkRange(marks.sel_start, marks.sel_end);
        RepaintLines();
    }
    TMOText* line = LineAtPoint(point);
    if (!line)
        return true;
    marks.caret = marks.sel_start = marks.sel_end = line->PositionAtX(point.x, true);
    PlaceCaret();
    return true;
}

bool TStorageObjectText::EvMouseMove(unsigned keys, const TPoint& point)
{
    if (TEditorApp* app = GetApp())
        app->TrackMoveTarget(this);
    if (!(keys & LeftButton) || DragText != this)
        return true;
    TMOText* line = LineAtPoint(point);
    if (!line)
        return true;
    TTextMarks& marks = EditMarks();
    const int position = line->PositionAtX(point.x, true);
    if (position == marks.caret)
        return true;
    UnmarkRange(marks.sel_start, marks.sel_end);
    marks.caret = marks.sel_end = position;
    MarkRange(marks.sel_start, position);
    RepaintLines();
    PlaceCaret();
    return true;
}

bool TStorageObjectText::EvLButtonUp(unsigned keys, const TPoint& point)
{
    TTextMarks& marks = EditMarks();
    TStorageObject::EvLButtonUp(keys, point);
    if (DragText == this)
        DragText = nullptr;
    if (marks.sel_start != marks.sel_end)
        return false;
    for (size_t p = 0; p < GetCharData().size(); ++p) {
        TStorageObject* element = GetCharData()[p].element;
        if (!element || !element->HitTest(point))
            continue;
        Select();
        marks.caret = marks.sel_start = int(p);
        marks.sel_end = int(p) + 1;
        MarkRange(marks.sel_start, marks.sel_end);
        RepaintLines();
        PlaceCaret();
        return true;
    }
    return false;
}

bool TStorageObjectText::EvLButtonDblClk(unsigned keys, const TPoint& point)
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    if (marks.caret > 0 && IsSpace(static_cast<unsigned char>(GetString()[size_t(marks.caret)])))
        --marks.caret;
    const TCharData record = GetCharData()[size_t(marks.caret)];
    if (TStorageObject* anchor = record.anchor) {
        if (record.element) {
            UnmarkRange(marks.sel_start, marks.sel_end);
            marks.sel_start = marks.sel_end = marks.caret;
        }
        if (anchor->EditProperties())
            SetDirty();
        PlaceCaret();
    } else if (TStorageObject* element = record.element) {
        UnmarkRange(marks.sel_start, marks.sel_end);
        marks.sel_start = marks.sel_end = marks.caret;
        element->EvLButtonDblClk(keys, point);
        PlaceCaret();
    } else if (GetString().size() > 1) {
        SelectWordAtCaret();
        MarkRange(marks.sel_start, marks.sel_end);
        RepaintLines();
        marks.caret = marks.sel_end;
        PlaceCaret();
    }
    return true;
}

bool TStorageObjectText::EvRButtonDown(unsigned keys, const TPoint& point)
{
    TTextMarks& marks = EditMarks();
    if (TSOLayout* root = GetRoot())
        root->SetActiveLayout(parent_);
    if (parent_)
        parent_->SetCurrent(this);
    TPoint at = point;
    if (pieces_.size() > FirstLinePiece && pieces_.front()->Contains(at))
        at.y = pieces_[FirstLinePiece]->GetRect().top + 1;
    TMOText* line = LineAtPoint(at);
    if (!line) {
        Select();
        for (size_t i = FirstStrip; i < pieces_.size(); ++i) {
            if (pieces_[i]->Contains(at)) {
                ShowContextMenu(at);
                PlaceCaret();
                return true;
            }
        }
        PlaceCaret();
        return false;
    }
    const int position = line->PositionAtX(at.x, false);
    TStorageObject* element = GetCharData()[size_t(position)].element;
    if (!element || (IsCenteredInherited() && at.x < GetCenterOffset())) {
        ShowContextMenu(at);
        SetCaretPos(marks.caret, false);
        return true;
    }
    // The caret goes to the element first: a command chosen in its menu acts on the element at
    // the caret, which must be this one and not the one the caret stood at before.
    marks.caret = position;
    element->EvRButtonDown(keys, at);
    PlaceCaret();
    return true;
}

void TStorageObjectText::Select()
{
    TStorageObject::Select();
    PlaceCaret();
}

void TStorageObjectText::Refresh(bool erase)
{
    TStorageObject::Refresh(erase);
    if (IsCurrentElement())
        PlaceCaret();
}

void TStorageObjectText::ToggleCenter()
{
    TStorageObject::ToggleCenter();
    PlaceCaret();
}

int TStorageObjectText::GetCursorAt(const TPoint& point)
{
    for (const TCharData& record : GetCharData()) {
        if (record.element && record.element->HitTest(point))
            return record.element->GetCursorAt(point);
    }
    if (IsMoving())
        return TextMovingCursorId;
    return TStorageObject::GetCursorAt(point);
}

int TStorageObjectText::GetCursorInRect(const TRect& rect)
{
    if (IsMoving())
        return TextMovingCursorId;
    return TStorageObject::GetCursorInRect(rect);
}
