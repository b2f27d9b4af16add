// Test tool: page_roundtrip IN OUT reads the page IN into elements and writes them to OUT, as Save
// As would, headless, with the settings of VEXU_HOME. Pictures are looked up beside IN; the page
// is written for OUT's folder.
#include <iostream>

#include "platform/message_box.h"
#include "tests/tools/tool_view.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: page_roundtrip IN OUT\n";
        return 2;
    }
    const std::string in = MakeAbsolute(argv[1]);
    const std::string out = MakeAbsolute(argv[2]);
    TProgramState state;
    TToolPage page(in);
    if (!OpenPage("page_roundtrip", page))
        return 1;
    page.document.SetDocPath(out);
    if (page.view.SaveDocument() != IDYES) {
        std::cerr << "page_roundtrip: cannot write " << out << '\n';
        return 1;
    }
    return 0;
}
