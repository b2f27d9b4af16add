/*
 * Lays out the template chooser: the folder on top, the list on the left, the preview and its note
 * on the right.
 */
#include "resources/template_dialogs.h"

namespace {
using K = TControlKind;
} // namespace

// The included header's extern declaration gives this const object external linkage; without it
// other source files couldn't link to it.
const TDialogTemplate DialogTemplateChooser = {
    2140, "Open Template", { 0, 0, 330, 176 },
    {
        { IDC_STATIC, K::Static, "Templates in:", { 7, 7, 50, 8 } },
        { TemplateControl::Folder, K::Static, "", { 60, 7, 263, 8 } },
        { TemplateControl::Entries, K::ListBox, "", { 7, 20, 150, 128 } },
        { IDC_STATIC, K::GroupBox, "Preview", { 164, 16, 159, 132 } },
        { TemplateControl::Preview, K::Icon, "", { 169, 27, 149, 106 } },
        { TemplateControl::Note, K::Static, "", { 169, 136, 149, 8 }, SS_CENTER },
        { 1, K::DefPushButton, "OK", { 218, 155, 50, 14 } },
        { 2, K::PushButton, "Cancel", { 273, 155, 50, 14 } },
    },
};
