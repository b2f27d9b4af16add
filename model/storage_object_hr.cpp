// The horizontal rule and its screen object.
#include "model/storage_object_hr.h"

#include <ostream>

#include "model/dialog_factory.h"
#include "model/element_menu.h"
#include "model/html_attributes.h"
#include "model/masked_picture.h"
#include "model/my_image.h"
#include "model/page_view.h"
#include "model/picture_warning.h"
#include "model/publish_picture.h"
#include "model/so_layout.h"
#include "model/view_dc.h"
#include "platform/bitmap.h"
#include "platform/charset.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "settings/app_data.h"

namespace {

// The rule's context menu.
constexpr int CmEditProperties = 10032;
constexpr int CmDeleteRule = 10025;
constexpr int CmMoveElement = 10038;

// The ALIGN attribute and the column it counts for.
void WriteAlign(std::ostream& os, int align, int& column)
{
    // An unset alignment (below 0) writes nothing and leaves the column alone; a set value other
    // than Right or Center comes out as LEFT.
    if (align < 0)
        return;
    if (align == RuleValue::Right) {
        WriteAttribute(os, "ALIGN", "RIGHT");
        column += 15;
    } else if (align == RuleValue::Center) {
        WriteAttribute(os, "ALIGN", "CENTER");
        column += 16;
    } else {
        WriteAttribute(os, "ALIGN", "LEFT");
        column += 14;
    }
}

// A numeric attribute when it is set (0 or more); every one counts 12 columns.
void WriteNumber(std::ostream& os, const char* name, int value, int& column, const char* suffix = "")
{
    // A value of 0 counts as set and is written. With the suffix "%", a width of 50 becomes 50%.
    if (value < 0)
        return;
    WriteAttribute(os, name, std::to_string(value) + suffix);
    column += 12;
}

void WriteExtra(std::ostream& os, const std::string& extra, int& column)
{
    // Without extra attributes not even the separating blank is written. Otherwise the blank is
    // counted here, before WriteExtraAttributes carries on with the column.
    if (extra.empty())
        return;
    os << ' ';
    ++column;
    WriteExtraAttributes(os, extra, column);
}

// The height of a blank in the font the context has now.
int BlankHeight(const TDC& dc) { return dc.GetTextExtent(" ").cy; }


} // namespace

// The one piece is made here because GetPiece, GetTop, GetBottom and GetSize all read pieces_[0]
// without checking that it exists.
TStorageObjectHR::TStorageObjectHR(TSOLayout* parent, TPageView* view) : TStorageObject(parent, view)
{
    AddPiece(std::make_unique<TMOHR>(this));
}

TStorageObjectHR::~TStorageObjectHR() = default;

// The cast holds as long as the first piece is the TMOHR added by the constructor; a piece of
// another class must not be put in front of it.
TMOHR* TStorageObjectHR::GetPiece() const { return static_cast<TMOHR*>(pieces_[0].get()); }

// Replaces the whole link object, so a pointer obtained earlier from GetImage no longer holds.
// Only the link changes: a picture already loaded stays in the screen object until its LoadImage
// runs.
void TStorageObjectHR::SetImagePath(const std::string& path)
{
    image_ = std::make_unique<TURL>();
    image_->Parse(path);
}

int TStorageObjectHR::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    // Every rule type other than Picture is written as a plain HR.
    if (rule_type_ != RuleValue::Picture) {
        os << "\n<HR";
        WriteNumber(os, "SIZE", size_, column);
        WriteNumber(os, "WIDTH", width_, column, width_unit_ == RuleValue::Percent ? "%" : "");
        WriteAlign(os, align_, column);
        if (shade_ == RuleValue::Solid) {
            os << " NOSHADE";
            column += 7;
        }
        WriteExtra(os, ExtraAttributes(), column);
        os << ">\n";
        return column;
    }

    // Publishing comes before the link is copied, since it points the link at the published file;
    // copied earlier, both tags would still name the old path. A rule without a link writes an
    // empty one.
    GetPiece()->PublishImage(folder);
    const TURL link = image_ ? *image_ : TURL();
    os << "<P QVAT_FANCYRULE = \"";
    column = link.Write(os, folder, column);
    os << '"';
    // Width and height are written twice, here on the paragraph under the rule's own attribute
    // names and below on the IMG tag.
    WriteNumber(os, "QVAT_FANCYRULE_WIDTH", width_, column);
    WriteNumber(os, "QVAT_FANCYRULE_HEIGHT", size_, column);
    WriteAlign(os, align_, column);
    // The attributes read with the rule's paragraph go back onto it.
    WriteExtra(os, ExtraAttributes(), column);
    os << "><IMG SRC = \"";
    column = link.Write(os, folder, column);
    os << '"';
    WriteNumber(os, "WIDTH", width_, column);
    WriteNumber(os, "HEIGHT", size_, column);
    os << '>';
    return column;
}

