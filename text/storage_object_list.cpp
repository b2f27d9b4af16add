// The list element: layout, numbering, commands and its HTML.
#include "text/storage_object_list.h"

#include <algorithm>
#include <ostream>

#include "model/dialog_factory.h"
#include "model/element_menu.h"
#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/manipulation_object.h"
#include "model/my_image.h"
#include "model/picture_warning.h"
#include "model/publish_picture.h"
#include "model/url.h"
#include "model/view_dc.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "settings/app_data.h"
#include "text/font_builder.h"
#include "text/storage_object_list_item.h"

namespace {

// Lays out a list from top to bottom, numbers its items and writes it as HTML. Format loads the
// bullet picture and numbers the items first, since an item may measure its marker from either,
// then lets the children move current_y_ down and passes the final y to the parent. The commands
// that change the type or the properties set the fields and then call Refresh. WriteHtml publishes
// the bullet picture before it writes the children, because the items link to the file name that
// publishing leaves in bullet_file_.
constexpr int CmEditListProperties = 10034;
constexpr int CmDeleteList = 10022;
constexpr int CmMoveElement = 10038;

const char* ListTag(int type)
{
    switch (type) {
    case ListValue::Ordered: return "OL";
    case ListValue::Definition: return "DL";
    default: return "UL";
    }
}

// The TYPE value of styles 1 to 8.
const char* TypeValue(int style)
{
    // Indexed by the style less one: UpperAlpha (4) gives values[3], "A". Styles outside 1 to 8
    // give an empty string.
    static const char* const values[] = { "DISC", "CIRCLE", "SQUARE", "A", "a", "I", "i", "1" };
    return style >= ListValue::Disc && style <= ListValue::Arabic ? values[style - 1] : "";
}

int ListMargin() { return AppData.GetInt(AppKey::ListMargin); }

} // namespace

// The bullet spacing is read from the settings once, here, so a later change of the settings
// leaves existing lists alone; the list margin is read anew at each layout.
TStorageObjectList::TStorageObjectList(TSOLayout* parent, TPageView* view)
    : TSOLayout(parent, view)
    , bullet_vspace_(AppData.GetInt(AppKey::ListVSpace))
    , bullet_hspace_(AppData.GetInt(AppKey::ListHSpace))
{
    // The accessors index pieces_ without a check (0 marker column, 1 top space, 2 bottom space),
    // so all three must exist before the first layout.
    for (int piece = 0; piece < 3; ++piece)
        AddPiece(std::make_unique<TManipulationObject>(this));
}

TStorageObjectList::~TStorageObjectList() = default;

int TStorageObjectList::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    TPageOut out(os);
    column = 0;
    if (centered_)
        out += "<CENTER>";
    out += "\n<";
    out += ListTag(list_type_);
    if (style_ == ListValue::LibraryBullet || style_ == ListValue::CustomBullet) {
        // Comes before the parse because it can replace bullet_file_; the link written here and
        // the items' IMG links then name the published file.
        PublishBullet(folder);
        TURL link;
        link.Parse(bullet_file_);
        out += " QVAT_FANCYBULLET = \"";
        column = link.Write(out, folder, column);
        out += '"';
        if (bullet_vspace_ >= 0)
            WriteAttribute(out, "QVAT_FANCYBULLET_VSPACE", std::to_string(bullet_vspace_));
        if (bullet_hspace_ >= 0)
            WriteAttribute(out, "QVAT_FANCYBULLET_HSPACE", std::to_string(bullet_hspace_));
    } else if (style_ != ListValue::Unset) {
        WriteAttribute(out, "TYPE", TypeValue(style_));
    }
    if (start_ != ListValue::Unset)
        WriteAttribute(out, "START", std::to_string(start_));
    if (!ExtraAttributes().empty()) {
        out += ' ';
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += ">\n";
    for (auto& child : children_)
        child->WriteHtml(out.Stream(), folder, column);
    out += "\n</";
    out += ListTag(list_type_);
    out += ">\n";
    if (centered_)
        out += "</CENTER>";
    column = 0;
    return 0;
}

// With start_ unset and item values -1, 5 and -1 the numbers are 1, 5 and 6. Children that are not
// list items use up no number. In other list types the items keep the numbers they had.
void TStorageObjectList::NumberItems()
{
    if (list_type_ != ListValue::Ordered)
        return;
    int n = start_ != ListValue::Unset ? start_ : 1;
    for (auto& child : children_) {
        TStorageObjectListItem* item = AsListItem(child.get());
        if (!item)
            continue;
        if (item->GetValue() != -1)
            n = item->GetValue();
        item->SetNumber(n++);
    }
}

void TStorageObjectList::Renumber() { NumberItems(); }

