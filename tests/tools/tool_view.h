// What the headless test tools share: a view of one page with a real page root, the settings of
// VEXU_HOME, and opening a page file as the editor does (".txt" through the plain-text import).
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "model/storage_object_main.h"
#include "platform/charset.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "reader/read_page.h"
#include "reader/text_import.h"
#include "settings/app_data.h"
#include "tests/support/test_page.h"

// The headless view, holding the page root that the program's view would hold.
class TToolView : public TTestView {
public:
    TToolView(int width, int height) : TTestView(nullptr, width, height), page(this) { }

    TSOLayout* GetRoot() override { return &page; }
    TSOLayout* GetInsertionContainer() override { return page.GetActiveLayout(); }
    TSOLayout* GetCurrentList() override { return page.GetActiveLayout(); }

    TStorageObjectMain page;
};

// The tool's settings: those of VEXU_HOME, or the defaults where it has none. Loading them moves
// the working folder, so paths given on the command line are made absolute first.
inline void LoadToolSettings() { AppData.Load(ProgramPath()); }

// Reads the file at path (absolute) into the view's page; false, with a message on the error
// stream, when it is no file that can be read.
inline bool OpenPage(const char* tool, const std::string& path, TToolView& view)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        std::cerr << tool << ": cannot read " << path << ": not a readable file\n";
        return false;
    }
    view.doc_path = path;
    std::istringstream in(bytes);
    if (EndsWithNoCase(path, ".txt"))
        ImportText(in, path, view.page, &view);
    else
        ReadPage(in, path, view.page, &view);
    return true;
}
