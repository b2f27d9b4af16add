/*
 * Checks the Latin-1 entity table both ways: from a byte to the reference written for it, and from
 * a name back to its byte.
 */
#include <gtest/gtest.h>

#include "model/html_entities.h"

TEST(HtmlEntities, WriterReferencesOfTheLatin1Table)
{
    // Bytes 215 and 247 lie among the named letters yet get numeric references; 160 gets none.
    struct Case { int byte; const char* reference; } cases[] = {
        { 160, "" }, { 161, "&#161;" }, { 191, "&#191;" }, { 192, "&Agrave;" }, { 198, "&AElig;" },
        { 208, "&ETH;" }, { 214, "&Ouml;" }, { 215, "&#215;" }, { 216, "&Oslash;" }, { 222, "&THORN;" },
        { 223, "&szlig;" }, { 230, "&aelig;" }, { 233, "&eacute;" }, { 240, "&eth;" }, { 247, "&#247;" },
        { 255, "&yuml;" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(Latin1EntityReference(uint8_t(c.byte)), c.reference);
    }
}

TEST(HtmlEntities, NamesMapBackToTheirBytesWithCaseCounting)
{
    for (int b = 192; b < 256; ++b) {
        auto name = Latin1EntityName(uint8_t(b));
        if (!name.empty()) {
            EXPECT_EQ(Latin1EntityByte(name), b) << name;
        }
    }
    // Only exact case matches, and 0 means no such name.
    EXPECT_EQ(Latin1EntityByte("EACUTE"), 0);
    EXPECT_EQ(Latin1EntityByte("nbsp"), 0);
}
