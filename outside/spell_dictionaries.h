// Where the spelling and thesaurus dictionaries are found, which language is used, and how words
// pass between the page's Windows-1252 and a dictionary's own encoding.
//
// Dictionaries are looked for in VEXU_HOME/dictionaries/ (the user's own), then in the system's
// folders /usr/share/hunspell/ and /usr/share/myspell/ (spelling: <lang>.aff and <lang>.dic) and
// /usr/share/mythes/ (thesaurus: th_<lang>_v2.idx and .dat, or th_<lang>.idx and .dat).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The folders searched, each with a trailing "/", the user's first.
std::vector<std::string> DictionaryFolders();

// The language of the dictionaries: setting when it names one that is there, else the desktop's
// language (LC_ALL, LC_MESSAGES, then LANG; "de_DE.UTF-8" is "de_DE") when there is one for it,
// else "en_US". available says whether a language's dictionary is there.
std::string ChooseDictionaryLanguage(std::string_view setting,
                                     const std::function<bool(const std::string&)>& available);

// The conversion of words for one dictionary encoding, as the dictionary names it. UTF-8 and
// ISO8859-1 are converted through the program's Windows-1252 table; any other encoding takes
// ASCII words only.
class TDictionaryText {
public:
    explicit TDictionaryText(std::string_view encoding);

    // A page word in the dictionary's encoding; nothing when the encoding cannot hold it.
    std::optional<std::string> FromPage(std::string_view word) const;
    // A dictionary word as page text; nothing when Windows-1252 cannot hold it.
    std::optional<std::string> ToPage(std::string_view word) const;

private:
    enum class Kind { Utf8, Latin1, Ascii };
    Kind kind_;
};
