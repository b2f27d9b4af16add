// Validate Links over a whole page, as the view's command runs it.
#pragma once

#include <string_view>

class TPageView;

// Clears the view's link-warning flag, collects the target names of the whole page, and only
// then checks every link against them: each invalid link asks under "Link Warning" (and raises
// the flag), and Cancel stops the check. When no link was reported it says "All links OK!" for
// the document named title and answers true.
bool ValidatePageLinks(TPageView& view, std::string_view title);
