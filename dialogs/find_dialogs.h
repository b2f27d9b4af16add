// The find and replace dialogs (modeless), the spelling dialog and the thesaurus dialog, and the
// factory through which the view opens them (view/view_find.h). The application installs it.
#pragma once

#include "view/view_find.h"

class TFindDialogs : public TFindDialogFactory {
public:
    std::unique_ptr<TFindReplaceDialog> CreateFindDialog(zarnWindowView& view, TFindReplaceData& data,
                                                         bool replace) override;
    TSpellAnswer ExecuteSpellDlg(zarnWindowView& view, const std::string& word,
                                 const std::vector<std::string>& suggestions) override;
    int ExecuteThesaurusDlg(zarnWindowView& view, const std::string& keyword, const TThesaurusLookup& lookup,
                            std::string& chosen) override;
};

// Installs these dialogs as the view's find dialogs (one factory for the whole process).
void InstallFindDialogs();
