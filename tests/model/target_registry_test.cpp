/*
 * Drives a page view's target registry through real anchors: naming an anchor enters it,
 * destroying it takes it out, and the names are read back through a receiver. QuietLoading decides
 * whether a name already in use opens the duplicate dialog or is simply kept. That dialog is
 * scripted, so a test queues its answers before it sets the clashing name and looks at the
 * recorded questions afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/process_flags.h"
#include "model/storage_object_anchor.h"
#include "model/target_registry.h"
#include "tests/model/test_elements.h"

namespace {

class NameList : public TTargetNameReceiver {
public:
    void AddName(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

class TargetRegistryTest : public PageTest {
protected:
    // QuietLoading outlives the fixture, so it is put back here, even when a failed ASSERT leaves
    // a test early.
    ~TargetRegistryTest() override { QuietLoading = false; }

    // An anchor of the page whose name is set as the reader sets it (and so registered).
    TStorageObjectAnchor* Target(const std::string& name)
    {
        anchors_.push_back(std::make_unique<TStorageObjectAnchor>(root(), &view));
        anchors_.back()->TakeName(std::string(name));
        return anchors_.back().get();
    }
    std::vector<std::string> Listed()
    {
        NameList list;
        EXPECT_EQ(view.ListTargetNames(&list), 1);
        return list.names;
    }

    // As a member of the derived fixture this goes before the base's view, which the anchors still
    // need when they leave the registry.
    std::vector<std::unique_ptr<TStorageObjectAnchor>> anchors_;
};

} // namespace

TEST_F(TargetRegistryTest, NamesAreListedLastRegisteredFirst)
{
    Target("top");
    Target("middle");
    Target("end");
    EXPECT_EQ(Listed(), (std::vector<std::string> { "end", "middle", "top" }));
    EXPECT_EQ(view.ListTargetNames(nullptr), 0);
}

TEST_F(TargetRegistryTest, AnEmptyNameOrAListedAnchorIsNotEnteredAgain)
{
    TStorageObjectAnchor* top = Target("top");
    TStorageObjectAnchor* nameless = Target("");
    EXPECT_EQ(view.RegisterTarget(top), 0);
    EXPECT_EQ(view.RegisterTarget(nameless), 0);
    EXPECT_EQ(view.RegisterTarget(nullptr), 0);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "top" }));
    EXPECT_TRUE(dialogs.duplicate_dialogs.empty());
}

TEST_F(TargetRegistryTest, WhileReadingDuplicatesAreKeptWithoutAQuestion)
{
    QuietLoading = true;
    Target("Top");
    Target("TOP");
    EXPECT_EQ(Listed(), (std::vector<std::string> { "TOP", "Top" }));
    EXPECT_TRUE(dialogs.duplicate_dialogs.empty());
}

// Names clash without regard to case: HOME meets Home, and the highest number in use, 3 from
// home_3, makes the proposal HOME_4, in the new name's own spelling.
TEST_F(TargetRegistryTest, ADuplicateIsOfferedAFreeNameUntilItIsFreeOrKept)
{
    Target("Home");
    Target("home_3");

    // OK with the proposal.
    TStorageObjectAnchor* second = Target("HOME");
    ASSERT_EQ(dialogs.duplicate_dialogs.size(), 1u);
    EXPECT_EQ(dialogs.duplicate_dialogs[0], std::make_pair(std::string("HOME"), std::string("HOME_4")));
    EXPECT_EQ(second->GetName(), "HOME_4");

    // An edited name that clashes asks again; Ignore keeps the duplicate.
    dialogs.duplicate_dialogs.clear();
    // home_3 is already listed, so the first answer leads to another question; Ignore then keeps
    // that edited text, not the original home.
    dialogs.duplicate_answers = { { IDOK, "home_3" }, { IDIGNORE, "" } };
    TStorageObjectAnchor* third = Target("home");
    EXPECT_EQ(dialogs.duplicate_dialogs.size(), 2u);
    EXPECT_EQ(third->GetName(), "home_3");

    // Esc or the close box keeps the duplicate as Ignore does: no second question.
    dialogs.duplicate_dialogs.clear();
    dialogs.duplicate_answers = { { IDCANCEL, "" } };
    TStorageObjectAnchor* fourth = Target("Home");
    EXPECT_EQ(dialogs.duplicate_dialogs.size(), 1u);
    EXPECT_EQ(fourth->GetName(), "Home");
    EXPECT_EQ(Listed(), (std::vector<std::string> { "Home", "home_3", "HOME_4", "home_3", "Home" }));
}

TEST_F(TargetRegistryTest, ANameEmptiedInTheDialogIsNoTarget)
{
    Target("top");
    dialogs.duplicate_answers = { { IDOK, "" } };
    TStorageObjectAnchor* second = Target("top");
    EXPECT_EQ(second->GetName(), "");
    EXPECT_EQ(Listed(), (std::vector<std::string> { "top" }));
}

TEST_F(TargetRegistryTest, AFreeNameCountsOnFromTheHighestNumberInUse)
{
    // Gaps are not filled, and a number is read as far as its digits go: Home_12b counts as 12 and
    // gives 13, while Homer_40 has another stem and is passed over. A suffix without digits counts
    // as no number, and one too large for an int ends at 2147483647 instead of wrapping.
    struct Case {
        std::vector<std::string> listed;
        std::string name;
        std::string free;
    } cases[] = {
        { {}, "Top ", "Top_1" },
        { { "TOP_7" }, "Top", "Top_8" },
        { { "Top_x" }, "Top", "Top_1" },
        { { "Home_1", "home_3" }, "Home", "Home_4" },
        { { "Home_12b", "Homer_40" }, "Home", "Home_13" },
        { { "a_99999999999999" }, "a", "a_2147483647" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietLoading = true;
        // Destroying the anchors of the previous case is what empties the registry for this one.
        anchors_.clear();
        for (const std::string& name : c.listed)
            Target(name);
        QuietLoading = false;
        std::string name = c.name;
        EXPECT_EQ(view.MakeUniqueTargetName(name), 1);
        EXPECT_EQ(name, c.free);
    }
}

// With its name cleared the anchor can no longer be found by name, so leaving must go by identity;
// the view's last anchor must be dropped too, or it would dangle.
TEST_F(TargetRegistryTest, AnAnchorLeavesTheRegistryWhateverItsNameBecame)
{
    TStorageObjectAnchor* top = Target("top");
    Target("end");
    view.SetLastAnchor(top);
    // The target dialog replaces the name in place, without a new registration.
    top->GetName().clear();
    anchors_.erase(anchors_.begin());
    EXPECT_EQ(Listed(), (std::vector<std::string> { "end" }));
    EXPECT_EQ(view.GetLastAnchor(), nullptr);
}

TEST_F(TargetRegistryTest, AnAnchorAddedTwiceIsListedOnceAndLeavesAtOnce)
{
    TStorageObjectAnchor* top = Target("top");
    TStorageObjectAnchor* middle = Target("middle");
    Target("end");
    // AddTarget answers 1 for an anchor already listed, where RegisterTarget answers 0; neither
    // moves it within the list.
    EXPECT_EQ(view.AddTarget(top), 1);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "end", "middle", "top" }));
    EXPECT_EQ(view.UnregisterTarget(top), 1);
    EXPECT_EQ(view.UnregisterTarget(top), 0);
    EXPECT_EQ(view.UnregisterTarget(middle), 1);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "end" }));
    EXPECT_FALSE(view.targets.Holds(top));
    EXPECT_EQ(view.RegisterTarget(top), 1);  // and may come back
    EXPECT_EQ(Listed(), (std::vector<std::string> { "top", "end" }));
}
