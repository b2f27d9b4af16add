// The editor view's keyboard, mouse and focus: keys and typed characters go to the current
// element, mouse messages to the top-level element under the pointer (in page coordinates), and a
// few keys are the view's own: page scrolling, deleting whole elements, ending move mode and
// Alt+Enter for properties. While a mouse tracker runs it alone hears keys, moves and releases.
#include <memory>
#include <vector>

#include "model/editor_app.h"
#include "platform/dc.h"
#include "platform/file_document.h"
#include "platform/scroll_bar.h"
#include "platform/virtual_keys.h"
#include "text/storage_object_text.h"
#include "view/window_view.h"

namespace {

// The cursor of the move mode (the application's cursor resource 2).
constexpr int MovingCursor = 2;

bool IsText(const TStorageObject* element)
{
    return element && element->GetKind() == ElementKind::Text;
}

} // namespace

TPoint zarnWindowView::PagePoint(const TPoint& client)
{
    // The scroll position counts units, not pixels. With a position of 5 and a unit of 10
    // vertically, client y 40 becomes page y 90. The client point (0, 0) therefore gives the
    // scroll offset itself, which RButtonDown uses for drawing.
    const TPoint scroll = GetScrollPos();
    const TSize unit = GetScrollUnit();
    return TPoint(client.x + scroll.x * unit.cx, client.y + scroll.y * unit.cy);
}

TStorageObject* zarnWindowView::KeyTarget()
{
    // The root's current child comes first, then the view's current element. Both may be null, so
    // callers have to test the result.
    if (TStorageObject* child = root_->GetCurrent())
        return child;
    return CurrentElement();
}

bool zarnWindowView::ToChildAt(const TPoint& page, const std::function<void(TStorageObject&)>& call)
{
    // A handler may change the page: the walk goes over a copy of the child list and stops at
    // the first hit.
    std::vector<TStorageObject*> children;
    for (const auto& child : root_->GetChildren())
        children.push_back(child.get());
    // Calls the handler at most once and does not touch the child afterwards, because the handler
    // may have removed it. False tells the caller that the point lies on no top-level element.
    for (TStorageObject* child : children) {
        if (child->HitTest(page)) {
            call(*child);
            return true;
        }
    }
    return false;
}

void zarnWindowView::RunRequestedDelete()
{
    // Key handlers call this after the target's own handler has returned, so an element whose
    // deletion was requested meanwhile is not destroyed while its code is still running.
    if (delete_requested_)
        CmDeleteElement();
}

void zarnWindowView::KeyDown(unsigned key, unsigned modifiers)
{
    // The count stays raised through the handler and the requested delete. Cases below must leave
    // by break, since a return would skip both the delete and the matching decrement.
    ++handling_;
    const bool ctrl = (modifiers & MK_CONTROL) != 0;
    const bool shift = (modifiers & MK_SHIFT) != 0;
    auto send = [&] {
        if (TStorageObject* target = KeyTarget())
            target->EvKeyDown(key, modifiers);
    };
    switch (key) {
    case VK_ESCAPE:
        // Escape ends a running move first and reaches the element only when there was none to
        // cancel. Replaying the last pointer position then sets the cursor that fits the element
        // under it, without waiting for the mouse to move.
        if (app_ && app_->CancelMove()) {
            ShowArrowCursor();
            MouseMove(0, last_pointer_);
        } else {
            send();
        }
        break;
    case VK_PRIOR:
        ScrollEvent(ctrl ? SB_HORZ : SB_VERT, ctrl ? SB_PAGELEFT : SB_PAGEUP);
        break;
    case VK_NEXT:
        ScrollEvent(ctrl ? SB_HORZ : SB_VERT, ctrl ? SB_PAGERIGHT : SB_PAGEDOWN);
        break;
    case VK_DELETE: {
        TStorageObject* current = CurrentElement();
        // Ctrl+Shift+Delete removes the whole element even when it is text. Plain Delete does so
        // only for other kinds; a text gets the key itself and deletes within its characters.
        if ((ctrl && shift) || (current && !IsText(current)))
            CmDeleteElement();
        else
            send();
        break;
    }
    default:
        send();
        break;
    }
    RunRequestedDelete();
    --handling_;
}

void zarnWindowView::SysKeyDown(unsigned key)
{
    if (key != VK_RETURN)
        return;
    // With no element to ask, Alt+Enter shows the properties of the page instead.
    if (TStorageObject* target = KeyTarget())
        target->EditProperties();
    else
        CmWebPageTitle();
}

