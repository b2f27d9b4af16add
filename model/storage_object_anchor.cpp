/*
 * Writes, edits and checks an A tag that may be a link, a named target or both. The link part
 * comes from the TURL base and the target part is name_. SetName and TakeName both end in Rename,
 * which takes the anchor out of the view's target registry, changes the text and enters it again.
 * The destructor and SetView clear the same two places in the view they leave, the registry and
 * the last-anchor slot, so that no pointer to this anchor stays behind there.
 */
#include "model/storage_object_anchor.h"

#include <ostream>

#include "model/dialog_factory.h"
#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/page_view.h"
#include "platform/message_box.h"
#include "settings/app_data.h"

namespace {

std::string TrimBlanks(std::string text)
{
    // Spaces are the blanks meant here; tabs stay. For "  top " the first other character is at 2
    // and the last at 4, so 4 - 2 + 1 = 3 characters are kept.
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}

TStorageObjectAnchor::TStorageObjectAnchor(TSOLayout* text, TPageView* view) : TStorageObject(text, view) { }

TStorageObjectAnchor::~TStorageObjectAnchor()
{
    if (!view_)
        return;
    view_->UnregisterTarget(this);
    if (view_->GetLastAnchor() == this)
        view_->SetLastAnchor(nullptr);
}

void TStorageObjectAnchor::SetView(TPageView* view)
{
    if (view == view_)
        return;
    // The old view has to let go of the anchor before the base class takes the new one, while
    // view_ still points at it.
    if (view_) {
        view_->UnregisterTarget(this);
        if (view_->GetLastAnchor() == this)
            view_->SetLastAnchor(nullptr);
    }
    TStorageObject::SetView(view);
    if (view_ && IsTarget())
        view_->RegisterTarget(this);
}

bool TStorageObjectAnchor::IsLink() const
{
    return !GetScheme().empty() || !GetHost().empty() || !GetPath().empty();
}

int TStorageObjectAnchor::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    TPageOut out(os);
    return WriteHtml(out, folder, column);
}

int TStorageObjectAnchor::WriteHtml(TPageOut& out, const std::string& folder, int& column)
{
    // The counts below are the ones the line breaking of the page writer has always used: the tag
    // brackets 3, an HREF only its link text, a NAME its text and 9.
    out += "<A";
    column += 3;
    if (IsLink()) {
        out += " HREF = \"";
        column = Write(out, folder, column);
        out += '"';
    }
    if (!name_.empty()) {
        out += " NAME = \"";
        AppendEscaped(out, name_, column);
        out += '"';
        column += 9;
    }
    if (!ExtraAttributes().empty()) {
        out += ' ';
        ++column;
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += '>';
    return column;
}

void TStorageObjectAnchor::SetName(const std::string& name)
{
    // The untrimmed argument is compared, so "top " given to an anchor named "top" still goes
    // through Rename and ends as the same name.
    if (!view_ || name == name_)
        return;
    Rename(name);
}

void TStorageObjectAnchor::TakeName(std::string&& name)
{
    if (!view_)
        return;
    Rename(std::move(name));
}

void TStorageObjectAnchor::Rename(std::string name)
{
    // Both callers have checked view_, which is used here without a test.
    view_->UnregisterTarget(this);
    name_ = TrimBlanks(std::move(name));
    view_->RegisterTarget(this);
}

bool TStorageObjectAnchor::EditProperties()
{
    std::string text;
    // The formatted link is looked at before the name: a named anchor whose link starts with "#"
    // or has a scheme gets a link dialog, while one with a plain path gets the target dialog.
    Format(text, view_ ? view_->GetDocPath() : std::string());
    int dialog = LinkDialog::ToPage;
    if (!text.empty() && text[0] == '#') {
        text.erase(0, 1);
        dialog = LinkDialog::WithinPage;
    } else if (GetScheme() == "mailto") {
        dialog = LinkDialog::ToEmail;
    } else if (!GetScheme().empty()) {
        dialog = LinkDialog::ToUrl;
    } else if (!name_.empty()) {
        // The name is replaced as it is: no trimming and no new registration.
        std::string name = name_;
        if (DialogFactory().ExecuteLinkDlg(view_, LinkDialog::Target, name) != IDOK)
            return false;
        name_ = name;
        return true;
    }
    if (DialogFactory().ExecuteLinkDlg(view_, dialog, text) != IDOK)
        return false;
    Parse(text);
    return true;
}

bool TStorageObjectAnchor::ValidateLinks(std::string& targets, bool collect)
{
    if (collect) {
        if (!name_.empty())
            targets += name_[0] == '#' ? name_ : "#" + name_;
        return false;
    }
    // A pure target, or an A tag with neither link nor name, has nothing to check.
    if (!IsLink() || !view_)
        return false;
    int answer = CheckLink(*view_, targets);
    // Closing the dialog without OK answers false, so the walk goes on to the next link.
    if (answer == IDYES)
        return EditProperties() && AppData.GetInt(AppKey::CheckAllLinks) == 0;
    return answer == IDCANCEL;
}

void TStorageObjectAnchor::CollectLinkedFiles(std::vector<std::string>& files)
{
    if (!GetScheme().empty() || !GetHost().empty() || !GetPort().empty() || !name_.empty())
        return;
    // "a.htm#top" gives "a.htm". Without a "#", rfind answers npos and substr keeps the whole
    // path.
    std::string file = GetPath().substr(0, GetPath().rfind('#'));
    // A link within the page ("#top") names no file.
    if (!file.empty())
        files.push_back(file);
}
