// The path and title of a file document.
#include "platform/file_document.h"

#include "platform/path.h"

void TFileDocument::SetDocPath(std::string path)
{
    path_ = std::move(path);
    if (!path_.empty())
        title_ = PathFileName(path_);
}
