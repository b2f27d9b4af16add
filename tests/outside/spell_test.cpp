// Spelling over the system's en_US dictionary and small dictionaries of the test's own, the
// user's word file, the choice of language and the thesaurus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "outside/spell_checker.h"
#include "outside/spell_dictionaries.h"
#include "outside/thesaurus.h"
#include "platform/folders.h"
#include "tests/support/temp_dir.h"

namespace {

// Sets an environment variable for the scope, or removes it for a null value.
class ScopedEnv {
public:
    // Stores the name pointer itself, not a copy, so the string must outlive this object; the
    // string literals passed below do.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change because setenv and unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Puts back the saved value, or removes the variable if there was none, so the next test sees
    // the environment as it was.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    // Empty means the variable was not set, which differs from set to an empty string.
    std::optional<std::string> old_;
};

// A dictionary of the user's own in VEXU_HOME/dictionaries/: its .aff and .dic bytes as given.
void UserDictionary(const std::string& language, const std::string& aff, const std::string& dic)
{
    // The folder name is appended without a separator, so VexuHome() has to end in one.
    const std::string folder = VexuHome() + "dictionaries/";
    std::filesystem::create_directories(folder);
    TempDir writer;
    // The bytes go to a temporary file first and are then copied under the language's name.
    // Overwriting matters: by default copy_file fails when the target exists.
    std::filesystem::copy_file(writer.Write("a", aff), folder + language + ".aff",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(writer.Write("d", dic), folder + language + ".dic",
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace

TEST(Spelling, ChecksPageWordsAgainstTheSystemDictionary)
{
    TempDir dir;
    std::unique_ptr<TSpellChecker> speller = TSpellChecker::Open("en_US", dir.File("words.txt"));
    ASSERT_TRUE(speller);
    struct {
        const char* word;
        bool correct;
    } const rows[] = {
        {"receive", true},     {"recieve", false}, {"RECEIVE", true},
        {"don't", true},       {"don\x92t", true}, // the typographic apostrophe of Windows-1252
        {"dogs'", true},       {"dogs''", true},   // the plural possessive
        {"Caf\xE9", false},    {"'", true},        // en_US knows no accented words
        {"colour", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(speller->IsCorrect(row.word), row.correct) << row.word;

    const std::vector<std::string> proposals = speller->Suggest("recieve");
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(proposals.empty());
    EXPECT_EQ(proposals.front(), "receive");
    EXPECT_EQ(speller->Stems("happier"), std::vector<std::string>{"happy"});
    EXPECT_FALSE(TSpellChecker::Open("xx_NONE", dir.File("words.txt")));
}

TEST(Spelling, AddedWordsAreKeptInTheUsersFileAsUtf8)
{
    TempDir dir;
    // Lines of another editor: CR LF, blank lines, no line end at the end.
    const std::string file = dir.Write("words.txt", "Zarnify\r\n\r\nna\xC3\xAFvet\xC3\xA9");
    {
        // The scope ends this checker before the file is opened again, so the second one can know
        // the added words only from the file.
        std::unique_ptr<TSpellChecker> speller = TSpellChecker::Open("en_US", file);
        ASSERT_TRUE(speller);
        EXPECT_TRUE(speller->IsCorrect("Zarnify"));
        EXPECT_TRUE(speller->IsCorrect("na\xEFvet\xE9"));
        // Checked before the word is added, so that the later success is due to AddWord.
        EXPECT_FALSE(speller->IsCorrect("Caf\xE9"));
        EXPECT_TRUE(speller->AddWord("Caf\xE9"));
        // The closing apostrophe is dropped on saving: the file gets "blorps".
        EXPECT_TRUE(speller->AddWord("blorps'"));
        EXPECT_TRUE(speller->IsCorrect("Caf\xE9"));
        EXPECT_TRUE(speller->IsCorrect("CAF\xC9"));
    }
    // The old bytes stay as they were, CR LF and blank line included. The last line had no end, so
    // a line feed comes before the first added word; byte E9 is stored as C3 A9.
    EXPECT_EQ(ReadAll(file), "Zarnify\r\n\r\nna\xC3\xAFvet\xC3\xA9\nCaf\xC3\xA9\nblorps\n");
    std::unique_ptr<TSpellChecker> again = TSpellChecker::Open("en_US", file);
    EXPECT_TRUE(again->IsCorrect("Caf\xE9"));
    EXPECT_TRUE(again->IsCorrect("blorps"));

    // A file that cannot be written: the word is still known for this run.
    std::unique_ptr<TSpellChecker> stuck = TSpellChecker::Open("en_US", dir.File("no/such/folder/words.txt"));
    // False reports that the word did not reach the file, not that it was refused.
    EXPECT_FALSE(stuck->AddWord("Vexuword"));
    EXPECT_TRUE(stuck->IsCorrect("Vexuword"));
}

TEST(Spelling, ADictionaryInIso88591GetsItsWordsConverted)
{
    // The .dic starts with its word count, 2. The TRY line lists \xE9 among the letters to try in
    // suggestions, which lets "cafx" lead to "caf\xE9" below.
    UserDictionary("xx_LATIN", "SET ISO8859-1\nTRY abcdefghijklmnopqrstuvwxyz\xE9\n", "2\ncaf\xE9\nna\xEFve\n");
    TempDir dir;
    std::unique_ptr<TSpellChecker> speller = TSpellChecker::Open("xx_LATIN", dir.File("words.txt"));
    ASSERT_TRUE(speller);
    EXPECT_TRUE(speller->IsCorrect("caf\xE9"));
    EXPECT_TRUE(speller->IsCorrect("na\xEFve"));
    EXPECT_FALSE(speller->IsCorrect("cafe"));
    const std::vector<std::string> proposals = speller->Suggest("cafx");
    // Searches the whole list because the rank of the proposal does not matter here.
    EXPECT_NE(std::find(proposals.begin(), proposals.end(), "caf\xE9"), proposals.end());
    // A word this encoding cannot hold is unknown until the user adds it.
    EXPECT_FALSE(speller->IsCorrect("\x8Auba"));
    // Byte 8A is U+0160 in Windows-1252 and has no place in ISO 8859-1. The user's file is UTF-8
    // whatever the dictionary's encoding, so the word is still saved, as C5 A0 and "uba".
    EXPECT_TRUE(speller->AddWord("\x8Auba"));
    EXPECT_TRUE(speller->IsCorrect("\x8Auba"));
    EXPECT_EQ(ReadAll(dir.File("words.txt")), "\xC5\xA0uba\n");
}

TEST(Spelling, WordsPassBetweenThePageAndTheDictionaryEncodings)
{
    struct {
        const char* encoding;
        const char* page;
        std::optional<std::string> dictionary; // nothing: not held by the encoding
    } const rows[] = {
        {"UTF-8", "caf\xE9", "caf\xC3\xA9"},
        {"utf-8", "\x80\x8A", "\xE2\x82\xAC\xC5\xA0"},
        {"UTF-8", "a\x81", std::nullopt}, // an undefined byte
        {"ISO8859-1", "caf\xE9", "caf\xE9"},
        {"ISO8859-1", "\x80", std::nullopt},
        {"KOI8-R", "plain", "plain"},
        {"KOI8-R", "caf\xE9", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.encoding) + " " + row.page);
        const TDictionaryText text(row.encoding);
        EXPECT_EQ(text.FromPage(row.page), row.dictionary);
        // Where the encoding holds the word, converting back must give the page's bytes again.
        if (row.dictionary) {
            EXPECT_EQ(text.ToPage(*row.dictionary), row.page);
        }
    }
    // The way back can fail too: this character is valid UTF-8 but has no Windows-1252 byte.
    EXPECT_EQ(TDictionaryText("UTF-8").ToPage("\xC4\x81"), std::nullopt);   // U+0101
    EXPECT_EQ(TDictionaryText("ISO8859-1").ToPage("\x85"), std::nullopt);   // a control, not "..."
}

TEST(Spelling, TheLanguageComesFromTheSettingThenTheDesktop)
{
    // Stands in for the installed dictionaries, so the result does not depend on the machine. It
    // denies en_US, yet the last three rows expect it: the fallback is returned without being
    // available.
    auto available = [](const std::string& language) { return language == "de_DE" || language == "fr_FR"; };
    struct {
        const char* setting;
        const char* lc_all;
        const char* lang;
        const char* language;
    } const rows[] = {
        {"de_DE", nullptr, "fr_FR.UTF-8", "de_DE"},
        {"xx_XX", nullptr, "fr_FR.UTF-8", "fr_FR"},
        {"", "de_DE@euro", "fr_FR.UTF-8", "de_DE"},
        {"", nullptr, "C", "en_US"},
        {"", nullptr, "pt_BR.UTF-8", "en_US"},
        {"", nullptr, nullptr, "en_US"},
    };
    // Cleared for the whole test, as a value from the machine running it could otherwise compete
    // with the rows' LC_ALL and LANG.
    ScopedEnv messages("LC_MESSAGES", nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setting);
        // Both variables are restored at the end of the pass, so no row sees the values of the one
        // before.
        ScopedEnv all("LC_ALL", row.lc_all);
        ScopedEnv lang("LANG", row.lang);
        EXPECT_EQ(ChooseDictionaryLanguage(row.setting, available), row.language);
    }
}

TEST(Thesaurus, LooksWordsUpInLowerCase)
{
    std::unique_ptr<TThesaurus> thesaurus = TThesaurus::Open("en_US");
    ASSERT_TRUE(thesaurus);
    const std::vector<TThesaurusMeaning> meanings = thesaurus->Lookup("Happy");
    // Guards the index 2 below. The expected texts come from the installed en_US thesaurus, so
    // they depend on its data.
    ASSERT_GE(meanings.size(), 3u);
    EXPECT_EQ(meanings[2].definition, "(adj) glad");
    EXPECT_EQ(meanings[2].synonyms, (std::vector<std::string>{"glad", "willing (similar term)"}));
    // An unknown or empty word gives an empty list, while a missing thesaurus gives a null
    // pointer.
    EXPECT_TRUE(thesaurus->Lookup("zzxqv").empty());
    EXPECT_TRUE(thesaurus->Lookup("").empty());
    EXPECT_FALSE(TThesaurus::Open("xx_NONE"));

    // Lookup leaves notes such as "(similar term)" on its synonyms; this strips the note to get
    // the bare word, and a hyphen is not taken for the start of one.
    EXPECT_EQ(TThesaurus::SynonymWord("unhappy (antonym)"), "unhappy");
    EXPECT_EQ(TThesaurus::SynonymWord("well-chosen"), "well-chosen");
}
