/*
 * Puts the user's find, replace, spelling and synonym choices into a form the view can act on.
 * Find and Replace stay open beside the view: a button stores a request and notifies the view,
 * which then pulls texts and options through UpdateData. The spelling and thesaurus dialogs run
 * modally and hand back their result when they end. The dialogs keep references to the caller's
 * view, words and lists, so those must outlive them.
 */
#include "dialogs/find_dialogs.h"

#include "platform/charset.h"
#include "platform/dialog.h"
#include "resources/find_dialogs.h"
#include "view/window_view.h"

namespace {

// The Find or Replace dialog: its entries and options are copied into the view's data when the
// view asks (UpdateData), each button press with its request.
class TFindReplaceDlg : public TDialog, public TFindReplaceDialog {
public:
    TFindReplaceDlg(zarnWindowView& view, TFindReplaceData& data, bool replace)
        : TDialog(&view, replace ? DialogReplace : DialogFind), view_(view), data_(data), replace_(replace)
    {
        using namespace FindControl;
        // The limit of BufferSize - 1 characters is the one UpdateData reads with, so what the
        // user can type is read back whole.
        Edit(FindWhat).SetTextLimit(int(TFindReplaceData::BufferSize) - 1);
        OnCommand(FindNext, [this] { Request(FindReplaceFlag::FindNext); });
        // Controls of the replacement are touched under replace_ here, in SetupWindow and in
        // UpdateData; a new use of them needs the same test.
        if (replace_) {
            Edit(ReplaceWith).SetTextLimit(int(TFindReplaceData::BufferSize) - 1);
            OnCommand(Replace, [this] { Request(FindReplaceFlag::Replace); });
            OnCommand(ReplaceAll, [this] { Request(FindReplaceFlag::ReplaceAll); });
        }
    }

    void UpdateData() override
    {
        using namespace FindControl;
        const int limit = int(TFindReplaceData::BufferSize) - 1;
        data_.find_what = Edit(FindWhat).GetText(limit);
        if (replace_)
            data_.replace_with = Edit(ReplaceWith).GetText(limit);
        // Down and HideUpDown have no control here, so they are carried over from the view's
        // flags. The other bits are dropped and rebuilt: an unticked box clears its option, and
        // the previous request does not linger.
        unsigned flags = data_.flags & (FindReplaceFlag::Down | FindReplaceFlag::HideUpDown);
        if (CheckBox(WholeWord).IsChecked())
            flags |= FindReplaceFlag::WholeWord;
        if (CheckBox(MatchCase).IsChecked())
            flags |= FindReplaceFlag::MatchCase;
        data_.flags = flags | pending_;
        // A request is handed over once. A second call without a new button press delivers texts
        // and options with no request bit.
        pending_ = 0;
    }

protected:
    void SetupWindow() override
    {
        using namespace FindControl;
        Edit(FindWhat).SetText(data_.find_what);
        if (replace_)
            Edit(ReplaceWith).SetText(data_.replace_with);
        CheckBox(WholeWord).SetCheck((data_.flags & FindReplaceFlag::WholeWord) ? BF_CHECKED : BF_UNCHECKED);
        CheckBox(MatchCase).SetCheck((data_.flags & FindReplaceFlag::MatchCase) ? BF_CHECKED : BF_UNCHECKED);
    }
    // Cancel, Esc and the close box end the dialog: the window closes, then the view hears of it.
    void CmCancel() override
    {
        Destroy();
        Request(FindReplaceFlag::DialogTerm);
    }

private:
    void Request(unsigned request)
    {
        // Set before the view is notified, so that an UpdateData call made from within EvFindMsg
        // already finds the request.
        pending_ = request;
        view_.EvFindMsg();
    }

