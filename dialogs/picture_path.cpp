#include "dialogs/picture_path.h"

#include <algorithm>

#include "model/page_view.h"
#include "platform/path.h"

std::string PicturePath(std::string_view typed, std::string_view folder)
{
    std::string path(typed);
    std::replace(path.begin(), path.end(), '\\', '/');
    // A colon before the first slash is a scheme ("http:") or a drive ("C:").
    const size_t colon = path.find(':');
    if (path.empty() || IsAbsolutePath(path) || (colon != std::string::npos && colon < path.find('/')))
        return path;
    return IsAbsolutePath(folder) ? MakeAbsolute(path, folder) : path;
}

std::string PicturePath(std::string_view typed, TPageView* view)
{
    return PicturePath(typed, view ? PathFolder(view->GetDocPath()) : std::string());
}