void TStorageObjectList::Format(int left, int right)
{
    const int margin = ListMargin();
    // A picture already loaded is kept, so whoever changes the file name must call LoadBullet, as
    // EditProperties does.
    if (!bullet_file_.empty() && !bullet_picture_)
        LoadBullet();
    TSOLayout::Format(left, right);
    left = left_edge_;
    right = right_edge_;
    widest_right_ = right;
    const int parent_y = current_y_;
    int y = current_y_;

    // A list inside a list item gets no space above or below, so it sits tight against the lines
    // around it.
    const bool nested = AsListItem(parent_) != nullptr;
    TopSpace()->MoveTo(left, y);
    if (nested) {
        TopSpace()->SetSize(0, 0);
        BottomSpace()->SetSize(0, 0);
    } else {
        y += margin;
        TopSpace()->SetSize(right - left, margin);
        BottomSpace()->SetSize(right - left, margin);
    }
    const int y0 = y;
    MarkerColumn()->MoveTo(left, y0);

    NumberItems();
    // The top margin must be in current_y_ before the loop: each item reports its end through
    // SetCurrentY, and the value left after the last one is the list's lower edge.
    current_y_ = y;
    for (auto& child : children_) {
        child->InvalidateSizes();
        child->Format(GetChildLeft(), right);
    }
    y = current_y_;
    // Holds only when neither a top margin nor a child moved y, as in an empty nested list; one
    // line of the default font then gives the list a height.
    if (y == parent_y) {
        std::unique_ptr<TDC> dc = ViewDC(view_);
        FontBuilder.SelectFont(*dc, TCharData());
        y += dc->GetTextExtent(" ").cy;
    }

    MarkerColumn()->SetSize(children_.empty() ? right - left : margin, y - y0);
    SetFrameRect(left - 1, y0 - 1, right + 1, y + 1);
    // A nested list has no space below it, but its empty bottom space still marks where it ends.
    BottomSpace()->MoveTo(left, y);
    if (!nested)
        y += margin;
    current_y_ = y;
    if (parent_)
        parent_->SetCurrentY(y);
}

int TStorageObjectList::GetBottom() { return BottomSpace()->GetRect().bottom; }

int TStorageObjectList::GetTop() { return TopSpace()->GetRect().top; }

// The upper edge of the space below the items; GetFlowBottom is the lower edge of the space above
// them. In a nested list both spaces are empty, so the two equal GetBottom and GetTop.
int TStorageObjectList::GetFlowTop() { return BottomSpace()->GetRect().top; }

int TStorageObjectList::GetFlowBottom() { return TopSpace()->GetRect().bottom; }

TSize TStorageObjectList::GetSize()
{
    TSize size = ChildrenSize();
    size.cy += TopSpace()->GetSize().cy + BottomSpace()->GetSize().cy;
    return size;
}

void TStorageObjectList::ShowContextMenu(const TPoint& point)
{
    TrackElementMenu(view_,
                     { { MF_STRING, CmEditListProperties, "Edit List Properties..." },
                       { MF_STRING, CmDeleteList, "Delete this List\tDel" },
                       { MF_STRING, CmMoveElement, "Move this list" } },
                     point);
}

void TStorageObjectList::SetItemsType(int type)
{
    for (auto& child : children_) {
        if (TStorageObjectListItem* item = AsListItem(child.get()))
            item->SetItemType(type);
    }
}

// The items change type along with the list, since each writes its own tag and would otherwise
// stay DT or DD inside the UL.
void TStorageObjectList::RenderUnordered()
{
    SetItemsType(ListItemType::Item);
    list_type_ = ListValue::Unordered;
    Refresh(false);
}

void TStorageObjectList::RenderOrdered()
{
    SetItemsType(ListItemType::Item);
    list_type_ = ListValue::Ordered;
    Refresh(false);
}

void TStorageObjectList::RenderDefinitionList()
{
    // A list that already is a definition list keeps its mix of terms and definitions.
    if (list_type_ == ListValue::Ordered || list_type_ == ListValue::Unordered)
        SetItemsType(ListItemType::Term);
    list_type_ = ListValue::Definition;
    Refresh(false);
}

// Answers true even when the load fails; the status goes only to the warning.
bool TStorageObjectList::LoadBullet()
{
    bullet_picture_.reset();
    bullet_mask_.reset();
    TURL link;
    link.Parse(bullet_file_);
    CMyImage image(view_, ImageMode::Ordinary);
    image.Load(link.GetPath());
    int width = 0, height = 0;
    image.Detach(bullet_picture_, bullet_mask_, width, height);
    ShowPictureWarning(view_, image.GetStatus(), bullet_file_, "fancy bullet");
    return true;
}

void TStorageObjectList::PublishBullet(const std::string& page_path)
{
    TURL link;
    link.Parse(bullet_file_);
    const std::string before = link.GetPath();
    PublishPicture(link, page_path, view_, false);
    // The link text stays as it was unless publishing changed the path.
    if (link.GetPath() != before)
        bullet_file_ = link.GetPath();
}

bool TStorageObjectList::EditProperties()
{
    const std::string old_file = bullet_file_;
    if (DialogFactory().ExecuteListDlg(view_, this) != IDOK)
        return false;
    if (bullet_file_ != old_file)
        LoadBullet();
    Refresh(false);
    return true;
}

int TStorageObjectList::GetChildLeft() { return left_edge_ + ListMargin(); }

// Adjusts the list's own pieces without a new layout: the marker column grows with the child and
// the bottom space moves along, while the top space lies above the change and stays.
void TStorageObjectList::GrowChild(TStorageObject* child, int dx, int dy)
{
    if (IndexOf(child) < 0)
        return;
    TSOLayout::GrowChild(child, dx, dy);
    MarkerColumn()->Inflate(dx, dy);
    BottomSpace()->Offset(dx, dy);
}
