// Templates of the data wizard library's dialogs of ours: the résumé data wizard (one dialog whose
// steps show and hide their controls) and the search-engine keywords dialog.
#pragma once

#include "platform/dialog_template.h"

extern const TDialogTemplate DialogResumeWizard;    // 2110 "National Career Sites Wizard"
extern const TDialogTemplate DialogSearchKeywords;  // 2120 "Search Engine Keywords"

namespace WizardControl {
inline constexpr int Step = 100;      // "Step 1 of 5: ..."
// The first step: how to reach the user.
inline constexpr int Name = 111;
inline constexpr int Address = 113;
inline constexpr int Phone = 115;
inline constexpr int EMail = 117;
// The other steps: one text each, under its prompt.
inline constexpr int Prompt = 120;
inline constexpr int Text = 121;
inline constexpr int Back = 3;        // Next (and Finish on the last step) is IDOK
} // namespace WizardControl

namespace KeywordsControl {
inline constexpr int Keywords = 101;
inline constexpr int Description = 102;
} // namespace KeywordsControl
