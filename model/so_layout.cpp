/*
 * Routes work to the children that a container owns: mouse points go to the first child hit,
 * searches and word scans resume at a stored index, and inserting, deleting and moving change one
 * owning vector. The current child and the active container are plain pointers, so code that takes
 * a child out first releases any position inside it. A deletion parks the child in the child state
 * for one Undelete, while a move takes it out with RemoveChild and hands it to the target's
 * InsertChild. Height changes travel upwards through GrowChild, which shifts the later siblings
 * and lets the parent do the same.
 */
#include "model/so_layout.h"

#include <algorithm>

#include "model/dialog_factory.h"
#include "model/editor_app.h"
#include "model/page_view.h"
#include "platform/message_box.h"
#include "resources/string_table.h"
#include "settings/app_data.h"

namespace {

// The view's Delete Element command.
constexpr int CmDeleteElement = 10020;

// The kinds that, once emptied by a deletion, go without a second question and that Undelete
// refills in the same step.
bool IsListOrForm(int kind)
{
    return kind == ElementKind::List || kind == ElementKind::ListItem || kind == ElementKind::Form;
}

}

TSOLayout::~TSOLayout()
{
    // The child kept for Undelete goes with the container, before the element base.
    DropDeleted();
}

void TSOLayout::KeepCurrent(TStorageObject* child)
{
    // Storing null does not make the state: a container without one already answers null.
    if (child || StateIfMade())
        State().current = child;
}

void TSOLayout::KeepActive(TSOLayout* container)
{
    if (container || StateIfMade())
        State().active = container;
}

void TSOLayout::DropDeleted()
{
    if (TChildState* state = StateIfMade())
        state->deleted.reset();
}

int TSOLayout::IndexOf(const TStorageObject* child) const
{
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child)
            return int(i);
    }
    return -1;
}

void TSOLayout::PutChild(int index, std::unique_ptr<TStorageObject> child)
{
    // An index past the end appends: with 2 children left, a remembered index of 5 becomes 2.
    index = std::clamp(index, 0, int(children_.size()));
    // Has to come before the move below, which leaves child empty.
    child->SetParent(this);
    children_.insert(children_.begin() + index, std::move(child));
    // New content ends this condition, so Undelete no longer takes the container for one that lost
    // its last child to a deletion.
    if (TChildState* state = StateIfMade())
        state->emptied_by_delete = false;
}

TStorageObject* TSOLayout::ChildAt(const TPoint& point)
{
    for (auto& child : children_) {
        if (child->HitTest(point))
            return child.get();
    }
    return nullptr;
}

void TSOLayout::Format(int left, int right)
{
    // -1 keeps the edge of the last layout, so either side can be left as it was.
    if (left != -1)
        left_edge_ = left;
    if (right != -1)
        right_edge_ = right;
    // Placing starts where the parent's layout has got to; without a parent the stored y stands.
    if (parent_)
        current_y_ = parent_->GetCurrentY();
}

int TSOLayout::WriteText(std::ostream& os, int& column)
{
    for (auto& child : children_) {
        // Each child starts at column 0, so the answer is the column the last child left; with no
        // children the caller's column comes back unchanged.
        column = 0;
        child->WriteText(os, column);
    }
    return column;
}

void TSOLayout::Select()
{
    TStorageObject::Select();
    // A selected container has no current child, which is why InsertChild reads the current index
    // before it calls Select.
    KeepCurrent(nullptr);
}

void TSOLayout::ShowSelection(TDC& dc, TStorageObject* current)
{
    // Outside the move mode only the elements with a frame or a text selection change: the walk
    // touches no other, which at every paint of a large page is nearly all of them.
    const bool moving = IsMoving();
    for (auto& child : children_) {
        if (child.get() == current)
            continue;
        if (moving)
            child->ShowSelection(dc, nullptr);
        else
            child->ClearMarks(dc);
    }
    TStorageObject::ShowSelection(dc, current);
    // The current element comes last, after its siblings and the container. The test against this
    // keeps the method from calling itself without end.
    if (current && current != this)
        current->ShowSelection(dc, current);
}

