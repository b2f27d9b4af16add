#include <gtest/gtest.h>

#include <string>

#include "settings/app_data.h"
#include "tests/support/scoped_settings.h"

namespace {

std::string StringOf(int key)
{
    std::string value;
    AppData.GetString(key, value);
    return value;
}

} // namespace

// Whatever a scope changes through the helper, or notes before the code changes it, is what it was
// when first noted once the scope ends, however often it changed in between.
TEST(ScopedSettings, PutsBackTheFirstNotedValues)
{
    AppData.SetInt(AppKey::FileLine, 80);
    AppData.SetInt(AppKey::TabSize, 4);
    AppData.SetString(AppKey::TextEditor, "gedit");
    {
        TScopedSettings settings { { AppKey::FileLine, 10 } };
        EXPECT_EQ(AppData.GetInt(AppKey::FileLine), 10);
        settings.SetInt(AppKey::FileLine, 20);
        settings.Keep(AppKey::TabSize);
        AppData.SetInt(AppKey::TabSize, 7);  // as the code under test would
        settings.SetString(AppKey::TextEditor, "vi");
        settings.SetString(AppKey::TextEditor, "ed");
        EXPECT_EQ(StringOf(AppKey::TextEditor), "ed");
    }
    EXPECT_EQ(AppData.GetInt(AppKey::FileLine), 80);
    EXPECT_EQ(AppData.GetInt(AppKey::TabSize), 4);
    EXPECT_EQ(StringOf(AppKey::TextEditor), "gedit");
}
