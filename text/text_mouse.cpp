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
    if (TSOLayout::EvLButtonDown(keys, point))
        return true;
    if (!IsCurrentElement())
        Select();
    DragText = this;
    if (sel_start_ != sel_end_) {
        UnmarkRange(sel_start_, sel_end_);
        RepaintLines();
    }
    TMOText* line = LineAtPoint(point);
    if (!line)
        return true;
    caret_ = sel_start_ = sel_end_ = line->PositionAtX(point.x, true);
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
    const int position = line->PositionAtX(point.x, true);
    if (position == caret_)
        return true;
    UnmarkRange(sel_start_, sel_end_);
    caret_ = sel_end_ = position;
    MarkRange(sel_start_, position);
    RepaintLines();
    PlaceCaret();
    return true;
}

bool TStorageObjectText::EvLButtonUp(unsigned keys, const TPoint& point)
{
    TStorageObject::EvLButtonUp(keys, point);
    if (DragText == this)
        DragText = nullptr;
    if (sel_start_ != sel_end_)
        return false;
    for (size_t p = 0; p < GetCharData().size(); ++p) {
        TStorageObject* element = GetCharData()[p].element;
        if (!element || !element->HitTest(point))
            continue;
        Select();
        caret_ = sel_start_ = int(p);
        sel_end_ = int(p) + 1;
        MarkRange(sel_start_, sel_end_);
        RepaintLines();
        PlaceCaret();
        return true;
    }
    return false;
}

bool TStorageObjectText::EvLButtonDblClk(unsigned keys, const TPoint& point)
{
    KeepInRange();
    if (caret_ > 0 && IsSpace(static_cast<unsigned char>(GetString()[size_t(caret_)])))
        --caret_;
    const TCharData record = GetCharData()[size_t(caret_)];
    if (TStorageObject* anchor = record.anchor) {
        if (record.element) {
            UnmarkRange(sel_start_, sel_end_);
            sel_start_ = sel_end_ = caret_;
        }
        if (anchor->EditProperties())
            SetDirty();
        PlaceCaret();
    } else if (TStorageObject* element = record.element) {
        UnmarkRange(sel_start_, sel_end_);
        sel_start_ = sel_end_ = caret_;
        element->EvLButtonDblClk(keys, point);
        PlaceCaret();
    } else if (GetString().size() > 1) {
        SelectWordAtCaret();
        MarkRange(sel_start_, sel_end_);
        RepaintLines();
        caret_ = sel_end_;
        PlaceCaret();
    }
    return true;
}

bool TStorageObjectText::EvRButtonDown(unsigned keys, const TPoint& point)
{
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
        SetCaretPos(caret_, false);
        return true;
    }
    // The caret goes to the element first: a command chosen in its menu acts on the element at
    // the caret, which must be this one and not the one the caret stood at before.
    caret_ = position;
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
