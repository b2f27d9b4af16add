// The view's find and replace dialogs' requests, the spelling run over the page's word walk, and
// the thesaurus for the word at the caret.
#include <map>
#include <set>

#include "outside/spell_checker.h"
#include "outside/thesaurus.h"
#include "platform/message_box.h"
#include "resources/string_table.h"
#include "settings/app_data.h"
#include "text/storage_object_text.h"
#include "view/window_view.h"

namespace {

// Not owned, and null until one is installed; the functions that use it test for that.
TFindDialogFactory* installed_factory = nullptr;

// String-table texts of the find handler.
constexpr int ProductName = 1;
constexpr int FindSearched = 43;
constexpr int ReplaceSearched = 44;
constexpr int ReplaceAllSearched = 45;
constexpr int SpellChecked = 46;
constexpr int FindNotFound = 47;
constexpr int ReplaceNotFound = 48;
constexpr int ReplaceAllNotFound = 49;
constexpr int FindFieldEmpty = 50;
constexpr int SameValues = 52;
constexpr int ReplaceWithThesaurus = 999;
constexpr std::string_view CannotReplaceSpaces = "Cannot replace spaces.";

// Returns the button pressed, so it serves questions as well as notices; CmThesaurus compares the
// result with IDOK.
int Tell(std::string_view text, unsigned icon = MB_ICONINFORMATION, unsigned buttons = MB_OK)
{
    return MessageBox(text, LoadString(ProductName), buttons | icon);
}

// The end of the page after a search that found nothing more: whether the round found anything.
void TellEndOfPage(int found, int never)
{
    // Clearing the flag ends the round: a later search that matches nothing reports "not found"
    // instead of "searched".
    if (FindMatchFlag) {
        Tell(LoadString(found));
        FindMatchFlag = 0;
    } else {
        Tell(LoadString(never));
    }
}

// The refusals of Replace and Replace All, each with its message. Replace All names the blank
// before equal entries, Replace after them.
bool RefusesReplace(const TFindReplaceData& data, bool blank_first)
{
    if (data.find_what.empty()) {
        Tell(LoadString(FindFieldEmpty));
        return true;
    }
    const bool blank = data.find_what == " ";
    const bool same = data.find_what == data.replace_with;
    // With " " in both fields, Replace All complains about spaces and Replace about equal values.
    // With " " and "x", both complain about spaces.
    if (blank && (blank_first || !same)) {
        Tell(CannotReplaceSpaces);
        return true;
    }
    if (same) {
        Tell(LoadString(SameValues));
        return true;
    }
    return false;
}

// The language of the dictionaries: the setting, else the desktop's (outside/spell_dictionaries.h).
std::string DictionaryLanguage(const std::function<bool(const std::string&)>& available)
{
    std::string setting;
    AppData.GetString(AppKey::SpellingDictionary, setting);
    return ChooseDictionaryLanguage(setting, available);
}

} // namespace

TFindDialogFactory* FindDialogFactory()
{
    return installed_factory;
}

void SetFindDialogFactory(TFindDialogFactory* factory)
{
    installed_factory = factory;
}

bool zarnWindowView::CeEditFind() const
{
    // Also the may_find fact of the command context, so an open dialog or a running spelling check
    // holds back a new search.
    return !find_.find_dialog && !find_.replace_dialog && !find_.spelling;
}

void zarnWindowView::CmEditFind()
{
    OpenFindDialog(false);
}

void zarnWindowView::CmEditReplace()
{
    OpenFindDialog(true);
}

void zarnWindowView::OpenFindDialog(bool replace)
{
    TFindDialogFactory* factory = FindDialogFactory();
    // Find and Replace exclude each other: while either is open, or with no factory installed, the
    // request is ignored.
    if (find_.find_dialog || find_.replace_dialog || !factory)
        return;
    // A dialog that ended earlier is destroyed only now, when its own request is no longer on the
    // call stack.
    find_.ended_dialog.reset();
    FindMatchFlag = 0;
    // Find and Replace each have their own data, which outlives the dialog, so the entries are
    // still there at the next opening.
    TFindReplaceData& data = replace ? find_.replace_data : find_.find_data;
    data.flags |= replace ? FindReplaceFlag::Down : FindReplaceFlag::HideUpDown;
    (replace ? find_.replace_dialog : find_.find_dialog) = factory->CreateFindDialog(*this, data, replace);
}

