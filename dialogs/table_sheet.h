// The table property sheet "Table Properties" and its three pages: "Size and Layout" (columns,
// rows, border, frame, cell padding, with a drawn preview), "Width" (automatic, fixed or
// proportional table width, fixed or proportional columns) and "Advanced Options" (a free-form
// table of a fixed or percent width). The pages edit the sheet's record (dialogs/table_record.h);
// the table is written once, after every page has accepted OK.
#pragma once

#include "dialogs/table_record.h"
#include "platform/property_sheet.h"

class TSOTable;

// The program's property sheet: OK and Cancel, no Apply.
using TMyPropertySheet = TPropertySheet;

class TTablePropertiesDlg2 : public TPropertyPage {
public:
    // rows and columns are the caller's (-1 for a new table); they come back as chosen.
    TTablePropertiesDlg2(TPropertySheet& sheet, TTableSheetRecord& record, int& rows, int& columns);

    void SetActive() override;
    // Checks the edits and asks before columns or rows are deleted; declining closes the sheet
    // without changes.
    bool Apply() override;
    // After the sheet ended with OK: writes the record into the table, unless a deletion was
    // declined.
    void CommitToTable();

private:
    void DrawPreview(TDC& dc, const TRect& rect) const;
    // The preview follows the numbers: the screen draws it again.
    void DrawPreviewAgain();

    TTableSheetRecord& record_;
    int& rows_;
    int& columns_;
    bool declined_ = false;
};

class TTablePropertiesDlg1 : public TPropertyPage {
public:
    TTablePropertiesDlg1(TPropertySheet& sheet, TTableSheetRecord& record);

    void SetActive() override { UpdateControls(); }

private:
    void UpdateControls();
    // A radio choice: the record follows, the page shows it and the edit of the choice gets the
    // focus.
    void Choose(void (TTableSheetRecord::*choose)(std::string_view), int edit);

    TTableSheetRecord& record_;
};

class TTablePropertiesDlg3 : public TPropertyPage {
public:
    TTablePropertiesDlg3(TPropertySheet& sheet, TTableSheetRecord& record);

    void SetActive() override { UpdateControls(); }
    bool Apply() override;

protected:
    void SetupWindow() override { UpdateControls(); }

private:
    void UpdateControls();

    TTableSheetRecord& record_;
};

// Runs the table sheet over the parent window: IDOK after the table was written, or IDCANCEL.
int ExecuteTableSheet(TWindow* parent, TSOTable& table, int& rows, int& columns);
