/*
 * Offers the page templates of the current folder with a small picture of the selected one and
 * hands the chosen path back to the caller. SetupWindow collects and sorts the entries before
 * filling the list box in the same order, so the selected index leads Picked and CmOk straight to
 * the entry.
 */
#include "dialogs/template_chooser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "dialogs/picture_chooser.h"
#include "platform/backend.h"
#include "platform/charset.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/file_document.h"
#include "platform/path.h"
#include "resources/template_dialogs.h"
#include "view/window_view.h"

namespace C = TemplateControl;

namespace {

// The preview's size in pixels, and the width of the window the page is laid out in for it.
constexpr TSize PreviewSize(220, 160);
constexpr int PageWidth = 640;

constexpr std::string_view PageName = "template.htm";

bool IsTemplateFile(const std::string& name)
{
    return EqualsNoCase(name, PageName) || EqualsNoCase(PathExt(name), ".tpl");
}

} // namespace

std::unique_ptr<TBitmap> PagePreview(const std::string& path, TSize box)
{
    std::string bytes;
    // An unreadable file ends here with null, which Picked shows as "No preview".
    if (!ReadFileBytes(path, bytes))
        return nullptr;
    TFileDocument document(path);
    zarnWindowView view(document);
    view.CreateOffscreen();
    // The height keeps the box's proportions: for 220 by 160 it is 640 * 160 / 220 = 465.
    // Multiplying first matters, since 160 / 220 is 0 in integers.
    const TSize window(PageWidth, PageWidth * box.cy / box.cx);
    view.SetClientSize(window);
    view.UpdateWindow();
    TBitmap page(window.cx, window.cy);
    TMemoryDC dc(page);
    view.PaintPage(dc, TRect(TPoint(), window));
    dc.RestoreBitmap();
    return FittedPicture(page, box);
}

TTemplateChooserDlg::TTemplateChooserDlg(TWindow* parent, std::string& fileName)
    : TDialog(parent, DialogTemplateChooser), file_name_(fileName)
{
    On(C::Entries, LBN_SELCHANGE, [this] { Picked(); });
    On(C::Entries, LBN_DBLCLK, [this] { CmOk(); });
}

void TTemplateChooserDlg::SetupWindow()
{
    const std::string folder = WithTrailingSlash(NormalizePath(CurrentFolder()));
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code kind;
        if (item.is_directory(kind)) {
            // A subfolder counts as one template, listed under its own name, when it holds a
            // template.htm.
            const std::string page = folder + name + "/" + std::string(PageName);
            if (FileExists(page))
                entries_.push_back({ name, page });
        } else if (item.is_regular_file(kind) && IsTemplateFile(name)) {
            entries_.push_back({ name, folder + name });
        }
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const TEntry& a, const TEntry& b) { return CompareNoCase(a.name, b.name) < 0; });

    Static(C::Folder).SetText(Utf8ToCp1252(folder));
    TListBox& list = ListBox(C::Entries);
    list.ClearList();
    for (const TEntry& entry : entries_)
        list.AddString(Utf8ToCp1252(entry.name));
    if (entries_.empty()) {
        Static(C::Note).SetText("There are no page templates in this folder.");
        return;
    }
    // Selecting from code sends no LBN_SELCHANGE in Windows, so the first preview needs its own
    // call.
    list.SetSelIndex(0);
    Picked();
}

void TTemplateChooserDlg::Picked()
{
    const int at = ListBox(C::Entries).GetSelIndex();
    preview_.reset();
    if (at >= 0 && size_t(at) < entries_.size())
        preview_ = PagePreview(entries_[size_t(at)].path, PreviewSize);
    Static(C::Note).SetText(preview_ || at < 0 ? "" : "No preview");
    Static(C::Preview).SetBitmap(preview_.get());
}

void TTemplateChooserDlg::CmOk()
{
    const int at = ListBox(C::Entries).GetSelIndex();
    // Without a valid selection, as in an empty folder, the dialog stays open and the caller's
    // string untouched.
    if (at < 0 || size_t(at) >= entries_.size()) {
        Backend().Beep();
        return;
    }
    file_name_ = entries_[size_t(at)].path;
    EndDialog(IDOK);
}

std::string ChooseTemplateFile(TWindow& owner)
{
    // An empty result means the dialog was not confirmed.
    std::string chosen;
    return TTemplateChooserDlg(&owner, chosen).Execute() == IDOK ? chosen : std::string();
}
