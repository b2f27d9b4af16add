// GIF files written with giflib (outside/gif_writer.cpp), for pictures converted when a page is saved.
#pragma once

#include <string>

#include "outside/imaging.h"

// Encodes the bitmap as a GIF89a file. Pixels less than half opaque become the transparent colour
// (keeping the RGB of the first of them as its palette entry); the others keep their exact colours
// when there are at most 256 of them (255 beside a transparent colour), else they are mapped onto
// a palette chosen for the picture (outside/color_quantizer.h). False, with bytes cleared, when
// the bitmap is empty, too large or inconsistent, or giflib fails.
bool EncodeGif(const ImgDib& dib, std::string& bytes);