void zarnWindowView::CmEditFindNext()
{
    if (!find_.find_dialog)
        return;
    // No button of the dialog was pressed, so its fields are fetched here and the direction and
    // request flags are set by hand before searching.
    find_.find_dialog->UpdateData();
    find_.find_data.flags |= FindReplaceFlag::Down | FindReplaceFlag::FindNext;
    FindNext(find_.find_data);
}

void zarnWindowView::EvFindMsg()
{
    // A true result means that the Find dialog has just ended and its pointer is now null, so
    // nothing is left to handle.
    if (find_.find_dialog && HandleFindRequest(find_.find_dialog, find_.find_data, false))
        return;
    if (find_.replace_dialog)
        HandleFindRequest(find_.replace_dialog, find_.replace_data, true);
}

// Reads the dialog's fields into data and acts on the request flags. It returns true only when the
// dialog ended; then the caller's pointer has been moved from and must not be used.
bool zarnWindowView::HandleFindRequest(std::unique_ptr<TFindReplaceDialog>& dialog, TFindReplaceData& data,
                                       bool replace)
{
    dialog->UpdateData();
    const unsigned flags = data.flags;
    if (flags & FindReplaceFlag::DialogTerm) {
        // The dialog is still running its own request: it goes when the next one opens.
        find_.ended_dialog = std::move(dialog);
        return true;
    }
    if (!replace) {
        if (flags & FindReplaceFlag::FindNext)
            FindNext(data);
        return false;
    }
    // The requests are tested in a fixed order, so if several flags are set, Replace All wins over
    // Replace, and Replace over Find Next.
    if (flags & FindReplaceFlag::ReplaceAll) {
        if (RefusesReplace(data, true))
            return false;
        root_->ReplaceAll(SearchText(data), data.replace_with, flags);
        root_->Refresh(true);
        // Replace All always closes with a report, since it goes through the page in one call;
        // Replace reports only when its call fails.
        TellEndOfPage(ReplaceAllSearched, ReplaceAllNotFound);
    } else if (flags & FindReplaceFlag::Replace) {
        if (RefusesReplace(data, false))
            return false;
        if (!root_->Replace(SearchText(data), data.replace_with, flags))
            TellEndOfPage(ReplaceSearched, ReplaceNotFound);
        root_->Refresh(true);
    } else if (flags & FindReplaceFlag::FindNext) {
        // FindNext ignores an empty text silently, so the message has to be given here.
        if (data.find_what.empty())
            Tell(LoadString(FindFieldEmpty));
        else
            FindNext(data);
    }
    return false;
}

// Gives the text to search for and, as a side effect, resets the round when it changes. Whole-word
// search is done with blanks: "cat" becomes " cat ". The text is remembered without them, so
// switching that option alone does not start a new round.
std::string zarnWindowView::SearchText(const TFindReplaceData& data)
{
    // A new text starts a new round: its end tells whether this text was found.
    if (data.find_what != find_.last_search) {
        FindMatchFlag = 0;
        find_.last_search = data.find_what;
    }
    return (data.flags & FindReplaceFlag::WholeWord) ? " " + data.find_what + " " : data.find_what;
}

void zarnWindowView::FindNext(TFindReplaceData& data)
{
    if (data.find_what.empty())
        return;
    if (!root_->Find(SearchText(data), data.flags))
        TellEndOfPage(FindSearched, FindNotFound);
}

// Runs the check from dictionary to final message. The spelling flag stops a second run from
// starting inside the first and keeps CeEditFind false until the end.
void zarnWindowView::CmSpelling()
{
    if (find_.spelling)
        return;
    find_.spelling = true;
    // Set before the dictionary is known: a run that cannot start never reports a finished check.
    bool walking = true;
    if (std::unique_ptr<TSpellChecker> checker =
            TSpellChecker::Open(DictionaryLanguage(TSpellChecker::HasDictionary), TSpellChecker::UserWordsPath())) {
        // Moves the selection to the page's first element before the scan is reset; an empty page
        // has none to select.
        if (!root_->GetChildren().empty())
            root_->GetChildren().front()->Select();
        root_->ResetWordScan(-1);
        walking = SpellCheck(*checker);
    }
    // Reached on every path, whether the walk finished, was cancelled or never had a dictionary.
    root_->EndWordScan();
    if (!walking)
        Tell(LoadString(SpellChecked));
    find_.spelling = false;
}

