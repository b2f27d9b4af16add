/*
 * Lays out a picture chooser and two makers that share one builder. The chooser is a plain table,
 * while the heading and button makers call MakerControls during static initialisation with their
 * own label and a flag for the transparency box. A change in the builder therefore alters both
 * makers, which have the same size so that its fixed positions fit.
 */
#include "resources/picture_dialogs.h"

namespace {

using K = TControlKind;

// The controls both makers have, below the text and its label.
std::vector<TControlTemplate> MakerControls(const char* label, bool transparent)
{
    // The & letters must stay distinct, including the one in the label passed in: B belongs to
    // Bold and T to Text Color, hence the K in Background and the R in Transparent. In a Windows
    // combo box the height of 70 includes the dropped list.
    std::vector<TControlTemplate> controls = {
        { IDC_STATIC, K::Static, label, { 7, 9, 44, 8 } },
        { MakerControl::Text, K::Edit, "", { 54, 7, 199, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, K::Static, "&Font:", { 7, 27, 44, 8 } },
        { MakerControl::Face, K::ComboBox, "", { 54, 25, 110, 70 }, CBS_DROPDOWNLIST },
        { IDC_STATIC, K::Static, "&Size:", { 172, 27, 24, 8 } },
        { MakerControl::Points, K::Edit, "", { 198, 25, 26, 12 }, ES_NUMBER },
        { MakerControl::Bold, K::CheckBox, "&Bold", { 54, 43, 50, 10 } },
        { MakerControl::Italic, K::CheckBox, "&Italic", { 110, 43, 50, 10 } },
        { MakerControl::TextColor, K::PushButton, "&Text Color...", { 54, 59, 70, 14 } },
        { MakerControl::BackColor, K::PushButton, "Bac&kground...", { 130, 59, 70, 14 } },
    };
    // Without the flag the row at 79 stays empty and nothing below moves up. Code serving both
    // makers must allow for the control being absent.
    if (transparent)
        controls.push_back({ MakerControl::Transparent, K::CheckBox, "T&ransparent background", { 54, 79, 120, 10 } });
    // The frame spans 7 to 253 across and 94 to 158 down, and encloses the preview at 13 to 247
    // and 105 to 153.
    controls.push_back({ IDC_STATIC, K::GroupBox, "Preview", { 7, 94, 246, 64 } });
    controls.push_back({ MakerControl::Preview, K::Icon, "", { 13, 105, 234, 48 } });
    controls.push_back({ 1, K::DefPushButton, "OK", { 148, 165, 50, 14 } });
    controls.push_back({ 2, K::PushButton, "Cancel", { 203, 165, 50, 14 } });
    return controls;
}

} // namespace

// The type list ends at 164 + 60 = 224, beyond the dialog's 196, because that height counts the
// dropped part.
const TDialogTemplate DialogPictureChooser = {
    2100, "Choose a Picture", { 0, 0, 330, 196 },
    {
        { IDC_STATIC, K::Static, "Look in:", { 7, 7, 40, 8 } },
        { ChooserControl::Folder, K::Static, "", { 50, 7, 273, 8 } },
        { ChooserControl::Entries, K::ListBox, "", { 7, 20, 180, 120 } },
        { IDC_STATIC, K::GroupBox, "Preview", { 194, 16, 129, 124 } },
        { ChooserControl::Preview, K::Icon, "", { 199, 27, 119, 96 } },
        { ChooserControl::Size, K::Static, "", { 199, 127, 119, 8 }, SS_CENTER },
        { IDC_STATIC, K::Static, "File &name:", { 7, 148, 50, 8 } },
        { ChooserControl::Name, K::Edit, "", { 60, 146, 127, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, K::Static, "Files of &type:", { 7, 166, 50, 8 } },
        { ChooserControl::Filter, K::ComboBox, "", { 60, 164, 127, 60 }, CBS_DROPDOWNLIST },
        { 1, K::DefPushButton, "OK", { 218, 146, 50, 14 } },
        { 2, K::PushButton, "Cancel", { 273, 146, 50, 14 } },
    },
};

const TDialogTemplate DialogHeadingMaker = {
    2130, "Make a Heading", { 0, 0, 260, 186 }, MakerControls("&Heading:", true),
};

const TDialogTemplate DialogButtonMaker = {
    2131, "Make a Button", { 0, 0, 260, 186 }, MakerControls("&Caption:", false),
};