void TStorageObjectHR::Format(int left, int right)
{
    // The rule starts at the parent's current Y and then moves that Y down by its own height, so
    // whatever is laid out next begins below it. The selection frame is one pixel wider on either
    // side: with y = 100 and h = 20 it runs from 101 to 118.
    int y = parent_ ? parent_->GetCurrentY() : 0;
    TMOHR* piece = GetPiece();
    piece->SetRect(TRect(left, y, right, y));
    int h = piece->GetSize().cy;
    if (parent_)
        parent_->SetCurrentY(y + h);
    SetFrameRect(left - 1, y + 1, right + 1, y + h - 2);
}

int TStorageObjectHR::GetBottom() { return pieces_[0]->GetRect().bottom; }

int TStorageObjectHR::GetTop() { return pieces_[0]->GetRect().top; }

TSize TStorageObjectHR::GetSize() { return pieces_[0]->GetSize(); }

// The rule's own centre alignment answers first; with any other alignment, even an explicit left,
// the answer comes from the parent. CalcRuleRect therefore asks only when the alignment is unset.
bool TStorageObjectHR::IsCenteredInherited()
{
    if (align_ == RuleValue::Center)
        return true;
    return parent_ && parent_->IsCenteredInherited();
}

// Changes the alignment only; unlike ToggleCenter it neither marks the page as changed nor
// repaints it.
void TStorageObjectHR::SetCentered(int centered)
{
    if (centered)
        align_ = RuleValue::Center;
    else if (align_ == RuleValue::Center)
        align_ = RuleValue::Left;
}

void TStorageObjectHR::ToggleCenter()
{
    align_ = align_ == RuleValue::Center ? RuleValue::Left : RuleValue::Center;
    Repaint();
}

void TStorageObjectHR::Repaint()
{
    if (!view_)
        return;
    view_->SetDirty();
    view_->Invalidate(false);
    view_->UpdateWindow();
}

bool TStorageObjectHR::EvLButtonDblClk(unsigned, const TPoint&)
{
    EditProperties();
    return true;
}

bool TStorageObjectHR::EvLButtonDown(unsigned, const TPoint&)
{
    Select();
    return true;
}

bool TStorageObjectHR::EvRButtonDown(unsigned, const TPoint& point)
{
    Select();
    TrackElementMenu(view_,
                     { { MF_STRING, CmEditProperties, "Edit properties..." },
                       { MF_STRING, CmDeleteRule, "Delete this Rule\tDel" },
                       { MF_STRING, CmMoveElement, "Move this rule" } },
                     point);
    return true;
}

bool TStorageObjectHR::EditProperties()
{
    return rule_type_ == RuleValue::Picture ? EditPictureRule() : EditPlainRule();
}

bool TStorageObjectHR::EditPlainRule()
{
    TMOHR* piece = GetPiece();
    // Taken before the dialog runs, because the dialog can change the size this height depends on.
    int old_height = piece->GetSize().cy;
    if (DialogFactory().ExecuteRuleDlg(view_, this) != IDOK)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the stored settings as they were.
    AppData.SetInt(AppKey::RuleThickness, size_);
    AppData.SetInt(AppKey::RuleLength, width_);
    AppData.SetInt(AppKey::RuleAlignment, align_);
    AppData.SetInt(AppKey::RuleFill, shade_);
    // The height follows what is drawn: an unset size and a size of 0 both add nothing to the
    // blank's height, so the growth is measured rather than taken from the two sizes.
    int d = piece->MeasureRule() - old_height;
    // With a blank 16 pixels high, going from an unset size to 5 takes the height from 18 to 23,
    // so d is 5. MeasureRule has already resized the piece; the parent and the frame still have to
    // follow.
    if (d != 0) {
        if (parent_)
            parent_->GrowChild(this, 0, d);
        SetDirty();
        SetFrameRect(frame_.left, frame_.top, frame_.right, frame_.bottom + d);
    }
    Repaint();
    return true;
}

