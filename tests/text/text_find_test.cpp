// Find, replace and the word walks inside a text block, on texts laid out in a page.
#include <gtest/gtest.h>

#include "tests/text/layout_fixture.h"

namespace {

// The selection as "start-end".
std::string Range(TStorageObjectText& t)
{
    // The end is exclusive, so a match on the first two characters reads "0-2"; two equal numbers
    // mean that nothing is selected.
    return std::to_string(t.GetSelStart()) + "-" + std::to_string(t.GetSelEnd());
}

// The positions whose records carry the selection mark, as "start-end" runs.
std::string Marked(TStorageObjectText& t)
{
    // Reads the marks from the records themselves, apart from the selection's two bounds, so that
    // a test comparing this with Range() catches marks left behind by an earlier selection.
    std::string out;
    const auto& records = t.GetCharData();
    for (size_t i = 0; i < records.size(); ++i) {
        // A run opens at a marked record whose predecessor is unmarked. Later records of the same
        // run are skipped here, so i need not jump to the end of the run.
        if (!(records[i].styleFlags & CharStyle::Selected) || (i > 0 && records[i - 1].styleFlags & CharStyle::Selected))
            continue;
        size_t end = i;
        // Stops one past the run, giving the same exclusive end as Range(): records 2 and 3 marked
        // come out as "2-4".
        while (end < records.size() && records[end].styleFlags & CharStyle::Selected)
            ++end;
        out += (out.empty() ? "" : " ") + std::to_string(i) + "-" + std::to_string(end);
    }
    return out;
}

// The visible text.
std::string Visible(TStorageObjectText& t)
{
    // The string ends in a blank that is not part of the visible text. The subtraction relies on
    // that blank being there even in an empty text.
    const std::string& s = t.GetString();
    return s.substr(0, s.size() - 1);
}

} // namespace

class TextFind : public LayoutTest {
protected:
    // Appends the characters before the closing blank and lays the text out between 0 and 290. A
    // test that appends more afterwards has to call Layout() again if it depends on the lines.
    TStorageObjectText& MakeText(std::string_view chars, uint32_t flags = 0)
    {
        TStorageObjectText* t = AddText();
        Append(*t, chars, flags);
        Layout(*t, 0, 290);
        return *t;
    }
    // Every match one search after another, until a search finds nothing.
    static std::string Matches(TStorageObjectText& t, const std::string& what, unsigned flags)
    {
        std::string out;
        // The limit of 20 turns a search that starts over without first reporting failure into a
        // wrong list rather than an endless loop.
        for (int guard = 0; guard < 20 && t.Find(what, flags); ++guard) {
            EXPECT_EQ(FindMatchFlag, 1);
            EXPECT_EQ(Marked(t), Range(t)) << "only the match is marked";
            EXPECT_EQ(t.GetCaretPos(), t.GetSelEnd());
            out += (out.empty() ? "" : " ") + Range(t);
        }
        return out;
    }
};

