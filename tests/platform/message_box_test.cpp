/*
 * Checks what a message box returns on the headless backend: the next scripted answer if there is
 * one, otherwise the box's default button.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"

TEST(MessageBox, UnscriptedBoxAnswersItsDefaultButton)
{
    // The default is the first button unless a flag picks another: MB_DEFBUTTON3 on Yes, No,
    // Cancel gives IDCANCEL.
    struct Case { unsigned flags; int result; } cases[] = {
        { MB_OK, IDOK },
        { MB_YESNOCANCEL, IDYES },
        { MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL },
        { MB_YESNO | MB_DEFBUTTON2, IDNO },
        { MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(MessageBox("text", "caption", c.flags), c.result);
    }
}

TEST(MessageBox, HeadlessBackendRecordsBoxesAndAnswersFromTheScript)
{
    auto& backend = THeadlessBackend::Instance();
    // The backend is shared, so boxes from earlier tests would upset the count below.
    backend.Reset();
    // Two answers serve three boxes; the third falls back to its default, IDOK.
    backend.ScriptAnswers({ IDNO, IDCANCEL });
    EXPECT_EQ(MessageBox("Save changes?", "Zoredadadozu Curvanta", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBox("Again?", "Warning", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox("Done", "Warning", MB_OK), IDOK);
    ASSERT_EQ(backend.Boxes().size(), 3u);
    EXPECT_EQ(backend.Boxes()[0].text, "Save changes?");
    EXPECT_EQ(backend.Boxes()[1].caption, "Warning");
    EXPECT_EQ(backend.Boxes()[2].result, IDOK);
    backend.Reset();
}
