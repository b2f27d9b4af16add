// Test tool: page_roundtrip IN OUT reads the page IN into elements and writes them to OUT, as Save
// As would, headless, with the settings of VEXU_HOME. Pictures are looked up beside IN; the page
// is written for OUT's folder.
#include <iostream>
#include <sstream>

#include "tests/tools/tool_view.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: page_roundtrip IN OUT\n";
        return 2;
    }
    const std::string in = MakeAbsolute(argv[1]);
    const std::string out = MakeAbsolute(argv[2]);
    LoadToolSettings();
    TToolView view(640, 480);
    if (!OpenPage("page_roundtrip", in, view))
        return 1;
    view.doc_path = out;
    std::ostringstream page;
    int column = 0;
    const bool written = view.page.WriteHtml(page, PathFolder(out), column) >= 0;
    std::string error = "the page could not be written";
    if (!written || !WriteFileAtomic(out, page.str(), &error)) {
        std::cerr << "page_roundtrip: cannot write " << out << ": " << error << '\n';
        return 1;
    }
    return 0;
}
