// The template of the template chooser of ours behind the outside TemplateChooser call.
#pragma once

#include "platform/dialog_template.h"

extern const TDialogTemplate DialogTemplateChooser;  // 2140 "Open Template"

namespace TemplateControl {
inline constexpr int Folder = 101;   // the template folder shown
inline constexpr int Entries = 102;  // the templates, by name
inline constexpr int Preview = 103;  // the top of the picked template's page, scaled down
inline constexpr int Note = 104;     // what the list or the preview lacks
} // namespace TemplateControl