void zarnWindowView::CharTyped(unsigned ch, unsigned modifiers)
{
    // Escape is fully handled as a key in KeyDown, so its character must not reach a text as typed
    // input.
    if (ch == VK_ESCAPE)
        return;
    ++handling_;
    const bool backspace = ch == VK_BACK;
    if (TStorageObject* child = root_->GetCurrent()) {
        // A character typed on something other than text needs a new text element to hold it.
        // Backspace makes none and goes to the element as it is.
        if (!IsText(child) && !backspace)
            InsertTextElement();
        // The current child is fetched again because the insertion may have changed it; the
        // pointer taken above could send the character to the wrong element.
        if (TStorageObject* target = root_->GetCurrent())
            target->EvChar(ch, modifiers);
    } else if (TStorageObject* current = CurrentElement()) {
        if (!IsText(current) && !backspace) {
            InsertTextElement();
            current = CurrentElement();
        }
        // Return in an element directly inside a list item starts the next item, while
        // Shift+Return goes to the element as an ordinary character. The parent is looked up after
        // the insertion, so it belongs to the element that is current now.
        const TSOLayout* parent = current ? current->GetParent() : nullptr;
        if (ch == VK_RETURN && parent && parent->GetKind() == ElementKind::ListItem && !(modifiers & MK_SHIFT))
            CmInsertListItem();
        else if (current)
            current->EvChar(ch, modifiers);
    }
    RunRequestedDelete();
    --handling_;
}

void zarnWindowView::MouseMove(unsigned keys, const TPoint& client)
{
    if (loading_)
        return;
    // Kept in client coordinates, so that a replay after cancelling a move goes through PagePoint
    // with the scroll position of that time.
    last_pointer_ = client;
    const TPoint page = PagePoint(client);
    const bool moving = app_ && app_->IsMoving();
    if (moving)
        SetCursor(MovingCursor);
    // The child always hears the move, but during move mode its own cursor is not asked for, or it
    // would replace the moving cursor. A cursor of 0 from the child means the arrow.
    const bool hit = ToChildAt(page, [&](TStorageObject& child) {
        child.EvMouseMove(keys, page);
        if (!moving) {
            const int cursor = child.GetCursorAt(page);
            SetCursor(cursor ? cursor : IDC_ARROW);
        }
    });
    if (hit)
        return;
    // Over no element there is no target for the move, and passing null tells the application so.
    if (moving) {
        app_->TrackMoveTarget(nullptr);
    } else {
        SetCursor(IDC_ARROW);
        ShowArrowCursor();
    }
}

bool zarnWindowView::LButtonDown(unsigned keys, const TPoint& client)
{
    const TPoint page = PagePoint(client);
    // The result decides in EvLButtonDown whether the window's base handling runs as well.
    if (ToChildAt(page, [&](TStorageObject& child) { child.EvLButtonDown(keys, page); }))
        return true;
    root_->Select();
    // A click on an empty page starts its first paragraph; when that fails the click ends here.
    return !root_->GetChildren().empty() || InsertTextElement();
}

void zarnWindowView::LButtonUp(unsigned keys, const TPoint& client)
{
    const TPoint page = PagePoint(client);
    // The handler may have ended a move or changed the page, so the cursor is worked out again at
    // the same point.
    if (ToChildAt(page, [&](TStorageObject& child) { child.EvLButtonUp(keys, page); })) {
        MouseMove(keys, client);
        return;
    }
    // Releasing on free space during a move drops the moved element on the page itself.
    if (app_ && app_->IsMoving()) {
        root_->MoveHere();
        ShowArrowCursor();
        MouseMove(keys, client);
    }
}

void zarnWindowView::LButtonDblClk(unsigned keys, const TPoint& client)
{
    const TPoint page = PagePoint(client);
    if (!ToChildAt(page, [&](TStorageObject& child) { child.EvLButtonDblClk(keys, page); }))
        CmWebPageTitle();
}

void zarnWindowView::RButtonDown(unsigned keys, const TPoint& client)
{
    const TPoint page = PagePoint(client);
    if (ToChildAt(page, [&](TStorageObject& child) { child.EvRButtonDown(keys, page); }))
        return;
    // Nothing is current any more.
    root_->SetCurrent(nullptr);
    root_->SetActiveLayout(root_.get());
    std::unique_ptr<TDC> dc = GetClientDC();
    // The window origin is shifted by the scroll offset so that drawing in page coordinates lands
    // where the user sees it. The old origin is put back before the device context goes.
    const TPoint scroll = PagePoint(TPoint());
    const TPoint origin = dc->SetWindowOrg(scroll);
    root_->ShowSelection(*dc, nullptr);
    dc->SetWindowOrg(origin);
}

