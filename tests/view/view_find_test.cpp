// Find and replace through the view's dialog requests, the spelling run over a page and the
// thesaurus for the word at the caret. The dialogs are played by a person: FindPerson types into
// the find dialogs and presses their buttons, and answers the spelling and thesaurus dialogs.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>

#include "outside/spell_checker.h"
#include "tests/view/view_fixture.h"
#include "text/storage_object_list.h"
#include "text/storage_object_text.h"

namespace {

using namespace FindReplaceFlag;

class FindPerson;

// An open find or replace dialog with what the person typed and checked.
class PersonDialog : public TFindReplaceDialog {
public:
    PersonDialog(zarnWindowView& view, TFindReplaceData& data, bool replace)
        : view_(view), data_(data), replace_(replace), shown_flags_(data.flags)
    {
    }
    void UpdateData() override
    {
        data_.find_what = find.substr(0, TFindReplaceData::BufferSize - 1);
        data_.replace_with = replace.substr(0, TFindReplaceData::BufferSize - 1);
        data_.flags = (shown_flags_ & (Down | HideUpDown)) | options | pending_;
        pending_ = 0;
    }
    // A button: Find Next, Replace, Replace All, or the close box (DialogTerm).
    void Press(unsigned request)
    {
        pending_ = request;
        view_.EvFindMsg();
    }
    bool IsReplace() const { return replace_; }
    unsigned ShownFlags() const { return shown_flags_; }

    std::string find;
    std::string replace;
    unsigned options = 0;

private:
    zarnWindowView& view_;
    TFindReplaceData& data_;
    bool replace_;
    unsigned shown_flags_;
    unsigned pending_ = 0;
};

// The person in front of the dialogs.
class FindPerson : public TFindDialogFactory {
public:
    std::unique_ptr<TFindReplaceDialog> CreateFindDialog(zarnWindowView& view, TFindReplaceData& data,
                                                         bool replace) override
    {
        auto dialog = std::make_unique<PersonDialog>(view, data, replace);
        open = dialog.get();
        ++opened;
        return dialog;
    }
    TSpellAnswer ExecuteSpellDlg(zarnWindowView& view, const std::string& word,
                                 const std::vector<std::string>& suggestions) override
    {
        asked.push_back(word);
        proposals.push_back(suggestions.empty() ? "" : suggestions.front());
        // While the run asks, Find, Replace and Spelling are off.
        EXPECT_FALSE(view.CeEditFind());
        EXPECT_TRUE(view.IsSpelling());
        view.CmSpelling(); // a second run does not start
        if (answers.empty())
            return {TSpellAnswer::Ignore, ""};
        TSpellAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int ExecuteThesaurusDlg(zarnWindowView&, const std::string& keyword, const TThesaurusLookup& lookup,
                            std::string& chosen) override
    {
        keywords.push_back(keyword);
        if (lookup_check)
            lookup_check(lookup);
        chosen = thesaurus_choice;
        return thesaurus_result;
    }

    PersonDialog* open = nullptr;
    int opened = 0;
    std::vector<std::string> asked;
    std::vector<std::string> proposals; // the first proposal for each word asked
    std::deque<TSpellAnswer> answers;
    std::vector<std::string> keywords;
    std::function<void(const TThesaurusLookup&)> lookup_check;
    std::string thesaurus_choice;
    int thesaurus_result = IDCANCEL;
};

} // namespace

class ViewFind : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        SetFindDialogFactory(&person_);
        AppData.SetString(AppKey::SpellingDictionary, "en_US");
        std::remove(TSpellChecker::UserWordsPath().c_str());
    }
    void TearDown() override
    {
        SetFindDialogFactory(nullptr);
        ViewTest::TearDown();
    }

    zarnWindowView& OpenPage(const std::string& body)
    {
        document_ = std::make_unique<TFileDocument>(dir_.Write("page.htm", "<HTML><BODY>" + body + "</BODY></HTML>"));
        view_ = Open(*document_, {400, 300});
        return *view_;
    }
    TStorageObjectText& Text(size_t i) { return *TStorageObject::AsText(view_->GetRoot()->GetChildren()[i].get()); }
    static std::string Visible(TStorageObjectText& t)
    {
        const std::string& s = t.GetString();
        return s.substr(0, s.size() - 1);
    }
    static std::string Range(TStorageObjectText& t)
    {
        return std::to_string(t.GetSelStart()) + "-" + std::to_string(t.GetSelEnd());
    }
    // The texts of the boxes shown since the last call.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const TMessageBoxRecord& box : Headless().Boxes()) {
            EXPECT_EQ(box.caption, "Zoredadadozu Curvanta");
            texts.push_back(box.text);
        }
        Headless().Reset();
        return texts;
    }
    // The text that became current through a search, by its place on the page, and its selection.
    std::string Found()
    {
        const auto& children = view_->GetRoot()->GetChildren();
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i].get() == view_->CurrentElement())
                return std::to_string(i) + ": " + Range(Text(i));
        }
        return "none";
    }
    // The page as plain text.
    std::string PageText()
    {
        std::ostringstream os;
        int column = 0;
        view_->GetRoot()->WriteText(os, column);
        return os.str();
    }
    // Whether some character of a text carries the selection mark.
    static bool AnyMarked(TStorageObjectText& t)
    {
        for (const TCharData& r : t.GetCharData()) {
            if (r.styleFlags & CharStyle::Selected)
                return true;
        }
        return false;
    }

    FindPerson person_;
    std::unique_ptr<TFileDocument> document_;
    std::unique_ptr<zarnWindowView> view_;
};

