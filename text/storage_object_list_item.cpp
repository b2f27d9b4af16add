// The list item and its marker.
#include "text/storage_object_list_item.h"

#include <algorithm>
#include <ostream>

#include "model/element_menu.h"
#include "model/html_attributes.h"
#include "model/page_out.h"
#include "model/masked_picture.h"
#include "model/url.h"
#include "model/view_dc.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "settings/app_data.h"
#include "text/font_builder.h"
#include "text/storage_object_list.h"
#include "text/storage_object_text.h"

namespace {

// Lays out one list item beside its marker, writes it as HTML and paints the marker. Format takes
// the style from the list, measures the marker, places the children and finally stretches the
// marker's rectangle over the height of the item, which GetTop and GetBottom then read back. The
// order matters, because the children's left edge can depend on the measured marker. Measure and
// Paint ask the item for type, style and number, and the item asks its list for the spacing and
// the bullet picture.
constexpr int CmDeleteListItem = 10404;
constexpr int CmMoveElement = 10038;

const char* ItemTag(int type)
{
    switch (type) {
    case ListItemType::Definition: return "DD";
    case ListItemType::Term: return "DT";
    default: return "LI";
    }
}

bool IsPictureBullet(int style) { return style == ListValue::LibraryBullet || style == ListValue::CustomBullet; }

} // namespace

TStorageObjectListItem::TStorageObjectListItem(TSOLayout* parent, TPageView* view) : TSOLayout(parent, view)
{
    AddPiece(std::make_unique<TMOListItem>(this));
}

TStorageObjectListItem::~TStorageObjectListItem() = default;

TStorageObjectList* TStorageObjectListItem::GetList() const { return AsList(parent_); }

int TStorageObjectListItem::GetListType()
{
    if (TStorageObjectList* list = GetList())
        return list->GetListType();
    // The -1 tells Paint that there is no list, so that it falls back on the item's own style and
    // value.
    return item_type_ == ListItemType::Definition || item_type_ == ListItemType::Term ? ListValue::Definition : -1;
}

int TStorageObjectListItem::GetBulletHSpace()
{
    TStorageObjectList* list = GetList();
    return list ? list->GetBulletHSpace() : 0;
}

int TStorageObjectListItem::GetBulletVSpace()
{
    TStorageObjectList* list = GetList();
    return list ? list->GetBulletVSpace() : 0;
}

const TBitmap* TStorageObjectListItem::GetBulletBitmap()
{
    TStorageObjectList* list = GetList();
    return list ? list->GetBulletBitmap() : nullptr;
}

const TBitmap* TStorageObjectListItem::GetBulletMask()
{
    TStorageObjectList* list = GetList();
    return list ? list->GetBulletMask() : nullptr;
}

int TStorageObjectListItem::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    TPageOut out(os);
    column = 0;
    if (centered_)
        out += "<CENTER>";
    const char* tag = ItemTag(item_type_);
    out += "\n  <";
    out += tag;
    // The item's own number, so that the numbering survives a save and a read.
    if (own_value_ >= 0)
        WriteAttribute(out, "VALUE", std::to_string(own_value_));
    if (!ExtraAttributes().empty()) {
        out += ' ';
        WriteExtraAttributes(out, ExtraAttributes(), column);
    }
    out += '>';
    // Layout copies the list's style into own_style_, so each item of a picture-bullet list writes
    // the picture as an IMG of its own. The list publishes the picture before it writes its items,
    // so the file name is the published one by now.
    if (IsPictureBullet(own_style_)) {
        TStorageObjectList* list = GetList();
        TURL link;
        link.Parse(list ? list->GetBulletFile() : std::string());
        out += "<IMG SRC = \"";
        column = link.Write(out, folder, column);
        out += "\" ALIGN = TOP";
        if (GetBulletVSpace() >= 0)
            WriteAttribute(out, "VSPACE", std::to_string(GetBulletVSpace()));
        if (GetBulletHSpace() >= 0)
            WriteAttribute(out, "HSPACE", std::to_string(GetBulletHSpace()));
        out += " BORDER = 0 QVAT_FANCYBULLET>";
    }
    for (auto& child : children_)
        child->WriteHtml(out.Stream(), folder, column);
    // HTML allows the end tags of LI, DT and DD to be left out, so a setting can decide.
    if (AppData.GetInt(AppKey::CloseLi)) {
        out += "</";
        out += tag;
        out += '>';
    }
    if (centered_)
        out += "</CENTER>";
    column = 0;
    return 0;
}

