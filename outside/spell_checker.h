// Spelling over hunspell: one system dictionary and the user's own words.
//
// The user's words live in a file of ours, one word a line in UTF-8 (the spelling dialog's Add
// appends to it); they count as correct in every case hunspell gives an added word. Words go in
// and come out as the page's Windows-1252 text.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "outside/spell_dictionaries.h"

class Hunspell;

class TSpellChecker {
public:
    // The dictionary of language from the dictionary folders, with the user's words read from
    // user_words (a missing file holds none); null when that dictionary is not there.
    static std::unique_ptr<TSpellChecker> Open(const std::string& language, std::string user_words);
    // Whether the dictionary of language is there.
    static bool HasDictionary(const std::string& language);
    // The file of the user's words: VEXU_HOME/user_words.txt.
    static std::string UserWordsPath();
    ~TSpellChecker();

    const std::string& Language() const { return language_; }
    // Whether word is spelt right. A typographic apostrophe counts as a plain one, and an
    // apostrophe at the end (the plural possessive) is no part of the spelling.
    bool IsCorrect(std::string_view word);
    // The dictionary's proposals for word, best first; proposals Windows-1252 cannot hold are left
    // out.
    std::vector<std::string> Suggest(std::string_view word);
    // The dictionary forms word comes from ("happier" gives "happy").
    std::vector<std::string> Stems(std::string_view word);
    // Adds word to the user's words, for this run and in the file; false (the word still known
    // for this run) when the file could not be written.
    bool AddWord(std::string_view word);

private:
    TSpellChecker(std::unique_ptr<Hunspell> hunspell, std::string language, std::string user_words);
    // Known for this run: to hunspell when its encoding holds the word, else to extra_words_.
    void Learn(const std::string& word);
    // The page's results of a hunspell list.
    std::vector<std::string> ToPage(const std::vector<std::string>& words) const;

    std::unique_ptr<Hunspell> hunspell_;
    std::string language_;
    std::string user_words_;
    TDictionaryText text_;
    std::set<std::string> extra_words_;
};
