// The heading and button makers of ours behind the outside picture calls
// (outside/picture_makers.h): a dialog takes the text (a button's caption), a face of the program's
// fonts, a size, bold and italic, and the colours, shows the picture as it will come out, and on
// OK writes it as a GIF under a free name of the folder (never over another file).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "outside/imaging.h"
#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/dialog.h"

// What a made picture looks like.
struct TPictureLook {
    std::string text;  // Windows-1252
    std::string face = "Arial";
    int points = 24;
    bool bold = true;
    bool italic = false;
    TColor text_color = TColor(0, 0, 128);
    TColor back_color = TColor(255, 255, 255);
    bool transparent = true;  // headings: the background colour is left out
};

// A heading: the text on its background (left out when transparent), a small margin around it.
ImgDib RenderHeading(const TPictureLook& look);
// A button: the caption centred on a raised face of the background colour.
ImgDib RenderButton(const TPictureLook& look);

// The faces offered: the program's two screen fonts and the three faces every page can count on.
std::vector<std::string> MakerFaces();
// Writes the picture as a GIF under the first free name of folder made from the text (its
// letters and digits, "_" for blanks; fallback when none is left): base.gif, base1.gif, ... A
// name that exists is never written over, also when it appears between the check and the write.
// Answers the name written, or empty (error then says why).
std::string WriteFreeGif(const std::string& folder, std::string_view text, std::string_view fallback,
                         const ImgDib& picture, std::string* error = nullptr);

class TPictureMakerDlg : public TDialog {
public:
    // button: the button maker (its picture, its template); else the heading maker. On IDOK look
    // holds what was chosen and GetFileName the file written into folder.
    TPictureMakerDlg(TWindow* parent, bool button, const std::string& folder, TPictureLook& look);
    const std::string& GetFileName() const { return file_name_; }

protected:
    void SetupWindow() override;
    void CmOk() override;

private:
    // The look the controls show.
    TPictureLook Shown() const;
    void Preview();
    void ChooseColor(TColor TPictureLook::*color);

    bool button_;
    std::string folder_;
    TPictureLook& look_;
    TPictureLook working_;
    std::string file_name_;
    std::unique_ptr<TBitmap> preview_;
};

// Installs the makers behind UtilInsertHeading and UtilInsertHotButton (one for the whole process).
void InstallPictureMakers();
