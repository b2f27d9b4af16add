// Entry point of every test program: pins what would make numbers or pixels differ between machines.
#include <cstdlib>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

int main(int argc, char** argv)
{
    // The project's own fonts, whatever the user's fontconfig or FreeType settings say.
    setenv("FONTCONFIG_FILE", VEXU_TEST_FONTCONFIG, 1);
    unsetenv("FREETYPE_PROPERTIES");
    unsetenv("FC_DEBUG");
    // The program's folders live in a private folder of this run, never in the user's home.
    static TempDir home;
    setenv("VEXU_HOME", home.Path().c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
