/*
 * Lets the user browse folders for a picture file, and supplies the scaled previews other dialogs
 * can draw. Every change of folder or filter ends in Fill, which rebuilds the entry vector and the
 * list box together, so a row number in one is an index into the other. Picking a row copies its
 * name into the name edit. OK works from that edit rather than from the list, and the caller's
 * string is written only once the file has opened as a picture. ChoosePictureIn wraps the run in a
 * switch of the working folder and back.
 */
#include "dialogs/picture_chooser.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "outside/image_chooser.h"
#include "outside/imaging.h"
#include "platform/backend.h"
#include "platform/brush.h"
#include "platform/charset.h"
#include "platform/dc.h"
#include "platform/path.h"
#include "platform/system_metrics.h"
#include "resources/picture_dialogs.h"
#include "settings/app_data.h"

namespace C = ChooserControl;

namespace {

// Shown in the list only; the entry itself keeps the name "..", which Fill and Opened work with.
constexpr std::string_view ParentEntry = "[..]";
// The preview's size in pixels: the picture is scaled down to fit, never up.
constexpr int PreviewWidth = 176;
constexpr int PreviewHeight = 150;

// For display only. Paths are built from the unconverted names in entries_, since a name passed
// through Windows-1252 may not lead back to the same file.
std::string Shown(const std::string& name)
{
    return Utf8ToCp1252(name);
}

// Builds the text of a filter item: "All pictures" with gif and jpg gives "All pictures
// (*.gif;*.jpg)".
std::string FilterText(std::string_view title, const std::vector<std::string>& extensions)
{
    std::string text(title);
    text += " (";
    for (size_t i = 0; i < extensions.size(); ++i)
        text += (i ? ";*." : "*.") + extensions[i];
    return text + ")";
}

} // namespace

namespace {

// A bitmap of box's size on the face colour with draw called for the place of a picture of size,
// centred and scaled down to fit.
std::unique_ptr<TBitmap> Fitted(TSize size, TSize box, const std::function<void(TDC&, const TRect&)>& draw)
{
    auto bitmap = std::make_unique<TBitmap>(box.cx, box.cy);
    TMemoryDC dc(*bitmap);
    // The whole box is painted first, because the picture may leave margins at the sides or above
    // and below.
    dc.FillRect(TRect(TPoint(), box), TBrush(GetSysColor(COLOR_BTNFACE)));
    // The 1.0 keeps small pictures at their own size. A 352 x 200 picture in a 176 x 150 box gets
    // min(1, 0.5, 0.75) = 0.5, so it is drawn 176 x 100 at (0, 25).
    const double scale = std::min({ 1.0, double(box.cx) / size.cx, double(box.cy) / size.cy });
    // A very flat or narrow picture could round down to nothing: 1000 x 2 in a box 176 wide has a
    // height of int(0.35) = 0, which is raised to 1.
    const int width = std::max(1, int(size.cx * scale)), height = std::max(1, int(size.cy * scale));
    draw(dc, TRect(TPoint((box.cx - width) / 2, (box.cy - height) / 2), TSize(width, height)));
    // The bitmap is taken out of the device context before it is handed to the caller, who will
    // use it elsewhere.
    dc.RestoreBitmap();
    return bitmap;
}

} // namespace

// The image stays the caller's: it is only read here, and must still be closed afterwards.
std::unique_ptr<TBitmap> FittedPicture(ImgImage* image, TSize box)
{
    const ImgInfo info = ImgGetInfo(image);
    return Fitted(TSize(info.width, info.height), box, [&](TDC& dc, const TRect& place) {
        ImgDrawImage(image, dc, place, TRect(0, 0, info.width, info.height));
    });
}

std::unique_ptr<TBitmap> FittedPicture(const TBitmap& picture, TSize box)
{
    return Fitted(picture.Size(), box, [&](TDC& dc, const TRect& place) {
        TMemoryDC source(picture);
        dc.StretchBlt(place, source, TRect(TPoint(), picture.Size()));
    });
}

bool HasPictureExtension(std::string_view name, const std::vector<std::string>& extensions)
{
    const std::string ext = PathExt(name);
    // PathExt's result starts with the dot, so a size of 1 is a bare dot and does not count;
    // substr(1) drops the dot, and "photo.GIF" is compared as "GIF" with "gif".
    return ext.size() > 1 && std::any_of(extensions.begin(), extensions.end(), [&](const std::string& known) {
               return EqualsNoCase(std::string_view(ext).substr(1), known);
           });
}

