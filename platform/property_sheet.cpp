/*
 * Runs a sheet of dialog pages from opening to its result. Execute opens the pages and hands
 * control to the backend, then closes them and returns the result that End stored. A page can veto
 * leaving it through KillActive and veto OK through Apply.
 */
#include "platform/property_sheet.h"

#include "platform/backend.h"

TPropertyPage::TPropertyPage(TPropertySheet& sheet, const TDialogTemplate& resource, std::string_view title)
    : TDialog(&sheet, resource), sheet_(sheet)
{
    if (!title.empty())
        SetCaption(title);
}

TPropertySheet::TPropertySheet(TWindow* parent, std::string title, int startPage)
    : TWindow(parent), title_(std::move(title)), start_page_(startPage)
{
}

TPropertySheet::~TPropertySheet() = default;

int TPropertySheet::Execute()
{
    open_ = true;
    ended_ = false;
    // A run that finishes without End being called counts as cancelled.
    result_ = IDCANCEL;
    for (auto& page : pages_)
        page->OpenPage();
    for (auto& page : pages_)
        page->SetActive();
    current_ = start_page_ >= 0 && start_page_ < GetPageCount() ? start_page_ : 0;
    SetupWindow();
    Backend().ExecutePropertySheet(*this);
    for (auto& page : pages_)
        page->ClosePage();
    open_ = false;
    return result_;
}

bool TPropertySheet::SelectPage(int index)
{
    // KillActive is asked last, so a page is not asked to give way for an index that cannot be
    // selected.
    if (index == current_ || index < 0 || index >= GetPageCount() || !GetPage(current_).KillActive())
        return false;
    current_ = index;
    GetPage(current_).SetActive();
    return true;
}

void TPropertySheet::PressOk()
{
    if (pages_.empty()) {
        End(IDOK);
        return;
    }
    if (!GetPage(current_).KillActive())
        return;
    // Pages apply in order and the first refusal stops the loop, with that page made current and
    // the sheet left open. Earlier pages have applied by then.
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!GetPage(i).Apply()) {
            current_ = i;
            return;
        }
    }
    End(IDOK);
}

void TPropertySheet::PressCancel()
{
    End(IDCANCEL);
}

void TPropertySheet::End(int result)
{
    // The first result stands until Execute resets ended_.
    if (!open_ || ended_)
        return;
    result_ = result;
    ended_ = true;
}
