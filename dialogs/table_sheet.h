// The table property sheet "Table Properties" and its three pages: "Size and Layout" (columns,
// rows, border, frame, cell padding, with a drawn preview), "Width" (automatic, fixed or
// proportional table width, fixed or proportional columns) and "Advanced Options" (a free-form
// table of a fixed or percent width). The pages edit the sheet's record (dialogs/table_record.h);
// the table is written once, after every page has accepted OK, so a refused value on any page
// leaves it untouched.
#pragma once

#include "dialogs/table_record.h"
#include "platform/property_sheet.h"

class TSOTable;

// The program's property sheet: OK and Cancel, no Apply.
using TMyPropertySheet = TPropertySheet;

class TTablePropertiesDlg2;

// The sheet "Table Properties" over a table, with its pages in the table type's order and the
// record they share. rows and columns are the caller's (-1 for a new table) and come back as
// chosen; they, the table and the parent outlive the sheet.
class TTableSheet : public TMyPropertySheet {
public:
    TTableSheet(TWindow* parent, TSOTable& table, int& rows, int& columns);

    TTableSheetRecord& Record() { return record_; }
    // A page accepted OK; once the last one has, the table is written.
    void PageAccepted(const TPropertyPage& page);

private:
    TTableSheetRecord record_;
    TTablePropertiesDlg2* size_page_;
};

class TTablePropertiesDlg2 : public TPropertyPage {
public:
    TTablePropertiesDlg2(TTableSheet& sheet, int& rows, int& columns);

    void SetActive() override;
    // Checks the edits and asks before columns or rows are deleted; declining closes the sheet
    // without changes.
    bool Apply() override;
    // Once every page accepted OK: writes the record into the table, unless a deletion was
    // declined.
    void CommitToTable();

private:
    void DrawPreview(TDC& dc, const TRect& rect) const;
    // The preview follows the numbers: the screen draws it again.
    void DrawPreviewAgain();

    TTableSheet& sheet_;
    TTableSheetRecord& record_;
    int& rows_;
    int& columns_;
    bool declined_ = false;
};

class TTablePropertiesDlg1 : public TPropertyPage {
public:
    explicit TTablePropertiesDlg1(TTableSheet& sheet);

    void SetActive() override { UpdateControls(); }
    bool Apply() override;

private:
    void UpdateControls();
    // A radio choice: the record follows, the page shows it and the edit of the choice gets the
    // focus.
    void Choose(void (TTableSheetRecord::*choose)(std::string_view), int edit);

    TTableSheet& sheet_;
    TTableSheetRecord& record_;
};

class TTablePropertiesDlg3 : public TPropertyPage {
public:
    explicit TTablePropertiesDlg3(TTableSheet& sheet);

    void SetActive() override { UpdateControls(); }
    bool Apply() override;

protected:
    void SetupWindow() override { UpdateControls(); }

private:
    void UpdateControls();

    TTableSheet& sheet_;
    TTableSheetRecord& record_;
};
