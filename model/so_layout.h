// The container base: every element that holds child elements (the page root, lists, list items,
// forms, form fields, tables, cells, text blocks). It keeps the current child and, on the page
// root, the active container (the container of the current element); inserts, deletes, undeletes
// (one level) and moves children; routes mouse events to the child under the pointer (and, for the
// containers that are elements of their own, takes the rest itself); walks Find,
// Replace and the word scan over the children; and holds the vertical layout state that its
// subclasses place their children with.
//
// The current child and the active container are plain pointers into the page; no operation here
// leaves them, or the application's move mode, pointing at an element that left the page.
#pragma once

#include <memory>

#include "model/storage_object.h"

class TSOLayout : public TStorageObject {
public:
    TSOLayout(TSOLayout* parent, TPageView* view) : TStorageObject(parent, view) { }
    ~TSOLayout() override;

    // While set, the next DeleteCurrentChild removes without asking (and clears it). A list, list
    // item or form emptied by a deletion sets it so that its own removal, which the view runs next,
    // asks no second question; the view's Delete Element command clears it when it ends. The
    // "Notify on delete" setting itself is never changed for this.
    static void SetDeleteWithoutAsking(bool on) { delete_without_asking_ = on; }
    static bool GetDeleteWithoutAsking() { return delete_without_asking_; }

    // The child's index, or -1.
    int IndexOf(const TStorageObject* child) const;

    // Element operations the container replaces.
    void Format(int left, int right) override;
    int WriteText(std::ostream& os, int& column) override;
    void SetParent(TSOLayout* parent) override { parent_ = parent; }
    void Select() override;
    void UpdateCaret() override { }
    void ClearSelection() override { }
    void ShowSelection(TDC& dc, TStorageObject* current) override;
    void ClearMarks(TDC& dc) override;
    void SetForm(TSOLayout* form) override;
    bool Find(const std::string& what, unsigned flags) override;
    bool Replace(const std::string& what, const std::string& with, unsigned flags) override;
    bool ReplaceAll(const std::string& what, const std::string& with, unsigned flags) override;
    bool GetNextWord(std::string& buffer) override;
    // A container's walk always starts again at its first child and restarts that child too, so
    // that a second walk over a list or table misses none of its words.
    void ResetWordScan(int) override { SetWordScanIndex(-1); }
    void EndWordScan() override;
    void ReplaceScannedWord(const std::string& with) override;
    bool EvMouseMove(unsigned keys, const TPoint& point) override;
    bool EvLButtonDblClk(unsigned keys, const TPoint& point) override;
    bool EvLButtonDown(unsigned keys, const TPoint& point) override;
    bool EvLButtonUp(unsigned keys, const TPoint& point) override;
    bool EvRButtonDblClk(unsigned keys, const TPoint& point) override;
    bool EvRButtonDown(unsigned keys, const TPoint& point) override;
    bool EvRButtonUp(unsigned keys, const TPoint& point) override;

