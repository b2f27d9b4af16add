// The path of a picture file that a person typed into a property dialog, as the page holds it:
// local pictures are held as absolute paths, so a relative name is taken from a folder (the
// page's, or the one the picture choosers start in).
#pragma once

#include <string>
#include <string_view>

class TPageView;

// Backslashes become "/"; a relative local path is joined to the folder (ending with "/") and
// made normal. A URL with a scheme, an absolute path and an old page's drive path stay as they
// are, and so does a relative path when the folder is not absolute.
std::string PicturePath(std::string_view typed, std::string_view folder);
// The same, from the folder of the view's page (none while the page has no file).
std::string PicturePath(std::string_view typed, TPageView* view);
