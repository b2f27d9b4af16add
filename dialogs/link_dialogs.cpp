// The link and target dialogs: TAnchor2Dlg (57), TLink1Dlg (58), TLink2Dlg (59), TLink3Dlg (60) and
// TLink4Dlg (61), as one dialog class over their record.
#include "dialogs/element_dialogs.h"
#include "dialogs/link_record.h"
#include "model/dialog_factory.h"
#include "platform/dialog.h"
#include "resources/property_dialogs.h"

namespace {

const TDialogTemplate& TemplateOf(int resource)
{
    switch (resource) {
    case LinkDialog::Target: return DialogTarget;
    case LinkDialog::WithinPage: return DialogLinkWithin;
    case LinkDialog::ToPage: return DialogLinkPage;
    case LinkDialog::ToUrl: return DialogLinkUrl;
    default: return DialogLinkMail;
    }
}

// The control of the name or address, and of the optional target name (0 for none).
int AddressControl(int resource)
{
    return resource == LinkDialog::ToEmail ? LinkControl::Mail : LinkControl::First;
}

int TargetControl(int resource)
{
    switch (resource) {
    case LinkDialog::ToPage: return LinkControl::FileTarget;
    case LinkDialog::ToUrl: return LinkControl::UrlTarget;
    default: return 0;
    }
}

class TLinkDlg : public TDialog {
public:
    TLinkDlg(TWindow* parent, TPageView* view, int resource, std::string& text)
        : TDialog(parent, TemplateOf(resource)), record_(TLinkRecord::Of(resource, text, view)), text_(text)
    {
        if (resource == LinkDialog::WithinPage)
            ComboBox(LinkControl::First).SetTextLimit(255);
        // A file dialog to open pages is not part of this program yet.
        if (resource == LinkDialog::ToPage)
            Button(LinkControl::Browse).EnableWindow(false);
    }

protected:
    void SetupWindow() override
    {
        if (record_.dialog == LinkDialog::WithinPage) {
            for (const std::string& name : record_.targets)
                ComboBox(LinkControl::First).AddString(name);
        }
        GetControl(AddressControl(record_.dialog))->SetText(record_.address);
    }
    void CmOk() override
    {
        record_.address = GetControl(AddressControl(record_.dialog))->GetText(259);
        if (const int target = TargetControl(record_.dialog))
            record_.target = Edit(target).GetText(259);
        if (record_.Store(text_))
            EndDialog(IDOK);
    }

private:
    TLinkRecord record_;
    std::string& text_;
};

} // namespace

std::unique_ptr<TDialog> MakeLinkDlg(TWindow* parent, TPageView* view, int resource, std::string& text)
{
    return std::make_unique<TLinkDlg>(parent, view, resource, text);
}
