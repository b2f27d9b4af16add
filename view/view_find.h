// The editor view's find and replace state, and what the view needs of the dialogs that find,
// check spelling and look words up in the thesaurus. The dialogs layer makes the dialogs
// (TFindDialogFactory); the application installs its factory at start-up. Until then the Find and
// Replace commands open nothing, a spelling run stops at its first unknown word and the thesaurus
// answers Cancel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "outside/thesaurus.h"

class zarnWindowView;

// The flags of a find or replace request, as the dialogs set them.
namespace FindReplaceFlag {
inline constexpr unsigned Down = 0x1;
inline constexpr unsigned WholeWord = 0x2;
inline constexpr unsigned MatchCase = 0x4;
inline constexpr unsigned FindNext = 0x8;
inline constexpr unsigned Replace = 0x10;
inline constexpr unsigned ReplaceAll = 0x20;
inline constexpr unsigned DialogTerm = 0x40;
inline constexpr unsigned HideUpDown = 0x4000;
} // namespace FindReplaceFlag

// A dialog's data: its flags and its two entries, each held to 80 characters (Windows-1252).
struct TFindReplaceData {
    static constexpr size_t BufferSize = 81; // with the terminating zero
    unsigned flags = 0;
    std::string find_what;
    std::string replace_with;
};

// An open modeless Find or Replace dialog, as the view sees it. It sends every request (a button
// press, its end) to its view (zarnWindowView::EvFindMsg) after setting the request's flag.
class TFindReplaceDialog {
public:
    virtual ~TFindReplaceDialog() = default;
    // Copies the dialog's entries, options and the request pending since the last copy into its
    // data.
    virtual void UpdateData() = 0;
};

// What the user answered for a word the spelling check does not know.
struct TSpellAnswer {
    enum Action { Cancel, Ignore, IgnoreAll, Change, ChangeAll, Add };
    Action action = Cancel;
    std::string replacement; // Change and Change All
};

// The meanings of a word for the thesaurus dialog (empty when it is not listed).
using TThesaurusLookup = std::function<std::vector<TThesaurusMeaning>(std::string_view word)>;

class TFindDialogFactory {
public:
    virtual ~TFindDialogFactory() = default;
    // A modeless Find dialog (replace false) or Replace dialog over the view on data, shown.
    virtual std::unique_ptr<TFindReplaceDialog> CreateFindDialog(zarnWindowView& view, TFindReplaceData& data,
                                                                 bool replace) = 0;
    // The spelling dialog on a word that is not found, with the dictionary's proposals.
    virtual TSpellAnswer ExecuteSpellDlg(zarnWindowView& view, const std::string& word,
                                         const std::vector<std::string>& suggestions) = 0;
    // The thesaurus dialog on keyword (may be empty): IDOK with the word chosen in chosen, or
    // IDCANCEL.
    virtual int ExecuteThesaurusDlg(zarnWindowView& view, const std::string& keyword,
                                    const TThesaurusLookup& lookup, std::string& chosen) = 0;
};

// The installed factory, null while there is none; a factory is not owned.
TFindDialogFactory* FindDialogFactory();
void SetFindDialogFactory(TFindDialogFactory* factory);

// The view's find state.
struct TFindState {
    TFindReplaceData find_data;
    TFindReplaceData replace_data;
    std::unique_ptr<TFindReplaceDialog> find_dialog;    // null while closed
    std::unique_ptr<TFindReplaceDialog> replace_dialog; // null while closed
    // A dialog that ended while handling its own request; it goes with the next one opened.
    std::unique_ptr<TFindReplaceDialog> ended_dialog;
    std::string last_search;
    bool spelling = false; // a spelling run is active
};
