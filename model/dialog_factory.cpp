/*
 * Answers each dialog request with a fixed result code and shows nothing, so calling code runs
 * through without a user. TDefaultDialogs fills in the pure virtual dialogs and the base class
 * bodies answer the rest, so an installed factory inherits those answers for whatever it does not
 * override. DialogFactory chooses between the two at each call.
 */
#include "model/dialog_factory.h"

#include "platform/message_box.h"

namespace {

class TDefaultDialogs : public TDialogFactory {
public:
    int ExecuteInsertDlg(TPageView*) override { return IDNO; }
    // The row and column counts stay as passed in, so a new table's -1 comes back as -1.
    int ExecuteTableSheet(TPageView*, TSOTable*, int&, int&) override { return IDOK; }
    int ExecuteCellDlg(TPageView*, TSOCell*, int) override { return IDOK; }
    int ExecuteLinkDlg(TPageView*, int, std::string&) override { return IDCANCEL; }
    int ExecuteDuplicateNameDlg(TPageView*, const std::string& proposal, std::string& name) override
    {
        // Accepts the proposal unedited, as IDOK promises the caller a result in name.
        name = proposal;
        return IDOK;
    }
};

TDefaultDialogs default_dialogs;
TDialogFactory* installed = nullptr;

}

int TDialogFactory::ExecuteColorDlg(TPageView*, std::string_view, TColor&, std::array<TColor, 16>&)
{
    return IDCANCEL;
}

int TDialogFactory::ExecuteFormSetupDlg(TPageView*, TStorageObjectForm*)
{
    return IDOK;
}

int TDialogFactory::ExecuteInputDlg(TPageView*, TStorageObjectInput*)
{
    return IDOK;
}

int TDialogFactory::ExecuteRuleDlg(TPageView*, TStorageObjectHR*)
{
    return IDOK;
}

int TDialogFactory::ExecuteRuleImageDlg(TPageView*, TStorageObjectHR*)
{
    return IDOK;
}

int TDialogFactory::ExecuteListDlg(TPageView*, TStorageObjectList*)
{
    return IDOK;
}

int TDialogFactory::ExecuteImageSheet(TPageView*, TStorageObjectImage*)
{
    return IDOK;
}

int TDialogFactory::ExecutePrintDlg(TPageView*)
{
    return IDOK;
}

int TDialogFactory::ExecuteSiteUrlDlg(TPageView*, const std::string&)
{
    return IDOK;
}

int TDialogFactory::ExecutePasswordDlg(TPageView*, const std::string&)
{
    return IDCANCEL;
}

int TDialogFactory::ExecutePreferencesDlg(TPageView*)
{
    return IDCANCEL;
}

int TDialogFactory::ExecuteBackgroundDlg(TPageView*, std::string&)
{
    return IDCANCEL;
}

int TDialogFactory::ExecuteTitleDlg(TPageView*, TStorageObjectMain*)
{
    return IDCANCEL;
}

TDialogFactory& DialogFactory()
{
    return installed ? *installed : default_dialogs;
}

void SetDialogFactory(TDialogFactory* factory)
{
    // Later DialogFactory calls dereference this pointer, so a factory must be replaced or reset
    // with nullptr before it is destroyed.
    installed = factory;
}