void TStorageObjectListItem::Format(int left, int right)
{
    if (TStorageObjectList* list = GetList()) {
        // Overwrites own_style_ too: a style set on the item alone lasts only until the next
        // layout in a list. Outside a list both styles stay as they are.
        own_style_ = shown_style_ = list->GetBulletStyle();
        // A definition list holds terms and definitions: an ordinary item becomes a term, a
        // definition stays one.
        if (list->GetListType() == ListValue::Definition && item_type_ == ListItemType::Item)
            item_type_ = ListItemType::Term;
    }
    // An item without content gets an empty text block, so that there is a line to lay out beside
    // the marker.
    if (children_.empty()) {
        auto text = std::make_unique<TStorageObjectText>(this, view_, TextKind::Bare);
        text->SetForm(StoredForm());
        AddChild(std::move(text));
    }

    TSOLayout::Format(left, right);
    left = left_edge_;
    right = right_edge_;
    widest_right_ = right;
    const int parent_y = current_y_;
    const int y0 = current_y_;
    // Only the content moves down; the marker stays at y0, because Paint adds the spacing itself.
    // With y0 100 and a spacing of 4, content and picture both start at 104.
    if (shown_style_ == ListValue::LibraryBullet && GetBulletVSpace() > 0)
        current_y_ += GetBulletVSpace();

    TManipulationObject* marker = Marker();
    // MoveTo comes before Measure, which derives the right and bottom edges from left and top.
    // Both come before the children, whose left edge may be read from the marker's width.
    marker->MoveTo(left, y0);
    marker->Measure();
    const int mh = marker->GetSize().cy;

    for (auto& child : children_) {
        child->InvalidateSizes();
        child->Format(GetChildLeft(), right);
    }
    int y = current_y_;
    if (y < parent_y + mh)
        y += mh;

    // Must follow the children's layout: GetChildLeft can read the marker's width, so stretching
    // the marker to the full width any earlier would push the content to the right edge.
    const int marker_width = shown_style_ == ListValue::LibraryBullet ? right - left : GetChildLeft() - left;
    marker->SetSize(marker_width, y - y0);
    // Keeps the marker, which Marker() expects at index 0, and drops any pieces after it.
    pieces_.resize(1);
    SetFrameRect(left, y0, right + 1, y);
    current_y_ = y;
    if (parent_)
        parent_->SetCurrentY(y);
}

// After layout the marker's rectangle is as high as the item with its content, so its edges serve
// as the item's.
int TStorageObjectListItem::GetBottom() { return Marker()->GetRect().bottom; }

int TStorageObjectListItem::GetTop() { return Marker()->GetRect().top; }

void TStorageObjectListItem::ShowContextMenu(const TPoint& point)
{
    TrackElementMenu(view_,
                     { { MF_STRING, CmDeleteListItem, "Delete this List Item\tDel" },
                       { MF_STRING, CmMoveElement, "Move this list item" } },
                     point);
}

void TStorageObjectListItem::MakeDefinitionItem()
{
    TStorageObjectList* list = GetList();
    if (!list || list->GetListType() != ListValue::Definition)
        return;
    item_type_ = ListItemType::Definition;
    Refresh(false);
}

void TStorageObjectListItem::MakeListItem()
{
    TStorageObjectList* list = GetList();
    // Refused in a definition list, where the next Format would turn an ordinary item back into a
    // term.
    if (!list || list->GetListType() == ListValue::Definition)
        return;
    item_type_ = ListItemType::Item;
    Refresh(false);
}

void TStorageObjectListItem::MakeDefinitionTerm()
{
    TStorageObjectList* list = GetList();
    if (!list || list->GetListType() != ListValue::Definition)
        return;
    item_type_ = ListItemType::Term;
    Refresh(false);
}

bool TStorageObjectListItem::EditProperties()
{
    TStorageObjectList* list = GetList();
    return list && list->EditProperties();
}

