// The find, replace, spelling and thesaurus dialogs over a page in the editor's view, driven as a
// user would through the headless dialog driver.
#include <gtest/gtest.h>

#include "dialogs/find_dialogs.h"
#include "outside/spell_checker.h"
#include "platform/dialog.h"
#include "platform/headless/headless_dialog.h"
#include "resources/find_dialogs.h"
#include "tests/dialogs/page_fixture.h"

namespace {

// The ids under which the headless driver looks up a script for each dialog.
constexpr int FindId = 1540;
constexpr int ReplaceId = 1541;
constexpr int SpellingId = 1542;
constexpr int ThesaurusId = 1543;

} // namespace

class FindDialogTest : public PageTest {
protected:
    // The dialogs are reached through an installed factory, so it has to be set before a view
    // command runs. Words added by an earlier run are kept in a file, and removing it makes the
    // added word unknown again.
    void SetUp() override
    {
        PageTest::SetUp();
        InstallFindDialogs();
        AppData.SetString(AppKey::SpellingDictionary, "en_US");
        std::remove(TSpellChecker::UserWordsPath().c_str());
    }
    void TearDown() override
    {
        // The factory is global, so it is taken out before the page goes, and later tests don't
        // inherit it.
        SetFindDialogFactory(nullptr);
        PageTest::TearDown();
    }
    // The text of the nth text object without its last character, which is not part of what the
    // page shows. The stored string must hold at least that character.
    std::string Visible(size_t n)
    {
        const std::string& s = Nth<TStorageObjectText>(n).GetString();
        return s.substr(0, s.size() - 1);
    }
    std::string Selection(size_t n)
    {
        TStorageObjectText& t = Nth<TStorageObjectText>(n);
        // The selection is kept as start and end offsets, while substr wants a length, hence the
        // difference.
        return Visible(n).substr(size_t(t.GetSelStart()), size_t(t.GetSelEnd() - t.GetSelStart()));
    }
};

TEST_F(FindDialogTest, TheFindDialogSearchesWithItsEntriesUntilItIsClosed)
{
    zarnWindowView& view = Open("<P>concat cat Cat</P>");
    TDialog* dialog = nullptr;
    // The find dialog is modeless: the command returns while it is still open. The script
    // therefore only saves its address, and the test drives the dialog afterwards between commands
    // of the view.
    Headless().ScriptDialog(FindId, [&](TDialogDriver& d) { dialog = &d.Dialog(); });
    view.CmEditFind();
    // The find command is disabled while the dialog is open, so a second one can't be started.
    ASSERT_FALSE(view.CeEditFind());
    ASSERT_EQ(Headless().Dialogs().size(), 1u);
    EXPECT_FALSE(Headless().Dialogs()[0].modal);
    ASSERT_TRUE(dialog);
    TDialogDriver find(*dialog);
    find.SetText(FindControl::FindWhat, "cat");
    // Whole word skips the cat inside concat at offset 3, and match case rules out Cat at offset
    // 11. That leaves the word at offset 7 as the single match.
    find.Click(FindControl::WholeWord);
    find.Click(FindControl::MatchCase);
    find.Press(FindControl::FindNext);
    EXPECT_EQ(Nth<TStorageObjectText>().GetSelStart(), 7);
    EXPECT_EQ(Selection(0), "cat");
    // F3 goes on with the same entries and options: the capitalised word is not a match.
    view.CmEditFindNext();
    EXPECT_EQ(Nth<TStorageObjectText>().GetSelStart(), 7);
    EXPECT_TRUE(BoxTexts().empty());

    // The entry holds 80 characters at most.
    EXPECT_FALSE(find.SetText(FindControl::FindWhat, std::string(81, 'x')));

    // Closing destroys the window but not the object, so the saved pointer can still be asked.
    // Find becomes available again, while find next goes off although the entries are remembered.
    find.Cancel();
    EXPECT_FALSE(dialog->IsWindow());
    EXPECT_TRUE(view.CeEditFind());
    EXPECT_FALSE(view.CeEditFindNext());
    // A dialog opened again shows the last entries.
    Headless().ScriptDialog(FindId, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(FindControl::FindWhat), "cat");
        EXPECT_TRUE(d.IsChecked(FindControl::WholeWord));
    });
    view.CmEditFind();
    EXPECT_EQ(Headless().Dialogs().size(), 2u);
    // No script left over proves that the expectations in the second dialog's script really ran.
    EXPECT_EQ(Headless().PendingDialogScripts(), 0u);
}

TEST_F(FindDialogTest, TheReplaceDialogReplacesAllAndRefusesEqualEntries)
{
    zarnWindowView& view = Open("<P>one cat, two cats</P>");
    TDialog* dialog = nullptr;
    Headless().ScriptDialog(ReplaceId, [&](TDialogDriver& d) { dialog = &d.Dialog(); });
    view.CmEditReplace();
    ASSERT_TRUE(dialog);
    TDialogDriver replace(*dialog);
    replace.SetText(FindControl::FindWhat, "cat");
    replace.SetText(FindControl::ReplaceWith, "cat");
    // Equal entries are refused before any search, so this box is the only one and the page stays
    // as it was.
    replace.Press(FindControl::ReplaceAll);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Find and replace fields have the same values"});
    // Clears the recorded box so that the next comparison sees just the closing message. The open
    // dialog is not affected and goes on being used.
    Headless().Reset();
    replace.SetText(FindControl::ReplaceWith, "dog");
    replace.Press(FindControl::ReplaceAll);
    // Without the whole word option the cat in cats is replaced too, giving dogs.
    EXPECT_EQ(Visible(0), "one dog, two dogs");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Entire document searched"});
    replace.Press(IDCANCEL);
    EXPECT_TRUE(view.CeEditFind());
}