TEST_F(TextFind, SearchesFindEveryMatchInTurnAndStartOverAfterTheLast)
{
    using namespace FindFlag;
    // Whole-word searches are written with a blank on both sides, but those blanks are not in the
    // reported range: " in " in "tin in" gives 4-6. The "aaa" row shows that a search resumes one
    // past the start of the last match, not at its end, so 1-3 follows 0-2.
    struct {
        const char* text;
        const char* what;
        unsigned flags;
        const char* matches;
    } const rows[] = {
        {"In the inn", "in", 0, "0-2 7-9"},
        {"In the inn", "in", MatchCase, "7-9"},
        {"aaa", "aa", 0, "0-2 1-3"},
        // Windows-1252 letters fold by the program's own tables.
        {"\xC9T\xC9 \xE9t\xE9 \x8A\x9A", "\xE9t\xE9", 0, "0-3 4-7"},
        {"\xC9T\xC9 \xE9t\xE9 \x8A\x9A", "\xE9t\xE9", MatchCase, "4-7"},
        {"\x8A\x9A", "\x9A\x8A", 0, "0-2"},
        // The word at the very start, after a blank and before the text's end; never inside a word.
        {"in inn tin in", " in ", WholeWord, "0-2 11-13"},
        {"tin in", " in ", WholeWord, "4-6"},
        {"tin", " in ", WholeWord, ""},
        {"In in", " in ", WholeWord | MatchCase, "3-5"},
        // The blank that ends every text is never found.
        {"ab", "b ", 0, ""},
        {"", "", 0, ""},
        {"a  b", "  ", WholeWord, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " / " + row.what);
        TStorageObjectText& t = MakeText(row.text);
        // Cleared per row because a row without matches checks below that the failed search left
        // it at 0.
        FindMatchFlag = 0;
        EXPECT_EQ(Matches(t, row.what, row.flags), row.matches);
        // The search that failed and ended Matches() must also have dropped the last match's
        // selection and marks.
        EXPECT_EQ(t.GetSelStart(), t.GetSelEnd());
        EXPECT_EQ(Marked(t), "");
        if (*row.matches) {
            // After the last match the next search starts at the beginning again.
            ASSERT_TRUE(t.Find(row.what, row.flags));
            // The first match is the part up to the first blank. With a single match find()
            // returns npos and substr() yields the whole string.
            EXPECT_EQ(Range(t), std::string(row.matches).substr(0, std::string(row.matches).find(' ')));
        } else {
            EXPECT_EQ(FindMatchFlag, 0);
        }
    }
}

TEST_F(TextFind, ReplaceAllReplacesEveryMatchOnce)
{
    using namespace FindFlag;
    // Replacements are not searched again: "a" to "aa" turns "a a" into "aa aa" and stops. Matches
    // do not overlap here, so "aaaa" holds two of "aa". The blanks of a whole-word search stay in
    // the text, which is why removing " a " from "a a a" leaves two blanks.
    struct {
        const char* text;
        const char* what;
        const char* with;
        unsigned flags;
        const char* result;
    } const rows[] = {
        {"a a", "a", "aa", 0, "aa aa"},
        {"Cat cat", "cat", "x", 0, "x x"},
        {"Cat cat", "cat", "x", MatchCase, "Cat x"},
        {"aaaa", "aa", "", 0, ""},
        {"cat concat cat", " cat ", "dog cat", WholeWord, "dog cat concat dog cat"},
        {"a a a", " a ", "", WholeWord, "  "},
        {"abc", "", "x", 0, "abc"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " / " + row.what);
        TStorageObjectText& t = MakeText(row.text);
        // Each row with a search text has a match, so the result depends just on whether that text
        // is empty.
        EXPECT_EQ(t.ReplaceAll(row.what, row.with, row.flags), *row.what != 0);
        EXPECT_EQ(Visible(t), row.result);
        // Characters and records are parallel arrays, so a replacement of another length has to
        // grow or shrink both alike.
        EXPECT_EQ(t.GetCharData().size(), t.GetString().size());
        EXPECT_EQ(t.GetString().back(), ' ');
        EXPECT_LE(t.GetSelEnd(), int(t.GetString().size()) - 1);
    }
}

TEST_F(TextFind, ReplaceTakesTheFirstCharactersStyleAndSelectsTheNextMatch)
{
    TStorageObjectText& t = MakeText("a ");
    Append(t, "b", CharStyle::Bold);
    Append(t, " a");
    // The result tells whether a further match was selected, not whether something was replaced:
    // the only "b" is replaced here and the call still returns false.
    EXPECT_FALSE(t.Replace("b", "strong", 0));
    EXPECT_EQ(Visible(t), "a strong a");
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(t.GetCharData()[size_t(i)].styleFlags & ~CharStyle::Selected, CharStyle::Bold) << i;
    // Index 8 is the blank after "strong", which must not pick up the bold of the replacement.
    EXPECT_EQ(t.GetCharData()[8].styleFlags, 0u);

    // Nothing selected: the first match is replaced and the following one selected.
    EXPECT_TRUE(t.Replace("a", "c", 0));
    EXPECT_EQ(Visible(t), "c strong a");
    EXPECT_EQ(Range(t), "9-10");
    EXPECT_EQ(Marked(t), "9-10");
    // Replaces the match at 9-10 that the previous call selected; no other "a" is left, hence
    // false.
    EXPECT_FALSE(t.Replace("a", "c", 0));
    EXPECT_EQ(Visible(t), "c strong c");
    EXPECT_FALSE(t.Replace("", "c", 0));
}