    // Operations the container adds.
    // Whether the user handles the container as one element of the page (form, list, list item,
    // table): a button that no child under the point takes then goes to the container itself. A
    // click selects it, a double click opens its properties (EditProperties), a right click
    // selects it and opens its menu (ShowContextMenu); each of them answers true. Other
    // containers answer false for a point on no child.
    virtual bool TakesOwnClicks() const { return false; }
    // Lays one child out again after its content changed.
    virtual void ChildChanged(TStorageObject* child);
    virtual int GetChildLeft() { return left_edge_; }
    virtual void GetRange(int& left, int& right) { left = left_edge_; right = right_edge_; }
    virtual void SetRange(int left, int right) { left_edge_ = left; right_edge_ = right; }
    virtual int GetCurrentY() { return current_y_; }
    virtual void SetCurrentY(int y) { current_y_ = y; }
    // Inserts after the current child (asking Before/After when that is the first child; appends
    // when there is none). On success the container owns the child and child is empty. When the
    // dialog is cancelled the answer is false and child is deleted when deleteIfCancelled, else
    // left with the caller.
    virtual bool InsertChild(std::unique_ptr<TStorageObject>& child, bool redraw, bool deleteIfCancelled);
    // Deletes the current child after the "Notify on delete" question and keeps it for Undelete;
    // answers it, or null when nothing was removed.
    virtual TStorageObject* DeleteCurrentChild();
    virtual int LayoutQueryA() { return 0; }
    virtual int LayoutQueryB() { return 0; }
    virtual bool LayoutQueryC() { return true; }
    virtual TStorageObject* GetCurrent() { return StateIfMade() ? StateIfMade()->current : nullptr; }
    virtual void SetCurrent(TStorageObject* child);
    // Points the resume indexes along the parent chain at the current element.
    virtual void TrackCurrent(TStorageObject* child);
    virtual TSOLayout* GetActiveLayout() { return StateIfMade() ? StateIfMade()->active : nullptr; }
    // The previously active container loses its current child; then the new one is stored.
    virtual void SetActiveLayout(TSOLayout* container);
    // The index of the first child that is the current child or the active container; -1.
    virtual int GetCurrentIndex();
    virtual bool IsFirstChild(const TStorageObject* element);
    virtual bool LayoutQueryD() { return true; }
    virtual bool LayoutQueryE() { return true; }
    virtual bool LayoutQueryF() { return true; }
    virtual bool SelectFirstChild();
    virtual bool SelectNextChild();
    virtual bool SelectPreviousChild();
    // Puts the child deleted last back (at its old index, or at the end when fewer children are
    // left) and makes it current.
    virtual bool Undelete();
    // The child kept for Undelete, or null.
    virtual TStorageObject* GetDeleted() { return StateIfMade() ? StateIfMade()->deleted.get() : nullptr; }
    // Moves the children after child by (dx, dy) and grows this container and its parents.
    virtual void GrowChild(TStorageObject* child, int dx, int dy);
    // The drop of the element move mode into this container at its current position; 1 when the
    // element was moved here.
    virtual int MoveHere();
    // Takes a child out without deleting it; null when it is no child.
    virtual std::unique_ptr<TStorageObject> RemoveChild(TStorageObject* child);
    // Raises the widest right reached by the children, up the chain; true when it grew.
    virtual bool ExtendWidth(int right);

    // What the container base asks of particular containers. The text block answers its paragraph
    // style, the list its type (1 unordered, 2 ordered, 3 definition) and numbers its items, the
    // list item its type (1 item, 2 definition, 3 term), the form field its type (1-8); 0 and
    // nothing elsewhere.
    virtual int GetStyle() { return 0; }
    virtual int GetListType() { return 0; }
    virtual void Renumber() { }
    virtual int GetItemType() { return 0; }
    virtual void SetItemType(int type) { (void)type; }
    virtual int GetInputType() { return 0; }

protected:
    // The children stacked as the list, list item and form place them: as wide as the widest, as
    // high as all of them together.
    TSize ChildrenSize();

    // Stores the current child and the active container without telling anyone.
    void KeepCurrent(TStorageObject* child);
    void KeepActive(TSOLayout* container);
    // Deletes the child kept for Undelete.
    void DropDeleted();
    int widest_right_ = 0;
    int left_edge_ = 0;
    int right_edge_ = 0;
    int current_y_ = 0;

private:
    // The child state, made on first use; most containers (text blocks above all) never hold a
    // current, active or deleted child.
    TChildState& State() { return Rare().child_state; }
    // The child state when it was made, else null.
    TChildState* StateIfMade() const { return rare_ ? &rare_->child_state : nullptr; }
    // The first child under the point, or null.
    TStorageObject* ChildAt(const TPoint& point);
    void PutChild(int index, std::unique_ptr<TStorageObject> child);
    // Keeps the page's current position out of a child that is leaving this container.
    void ReleaseCurrentPosition(TStorageObject* child);
    // Removes an emptied container that a move left behind, without asking.
    static void RemoveEmptied(TSOLayout* container, TPageView* view);

    static inline bool delete_without_asking_ = false;
};