// With a left edge of 10 and a margin of 30 a definition starts at 10 + 90 = 100. A term with a
// picture 16 wide and a spacing of 4 starts 16 + 8 = 24 right of the marker's left edge. Other
// items start where the marker ends, which holds only once the marker is measured.
int TStorageObjectListItem::GetChildLeft()
{
    if (item_type_ == ListItemType::Definition)
        return left_edge_ + 3 * AppData.GetInt(AppKey::ListMargin);
    const TBitmap* bullet = GetBulletBitmap();
    if (item_type_ == ListItemType::Term && bullet)
        return Marker()->GetRect().left + bullet->Width() + 2 * GetBulletHSpace();
    return left_edge_ + Marker()->GetRect().Width();
}

void TStorageObjectListItem::GrowChild(TStorageObject* child, int dx, int dy)
{
    if (IndexOf(child) < 0)
        return;
    TSOLayout::GrowChild(child, dx, dy);
    // The marker has to grow with the content, since the item's top and bottom are read from it.
    Marker()->Inflate(dx, dy);
}

TMOListItem::TMOListItem(TStorageObjectListItem* item) : TMeasuredPiece(item) { }

// The cast holds because the constructor accepts only a list item as owner.
TStorageObjectListItem* TMOListItem::Item() const { return static_cast<TStorageObjectListItem*>(owner_); }

TMOListItem::~TMOListItem() = default;

// Works digit by digit from the thousands down: 1994 gives M, then 9 as CM, 9 as XC and 4 as IV,
// so MCMXCIV. What text held before is discarded.
void TMOListItem::FormatRoman(int n, std::string& text, bool upper)
{
    text.clear();
    if (n < 1) {
        text = std::to_string(n);
        return;
    }
    const char* letters = upper ? "IVXLCDM" : "ivxlcdm";
    // Thousands have no larger letter to subtract from, so they simply repeat: 4000 becomes MMMM.
    text.append(size_t(n / 1000), letters[6]);
    // One decimal digit with its one, five and ten letters.
    auto digit = [&](int d, char one, char five, char ten) {
        if (d == 9) {
            text += one;
            text += ten;
        } else if (d == 4) {
            text += one;
            text += five;
        } else {
            // 7 gives the five letter and two ones, 3 gives three ones, and 0 adds nothing.
            if (d >= 5)
                text += five;
            text.append(size_t(d % 5), one);
        }
    };
    digit(n / 100 % 10, letters[4], letters[5], letters[6]);
    digit(n / 10 % 10, letters[2], letters[3], letters[4]);
    digit(n % 10, letters[0], letters[1], letters[2]);
}

std::string TMOListItem::MarkerText(int style, int n)
{
    // The letters wrap round after 26 and stay single: 26 gives Z, 27 gives (27 - 1) % 26 = 0 and
    // so A again.
    if (n >= 1 && (style == ListValue::UpperAlpha || style == ListValue::LowerAlpha))
        return std::string(1, char((style == ListValue::UpperAlpha ? 'A' : 'a') + (n - 1) % 26));
    if (style == ListValue::UpperRoman || style == ListValue::LowerRoman) {
        std::string text;
        FormatRoman(n, text, style == ListValue::UpperRoman);
        return text;
    }
    return std::to_string(n);
}

TSize TMOListItem::GetSize()
{
    if (needs_measuring_)
        Measure();
    return rect_.Size();
}

// Sets only the right and bottom edges, so the marker must already stand in its place. Clearing
// the flag first lets GetSize return the rectangle that layout stretches later, without measuring
// again until the flag is raised.
void TMOListItem::Measure()
{
    needs_measuring_ = false;
    std::unique_ptr<TDC> dc = ViewDC(GetView());
    dc->SelectStockObject(SYSTEM_FIXED_FONT);
    const int type = Item()->GetListType();
    const int blank = dc->GetTextExtent(" ").cy;
    // Without a number or a picture the marker is a square with the height of a fixed-font blank
    // as its side.
    TSize size(blank, blank);
    if (type == ListValue::Ordered) {
        FontBuilder.SelectFont(*dc, TCharData());
        // Uses the same font as Paint, so that the number fits; the two blanks after the dot keep
        // the content away from it.
        size = dc->GetTextExtent(MarkerText(Item()->GetShownStyle(), Item()->GetNumber()) + ".  ");
    } else if (type == ListValue::Definition) {
        if (const TBitmap* bullet = Item()->GetBulletBitmap()) {
            const int hspace = Item()->GetBulletHSpace();
            const int vspace = Item()->GetBulletVSpace();
            // A spacing of -1 is unset and counts as none; any other value is added on both sides
            // of the picture.
            size = TSize(bullet->Width() + (hspace != -1 ? 2 * hspace : 0),
                         bullet->Height() + (vspace != -1 ? 2 * vspace : 0));
        }
    }
    rect_.right = rect_.left + size.cx;
    rect_.bottom = rect_.top + size.cy;
}