bool TStorageObjectHR::EditPictureRule()
{
    // The link must exist before the dialog, since its path is read just below and again
    // afterwards for the comparison.
    if (!image_)
        image_ = std::make_unique<TURL>();
    const std::string old_path = image_->GetPath();
    const int old_width = width_;
    const int old_size = size_;
    if (DialogFactory().ExecuteRuleImageDlg(view_, this) != IDOK)
        return false;
    AppData.SetInt(AppKey::RuleAlignment, align_);
    // A new path or height can change the rule's height, so the picture is reloaded and the parent
    // refreshed. Paths that differ only in letter case count as the same.
    if (!EqualsNoCase(old_path, image_->GetPath()) || old_size != size_) {
        GetPiece()->LoadImage();
        if (parent_)
            parent_->Refresh(false);
    } else if (old_width != width_) {
        // The width has no part in the height, so the parent's layout can stay; PaintPicture reads
        // the new width at the next repaint.
        GetPiece()->Measure();
    }
    Repaint();
    return true;
}

TMOHR::TMOHR(TStorageObjectHR* rule) : TMeasuredPiece(rule) { }

TStorageObjectHR* TMOHR::Rule() const { return static_cast<TStorageObjectHR*>(owner_); }

TMOHR::~TMOHR() = default;

TSize TMOHR::GetSize()
{
    if (needs_measuring_)
        Measure();
    return rect_.Size();
}

void TMOHR::Measure()
{
    // Cleared before measuring, not after: MeasureRule may load the picture, and LoadImage sets
    // the flag again, in which case the next GetSize measures once more.
    needs_measuring_ = false;
    MeasureRule();
}

int TMOHR::MeasureRule()
{
    // The height is a blank plus 2 pixels plus the size, if set. With a blank of 16, size 4 gives
    // 22, while an unset size and 0 both give 18.
    int b = BlankHeight(*ViewDC(GetView())) + 2;
    int size = Rule()->GetRuleSize();
    int h = size >= 0 ? b + size : b;
    if (Rule()->GetRuleType() == RuleValue::Picture) {
        // The natural height is 0 until a picture has been loaded, so the load has to come before
        // it is used for an unset size.
        if (!picture_)
            LoadImage();
        h = b + (size >= 0 ? size : natural_height_);
    }
    // Only the bottom moves; the top stays where Format placed it.
    rect_.bottom = rect_.top + h;
    return h;
}

void TMOHR::CalcRuleRect(TDC& dc, int& left, int& right, int& top, int& bottom)
{
    const int size = Rule()->GetRuleSize();
    // An unset thickness is drawn 2 pixels high.
    const int t = size >= 0 ? size : 2;
    const int c = BlankHeight(dc);
    left = rect_.left;
    right = rect_.right - 2 * AppData.GetInt(AppKey::LeftMargin);
    top = rect_.top + c / 2;
    bottom = top + t;

    // Without a width the bar keeps the full span worked out above, and so does a width of 100
    // percent further down.
    const int width = Rule()->GetRuleWidth();
    if (width < 0)
        return;
    // Centring is inherited only when the rule has no alignment of its own; an explicit left stays
    // left inside a centred parent.
    int align = Rule()->GetAlign();
    if (align < 0 && Rule()->IsCenteredInherited())
        align = RuleValue::Center;
    const int unit = Rule()->GetWidthUnit();
    if (unit == RuleValue::Pixels) {
        if (align == RuleValue::Right) {
            left = right - width;
        } else if (align == RuleValue::Center) {
            // The new left edge is set first because the right edge is counted from it. With a
            // span of 10 to 210 and a width of 100, the bar runs from 60 to 160.
            left = left + (right - left) / 2 - width / 2;
            right = left + width;
        } else {
            right = left + width;
        }
    } else if (unit == RuleValue::Percent && width != 100) {
        // Half of a 200 pixel span is 100. The division drops fractions, and a negative span,
        // possible when the margins exceed the piece, becomes a width of 0.
        int p = width * (right - left) / 100;
        if (p < 1)
            p = 0;
        if (align == RuleValue::Right) {
            left = right - p;
        } else if (align == RuleValue::Center) {
            left = rect_.left + rect_.Width() / 2 - p / 2;
            right = left + p;
        } else {
            right = left + p;
        }
    }
}

