// A UTF-8 page edited in the view as a person edits it (typed characters, a paste from another
// program) and saved: the file is UTF-8 again, with every character where it was put.
#include <gtest/gtest.h>

#include <glib.h>

#include "platform/events.h"
#include "platform/file.h"
#include "resources/command_ids.h"
#include "tests/support/test_page.h"
#include "tests/view/view_fixture.h"
#include "view/paste_jar.h"

namespace {

// The program's clipboard exchange, as the application owns it.
class PastingApp : public TTestApp {
public:
    TTextClipboard* GetPasteJar() override { return &jar; }
    TPasteJar jar;
};

} // namespace

TEST_F(ViewTest, AUtf8PageEditedAndSavedStaysUtf8)
{
    const std::string body = "<P>caf\xC3\xA9 na\xC3\xAFve</P>";
    const struct {
        const char* name;
        std::string page;
    } pages[] = {
        {"charset found in the bytes", body},
        {"byte-order mark", "\xEF\xBB\xBF" + body},
        {"declared", "<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\"></HEAD>" + body},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        PastingApp app;
        TFileDocument document(dir_.Write("page.htm", p.page));
        zarnWindowView view(document, &app);
        view.Create();
        view.SetClientSize({ 400, 300 });
        view.UpdateWindow();
        auto* text = TStorageObject::AsText(view.GetRoot()->GetChildren().at(0).get());
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->GetString(), "caf\xE9 na\xEFve ");

        // An accented letter typed after "café", as the window hands it over in Windows-1252.
        SelectRange(*text, 4, 4);
        for (unsigned char c : std::string_view(" \xE9t\xE9")) {
            TCharEvent event;
            event.Char = c;
            view.DispatchChar(event);
        }
        // Text from another program at the end: a dash the set holds, a heart and an omega it
        // does not.
        SelectRange(*text, 14, 14);
        Headless().SetClipboard(TClipboardKind::Clipboard, { std::nullopt, " \xE2\x80\x94 \xE2\x99\xA5\xCE\xA9" });
        EXPECT_TRUE(view.Command(CommandId::EditPaste));
        ASSERT_TRUE(view.Command(CommandId::FileSave));

        std::string saved;
        ASSERT_TRUE(ReadFileBytes(document.GetDocPath(), saved));
        EXPECT_TRUE(g_utf8_validate(saved.data(), gssize(saved.size()), nullptr)) << saved;
        EXPECT_NE(saved.find("caf\xC3\xA9 \xC3\xA9t\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 \xE2\x99\xA5\xCE\xA9"), std::string::npos)
            << saved;
        EXPECT_EQ(saved.starts_with("\xEF\xBB\xBF"), p.page.starts_with("\xEF\xBB\xBF"));
    }
}
