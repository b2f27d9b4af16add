// Property sheets: a modal window of tabbed pages with OK and Cancel (no Apply). Each page is a
// dialog made from its own template (platform/dialog.h) and owned by the sheet; pages stand in the
// order they are added, which is the order they are made in. The installed backend
// (platform/backend.h) runs the sheet: the headless backend runs the script a test installed for
// the sheet's title (platform/headless/headless_dialog.h), the wx backend shows a notebook of the
// pages (platform/wx/wx_dialog.h).
//
// What runs when, on every backend:
//   - Execute sets up every page (SetupWindow) and then activates every page (SetActive), both in
//     page order, so every page's controls are filled before the user sees any; the start page is
//     the one shown.
//   - Choosing another page asks the shown page's KillActive (by default its edits' validators);
//     when it agrees, the new page's SetActive runs.
//   - OK asks the shown page's KillActive, then every page's Apply in page order. The first page
//     that answers false becomes the shown page and the sheet stays open. When every page agrees the
//     sheet ends with IDOK (1).
//   - Cancel ends the sheet with IDCANCEL and runs no page's Apply.
//
//     TPropertySheet sheet(view, "Table Properties");
//     sheet.AddPage(std::make_unique<TTablePropertiesDlg2>(sheet, table, rows, cols));
//     sheet.AddPage(std::make_unique<TTablePropertiesDlg1>(sheet, table));
//     if (sheet.Execute() == IDOK) ...
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"

class TPropertySheet;

class TPropertyPage : public TDialog {
public:
    // A page of sheet from its template; the tab shows title, or the template's caption when title
    // is empty.
    TPropertyPage(TPropertySheet& sheet, const TDialogTemplate& resource, std::string_view title = {});

    TPropertySheet& GetSheet() const { return sheet_; }
    const std::string& GetTitle() const { return GetCaption(); }

    // The page is shown.
    virtual void SetActive() { }
    // Whether the shown page may be left: by default its enabled edits pass their validators.
    virtual bool KillActive() { return CanClose(); }
    // OK was pressed: the page writes back, and answers false to keep the sheet open. By default it
    // checks its enabled edits against their validators.
    virtual bool Apply() { return CanClose(); }

    // The sheet opens and closes its pages.
    void OpenPage() { Open(true); }
    void ClosePage() { Close(); }

private:
    TPropertySheet& sheet_;
};

class TPropertySheet : public TWindow {
public:
    TPropertySheet(TWindow* parent, std::string title, int startPage = 0);
    ~TPropertySheet() override;

    const std::string& GetTitle() const { return title_; }
    // Adds a page at the end; answers it.
    template <class T> T& AddPage(std::unique_ptr<T> page)
    {
        T& added = *page;
        pages_.push_back(std::move(page));
        return added;
    }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    TPropertyPage& GetPage(int index) const { return *pages_.at(static_cast<size_t>(index)); }
    // The index of the page shown.
    int GetCurrentPage() const { return current_; }

    // Runs the sheet modally; answers IDOK or IDCANCEL.
    virtual int Execute();
    bool IsWindow() const { return open_; }
    bool HasEnded() const { return ended_; }
    // The result the last run ended with.
    int GetResult() const { return result_; }

    // What the user does, as the backend reports it. SelectPage answers whether the page changed.
    bool SelectPage(int index);
    void PressOk();
    void PressCancel();

protected:
    // Runs after the pages are set up, before the sheet is shown.
    virtual void SetupWindow() override { }

private:
    void End(int result);
    std::string title_;
    int start_page_;
    std::vector<std::unique_ptr<TPropertyPage>> pages_;
    int current_ = 0;
    bool open_ = false;
    bool ended_ = false;
    int result_ = 0;
};
