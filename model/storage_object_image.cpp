// The image element: its IMG tag, its commands, its properties and its context menu.
#include "model/storage_object_image.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <ostream>

#include "model/dialog_factory.h"
#include "model/editor_app.h"
#include "model/html_attributes.h"
#include "model/mo_image.h"
#include "model/page_out.h"
#include "model/page_view.h"
#include "model/resize_image.h"
#include "model/so_layout.h"
#include "outside/picture_makers.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/message_bar.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "settings/app_data.h"

namespace {

// ALIGN values of codes 1 to 9.
constexpr const char* kAlignNames[] = { "TOP", "MIDDLE", "BOTTOM", "LEFT", "RIGHT", "TEXTTOP", "ABSMIDDLE", "BASELINE", "ABSBOTTOM" };

// The context menu of a kind: its properties item, the delete item and, for the kinds the user
// makes, the item that edits the picture (id 0: none).
struct TImageMenu {
    const char* properties;
    int properties_id;
    const char* remove;
    const char* edit;
    int edit_id;
};

// Supplies the texts and command numbers for EvRButtonDown. The two rule kinds send RuleProperties
// where the others send Properties. ikPlain, ikPlainBullet and unknown kinds take the default row,
// and a null edit text leaves the edit item out.
TImageMenu MenuOf(TImageKind kind)
{
    using namespace ImageCommand;
    switch (kind) {
    case ikCounter: return { "Edit Counter Properties...", Properties, "Delete this counter", nullptr, 0 };
    case ikFancyRule: return { "Edit Rule Properties...", RuleProperties, "Delete this library rule", nullptr, 0 };
    case ikCustomRule:
        return { "Edit Rule Properties...", RuleProperties, "Delete this custom rule", "Edit custom rule image...", CustomRuleImage };
    case ikFancyButton: return { "Edit Button Properties...", Properties, "Delete this library button", nullptr, 0 };
    case ikCustomButton:
        return { "Edit Button Properties...", Properties, "Delete this custom button", "Edit custom button image...", CustomButtonImage };
    case ikPlainHeading: return { "Edit Heading Properties...", Properties, "Delete this heading", nullptr, 0 };
    case ikCustomHeading:
        return { "Edit Heading Properties...", Properties, "Delete this custom heading", "Edit custom heading image...", CustomHeadingImage };
    case ikFancyBullet: return { "Edit Bullet Properties...", Properties, "Delete this library bullet", nullptr, 0 };
    case ikCustomBullet:
        return { "Edit Bullet Properties...", Properties, "Delete this custom bullet", "Edit custom bulletimage...", CustomBulletImage };
    default: return { "Edit Image Properties...", Properties, "Delete this image", nullptr, 0 };
    }
}

} // namespace

TStorageObjectImage::TStorageObjectImage(TSOLayout* parent, TPageView* view) : TStorageObject(parent, view)
{
    AddPiece(std::make_unique<TMOImage>(this));
}

// Members are copied one by one, so a new member has to be added to this list or the copy starts
// with its default, as line_offset_ does with 0.
TStorageObjectImage::TStorageObjectImage(const TStorageObjectImage& other, TPageView* view)
    : TStorageObject(nullptr, view)
    , TURL(other)
    , flag_b_(other.flag_b_)
    , align_(other.align_)
    , border_(other.border_)
    , width_(other.width_)
    , height_(other.height_)
    , vspace_(other.vspace_)
    , hspace_(other.hspace_)
    , shown_width_(other.shown_width_)
    , shown_height_(other.shown_height_)
    , anchor_state_(other.anchor_state_)
    , alt_(other.alt_)
    , is_map_(other.is_map_)
    , kind_(other.kind_)
{
    // The attributes the program does not know travel with the copy too, or a paste would lose them.
    SetExtraAttributes(other.ExtraAttributes());
    AddPiece(std::make_unique<TMOImage>(this));
}

TStorageObjectImage::~TStorageObjectImage()
{
    if (IsCounter() && view_)
        view_->RemoveCounter();
}

void TStorageObjectImage::SetView(TPageView* view)
{
    // The comparison needs the old view_, so the base class call has to come last. Moving a
    // counter from view A to null takes one off A's count and adds none; setting the same view
    // again changes no count.
    if (IsCounter() && view != view_) {
        if (view_)
            view_->RemoveCounter();
        if (view)
            view->AddCounter();
    }
    TStorageObject::SetView(view);
}

