#include "reader/read_page.h"

#include <fstream>
#include <string>

#include "reader/parse.h"

void ReadPage(std::istream& stream, std::string_view page_path, TStorageObjectMain& root, TPageView* view)
{
    Parse top(stream, page_path, &root, view);
    top.ReadContent();
}

bool ReadPageFile(std::string_view path, TStorageObjectMain& root, TPageView* view)
{
    std::ifstream file{std::string(path), std::ios::binary};
    if (!file)
        return false;
    ReadPage(file, path, root, view);
    return true;
}