// Walks the page's words and asks about each one not settled by an earlier answer or the
// dictionary. Returns true when the user cancelled, false when the words ran out, which is what
// lets CmSpelling report a finished check. The ignored words and the changes last for this run
// only.
bool zarnWindowView::SpellCheck(TSpellChecker& checker)
{
    TFindDialogFactory* factory = FindDialogFactory();
    std::set<std::string> ignored;
    std::map<std::string, std::string> changes; // Change All, by the word as it was
    std::string word;
    while (root_->GetNextWord(word)) {
        if (ignored.count(word) || checker.IsCorrect(word))
            continue;
        // After Change All from "teh" to "the", each later "teh" is replaced here without a
        // question. Words are compared exactly, so "Teh" is another entry.
        if (auto change = changes.find(word); change != changes.end()) {
            root_->ReplaceScannedWord(change->second);
            root_->Refresh(false);
            continue;
        }
        TSpellAnswer answer = factory ? factory->ExecuteSpellDlg(*this, word, checker.Suggest(word)) : TSpellAnswer{};
        // A change into the word itself changes nothing.
        if (answer.replacement == word && answer.action == TSpellAnswer::Change)
            answer.action = TSpellAnswer::Ignore;
        else if (answer.replacement == word && answer.action == TSpellAnswer::ChangeAll)
            answer.action = TSpellAnswer::IgnoreAll;
        switch (answer.action) {
        case TSpellAnswer::Cancel:
            // Replacements already made are kept; cancelling only stops the walk.
            return true;
        case TSpellAnswer::Ignore:
            break;
        case TSpellAnswer::IgnoreAll:
            ignored.insert(word);
            break;
        case TSpellAnswer::Add:
            checker.AddWord(word);
            break;
        case TSpellAnswer::ChangeAll:
            // Recorded for later occurrences, then falls through to replace the present one.
            changes[word] = answer.replacement;
            [[fallthrough]];
        case TSpellAnswer::Change:
            root_->ReplaceScannedWord(answer.replacement);
            root_->Refresh(false);
            break;
        }
    }
    return false;
}

// Works without a current text too: the dialog then opens with an empty word, and the choice is
// not written back.
void zarnWindowView::CmThesaurus()
{
    auto* text = TStorageObject::AsText(CurrentElement());
    std::string word;
    if (text)
        text->GetSelectedWord(word, true);

    const std::string language = DictionaryLanguage(TThesaurus::HasThesaurus);
    std::unique_ptr<TThesaurus> thesaurus = TThesaurus::Open(language);
    std::unique_ptr<TSpellChecker> stems; // opened on the first word the thesaurus does not list
    // Captures the local thesaurus and stems by reference, so the dialog must not call it after
    // this method returns. With no thesaurus for the language, every lookup gives an empty list.
    const TThesaurusLookup lookup = [&](std::string_view key) {
        std::vector<TThesaurusMeaning> meanings;
        if (!thesaurus)
            return meanings;
        meanings = thesaurus->Lookup(key);
        if (meanings.empty() && !stems)
            stems = TSpellChecker::Open(language, TSpellChecker::UserWordsPath());
        if (meanings.empty() && stems) {
            // For a word not listed as it stands, the stems are tried in order and the first with
            // meanings wins: "houses" can be answered by "house".
            for (const std::string& stem : stems->Stems(key)) {
                meanings = thesaurus->Lookup(stem);
                if (!meanings.empty())
                    break;
            }
        }
        return meanings;
    };

    TFindDialogFactory* factory = FindDialogFactory();
    std::string chosen;
    if (!factory || factory->ExecuteThesaurusDlg(*this, word, lookup, chosen) != IDOK)
        return;
    // The question comes last in the condition, so the user is asked only when there is a text, a
    // word in it and a choice to put in its place.
    if (text && !word.empty() && !chosen.empty() &&
        Tell(LoadString(ReplaceWithThesaurus), MB_ICONQUESTION, MB_OKCANCEL) == IDOK)
        text->ReplaceWord(chosen);
}
