// The dialog factory that the application installs at start-up: the elements' property dialogs of
// this folder behind the calls the elements make (model/dialog_factory.h).
#pragma once

#include "model/dialog_factory.h"

class TPropertyDialogFactory : public TDialogFactory {
public:
    int ExecuteInsertDlg(TPageView* view) override;
    int ExecuteTableSheet(TPageView* view, TSOTable* table, int& rows, int& columns) override;
    int ExecuteCellDlg(TPageView* view, TSOCell* cell, int resource) override;
    int ExecuteLinkDlg(TPageView* view, int resource, std::string& text) override;
    int ExecuteDuplicateNameDlg(TPageView* view, const std::string& proposal, std::string& name) override;
    int ExecuteFormSetupDlg(TPageView* view, TStorageObjectForm* form) override;
    int ExecuteInputDlg(TPageView* view, TStorageObjectInput* field) override;
    int ExecuteRuleDlg(TPageView* view, TStorageObjectHR* rule) override;
    int ExecuteRuleImageDlg(TPageView* view, TStorageObjectHR* rule) override;
    int ExecuteListDlg(TPageView* view, TStorageObjectList* list) override;
    int ExecuteImageSheet(TPageView* view, TStorageObjectImage* image) override;
    // The page dialogs (dialogs/page_dialogs.h).
    int ExecutePrintDlg(TPageView* view) override;
    int ExecuteSiteUrlDlg(TPageView* view, const std::string& site) override;
    int ExecutePasswordDlg(TPageView* view, const std::string& path) override;
    // The preferences (dialogs/program_dialogs.h).
    int ExecutePreferencesDlg(TPageView* view) override;
};

// Installs the property dialogs as the program's dialog factory (one for the whole process), the
// publishing account's dialog, the picture chooser, the data wizard's dialogs and the heading and
// button makers.
void InstallPropertyDialogs();
