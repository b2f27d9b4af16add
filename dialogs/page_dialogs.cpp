/*
 * Implements small dialogs around a page and its publishing account. Those that edit data load it
 * into their controls in SetupWindow and write it back in CmOk, which ends the dialog only once
 * the input is accepted. Title and document information go into the page's root object and mark
 * the page modified, while the password pair is read and written by page path. The remaining ones
 * return an answer or show a text.
 */
#include "dialogs/page_dialogs.h"

#include "model/page_protection.h"
#include "model/page_view.h"
#include "model/storage_object_main.h"
#include "platform/clipboard.h"
#include "platform/validator.h"
#include "resources/page_dialogs.h"
#include "resources/string_table.h"

namespace {

constexpr int ProductName = 1;
// What the page writer reads back of a question or an answer.
constexpr int ProtectionTextLimit = 259;
// The characters of a question or an answer (a hyphen between two characters is their range, so
// the set holds every printable ASCII character but the double quote and the hyphen).
constexpr std::string_view ProtectionChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789`~!@#$%^&*()_+=-|';:/.,<>?[]}{ ";

// The page's view marks it modified.
void MarkModified(TStorageObjectMain& root)
{
    // A page without a view has nothing to mark, and its new texts are stored all the same.
    if (TPageView* view = root.GetView())
        view->SetDirty();
}

} // namespace

TTitleDlg::TTitleDlg(TWindow* parent, TStorageObjectMain& root) : TDialog(parent, DialogTitle), root_(root)
{
    // The second dialog writes to the page on its own OK, so its changes remain even if the title
    // dialog is then cancelled.
    OnCommand(101, [this] { TDocInfoDlg(this, root_).Execute(); });
}

void TTitleDlg::SetupWindow()
{
    Edit(102).SetText(root_.GetTitle());
}

void TTitleDlg::CmOk()
{
    // The accessor serves as the setter: the assignment goes through what GetTitle returns.
    root_.GetTitle() = Edit(102).GetText(999);
    MarkModified(root_);
    EndDialog(IDOK);
}

TDocInfoDlg::TDocInfoDlg(TWindow* parent, TStorageObjectMain& root) : TDialog(parent, DialogDocInfo), root_(root) { }


void TDocInfoDlg::SetupWindow()
{
    Edit(128).SetText(root_.GetHeadText());
    Edit(129).SetText(root_.GetExtraAttributes());
}

void TDocInfoDlg::CmOk()
{
    root_.GetHeadText() = Edit(128).GetText(999);
    root_.GetExtraAttributes() = Edit(129).GetText(999);
    MarkModified(root_);
    EndDialog(IDOK);
}

// Both edits get the same character filter and length limit, so what is typed fits what can be
// read back.
TEditPasswordDlg::TEditPasswordDlg(TWindow* parent, const std::string& page_path)
    : TDialog(parent, DialogPagePassword), page_path_(page_path)
{
    for (int id : { 101, 102 }) {
        Edit(id).SetValidator(std::make_unique<TFilterValidator>(ProtectionChars));
        Edit(id).SetTextLimit(ProtectionTextLimit);
    }
}

void TEditPasswordDlg::SetupWindow()
{
    TPageProtection protection = ReadPageProtection(page_path_);
    Edit(101).SetText(protection.question);
    Edit(102).SetText(protection.answer);
}

void TEditPasswordDlg::CmOk()
{
    // Runs before the texts are read, so a refusal leaves the dialog open and nothing written.
    if (!CanClose())
        return;
    TPageProtection protection = { Edit(101).GetText(ProtectionTextLimit), Edit(102).GetText(ProtectionTextLimit) };
    // A question alone is refused and an answer alone gets a standard question. Two empty texts
    // pass both tests and are written as they are.
    if (!protection.question.empty() && protection.answer.empty()) {
        MessageBox("An answer must be provided.", LoadString(ProductName), MB_OK | MB_ICONINFORMATION);
        SetFocus(Edit(102));
        return;
    }
    if (protection.question.empty() && !protection.answer.empty())
        protection.question = "Password?";
    // A failed write keeps the dialog open with the texts in place, so the user can try again or
    // cancel.
    if (!WritePageProtection(page_path_, protection)) {
        MessageBox("The password could not be stored in " + ProtectionFilePath(page_path_) + ".",
                   LoadString(ProductName), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}

// The choice is carried by the result code alone: button 101 ends with IDNO and button 102 with
// IDYES.
TBAInsertDlg::TBAInsertDlg(TWindow* parent) : TDialog(parent, DialogInsertPosition)
{
    OnCommand(101, [this] { EndDialog(IDNO); });
    OnCommand(102, [this] { EndDialog(IDYES); });
}

TCurrentURLDlg::TCurrentURLDlg(TWindow* parent, const std::string& site)
    : TDialog(parent, DialogSiteUrl), site_(site)
{
    OnCommand(102, [this] { CmCopyUrl(); });
}

void TCurrentURLDlg::SetupWindow()
{
    Edit(101).SetText("http://" + site_);
}

void TCurrentURLDlg::CmCopyUrl()
{
    TEdit& edit = Edit(101);
    edit.SetSelection(0, int(site_.size()) + 7);
    SetClipboard({}, edit.GetText().substr(0, site_.size() + 7));
    // Focus returns from the button to the edit that holds the selection.
    SetFocus(edit);
}

TToPrintDlg::TToPrintDlg(TWindow* parent) : TDialog(parent, DialogToPrint) { }

TPublishAccountDlg::TPublishAccountDlg(TWindow* parent, TPublishAccount& account)
    : TDialog(parent, DialogPublishAccount), account_(account) { }

void TPublishAccountDlg::SetupWindow()
{
    Edit(101).SetText(account_.target);
    Edit(102).SetText(account_.site_name);
}

void TPublishAccountDlg::CmOk()
{
    std::string target = Edit(101).GetText(1024);
    // Checked before the account is touched, so a refusal changes neither field. The site name may
    // be empty.
    if (target.empty()) {
        MessageBox("Please enter where the site is published.", "Web Publishing", MB_OK | MB_ICONINFORMATION);
        SetFocus(Edit(101));
        return;
    }
    account_.target = target;
    std::string site = Edit(102).GetText(260);
    if (site.compare(0, 7, "http://") == 0)
        site.erase(0, 7);
    account_.site_name = site;
    EndDialog(IDOK);
}

bool TPublishAccountEditorDlg::EditAccount(TPublishAccount& account)
{
    // The dialog is modal and lives only for this call. True means the account now holds the new
    // values; any other result leaves it unchanged.
    return TPublishAccountDlg(nullptr, account).Execute() == IDOK;
}