// Relies on the constructors, which put a TMOImage first: front() on an empty pieces_ is undefined
// behaviour, and the cast is not checked at run time.
TMOImage& TStorageObjectImage::GetPiece() const
{
    return static_cast<TMOImage&>(*pieces_.front());
}

const char* TStorageObjectImage::KindMarker(int kind)
{
    // Indexed by TImageKind, so the order must follow the enum: 5 gives QVAT_CUSTOMHEADING, 6
    // gives QVAT_PLAINHEADING. The leading blank is part of the marker, and the writer adds none.
    static constexpr const char* kMarkers[] = {
        "", " QVAT_FANCYRULE", " QVAT_CUSTOMRULE", " QVAT_FANCYBUTTON", " QVAT_CUSTOMBUTTON", " QVAT_CUSTOMHEADING",
        " QVAT_PLAINHEADING", " QVAT_FANCYBULLET", " QVAT_CUSTOMBULLET", " QVAT_COUNTER", " QVAT_PLAINBULLET",
    };
    return kind >= 0 && kind < int(std::size(kMarkers)) ? kMarkers[kind] : "";
}

// Carries column along as an estimate of the position in the line: some attributes add their real
// length, others a flat amount such as 15 for a number. The opening letters of the tag add
// nothing.
int TStorageObjectImage::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    if (!IsCounter())
        GetPiece().PublishImage(folder);
    TPageOut out(os);
    out += "<IMG";
    if (IsCounter()) {
        std::string src, alt;
        AppData.GetString(AppKey::Counter, src);
        AppData.GetString(AppKey::CounterAltText, alt);
        // The counter's attributes leave the column as it is.
        int unchanged = column;
        out += " SRC = \"";
        AppendEscaped(out, src, unchanged);
        out += "\" ALT = \"";
        AppendEscaped(out, alt, unchanged);
        out += '"';
    } else {
        if (!GetScheme().empty() || !GetHost().empty() || !GetPath().empty()) {
            out += " SRC = \"";
            column = TURL::Write(out, folder, column);
            out += '"';
        }
        if (!alt_.empty()) {
            out += " ALT = \"";
            column += 13;
            AppendEscaped(out, alt_, column);
            out += '"';
        }
    }
    // Codes 1 to 9 index the table one lower: 5 picks entry 4, RIGHT, whose attribute has 16
    // characters and moves the column by 15. None (0) and NotSet (-1) write nothing.
    if (align_ >= ImageAlign::Top && align_ <= ImageAlign::AbsBottom) {
        const std::string attribute = std::string(" ALIGN = \"") + kAlignNames[align_ - 1] + '"';
        out += attribute;
        column += int(attribute.size()) - 1;
    }
    const std::pair<const char*, int> numbers[] = {
        { "BORDER", border_ }, { "WIDTH", width_ }, { "HEIGHT", height_ }, { "VSPACE", vspace_ }, { "HSPACE", hspace_ },
    };
    for (const auto& [name, value] : numbers) {
        // Negative stands for not set. Zero is a real value and is written, so BORDER 0 differs
        // from no BORDER.
        if (value < 0)
            continue;
        // Twelve characters hold any non-negative 32-bit int (2147483647 has ten digits), so the
        // conversion cannot run out of room. to_chars adds no terminating zero, hence the view
        // with an explicit length.
        char digits[12];
        const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        WriteAttribute(out, name, std::string_view(digits, size_t(end - digits)));
        column += 15;
    }
    if (is_map_) {
        out += " ISMAP";
        column += 6;
    }
    if (kind_ != ikPlain && *KindMarker(kind_)) {
        out += KindMarker(kind_);
        column += 15;
    }
    if (!ExtraAttributes().empty()) {
        out += ' ';
        out += ExtraAttributes();
        column += int(ExtraAttributes().size()) + 1;
    }
    out += '>';
    column += 1;
    return column;
}

int TStorageObjectImage::WriteText(std::ostream& os, int& column)
{
    if (!alt_.empty()) {
        os << alt_ << '\n';
        column = 0;
    }
    return column;
}

void TStorageObjectImage::Paint(TDC& dc, const TRect& rect)
{
    if (pieces_.empty())
        return;
    GetPiece().MoveTo(rect.left + dc.GetCurrentPosition().x, rect.top);
    GetPiece().Paint(dc);
    dc.SelectStockObject(BLACK_PEN);
}

TSize TStorageObjectImage::GetSize()
{
    return GetPiece().GetSize();
}

