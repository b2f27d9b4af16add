// Spelling on screen: a page of misspelt English and accented words checked through the spelling
// dialog shown by the wx backend, with Change, Ignore All and Add; the added words are in the
// user's word file afterwards and the next run does not report them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "dialogs/find_dialogs.h"
#include "outside/spell_checker.h"
#include "platform/file_document.h"
#include "platform/headless/headless_backend.h"
#include "platform/wx/wx_dialog_driver.h"
#include "resources/find_dialogs.h"
#include "settings/app_data.h"
#include "tests/support/temp_dir.h"
#include "text/storage_object_text.h"
#include "view/program_state.h"
#include "view/window_view.h"

namespace {

constexpr int SpellingId = 1542;

std::string Visible(TStorageObject& element)
{
    const std::string& s = TStorageObject::AsText(&element)->GetString();
    return s.substr(0, s.size() - 1);
}

} // namespace

TEST(SpellingOnScreen, ChangeIgnoreAllAndAddOnAPageWithAccentedWords)
{
    WxEnsureApp();
    // Started and never stopped: freeing fontconfig's configuration under GTK, which shares it,
    // would pull it away from the toolkit.
    StartProgramState();
    InstallFindDialogs();
    AppData.SetString(AppKey::SpellingDictionary, "en_US");
    std::remove(TSpellChecker::UserWordsPath().c_str());
    THeadlessBackend& headless = THeadlessBackend::Instance();
    headless.Reset();

    TempDir dir;
    TFileDocument document(dir.Write("page.htm", "<HTML><BODY>"
                                                 "<P>Ths caf&eacute; serves cr&egrave;me br&ucirc;l&eacute;e to misteaks.</P>"
                                                 "<P>Zorblat likes the caf&eacute; and its cr&egrave;me, says Zorblat.</P>"
                                                 "</BODY></HTML>"));
    zarnWindowView view(document);
    view.Create();
    view.SetClientSize({600, 400});
    view.UpdateWindow();

    std::vector<std::string> asked;
    {
        TWxDialogsOnScreen screen([&](TDialogDriver& d) {
            ASSERT_EQ(d.Id(), SpellingId);
            const std::string word = d.Text(SpellControl::Word);
            asked.push_back(word);
            if (word == "Ths") {
                std::filesystem::create_directories("dialog-shots");
                const char* scale = std::getenv("GDK_SCALE");
                WxSaveDialogPicture(d.Dialog(), std::string("dialog-shots/spelling-scale") + (scale ? scale : "1") + ".png");
                d.Select(SpellControl::Suggestions, "This");
                EXPECT_EQ(d.Text(SpellControl::ChangeTo), "This");
                d.Press(SpellControl::Change);
            } else if (word == "misteaks") {
                d.SetText(SpellControl::ChangeTo, "mistakes");
                d.Press(SpellControl::Change);
            } else if (word == "cr\xE8me" || word == "Zorblat") {
                d.Press(SpellControl::IgnoreAll);
            } else {
                d.Press(SpellControl::Add);
            }
        });
        view.CmSpelling();
        screen.Rethrow();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"Ths", "caf\xE9", "cr\xE8me", "br\xFBl\xE9" "e", "misteaks", "Zorblat"}));
    EXPECT_EQ(Visible(*view.GetRoot()->GetChildren()[0]), "This caf\xE9 serves cr\xE8me br\xFBl\xE9" "e to mistakes.");
    ASSERT_EQ(headless.Boxes().size(), 1u);
    EXPECT_EQ(headless.Boxes()[0].text, "Entire document spell checked");
    EXPECT_EQ(ReadAll(TSpellChecker::UserWordsPath()), "caf\xC3\xA9\nbr\xC3\xBBl\xC3\xA9" "e\n");

    // The next run: the added words are known; what was ignored for one run is asked again.
    asked.clear();
    {
        TWxDialogsOnScreen screen([&](TDialogDriver& d) {
            asked.push_back(d.Text(SpellControl::Word));
            d.Press(SpellControl::Ignore);
        });
        view.CmSpelling();
        screen.Rethrow();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"cr\xE8me", "Zorblat", "cr\xE8me", "Zorblat"}));
    SetFindDialogFactory(nullptr);
    headless.Reset();
}