TEST_F(ViewFind, FindsWholeWordsAndTellsTheEndOfThePage)
{
    zarnWindowView& view = OpenPage("<P>concat cat cats</P><P>cat</P>");
    EXPECT_TRUE(view.CeEditFind());
    EXPECT_FALSE(view.CeEditFindNext());
    view.CmEditFind();
    ASSERT_TRUE(person_.open);
    PersonDialog& find = *person_.open;
    EXPECT_FALSE(find.IsReplace());
    EXPECT_EQ(find.ShownFlags() & HideUpDown, HideUpDown);
    EXPECT_FALSE(view.CeEditFind());
    EXPECT_TRUE(view.CeEditFindNext());
    view.CmEditFind();
    view.CmEditReplace();
    EXPECT_EQ(person_.opened, 1) << "a second dialog while one is open";

    // Whole word: " cat " only between blanks or at a text's edges; the search goes round the page.
    find.find = "cat";
    find.options = WholeWord;
    for (const char* found : {"0: 7-10", "1: 0-3", "0: 7-10"}) {
        find.Press(FindNext);
        EXPECT_EQ(Found(), found);
    }
    EXPECT_TRUE(Boxes().empty());

    // The page no longer holds what was found: the end of the page after a round that found.
    view.GetRoot()->ReplaceAll("cat", "cow", 0);
    find.Press(FindNext);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document searched"});
    find.find = "cow";
    find.Press(FindNext);
    EXPECT_TRUE(Boxes().empty());

    // A new text that is never found says so, though the round before found its own.
    find.find = "dog";
    find.Press(FindNext);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document searched, but the search item was not found"});
    find.find = "";
    find.Press(FindNext);
    EXPECT_TRUE(Boxes().empty()) << "an empty text does nothing";

    // F3 searches with the entries typed so far and the options checked.
    find.find = "cows";
    find.options = 0;
    view.CmEditFindNext();
    EXPECT_EQ(Found(), "0: 11-15");

    // The close box ends the dialog; F3 does nothing then, and Find opens a new one.
    find.Press(DialogTerm);
    EXPECT_TRUE(view.CeEditFind());
    EXPECT_FALSE(view.CeEditFindNext());
    view.CmEditFindNext();
    EXPECT_TRUE(Boxes().empty());
    view.CmEditFind();
    EXPECT_EQ(person_.opened, 2);
}

