// The protection file beside a page: its path, its keys and its owner-only rights.
#include "model/page_protection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/path.h"
#include "platform/profile.h"
#include "tests/support/temp_dir.h"

namespace {

// Keeps only the nine permission bits, so the file type does not disturb a comparison with a value
// such as 0600. If stat fails, the zeroed structure gives 0 and the path is reported.
unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

TEST(PageProtection, FileLiesBesideThePageWithTheExtensionPsw)
{
    // Only the last extension is replaced, so my.page.html keeps its inner dot, and a name without
    // one gets .psw added. An empty path stays empty and does not become a file named .psw.
    EXPECT_EQ(ProtectionFilePath("/site/index.htm"), "/site/index.psw");
    EXPECT_EQ(ProtectionFilePath("/site/index"), "/site/index.psw");
    EXPECT_EQ(ProtectionFilePath("/site/my.page.html"), "/site/my.page.psw");
    // A bare name is a file of the working folder, never of the profile's Windows folder.
    EXPECT_EQ(ProtectionFilePath("index.htm"), CurrentFolder() + "index.psw");
    EXPECT_EQ(ProtectionFilePath(""), "");
}

TEST(PageProtection, WrittenFileIsReadableByItsOwnerOnly)
{
    TempDir dir;
    std::string page = dir.File("page.htm");
    ASSERT_TRUE(WritePageProtection(page, { "Pet?", "Rex" }));
    EXPECT_EQ(ModeOf(dir.File("page.psw")), 0600u);
    TPageProtection read = ReadPageProtection(page);
    EXPECT_EQ(read.question, "Pet?");
    EXPECT_EQ(read.answer, "Rex");
}

TEST(PageProtection, WiderRightsOfAnExistingFileAreNarrowed)
{
    TempDir dir;
    std::string page = dir.File("page.htm");
    std::string file = dir.Write("page.psw", "[Security Data]\nQuestion=Q\nAnswer=A\n");
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    // Reading alone must narrow 0644 to 0600, before anything is written.
    EXPECT_EQ(ReadPageProtection(page).answer, "A");
    EXPECT_EQ(ModeOf(file), 0600u);

    // Widened again, so that this time the write has to narrow the rights.
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    ASSERT_TRUE(WritePageProtection(page, { "Q2", "A2" }));
    // Checked before the next read, which would narrow the rights by itself and hide a write that
    // did not.
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ReadPageProtection(page).question, "Q2");
}

TEST(PageProtection, MissingFileReadsEmptyAndStaysMissing)
{
    TempDir dir;
    std::string page = dir.File("page.htm");
    EXPECT_TRUE(ReadPageProtection(page).IsEmpty());
    EXPECT_FALSE(FileExists(dir.File("page.psw")));
    // Removing a file that is not there counts as success.
    EXPECT_TRUE(RemovePageProtection(page));
}

TEST(PageProtection, ValuesAreReadUpTo259Characters)
{
    TempDir dir;
    std::string page = dir.File("page.htm");
    // The write accepts all 300 characters; the cut to 259 shows when they are read back.
    ASSERT_TRUE(WritePageProtection(page, { std::string(300, 'q'), "a" }));
    EXPECT_EQ(ReadPageProtection(page).question, std::string(259, 'q'));
}

TEST(PageProtection, RemoveDeletesTheFile)
{
    TempDir dir;
    std::string page = dir.File("page.htm");
    // An empty question and answer still make a file, so its presence says nothing about its
    // content.
    ASSERT_TRUE(WritePageProtection(page, {}));
    ASSERT_TRUE(FileExists(dir.File("page.psw")));
    EXPECT_TRUE(RemovePageProtection(page));
    EXPECT_FALSE(FileExists(dir.File("page.psw")));
}

TEST(PageProtection, OnlyPrintableAsciiWithoutQuoteAndHyphenIsKept)
{
    // Dropped characters leave no gap, so tab, CR and LF join the words around them, and "-->"
    // shrinks to ">". In the last case the bytes from 0x7F up go, but the space between them
    // stays, giving "caf ".
    struct {
        std::string in, out;
    } cases[] = {
        { "What is 2+2?", "What is 2+2?" },
        { "`~!@#$%^&*()_+=|';:/.,<>?[]}{ \\", "`~!@#$%^&*()_+=|';:/.,<>?[]}{ \\" },
        { "a\"b", "ab" },
        { "--> <b>x</b> <!--", "> <b>x</b> <!" },
        { "tab\there\r\nline", "tabhereline" },
        { "caf\xE9 \xA0\x7F\x80", "caf " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(FilterProtectionText(c.in), c.out);
    }
}

} // namespace
