/*
 * Connects the elements' requests for a dialog with the dialogs of this folder. Each Execute
 * method finds the window behind the view, builds the dialog over it, runs it and returns its
 * result, so a dialog object lives no longer than the call. Elements are handed on as references,
 * and texts and sizes that the dialog may change go back through the caller's variables.
 * InstallPropertyDialogs registers one factory and the other dialog providers.
 */
#include "dialogs/property_dialog_factory.h"

#include "dialogs/data_wizard_dialogs.h"
#include "dialogs/element_dialogs.h"
#include "dialogs/page_dialogs.h"
#include "dialogs/program_dialogs.h"
#include "dialogs/picture_chooser.h"
#include "dialogs/picture_maker_dialogs.h"
#include "dialogs/table_sheet.h"
#include "model/page_view.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/property_sheet.h"
#include "platform/window.h"

namespace {

// The view's window, which owns the dialogs it opens; null for a view without one.
TWindow* WindowOf(TPageView* view)
{
    // The cast checks at run time whether the view object is also a window; a null view gives null
    // as well.
    return dynamic_cast<TWindow*>(view);
}

} // namespace

int TPropertyDialogFactory::ExecuteInsertDlg(TPageView* view)
{
    return TBAInsertDlg(WindowOf(view)).Execute();
}

int TPropertyDialogFactory::ExecutePrintDlg(TPageView* view)
{
    return TToPrintDlg(WindowOf(view)).Execute();
}

int TPropertyDialogFactory::ExecuteSiteUrlDlg(TPageView* view, const std::string& site)
{
    return TCurrentURLDlg(WindowOf(view), site).Execute();
}

int TPropertyDialogFactory::ExecutePasswordDlg(TPageView* view, const std::string& path)
{
    return TEditPasswordDlg(WindowOf(view), path).Execute();
}

int TPropertyDialogFactory::ExecutePreferencesDlg(TPageView* view)
{
    return RunPreferencesDialog(WindowOf(view));
}

int TPropertyDialogFactory::ExecuteTableSheet(TPageView* view, TSOTable* table, int& rows, int& columns)
{
    // The table is dereferenced here, so it must not be null; the same holds for the cell, form,
    // field, rule, list and image pointers below.
    return TTableSheet(WindowOf(view), *table, rows, columns).Execute();
}

int TPropertyDialogFactory::ExecuteCellDlg(TPageView* view, TSOCell* cell, int resource)
{
    return MakeCellDlg(WindowOf(view), *cell, resource)->Execute();
}

int TPropertyDialogFactory::ExecuteLinkDlg(TPageView* view, int resource, std::string& text)
{
    return MakeLinkDlg(WindowOf(view), view, resource, text)->Execute();
}

int TPropertyDialogFactory::ExecuteDuplicateNameDlg(TPageView* view, const std::string& proposal, std::string& name)
{
    return MakeDuplicateNameDlg(WindowOf(view), proposal, name)->Execute();
}

int TPropertyDialogFactory::ExecuteFormSetupDlg(TPageView* view, TStorageObjectForm* form)
{
    return MakeFormSetupDlg(WindowOf(view), view, *form)->Execute();
}

int TPropertyDialogFactory::ExecuteInputDlg(TPageView* view, TStorageObjectInput* field)
{
    return MakeInputDlg(WindowOf(view), *field)->Execute();
}

int TPropertyDialogFactory::ExecuteRuleDlg(TPageView* view, TStorageObjectHR* rule)
{
    return MakeRuleDlg(WindowOf(view), *rule)->Execute();
}

int TPropertyDialogFactory::ExecuteRuleImageDlg(TPageView* view, TStorageObjectHR* rule)
{
    return MakeRuleImageDlg(WindowOf(view), *rule)->Execute();
}

int TPropertyDialogFactory::ExecuteListDlg(TPageView* view, TStorageObjectList* list)
{
    return MakeListDlg(WindowOf(view), *list)->Execute();
}

int TPropertyDialogFactory::ExecuteImageSheet(TPageView* view, TStorageObjectImage* image)
{
    return MakeImageSheet(WindowOf(view), *image)->Execute();
}

void InstallPropertyDialogs()
{
    // Only the address is handed over, so the object has to outlast this call. As a local static
    // it is built on the first call and lives until the program ends; a further call registers the
    // same object again.
    static TPropertyDialogFactory factory;
    SetDialogFactory(&factory);
    // Static for the same reason as the factory: its address is kept in use after the return.
    static TPublishAccountEditorDlg account;
    SetPublishAccountEditor(&account);
    InstallPictureChooser();
    InstallDataWizard();
    InstallPictureMakers();
}
