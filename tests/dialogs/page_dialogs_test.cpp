// The small page dialogs run through the headless driver on a page in the editor's own view.
#include <sys/stat.h>

#include "dialogs/page_dialogs.h"
#include "model/page_protection.h"
#include "platform/clipboard.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "tests/dialogs/page_fixture.h"

namespace {

using PageDialogs = PageTest;

TEST_F(PageDialogs, TitleOkMarksThePageModifiedAndCancelDoesNot)
{
    zarnWindowView& view = Open("<P>a</P>");
    // The title is set directly on the root, which does not mark the view as modified; the IsDirty
    // check after the cancel relies on that.
    view.GetRoot()->GetTitle() = "Old";

    // A script is registered under the dialog's number before Execute, which then runs it. Checks
    // inside the script therefore see the dialog while it is open.
    Headless().ScriptDialog(37, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(102), "Old");
        d.SetText(102, "New title");
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(TTitleDlg(nullptr, *TStorageObject::AsMain(view.GetRoot())).Execute(), IDCANCEL);
    EXPECT_EQ(view.GetRoot()->GetTitle(), "Old");
    EXPECT_FALSE(view.IsDirty());

    // OK is pressed without an edit, and the page still counts as modified.
    Headless().ScriptDialog(37, [](TDialogDriver& d) { d.Press(IDOK); });
    EXPECT_EQ(TTitleDlg(nullptr, *TStorageObject::AsMain(view.GetRoot())).Execute(), IDOK);
    EXPECT_TRUE(view.IsDirty());
}

TEST_F(PageDialogs, DocumentInformationStandsWhenTheTitleIsCancelled)
{
    zarnWindowView& view = Open("<P>a</P>");
    // Button 101 opens dialog 1 from inside the title dialog, so both scripts must be in place
    // before Execute. The inner OK happens first and the outer cancel follows.
    Headless().ScriptDialog(37, [](TDialogDriver& d) { d.Press(101); d.Press(IDCANCEL); });
    Headless().ScriptDialog(1, [](TDialogDriver& d) {
        d.SetText(128, "<META NAME=\"x\">\n");
        d.SetText(129, "onload=\"f()\"");
        d.Press(IDOK);
    });
    EXPECT_EQ(TTitleDlg(nullptr, *TStorageObject::AsMain(view.GetRoot())).Execute(), IDCANCEL);
    // The inner dialog writes to the root on its own OK. Cancelling the title does not take that
    // back, so the page is also modified.
    EXPECT_EQ(view.GetRoot()->GetHeadText(), "<META NAME=\"x\">\n");
    EXPECT_EQ(view.GetRoot()->GetExtraAttributes(), "onload=\"f()\"");
    EXPECT_TRUE(view.IsDirty());
}

TEST_F(PageDialogs, PasswordRules)
{
    Open("<P>a</P>");
    const std::string file = ProtectionFilePath(path_);

    // A question without an answer is refused and the dialog stays open.
    Headless().ScriptDialog(8, [](TDialogDriver& d) {
        d.SetText(101, "Who?");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        // The focus moves to the empty answer, the edit that caused the refusal.
        EXPECT_EQ(d.Focus(), 102);
        // The double quote and the hyphen are refused as they are typed.
        EXPECT_FALSE(d.SetText(102, "a\"b"));
        EXPECT_FALSE(d.SetText(102, "a-b"));
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(TEditPasswordDlg(nullptr, path_).Execute(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{ "An answer must be provided." });
    EXPECT_FALSE(FileExists(file));

    // Text that reached an edit without being typed is checked whole on OK.
    Headless().Reset();
    Headless().ScriptDialog(8, [](TDialogDriver& d) {
        // This goes to the edit itself and passes by the typing filter that d.SetText runs
        // through, so the check made on OK is the one being tested.
        d.Dialog().Edit(102).SetText("--> <b");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.Press(IDCANCEL);
    });
    TEditPasswordDlg(nullptr, path_).Execute();
    EXPECT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_FALSE(FileExists(file));

    // An answer alone is stored under the question "Password?", in a file only its owner reads.
    Headless().ScriptDialog(8, [](TDialogDriver& d) {
        d.SetText(102, "s3cret");
        d.Press(IDOK);
    });
    EXPECT_EQ(TEditPasswordDlg(nullptr, path_).Execute(), IDOK);
    TPageProtection stored = ReadPageProtection(path_);
    EXPECT_EQ(stored.question, "Password?");
    EXPECT_EQ(stored.answer, "s3cret");
    // Masking with 0777 leaves only the permission bits; 0600 lets the owner read and write and
    // shuts out group and others.
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Both empty store two empty values.
    Headless().ScriptDialog(8, [](TDialogDriver& d) {
        // The dialog opens with what the previous step stored, so these steps depend on their
        // order.
        EXPECT_EQ(d.Text(101), "Password?");
        d.SetText(101, "");
        d.SetText(102, "");
        d.Press(IDOK);
    });
    EXPECT_EQ(TEditPasswordDlg(nullptr, path_).Execute(), IDOK);
    // Emptying both edits does not delete the file: it stays, holding two empty values.
    EXPECT_TRUE(ReadPageProtection(path_).IsEmpty());
    EXPECT_TRUE(FileExists(file));

    // The edits take no more than the page writer reads back.
    Headless().ScriptDialog(8, [](TDialogDriver& d) {
        // The limit is 259 characters. A text of 260 is refused, and one of 259 is accepted.
        EXPECT_FALSE(d.SetText(101, std::string(260, 'q')));
        EXPECT_TRUE(d.SetText(101, std::string(259, 'q')));
        d.Press(IDCANCEL);
    });
    TEditPasswordDlg(nullptr, path_).Execute();
}

TEST_F(PageDialogs, InsertPositionPrintAndSiteAddress)
{
    // The dialog answers with its own results and not with the button numbers: 101 gives IDNO and
    // 102 gives IDYES. The print dialog has only OK and Cancel to test, so the first two rows both
    // press OK there.
    struct {
        int button;
        int result;
    } cases[] = { { 101, IDNO }, { 102, IDYES }, { IDCANCEL, IDCANCEL } };
    for (const auto& row : cases) {
        Headless().ScriptDialog(3, [&](TDialogDriver& d) { d.Press(row.button); });
        EXPECT_EQ(TBAInsertDlg(nullptr).Execute(), row.result);
        Headless().ScriptDialog(62, [&](TDialogDriver& d) { d.Press(row.button == IDCANCEL ? IDCANCEL : IDOK); });
        EXPECT_EQ(TToPrintDlg(nullptr).Execute(), row.button == IDCANCEL ? IDCANCEL : IDOK);
    }

    Headless().ScriptDialog(4, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(101), "http://www.example.org/me");
        d.Press(102);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.Focus(), 101);
        d.Press(IDOK);
    });
    EXPECT_EQ(TCurrentURLDlg(nullptr, "www.example.org/me").Execute(), IDOK);
    EXPECT_EQ(GetClipboardText(), "http://www.example.org/me");
}

TEST_F(PageDialogs, PublishAccountNeedsATarget)
{
    // The dialog works on this account by reference, so the results are read from it after OK.
    TPublishAccount account = { "/srv/www", "old.example" };
    Headless().ScriptDialog(210, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(101), "/srv/www");
        // An empty target is refused and the dialog stays open, which lets the same script go on
        // with a valid one.
        d.SetText(101, "");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        d.SetText(101, "sftp://host/www");
        d.SetText(102, "http://me.example");
        d.Press(IDOK);
    });
    EXPECT_EQ(TPublishAccountDlg(nullptr, account).Execute(), IDOK);
    EXPECT_EQ(account.target, "sftp://host/www");
    EXPECT_EQ(account.site_name, "me.example");
}

} // namespace
