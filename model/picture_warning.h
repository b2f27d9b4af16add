// The warning shown when a picture of the page cannot be shown and a placeholder takes its place.
#pragma once

#include <string_view>

class TPageView;

// For a load that ended with the "Empty Image" or "Unknown Image" placeholder (status 4 or 5 of
// CMyImage), tells the user under "Warning!" that the file could not be opened (no name, or no
// such file) or is no picture (a file that does not decode) and that the thing named (such as
// "image" or "fancy rule") will be represented by a stand in.
// Nothing while QuietLoading is set, without a view, or for any other status.
void ShowPictureWarning(TPageView* view, int status, std::string_view path, std::string_view what);