void TMOListItem::Paint(TDC& dc)
{
    // PaintForPrinter is empty for markers, so on a raster printer nothing is drawn.
    if (dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER) {
        PaintForPrinter(dc);
        return;
    }
    // Colours, font, pen and alignment are changed below; RestoreDC at the end puts them back for
    // whatever is painted next.
    const int saved = dc.SaveDC();
    TSOLayout* root = GetRoot();
    const TColor text_color = root ? root->GetTextColor() : TColor::Black;
    dc.SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // Marker texts are drawn in the page's text colour, whatever colour the last text run left.
    dc.SetTextColor(text_color);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(TBrush(text_color));
    dc.SelectStockObject(BLACK_PEN);
    FontBuilder.SelectFont(dc, TCharData());

    const int type = Item()->GetListType();
    int style = Item()->GetShownStyle();
    int n = Item()->GetNumber();
    // Without a list nobody supplies a style or number, so the item's own are used, or else a disc
    // and 1.
    if (type == -1) {
        style = Item()->GetBulletStyle() != -1 ? Item()->GetBulletStyle() : ListValue::Disc;
        n = Item()->GetValue() != -1 ? Item()->GetValue() : 1;
    }
    const int l = rect_.left;
    const int t = rect_.top;
    const int w = rect_.Width();
    const int h = rect_.Height();
    switch (style) {
    case ListValue::Disc:
    case ListValue::Circle:
        // The width serves for both directions, because the height covers the whole item after
        // layout. A width of 16 gives a circle 10 across at the first line.
        dc.Ellipse(l + 3, t + 3, l + w - 3, t + w - 3);
        break;
    case ListValue::Square:
        // Starts 3 lower than the circle but has the same size: at a width of 16 it runs from t +
        // 6 to t + 16, which is 10 each way.
        dc.Rectangle(l + 3, t + 6, l + w - 3, t + w);
        break;
    case ListValue::UpperAlpha:
    case ListValue::LowerAlpha:
    case ListValue::UpperRoman:
    case ListValue::LowerRoman:
    case ListValue::Arabic:
        dc.TextOut(l + 3, t, MarkerText(style, n) + ".");
        break;
    case ListValue::LibraryBullet:
    case ListValue::CustomBullet:
        // The picture is drawn in its own size, moved in by the spacing; while none is loaded, the
        // marker stays blank.
        if (const TBitmap* bullet = Item()->GetBulletBitmap()) {
            const int hspace = Item()->GetBulletHSpace();
            const int vspace = Item()->GetBulletVSpace();
            const TRect target(TPoint(l + (hspace != -1 ? hspace : 0), t + (vspace != -1 ? vspace : 0)),
                               bullet->Size());
            if (const TBitmap* mask = Item()->GetBulletMask()) {
                DrawMasked(dc, target, *bullet, *mask);
            } else {
                TMemoryDC source(*bullet);
                dc.BitBlt(target, source, TPoint());
            }
        }
        break;
    // Reached when the list has no style: an ordered list shows the bare number without a dot, and
    // a definition list shows no marker.
    default:
        if (type == ListValue::Ordered) {
            dc.TextOut(l + 3, t, std::to_string(n));
        } else if (type != ListValue::Definition) {
            // Shifts the ellipse towards the middle of the item's height: with a height of 40 and
            // a width of 16, d is 12 and the ellipse runs from t + 17 to t + 25.
            const int d = (h - w) / 2;
            dc.Ellipse(l + 3, t + d + 5, rect_.right - 2, t + w + d - 3);
        }
        break;
    }
    dc.RestoreDC(saved);
}
