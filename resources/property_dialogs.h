// The templates of the elements' property dialogs and sheet pages: tables and their columns,
// lists, rules, images, forms and form fields, links and targets, and the duplicate-name warning.
#pragma once

#include "platform/dialog_template.h"

// Table sheet pages.
extern const TDialogTemplate DialogTableSize;      // 5 "Size and Layout"
extern const TDialogTemplate DialogTableWidth;     // 13 "Width"
extern const TDialogTemplate DialogTableAdvanced;  // 12 "Advanced Options"
// Column widths of a cell's column.
extern const TDialogTemplate DialogColumnPixels;   // 100
extern const TDialogTemplate DialogColumnPercent;  // 14
extern const TDialogTemplate DialogColumnFreeForm; // 6
// Lists and rules.
extern const TDialogTemplate DialogList;           // 41
extern const TDialogTemplate DialogRule;           // 38
extern const TDialogTemplate DialogRuleImage;      // 36
// Image sheet pages.
extern const TDialogTemplate DialogImageName;      // 39
extern const TDialogTemplate DialogImageLayout;    // 40
// Forms.
extern const TDialogTemplate DialogFormSetup;      // 43
extern const TDialogTemplate DialogDuplicateName;  // 63
extern const TDialogTemplate DialogCheckbox;       // 46
extern const TDialogTemplate DialogRadio;          // 47
extern const TDialogTemplate DialogSubmit;         // 48
extern const TDialogTemplate DialogReset;          // 49
extern const TDialogTemplate DialogPassword;       // 52
extern const TDialogTemplate DialogHidden;         // 53
extern const TDialogTemplate DialogMultiline;      // 54
extern const TDialogTemplate DialogText;           // 55
// Links and targets.
extern const TDialogTemplate DialogTarget;         // 57
extern const TDialogTemplate DialogLinkWithin;     // 58
extern const TDialogTemplate DialogLinkPage;       // 59
extern const TDialogTemplate DialogLinkUrl;        // 60
extern const TDialogTemplate DialogLinkMail;       // 61
