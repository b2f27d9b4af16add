// The data wizard library: the résumé data wizard, which collects what the user's résumé pages and
// the career sites need and keeps it in a file of the support folder, and the search-engine
// keywords dialog. The program makes the calls below in this order: the support folder and
// InitializeResumeDataWizard at start-up, StartResumeDataWizard (then SetSaveFlag and
// UpdateResumeFile when the user finished) from the wizard command, InsertKeywordsDialog from the
// keywords command, SetSaveFlag and DestroyResumeDataWizard at shutdown.
//
// The dialogs are the program's own (dialogs/data_wizard_dialogs.h), installed with SetDataWizard;
// without them the wizard does not initialise.
#pragma once

#include <string>

// What the wizard collects. Texts are Windows-1252; the long ones hold their line ends as "\n".
struct TResumeData {
    std::string name;
    std::string address;
    std::string phone;
    std::string email;
    std::string objective;
    std::string experience;
    std::string education;
    std::string skills;
    bool operator==(const TResumeData&) const = default;
};

// The dialogs behind the library.
class TDataWizard {
public:
    virtual ~TDataWizard() = default;
    // Runs the wizard on data: true when the user finished it, data then holding what was entered;
    // false leaves data as it was.
    virtual bool RunWizard(TResumeData& data) = 0;
    // Edits the META keywords and description of the head text in file ("<HEAD>", a line feed, the
    // head text and "</HEAD>"): 1 when it rewrote the file, in the same framing, else 0.
    virtual int InsertKeywordsDialog(const std::string& file) = 0;
};

// Installs the dialogs (not owned); nullptr leaves none.
void SetDataWizard(TDataWizard* wizard);

// The folder the résumé data is kept in, without a trailing "/".
void RDW_SetSupportPath(const std::string& folder);
// Reads the kept résumé data (none yet is no fault): 0 when the wizard is usable, non-zero when the
// dialogs are not installed or the support folder is not a folder.
int InitializeResumeDataWizard();
// Runs the wizard on the kept data: WizardFinished when the user finished it (the data then holds
// what was entered), else 0 with the data as it was.
inline constexpr int WizardFinished = 12325;
int StartResumeDataWizard();
// Whether UpdateResumeFile and DestroyResumeDataWizard write changed data into the file.
void SetSaveFlag(int save);
// Writes changed data into the file (through a temporary file, readable by its owner only) when
// the save flag is set; a failure is shown and the data stays changed.
void UpdateResumeFile();
// Saves as UpdateResumeFile does and closes the wizard until the next initialisation.
void DestroyResumeDataWizard();
// Whether the wizard initialised (and is not yet destroyed): the keywords command needs it.
bool DataWizardAvailable();
// The keywords dialog on file (TDataWizard::InsertKeywordsDialog); 0 when the wizard is not usable.
int InsertKeywordsDialog(const std::string& file);

// The file the data is kept in, in the support folder.
std::string ResumeDataPath();
// The file's text and back: a first line naming the format, then one "Key=value" line per field,
// a backslash written as "\\" and a line end as "\n". Reading skips lines it does not know.
std::string WriteResumeData(const TResumeData& data);
TResumeData ReadResumeData(const std::string& text);
