// Transparent drawing of a picture through its mask.
#include "model/masked_picture.h"

#include "platform/bitmap.h"
#include "platform/dc.h"

namespace {

constexpr uint32_t DestAndNotSource = 0x00220326;  // D & ~S

} // namespace

void DrawMasked(TDC& target, const TRect& rect, const TBitmap& picture, const TBitmap& mask)
{
    // Only the part the target can show is drawn, and the scratch bitmap covers just that part:
    // the stretch is placed where the whole rectangle would lie, so each pixel of the part takes
    // the source pixel it takes in the whole.
    const TRect part = rect & target.GetClipBox();
    if (part.IsEmpty())
        return;
    const int w = rect.Width();
    const int h = rect.Height();
    TMemoryDC mask_dc(mask);
    target.StretchBlt(rect.left, rect.top, w, h, mask_dc, 0, 0, mask.Width(), mask.Height(), SRCAND);

    TBitmap opaque(target, part.Width(), part.Height());
    TMemoryDC opaque_dc(opaque);
    TMemoryDC picture_dc(picture);
    const int x = rect.left - part.left;
    const int y = rect.top - part.top;
    opaque_dc.StretchBlt(x, y, w, h, picture_dc, 0, 0, picture.Width(), picture.Height(), SRCCOPY);
    // The picture's transparent parts turn black.
    opaque_dc.StretchBlt(x, y, w, h, mask_dc, 0, 0, mask.Width(), mask.Height(), DestAndNotSource);

    target.BitBlt(part.left, part.top, part.Width(), part.Height(), opaque_dc, 0, 0, SRCPAINT);
}