TEST_F(TextFind, AReplacedLinkLivesOnInTheReplacementAndAnEmbeddedElementGoes)
{
    TStorageObjectText& t = MakeText("go ");
    ElementDouble* link = Double(t, ElementKind::Anchor, "", "", "link");
    // The first character hands the anchor over to the text; the other three are merely covered by
    // it.
    Append(t, "here", 0, 0, link);
    Append(t, " ");
    Box(t, ElementKind::Image, TSize(10, 10));
    Append(t, "x");
    Layout(t, 0, 290);

    t.ReplaceAll("here", "there", 0);
    EXPECT_EQ(Visible(t), "go there \x1bx");
    // All four characters that carried the link are gone, yet it must survive because the records
    // of "there" point to it.
    EXPECT_TRUE(log_.deleted.empty());
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(t.GetCharData()[size_t(i)].anchor, link) << i;

    // A match that starts on an embedded element: the element goes, the replacement holds none.
    t.ReplaceAll("\x1bx", "y", 0);
    EXPECT_EQ(Visible(t), "go there y");
    // "go there " takes up indexes 0 to 8, so 9 is the "y" that replaced the element's character
    // and the "x".
    EXPECT_EQ(t.GetCharData()[9].element, nullptr);
    EXPECT_EQ(t.GetCharData()[9].anchor, nullptr);
}