void zarnWindowView::RButtonUp(unsigned keys, const TPoint& client)
{
    const TPoint page = PagePoint(client);
    ToChildAt(page, [&](TStorageObject& child) { child.EvRButtonUp(keys, page); });
}

void zarnWindowView::RButtonDblClk(unsigned keys, const TPoint& client)
{
    const TPoint page = PagePoint(client);
    ToChildAt(page, [&](TStorageObject& child) { child.EvRButtonDblClk(keys, page); });
}

void zarnWindowView::FocusGained()
{
    if (TStorageObject* current = CurrentElement())
        current->Select();
    else
        root_->Select();
    if (!root_->GetChildren().empty())
        return;
    // An empty page gets its first paragraph and is not counted as changed for it.
    InsertTextElement();
    // Both marks are cleared after the insertion, or any change it recorded would remain. Only an
    // empty page gets this far, so edits to a page with content keep their marks.
    dirty_ = 0;
    document_.SetDirty(false);
}

void zarnWindowView::FocusLost()
{
    HideCaret();
    DestroyCaret();
}

void zarnWindowView::CmDeleteSelection()
{
    // Goes the way of the Delete key without modifiers: a text deletes within itself, another
    // current element is removed whole.
    KeyDown(VK_DELETE, 0);
}

// The window's input handlers.

bool zarnWindowView::Tracked(const std::function<bool(TMouseTracker&)>& event)
{
    if (!tracker_)
        return false;
    // False from the tracker means it has finished, and it is released only once its call has
    // returned. The event that ends it still counts as used, so the view does not act on the same
    // release or key a second time.
    if (!event(*tracker_))
        tracker_.reset();
    return true;
}

void zarnWindowView::EvKeyDown(const TKeyEvent& event)
{
    TWindow::EvKeyDown(event);
    if (!Tracked([&](TMouseTracker& t) { return t.EvKeyDown(event.Key); }))
        KeyDown(event.Key, event.Modifiers);
}

void zarnWindowView::EvSysKeyDown(const TKeyEvent& event)
{
    TWindow::EvSysKeyDown(event);
    // Trackers are not offered this key; it is simply kept from the view while one runs.
    if (!tracker_)
        SysKeyDown(event.Key);
}

void zarnWindowView::EvChar(const TCharEvent& event)
{
    TWindow::EvChar(event);
    if (!tracker_)
        CharTyped(event.Char, event.Modifiers);
}

void zarnWindowView::EvMouseMove(const TMouseEvent& event)
{
    TWindow::EvMouseMove(event);
    if (!Tracked([&](TMouseTracker& t) { return t.EvMouseMove(event.Keys, event.Point); }))
        MouseMove(event.Keys, event.Point);
}

void zarnWindowView::EvLButtonDown(const TMouseEvent& event)
{
    // Here the view comes first and the base class follows only if the press was accepted, the
    // reverse of the other handlers. While a tracker runs, the press reaches neither.
    if (!tracker_ && LButtonDown(event.Keys, event.Point))
        TWindow::EvLButtonDown(event);
}

void zarnWindowView::EvLButtonUp(const TMouseEvent& event)
{
    TWindow::EvLButtonUp(event);
    if (!Tracked([&](TMouseTracker& t) { return t.EvButtonUp(event.Point); }))
        LButtonUp(event.Keys, event.Point);
}

void zarnWindowView::EvLButtonDblClk(const TMouseEvent& event)
{
    TWindow::EvLButtonDblClk(event);
    if (!tracker_)
        LButtonDblClk(event.Keys, event.Point);
}

void zarnWindowView::EvRButtonDown(const TMouseEvent& event)
{
    TWindow::EvRButtonDown(event);
    if (!tracker_)
        RButtonDown(event.Keys, event.Point);
}

void zarnWindowView::EvRButtonUp(const TMouseEvent& event)
{
    TWindow::EvRButtonUp(event);
    // A tracker hears the right button's release through the same call as the left one, so either
    // can end it.
    if (!Tracked([&](TMouseTracker& t) { return t.EvButtonUp(event.Point); }))
        RButtonUp(event.Keys, event.Point);
}

void zarnWindowView::EvRButtonDblClk(const TMouseEvent& event)
{
    TWindow::EvRButtonDblClk(event);
    if (!tracker_)
        RButtonDblClk(event.Keys, event.Point);
}

void zarnWindowView::EvSetFocus()
{
    TWindow::EvSetFocus();
    FocusGained();
}

void zarnWindowView::EvKillFocus()
{
    TWindow::EvKillFocus();
    FocusLost();
}