void TMOHR::Paint(TDC& dc)
{
    if (dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER) {
        PaintForPrinter(dc);
        return;
    }
    if (Rule()->GetRuleType() == RuleValue::Picture) {
        PaintPicture(dc);
        return;
    }
    int left, right, top, bottom;
    CalcRuleRect(dc, left, right, top, bottom);
    // Saving and restoring the context puts back the caller's pen and brush, whichever branch
    // selected new ones.
    int saved = dc.SaveDC();
    if (Rule()->GetShade() == RuleValue::Solid) {
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(left, top, right, bottom);
    } else {
        TSOLayout* root = GetRoot();
        TColor background = root ? root->GetBackgroundColor() : TColor::White;
        // The engraved look comes from a darker left and top edge and a lighter right and bottom
        // edge. On a black background the darker edge is gray, as a black line would not show.
        if (background == TColor::Black)
            dc.SelectObject(TPen(TColor::Gray));
        else
            dc.SelectStockObject(BLACK_PEN);
        dc.MoveTo(left, bottom);
        dc.LineTo(left, top);
        dc.LineTo(right, top);
        // Changing the pen leaves the current position at the top right corner, so the lighter
        // edge continues from there. On a white background it is light gray, because white would
        // vanish.
        if (background == TColor::White)
            dc.SelectObject(TPen(TColor::LtGray));
        else
            dc.SelectStockObject(WHITE_PEN);
        dc.LineTo(right, bottom);
        dc.LineTo(left, bottom);
    }
    dc.RestoreDC(saved);
}

void TMOHR::PaintPicture(TDC& dc)
{
    const TURL* link = Rule()->GetImage();
    // Loads on first painting, but only for a link with a path; with no picture after that,
    // nothing is drawn.
    if (link && !link->GetPath().empty() && !picture_)
        LoadImage();
    if (!picture_)
        return;
    const int w = Rule()->GetRuleWidth() >= 0 ? Rule()->GetRuleWidth() : natural_width_;
    const int h = Rule()->GetRuleSize() >= 0 ? Rule()->GetRuleSize() : natural_height_;
    TRect target(rect_.TopLeft(), TSize(w, h));
    // Centres the picture vertically in the row: in a row of 38, a picture 20 high moves down by
    // 9.
    target.Offset(0, (rect_.Height() - h) / 2);
    if (Rule()->GetAlign() == RuleValue::Center)
        target.Offset((rect_.Width() - w) / 2, 0);
    else if (Rule()->GetAlign() == RuleValue::Right)
        target.Offset(rect_.Width() - w, 0);
    if (mask_) {
        DrawMasked(dc, target, *picture_, *mask_);
    } else {
        TMemoryDC source(*picture_);
        dc.StretchBlt(target, source, TRect(0, 0, natural_width_, natural_height_));
    }
}

bool TMOHR::LoadImage()
{
    // The old picture and mask are released first, so nothing of the previous picture survives a
    // change of path. A missing link is loaded as an empty path.
    picture_.reset();
    mask_.reset();
    const TURL* link = Rule()->GetImage();
    const std::string path = link ? link->GetPath() : std::string();
    CMyImage image(GetView(), ImageMode::Ordinary);
    image.Load(path);
    image.Detach(picture_, mask_, natural_width_, natural_height_);
    ShowPictureWarning(GetView(), image.GetStatus(), path, "fancy rule");
    // The natural height may have changed, so the next GetSize must measure again. The result is
    // true however the load went; its status only reaches the warning.
    needs_measuring_ = true;
    return true;
}

void TMOHR::PublishImage(const std::string& page_path)
{
    // The rule's own link is handed over, not a copy, so that WriteHtml finds the published path
    // in it afterwards.
    if (TURL* link = Rule()->GetImage())
        PublishPicture(*link, page_path, GetView(), false);
}

void TMOHR::PaintForPrinter(TDC& dc)
{
    int left, right, top, bottom;
    CalcRuleRect(dc, left, right, top, bottom);
    top += rect_.top;
    bottom += rect_.top;
    int saved = dc.SaveDC();
    // On paper the engraved effect is dropped: a solid rule prints as a filled black bar, any
    // other shade as a black outline with an empty inside.
    dc.SelectObject(TPen(TColor::Black));
    if (Rule()->GetShade() == RuleValue::Solid)
        dc.SelectStockObject(BLACK_BRUSH);
    else
        dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(left, top, right, bottom);
    dc.RestoreDC(saved);
}
