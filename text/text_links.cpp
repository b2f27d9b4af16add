// Links and targets in a text block: a selection becomes a target or a link through one of the
// link dialogs, the new-hyperlink command gives it the link-to-another-page dialog, and Unlink
// removes the anchors around the caret or selection. Embedded pictures among the characters learn
// their link role (inside a target, inside a link, outside any anchor).
#include <algorithm>
#include <string>
#include <vector>

#include "model/dialog_factory.h"
#include "model/page_view.h"
#include "model/storage_object_anchor.h"
#include "model/storage_object_image.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "resources/string_table.h"
#include "settings/app_data.h"
#include "text/storage_object_text.h"

namespace {

// String-table texts of the refusals.
constexpr int NothingSelected = 34;
constexpr int NoLinkAtCaret = 35;
constexpr int AlreadyLinked = 36;

// An embedded picture's link role.
constexpr uint8_t OutsideAnchor = 0;
constexpr uint8_t InTarget = 1;
constexpr uint8_t InLink = 2;

void Refuse(int text, const char* caption)
{
    MessageBox(LoadString(text), caption, MB_OK | MB_ICONINFORMATION);
}

} // namespace

void TStorageObjectText::CreateTarget()
{
    MakeAnchor(LinkDialog::Target);
}

void TStorageObjectText::LinkWithinPage()
{
    MakeAnchor(LinkDialog::WithinPage);
}

void TStorageObjectText::LinkToPage()
{
    // The dialog picks pages in the publishing folder; the working folder is given back after.
    const std::string previous = CurrentFolder();
    std::string publish;
    AppData.GetString(AppKey::PublishFolder, publish);
    if (!publish.empty())
        SetCurrentFolder(publish);
    MakeAnchor(LinkDialog::ToPage);
    if (!previous.empty())
        SetCurrentFolder(previous);
}

void TStorageObjectText::LinkToUrl()
{
    MakeAnchor(LinkDialog::ToUrl);
}

void TStorageObjectText::LinkToEmail()
{
    MakeAnchor(LinkDialog::ToEmail);
}

void TStorageObjectText::GiveAnchor(int start, int end, std::unique_ptr<TStorageObject> anchor, uint8_t role)
{
    if (anchor)
        CoverWithLink(start, end, std::move(anchor));
    else
        CoverWithLink(start, end, nullptr);
    for (int i = start; i < end; ++i) {
        if (auto* image = dynamic_cast<TStorageObjectImage*>(GetCharData()[size_t(i)].element))
            image->SetImageFlagA(role);
    }
}

void TStorageObjectText::DropAnchor(TStorageObject* anchor)
{
    // Run by run: the anchor leaves the page's registry of target names as its last run goes.
    for (int i = 0; i < Length(); ++i) {
        if (GetCharData()[size_t(i)].anchor != anchor)
            continue;
        int end = i + 1;
        while (end < Length() && GetCharData()[size_t(end)].anchor == anchor)
            ++end;
        GiveAnchor(i, end, nullptr, OutsideAnchor);
        i = end;
    }
}

void TStorageObjectText::RepaintWindow()
{
    if (!view_)
        return;
    view_->Invalidate(false);
    view_->UpdateWindow();
}

void TStorageObjectText::MakeAnchor(int dialog)
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    if (marks.sel_start == marks.sel_end) {
        Refuse(NothingSelected, "Warning");
        PlaceCaret();
        return;
    }
    if (!SelectionHasNoLink()) {
        Refuse(AlreadyLinked, "Warning");
        PlaceCaret();
        return;
    }
    // The anchor covers the selection without the blanks at its ends.
    int start = marks.sel_start;
    int end = std::min(marks.sel_end, int(GetString().size()) - 1);
    while (start < end && GetString()[size_t(start)] == ' ')
        ++start;
    while (end > start && GetString()[size_t(end) - 1] == ' ')
        --end;
    if (start == end) {
        Refuse(NothingSelected, "Warning");
        PlaceCaret();
        return;
    }
    UnmarkRange(marks.sel_start, marks.sel_end);
    marks.sel_start = start;
    marks.sel_end = end;
    MarkRange(start, end);
    const bool target = dialog == LinkDialog::Target;
    std::string proposal;
    if (target) {
        std::copy_if(GetString().begin() + start, GetString().begin() + end, std::back_inserter(proposal),
                     [](char c) { return c != TextChar::LineBreak && c != TextChar::Embedded; });
    }
    marks.caret = end;

    if (DialogFactory().ExecuteLinkDlg(view_, dialog, proposal) == IDOK) {
        auto made = std::make_unique<TStorageObjectAnchor>(this, view_);
        auto* anchor = made.get();
        GiveAnchor(start, end, std::move(made), target ? InTarget : InLink);
        if (target) {
            anchor->SetName(proposal);
        } else {
            if (dialog == LinkDialog::ToUrl)
                anchor->SetAbsolute(1);
            anchor->Parse(proposal);
        }
        SetDirty();
        if (target && view_)
            view_->SetLastAnchor(anchor);
    }
    RepaintWindow();
    // A lone picture keeps the caret before it, where a double click finds it.
    marks.caret = end - start == 1 && GetCharData()[size_t(start)].element ? start : end;
    PlaceCaret();
}

void TStorageObjectText::CreateAnchor()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    OrderRange(marks.sel_start, marks.sel_end);
    const int start = marks.sel_start;
    const int end = std::min(marks.sel_end, int(GetString().size()) - 1);
    if (start == end) {
        Refuse(NothingSelected, "Warning");
        PlaceCaret();
        return;
    }
    UnmarkRange(start, end);
    if (AppData.GetInt(AppKey::UseAnchorDialog) != 0) {
        auto anchor = std::make_unique<TStorageObjectAnchor>(this, view_);
        // An anchor no character holds any more is gone, target name and all.
        if (anchor->EditProperties())
            GiveAnchor(start, end, std::move(anchor), InLink);
    }
    SetDirty();
    RepaintWindow();
    marks.sel_start = marks.sel_end = marks.caret;
    PlaceCaret();
}

void TStorageObjectText::Unlink()
{
    TTextMarks& marks = EditMarks();
    KeepInRange();
    OrderRange(marks.sel_start, marks.sel_end);
    // Without a selection the character at the caret; with one, the selected characters.
    const int last = int(GetString().size()) - 1;
    const int start = marks.sel_start == marks.sel_end ? marks.caret : marks.sel_start;
    const int end = marks.sel_start == marks.sel_end ? marks.caret + 1 : std::min(marks.sel_end, last);
    std::vector<TStorageObject*> anchors;
    for (int i = start; i < end && i <= last; ++i) {
        TStorageObject* anchor = GetCharData()[size_t(i)].anchor;
        if (anchor && std::find(anchors.begin(), anchors.end(), anchor) == anchors.end())
            anchors.push_back(anchor);
    }
    if (anchors.empty()) {
        Refuse(NoLinkAtCaret, "Unlink Warning");
        PlaceCaret();
        return;
    }
    // Every anchor touched goes as a whole, also from characters outside the range.
    for (TStorageObject* anchor : anchors)
        DropAnchor(anchor);
    SetDirty();
    RepaintWindow();
    PlaceCaret();
}
