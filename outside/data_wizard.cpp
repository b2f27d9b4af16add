#include "outside/data_wizard.h"

namespace {
TDataWizard* installed = nullptr;
} // namespace

void SetDataWizard(TDataWizard* wizard)
{
    installed = wizard;
}

bool DataWizardAvailable()
{
    return installed && installed->IsAvailable();
}

int InsertKeywordsDialog(const std::string& file)
{
    return installed ? installed->InsertKeywordsDialog(file) : 0;
}
