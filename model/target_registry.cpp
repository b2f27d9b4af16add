#include "model/target_registry.h"

#include <algorithm>
#include <climits>

#include "model/dialog_factory.h"
#include "model/page_view.h"
#include "model/process_flags.h"
#include "model/storage_object_anchor.h"
#include "platform/charset.h"
#include "platform/message_box.h"

namespace {

// The number at the start of digits (0 when it starts with none); large numbers stop growing.
int LeadingNumber(std::string_view digits)
{
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value > (INT_MAX - 10) / 10 ? INT_MAX - 1 : value * 10 + (c - '0');
    }
    return value;
}

}

int TTargetRegistry::Register(TStorageObjectAnchor* anchor, TPageView* view)
{
    if (!anchor || anchor->GetName().empty() || Holds(anchor))
        return 0;
    std::string& name = anchor->GetName();
    // While QuietLoading is set a duplicate is kept without asking: nothing to look for.
    for (bool again = !QuietLoading; again;) {
        again = false;
        for (TStorageObjectAnchor* listed : anchors_) {
            if (!EqualsNoCase(listed->GetName(), name))
                continue;
            std::string proposal = name;
            MakeUniqueName(proposal);
            // Esc or the close box keeps the duplicate as Ignore does, so the user can always leave.
            const int answer = DialogFactory().ExecuteDuplicateNameDlg(view, proposal, name);
            if (answer == IDIGNORE || answer == IDCANCEL) {
                again = false;
                break;
            }
            again = true;
        }
    }
    // The dialog may have emptied the name: an anchor without a name is no target.
    if (name.empty())
        return 0;
    return Add(anchor);
}

int TTargetRegistry::Unregister(TStorageObjectAnchor* anchor)
{
    if (listed_.erase(anchor) == 0)
        return 0;
    anchors_.erase(std::find(anchors_.begin(), anchors_.end(), anchor));
    return 1;
}

int TTargetRegistry::Add(TStorageObjectAnchor* anchor)
{
    if (listed_.insert(anchor).second)
        anchors_.push_back(anchor);
    return 1;
}

int TTargetRegistry::MakeUniqueName(std::string& name) const
{
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    name += '_';
    int next = 1;
    for (const TStorageObjectAnchor* listed : anchors_) {
        std::string_view other = listed->GetName();
        if (!StartsWithNoCase(other, name))
            continue;
        int number = LeadingNumber(other.substr(name.size()));
        if (number >= next)
            next = number + 1;
    }
    name += std::to_string(next);
    return 1;
}

int TTargetRegistry::ListNames(TTargetNameReceiver* receiver) const
{
    if (!receiver)
        return 0;
    for (auto it = anchors_.rbegin(); it != anchors_.rend(); ++it)
        receiver->AddName((*it)->GetName());
    return 1;
}

bool TTargetRegistry::Holds(const TStorageObjectAnchor* anchor) const
{
    return listed_.count(anchor) != 0;
}

void TTargetRegistry::Clear()
{
    anchors_.clear();
    listed_.clear();
}
