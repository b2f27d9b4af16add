// The template chooser of ours behind Open Template: lists the page templates of the working
// folder (the template folder), previews the picked one as the editor lays out and paints it, and
// answers the chosen template's full path. A template is a sub-folder holding "template.htm"
// (named by the sub-folder) or a "template.htm" or "*.tpl" file of the folder itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dialog.h"

class TTemplateChooserDlg : public TDialog {
public:
    // On IDOK fileName holds the chosen template's absolute path; IDCANCEL leaves it as it was.
    TTemplateChooserDlg(TWindow* parent, std::string& fileName);

protected:
    void SetupWindow() override;
    void CmOk() override;

private:
    struct TEntry {
        std::string name;  // as the list shows it (UTF-8)
        std::string path;  // the template page, absolute
    };
    void Picked();

    std::string& file_name_;
    std::vector<TEntry> entries_;  // as the list shows them
    std::unique_ptr<TBitmap> preview_;
};

// The top of the page at path as the editor lays it out and paints it in a window of the common
// width, scaled down to box; none when the file cannot be read.
std::unique_ptr<TBitmap> PagePreview(const std::string& path, TSize box);

// Runs the chooser in the working folder: the chosen template's full path, or "" when cancelled.
std::string ChooseTemplateFile(TWindow& owner);
