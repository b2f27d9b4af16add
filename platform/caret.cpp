/*
 * Tracks whether a caret exists, where it is and how often it was hidden. Each accepted change
 * ends in Changed, which tells the installed backend; calls on a caret that does not exist are
 * dropped.
 */
#include "platform/caret.h"

#include "platform/backend.h"
#include "platform/window.h"

TCaret& Caret()
{
    static TCaret process;
    TWindow* focus = TWindow::Focus();
    return focus ? focus->GetCaret() : process;
}

void TCaret::Create(int width, int height)
{
    exists_ = true;
    // Starts at 1, so the first Show reveals it.
    hide_count_ = 1;
    size_ = TSize(width, height);
    position_ = TPoint();
    Changed();
}

void TCaret::Destroy()
{
    if (!exists_)
        return;
    exists_ = false;
    hide_count_ = 0;
    Changed();
}

void TCaret::SetPos(const TPoint& position)
{
    if (!exists_)
        return;
    position_ = position;
    Changed();
}

void TCaret::Hide()
{
    if (!exists_)
        return;
    ++hide_count_;
    Changed();
}

void TCaret::Show()
{
    // The count stops at 0: surplus Show calls cannot offset a later Hide.
    if (!exists_ || hide_count_ == 0)
        return;
    --hide_count_;
    Changed();
}

void TCaret::Changed()
{
    Backend().CaretChanged(*this);
}
