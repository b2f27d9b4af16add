// Prints the widths and metrics of a few fonts, so a test can compare them under another
// environment (fontconfig file, FreeType properties) than its own.
#include <cstdio>

#include "tests/drawing/font_dump.h"

int main()
{
    std::fputs(DumpFonts().c_str(), stdout);
    return 0;
}
