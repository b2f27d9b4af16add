// The property dialogs of the elements, each made over a parent window and run modally
// (Execute): it fills its controls from the element, and on OK writes the element back and ends
// with IDOK; Cancel (and Esc) change nothing. Numeric edits carry range validators whose message
// names the field; an edit that fails keeps the dialog open with the focus in it. The element is
// not owned and outlives the dialog.
#pragma once

#include <memory>
#include <string>

class TPageView;
class TSOCell;
class TStorageObjectForm;
class TStorageObjectHR;
class TStorageObjectImage;
class TStorageObjectInput;
class TStorageObjectList;
class TDialog;
class TPropertySheet;
class TWindow;

// The column-width dialog of the cell's column on resource 100, 14 or 6 (ColumnDialog).
std::unique_ptr<TDialog> MakeCellDlg(TWindow* parent, TSOCell& cell, int resource);
// The list's marker, start and picture bullet (dialog 41).
std::unique_ptr<TDialog> MakeListDlg(TWindow* parent, TStorageObjectList& list);
// The plain rule's thickness, length, fill and alignment (dialog 38), and the picture rule's size,
// alignment and picture file (dialog 36).
std::unique_ptr<TDialog> MakeRuleDlg(TWindow* parent, TStorageObjectHR& rule);
std::unique_ptr<TDialog> MakeRuleImageDlg(TWindow* parent, TStorageObjectHR& rule);
// The image's sheet: "Image Properties" with the layout and name pages, or "Counter Properties"
// with the layout page alone for the page's hit counter.
std::unique_ptr<TPropertySheet> MakeImageSheet(TWindow* parent, TStorageObjectImage& image);
// The form's ENCTYPE, ACTION and METHOD (dialog 43); the view gives the page's file, which the
// action is shown relative to.
std::unique_ptr<TDialog> MakeFormSetupDlg(TWindow* parent, TPageView* view, TStorageObjectForm& form);
// The dialog of the field's type (46 to 55).
std::unique_ptr<TDialog> MakeInputDlg(TWindow* parent, TStorageObjectInput& field);
// The duplicate-name warning (dialog 63): IDOK with the edited proposal in name, or IDIGNORE
// (also for Esc and the close box) with name unchanged. Both texts outlive the dialog.
std::unique_ptr<TDialog> MakeDuplicateNameDlg(TWindow* parent, const std::string& proposal, std::string& name);
// A link or target dialog (LinkDialog): IDOK with the target name or the whole link in text,
// which outlives the dialog.
std::unique_ptr<TDialog> MakeLinkDlg(TWindow* parent, TPageView* view, int resource, std::string& text);
