// Templates of the picture dialogs of ours behind the outside picture calls: the picture chooser
// and the heading and button makers.
#pragma once

#include "platform/dialog_template.h"

extern const TDialogTemplate DialogPictureChooser;  // 2100 "Choose a Picture"
extern const TDialogTemplate DialogHeadingMaker;    // 2130 "Make a Heading"
extern const TDialogTemplate DialogButtonMaker;     // 2131 "Make a Button"

namespace ChooserControl {
inline constexpr int Folder = 101;    // the folder shown
inline constexpr int Entries = 102;   // "[..]", the sub-folders in brackets, then the pictures
inline constexpr int Name = 103;      // the file name typed or picked
inline constexpr int Filter = 104;    // the kinds of picture listed
inline constexpr int Preview = 105;   // the picked picture, scaled down to fit
inline constexpr int Size = 106;      // its size in pixels
} // namespace ChooserControl

// The two makers share their controls; the button maker has no transparent background.
namespace MakerControl {
inline constexpr int Text = 101;
inline constexpr int Face = 102;
inline constexpr int Points = 103;
inline constexpr int Bold = 104;
inline constexpr int Italic = 105;
inline constexpr int TextColor = 106;
inline constexpr int BackColor = 107;
inline constexpr int Transparent = 108;
inline constexpr int Preview = 109;
} // namespace MakerControl
