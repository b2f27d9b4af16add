// The program's built-in pictures, embedded in the program as pixel art.
#pragma once

#include <memory>

#include "platform/bitmap.h"

// The stand-in picture shown for an image when no placeholder file can be read (32 by 32 pixels),
// and its transparency mask (white where the picture is transparent, black where it is opaque).
inline constexpr int StandInPictureId = 6501;
inline constexpr int StandInMaskId = 22;

// The picture with the id, made at its first use and shared by every caller from then on (no one
// changes it); null for an id without a picture.
std::shared_ptr<const TBitmap> LoadBitmapResource(int id);
