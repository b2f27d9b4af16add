#include "model/manipulation_object.h"

#include "model/editor_app.h"
#include "model/page_view.h"

TManipulationObject::TManipulationObject(TPageView* view, TStorageObject* owner) : view_(view), owner_(owner) { }

int TManipulationObject::GetCursor()
{
    TEditorApp* app = GetApp();
    return app && app->IsMoving() ? MoveCursorKeepId : ArrowCursorId;
}

TSOLayout* TManipulationObject::GetRoot() const
{
    return view_ ? view_->GetRoot() : nullptr;
}

void TManipulationObject::SetSize(int cx, int cy)
{
    rect_.right = rect_.left + cx;
    rect_.bottom = rect_.top + cy;
}

void TManipulationObject::Inflate(int dx, int dy)
{
    rect_.right += dx;
    rect_.bottom += dy;
}

void TManipulationObject::DrawScrollBars(TDC&, const TRect&, unsigned)
{
    // FIXME: the imitation scroll bars wait for the system arrow bitmaps of the drawing layer.
}

TEditorApp* TManipulationObject::GetApp() const
{
    return view_ ? view_->GetApp() : nullptr;
}
