/*
 * Lays out two dialogs as constant data, with controls placed by rectangles and found later by
 * their numbers. Buttons 1 and 2 are the standard OK and Cancel numbers. In the wizard the
 * controls of all steps share one template, so moving between steps means showing and hiding, not
 * opening another dialog.
 */
#include "resources/wizard_dialogs.h"

namespace {
using K = TControlKind;
namespace W = WizardControl;
} // namespace

// The contact fields and the Prompt and Text pair cover the same area from y 25 down, so only one
// group may be visible at a time; the pair starts hidden. The contact labels have numbers of their
// own (110 to 116, one below their edit) so that they can be hidden too.
const TDialogTemplate DialogResumeWizard = {
    2110, "National Career Sites Wizard", { 0, 0, 280, 190 },
    {
        { W::Step, K::Static, "", { 7, 7, 266, 8 } },
        { 110, K::Static, "&Name:", { 7, 25, 50, 8 } },
        { W::Name, K::Edit, "", { 60, 23, 213, 12 }, ES_AUTOHSCROLL },
        { 112, K::Static, "&Address:", { 7, 43, 50, 8 } },
        { W::Address, K::Edit, "", { 60, 41, 213, 48 }, ES_MULTILINE | ES_WANTRETURN },
        { 114, K::Static, "&Telephone:", { 7, 97, 50, 8 } },
        { W::Phone, K::Edit, "", { 60, 95, 213, 12 }, ES_AUTOHSCROLL },
        { 116, K::Static, "&E-mail:", { 7, 115, 50, 8 } },
        { W::EMail, K::Edit, "", { 60, 113, 213, 12 }, ES_AUTOHSCROLL },
        { W::Prompt, K::Static, "", { 7, 25, 266, 8 }, WS_HIDDEN },
        { W::Text, K::Edit, "", { 7, 37, 266, 124 }, ES_MULTILINE | ES_WANTRETURN | WS_HIDDEN },
        { W::Back, K::PushButton, "< &Back", { 113, 169, 50, 14 } },
        { 1, K::DefPushButton, "&Next >", { 168, 169, 50, 14 } },
        { 2, K::PushButton, "Cancel", { 223, 169, 50, 14 } },
    },
};

// These labels stay visible throughout, so they share IDC_STATIC.
const TDialogTemplate DialogSearchKeywords = {
    2120, "Search Engine Keywords", { 0, 0, 260, 150 },
    {
        { IDC_STATIC, K::Static,
          "Search engines find the page by its keywords and show its description in their lists.",
          { 7, 7, 246, 16 } },
        { IDC_STATIC, K::Static, "&Keywords, separated by commas:", { 7, 28, 246, 8 } },
        { KeywordsControl::Keywords, K::Edit, "", { 7, 39, 246, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, K::Static, "&Description:", { 7, 57, 246, 8 } },
        { KeywordsControl::Description, K::Edit, "", { 7, 68, 246, 54 }, ES_MULTILINE | ES_WANTRETURN },
        { 1, K::DefPushButton, "OK", { 148, 129, 50, 14 } },
        { 2, K::PushButton, "Cancel", { 203, 129, 50, 14 } },
    },
};
