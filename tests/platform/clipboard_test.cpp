// The clipboard edge: Windows-1252 inside, UTF-8 on the desktop, the program's own HTML bytes kept
// exactly, and the PRIMARY selection apart from the clipboard.
#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "platform/headless/headless_backend.h"

namespace {

class ClipboardTest : public testing::Test {
protected:
    void SetUp() override { Headless().Reset(); }
    void TearDown() override { Headless().Reset(); }
    static THeadlessBackend& Headless() { return THeadlessBackend::Instance(); }
};

TEST_F(ClipboardTest, TextTravelsAsUtf8AndComesBackAsWindows1252)
{
    SetClipboard("<P>caf\xE9</P>", "caf\xE9 \x80 \x93quoted\x94");
    const TClipboardData held = Headless().GetClipboard(TClipboardKind::Clipboard);
    EXPECT_EQ(held.Utf8Text, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D");
    EXPECT_EQ(held.Html, "<P>caf\xE9</P>") << "the program's own bytes are not converted";
    EXPECT_EQ(GetClipboardText(), "caf\xE9 \x80 \x93quoted\x94");
    EXPECT_EQ(GetClipboardHtml(), "<P>caf\xE9</P>");
}

TEST_F(ClipboardTest, TextFromOtherProgramsKeepsWhatTheSetLacks)
{
    struct {
        const char* utf8;
        const char* expected;
    } cases[] = {
        { "plain", "plain" },
        { "\xCE\xA9 ohm", "\x81&#x3A9; ohm" },        // no byte in the set: its kept reference
        { "smile \xF0\x9F\x98\x80", "smile \x81&#x1F600;" },
        { "bad \xC3 byte", "bad \xC3 byte" },          // malformed UTF-8: the byte as it stands
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        Headless().SetClipboard(TClipboardKind::Clipboard, { std::nullopt, std::string(c.utf8) });
        EXPECT_EQ(GetClipboardText(), c.expected);
        EXPECT_EQ(GetClipboardHtml(), std::nullopt);
    }
}

TEST_F(ClipboardTest, PrimarySelectionIsKeptApartAndEmptyClipboardsHoldNothing)
{
    EXPECT_EQ(GetClipboardText(), std::nullopt);
    EXPECT_FALSE(ClipboardHasText());
    SetClipboard("", "selected", TClipboardKind::Primary);
    EXPECT_TRUE(ClipboardHasText(TClipboardKind::Primary));
    EXPECT_FALSE(ClipboardHasText());
    EXPECT_EQ(GetClipboardText(TClipboardKind::Primary), "selected");
    EXPECT_EQ(GetClipboardHtml(TClipboardKind::Primary), std::nullopt) << "no HTML was given";
    EXPECT_EQ(GetClipboardText(TClipboardKind::Clipboard), std::nullopt);
    // The five bytes the set leaves undefined show nothing and are not passed on.
    SetClipboard("", "a\x81" "b\x9D");
    EXPECT_EQ(GetClipboardText(), "ab");
}

} // namespace
