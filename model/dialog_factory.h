// The dialogs that elements open themselves, made by the dialogs layer. The application installs
// its factory at start-up; until then (and in tests that install none) every dialog answers its
// default button without showing anything; the link dialogs, which edit, answer Cancel.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/color.h"

class TPageView;
class TSOCell;
class TSOTable;
class TStorageObjectForm;
class TStorageObjectHR;
class TStorageObjectImage;
class TStorageObjectInput;
class TStorageObjectList;
class TStorageObjectMain;

// Resource numbers of the link and target dialogs (TDialogFactory::ExecuteLinkDlg).
namespace LinkDialog {
inline constexpr int Target = 57;     // "Create a Target": the target name
inline constexpr int WithinPage = 58; // "Link within this page": the name in, "#" and the name out
inline constexpr int ToPage = 59;     // "Link to another page": a file and an optional "#" target
inline constexpr int ToUrl = 60;      // "Link to a remote page (URL)": a URL and an optional "#" target
inline constexpr int ToEmail = 61;    // "Link to e-mail address": "mailto:" and the address
} // namespace LinkDialog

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
    // A link or target dialog (LinkDialog) over the view. It shows text and, on IDOK, leaves its
    // result there: the target name, or the whole link text; IDCANCEL leaves text unchanged.
    virtual int ExecuteLinkDlg(TPageView* view, int resource, std::string& text) = 0;
    // The duplicate-name dialog (dialog 63) over the view, showing name and a proposal: IDOK puts
    // the edited proposal into name, IDIGNORE keeps the duplicate, IDCANCEL leaves name unchanged.
    virtual int ExecuteDuplicateNameDlg(TPageView* view, const std::string& proposal, std::string& name) = 0;
    // The colour chooser over the view, with its caption, color as the first choice and the 16
    // custom colours, which the user may change: IDOK leaves the choice in color and the custom
    // colours as changed; IDCANCEL changes neither. The default here answers IDCANCEL.
    virtual int ExecuteColorDlg(TPageView* view, std::string_view caption, TColor& color,
                                std::array<TColor, 16>& custom_colors);
    // The form's properties (dialog 43), which write ACTION, METHOD and ENCTYPE back on IDOK (the
    // default button). The default here answers IDOK and writes nothing.
    virtual int ExecuteFormSetupDlg(TPageView* view, TStorageObjectForm* form);
    // The property dialog of the field's type (dialogs 46 to 55), which writes the values back on
    // IDOK (the default button). The default here answers IDOK and writes nothing.
    virtual int ExecuteInputDlg(TPageView* view, TStorageObjectInput* field);
    // The rule and list property dialogs, which fill their controls from the element and write
    // them back into it on IDOK (the default button): the plain rule's (dialog 38), the picture
    // rule's (dialog 36) and the list's (dialog 41). The defaults here answer IDOK and write nothing.
    virtual int ExecuteRuleDlg(TPageView* view, TStorageObjectHR* rule);
    virtual int ExecuteRuleImageDlg(TPageView* view, TStorageObjectHR* rule);
    virtual int ExecuteListDlg(TPageView* view, TStorageObjectList* list);
    // The image's property sheet: "Counter Properties" with the layout page alone for a hit
    // counter, else "Image Properties" with the layout and the name pages. The pages write the
    // image's values back on IDOK (the default button); the name page stores the path as typed,
    // case kept. The default here answers IDOK and writes nothing.
    virtual int ExecuteImageSheet(TPageView* view, TStorageObjectImage* image);

    // The view's page dialogs. The print question (dialog 62): IDOK to go on to the browser (the
    // default here). The site address (dialog 4) showing site. The page password (dialog 8) of the
    // page at path, which keeps its question and answer beside the page: IDOK when they were
    // stored (the default here answers IDCANCEL). The preferences (dialog 7): IDOK when changed
    // (the default here answers IDCANCEL).
    virtual int ExecutePrintDlg(TPageView* view);
    virtual int ExecuteSiteUrlDlg(TPageView* view, const std::string& site);
    virtual int ExecutePasswordDlg(TPageView* view, const std::string& path);
    virtual int ExecutePreferencesDlg(TPageView* view);
    // The background picture dialog (dialog 56) on the page's picture file name, which it changes
    // in place on IDOK. The default here answers IDCANCEL.
    virtual int ExecuteBackgroundDlg(TPageView* view, std::string& name);
    // The page title dialog (dialog 37), which writes the title back into the page root on IDOK.
    // The default here answers IDCANCEL.
    virtual int ExecuteTitleDlg(TPageView* view, TStorageObjectMain* root);
};

// The installed factory, or the one that answers default buttons.
TDialogFactory& DialogFactory();
// Installs a factory (not owned); nullptr restores the default one.
void SetDialogFactory(TDialogFactory* factory);