TEST_F(TextFind, TheSpellingWalkHandsOutWordsOfLettersAndApostrophes)
{
    // Digits separate words, so "x1y" gives "x" and "y". An apostrophe in front of a word is left
    // out, while one behind it is kept.
    struct {
        const char* text;
        const char* words;
    } const rows[] = {
        {"don't stop", "don't|stop"},
        // Accented letters are letters; an apostrophe, plain or typographic, stays in the word.
        {"Caf\xE9s \xC0 \x8Auba ok", "Caf\xE9s|\xC0|\x8Auba|ok"},
        {"'tis 42 x1y dogs'", "tis|x|y|dogs'"},
        {"don\x92t \xAB\xE9t\xE9\xBB", "don\x92t|\xE9t\xE9"},
        {"  , 7", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        TStorageObjectText& t = MakeText(row.text);
        t.ResetWordScan(0);
        std::string words;
        std::string word;
        for (int guard = 0; guard < 20 && t.GetNextWord(word); ++guard) {
            EXPECT_EQ(Marked(t), Range(t));
            EXPECT_EQ(Visible(t).substr(size_t(t.GetSelStart()), word.size()), word);
            words += (words.empty() ? "" : "|") + word;
        }
        EXPECT_EQ(words, row.words);
        EXPECT_EQ(Range(t), "0-0");
        EXPECT_EQ(Marked(t), "");
    }

    // A walk can be restarted halfway: the reset removes the mark from "stop" and the next word is
    // the first one again.
    TStorageObjectText& t = MakeText("don't stop");
    std::string word;
    ASSERT_TRUE(t.GetNextWord(word));
    ASSERT_TRUE(t.GetNextWord(word));
    EXPECT_EQ(word, "stop");
    t.ResetWordScan(0);
    EXPECT_EQ(Marked(t), "");
    ASSERT_TRUE(t.GetNextWord(word));
    EXPECT_EQ(word, "don't");
}

TEST_F(TextFind, TheThesaurusWordStartsWithALetterAndEndsAtAnythingElse)
{
    // Blanks at the start of the selection are skipped and the word may run on past its end: "  w"
    // selects 2-5, and "word2" is taken from 4. With no selection, caret 8 lies inside the second
    // word, which is taken from its start at 6. The literal "s\xE9" "cond" is split because the c
    // would otherwise be read as another hex digit.
    struct {
        const char* text;
        const char* select; // found to make the selection; empty: none, the caret at 8
        const char* word;   // empty: none is handed out
    } const rows[] = {
        {"a   42 word", "  4", ""},
        {"an  word2 more", "  w", "word2"},
        {"na\xEFve one", "na", "na\xEFve"},
        {"first second", "", "second"},
        {"first s\xE9" "cond", "", "s\xE9" "cond"},
        // An apostrophe inside the word belongs to it; one at its end does not.
        {"first isn't", "", "isn't"},
        {"first dogs' x", "", "dogs"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        TStorageObjectText& t = MakeText(row.text);
        if (*row.select)
            ASSERT_TRUE(t.Find(row.select, 0));
        else
            t.SetCaretPos(8, true);
        // Filled beforehand so that the rows without a word prove that the old content is cleared.
        std::string word = "old";
        EXPECT_EQ(t.GetSelectedWord(word, true), *row.word != 0);
        EXPECT_EQ(word, row.word);
    }

    TStorageObjectText& t = MakeText("first second");
    t.SetCaretPos(8, true);
    std::string word;
    // The same text and caret gave "second" above; with false, a caret without a selection yields
    // no word.
    EXPECT_FALSE(t.GetSelectedWord(word, false));
}

TEST_F(TextFind, ReplaceWordPutsTheThesaurusChoiceOverTheWordInItsStyle)
{
    TStorageObjectText& t = MakeText("a ");
    Append(t, "hello", CharStyle::Italic);
    Append(t, " world");
    Layout(t, 0, 290);

    // Without a word handed out nothing changes.
    t.ReplaceWord("x");
    EXPECT_EQ(Visible(t), "a hello world");

    t.SetCaretPos(4, true);
    std::string word;
    ASSERT_TRUE(t.GetSelectedWord(word, true));
    EXPECT_EQ(word, "hello");
    // An empty choice is ignored and does not forget the word handed out, so the next call can
    // still replace "hello".
    t.ReplaceWord("");
    EXPECT_EQ(Visible(t), "a hello world");
    t.ReplaceWord("hi");
    EXPECT_EQ(Visible(t), "a hi world");
    EXPECT_EQ(Range(t), "2-4");
    EXPECT_EQ(Marked(t), "2-4");
    EXPECT_EQ(t.GetCaretPos(), 4);
    EXPECT_EQ(t.GetCharData()[3].styleFlags & ~CharStyle::Selected, CharStyle::Italic);
    // Line ranges include their last position: ten visible characters at 0 to 9 and the closing
    // blank at 10.
    EXPECT_EQ(Ranges(t), "0-10") << "laid out again";
    // A second choice replaces the first one whole.
    t.ReplaceWord("greetings");
    EXPECT_EQ(Visible(t), "a greetings world");
}

TEST_F(TextFind, ThePageFindsAndReplacesAcrossItsTexts)
{
    TStorageObjectText& first = MakeText("one two");
    TStorageObjectText& second = MakeText("two one");
    TSOLayout& page = view_.page;
    ASSERT_TRUE(page.Find("one", 0));
    EXPECT_EQ(Range(first), "0-3");
    // The first text has no further "one" after 0-3, so the search moves on to the second text.
    ASSERT_TRUE(page.Find("one", 0));
    EXPECT_EQ(Range(second), "4-7");
    EXPECT_TRUE(page.ReplaceAll("two", "2", 0));
    EXPECT_EQ(Visible(first), "one 2");
    EXPECT_EQ(Visible(second), "2 one");

    std::string word;
    std::string words;
    page.ResetWordScan(-1);
    while (page.GetNextWord(word))
        words += word + "|";
    // The replacement "2" is no word for the walk, which leaves one word in both texts.
    EXPECT_EQ(words, "one|one|");
}
