/*
 * Exercises a container of page elements: inserting, deleting, restoring, moving, laying out and
 * searching its children, and what becomes of the view's current element. A test builds a small
 * tree under root() with Add, selects an element, scripts the user's answers, then calls the
 * container and checks the order of the children, the current element and the recorded messages or
 * commands. Answers have to be scripted before the call that asks, because the question is
 * answered inside that call. The move tests also use app, which holds the move in progress and
 * outlives a refused drop.
 */
#include <gtest/gtest.h>

#include "model/so_layout.h"
#include "tests/model/test_elements.h"

namespace {

// The children of a container, as their addresses.
std::vector<TStorageObject*> Children(TSOLayout* container)
{
    // The pointers own nothing: the container keeps its children. Use the result at once to
    // compare the whole order, since a later deletion can leave an entry dangling.
    std::vector<TStorageObject*> out;
    for (auto& child : container->GetChildren())
        out.push_back(child.get());
    return out;
}

}

// Adds nothing to PageTest; the separate type only gives the container tests their own suite name.
class ContainerTest : public PageTest { };

TEST_F(ContainerTest, InsertGoesAfterTheCurrentChildAndAsksAtTheFirst)
{
    // With three children and child 1 current, the new one lands at 2; with none current it is
    // appended at 3. Only current child 0 leads to the question, since the new child could go on
    // either side of it: IDYES puts it before at 0, IDNO after at 1, and IDCANCEL inserts nothing.
    struct Case {
        int current;    // index of the current child, -1 none
        int answer;     // of the insert-position dialog
        int expected;   // index of the new child, -1 not inserted
        bool asked;
    } cases[] = {
        { -1, IDNO, 3, false },
        { 1, IDNO, 2, false },
        { 2, IDNO, 3, false },
        { 0, IDYES, 0, true },
        { 0, IDNO, 1, true },
        { 0, IDCANCEL, -1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << " answer " << c.answer);
        // A fresh box for each case, so that neither the children nor the current child of the
        // case before shifts the indexes.
        TBox* box = Add<TBox>(root());
        for (int i = 0; i < 3; ++i)
            Add(box);
        if (c.current >= 0)
            box->GetChildren()[c.current]->Select();
        // The counter lives in the fixture and would add up over the cases, so it is cleared
        // before the insert.
        dialogs.insert_questions = 0;
        // Scripted even where no question is expected; the counter below then tells whether the
        // answer was asked for.
        dialogs.insert_answers = { c.answer };
        std::unique_ptr<TStorageObject> child = std::make_unique<TLeaf>(nullptr, &view);
        // InsertChild empties the caller's pointer on success, so the address is noted first to
        // find the child afterwards. It stays valid on a cancel too, because the pointer then
        // still owns the child.
        TStorageObject* raw = child.get();
        bool inserted = box->InsertChild(child, true, false);
        EXPECT_EQ(inserted, c.expected >= 0);
        EXPECT_EQ(box->IndexOf(raw), c.expected);
        EXPECT_EQ(dialogs.insert_questions, c.asked ? 1 : 0);
        EXPECT_EQ(child == nullptr, inserted) << "a cancelled insert leaves the child with the caller";
        if (inserted) {
            EXPECT_EQ(raw->GetParent(), box);
        } else {
            // Holds only for the cancelled case, in which child 0 was already the current one; a
            // cancel must not leave the view without a current element.
            EXPECT_EQ(view.CurrentElement(), box->GetChildren()[0].get()) << "child 0 becomes current";
        }
        ExpectTreeSound(view);
    }
}

TEST_F(ContainerTest, CancelledInsertDeletesTheChildWhenAsked)
{
    TBox* form = Add<TBox>(root(), 5);
    // Child 0 has to be current here, or the insert would not ask and the scripted cancel would go
    // unused.
    Add(form)->Select();
    dialogs.insert_answers = { IDCANCEL };
    std::unique_ptr<TStorageObject> child = std::make_unique<TLeaf>(nullptr, &view);
    EXPECT_FALSE(form->InsertChild(child, false, true));
    // The pointer is emptied although nothing was inserted, so with these arguments a null pointer
    // does not mean success; only the return value tells the two apart.
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(form->GetChildren().size(), 1u);
}

