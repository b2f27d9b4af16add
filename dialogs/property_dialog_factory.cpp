#include "dialogs/property_dialog_factory.h"

#include "dialogs/element_dialogs.h"
#include "dialogs/table_sheet.h"
#include "model/page_view.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

// The view's window, which owns the dialogs it opens; null for a view without one.
TWindow* WindowOf(TPageView* view)
{
    return dynamic_cast<TWindow*>(view);
}

} // namespace

int TPropertyDialogFactory::ExecuteInsertDlg(TPageView*)
{
    return IDNO;
}

int TPropertyDialogFactory::ExecuteTableSheet(TPageView* view, TSOTable* table, int& rows, int& columns)
{
    return ::ExecuteTableSheet(WindowOf(view), *table, rows, columns);
}

int TPropertyDialogFactory::ExecuteCellDlg(TPageView* view, TSOCell* cell, int resource)
{
    return ::ExecuteCellDlg(WindowOf(view), *cell, resource);
}

int TPropertyDialogFactory::ExecuteLinkDlg(TPageView* view, int resource, std::string& text)
{
    return ::ExecuteLinkDlg(WindowOf(view), view, resource, text);
}

int TPropertyDialogFactory::ExecuteDuplicateNameDlg(TPageView* view, const std::string& proposal, std::string& name)
{
    return ::ExecuteDuplicateNameDlg(WindowOf(view), proposal, name);
}

int TPropertyDialogFactory::ExecuteFormSetupDlg(TPageView* view, TStorageObjectForm* form)
{
    return ::ExecuteFormSetupDlg(WindowOf(view), view, *form);
}

int TPropertyDialogFactory::ExecuteInputDlg(TPageView* view, TStorageObjectInput* field)
{
    return ::ExecuteInputDlg(WindowOf(view), *field);
}

int TPropertyDialogFactory::ExecuteRuleDlg(TPageView* view, TStorageObjectHR* rule)
{
    return ::ExecuteRuleDlg(WindowOf(view), *rule);
}

int TPropertyDialogFactory::ExecuteRuleImageDlg(TPageView* view, TStorageObjectHR* rule)
{
    return ::ExecuteRuleImageDlg(WindowOf(view), *rule);
}

int TPropertyDialogFactory::ExecuteListDlg(TPageView* view, TStorageObjectList* list)
{
    return ::ExecuteListDlg(WindowOf(view), *list);
}

int TPropertyDialogFactory::ExecuteImageSheet(TPageView* view, TStorageObjectImage* image)
{
    return ::ExecuteImageSheet(WindowOf(view), *image);
}

void InstallPropertyDialogs()
{
    static TPropertyDialogFactory factory;
    SetDialogFactory(&factory);
}
