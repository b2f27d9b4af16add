#include <gtest/gtest.h>

#include "model/manipulation_object.h"
#include "tests/support/test_page.h"

TEST(ScreenObject, GeometryKeepsWhatEachOperationPromises)
{
    TManipulationObject piece(nullptr, nullptr);
    piece.SetRect({ 10, 20, 30, 50 });
    EXPECT_TRUE(piece.Contains({ 10, 20 }));
    EXPECT_FALSE(piece.Contains({ 30, 30 }));
    EXPECT_FALSE(piece.Contains({ 15, 50 }));
    EXPECT_TRUE(piece.ContainsRect({ 10, 20, 30, 50 })) << "edges included";
    EXPECT_FALSE(piece.ContainsRect({ 9, 20, 30, 50 }));

    piece.MoveTo(100, 200);
    EXPECT_EQ(piece.GetRect(), TRect(100, 200, 120, 230));
    piece.SetSize(5, 6);
    EXPECT_EQ(piece.GetRect(), TRect(100, 200, 105, 206));
    piece.Inflate(1, 2);
    piece.InflateBy({ 1, 1 });
    EXPECT_EQ(piece.GetSize(), TSize(7, 9));
    piece.OffsetBy({ -100, -200 });
    EXPECT_EQ(piece.GetRect(), TRect(0, 0, 7, 9));
}

TEST(ScreenObject, TheCursorKeepsTheMoveCursorWhileMoving)
{
    TTestApp app;
    TTestView view(&app);
    TManipulationObject piece(&view, view.root.get());
    EXPECT_EQ(piece.GetCursor(), ArrowCursorId);
    app.StartMove(view.root.get());
    EXPECT_EQ(piece.GetCursor(), MoveCursorKeepId);
    EXPECT_EQ(piece.GetRoot(), view.root.get());
    EXPECT_EQ(piece.GetApp(), &app);
}
