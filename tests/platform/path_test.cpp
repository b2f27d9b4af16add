/*
 * Checks the path functions, first those that work on text alone, then those that ask the file
 * system. Most tests run a table of cases and name the current one with SCOPED_TRACE. Across the
 * tables a trailing slash marks a folder, names are compared by whole components and with regard
 * to case, and "." and ".." are resolved before paths are compared. The last test changes the
 * process's current folder and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/path.h"
#include "tests/support/temp_dir.h"

TEST(Path, SplitAndJoin)
{
    // The folder keeps its final slash, and the extension starts at the last dot of the last
    // component. So "archive.tar.gz" gives "archive.tar" and ".gz", while the dot in
    // "/home/u.d/readme" belongs to the folder. The name ".." has no extension.
    struct Case { const char* path; const char* folder; const char* name; const char* ext; } cases[] = {
        { "/home/u/Page.HTM", "/home/u/", "Page", ".HTM" },
        { "/home/u/archive.tar.gz", "/home/u/", "archive.tar", ".gz" },
        { "/home/u.d/readme", "/home/u.d/", "readme", "" },
        { "/home/u/", "/home/u/", "", "" },
        { "a.gif", "", "a", ".gif" },
        { "img/a.", "img/", "a", "." },
        { "/", "/", "", "" },
        { "", "", "", "" },
        { "/a/..", "/a/", "..", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TPathParts p = SplitPath(c.path);
        EXPECT_EQ(p.folder, c.folder);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.ext, c.ext);
        EXPECT_EQ(PathFolder(c.path), c.folder);
        EXPECT_EQ(PathExt(c.path), c.ext);
        EXPECT_EQ(PathFileName(c.path), std::string(c.name) + c.ext);
        // Joining the three parts must give back the exact input, including a lone final dot as in
        // "img/a.".
        EXPECT_EQ(JoinPath(p.folder, p.name, p.ext), c.path);
    }
    // JoinPath supplies the slash after the folder and the dot before the extension when they are
    // missing.
    EXPECT_EQ(JoinPath("/data/Bullets", "default", "gif"), "/data/Bullets/default.gif");
    EXPECT_EQ(ReplaceExt("/p/vexu", ".ini"), "/p/vexu.ini");
    EXPECT_EQ(ReplaceExt("/p.d/page.htm", ".txt"), "/p.d/page.txt");
    // An empty extension removes the old one together with its dot.
    EXPECT_EQ(ReplaceExt("page.htm", ""), "page");
    EXPECT_EQ(WithTrailingSlash("/a/b"), "/a/b/");
    EXPECT_EQ(WithTrailingSlash("/a/b//"), "/a/b/");
    // A run of slashes at the end shrinks to one. Empty text stays empty, since adding a slash
    // would turn "no folder" into the root.
    EXPECT_EQ(WithTrailingSlash("//"), "/");
    EXPECT_EQ(WithTrailingSlash(""), "");
}

TEST(Path, NormalizeAndMakeAbsolute)
{
    // A final "." or ".." leaves a folder, so the result ends in a slash. At the root ".." is
    // dropped, but a relative path keeps those it cannot resolve: in "a/../../b" the first cancels
    // "a" and the second stays, giving "../b".
    struct Case { const char* in; const char* out; } cases[] = {
        { "/a//b/./c", "/a/b/c" },
        { "/a/b/../c/", "/a/c/" },
        { "/a/b/..", "/a/" },
        { "/a/b/.", "/a/b/" },
        { "/../../x", "/x" },
        { "/..", "/" },
        { "a/../../b", "../b" },
        { "./a/./b", "a/b" },
        { "A/B", "A/B" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(NormalizePath(c.in), c.out);
    }
    // The base counts as a folder with or without its final slash, and the joined path is
    // normalized. An empty path gives the base itself, and an empty base means the current folder.
    EXPECT_EQ(MakeAbsolute("img/../a.gif", "/site/pages"), "/site/pages/a.gif");
    EXPECT_EQ(MakeAbsolute("/abs/x.gif", "/site/"), "/abs/x.gif");
    EXPECT_EQ(MakeAbsolute("", "/site"), "/site/");
    EXPECT_EQ(MakeAbsolute("x", ""), CurrentFolder() + "x");
    EXPECT_TRUE(IsAbsolutePath("/x"));
    EXPECT_FALSE(IsAbsolutePath("x/y"));
}

TEST(Path, RelativePathByWholeComponents)
{
    // One "../" is written for each component of the starting folder past the common part, then
    // the rest of the target follows. From "/site/pages/" to "/site/img/a.gif" the common part is
    // "/site/", so "pages" costs one "../" and "img/a.gif" is added.
    struct Case { const char* target; const char* from; const char* out; } cases[] = {
        { "/site/img/a.gif", "/site/", "img/a.gif" },
        { "/site/img/a.gif", "/site/pages/", "../img/a.gif" },
        { "/site/a.gif", "/site/pages/deep/", "../../a.gif" },
        { "/site/pages2/a.gif", "/site/pages/", "../pages2/a.gif" },  // a shared prefix is no folder
        { "/site/pages", "/site/pages/", "../pages" },                // a file named like the folder
        { "/site/x.gif", "/site", "x.gif" },
        { "/site/sub/", "/site/", "sub/" },
        { "/Site/a.gif", "/site/", "../Site/a.gif" },                 // case is compared exactly
        { "/other/a.gif", "/site/", "../other/a.gif" },
        { "/site/./img//a.gif", "/site/", "img/a.gif" },              // taken as its normal form
        { "/site/x/../", "/site/a/", "../" },
        { "/", "/site/", "../" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(RelativePath(c.target, c.from), c.out);
        // Resolving the relative path from the same folder must lead back to the target in its
        // normal form.
        EXPECT_EQ(MakeAbsolute(RelativePath(c.target, c.from), c.from), NormalizePath(c.target));
    }
}

TEST(Path, InFolderAndSamePath)
{
    // Both paths are judged after ".." is resolved: "/site/../etc/passwd" becomes "/etc/passwd"
    // and is outside. A folder counts as being in itself.
    struct Case { const char* path; const char* folder; bool in; } cases[] = {
        { "/site/img/a.gif", "/site/", true },
        { "/site/img/a.gif", "/site", true },
        { "/site2/a.gif", "/site/", false },       // "starts with" by whole components only
        { "/x/site/a.gif", "/site/", false },      // never "contains"
        { "/site/../etc/passwd", "/site/", false },
        { "/site/a.gif", "/Site/", false },
        { "/site/", "/site/", true },
        { "/anything", "/", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
        EXPECT_EQ(IsInFolder(c.path, c.folder), c.in);
    }
    EXPECT_TRUE(SamePath("/a/b/../c", "/a//c"));
    // SamePath ignores a final slash, although elsewhere it tells a folder from a file.
    EXPECT_TRUE(SamePath("/a/c/", "/a/c"));
    EXPECT_FALSE(SamePath("/a/c", "/a/C"));
}

TEST(Path, FolderSharedWithABase)
{
    // Sharing needs a common folder below the root: "/usr/a.gif" and "/site/" have only "/" in
    // common, which does not count. "/site/../usr/x/a.gif" resolves to "/usr/x/a.gif" and shares
    // "/usr/x/" with "/usr/x/y/".
    struct Case { const char* a; const char* b; bool shared; } cases[] = {
        { "/site/img/a.gif", "/site/", true },
        { "/site/img/a.gif", "/site/pages/", true },
        { "/site/pages2/a.gif", "/site/pages/", true },  // "/site/": a shared prefix is no folder
        { "/site/pages", "/site/pages/", true },         // "/site/": a file named like the folder
        { "/usr/a.gif", "/site/", false },
        { "/a.gif", "/site/", false },
        { "/site/../usr/x/a.gif", "/usr/x/y/", true },
        { "/Site/a.gif", "/site/", false },              // case is compared exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        EXPECT_EQ(TPathBase(c.b).SharesFolder(c.a), c.shared);
    }
}

TEST(Path, FileSystemQueries)
{
    TempDir dir;
    std::string file = dir.Write("f.txt", "x");
    EXPECT_TRUE(FileExists(file));
    // Each query answers for its own kind, so a file is no folder and a folder is no file.
    EXPECT_FALSE(FolderExists(file));
    EXPECT_TRUE(FolderExists(dir.Path()));
    EXPECT_FALSE(FileExists(dir.Path()));
    EXPECT_FALSE(FileExists(dir.File("missing")));

    EXPECT_TRUE(MakeFolders(dir.File("a/b/c")));
    EXPECT_TRUE(FolderExists(dir.File("a/b/c/")));
    EXPECT_TRUE(MakeFolders(dir.File("a/b/c")));      // already there
    EXPECT_FALSE(MakeFolders(dir.File("f.txt/sub"))); // a file is in the way

    // The current folder belongs to the process, so it is saved here and restored at the end,
    // before TempDir goes out of scope.
    std::string before = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(dir.File("a")));
    // The final slash lets a name be appended directly, as the next lines do.
    EXPECT_EQ(CurrentFolder().back(), '/');
    EXPECT_TRUE(FolderExists(CurrentFolder() + "b"));
    EXPECT_EQ(MakeAbsolute("b/c"), CurrentFolder() + "b/c");
    EXPECT_FALSE(SetCurrentFolder(dir.File("missing")));
    ASSERT_TRUE(SetCurrentFolder(before));
}