void TSOLayout::ClearMarks(TDC& dc)
{
    for (auto& child : children_)
        child->ClearMarks(dc);
    TStorageObject::ClearMarks(dc);
}

void TSOLayout::SetForm(TSOLayout* form)
{
    for (auto& child : children_)
        child->SetForm(form);
    StoreForm(form);
}

bool TSOLayout::Find(const std::string& what, unsigned flags)
{
    int count = int(children_.size());
    if (what.empty() || count == 0) {
        SetResumeIndex(0);
        return false;
    }
    // Starts at the stored child, not after it: a child container goes on from its own resume
    // index and may hold further matches.
    int start = std::max(ResumeIndex(), 0);
    for (int i = start; i < count; ++i) {
        if (children_[i]->Find(what, flags)) {
            SetResumeIndex(i);
            return true;
        }
    }
    // Only the page root wraps. With 5 children and a start of 3 it tries 3, 4 and then 0 to 3.
    // Child 3 is asked twice because a container that found nothing has reset its index to 0 and
    // now searches from its beginning.
    if (GetKind() == ElementKind::Main) {
        for (int i = 0; i <= start && i < count; ++i) {
            if (children_[i]->Find(what, flags)) {
                SetResumeIndex(i);
                return true;
            }
        }
    }
    // The false answer lets an enclosing container go on to its next child, and the reset makes
    // this one start at the front when it is asked again.
    SetResumeIndex(0);
    return false;
}

bool TSOLayout::Replace(const std::string& what, const std::string& with, unsigned flags)
{
    int count = int(children_.size());
    if (what.empty() || count == 0)
        return false;
    int start = std::max(ResumeIndex(), 0);
    for (int i = start; i < count; ++i) {
        if (children_[i]->Replace(what, with, flags)) {
            SetResumeIndex(i);
            return true;
        }
    }
    // Unlike Find, a root with a single child does not wrap, so that child is asked once per call.
    if (GetKind() == ElementKind::Main && count > 1) {
        for (int i = 0; i <= start && i < count; ++i) {
            if (children_[i]->Replace(what, with, flags)) {
                SetResumeIndex(i);
                return true;
            }
        }
    }
    SetResumeIndex(0);
    return false;
}

bool TSOLayout::ReplaceAll(const std::string& what, const std::string& with, unsigned flags)
{
    if (what.empty() || children_.empty())
        return false;
    // The children's answers are dropped: true says that there was something to walk, not that a
    // match was replaced.
    for (auto& child : children_)
        child->ReplaceAll(what, with, flags);
    return true;
}

bool TSOLayout::GetNextWord(std::string& buffer)
{
    if (children_.empty())
        return false;
    int last = int(children_.size()) - 1;
    int index = WordScanIndex();
    // ResetWordScan leaves -1, which means that no scan has started. The first child is then reset
    // too, and each later child is reset when the scan steps to it.
    if (index < 0) {
        index = 0;
        SetWordScanIndex(index);
        children_.front()->ResetWordScan(-1);
    }
    // The index stays on a child until that child has no more words, so each call goes on where
    // the last one stopped.
    while (index < last) {
        if (children_[index]->GetNextWord(buffer))
            return true;
        SetWordScanIndex(++index);
        children_[index]->ResetWordScan(0);
    }
    // The last child's answer is the container's own: its false ends the scan here. The index
    // stays on that child, so EndWordScan and ReplaceScannedWord still reach it.
    SetWordScanIndex(last);
    return children_[last]->GetNextWord(buffer);
}

void TSOLayout::EndWordScan()
{
    const int index = WordScanIndex();
    // An index of -1, or one past the children that are left, passes nothing on.
    if (index >= 0 && index < int(children_.size()))
        children_[index]->EndWordScan();
}

void TSOLayout::ReplaceScannedWord(const std::string& with)
{
    const int index = WordScanIndex();
    if (index >= 0 && index < int(children_.size()))
        children_[index]->ReplaceScannedWord(with);
}

