// Test tool: page_roundtrip IN OUT reads the page IN into elements and writes them to OUT, as a
// save would, headless, with the settings of VEXU_HOME. Pictures are looked up beside IN; OUT's
// folder is the page folder written.
#include <fstream>
#include <iostream>
#include <sstream>

#include "model/storage_object_main.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "reader/read_page.h"
#include "settings/app_data.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: page_roundtrip IN OUT\n";
        return 2;
    }
    AppData.Load(ProgramPath());
    TStorageObjectMain root(nullptr);
    if (!ReadPageFile(argv[1], root, nullptr)) {
        std::cerr << "page_roundtrip: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream page;
    int column = 0;
    root.WriteHtml(page, PathFolder(MakeAbsolute(argv[2])), column);
    std::string error;
    if (!page || !WriteFileAtomic(argv[2], page.str(), &error)) {
        std::cerr << "page_roundtrip: cannot write " << argv[2] << ": " << error << '\n';
        return 1;
    }
    return 0;
}