bool TStorageObjectImage::ValidateLinks(std::string& targets, bool collect)
{
    // Checks links to local files alone: a scheme, host or port rules the link out, and an empty
    // path leaves nothing to check. With collect set the image adds nothing to targets.
    if (collect || !view_ || !GetScheme().empty() || !GetHost().empty() || !GetPort().empty() || GetPath().empty())
        return false;
    SelectSelf();
    const int answer = CheckLink(*view_, targets);
    // Yes opens the property sheet, and OK there answers true when CheckAllLinks is 0. A cancelled
    // sheet, or a rule picture, which has no sheet, falls through to the last line and answers
    // false. Cancel in the question itself answers true.
    if (answer == IDYES && EditProperties())
        return !AppData.GetInt(AppKey::CheckAllLinks);
    return answer == IDCANCEL;
}

void TStorageObjectImage::SelectSelf()
{
    if (!parent_)
        return;
    parent_->Select();
    parent_->SetCurrent(this);
}

bool TStorageObjectImage::EvMouseMove(unsigned, const TPoint&)
{
    if (TEditorApp* app = GetApp())
        app->TrackMoveTarget(this);
    return true;
}

bool TStorageObjectImage::EvLButtonDblClk(unsigned, const TPoint&)
{
    EditProperties();
    return true;
}

bool TStorageObjectImage::EvLButtonDown(unsigned, const TPoint&)
{
    SelectSelf();
    return true;
}

bool TStorageObjectImage::EvRButtonDown(unsigned, const TPoint& point)
{
    // The image must be the current element before the menu opens, because its commands travel
    // through the view and not straight to this object.
    SelectSelf();
    if (!view_)
        return true;
    const TImageMenu items = MenuOf(kind_);
    TPopupMenu menu;
    menu.AppendMenu(MF_STRING, items.properties_id, items.properties);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ImageCommand::Resize, "Resize...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ImageCommand::DeleteInline, items.remove);
    if (items.edit)
        menu.AppendMenu(MF_STRING, items.edit_id, items.edit);
    // The scroll position is in units, not pixels. With point.y at 300, a scroll position of 12
    // and units of 10 pixels, the client y is 300 - 120 = 180.
    const TPoint scroll = view_->GetScrollPos();
    const TSize unit = view_->GetScrollUnit();
    const TPoint client(point.x - scroll.x * unit.cx, point.y - scroll.y * unit.cy);
    // 0 means that the menu closed without a choice. DeleteInline may destroy this image while
    // SendCommand runs, so no member may be touched afterwards.
    if (int command = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, view_->ClientToScreen(client)))
        view_->SendCommand(command);
    return true;
}

int TStorageObjectImage::AskPieceBeforeDelete()
{
    return GetPiece().ImageQuery();
}

void TStorageObjectImage::Realign(int align)
{
    align_ = align;
    RelayoutText();
}

void TStorageObjectImage::RelayoutText()
{
    // The new values must be stored before this call. A text outside a container has no layout to
    // redo; a table cell goes through Refresh, and another container is told which of its texts
    // changed.
    TSOLayout* text = parent_;
    TSOLayout* container = text ? text->GetParent() : nullptr;
    if (!container)
        return;
    if (container->GetKind() == ElementKind::Cell)
        Refresh(false);
    else
        container->ChildChanged(text);
}

int TStorageObjectImage::FolderKey() const
{
    switch (kind_) {
    case ikFancyButton:
    case ikCustomButton: return AppKey::ButtonsFolder;
    case ikCustomHeading: return AppKey::HeadingsFolder;
    case ikFancyBullet:
    case ikPlainBullet: return AppKey::BulletsFolder;
    default: return AppKey::ImagesFolder;
    }
}

void TStorageObjectImage::TakePicture(const std::string& path)
{
    const std::string link = path; // Parse empties the parts first, the path among them
    // The order matters: the piece loads the picture the link names, so the link is parsed first,
    // and the text is laid out last, with the new picture in place.
    TURL::Parse(link);
    GetPiece().LoadImage();
    RelayoutText();
}