TEST_F(ContainerTest, InsertedChildrenTakeTheContainersFormButAFormKeepsItsOwn)
{
    TBox* form = Add<TBox>(root(), 5);
    // The container is entered as its own form, which is the value its inserted children are then
    // expected to take over.
    form->SetForm(form);
    std::unique_ptr<TStorageObject> text = std::make_unique<TBox>(nullptr, &view, 2);
    TStorageObject* raw = text.get();
    ASSERT_TRUE(form->InsertChild(text, false, false));
    EXPECT_EQ(raw->GetForm(), form);
    // Kind 5 is a form itself, unlike the kind 2 element above. It goes into the same container
    // but must not be given the outer form, so its own form stays null.
    std::unique_ptr<TStorageObject> inner = std::make_unique<TBox>(nullptr, &view, 5);
    raw = inner.get();
    ASSERT_TRUE(form->InsertChild(inner, false, false));
    EXPECT_EQ(raw->GetForm(), nullptr);
}

TEST_F(ContainerTest, DeleteAsksByTheSettingAndNoKeepsEverything)
{
    // The question depends on this setting, so it is switched on explicitly and not left to a
    // default.
    settings.SetInt(AppKey::NotifyOnDelete, 1);
    TLeaf* rule = Add(root(), 1);
    Add(root(), 1);
    rule->Select();
    // Refusing has to leave no trace: the call answers null and the rule is still child 0
    // afterwards.
    THeadlessBackend::Instance().ScriptAnswers({ IDNO });
    EXPECT_EQ(root()->DeleteCurrentChild(), nullptr);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Are you sure you want to delete this element? (Horizontal Rule)");
    EXPECT_EQ(boxes()[0].caption, "Delete the current element");
    EXPECT_EQ(boxes()[0].flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(root()->IndexOf(rule), 0);

    THeadlessBackend::Instance().ScriptAnswers({ IDYES });
    // The returned pointer does not hand over ownership. The container keeps the deleted element
    // for a later Undelete, which is why the rule can still be compared below.
    EXPECT_EQ(root()->DeleteCurrentChild(), rule);
    EXPECT_EQ(root()->IndexOf(rule), -1);
    EXPECT_EQ(root()->GetDeleted(), rule);
    EXPECT_EQ(view.CurrentElement(), root()) << "the container becomes current";
    EXPECT_EQ(view.dirty, 1);
    ExpectTreeSound(view);
}

TEST_F(ContainerTest, DeleteThatRemovesNothingAnswersNoElement)
{
    TBox* box = Add<TBox>(root());
    Add(box)->Select();
    // Leaves a deleted child held in the box, so that the second call has something it could
    // wrongly answer with.
    ASSERT_NE(box->DeleteCurrentChild(), nullptr);
    ASSERT_NE(box->GetDeleted(), nullptr);
    Add(box);
    // Moves the current position out of the box. The box now has a child but no current one, which
    // is what makes the next deletion a call without a subject.
    root()->Select();
    EXPECT_EQ(box->DeleteCurrentChild(), nullptr) << "nothing current: no element, not the one held";

    // Kinds 9 and 10 are the table and its cell. Both refuse to delete a current child this way,
    // so the child keeps index 0 and the answer is null.
    for (int kind : { 9, 10 }) {
        SCOPED_TRACE(kind);
        TBox* refusing = Add<TBox>(root(), kind);
        TLeaf* inner = Add(refusing, 2);
        inner->Select();
        EXPECT_EQ(refusing->DeleteCurrentChild(), nullptr);
        EXPECT_EQ(refusing->IndexOf(inner), 0);
    }
}

TEST_F(ContainerTest, OnlyTheLastDeletionCanBeUndoneAndItReturnsToItsPlace)
{
    TBox* box = Add<TBox>(root());
    TLeaf* a = Add(box);
    TLeaf* b = Add(box);
    TLeaf* c = Add(box);
    b->Select();
    box->DeleteCurrentChild();
    c->Select();
    // The box holds one deleted child at a time: c takes the place of b here, and b can no longer
    // be brought back.
    box->DeleteCurrentChild();
    EXPECT_EQ(box->GetDeleted(), c);
    ASSERT_TRUE(box->Undelete());
    // c was child 1 of a, c when it was deleted, so it returns behind a and becomes current again.
    EXPECT_EQ(Children(box), (std::vector<TStorageObject*> { a, c }));
    EXPECT_EQ(view.CurrentElement(), c);
    EXPECT_FALSE(box->Undelete()) << "one level only";
    ExpectTreeSound(view);

    // A child deleted from the end comes back at the end when fewer children are left.
    c->Select();
    box->DeleteCurrentChild();
    a->Select();
    // Removing, unlike deleting, passes ownership to the caller. Without this variable a would be
    // destroyed at once. The box is now empty while c remembers index 1, so the restore has to
    // settle for the end of the list, index 0.
    std::unique_ptr<TStorageObject> taken = box->RemoveChild(a);
    ASSERT_TRUE(box->Undelete());
    EXPECT_EQ(Children(box), (std::vector<TStorageObject*> { c }));
    ExpectTreeSound(view);
}

// The attributes kept as written and the child state share one record, made for whichever is
// needed first: neither changes the other.
TEST_F(ContainerTest, KeptAttributesAndTheDeletedChildDoNotDisturbEachOther)
{
    TBox* box = Add<TBox>(root());
    TLeaf* a = Add(box);
    Add(box);
    // Reads the attributes before anything was stored, which has to give an empty string and not
    // depend on the record being there.
    EXPECT_EQ(box->ExtraAttributes(), "");
    box->SetExtraAttributes("");
    EXPECT_EQ(box->GetDeleted(), nullptr);
    EXPECT_EQ(box->GetCurrent(), nullptr);

    a->Select();
    box->DeleteCurrentChild();
    box->SetExtraAttributes("CLASS = \"c\"");
    EXPECT_EQ(box->GetDeleted(), a);
    // Clearing the attributes must not throw away the shared record, because it still holds the
    // deleted child; the Undelete below would fail if it did.
    box->SetExtraAttributes("");
    EXPECT_EQ(box->ExtraAttributes(), "");
    ASSERT_TRUE(box->Undelete());
    EXPECT_EQ(box->IndexOf(a), 0);
    // The returned reference is writable, so this changes the stored text in place. The current
    // child, set by the Undelete, has to survive that.
    box->GetExtraAttributes() = "ID = \"x\"";
    EXPECT_EQ(box->GetCurrent(), a);
    EXPECT_EQ(box->ExtraAttributes(), "ID = \"x\"");
    ExpectTreeSound(view);
}

TEST_F(ContainerTest, UndeleteRestoresWhatWasDeletedLastAndNothingDeletedEarlierInside)
{
    TBox* list = Add<TBox>(root(), 3, 1);
    TBox* a = Add<TBox>(list, 4, 1);
    TBox* b = Add<TBox>(list, 4, 1);
    // Two deletions at two levels: first a within the list, then the list within the root. Each
    // container holds its own deleted child, so the root's Undelete brings back the list with b
    // alone and leaves a where it is held.
    a->Select();
    list->DeleteCurrentChild();
    // Taking an item out of a list makes the list renumber its items, once for this deletion.
    EXPECT_EQ(list->renumbers, 1);
    list->Select();
    root()->DeleteCurrentChild();
    ASSERT_TRUE(root()->Undelete());
    EXPECT_EQ(Children(list), (std::vector<TStorageObject*> { b }));
    EXPECT_EQ(list->GetDeleted(), a) << "still held by the list, not restored";
    ExpectTreeSound(view);
}

TEST_F(ContainerTest, AContainerThatNeverHadACurrentOrDeletedChildHasNothingToGiveBack)
{
    // Nothing in the list has been selected or deleted yet, so each query has to cope with a state
    // that was never set up: null for elements, -1 for the index, false for the restore.
    TBox* list = Add<TBox>(root(), 3, 1);
    Add<TBox>(list, 4, 1);
    EXPECT_EQ(list->GetCurrent(), nullptr);
    EXPECT_EQ(list->GetActiveLayout(), nullptr);
    EXPECT_EQ(list->GetCurrentIndex(), -1);
    EXPECT_EQ(list->GetDeleted(), nullptr);
    EXPECT_FALSE(list->Undelete());

    // Deleted and brought back whole: a list that deleted nothing inside gets nothing more back.
    list->Select();
    ASSERT_EQ(root()->DeleteCurrentChild(), list);
    ASSERT_TRUE(root()->Undelete());
    EXPECT_EQ(root()->IndexOf(list), 0);
    EXPECT_EQ(Children(list).size(), 1u);
    EXPECT_EQ(view.CurrentElement(), list);
    ExpectTreeSound(view);
}

TEST_F(ContainerTest, TakingOutTheBranchOfTheCurrentElementHandsTheCurrentPositionOn)
{
    TBox* list = Add<TBox>(root(), 3, 1);
    TBox* item = Add<TBox>(list, 4, 1);
    TLeaf* text = Add(item, 2);
    text->Select();
    // The active layout is the innermost container around the current element, here the item two
    // levels down, and not the root's direct child.
    ASSERT_EQ(root()->GetActiveLayout(), item);
    // The current text leaves with the list, two levels below the element being removed. The root
    // has to notice that and take over as current, or the view would point into a detached branch.
    std::unique_ptr<TStorageObject> taken = root()->RemoveChild(list);
    EXPECT_EQ(root()->IndexOf(list), -1);
    EXPECT_EQ(view.CurrentElement(), root()) << "the container it left becomes current";
    ExpectTreeSound(view);
}

TEST_F(ContainerTest, DeletingTheMovedElementEndsTheMoveFirst)
{
    TBox* list = Add<TBox>(root(), 3, 1);
    TBox* item = Add<TBox>(list, 4, 1);
    TLeaf* text = Add(item, 2);
    Add(root(), 1);
    text->Select();
    // The moved text is not the element deleted next but lies inside it. Ending the move has to
    // cover the whole deleted branch, or app would keep pointing at a deleted element.
    text->BeginMove();
    list->Select();
    root()->DeleteCurrentChild();
    EXPECT_FALSE(app.IsMoving());
    ExpectTreeSound(view);

    // Moving something else: the mode stays on and its target is a living element.
    TLeaf* rule = Add(root(), 1);
    TLeaf* other = Add(root(), 1);
    rule->BeginMove();
    // Makes the element about to be deleted the drop target. The deletion must replace the target
    // with the container, while the moved rule is untouched and the move goes on.
    app.TrackMoveTarget(other);
    other->Select();
    root()->DeleteCurrentChild();
    EXPECT_EQ(app.moving, rule);
    EXPECT_EQ(app.target, root());
    ExpectTreeSound(view);
}

TEST_F(ContainerTest, CurrentChildAndResumeIndexesTrackTheSelection)
{
    TBox* list = Add<TBox>(root(), 3, 1);
    Add(list);
    TLeaf* second = Add(list);
    TLeaf* last = Add(list);
    Add(root(), 1);
    // Going back without a current child selects nothing, whereas going forward starts at child 0.
    // The two directions differ on purpose in what they answer here.
    EXPECT_FALSE(list->SelectPreviousChild());
    EXPECT_TRUE(list->SelectNextChild()) << "no current child: child 0";
    EXPECT_TRUE(list->SelectNextChild());
    EXPECT_EQ(view.CurrentElement(), second);
    EXPECT_EQ(list->GetCurrentIndex(), 1);
    EXPECT_EQ(root()->GetCurrentIndex(), 0) << "the root counts the active container";
    last->Select();
    // At the last child the step forward answers false and does not wrap around.
    EXPECT_FALSE(list->SelectNextChild());
    EXPECT_TRUE(list->IsFirstChild(list->GetChildren()[0].get()));
    EXPECT_FALSE(list->IsFirstChild(last));
}

TEST_F(ContainerTest, MouseEventsGoToTheChildUnderThePointer)
{
    TBox* box = Add<TBox>(root());
    TLeaf* hit = Add(box);
    // The rectangle of this piece is what makes the leaf hittable: point 5,5 lies inside it, point
    // 15,5 lies outside and finds no child, so the box reports the event as not handled.
    hit->AddPiece(std::make_unique<TManipulationObject>(hit))->SetRect({ 0, 0, 10, 10 });
    EXPECT_TRUE(box->EvLButtonDown(0, { 5, 5 }));
    EXPECT_FALSE(box->EvLButtonDown(0, { 15, 5 }));
    EXPECT_FALSE(box->EvRButtonDown(0, { 15, 5 }));

    TLeaf* moved = Add(root(), 1);
    // Only with a move in progress is the target followed. Over the leaf it is the leaf; over bare
    // ground it falls back to the box, although the call then answers false.
    moved->BeginMove();
    EXPECT_TRUE(box->EvMouseMove(0, { 5, 5 }));
    EXPECT_EQ(app.target, hit);
    EXPECT_FALSE(box->EvMouseMove(0, { 15, 5 }));
    EXPECT_EQ(app.target, box);
}

TEST_F(ContainerTest, GrowingMovesLaterChildrenAndGrowsTheContainers)
{
    TBox* outer = Add<TBox>(root());
    outer->SetFrameRect(0, 0, 100, 100);
    TBox* inner = Add<TBox>(outer);
    inner->SetFrameRect(0, 0, 100, 50);
    TLeaf* a = Add(inner);
    TLeaf* b = Add(inner);
    TLeaf* after = Add(outer);
    a->SetFrameRect(0, 0, 100, 20);
    b->SetFrameRect(0, 20, 100, 40);
    after->SetFrameRect(0, 50, 100, 60);
    // Growing a by 5 shifts b from 20-40 to 25-45 and takes the inner box from 50 to 55. That
    // growth is passed on outwards: the leaf after it moves to 55-65 and the outer box ends at
    // 105.
    inner->GrowChild(a, 0, 5);
    EXPECT_EQ(TRect(b->GetFrameRect()), TRect(0, 25, 100, 45));
    EXPECT_EQ(TRect(after->GetFrameRect()), TRect(0, 55, 100, 65));
    EXPECT_EQ(TRect(inner->GetFrameRect()), TRect(0, 0, 100, 55));
    EXPECT_EQ(TRect(outer->GetFrameRect()), TRect(0, 0, 100, 105));

    EXPECT_TRUE(inner->ExtendWidth(150));
    // The width only grows: 120 is less than the 150 already reached, so nothing changes and the
    // answer is false.
    EXPECT_FALSE(inner->ExtendWidth(120));
    EXPECT_EQ(outer->GetFrameRect().right, 150);
    EXPECT_EQ(view.layout_width, 150u) << "the page root widens the view";
}

TEST_F(ContainerTest, FindResumesAndThePageRootWrapsAround)
{
    TLeaf* a = Add(root());
    Add(root());
    Add(root());
    a->match = "word";
    // The search resumes from child 2, the last one, while the match is in child 0, so only
    // wrapping around can find it.
    root()->SetCurrent(root()->GetChildren()[2].get());
    EXPECT_TRUE(root()->Find("word", 0)) << "found on the wrap-around";
    EXPECT_FALSE(root()->Find("none", 0));
    EXPECT_FALSE(root()->Find("", 0));

    TBox* box = Add<TBox>(root());
    TLeaf* only = Add(box);
    only->match = "x";
    EXPECT_TRUE(box->Find("x", 0));
    EXPECT_FALSE(box->Find("y", 0));
    // Answers true although Find has just failed on the same text, so the result does not say that
    // something was replaced. An empty search text is refused.
    EXPECT_TRUE(box->ReplaceAll("y", "z", 0));
    EXPECT_FALSE(box->ReplaceAll("", "z", 0));
}

TEST_F(ContainerTest, ReplaceOnAPageRootWithOneChildDoesNotWrap)
{
    TLeaf* only = Add(root());
    root()->SetCurrent(only);
    EXPECT_FALSE(root()->Replace("x", "y", 0));
    // The leaf counts its calls. A root that wrapped with a single child would ask it a second
    // time and the count would be 2.
    EXPECT_EQ(only->replaces, 1);
    Add(root());
    root()->SetCurrent(root()->GetChildren()[1].get());
    EXPECT_FALSE(root()->Replace("x", "y", 0));
    EXPECT_EQ(only->replaces, 2) << "with two children the root wraps";
}

TEST_F(ContainerTest, WordScanWalksTheChildrenInOrder)
{
    TBox* box = Add<TBox>(root());
    TLeaf* a = Add(box);
    TLeaf* b = Add(box);
    a->words = { "one" };
    b->words = { "two", "three" };
    // The start value is handed to the first child only; the next child is reset with 0 when the
    // scan reaches it, as the recorded resets below show.
    box->ResetWordScan(-1);
    std::string word;
    std::vector<std::string> found;
    while (box->GetNextWord(word))
        found.push_back(word);
    EXPECT_EQ(found, (std::vector<std::string> { "one", "two", "three" }));
    EXPECT_EQ(a->resets, (std::vector<int> { -1 }));
    EXPECT_EQ(b->resets, (std::vector<int> { 0 }));
}

// Groups the drag-and-drop tests; its state comes from PageTest as well.
class MoveTest : public PageTest { };

TEST_F(MoveTest, TheOnlyItemDroppedOnItsOwnListStays)
{
    TBox* list = Add<TBox>(root(), 3, 1);
    TBox* item = Add<TBox>(list, 4, 1);
    item->Select();
    item->BeginMove();
    // The point is far from the item, so the list itself takes the drop. The item is its only
    // child, and the list must not count as emptied by a move that ends where it began.
    EXPECT_EQ(list->EvLButtonUp(0, { 500, 500 }), false) << "no child under the pointer: dropped on the list";
    EXPECT_FALSE(app.IsMoving());
    EXPECT_EQ(Children(root()), (std::vector<TStorageObject*> { list }));
    EXPECT_EQ(Children(list), (std::vector<TStorageObject*> { item }));
    EXPECT_EQ(view.CurrentElement(), item);
    EXPECT_TRUE(view.commands.empty()) << "nothing to remove";
    ExpectTreeSound(view);
}

TEST_F(MoveTest, AnEmptiedContainerGoesWithoutAQuestionAndTheSettingStays)
{
    // With the question switched on, a message box during the move would show up in boxes(), which
    // is expected to stay empty.
    settings.SetInt(AppKey::NotifyOnDelete, 1);
    TBox* from = Add<TBox>(root(), 3, 1);
    TBox* item = Add<TBox>(from, 4, 1);
    TBox* to = Add<TBox>(root(), 3, 3);
    TBox* existing = Add<TBox>(to, 4, 3);
    item->Select();
    item->BeginMove();
    existing->Select();
    EXPECT_EQ(to->MoveHere(), 1);
    EXPECT_FALSE(app.IsMoving());
    EXPECT_EQ(view.commands, std::vector<int>{ 10020 }) << "the view deletes the emptied container";
    // The test view only records the command, so the emptied list is still a child of the root at
    // this point.
    EXPECT_EQ(Children(root()), (std::vector<TStorageObject*> { from, to }));
    EXPECT_EQ(Children(to), (std::vector<TStorageObject*> { existing, item }));
    EXPECT_EQ(item->GetItemType(), 3) << "a term in a definition list";
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(AppData.GetInt(AppKey::NotifyOnDelete), 1);
    // Read through the class and not through one container, so a value left on would outlast this
    // move and affect other containers.
    EXPECT_FALSE(TSOLayout::GetDeleteWithoutAsking());
    EXPECT_EQ(view.CurrentElement(), item);
    ExpectTreeSound(view);
}

TEST_F(MoveTest, AChildDroppedOnATableCellLandsAfterTheTable)
{
    TBox* table = Add<TBox>(root(), 9);
    TBox* cell = Add<TBox>(table, 10);
    TLeaf* text = Add(cell, 2);
    TLeaf* rule = Add(root(), 1);
    rule->Select();
    rule->BeginMove();
    // The release reaches the leaf inside the cell, but neither the cell nor the table takes the
    // rule in; it goes into the container that holds the table, directly behind it.
    text->EvLButtonUp(0, { 0, 0 });
    EXPECT_EQ(Children(root()), (std::vector<TStorageObject*> { table, rule }));
    EXPECT_EQ(view.CurrentElement(), rule);
    ExpectTreeSound(view);
}

TEST_F(MoveTest, RefusedDropsChangeNothingAndKeepTheModeOn)
{
    TBox* form = Add<TBox>(root(), 5);
    TBox* inner_form = Add<TBox>(root(), 5);
    TBox* list = Add<TBox>(root(), 3, 1);
    TBox* item = Add<TBox>(list, 4, 1);
    TBox* plain = Add<TBox>(root());
    Add(plain);
    TBox* form_text = Add<TBox>(form, 2);
    form_text->SetForm(form);
    struct Case {
        const char* name;
        TStorageObject* moved;
        TSOLayout* target;
    } cases[] = {
        { "form into form", inner_form, form },
        { "list item outside a list", item, plain },
        { "text of a form", form_text, plain },
        { "into itself", list, item },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The move is started afresh for each row, because the refused drop before it leaves the
        // mode on with the previous element.
        app.StartMove(c.moved);
        TSOLayout* parent = c.moved->GetParent();
        int index = parent->IndexOf(c.moved);
        EXPECT_EQ(c.target->MoveHere(), 0);
        EXPECT_TRUE(app.IsMoving());
        EXPECT_EQ(parent->IndexOf(c.moved), index);
        ExpectTreeSound(view);
    }
}

TEST_F(MoveTest, ACancelledInsertPutsTheElementBackAndKeepsTheModeOn)
{
    TBox* from = Add<TBox>(root());
    TLeaf* moved = Add(from, 1);
    TBox* to = Add<TBox>(root());
    TLeaf* first = Add(to);
    moved->Select();
    moved->BeginMove();
    // Selecting child 0 of the target is what brings up the position question, and with it the
    // chance to cancel halfway through the move.
    first->Select();
    dialogs.insert_answers = { IDCANCEL };
    EXPECT_EQ(to->MoveHere(), 0);
    EXPECT_TRUE(app.IsMoving());
    EXPECT_EQ(Children(from), (std::vector<TStorageObject*> { moved }));
    EXPECT_EQ(Children(to), (std::vector<TStorageObject*> { first }));
    ExpectTreeSound(view);

    first->Select();
    // The same move is tried again without a new BeginMove, since the cancel left the mode on.
    // IDYES puts the element before the first child.
    dialogs.insert_answers = { IDYES };
    EXPECT_EQ(to->MoveHere(), 1);
    EXPECT_EQ(Children(to), (std::vector<TStorageObject*> { moved, first }));
    // Exactly one command in total: the cancelled attempt must not have asked for the deletion of
    // the source container.
    EXPECT_EQ(view.commands, std::vector<int>{ 10020 }) << "the view deletes the emptied container";
    ExpectTreeSound(view);
}

// A page's registries and counters hold its own elements only: a move stays within its page.
TEST_F(MoveTest, AnElementFromAnotherPageIsRefused)
{
    // Both views share one app, so a move started on the other page is visible here and has to be
    // refused by the target.
    TTestView other(&app);
    TBox* from = Add<TBox>(other.root.get());
    TLeaf* moved = Add(from, 1);
    Add(from, 1);
    app.StartMove(moved);
    TBox* to = Add<TBox>(root());
    EXPECT_EQ(to->MoveHere(), 0);
    EXPECT_TRUE(app.IsMoving());
    EXPECT_EQ(moved->GetView(), &other);
    EXPECT_EQ(moved->GetParent(), from);
    EXPECT_EQ(from->GetChildren().size(), 2u);
    EXPECT_TRUE(to->GetChildren().empty());
    // Both pages are checked, because a half-done move could upset either the one left or the one
    // entered.
    ExpectTreeSound(view);
    ExpectTreeSound(other);
}
