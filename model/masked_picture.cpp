// Transparent drawing of a picture through its mask.
#include "model/masked_picture.h"

#include "platform/bitmap.h"
#include "platform/dc.h"

void DrawMasked(TDC& target, const TRect& rect, const TBitmap& picture, const TBitmap& mask)
{
    const int w = rect.Width();
    const int h = rect.Height();
    TMemoryDC mask_dc(mask);
    target.StretchBlt(rect.left, rect.top, w, h, mask_dc, 0, 0, mask.Width(), mask.Height(), SRCAND);

    TBitmap inverse(target, w, h);
    TMemoryDC inverse_dc(inverse);
    inverse_dc.StretchBlt(0, 0, w, h, mask_dc, 0, 0, mask.Width(), mask.Height(), NOTSRCCOPY);

    TBitmap opaque(target, w, h);
    TMemoryDC opaque_dc(opaque);
    TMemoryDC picture_dc(picture);
    opaque_dc.StretchBlt(0, 0, w, h, picture_dc, 0, 0, picture.Width(), picture.Height(), SRCCOPY);
    opaque_dc.BitBlt(0, 0, w, h, inverse_dc, 0, 0, SRCAND);

    target.BitBlt(rect.left, rect.top, w, h, opaque_dc, 0, 0, SRCPAINT);
}
