/*
 * Checks words, proposes corrections and finds stems through hunspell, and keeps the user's added
 * words. Text from the page first passes through Spelling and then through text_, which converts
 * it to the dictionary's encoding; proposals and stems come back through ToPage. A word that
 * encoding cannot hold never reaches hunspell: Learn files it in extra_words_, where IsCorrect
 * looks it up. Open has to find both dictionary files before the constructor loads the user's
 * words.
 */
#include "outside/spell_checker.h"

#include <algorithm>
#include <hunspell.hxx>

#include "platform/charset.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"

namespace {

// The folder that holds language's .aff and .dic, or empty.
std::string DictionaryFolder(const std::string& language)
{
    // The first folder holding both files wins, so a dictionary there hides one of the same name
    // in a later folder.
    for (const std::string& folder : DictionaryFolders()) {
        if (FileExists(folder + language + ".aff") && FileExists(folder + language + ".dic"))
            return folder;
    }
    return {};
}

// The word as it is checked: typographic apostrophes plain, apostrophes at the end dropped.
std::string Spelling(std::string_view word)
{
    std::string out(word);
    // The byte 0x92 is the curly apostrophe of Windows-1252. It is made plain first so that the
    // loop also drops it at the end: dogs’ gives dogs, and a lone apostrophe gives an empty word.
    std::replace(out.begin(), out.end(), '\x92', '\'');
    while (!out.empty() && out.back() == '\'')
        out.pop_back();
    return out;
}

} // namespace

std::unique_ptr<TSpellChecker> TSpellChecker::Open(const std::string& language, std::string user_words)
{
    const std::string folder = DictionaryFolder(language);
    if (folder.empty())
        return nullptr;
    auto hunspell = std::make_unique<Hunspell>((folder + language + ".aff").c_str(),
                                               (folder + language + ".dic").c_str());
    return std::unique_ptr<TSpellChecker>(
        new TSpellChecker(std::move(hunspell), language, std::move(user_words)));
}

bool TSpellChecker::HasDictionary(const std::string& language)
{
    return !DictionaryFolder(language).empty();
}

std::string TSpellChecker::UserWordsPath()
{
    return VexuHome() + "user_words.txt";
}

// text_ asks hunspell_ for its encoding, which works because hunspell_ is declared, and so
// initialised, before it. Learn in the body depends on both.
TSpellChecker::TSpellChecker(std::unique_ptr<Hunspell> hunspell, std::string language, std::string user_words)
    : hunspell_(std::move(hunspell)), language_(std::move(language)), user_words_(std::move(user_words)),
      text_(hunspell_->get_dict_encoding())
{
    std::string bytes;
    if (!ReadFileBytes(user_words_, bytes))
        return;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            Learn(Utf8ToCp1252(line));
        start = end + 1;
    }
}

// Defined here, where Hunspell is a complete type, as unique_ptr needs that to delete it.
TSpellChecker::~TSpellChecker() = default;

void TSpellChecker::Learn(const std::string& word)
{
    const std::string spelt = Spelling(word);
    if (std::optional<std::string> converted = text_.FromPage(spelt))
        hunspell_->add(*converted);
    else
        extra_words_.insert(spelt);
}

bool TSpellChecker::IsCorrect(std::string_view word)
{
    const std::string spelt = Spelling(word);
    if (spelt.empty())
        return true;
    const std::optional<std::string> converted = text_.FromPage(spelt);
    return converted ? hunspell_->spell(*converted) : extra_words_.count(spelt) != 0;
}

std::vector<std::string> TSpellChecker::ToPage(const std::vector<std::string>& words) const
{
    std::vector<std::string> out;
    for (const std::string& word : words) {
        std::optional<std::string> page = text_.ToPage(word);
        // The first of equal entries stays, so hunspell's order of proposals holds.
        if (page && std::find(out.begin(), out.end(), *page) == out.end())
            out.push_back(std::move(*page));
    }
    return out;
}

std::vector<std::string> TSpellChecker::Suggest(std::string_view word)
{
    const std::optional<std::string> converted = text_.FromPage(Spelling(word));
    return converted ? ToPage(hunspell_->suggest(*converted)) : std::vector<std::string>{};
}

std::vector<std::string> TSpellChecker::Stems(std::string_view word)
{
    const std::optional<std::string> converted = text_.FromPage(Spelling(word));
    return converted ? ToPage(hunspell_->stem(*converted)) : std::vector<std::string>{};
}

bool TSpellChecker::AddWord(std::string_view word)
{
    const std::string spelt = Spelling(word);
    if (spelt.empty())
        return true;
    // Learnt before the file is touched, so a failed write still leaves the word known for this
    // run.
    Learn(spelt);
    std::string bytes;
    ReadFileBytes(user_words_, bytes);
    // Without this, a file ending in foo with no newline would turn the new word bar into foobar.
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += '\n';
    bytes += Cp1252ToUtf8(spelt) + "\n";
    return WriteFileAtomic(user_words_, bytes);
}
