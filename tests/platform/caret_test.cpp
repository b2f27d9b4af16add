// The caret's state as the window system keeps it: created hidden, hiding counts, gone after
// Destroy; every change reaches the installed backend.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/caret.h"
#include "platform/headless/headless_backend.h"

namespace {

class CountingBackend : public THeadlessBackend {
public:
    void CaretChanged(const TCaret& caret) override
    {
        ++changes;
        last_shown = caret.IsShown();
    }
    int changes = 0;
    bool last_shown = false;
};

TEST(Caret, CreatedHiddenShownAfterAsManyShowsAsHides)
{
    TCaret caret;
    caret.Create(2, 17);
    EXPECT_TRUE(caret.Exists());
    EXPECT_FALSE(caret.IsShown());
    caret.SetPos(TPoint(30, 40));
    caret.Show();
    EXPECT_TRUE(caret.IsShown());
    caret.Hide();
    caret.Hide();
    caret.Show();
    EXPECT_FALSE(caret.IsShown());
    caret.Show();
    EXPECT_TRUE(caret.IsShown());
    caret.Show(); // one Show too many does not store up a later Hide
    caret.Hide();
    EXPECT_FALSE(caret.IsShown());
    EXPECT_EQ(caret.GetPos(), TPoint(30, 40));
    EXPECT_EQ(caret.GetSize(), TSize(2, 17));
}

TEST(Caret, DestroyedCaretIgnoresEverythingUntilCreatedAgain)
{
    TCaret caret;
    caret.Create(2, 10);
    caret.Show();
    caret.Destroy();
    caret.Show();
    caret.SetPos(TPoint(5, 5));
    EXPECT_FALSE(caret.Exists());
    EXPECT_FALSE(caret.IsShown());
    caret.Create(8, 12);
    EXPECT_EQ(caret.GetPos(), TPoint());
    EXPECT_FALSE(caret.IsShown());
}

TEST(Caret, ChangesReachTheBackend)
{
    CountingBackend backend;
    SetBackend(&backend);
    TCaret caret;
    caret.Create(2, 10);
    caret.SetPos(TPoint(1, 2));
    caret.Show();
    SetBackend(nullptr);
    EXPECT_EQ(backend.changes, 3);
    EXPECT_TRUE(backend.last_shown);
}

} // namespace