    zarnWindowView& view_;
    TFindReplaceData& data_;
    bool replace_;
    unsigned pending_ = 0; // the request not yet copied
};

// The spelling dialog on one word: it ends with the id of the button pressed.
class TSpellDlg : public TDialog {
public:
    TSpellDlg(TWindow* parent, const std::string& word, const std::vector<std::string>& suggestions)
        : TDialog(parent, DialogSpelling), word_(word), suggestions_(suggestions)
    {
        using namespace SpellControl;
        // The handler captures id by value because it runs long after the loop has ended. The
        // button's control id doubles as the dialog result that ExecuteSpellDlg switches on.
        for (int id : {Ignore, IgnoreAll, Change, ChangeAll, Add})
            OnCommand(id, [this, id] { EndDialog(id); });
        On(Suggestions, LBN_SELCHANGE, [this] { Edit(ChangeTo).SetText(ListBox(Suggestions).GetSelString()); });
        // Ends as the Change button does; the replacement is taken from the ChangeTo edit, not
        // from the list.
        On(Suggestions, LBN_DBLCLK, [this] { EndDialog(Change); });
    }

protected:
    void SetupWindow() override
    {
        using namespace SpellControl;
        Static(Word).SetText(word_);
        for (const std::string& suggestion : suggestions_)
            ListBox(Suggestions).AddString(suggestion);
        if (!suggestions_.empty())
            ListBox(Suggestions).SetSelIndex(0);
        // The edit starts with the first suggestion, or with the word itself when there is none:
        // "teh" with suggestions "the" and "ten" shows "the".
        Edit(ChangeTo).SetText(suggestions_.empty() ? word_ : suggestions_.front());
        // From 0 to -1 selects the whole text, so typing replaces the proposal at once.
        Edit(ChangeTo).SetSelection(0, -1);
        Edit(ChangeTo).SetFocus();
    }

private:
    const std::string& word_;
    const std::vector<std::string>& suggestions_;
};

// The word as the text had it: a capital first letter stays capital.
std::string InCaseOf(const std::string& original, std::string word)
{
    // The casts to uint8_t keep accented letters, which are negative where char is signed, in the
    // range of the code page functions. Only the first letter is adapted: "House" and "home" give
    // "Home", and so do "HOUSE" and "home".
    if (!original.empty() && !word.empty() && Cp1252IsUpper(uint8_t(original[0])))
        word[0] = char(Cp1252Upper(uint8_t(word[0])));
    return word;
}

// The thesaurus dialog: the word looked up, its meanings, the synonyms of the meaning selected
// and the replacement, which a click on a synonym fills; a double click looks the synonym up.
class TThesaurusDlg : public TDialog {
public:
    TThesaurusDlg(TWindow* parent, const std::string& keyword, const TThesaurusLookup& lookup)
        : TDialog(parent, DialogThesaurus), keyword_(keyword), lookup_(lookup)
    {
        using namespace ThesaurusControl;
        OnCommand(LookUp, [this] { LookUpWord(Edit(LookedUp).GetText(255)); });
        On(Meanings, LBN_SELCHANGE, [this] { ShowSynonyms(); });
        On(Synonyms, LBN_SELCHANGE, [this] { Choose(ListBox(Synonyms).GetSelString()); });
        // The double-clicked synonym becomes the word looked up, so the user can walk from word to
        // word without leaving the dialog.
        On(Synonyms, LBN_DBLCLK, [this] { LookUpWord(TThesaurus::SynonymWord(ListBox(Synonyms).GetSelString())); });
    }

