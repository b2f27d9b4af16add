// Dialogs on screen: the wx backend's side of platform/dialog.h and platform/property_sheet.h. A
// dialog's window is built from its template when it is shown, after its SetupWindow has filled
// the controls, and mirrors them while it is shown (a TDialogPeer); what the user does goes back
// through the controls' User... calls, so validators, limits and the response table act exactly
// as in the headless backend (platform/headless/headless_dialog.h).
//
// Layout: dialog units become pixels through the base units of the template's font as this screen
// measures it (a quarter of the average width of the letters, an eighth of their height). GTK's
// controls are larger than the ones the templates were drawn for, so each control grows to at
// least its best size, and the units are stretched (across and down apart) just enough that no
// grown control overlaps a neighbour it did not overlap in the template, nor leaves the dialog.
//
// Text: Windows-1252 inside, UTF-8 on screen; a character typed or pasted that Windows-1252 cannot
// hold is refused with a beep, and the edit keeps its text.
//
// Ownership: a modal dialog's window lives for its run; a modeless one until it ends. Both are
// destroyed by this code; the TDialog is the program's and outlives its window.
#pragma once

class TControl;
class TDialog;
class TPropertySheet;
class wxWindow;

// The calls the wx backend's ExecuteDialog, ShowModelessDialog and ExecutePropertySheet make;
// owner is the wx window of the dialog's owner (may be null). A dialog whose parent (or a parent
// further up) is a dialog or sheet page on screen is owned by that one's window instead.
int WxExecuteDialog(TDialog& dialog, wxWindow* owner);
void WxShowModelessDialog(TDialog& dialog, wxWindow* owner);
int WxExecutePropertySheet(TPropertySheet& sheet, wxWindow* owner);

// The top-level window of a dialog (of a sheet, for its pages) while it is shown on screen, null
// when it is not.
wxWindow* WxDialogWindow(const TDialog& dialog);
// The widget that shows a control while its dialog is on screen (null when it is not).
wxWindow* WxControlWindow(const TControl& control);
// The size a control's widget needed when its dialog was laid out (0 in a direction it need not
// grow in: edits, lists and group boxes keep the template's width).
class wxSize;
wxSize WxControlNeeds(const TControl& control);
