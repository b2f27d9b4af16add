// The data wizard library's dialogs of ours (outside/data_wizard.h): the résumé data wizard, which
// walks the user through five steps (how to reach him, objective, experience, education, skills)
// and keeps what he typed when he goes back and forth, and the keywords dialog, which edits the
// META keywords and description of a page's head text.
#pragma once

#include <string>
#include <string_view>

#include "outside/data_wizard.h"
#include "platform/dialog.h"

class TResumeWizardDlg : public TDialog {
public:
    // IDOK (Finish) writes what was entered into data; IDCANCEL leaves it as it was.
    TResumeWizardDlg(TWindow* parent, TResumeData& data);
    int GetStep() const { return step_; }

protected:
    void SetupWindow() override;
    // Next, and Finish on the last step.
    void CmOk() override;

private:
    void Show(int step);
    // Keeps what the step shows in the working copy.
    void Keep();

    TResumeData& data_;
    TResumeData entered_;
    int step_ = 0;
};

// Edits the keywords and description in the head file; IDOK rewrites it when either changed.
class TKeywordsDlg : public TDialog {
public:
    TKeywordsDlg(TWindow* parent, std::string file);
    // Whether OK rewrote the file.
    bool Changed() const { return changed_; }

protected:
    void SetupWindow() override;
    void CmOk() override;

private:
    std::string file_;
    std::string head_;
    bool changed_ = false;
};

// The CONTENT of the first META tag whose NAME is name (without regard to case), its character
// references decoded; empty when there is none.
std::string MetaContent(std::string_view head, std::string_view name);
// The head text with the META tag of that name holding content: the first such tag is replaced
// and any others removed, a new one goes at the end; an empty content removes them all.
std::string WithMetaContent(std::string_view head, std::string_view name, std::string_view content);

// Installs the dialogs behind the data wizard library (one for the whole process).
void InstallDataWizard();
