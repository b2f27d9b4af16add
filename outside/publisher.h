// Web publishing: copies a page and every file it links to into the account's target, keeping
// their places relative to the page. The target is a local folder (a web server's folder) or any
// location GIO reaches on this desktop (sftp://, dav://, ftp:// through GVfs).
//
// The account lives in "_a_c_c_t.ini" of the publishing folder given at start-up, section
// "General": "Published" (0 until the first publication), "Site Name" (the address the site is
// seen at) and "Target" (where the files go). The account's dialog is installed by the
// application (SetPublishAccountEditor); without one, an account cannot be set up.
//
// Each file is written to a temporary name beside its place and then renamed over it, so a
// failure leaves the target's earlier copy whole; the failure names the file.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* AccountFileName = "_a_c_c_t.ini";

// The account's values as its dialog edits them.
struct TPublishAccount {
    std::string target;
    std::string site_name;
};

class TPublishAccountEditor {
public:
    virtual ~TPublishAccountEditor() = default;
    // Shows the account's dialog on account; true (account as edited) on OK.
    virtual bool EditAccount(TPublishAccount& account) = 0;
};

// Installs the account dialog (not owned); nullptr leaves none.
void SetPublishAccountEditor(TPublishAccountEditor* editor);

// The publishing folder (with or without a trailing "/"), given at start-up.
void UX_SetPublishPath(const std::string& folder);
// The account file's full path.
std::string PublishAccountPath();
// Publishes page and files (absolute paths) in mode 1 (first time), 2 (trial) or 0 (update); the
// first time, and whenever the account has no target, the account's dialog comes first. Shows
// the outcome in a message box; non-zero when every file was published.
int UX_Publish(int mode, const std::string& page, const std::vector<std::string>& files);
// The account's dialog on the stored account; stores it on OK.
int UX_ChangeAccountInformation();
// Asks, then forgets the account: the site counts as never published.
int UX_CloseAccount();
