// Measuring, loading, painting and publishing an image's picture.
#include "model/mo_image.h"

#include "model/masked_picture.h"
#include "model/my_image.h"
#include "model/page_view.h"
#include "model/picture_warning.h"
#include "model/publish_picture.h"
#include "model/shown_size.h"
#include "model/storage_object_image.h"
#include "model/storage_object_main.h"
#include "platform/dc.h"

TMOImage::TMOImage(TStorageObjectImage* element) : TManipulationObject(element) { }

// The cast relies on the constructor taking only image elements; SetOwner must be given the same
// kind.
TStorageObjectImage* TMOImage::Element() const { return static_cast<TStorageObjectImage*>(owner_); }

int TMOImage::Border() const
{
    // A negative value means the attribute is absent, while 0 is a real choice of no border.
    return Element()->GetBorder() < 0 ? 2 : ShownSize(Element()->GetBorder());
}

int TMOImage::HSpace() const
{
    return Element()->GetHSpace() < 0 ? 0 : ShownSize(Element()->GetHSpace());
}

int TMOImage::VSpace() const
{
    return Element()->GetVSpace() < 0 ? 0 : ShownSize(Element()->GetVSpace());
}

int TMOImage::Width() const
{
    return ShownSize(Element()->GetWidth() < 0 ? natural_width_ : Element()->GetWidth());
}

int TMOImage::Height() const
{
    return ShownSize(Element()->GetHeight() < 0 ? natural_height_ : Element()->GetHeight());
}

TSize TMOImage::GetSize()
{
    // Must come first: Width and Height fall back on the natural size, which is known only after
    // loading.
    Measure();
    Element()->SetShownHeight(Height() + 2);
    Element()->SetShownWidth(Width());
    // A 100 by 50 picture with border 2 and no spacing takes 104 by 56; the 2 extra rows stay
    // free, one above and one below the frame.
    return TSize(Width() + 2 * HSpace() + 2 * Border(), Height() + 2 + 2 * VSpace() + 2 * Border());
}

void TMOImage::Measure()
{
    // A loaded picture is kept, so a changed path takes effect only through a direct call of
    // LoadImage.
    if (!picture_)
        LoadImage();
}

bool TMOImage::LoadImage()
{
    picture_.reset();
    mask_.reset();
    const std::string& path = Element()->GetPath();
    CMyImage image(GetView(), Element()->IsCounter() ? ImageMode::Counter : ImageMode::Ordinary);
    image.Load(path);
    image.Detach(picture_, mask_, natural_width_, natural_height_);
    // The status is passed on for the warning only; the result is true even when the picture could
    // not be shown.
    ShowPictureWarning(GetView(), image.GetStatus(), path, "image");
    return true;
}

void TMOImage::Paint(TDC& dc)
{
    if (dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER) {
        PaintForPrinter(dc);
        return;
    }
    // The text line passes x through the current position, while the vertical place comes from
    // rect_, whose size must already match GetSize.
    const TPoint at = dc.GetCurrentPosition();
    rect_.MoveTo(at.x, rect_.top);
    const int B = Border(), HS = HSpace(), VS = VSpace(), W = Width(), H = Height();
    // Both rectangles are measured back from the bottom and right edges. With height 50, border 2,
    // no spacing and rect_ from y 0 to 56, the picture takes 3 to 53 and the frame 1 to 55.
    TRect picture;
    picture.right = rect_.right - B - HS;
    picture.left = picture.right - W;
    picture.bottom = rect_.bottom - 1 - VS - B;
    picture.top = picture.bottom - H;
    TRect border;
    border.left = at.x + 1 + HS;
    border.right = rect_.right - HS;
    border.bottom = rect_.bottom - 1 - VS;
    border.top = border.bottom - H - 2 * B;

    if (picture_ && mask_) {
        // Drawn straight onto the context, within its clip box: the pixels are those of drawing
        // into a copy of what lies under the picture and copying that back.
        DrawMasked(dc, picture);
    } else if (picture_) {
        // Without a mask the whole picture is opaque and simply stretched from its natural size.
        TMemoryDC source(*picture_);
        dc.StretchBlt(picture, source, TRect(0, 0, natural_width_, natural_height_), SRCCOPY);
    }
    // A GDI pen of width 0 still draws one pixel, so border 0 has to skip the frame altogether.
    if (B != 0) {
        TColor color;
        TStorageObject* root = GetRoot();
        const uint8_t state = Element()->GetImageFlagA();
        // The flag picks the frame colour: 0 the text colour, odd values the target colour, other
        // even values the link colour. The target colour needs a main root; black stands in when
        // the root does not serve.
        if (state == 0)
            color = root ? root->GetTextColor() : TColor::Black;
        else if (state % 2 == 1)
            color = TStorageObject::AsMain(root) ? TStorageObject::AsMain(root)->GetTargetColor() : TColor::Black;
        else
            color = root ? root->GetLinkColor() : TColor::Black;
        // PS_INSIDEFRAME makes a thick border grow inwards from the rectangle, and the null brush
        // keeps the picture inside from being painted over.
        dc.SelectObject(TPen(color, B, PS_INSIDEFRAME));
        dc.SelectObject(TBrush::Null());
        dc.Rectangle(border);
    }
    // Leaves the position one pixel past the image at the old y, where the next piece of the line
    // starts.
    dc.MoveTo(at.x + rect_.Width() + 1, at.y);
    dc.RestoreObjects();
}

bool TMOImage::DrawMasked(TDC& target, const TRect& r)
{
    // Needs both bitmaps; otherwise the target is left untouched and the caller learns it from
    // false.
    if (!picture_ || !mask_)
        return false;
    ::DrawMasked(target, r, *picture_, *mask_);
    return true;
}

void TMOImage::PublishImage(const std::string& page_path)
{
    const TImageKind kind = Element()->GetImageKind();
    PublishPicture(Element()->GetURL(), page_path, GetView(), kind == ikCustomButton || kind == ikCustomHeading);
}
