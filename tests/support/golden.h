// Painting compared with golden pictures kept in the source tree. With VEXU_REBASELINE=1 the
// pictures are written anew; on a difference the actual picture is written beside the expected one
// as <name>-actual.png. Header-only; a test program that uses it links vexu_platform.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bitmap.h"

// folder is relative to the source tree ("tests/drawing/golden"); name has no extension.
inline void ExpectGolden(const TBitmap& actual, const std::string& folder, const std::string& name)
{
    std::string base = std::string(VEXU_SOURCE_DIR) + "/" + folder + "/" + name;
    std::string expectedPath = base + ".png";
    std::string actualPath = base + "-actual.png";
    const char* rebaseline = std::getenv("VEXU_REBASELINE");
    if (rebaseline && std::string(rebaseline) == "1") {
        ASSERT_TRUE(actual.WritePng(expectedPath)) << expectedPath;
        std::remove(actualPath.c_str());
        return;
    }
    TBitmap expected(1, 1);
    bool read = expected.ReadPng(expectedPath);
    if (read && expected == actual) {
        std::remove(actualPath.c_str());
        return;
    }
    actual.WritePng(actualPath);
    ADD_FAILURE() << (read ? "differs from " : "cannot read ") << expectedPath << "; actual picture: " << actualPath
                  << " (VEXU_REBASELINE=1 rewrites the golden pictures)";
}
