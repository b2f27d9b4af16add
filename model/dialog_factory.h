// The dialogs that elements open themselves, made by the dialogs layer. The application installs
// its factory at start-up; until then (and in tests that install none) every dialog answers its
// default button without showing anything.
#pragma once

class TPageView;
class TSOCell;
class TSOTable;

class TDialogFactory {
public:
    virtual ~TDialogFactory() = default;

    // The insert-position dialog (dialog 3) over the view: IDYES "Before", IDNO "After" (the
    // default button) or IDCANCEL.
    virtual int ExecuteInsertDlg(TPageView* view) = 0;
    // The table property sheet "Table Properties" over the view: "Size and Layout" first, then
    // "Advanced Options" before "Width" for a free-form table (type 6), "Width" first for every other
    // type. rows and columns are the table's (-1 for a new table) and come back as chosen; the pages
    // write their changes into the table themselves on OK. IDOK or IDCANCEL.
    virtual int ExecuteTableSheet(TPageView* view, TSOTable* table, int& rows, int& columns) = 0;
    // The column-width dialog of the cell's column on dialog resource 100, 14 or 6; it changes the
    // table itself on OK. IDOK or IDCANCEL.
    virtual int ExecuteCellDlg(TPageView* view, TSOCell* cell, int resource) = 0;
};

// The installed factory, or the one that answers default buttons.
TDialogFactory& DialogFactory();
// Installs a factory (not owned); nullptr restores the default one.
void SetDialogFactory(TDialogFactory* factory);
