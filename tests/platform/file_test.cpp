/*
 * Checks reading, atomic writing and copying against real files in a temporary folder that each
 * test makes for itself. The contents, the mode bits and the list of names in the folder are read
 * back separately, so a call that reports success but leaves a wrong mode or a stray temporary
 * file is caught. The failing cases matter as much: they must leave the old file and the caller's
 * buffer as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file.h"
#include "tests/support/temp_dir.h"

namespace {

// Keeps the permission bits and drops the file type. When stat fails the result has every bit set,
// which no masked mode can equal, so a missing file fails the comparison.
unsigned ModeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : ~0u;
}

// The names in a folder, to see that no temporary file stays behind.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator gives the names in no fixed order; sorting lets them be compared with a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the mask of the process and puts the old one back at the end of the scope, also when an
// ASSERT leaves the test early.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(umask(mask)) { }
    ~Umask() { umask(old_); }

private:
    mode_t old_;
};

} // namespace

TEST(File, ReadsEveryByteAndRefusesWhatIsNoFile)
{
    TempDir dir;
    // The length is given because the bytes hold a zero, at which a plain literal would end: a,
    // CR, LF, b, 0, c and 0xFF make seven.
    std::string bytes("a\r\nb\0c\xFF", 7);
    std::string path = dir.Write("f.bin", bytes);
    std::string read = "old";
    ASSERT_TRUE(ReadFileBytes(path, read));
    EXPECT_EQ(read, bytes);

    // One buffer goes through all the refusals, so a single check at the end shows that none of
    // them touched it.
    std::string untouched = "keep";
    EXPECT_FALSE(ReadFileBytes(dir.File("missing"), untouched));
    EXPECT_FALSE(ReadFileBytes(dir.Path(), untouched));
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileBytes(dir.File("pipe"), untouched)); // would block for ever
    EXPECT_EQ(untouched, "keep");

    std::string empty = dir.Write("empty", "");
    // An empty file is a success, not a refusal: the old "keep" is cleared.
    ASSERT_TRUE(ReadFileBytes(empty, untouched));
    EXPECT_EQ(untouched, "");
}

TEST(File, AtomicWriteCreatesAndReplaces)
{
    TempDir dir;
    // Fixes the mask so the mode does not depend on who runs the test: 0666 without 022 is 0644.
    Umask mask(022);
    std::string path = dir.File("page.htm");
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path, "first", &error)) << error;
    EXPECT_EQ(ReadAll(path), "first");
    EXPECT_EQ(ModeOf(path), 0644u);

    // A mode the mask would not produce, so it can come only from the file being replaced.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomic(path, std::string(200000, 'x'), &error)) << error;
    EXPECT_EQ(ReadAll(path), std::string(200000, 'x'));
    EXPECT_EQ(ModeOf(path), 0640u); // a replaced file keeps its mode

    std::string secret = dir.File("page.psw");
    // A mode passed in is used for the new file in place of the usual one.
    ASSERT_TRUE(WriteFileAtomic(secret, "q", &error, 0600)) << error;
    EXPECT_EQ(ModeOf(secret), 0600u);
    {
        // Under 077 a new file ends up as 0600. The inner guard returns to 022 when the block
        // closes.
        Umask strict(077);
        ASSERT_TRUE(WriteFileAtomic(dir.File("private"), "p", &error)) << error;
        EXPECT_EQ(ModeOf(dir.File("private")), 0600u);
    }
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> { "page.htm", "page.psw", "private" }));
}

TEST(File, AtomicWriteGoesThroughALink)
{
    TempDir dir;
    std::string real = dir.Write("real.ini", "old");
    std::string link = dir.File("link.ini");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomic(link, "new"));
    // A rename onto the link would put a plain file in its place and leave real.ini old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(real), "new");
}

TEST(File, FailedWriteLeavesNothingBehind)
{
    TempDir dir;
    // The target is a folder with a file in it: the rename fails after the data was written.
    std::string blocked = dir.Write("page.htm/inside", "kept");
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir.File("page.htm"), "new", &error));
    EXPECT_NE(error.find("page.htm"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(blocked), "kept");
    // The data had already been written to a temporary file, which must be gone after the failure.
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> { "page.htm" }));

    error.clear();
    EXPECT_FALSE(WriteFileAtomic(dir.File("missing/page.htm"), "new", &error));
    EXPECT_FALSE(error.empty());
    // A path that ends in a slash names no file; the error argument may be left out.
    EXPECT_FALSE(WriteFileAtomic(dir.Path() + "/", "new"));
}

// A file written through the stream: small and large pieces in turn reach the file whole and in
// order; a writer that gives up or throws leaves the old file as it was and no temporary file.
TEST(File, AtomicWriteFromAStream)
{
    TempDir dir;
    std::string path = dir.Write("page.htm", "old");
    std::string expected;
    ASSERT_TRUE(WriteFileAtomic(path, [&expected](std::ostream& out) {
        for (int i = 0; i < 3000; ++i) {
            // Every hundredth piece is 70000 letters, the others a number and a comma. At i = 99
            // the letter is 'a' + 21, a 'v', so a lost or swapped piece shows in the comparison.
            const std::string piece = i % 100 == 99 ? std::string(70000, char('a' + i % 26)) : std::to_string(i) + ',';
            out << piece;
            expected += piece;
        }
        return true;
    }));
    EXPECT_EQ(ReadAll(path), expected);

    std::string error;
    // Returning false drops the write, although the 100000 bytes went into the stream without
    // trouble.
    EXPECT_FALSE(WriteFileAtomic(path, [](std::ostream& out) { out << std::string(100000, 'n'); return false; }, &error));
    EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
    // The writer's own exception reaches the caller instead of becoming a false result.
    EXPECT_THROW(WriteFileAtomic(path, [](std::ostream& out) -> bool {
        out << "partial";
        throw std::runtime_error("no room");
    }), std::runtime_error);
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string> { "page.htm" }));
}

TEST(File, CopyNeverCopiesAFileOntoItself)
{
    TempDir dir;
    std::string from = dir.Write("a.gif", "GIF89a picture");
    std::string to = dir.File("sub/b.gif");
    std::filesystem::create_directories(dir.File("sub"));
    ASSERT_TRUE(CopyFileSafe(from, to));
    EXPECT_EQ(ReadAll(to), "GIF89a picture");
    // An existing target is overwritten.
    ASSERT_TRUE(CopyFileSafe(dir.Write("c.gif", "other"), to));
    EXPECT_EQ(ReadAll(to), "other");

    ASSERT_EQ(symlink(from.c_str(), dir.File("sym.gif").c_str()), 0);
    ASSERT_EQ(link(from.c_str(), dir.File("hard.gif").c_str()), 0);
    // Four names for one file: the same path, a detour through "..", a symbolic link and a hard
    // link. Comparing the path texts would catch just the first, and opening the target for
    // writing would empty the source.
    for (std::string same : { from, dir.File("sub/../a.gif"), dir.File("sym.gif"), dir.File("hard.gif") }) {
        SCOPED_TRACE(same);
        EXPECT_TRUE(CopyFileSafe(from, same));
        // Both directions count as success and leave the picture whole.
        EXPECT_TRUE(CopyFileSafe(same, from));
        EXPECT_EQ(ReadAll(from), "GIF89a picture");
    }

    EXPECT_FALSE(CopyFileSafe(dir.File("missing.gif"), to));
    // A missing source must be noticed before the target is touched.
    EXPECT_EQ(ReadAll(to), "other");
}