TEST_F(FindDialogTest, SpellingWithChangeIgnoreAllAndAddKeepsTheAddedWord)
{
    zarnWindowView& view = Open("<P>Ths page has misteaks, misteaks and Zarnwords.</P>"
                                "<P>A caf&eacute; is a Zarnwords place.</P>");
    std::vector<std::string> shown;
    // Queues one script for one misspelled word. Scripts are used up in the order queued, so the
    // calls below must follow the order of the words on the page. The word and action are copied
    // because the script runs later, inside CmSpelling.
    auto expect = [&](const char* word, std::function<void(TDialogDriver&)> act) {
        Headless().ScriptDialog(SpellingId, [&shown, word, act](TDialogDriver& d) {
            shown.push_back(d.Text(SpellControl::Word));
            EXPECT_EQ(d.Text(SpellControl::Word), word);
            act(d);
        });
    };
    expect("Ths", [](TDialogDriver& d) {
        // The change entry starts with the first suggestion, and picking another one from the list
        // copies it there.
        EXPECT_EQ(d.Text(SpellControl::ChangeTo), d.Items(SpellControl::Suggestions).front());
        EXPECT_EQ(d.Focus(), SpellControl::ChangeTo);
        d.Select(SpellControl::Suggestions, "This");
        EXPECT_EQ(d.Text(SpellControl::ChangeTo), "This");
        d.Press(SpellControl::Change);
    });
    expect("misteaks", [](TDialogDriver& d) {
        d.SetText(SpellControl::ChangeTo, "mistakes");
        // Change all also covers the second misteaks, which is why no script is queued for it. In
        // the same way ignore all covers the Zarnwords in the next paragraph.
        d.Press(SpellControl::ChangeAll);
    });
    expect("Zarnwords", [](TDialogDriver& d) { d.Press(SpellControl::IgnoreAll); });
    expect("caf\xE9", [](TDialogDriver& d) { d.Press(SpellControl::Add); });
    view.CmSpelling();
    EXPECT_EQ(shown, (std::vector<std::string>{"Ths", "misteaks", "Zarnwords", "caf\xE9"}));
    EXPECT_EQ(Headless().PendingDialogScripts(), 0u);
    EXPECT_EQ(Visible(0), "This page has mistakes, mistakes and Zarnwords.");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Entire document spell checked"});
    // The page holds the accented letter as the single byte E9, while the file of added words is
    // UTF-8, where it takes the two bytes C3 A9, with one word on a line.
    EXPECT_EQ(ReadAll(TSpellChecker::UserWordsPath()), "caf\xC3\xA9\n");

    // The next run asks only about the word ignored for the last run; Cancel ends it silently.
    Headless().Reset();
    shown.clear();
    expect("Zarnwords", [](TDialogDriver& d) { d.Cancel(); });
    view.CmSpelling();
    EXPECT_EQ(shown, std::vector<std::string>{"Zarnwords"});
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(FindDialogTest, TheThesaurusOffersSynonymsInTheWordsCase)
{
    zarnWindowView& view = Open("<P>Happy days</P>");
    TStorageObjectText& text = Nth<TStorageObjectText>();
    text.Select();
    // A caret inside the word is enough: at offset 2 the whole of Happy is looked up, with nothing
    // selected.
    text.SetCaretPos(2, true);
    Headless().ScriptDialog(ThesaurusId, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(ThesaurusControl::LookedUp), "Happy");
        const std::vector<std::string> meanings = d.Items(ThesaurusControl::Meanings);
        ASSERT_GE(meanings.size(), 3u);
        EXPECT_EQ(d.Selection(ThesaurusControl::Meanings), 0);
        d.Select(ThesaurusControl::Meanings, "(adj) glad");
        EXPECT_EQ(d.Items(ThesaurusControl::Synonyms),
                  (std::vector<std::string>{"glad", "willing (similar term)"}));
        // Synonyms are listed in small letters but offered with the capital of Happy. The second
        // one also loses its note in brackets, so willing (similar term) becomes Willing.
        EXPECT_EQ(d.Text(ThesaurusControl::ReplaceWith), "Glad");
        d.Select(ThesaurusControl::Synonyms, 1);
        EXPECT_EQ(d.Text(ThesaurusControl::ReplaceWith), "Willing");
        // Another word looked up; one the thesaurus does not list leaves the lists empty.
        d.SetText(ThesaurusControl::LookedUp, "zzxqv");
        d.Press(ThesaurusControl::LookUp);
        EXPECT_TRUE(d.Items(ThesaurusControl::Meanings).empty());
        EXPECT_TRUE(d.Items(ThesaurusControl::Synonyms).empty());
        // The replacement can be typed freely even when the lists are empty. It goes in for the
        // word in the page, Happy, not for the zzxqv last looked up.
        d.SetText(ThesaurusControl::ReplaceWith, "Joyful");
        d.Press(IDOK);
    });
    // The confirmation is a message box shown after the dialog closes with OK, so its answer must
    // be queued before the command runs.
    Headless().ScriptAnswers({IDOK});
    view.CmThesaurus();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Replace selected word with thesaurus entry?"});
    EXPECT_EQ(Visible(0), "Joyful days");

    // Cancelled: nothing asked, nothing changed.
    Headless().Reset();
    Headless().ScriptDialog(ThesaurusId, [](TDialogDriver& d) { d.Cancel(); });
    view.CmThesaurus();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Visible(0), "Joyful days");
}
