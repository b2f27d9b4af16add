// The common colour and font dialogs, with the Windows flags and results. The installed backend
// shows them (platform/backend.h): the wx backend runs them modally (platform/wx/), the headless
// backend answers what the test scripted and cancels an unscripted one.
//
// Ownership: a dialog keeps a reference to the data it was given, which must outlive it.
#pragma once

#include <array>
#include <string>

#include "platform/color.h"
#include "platform/font.h"

class TWindow;

// Colour dialog flags.
inline constexpr unsigned CC_RGBINIT = 0x0001;
inline constexpr unsigned CC_FULLOPEN = 0x0002;
inline constexpr unsigned CC_PREVENTFULLOPEN = 0x0004;

// The 16 custom colours of the colour dialog, kept by the program for the whole session (the
// dialog of the desktop does not keep them); white at first.
std::array<TColor, 16>& CustomColors();

class TChooseColorDialog {
public:
    struct TData {
        unsigned Flags = CC_RGBINIT;
        TColor Color;                 // proposed on the way in (CC_RGBINIT), chosen on the way out
        std::array<TColor, 16>* CustColors = &CustomColors();  // read and written by the dialog
    };

    TChooseColorDialog(TWindow* parent, TData& data, std::string title = {});
    // IDOK with the chosen colour (and custom colours) in the data; IDCANCEL with it untouched.
    int Execute();

    TWindow* GetParent() const { return parent_; }
    TData& GetData() const { return data_; }
    const std::string& GetTitle() const { return title_; }

private:
    TWindow* parent_;
    TData& data_;
    std::string title_;
};

// Font dialog flags.
inline constexpr unsigned CF_SCREENFONTS = 0x00000001;
inline constexpr unsigned CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr unsigned CF_EFFECTS = 0x00000100;
inline constexpr unsigned CF_FORCEFONTEXIST = 0x00010000;
inline constexpr unsigned CF_TTONLY = 0x00040000;

class TChooseFontDialog {
public:
    struct TData {
        unsigned Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
        LOGFONT LogFont;              // proposed on the way in (CF_INITTOLOGFONTSTRUCT), chosen out
        int PointSize = 0;            // tenths of a point, on the way out
        TColor Color;                 // text colour (CF_EFFECTS), both ways
    };

    TChooseFontDialog(TWindow* parent, TData& data, std::string title = {});
    // IDOK with the chosen font in the data; IDCANCEL with it untouched.
    int Execute();

    TWindow* GetParent() const { return parent_; }
    TData& GetData() const { return data_; }
    const std::string& GetTitle() const { return title_; }

private:
    TWindow* parent_;
    TData& data_;
    std::string title_;
};