bool TSOLayout::EvMouseMove(unsigned keys, const TPoint& point)
{
    // As in the other mouse handlers, true means that a child lay under the point, whatever the
    // child itself answered.
    if (TStorageObject* child = ChildAt(point)) {
        child->EvMouseMove(keys, point);
        return true;
    }
    // Reached only when no child is under the point, so an outer container does not overwrite the
    // target that an inner one has reported.
    if (TEditorApp* app = GetApp())
        app->TrackMoveTarget(this);
    return false;
}

TSize TSOLayout::ChildrenSize()
{
    TSize size;
    for (auto& child : children_) {
        // Widths take the maximum and heights add up: children of 50 by 20 and 80 by 10 give 80 by
        // 30.
        TSize c = child->GetSize();
        size.cx = std::max(size.cx, c.cx);
        size.cy += c.cy;
    }
    return size;
}

bool TSOLayout::EvLButtonDblClk(unsigned keys, const TPoint& point)
{
    if (TStorageObject* child = ChildAt(point)) {
        child->EvLButtonDblClk(keys, point);
        return true;
    }
    if (!TakesOwnClicks())
        return false;
    EditProperties();
    return true;
}

bool TSOLayout::EvLButtonDown(unsigned keys, const TPoint& point)
{
    if (TStorageObject* child = ChildAt(point)) {
        child->EvLButtonDown(keys, point);
        return true;
    }
    if (!TakesOwnClicks())
        return false;
    Select();
    return true;
}

bool TSOLayout::EvLButtonUp(unsigned keys, const TPoint& point)
{
    if (TStorageObject* child = ChildAt(point)) {
        child->EvLButtonUp(keys, point);
        return true;
    }
    // A release over no child counts as a drop into this container; outside the move mode MoveHere
    // does nothing.
    MoveHere();
    return false;
}

bool TSOLayout::EvRButtonDblClk(unsigned keys, const TPoint& point)
{
    TStorageObject* child = ChildAt(point);
    // The comma expression calls the child and then yields true, dropping the child's own answer.
    return child && (child->EvRButtonDblClk(keys, point), true);
}

bool TSOLayout::EvRButtonDown(unsigned keys, const TPoint& point)
{
    if (TStorageObject* child = ChildAt(point)) {
        child->EvRButtonDown(keys, point);
        return true;
    }
    if (!TakesOwnClicks())
        return false;
    Select();
    ShowContextMenu(point);
    return true;
}

bool TSOLayout::EvRButtonUp(unsigned keys, const TPoint& point)
{
    TStorageObject* child = ChildAt(point);
    return child && (child->EvRButtonUp(keys, point), true);
}

void TSOLayout::ChildChanged(TStorageObject* child)
{
    if (IndexOf(child) < 0)
        return;
    // Read before Format replaces it: a child that goes from 40 to 55 high moves the later ones
    // down by 15.
    int old_height = child->GetSize().cy;
    // A child container takes its starting y from here, so the layout restarts at the child's old
    // top and not where the last layout ended.
    current_y_ = child->GetTop();
    child->Format(GetChildLeft(), right_edge_);
    GrowChild(child, 0, child->GetSize().cy - old_height);
    if (!view_)
        return;
    view_->SetDirty();
    view_->Invalidate(false);
    view_->UpdateWindow();
}

bool TSOLayout::InsertChild(std::unique_ptr<TStorageObject>& child, bool redraw, bool deleteIfCancelled)
{
    if (!child)
        return false;
    if (view_)
        view_->ScrollTo(0, view_->GetScrollPos().y);
    // Must be read before Select, which clears the current child.
    int current = GetCurrentIndex();
    Select();
    // Stands when there is no current child (-1). With child 2 current the new one goes to index
    // 3.
    int at = int(children_.size());
    if (current > 0) {
        at = current + 1;
    } else if (current == 0) {
        int answer = DialogFactory().ExecuteInsertDlg(view_);
        if (answer == IDYES) {
            at = 0;
        } else if (answer == IDNO) {
            at = 1;
        } else {
            if (deleteIfCancelled)
                child.reset();
            // The dialog comes up only when the first child was current, and Select above has
            // cleared that, so the position is put back.
            if (!children_.empty())
                children_.front()->Select();
            return false;
        }
    }
    // Kept as a plain pointer because PutChild takes the ownership and leaves child empty.
    TStorageObject* inserted = child.get();
    PutChild(at, std::move(child));
    if (inserted->GetKind() != ElementKind::Form)
        inserted->SetForm(StoredForm());
    if (redraw)
        Refresh(true);
    return true;
}