// fileName is held by reference and must outlive the dialog. The filters are one list for the
// wanted kind, if there is one, and then the full list, so filters_ is never empty and its last
// item is the full list.
TPictureChooserDlg::TPictureChooserDlg(TWindow* parent, std::string_view extension, std::string& fileName)
    : TDialog(parent, DialogPictureChooser), file_name_(fileName)
{
    std::vector<std::string> readable = ImgReadableExtensions();
    const std::string wanted = ToLowerAscii(extension);
    if (!wanted.empty())
        filters_.push_back({ wanted });
    filters_.push_back(std::move(readable));
    On(C::Entries, LBN_SELCHANGE, [this] { Picked(); });
    On(C::Entries, LBN_DBLCLK, [this] { Opened(); });
    On(C::Filter, CBN_SELCHANGE, [this] { Fill(); });
}

void TPictureChooserDlg::SetupWindow()
{
    TComboBox& filter = ComboBox(C::Filter);
    filter.ClearList();
    // The items are added in the order of filters_, because Extensions uses the selected index
    // directly.
    if (filters_.size() > 1)
        filter.AddString(FilterText(ToUpperAscii(filters_[0][0]) + " pictures", filters_[0]));
    filter.AddString(FilterText("All pictures", filters_.back()));
    // A filter must be selected before EnterFolder below, whose Fill asks Extensions for it.
    filter.SetSelIndex(0);
    // The buffer comes with a blank or a name to propose.
    std::string proposed = file_name_;
    // With nothing but blanks find_first_not_of answers npos, and the erase then empties the
    // string.
    proposed.erase(0, proposed.find_first_not_of(' '));
    Edit(C::Name).SetText(Shown(PathFileName(proposed)));
    EnterFolder(CurrentFolder());
}

const std::vector<std::string>& TPictureChooserDlg::Extensions() const
{
    const int chosen = ComboBox(C::Filter).GetSelIndex();
    // With no selection, or one out of range, the first filter counts.
    return filters_[chosen >= 0 && size_t(chosen) < filters_.size() ? size_t(chosen) : 0];
}

bool TPictureChooserDlg::EnterFolder(const std::string& folder)
{
    std::error_code error;
    // The folder is opened as a test before anything changes, so after a failure the old folder
    // and its list stay as they were.
    std::filesystem::directory_iterator probe(folder, error);
    if (error)
        return false;
    // The ".." row arrives as folder_ + "..", so the path is normalized before it is kept. The
    // trailing slash lets the other methods append a name directly.
    folder_ = WithTrailingSlash(NormalizePath(folder));
    Fill();
    return true;
}

void TPictureChooserDlg::Fill()
{
    std::vector<TEntry> folders, pictures;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = item.path().filename().string();
        // Names that start with a dot are left out, folders as well as files.
        if (name.empty() || name[0] == '.')
            continue;
        // With an error code the two type queries do not throw; an entry that cannot be examined
        // answers false to both and is skipped.
        std::error_code kind;
        if (item.is_directory(kind))
            folders.push_back({ name, true });
        else if (item.is_regular_file(kind) && HasPictureExtension(name, Extensions()))
            pictures.push_back({ name, false });
    }
    auto byName = [](const TEntry& a, const TEntry& b) { return CompareNoCase(a.name, b.name) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(pictures.begin(), pictures.end(), byName);
    entries_.clear();
    // The root has no parent to walk to. The parent row comes first, then the folders, then the
    // pictures, each group sorted without regard to case.
    if (folder_ != "/")
        entries_.push_back({ "..", true });
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), pictures.begin(), pictures.end());

    Static(C::Folder).SetText(Shown(folder_));
    TListBox& list = ListBox(C::Entries);
    list.ClearList();
    // One row per entry, in the same order. The brackets mark folders on screen and are not part
    // of the stored name.
    for (const TEntry& entry : entries_)
        list.AddString(entry.name == ".." ? std::string(ParentEntry) : entry.folder ? "[" + Shown(entry.name) + "]" : Shown(entry.name));
    // The refilled list has nothing picked, so the preview of the earlier pick goes too.
    Preview({});
}

