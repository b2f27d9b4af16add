/*
 * Finds a thesaurus's pair of files on disk and answers word lookups through MyThes. Open and
 * HasThesaurus share IndexFile, so they agree on what is installed. Lookup lowers the case,
 * converts to the dictionary's encoding, asks MyThes, then copies the answer back as page text
 * before the library's memory is released.
 */
#include "outside/thesaurus.h"

#include <mythes.hxx>

#include "platform/charset.h"
#include "platform/path.h"

namespace {

// The index file of language's thesaurus (its data file beside it, ".dat"), or empty.
std::string IndexFile(const std::string& language)
{
    // The order decides which wins: an earlier folder beats a later one, and within a folder "_v2"
    // beats the plain name. A lone .idx or .dat is passed over.
    for (const std::string& folder : DictionaryFolders()) {
        for (const std::string& base : {folder + "th_" + language + "_v2", folder + "th_" + language}) {
            if (FileExists(base + ".idx") && FileExists(base + ".dat"))
                return base + ".idx";
        }
    }
    return {};
}

std::string LowerCase(std::string_view word)
{
    std::string out(word);
    for (char& c : out)
        c = char(Cp1252Lower(uint8_t(c)));
    return out;
}

} // namespace

std::unique_ptr<TThesaurus> TThesaurus::Open(const std::string& language)
{
    const std::string index = IndexFile(language);
    if (index.empty())
        return nullptr;
    // Drops the four characters of ".idx": "th_en_US_v2.idx" gives "th_en_US_v2.dat".
    const std::string data = index.substr(0, index.size() - 4) + ".dat";
    return std::unique_ptr<TThesaurus>(new TThesaurus(std::make_unique<MyThes>(index.c_str(), data.c_str())));
}

bool TThesaurus::HasThesaurus(const std::string& language)
{
    return !IndexFile(language).empty();
}

// text_ reads the encoding from mythes_, so mythes_ must stay declared before it in the class.
TThesaurus::TThesaurus(std::unique_ptr<MyThes> mythes)
    : mythes_(std::move(mythes)), text_(mythes_->get_th_encoding() ? mythes_->get_th_encoding() : "")
{
}

TThesaurus::~TThesaurus() = default;

std::vector<TThesaurusMeaning> TThesaurus::Lookup(std::string_view word)
{
    std::vector<TThesaurusMeaning> meanings;
    const std::optional<std::string> key = text_.FromPage(LowerCase(word));
    if (!key || key->empty())
        return meanings;
    mentry* entries = nullptr;
    const int count = mythes_->Lookup(key->c_str(), int(key->size()), &entries);
    for (int i = 0; i < count; ++i) {
        TThesaurusMeaning meaning;
        // A definition that cannot be converted becomes empty and its meaning stays; such a
        // synonym is dropped.
        meaning.definition = text_.ToPage(entries[i].defn ? entries[i].defn : "").value_or("");
        for (int k = 0; k < entries[i].count; ++k) {
            if (std::optional<std::string> synonym = text_.ToPage(entries[i].psyns[k]))
                meaning.synonyms.push_back(std::move(*synonym));
        }
        meanings.push_back(std::move(meaning));
    }
    // The entries belong to MyThes, so they are released only after their strings were copied.
    if (entries)
        mythes_->CleanUpAfterLookup(&entries, count);
    return meanings;
}

std::string TThesaurus::SynonymWord(std::string_view synonym)
{
    // For "unhappy (antonym)" note is 7, leaving "unhappy". Without a closing ")" at the end the
    // text stays whole.
    const size_t note = synonym.find(" (");
    if (note != std::string_view::npos && synonym.back() == ')')
        synonym = synonym.substr(0, note);
    return std::string(synonym);
}