TEST_F(ViewFind, ReplaceRefusesWhatItCannotReplaceAndChangesNothing)
{
    struct {
        const char* find;
        const char* replace;
        unsigned request;
        const char* message;
    } const rows[] = {
        {"", "x", ReplaceAll, "Find field empty, no word to find"},
        {"", "x", Replace, "Find field empty, no word to find"},
        {"", "x", FindNext, "Find field empty, no word to find"},
        {" ", "x", ReplaceAll, "Cannot replace spaces."},
        {" ", "x", Replace, "Cannot replace spaces."},
        {"cat", "cat", ReplaceAll, "Find and replace fields have the same values"},
        {"cat", "cat", Replace, "Find and replace fields have the same values"},
        // A blank for a blank: Replace All names the blank first, Replace the equal entries.
        {" ", " ", ReplaceAll, "Cannot replace spaces."},
        {" ", " ", Replace, "Find and replace fields have the same values"},
    };
    zarnWindowView& view = OpenPage("<P>a cat sat</P>");
    view.CmEditReplace();
    ASSERT_TRUE(person_.open && person_.open->IsReplace());
    PersonDialog& dialog = *person_.open;
    EXPECT_EQ(dialog.ShownFlags() & Down, Down);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("'") + row.find + "' '" + row.replace + "' " + std::to_string(row.request));
        dialog.find = row.find;
        dialog.replace = row.replace;
        dialog.Press(row.request);
        EXPECT_EQ(Boxes(), std::vector<std::string>{row.message});
        EXPECT_EQ(Visible(Text(0)), "a cat sat");
        EXPECT_FALSE(view.IsDirty());
    }
}

TEST_F(ViewFind, ReplaceAndReplaceAllTellTheEndOfThePage)
{
    zarnWindowView& view = OpenPage("<P>cat concat Cat</P><P>cat</P>");
    view.CmEditReplace();
    PersonDialog& dialog = *person_.open;

    // Replace: the first whole word is replaced and the next one selected.
    dialog.find = "cat";
    dialog.replace = "dog";
    dialog.options = WholeWord;
    dialog.Press(Replace);
    EXPECT_EQ(Visible(Text(0)), "dog concat Cat");
    EXPECT_EQ(Range(Text(0)), "11-14");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(view.IsDirty());

    // Replace All: every whole word, then the end of the page.
    dialog.replace = "cow";
    dialog.Press(ReplaceAll);
    EXPECT_EQ(Visible(Text(0)), "dog concat cow");
    EXPECT_EQ(Visible(Text(1)), "cow");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document searched"});
    dialog.Press(ReplaceAll);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document searched, but the search item was not found"});
    dialog.find = "zebra";
    dialog.Press(Replace);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document searched, but the search item was not found"});

    // Without whole word the word inside a longer one is replaced as well.
    dialog.find = "cat";
    dialog.replace = "rat";
    dialog.options = 0;
    dialog.Press(ReplaceAll);
    EXPECT_EQ(Visible(Text(0)), "dog conrat cow");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document searched"});
}

