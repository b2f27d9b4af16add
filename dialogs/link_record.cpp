/*
 * Prepares the texts a link or target dialog opens with and assembles the string its OK returns.
 * The dialog number selects the case in both directions, so a new kind of dialog needs a branch in
 * Of and in Store. Of may fill in a default address; Store checks the edited one and writes the
 * caller's text only when it accepts it.
 */
#include "dialogs/link_record.h"

#include "model/dialog_factory.h"
#include "model/page_view.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace {

// Collects the names the view reports straight into the referenced vector, so it must not outlive
// that vector.
class TNameList : public TTargetNameReceiver {
public:
    explicit TNameList(std::vector<std::string>& names) : names_(names) { }
    void AddName(const std::string& name) override { names_.push_back(name); }

private:
    std::vector<std::string>& names_;
};

// Returns false so that Store can show the message and refuse in one statement.
bool Missing(const char* message)
{
    MessageBox(message, LoadString(1), MB_OK | MB_ICONWARNING);
    return false;
}

std::string WithTarget(const std::string& address, const std::string& target)
{
    // "page.htm" with "top" gives "page.htm#top"; without a target no "#" is added.
    return target.empty() ? address : address + "#" + target;
}

} // namespace

TLinkRecord TLinkRecord::Of(int dialog, const std::string& text, TPageView* view)
{
    TLinkRecord r;
    r.dialog = dialog;
    r.address = text;
    switch (dialog) {
    case LinkDialog::WithinPage:
        if (view) {
            TNameList names(r.targets);
            view->ListTargetNames(&names);
        }
        // This has to follow the listing, as the default is the first name listed. A text from the
        // caller takes precedence.
        if (r.address.empty() && !r.targets.empty())
            r.address = r.targets.front();
        break;
    case LinkDialog::ToUrl:
        if (r.address.empty())
            r.address = "http://";
        break;
    case LinkDialog::ToEmail:
        if (r.address.empty())
            r.address = "mailto:";
        break;
    default: break;
    }
    return r;
}

bool TLinkRecord::Store(std::string& text) const
{
    const char* link_missing = "You must specify a name for your link.";
    switch (dialog) {
    case LinkDialog::Target:
        if (address.empty())
            return Missing("You must specify a name for your target.");
        text = address.substr(0, 259);
        return true;
    case LinkDialog::WithinPage:
        if (address.empty())
            return Missing(link_missing);
        // 254 characters plus the "#" keep the result within 255.
        text = "#" + address.substr(0, 254);
        return true;
    case LinkDialog::ToPage:
        if (address.empty())
            return Missing(link_missing);
        text = WithTarget(address.substr(0, 259), target.substr(0, 259));
        return true;
    case LinkDialog::ToUrl:
        // The bare prefix Of supplied counts as missing, so the two literals must stay the same.
        if (address.empty() || address == "http://")
            return Missing(link_missing);
        text = WithTarget(address.substr(0, 255), target.substr(0, 255));
        return true;
    case LinkDialog::ToEmail:
        if (address.empty() || address == "mailto:")
            return Missing("You must specify a name for your e-mail link.");
        text = address.substr(0, 255);
        return true;
    // An unknown dialog number is refused without a message.
    default: return false;
    }
}
