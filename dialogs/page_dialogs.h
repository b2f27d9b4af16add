// The small dialogs about a whole page: its title and head (dialogs 37 and 1), its password
// (dialog 8), where a new first element goes (dialog 3), the site's address (dialog 4), the hint
// that printing goes through the browser (dialog 62), and the publishing account (ours).
#pragma once

#include <string>

#include "outside/publisher.h"
#include "platform/dialog.h"

class TStorageObjectMain;

// The page title; "Advanced Header Info..." opens the document information. OK marks the page
// modified, even with the title unchanged.
class TTitleDlg : public TDialog {
public:
    TTitleDlg(TWindow* parent, TStorageObjectMain& root);

protected:
    void SetupWindow() override;
    void CmOk() override;

private:
    TStorageObjectMain& root_;
};

// The page's head text and extra BODY attributes.
class TDocInfoDlg : public TDialog {
public:
    TDocInfoDlg(TWindow* parent, TStorageObjectMain& root);

protected:
    void SetupWindow() override;
    void CmOk() override;

private:
    TStorageObjectMain& root_;
};

// The question and answer that protect the published page, kept in its ".psw" file. Both hold
// only the characters the page's protection comment can carry; the whole text is checked on OK,
// so nothing pasted can end the comment.
class TEditPasswordDlg : public TDialog {
public:
    TEditPasswordDlg(TWindow* parent, const std::string& page_path);

protected:
    void SetupWindow() override;
    void CmOk() override;

private:
    std::string page_path_;
};

// "After" (IDNO), "Before" (IDYES) or Cancel.
class TBAInsertDlg : public TDialog {
public:
    explicit TBAInsertDlg(TWindow* parent);
};

// The site's address, which "Copy URL to Clipboard" copies.
class TCurrentURLDlg : public TDialog {
public:
    TCurrentURLDlg(TWindow* parent, const std::string& site);

protected:
    void SetupWindow() override;

private:
    void CmCopyUrl();
    std::string site_;
};

// Printing goes through the browser: IDOK opens it, IDCANCEL not.
class TToPrintDlg : public TDialog {
public:
    explicit TToPrintDlg(TWindow* parent);
};

// Where the publishing account publishes, and the site's address.
class TPublishAccountDlg : public TDialog {
public:
    TPublishAccountDlg(TWindow* parent, TPublishAccount& account);

protected:
    void SetupWindow() override;
    void CmOk() override;

private:
    TPublishAccount& account_;
};

// The publishing account's editor that the publisher calls: the account dialog over the main
// window.
class TPublishAccountEditorDlg : public TPublishAccountEditor {
public:
    bool EditAccount(TPublishAccount& account) override;
};