    const std::string& Chosen() const { return chosen_; }

protected:
    void SetupWindow() override { LookUpWord(keyword_); }
    void CmOk() override
    {
        // The replacement is copied into chosen_ before the dialog ends, and Chosen() returns that
        // copy. After Cancel chosen_ stays empty.
        chosen_ = Edit(ThesaurusControl::ReplaceWith).GetText(255);
        EndDialog(IDOK);
    }

private:
    // Refills the whole dialog for one word; the opening, the LookUp button and a double click on
    // a synonym all come through here. An empty word skips the lookup and counts as having no
    // meanings.
    void LookUpWord(const std::string& word)
    {
        using namespace ThesaurusControl;
        Edit(LookedUp).SetText(word);
        meanings_ = word.empty() ? std::vector<TThesaurusMeaning>{} : lookup_(word);
        ListBox(Meanings).ClearList();
        for (const TThesaurusMeaning& meaning : meanings_)
            ListBox(Meanings).AddString(meaning.definition);
        ListBox(Meanings).SetSelIndex(meanings_.empty() ? -1 : 0);
        // Selecting an entry from code sends no LBN_SELCHANGE, so the synonyms have to be
        // refreshed by a direct call.
        ShowSynonyms();
        // With nothing found, the word itself is offered as the replacement.
        if (meanings_.empty())
            Edit(ReplaceWith).SetText(word);
    }
    void ShowSynonyms()
    {
        using namespace ThesaurusControl;
        ListBox(Synonyms).ClearList();
        const int meaning = ListBox(Meanings).GetSelIndex();
        // The index is -1 when no meaning is selected, as after a lookup that found nothing; the
        // synonym list then stays empty.
        if (meaning < 0 || meaning >= int(meanings_.size()))
            return;
        for (const std::string& synonym : meanings_[size_t(meaning)].synonyms)
            ListBox(Synonyms).AddString(synonym);
        if (!meanings_[size_t(meaning)].synonyms.empty()) {
            ListBox(Synonyms).SetSelIndex(0);
            // Called directly for the same reason as ShowSynonyms above: SetSelIndex does not
            // trigger the selection handler.
            Choose(ListBox(Synonyms).GetString(0));
        }
    }
    void Choose(const std::string& synonym)
    {
        // Case follows keyword_, the word the dialog was opened with, even after other words were
        // looked up. Opened on "Big", then moved on to "large", choosing "huge" still gives
        // "Huge".
        Edit(ThesaurusControl::ReplaceWith).SetText(InCaseOf(keyword_, TThesaurus::SynonymWord(synonym)));
    }

    const std::string& keyword_;
    const TThesaurusLookup& lookup_;
    std::vector<TThesaurusMeaning> meanings_;
    std::string chosen_;
};

} // namespace

std::unique_ptr<TFindReplaceDialog> TFindDialogs::CreateFindDialog(zarnWindowView& view, TFindReplaceData& data,
                                                                   bool replace)
{
    auto dialog = std::make_unique<TFindReplaceDlg>(view, data, replace);
    // Create returns while the dialog is still open. The caller owns the object, and view and data
    // must live as long as it does.
    dialog->Create();
    return dialog;
}

TSpellAnswer TFindDialogs::ExecuteSpellDlg(zarnWindowView& view, const std::string& word,
                                           const std::vector<std::string>& suggestions)
{
    TSpellDlg dialog(&view, word, suggestions);
    const int result = dialog.Execute();
    // Read after Execute has returned, so the edit's text must still be available then. Just the
    // two change answers use it.
    const std::string replacement = dialog.Edit(SpellControl::ChangeTo).GetText(255);
    switch (result) {
    case SpellControl::Ignore:
        return {TSpellAnswer::Ignore, ""};
    case SpellControl::IgnoreAll:
        return {TSpellAnswer::IgnoreAll, ""};
    case SpellControl::Change:
        return {TSpellAnswer::Change, replacement};
    case SpellControl::ChangeAll:
        return {TSpellAnswer::ChangeAll, replacement};
    case SpellControl::Add:
        return {TSpellAnswer::Add, ""};
    // Results other than the five buttons, such as Esc, count as Cancel.
    default:
        return {TSpellAnswer::Cancel, ""};
    }
}

int TFindDialogs::ExecuteThesaurusDlg(zarnWindowView& view, const std::string& keyword,
                                      const TThesaurusLookup& lookup, std::string& chosen)
{
    TThesaurusDlg dialog(&view, keyword, lookup);
    // Any result but IDOK is reported as IDCANCEL and leaves chosen as the caller had it.
    if (dialog.Execute() != IDOK)
        return IDCANCEL;
    chosen = dialog.Chosen();
    return IDOK;
}

void InstallFindDialogs()
{
    // Static because the view is given a bare pointer, which has to stay valid after this function
    // returns. Calling it again installs the same object.
    static TFindDialogs factory;
    SetFindDialogFactory(&factory);
}