TEST_F(ViewFind, SpellingRunsToTheEndOfThePageWithTheUsersAnswers)
{
    zarnWindowView& view = OpenPage("<P>Teh cat sat on teh mat.</P>"
                                    "<UL><LI>Caf&eacute; recieve qwzx recieve</UL>"
                                    "<P>qwzx zarnword zarnword don't dogs'</P>");
    person_.answers = {
        {TSpellAnswer::Change, "The"},
        {TSpellAnswer::Change, "the"},
        {TSpellAnswer::Add, ""},
        {TSpellAnswer::ChangeAll, "receive"},
        {TSpellAnswer::IgnoreAll, ""},
        {TSpellAnswer::Ignore, ""},
        {TSpellAnswer::Ignore, ""},
    };
    view.CmSpelling();
    EXPECT_EQ(person_.asked, (std::vector<std::string>{"Teh", "teh", "Caf\xE9", "recieve", "qwzx", "zarnword",
                                                       "zarnword"}));
    EXPECT_EQ(person_.proposals[3], "receive");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document spell checked"});
    EXPECT_FALSE(view.IsSpelling());
    EXPECT_TRUE(view.CeEditFind());
    EXPECT_EQ(Visible(Text(0)), "The cat sat on the mat.");
    EXPECT_NE(PageText().find("Caf\xE9 receive qwzx receive"), std::string::npos) << PageText();
    EXPECT_TRUE(view.IsDirty());
    EXPECT_EQ(ReadAll(TSpellChecker::UserWordsPath()), "Caf\xC3\xA9\n");
    EXPECT_FALSE(AnyMarked(Text(0)));
    EXPECT_FALSE(AnyMarked(Text(2)));

    // The next run knows the added word; Ignore All held for one run only; the list is walked again.
    person_.asked.clear();
    view.CmSpelling();
    EXPECT_EQ(person_.asked, (std::vector<std::string>{"qwzx", "qwzx", "zarnword", "zarnword"}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document spell checked"});
}

TEST_F(ViewFind, ACancelledSpellingRunSaysNothingAndLeavesNoWordMarked)
{
    zarnWindowView& view = OpenPage("<P>good wrods here</P><P>more wrods, xyzzy xyzzy zork</P>");
    // Changed into itself, a word stays as it was and the page unchanged.
    person_.answers = {{TSpellAnswer::Change, "wrods"}, {TSpellAnswer::ChangeAll, "wrods"}, {TSpellAnswer::Cancel, ""}};
    view.CmSpelling();
    EXPECT_EQ(person_.asked, (std::vector<std::string>{"wrods", "wrods", "xyzzy"}));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(AnyMarked(Text(0)));
    EXPECT_EQ(Visible(Text(0)), "good wrods here");
    EXPECT_FALSE(view.IsDirty());
    EXPECT_FALSE(view.IsSpelling());

    // A page without words is checked at once.
    person_.asked.clear();
    zarnWindowView& empty = OpenPage("<P>42, 7.</P>");
    empty.CmSpelling();
    EXPECT_TRUE(person_.asked.empty());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Entire document spell checked"});
}

TEST_F(ViewFind, TheThesaurusReplacesTheWordAtTheCaretWhenAsked)
{
    zarnWindowView& view = OpenPage("<P>a happy day</P>");
    TStorageObjectText& text = Text(0);
    text.Select();
    text.SetCaretPos(4, true);
    person_.thesaurus_choice = "glad";
    person_.thesaurus_result = IDOK;
    person_.lookup_check = [](const TThesaurusLookup& lookup) {
        ASSERT_GE(lookup("happy").size(), 3u);
        EXPECT_EQ(lookup("happy")[2].definition, "(adj) glad");
        EXPECT_FALSE(lookup("happier").empty()) << "a word the thesaurus lists by its stem";
        EXPECT_TRUE(lookup("zzxqv").empty());
    };

    // Cancel in the question keeps the word.
    Headless().ScriptAnswers({IDCANCEL});
    view.CmThesaurus();
    EXPECT_EQ(person_.keywords, std::vector<std::string>{"happy"});
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].flags, unsigned(MB_OKCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Replace selected word with thesaurus entry?"});
    EXPECT_EQ(Visible(text), "a happy day");

    Headless().ScriptAnswers({IDOK});
    view.CmThesaurus();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Replace selected word with thesaurus entry?"});
    EXPECT_EQ(Visible(text), "a glad day");

    // The dialog cancelled: no question.
    person_.thesaurus_result = IDCANCEL;
    view.CmThesaurus();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Visible(text), "a glad day");
}

TEST_F(ViewFind, TheThesaurusWithoutATextOpensOnAnEmptyWordAndNeverAsks)
{
    zarnWindowView& view = OpenPage("<HR>");
    view.GetRoot()->GetChildren()[0]->Select();
    person_.thesaurus_choice = "glad";
    person_.thesaurus_result = IDOK;
    view.CmThesaurus();
    EXPECT_EQ(person_.keywords, std::vector<std::string>{""});
    EXPECT_TRUE(Boxes().empty());
}