bool TStorageObjectImage::EditProperties()
{
    // Rules leave without a sheet: ImageCommandC does nothing in this class, and false tells
    // ValidateLinks that nothing was edited.
    if (kind_ == ikFancyRule || kind_ == ikCustomRule) {
        ImageCommandC();
        return false;
    }
    // The current folder is shared state outside this element, so it is kept here and put back at
    // the end, after OK and Cancel alike.
    const std::string saved_folder = CurrentFolder();
    const int folder_key = FolderKey();
    std::string folder;
    AppData.GetString(folder_key, folder);
    SetCurrentFolder(folder);
    const std::string old_path = GetPath();
    const int old_numbers[] = { align_, border_, vspace_, hspace_, width_, height_ };
    // The sheet changes this element in place, so the old path and numbers have to be taken before
    // it runs.
    const bool ok = DialogFactory().ExecuteImageSheet(view_, this) == IDOK;
    if (ok) {
        AppData.SetInt(AppKey::ImageAlignment, align_);
        AppData.SetInt(AppKey::ImageBorder, border_);
        AppData.SetInt(AppKey::ImageVSpace, vspace_);
        AppData.SetInt(AppKey::ImageHSpace, hspace_);
        AppData.SetFolderFromPath(folder_key, GetPath());
        // Same members in the same order as old_numbers, because std::equal compares by place. A
        // new path is handled first, as TakePicture lays the text out anyway; a change of ALT
        // alone causes no new layout.
        const int numbers[] = { align_, border_, vspace_, hspace_, width_, height_ };
        // Paths are compared exactly: names that differ only in case are different files.
        if (GetPath() != old_path)
            TakePicture(GetPath());
        else if (!std::equal(std::begin(numbers), std::end(numbers), std::begin(old_numbers)))
            RelayoutText();
    }
    SetCurrentFolder(saved_folder);
    return ok;
}

void TStorageObjectImage::ReplaceFromImageFolder()
{
    const std::string saved_folder = CurrentFolder();
    std::string folder;
    AppData.GetString(AppKey::HeadingsFolder, folder);
    SetCurrentFolder(folder);
    // The maker works on copies, so the link and alt_ stay untouched when it answers false.
    std::string path = GetPath(), text = alt_;
    if (UtilInsertHeading(path, text, 0, 0)) {
        alt_ = text;
        TakePicture(WithTrailingSlash(folder) + PathFileName(path));
        AppData.SetFolderFromPath(AppKey::HeadingsFolder, path);
    }
    SetCurrentFolder(saved_folder);
}

void TStorageObjectImage::ReplaceFromImageFolderAlt()
{
    const std::string saved_folder = CurrentFolder();
    std::string folder;
    AppData.GetString(AppKey::ButtonsFolder, folder);
    SetCurrentFolder(folder);
    std::string name = PathFileName(GetPath()), text = alt_;
    if (UtilInsertHotButton(name, text, folder, 2)) {
        alt_ = text;
        TakePicture(WithTrailingSlash(folder) + PathFileName(name));
        AppData.SetFolderFromPath(AppKey::ButtonsFolder, name);
    }
    SetCurrentFolder(saved_folder);
}

void TStorageObjectImage::ResizeImage()
{
    if (!view_)
        return;
    TRect r = GetPiece().GetRect();
    const TPoint scroll = view_->GetScrollPos();
    const TSize unit = view_->GetScrollUnit();
    r.Offset(-scroll.x * unit.cx, -scroll.y * unit.cy);
    const int border = border_ < 0 ? 2 : border_;
    TRect picture;
    // Works inwards from the right and bottom edges. With r.right at 130, no border set (counted
    // as 2), HSPACE 5 and WIDTH 100, the picture runs from 23 to 123.
    picture.right = r.right - border - (hspace_ >= 0 ? hspace_ : 0);
    picture.bottom = r.bottom - border - (vspace_ >= 0 ? vspace_ : 0);
    picture.left = picture.right - (width_ >= 0 ? width_ : shown_width_);
    picture.top = picture.bottom - (height_ >= 0 ? height_ : shown_height_);
    // The view gives the page no other event while the tracker runs, so the image outlives it.
    auto tracker = std::make_unique<::ResizeImage>(view_, StatusBar, [this](TSize size) { TakeSize(size); });
    // Track has to run while tracker still owns the object: the move below hands it to the view
    // and leaves tracker null. The new size comes back later through TakeSize.
    const TPoint pointer = tracker->Track(picture);
    view_->BeginTracking(std::move(tracker), pointer);
}

void TStorageObjectImage::TakeSize(TSize size)
{
    if (size.cx == -1)
        return;
    // Dragging fixes both sizes: WIDTH and HEIGHT are written from now on, even if they were not
    // set before.
    width_ = size.cx;
    height_ = size.cy;
    RelayoutText();
}
