// The thesaurus over mythes: the meanings of a word and the synonyms of each, from the system's
// thesaurus of a language (outside/spell_dictionaries.h says where it is looked for). Words go in
// and come out as the page's Windows-1252 text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "outside/spell_dictionaries.h"

class MyThes;

struct TThesaurusMeaning {
    std::string definition;            // "(adj) glad"
    std::vector<std::string> synonyms; // as listed, with a note such as "(antonym)" kept
};

class TThesaurus {
public:
    // The thesaurus of language; null when it is not there.
    static std::unique_ptr<TThesaurus> Open(const std::string& language);
    static bool HasThesaurus(const std::string& language);
    ~TThesaurus();

    // The meanings of word, looked up in lower case; none when the word is not listed.
    std::vector<TThesaurusMeaning> Lookup(std::string_view word);

    // The word of a listed synonym, without its note: "unhappy (antonym)" gives "unhappy".
    static std::string SynonymWord(std::string_view synonym);

private:
    explicit TThesaurus(std::unique_ptr<MyThes> mythes);

    std::unique_ptr<MyThes> mythes_;
    TDictionaryText text_;
};