void TPictureChooserDlg::Picked()
{
    const int at = ListBox(C::Entries).GetSelIndex();
    // A folder clears the preview but leaves the name edit alone, so a name typed or proposed
    // there survives.
    if (at < 0 || size_t(at) >= entries_.size() || entries_[size_t(at)].folder) {
        Preview({});
        return;
    }
    Edit(C::Name).SetText(Shown(entries_[size_t(at)].name));
    Preview(folder_ + entries_[size_t(at)].name);
}

// For a picture this relies on Picked having already put the name into the edit, because CmOk
// reads it from there.
void TPictureChooserDlg::Opened()
{
    const int at = ListBox(C::Entries).GetSelIndex();
    if (at < 0 || size_t(at) >= entries_.size())
        return;
    if (entries_[size_t(at)].folder)
        EnterFolder(folder_ + entries_[size_t(at)].name);
    else
        CmOk();
}

// An empty path means nothing to preview and blanks the size text; a path that does not open shows
// "No preview".
void TPictureChooserDlg::Preview(const std::string& path)
{
    ImgImage* image = path.empty() ? nullptr : ImgOpenSolo(path);
    if (image) {
        const ImgInfo info = ImgGetInfo(image);
        preview_ = FittedPicture(image, TSize(PreviewWidth, PreviewHeight));
        // The size reported is that of the picture itself, not of the scaled preview.
        Static(C::Size).SetText(std::to_string(info.width) + " x " + std::to_string(info.height) + " pixels");
        ImgClose(image);
    } else {
        preview_.reset();
        Static(C::Size).SetText(path.empty() ? "" : "No preview");
    }
    // The control gets a plain pointer, so preview_ has to keep the bitmap alive while it is
    // shown.
    Static(C::Preview).SetBitmap(preview_.get());
}

void TPictureChooserDlg::CmOk()
{
    std::string typed = Edit(C::Name).GetText();
    typed.erase(0, typed.find_first_not_of(' '));
    typed.erase(typed.find_last_not_of(' ') + 1);
    if (typed.empty()) {
        // Enter on a folder of the list walks into it.
        const int at = ListBox(C::Entries).GetSelIndex();
        if (at >= 0 && size_t(at) < entries_.size() && entries_[size_t(at)].folder)
            Opened();
        else
            Backend().Beep();
        return;
    }
    // What the user typed is shown text; the file system's names are UTF-8.
    const std::string name = Cp1252ToUtf8(typed);
    // A relative name counts from the folder shown: "cat.gif" in "/pics/" becomes "/pics/cat.gif".
    const std::string path = MakeAbsolute(name, folder_);
    if (FolderExists(path)) {
        // The edit is emptied only after the move succeeded, so the next OK does not look for the
        // same name inside the new folder.
        if (EnterFolder(path))
            Edit(C::Name).SetText("");
        return;
    }
    if (!FileExists(path)) {
        MessageBox(typed + "\nFile not found.\nCheck the file name and try again.", GetCaption(),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The file is opened only to prove it can be read. The filter is not consulted, so a typed
    // name with another extension passes if it opens.
    ImgImage* image = ImgOpenSolo(path);
    if (!image) {
        MessageBox(typed + "\nThis file is not a picture the program can read.", GetCaption(),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ImgClose(image);
    file_name_ = path;
    EndDialog(IDOK);
}

std::string ChoosePictureIn(int folderKey, std::string_view extension, TWindow* parent)
{
    const std::string start = CurrentFolder();
    std::string folder;
    AppData.GetString(folderKey, folder);
    // Without a known folder to return to, the working folder is not touched at all.
    if (start.empty() || folder.empty() || !SetCurrentFolder(folder))
        return {};
    std::string chosen = " ";
    const bool ok = ImageChooser(chosen, extension, parent) != 0;
    if (ok) {
        // Done before the working folder is given back, since a relative answer would count from
        // it.
        chosen = MakeAbsolute(chosen);
        AppData.SetFolderFromPath(folderKey, chosen);
    }
    // Reached after OK and after Cancel alike.
    SetCurrentFolder(start);
    return ok ? chosen : std::string();
}

namespace {

class TDialogImageChooser : public TImageChooser {
public:
    int Choose(std::string& fileName, std::string_view extension, TWindow* parent) override
    {
        return TPictureChooserDlg(parent, extension, fileName).Execute() == IDOK ? 1 : 0;
    }
};

} // namespace

void InstallPictureChooser()
{
    // Static, because only its address is handed over and it must outlive this call.
    static TDialogImageChooser chooser;
    SetImageChooser(&chooser);
}
