// The registry of a page's target names: the targets (anchors with a NAME) of one page, in the
// order they were registered. The editor view owns one and answers its target operations with it
// (TPageView::RegisterTarget and the rest); the link-within-this-page dialog lists its names and a
// new target with a name already in use is offered a free one.
//
// The entries are the page's anchors, not owned. An anchor leaves the registry before it is
// deleted (its destructor unregisters it), so no entry outlives its anchor.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class TPageView;
class TStorageObjectAnchor;
class TTargetNameReceiver;

class TTargetRegistry {
public:
    // Enters a target: 0 for null, an empty NAME or an anchor already listed. A NAME that another
    // target has already (case ignored) is offered a free one in the duplicate-name dialog over
    // view, until the name is free or the user keeps the duplicate; while QuietLoading is set the
    // duplicate is kept without asking. Answers 1 when the anchor was entered.
    int Register(TStorageObjectAnchor* anchor, TPageView* view);
    // Removes the anchor whatever its NAME is now; 1 when it was listed, else 0.
    int Unregister(TStorageObjectAnchor* anchor);
    // Appends the anchor without the name checks (one already listed stays listed once); answers 1.
    int Add(TStorageObjectAnchor* anchor);
    // Turns name into a free one: trailing blanks off, then "_" and one more than the highest
    // number that a listed NAME of that form carries ("Home" with "home_3" listed: "Home_4").
    int MakeUniqueName(std::string& name) const;
    // Hands every listed NAME to the receiver, the last registered first; 0 for a null receiver.
    int ListNames(TTargetNameReceiver* receiver) const;
    bool Holds(const TStorageObjectAnchor* anchor) const;
    // Forgets every entry (a page read again brings new anchors).
    void Clear();

private:
    std::vector<TStorageObjectAnchor*> anchors_;
    // The same anchors, for the question whether one is listed: every anchor of a page asks it
    // as it goes, the many links that are no target too.
    std::unordered_set<const TStorageObjectAnchor*> listed_;
};
