// The data wizard library: the résumé data wizard and the search-engine keywords dialog. The
// application installs the dialogs of ours behind these calls (SetDataWizard); until then the
// wizard is unavailable and the keywords dialog changes nothing.
#pragma once

#include <string>

class TDataWizard {
public:
    virtual ~TDataWizard() = default;
    // Whether the wizard initialised at start-up.
    virtual bool IsAvailable() = 0;
    // Edits the META keywords and description of the head text in file (the head text between
    // "<HEAD>" and a line feed, and "</HEAD>"), rewriting the file: 1 when it changed it.
    virtual int InsertKeywordsDialog(const std::string& file) = 0;
};

// Installs the wizard (not owned); nullptr leaves none.
void SetDataWizard(TDataWizard* wizard);

bool DataWizardAvailable();
int InsertKeywordsDialog(const std::string& file);
