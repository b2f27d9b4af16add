// The picture chooser of ours behind the outside ImageChooser call: a file dialog that starts in
// the working folder, lists its sub-folders and the pictures of the chosen kind (by extension,
// without regard to case), walks into folders, and previews the picture picked. The working
// folder itself is never changed: the callers set it and give it back.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dialog.h"

class TPictureChooserDlg : public TDialog {
public:
    // extension: the kind offered first ("gif"); empty for every picture the program reads. On
    // IDOK fileName holds the chosen file's absolute path; IDCANCEL leaves it as it was.
    TPictureChooserDlg(TWindow* parent, std::string_view extension, std::string& fileName);

    // The folder shown, with a trailing "/".
    const std::string& GetFolder() const { return folder_; }

protected:
    void SetupWindow() override;
    void CmOk() override;

private:
    struct TEntry {
        std::string name;  // as the file system has it
        bool folder;
    };
    // Shows folder (absolute) and lists it; false when it cannot be read.
    bool EnterFolder(const std::string& folder);
    void Fill();
    void Picked();
    void Opened();
    void Preview(const std::string& path);
    // The extensions of the filter chosen (lower case).
    const std::vector<std::string>& Extensions() const;

    std::string& file_name_;
    std::string folder_;
    std::vector<std::vector<std::string>> filters_;  // one list of extensions per filter item
    std::vector<TEntry> entries_;                    // as the list shows them
    std::unique_ptr<TBitmap> preview_;
};

struct ImgImage;

// The picture drawn centred on a bitmap of box's size, scaled down to fit (never up), on the
// dialogs' face colour: the previews of the picture and template dialogs.
std::unique_ptr<TBitmap> FittedPicture(ImgImage* image, TSize box);
std::unique_ptr<TBitmap> FittedPicture(const TBitmap& picture, TSize box);

// Whether a file name ends with one of the extensions (lower case, no dot), without regard to case.
bool HasPictureExtension(std::string_view name, const std::vector<std::string>& extensions);

// Runs the chooser the way the picture dialogs do: the working folder becomes the folder of the
// setting (the chooser does not run when that cannot be entered), the chosen picture's folder is
// stored back into the setting, and the working folder is given back. Answers the chosen path,
// or empty when nothing was chosen.
std::string ChoosePictureIn(int folderKey, std::string_view extension, TWindow* parent);

// Installs the chooser behind ImageChooser (one for the whole process).
void InstallPictureChooser();
