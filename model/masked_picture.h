// Transparent drawing of a picture through its mask (white where the picture is transparent,
// black where it is opaque), as the image, rule and bullet screen objects draw their pictures.
#pragma once

#include "platform/geometry.h"

class TBitmap;
class TDC;

// Stretches the whole picture and mask onto the rectangle of target: the mask is ANDed onto the
// target (opaque parts turn black), the picture with its transparent parts turned black is ORed
// onto it. The target's pixels under transparent parts stay as they were. Only the part within the
// target's clip box is drawn, and no bitmap larger than that part is made.
void DrawMasked(TDC& target, const TRect& rect, const TBitmap& picture, const TBitmap& mask);