TStorageObject* TSOLayout::DeleteCurrentChild()
{
    // Read and cleared ahead of the early exits, so the flag covers one call and cannot silence a
    // later question.
    bool ask = AppData.GetInt(AppKey::NotifyOnDelete) != 0 && !delete_without_asking_;
    delete_without_asking_ = false;
    int kind = GetKind();
    if (kind == ElementKind::Table || kind == ElementKind::Cell)
        return nullptr;
    int index = GetCurrentIndex();
    if (index < 0)
        return nullptr;
    TStorageObject* child = children_[index].get();
    if (ask) {
        std::string question = LoadString(62);
        size_t at = question.find("%s");
        // Only the first %s is replaced; a text without one is shown as it stands.
        if (at != std::string::npos)
            question.replace(at, 2, child->GetDescription("%s"));
        if (MessageBox(question, LoadString(63), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return nullptr;
    }
    if (view_)
        view_->HideCaret();
    // The element being moved must not outlive its page in the move mode.
    TEditorApp* app = GetApp();
    if (app && app->IsMoving() && app->GetMovingObject() && app->GetMovingObject()->IsWithin(child))
        app->CancelMove();
    ReleaseCurrentPosition(child);
    DropDeleted();
    // Runs while the child is still in children_, since GrowChild looks up its index. A child 30
    // high moves the later ones up by 30 and shrinks the parents.
    GrowChild(child, 0, -child->GetSize().cy);
    SetDirty();
    TChildState& state = State();
    // The child is moved, not destroyed, so the pointer answered at the end holds as long as the
    // state keeps it.
    state.deleted = std::move(children_[index]);
    children_.erase(children_.begin() + index);
    state.deleted_index = index;
    state.emptied_by_delete = children_.empty();
    if (kind == ElementKind::List && !children_.empty())
        Renumber();
    if (view_) {
        view_->Invalidate(false);
        view_->UpdateWindow();
    }
    if (kind != ElementKind::Main && children_.empty()) {
        // The flag goes first so that it is already set when the requested removal runs.
        if (IsListOrForm(kind))
            delete_without_asking_ = true;
        if (view_)
            view_->RequestDelete();
    }
    // Both pointers are cleared before Select, so neither can still name the removed child.
    state.current = nullptr;
    state.active = nullptr;
    Select();
    // The drop target, if it was inside the removed child, becomes this container.
    if (app && app->IsMoving())
        app->TrackMoveTarget(this);
    return child;
}

void TSOLayout::SetCurrent(TStorageObject* child)
{
    KeepCurrent(child);
    TrackCurrent(child);
}

void TSOLayout::TrackCurrent(TStorageObject* child)
{
    const int index = IndexOf(child);
    // A null or foreign pointer has index -1: the resume index goes back to 0 and the parents keep
    // theirs.
    SetResumeIndex(std::max(index, 0));
    if (index < 0)
        return;
    // Each ancestor then resumes at the child that leads here: item 2 in a list that is child 4 of
    // the page stores 2 in the list and 4 in the page.
    if (parent_)
        parent_->TrackCurrent(this);
}

void TSOLayout::SetActiveLayout(TSOLayout* container)
{
    // Asked before KeepActive overwrites it. When container is already the active one, it loses
    // its current child as well.
    if (TSOLayout* active = GetActiveLayout())
        active->SetCurrent(nullptr);
    KeepActive(container);
}

int TSOLayout::GetCurrentIndex()
{
    const TChildState* state = StateIfMade();
    if (!state)
        return -1;
    for (size_t i = 0; i < children_.size(); ++i) {
        TStorageObject* child = children_[i].get();
        // A child also counts when it is the active container, so a position inside a list gives
        // that list's index. Only direct children are compared.
        if (child == state->current || (state->active && child == state->active))
            return int(i);
    }
    return -1;
}

bool TSOLayout::IsFirstChild(const TStorageObject* element)
{
    return !children_.empty() && children_.front().get() == element;
}

bool TSOLayout::SelectFirstChild()
{
    if (children_.empty())
        return false;
    children_.front()->Select();
    return true;
}

bool TSOLayout::SelectNextChild()
{
    // Without a current child the index is -1, so next is 0 and the first child is selected.
    int next = GetCurrentIndex() + 1;
    if (next >= int(children_.size()))
        return false;
    children_[next]->Select();
    return true;
}

bool TSOLayout::SelectPreviousChild()
{
    int current = GetCurrentIndex();
    if (current <= 0)
        return false;
    children_[current - 1]->Select();
    return true;
}

bool TSOLayout::Undelete()
{
    TChildState* state = StateIfMade();
    if (!state || !state->deleted || state->deleted_index < 0)
        return false;
    TStorageObject* restored = state->deleted.get();
    PutChild(state->deleted_index, std::move(state->deleted));
    // One deletion can be undone once: the index -1 makes a second call answer false.
    state->deleted_index = -1;
    restored->Select();
    // A list, list item or form that went because its deletion emptied it gets that content back;
    // whatever was deleted inside it earlier stays deleted.
    bool refreshed = false;
    auto* inner = dynamic_cast<TSOLayout*>(restored);
    const TChildState* inner_state = inner ? inner->StateIfMade() : nullptr;
    // The inner call makes the same check one level further down, so nested emptied containers
    // come back together. It refreshes by itself, which is why the refresh below is then left out.
    if (inner_state && IsListOrForm(inner->GetKind()) && inner_state->emptied_by_delete && inner->children_.empty())
        refreshed = inner->Undelete();
    if (!refreshed)
        Refresh(true);
    return true;
}

void TSOLayout::GrowChild(TStorageObject* child, int dx, int dy)
{
    int index = IndexOf(child);
    if (index < 0)
        return;
    // Only the children after the changed one move; it keeps its place itself.
    for (size_t i = size_t(index) + 1; i < children_.size(); ++i)
        children_[i]->Offset(dx, dy);
    if (parent_ && GetKind() != ElementKind::Main) {
        parent_->GrowChild(this, dx, dy);
        frame_.Set(frame_.left, frame_.top, frame_.right + dx, frame_.bottom + dy);
    } else if (!parent_) {
        int bottom = frame_.bottom;
        // The root's bottom follows only once the layout has passed the visible area less the
        // margin: with a client bottom of 600 and a margin of 20, y 580 leaves it and y 581 adds
        // dy.
        if (view_ && current_y_ > view_->GetClientRect().bottom - AppData.GetInt(AppKey::BottomMargin))
            bottom += dy;
        frame_.Set(frame_.left, frame_.top, frame_.right + dx, bottom);
    }
}

bool TSOLayout::ExtendWidth(int right)
{
    // The value only rises here, so a right edge already reached ends the climb at once.
    if (right <= widest_right_)
        return false;
    widest_right_ = right;
    frame_.Set(frame_.left, frame_.top, right, frame_.bottom);
    if (parent_)
        parent_->ExtendWidth(right);
    if (GetKind() == ElementKind::Main && view_)
        view_->EnsureWidth(unsigned(right));
    return true;
}

void TSOLayout::ReleaseCurrentPosition(TStorageObject* child)
{
    if (GetCurrent() == child)
        KeepCurrent(nullptr);
    TSOLayout* root = GetRoot();
    if (!root || root == child)
        return;
    TStorageObject* active = root->GetActiveLayout();
    TStorageObject* current = root->GetCurrent();
    // The position may lie deep inside the child, so the root's active container and current
    // element are both tested. Selecting this container moves the position out.
    if ((active && active->IsWithin(child)) || (current && current->IsWithin(child)))
        Select();
}

std::unique_ptr<TStorageObject> TSOLayout::RemoveChild(TStorageObject* child)
{
    int index = IndexOf(child);
    if (index < 0)
        return nullptr;
    // Comes before the child is taken out. The removed child keeps its old parent pointer until
    // PutChild gives it a new one.
    ReleaseCurrentPosition(child);
    std::unique_ptr<TStorageObject> removed = std::move(children_[index]);
    children_.erase(children_.begin() + index);
    return removed;
}

void TSOLayout::RemoveEmptied(TSOLayout* container, TPageView* view)
{
    SetDeleteWithoutAsking(true);
    // The command sent below works on the selection, so the emptied container has to be selected
    // first.
    container->Select();
    if (view)
        view->SendCommand(CmDeleteElement);
    SetDeleteWithoutAsking(false);
}

int TSOLayout::MoveHere()
{
    TEditorApp* app = GetApp();
    if (!app || !app->IsMoving())
        return 0;
    TStorageObject* moved = app->GetMovingObject();
    if (moved == this) {
        app->EndMove();
        Select();
        return 0;
    }
    // Within its own page only: its view's registries and counters hold the element.
    if (IsWithin(moved) || moved->GetView() != GetView())
        return 0;
    int kind = GetKind();
    int moved_kind = moved->GetKind();
    // A list item passes the drop on to its list; selecting itself first gives the list the place
    // to insert after.
    if (kind == ElementKind::ListItem && parent_) {
        TSOLayout* moved_parent = moved->GetParent();
        if (moved_kind == ElementKind::ListItem) {
            Select();
        } else if (moved_parent && moved_parent->GetKind() == ElementKind::ListItem) {
            // An element lying directly in an item takes its whole item along, so that the list is
            // given a list item.
            app->StartMove(moved_parent);
            Select();
        }
        return parent_->MoveHere();
    }
    if ((kind == ElementKind::List && moved_kind != ElementKind::ListItem) || kind == ElementKind::Cell ||
        kind == ElementKind::Table) {
        // These take no such drop themselves: they become the current position and the parent
        // inserts next to them.
        Select();
        return parent_ ? parent_->MoveHere() : 0;
    }
    // This refusal and the ones below leave the move mode on, so the element can still be dropped
    // elsewhere.
    if (kind == ElementKind::Form && moved_kind == ElementKind::Form)
        return 0;
    if (moved_kind == ElementKind::Text && moved->GetForm())
        return 0;
    if (moved_kind == ElementKind::ListItem && kind != ElementKind::List)
        return 0;

    // Only an element held in its container's children can move; one embedded in a text cannot.
    TSOLayout* old_parent = moved->GetParent();
    if (!old_parent || old_parent->IndexOf(moved) < 0)
        return 0;
    // Noted before the removal, as the place to return to after a cancel.
    int old_index = old_parent->IndexOf(moved);
    std::unique_ptr<TStorageObject> owned = old_parent->RemoveChild(moved);
    if (!InsertChild(owned, true, false)) {
        // The insert-position dialog was cancelled: the element goes back where it was and the
        // move mode stays on, so a later drop can still place it.
        old_parent->PutChild(old_index, std::move(owned));
        return 0;
    }
    app->EndMove();
    if (moved_kind == ElementKind::ListItem) {
        // List type 3 gives item type 3; any other list gives type 1.
        if (auto* item = dynamic_cast<TSOLayout*>(moved))
            item->SetItemType(GetListType() == 3 ? 3 : 1);
    }
    // The container the element came from goes when it is left empty, unless the element went
    // back into it or into something inside it.
    if (old_parent->children_.empty() && old_parent->GetKind() != ElementKind::Main && old_parent != this &&
        !IsWithin(old_parent))
        RemoveEmptied(old_parent, view_);
    TSOLayout* root = GetRoot();
    // Removing the emptied container changed the selection, so the moved element is selected last,
    // provided it is still on the page.
    if (root && moved->IsWithin(root))
        moved->Select();
    return 1;
}
