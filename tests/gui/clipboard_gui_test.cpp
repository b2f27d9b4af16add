// Copy and paste through the desktop's clipboard (Xvfb): between two pages of the program, and
// with other programs, which see and give UTF-8 text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/editor_app.h"
#include "model/storage_object_eol.h"
#include "platform/clipboard.h"
#include "platform/file_document.h"
#include "platform/virtual_keys.h"
#include "platform/wx/wx_backend.h"
#include "platform/wx/wx_dialog_driver.h"
#include "platform/wx/wx_window_peer.h"
#include "resources/command_ids.h"
#include "tests/support/temp_dir.h"
#include "tests/text/select_by_keys.h"
#include "text/storage_object_text.h"
#include "view/paste_jar.h"
#include "view/program_state.h"
#include "view/window_view.h"

namespace {

// The application as far as the pages' clipboard asks it: the one clipboard exchange.
class JarApp : public TEditorApp {
public:
    bool StartMove(TStorageObject*) override { return false; }
    void EndMove() override { }
    bool CancelMove() override { return false; }
    TStorageObject* GetMovingObject() override { return nullptr; }
    bool IsMoving() override { return false; }
    void TrackMoveTarget(TStorageObject*) override { }
    // Both pages of a test are given the same application, so a copy from one page and a paste
    // into the other meet in this one jar.
    TTextClipboard* GetPasteJar() override { return &jar; }

    TPasteJar jar;
};

class ClipboardOnScreen : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WxEnsureApp();
        StartProgramState();
    }
    void SetUp() override { backend_.Install(); }
    void TearDown() override
    {
        // The views go first, while the documents, the application and the backend they were
        // opened with still exist; the wait then runs with the windows already gone.
        views_.clear();
        WxWaitFor([] { return true; });
    }

    // A page shown in a window of its own, its first text current.
    TStorageObjectText& OpenPage(const std::string& name, const std::string& html)
    {
        // Documents and views are held by pointer, so opening a second page may grow the vectors
        // without moving the first page's objects. The text reference returned for the first page
        // therefore stays usable.
        documents_.push_back(std::make_unique<TFileDocument>(dir_.Write(name, html)));
        views_.push_back(std::make_unique<zarnWindowView>(*documents_.back(), &app_));
        zarnWindowView& view = *views_.back();
        view.Create();
        TWxWindowPeer* peer = TWxWindowPeer::Of(&view);
        EXPECT_NE(peer, nullptr);
        peer->SetClientSize({ 300, 200 });
        view.Show(true);
        EXPECT_TRUE(WxWaitFor([&] { return peer->IsOnScreen(); }));
        // The page's first element has to be a text: at(0) throws on an empty page, and any other
        // kind of element makes the cast null.
        auto* text = dynamic_cast<TStorageObjectText*>(view.GetRoot()->GetChildren().at(0).get());
        EXPECT_NE(text, nullptr);
        text->Select();
        return *text;
    }
    // Pages are numbered from 0 in the order of the OpenPage calls; at() throws for a page that
    // was not opened.
    zarnWindowView& View(size_t index) { return *views_.at(index); }
    // The clipboard's text as another program reads it.
    static std::optional<std::string> ForeignText()
    {
        // Reads the UTF-8 field alone and leaves the program's own format aside; the result is
        // empty when the clipboard holds no such text.
        return Backend().GetClipboard(TClipboardKind::Clipboard).Utf8Text;
    }

    TWxBackend backend_;
    JarApp app_;
    TempDir dir_;
    std::vector<std::unique_ptr<TFileDocument>> documents_;
    std::vector<std::unique_ptr<zarnWindowView>> views_;
};

TEST_F(ClipboardOnScreen, APageCopiedIntoAnotherKeepsItsStylesAndLineBreaks)
{
    TStorageObjectText& from = OpenPage("from.htm", "<P><B>caf\xE9</B><BR><I>na\xEFve</I></P>");
    TStorageObjectText& to = OpenPage("to.htm", "<P>[]</P>");
    // Four letters, the line break as one position and five letters make the range 0 to 10.
    SelectByKeys(from, 0, 10);
    ASSERT_TRUE(View(0).Command(CommandId::EditCopy));
    EXPECT_EQ(ForeignText(), "caf\xC3\xA9\nna\xC3\xAFve") << "other programs read UTF-8 with a line feed";

    // Equal ends select nothing and put the caret between the brackets, which later show that the
    // paste landed there and replaced neither.
    SelectByKeys(to, 1, 1);
    ASSERT_TRUE(View(1).Command(CommandId::EditPaste));
    // The page keeps one Windows-1252 byte per letter and a carriage return for the break. With
    // the bracket at 0, the bold word takes 1 to 4, the break 5 and the italic word 6 to 10, which
    // gives the positions checked below.
    ASSERT_EQ(to.GetString(), "[caf\xE9\rna\xEFve] ");
    EXPECT_EQ(to.GetCharData()[1].styleFlags, CharStyle::Bold);
    EXPECT_NE(dynamic_cast<TStorageObjectEOL*>(to.GetCharData()[5].element), nullptr);
    EXPECT_EQ(to.GetCharData()[6].styleFlags, CharStyle::Italic);
    EXPECT_TRUE(View(1).IsDirty());
}

TEST_F(ClipboardOnScreen, TextOfAnotherProgramPastesWithItsLinesAndAccents)
{
    TStorageObjectText& text = OpenPage("page.htm", "<P>()</P>");
    // As another program puts it: UTF-8 only, without the program's own format.
    Backend().SetClipboard(TClipboardKind::Clipboard, { std::nullopt, "\xC3\xA9t\xC3\xA9\nna\xC3\xAFve\r\n\xE2\x82\xAC \xCE\xA9" });
    SelectByKeys(text, 1, 1);
    EXPECT_TRUE(View(0).CommandState(CommandId::EditPaste)->enabled);
    ASSERT_TRUE(View(0).Command(CommandId::EditPaste));
    // The line feed and the CR LF pair each become one carriage return, at 4 and 10. The euro sign
    // has a Windows-1252 code, 0x80; the omega has none and becomes the byte 0x81 followed by a
    // numeric reference.
    EXPECT_EQ(text.GetString(), "(\xE9t\xE9\rna\xEFve\r\x80 \x81&#x3A9;) ");
    for (int line_break : { 4, 10 })
        EXPECT_NE(dynamic_cast<TStorageObjectEOL*>(text.GetCharData()[size_t(line_break)].element), nullptr);

    // Copied back out, the reference is the character again.
    SelectByKeys(text, 1, 21);
    ASSERT_TRUE(View(0).Command(CommandId::EditCopy));
    // Both breaks leave as a single line feed, also the one that came in as CR LF.
    EXPECT_EQ(ForeignText(), "\xC3\xA9t\xC3\xA9\nna\xC3\xAFve\n\xE2\x82\xAC \xCE\xA9");
}

} // namespace
