/*
 * Checks reading and writing of INI files. Reads are run against a sample full of irregular lines;
 * writes are checked by comparing the whole file afterwards, so a change to unrelated lines would
 * show. Functions take the file with each call, and TProfile binds a section and a file once.
 * Lookups ignore case and use the first match, and edits are made in a way that keeps this rule
 * true.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "tests/support/temp_dir.h"

namespace {

// Line ends of every kind, stray and malformed lines, quotes, duplicates.
const char kSample[] =
    "stray=before any section\r\n"
    "; a comment\r\n"
    "[Font Data]\r\n"
    "  font size = -16  \r\n"
    "prop font name=\"Times New Roman\"\r\n"
    "fixed font name = \"Courier New\r"
    "malformed line\r"
    "=no key\n"
    "  ; indented=comment\n"
    "Dup=first\n"
    "DUP=second\n"
    "[ Preferences ]  trailing words\n"
    "Empty=\n"
    "Number=12ab\n"
    "Letters=ab\n"
    "Plus=+7\n"
    "Minus=-3\n"
    "Huge=99999999999\n"
    "Tiny=-99999999999\n"
    "Sign=-\n"
    "Inner=a = b\n"
    "Quotes=\"\"\n"
    "Single='x'\n"
    "[broken\n"
    "After Broken=still Preferences\n"
    "[Font Data]\n"
    "font size=-99\n"
    "Only Here=second section\n";

// Each test gets its own folder, and the INI file does not exist until the test writes it. The
// folder must be declared before the path, whose initializer uses it.
class Profile : public testing::Test {
protected:
    TempDir dir;
    std::string file = dir.File("vexu.ini");
};

} // namespace

TEST_F(Profile, ReadsAsWindowsDoes)
{
    dir.Write("vexu.ini", kSample);
    // The sample ends its lines with "\r\n", a lone "\r" or "\n", and each counts as one line end.
    // The header "[ Preferences ]  trailing words" is read up to its bracket and trimmed, while
    // "[broken" opens no section, so the key after it still belongs to Preferences. Names passed
    // by the caller are trimmed too. One matching pair of double quotes is taken off a value;
    // single quotes stay.
    struct Case { const char* section; const char* key; const char* value; } cases[] = {
        { "Font Data", "font size", "-16" },               // trimmed; the first section wins
        { "FONT DATA", "Font Size", "-16" },               // names without regard to case
        { "font data", "prop font name", "Times New Roman" },
        { "Font Data", "fixed font name", "\"Courier New" }, // unmatched quote stays
        { "Font Data", "dup", "first" },                   // the first of duplicate keys
        { "Font Data", "stray", "(default)" },             // lines before the first section
        { "Font Data", "malformed line", "(default)" },
        { "Font Data", "indented", "(default)" },
        { "Font Data", "Only Here", "(default)" },         // in the later duplicate section
        { "Preferences", "Empty", "" },
        { "Preferences", "Inner", "a = b" },
        { "Preferences", "Quotes", "" },
        { "Preferences", "Single", "'x'" },
        { "Preferences", "After Broken", "still Preferences" },
        { " Preferences ", " Number ", "12ab" },
        { "Missing", "font size", "(default)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ProfileGetString(file, c.section, c.key, "(default)"), c.value);
    }

    // Reading stops at the first character that does not fit, so "12ab" is 12 and "ab" is 0. The
    // default of 42 is used when the key is missing or its value is empty, not when the text is no
    // number. Values too large for an int are held at its limits.
    struct IntCase { const char* key; int value; } ints[] = {
        { "Number", 12 }, { "Letters", 0 }, { "Plus", 7 }, { "Minus", -3 }, { "Sign", 0 },
        { "Empty", 42 }, { "Missing", 42 }, { "Huge", 2147483647 }, { "Tiny", -2147483647 - 1 },
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ProfileGetInt(file, "preferences", c.key, 42), c.value);
    }

    // The last argument limits the characters returned, with none set aside for a terminator: 5
    // gives "Times". The limit cuts the default as well, and 0 gives an empty string.
    EXPECT_EQ(ProfileGetString(file, "Font Data", "prop font name", "", 5), "Times");
    EXPECT_EQ(ProfileGetString(file, "Font Data", "nothing", "a long default", 6), "a long");
    EXPECT_EQ(ProfileGetString(file, "Font Data", "font size", "", 0), "");
}

TEST_F(Profile, MissingFileGivesDefaultsAndIsMadeOnFirstWrite)
{
    EXPECT_EQ(ProfileGetString(file, "Colors", "Background", "C0C0C0"), "C0C0C0");
    EXPECT_EQ(ProfileGetInt(file, "Window Data", "size x", 650), 650);
    EXPECT_FALSE(FileExists(file));
    // Deleting from a file that does not exist succeeds, since the key is already absent, and it
    // must not create the file.
    EXPECT_TRUE(ProfileDeleteKey(file, "Colors", "Background"));
    EXPECT_FALSE(FileExists(file));

    EXPECT_TRUE(ProfileWriteString(file, "Colors", "Background", "FFFFFF"));
    EXPECT_TRUE(ProfileWriteInt(file, "Window Data", "size x", -5));
    // A new section is set off from the text before it by one blank line; the first one in a new
    // file has none.
    EXPECT_EQ(ReadAll(file), "[Colors]\nBackground=FFFFFF\n\n[Window Data]\nsize x=-5\n");
    EXPECT_EQ(ProfileGetInt(file, "window data", "SIZE X", 0), -5);
}

TEST_F(Profile, WriteKeepsEverythingElseInItsPlace)
{
    // The mixed line ends are part of the test: the first write turns each of them into "\n".
    dir.Write("vexu.ini",
              "; settings\r\n"
              "[Font Data]\r\n"
              "Font Size=-16\r\n"
              "junk line\r\n"
              "font size=-20\r\n"
              "\r\n"
              "[Colors]\r"
              "Text=000000\r"
              "; kept comment\r");
    // The value changes on the line "Font Size=-16". The later duplicate stays at -20, which does
    // no harm because reads stop at the first.
    EXPECT_TRUE(ProfileWriteInt(file, "font data", "font size", -13));  // first occurrence, its spelling
    EXPECT_TRUE(ProfileWriteString(file, "FONT DATA", "prop font name", "Arial")); // before the blank line
    // A comment line counts as content of its section, so Link lands after "; kept comment".
    EXPECT_TRUE(ProfileWriteString(file, "Colors", "Link", "0000FF"));
    // Quotes are written as given and come off only when the value is read, as the check at the
    // end shows.
    EXPECT_TRUE(ProfileWriteString(file, "colors", "TEXT", "\"112233\""));
    EXPECT_TRUE(ProfileWriteString(file, "LISTS", "Bullit", "NONE"));
    EXPECT_EQ(ReadAll(file),
              "; settings\n"
              "[Font Data]\n"
              "Font Size=-13\n"
              "junk line\n"
              "font size=-20\n"
              "prop font name=Arial\n"
              "\n"
              "[Colors]\n"
              "Text=\"112233\"\n"
              "; kept comment\n"
              "Link=0000FF\n"
              "\n"
              "[LISTS]\n"
              "Bullit=NONE\n");
    EXPECT_EQ(ProfileGetString(file, "Colors", "Text"), "112233");
    EXPECT_EQ(ProfileGetInt(file, "Font Data", "font size", 0), -13);
}

TEST_F(Profile, DeletesKeysAndSections)
{
    // Deleting x from "a" must remove x=1 and X=3 in [A] and also x=5 in [a]. If just the first
    // went, the next read would bring up the one behind it.
    dir.Write("vexu.ini", "[A]\nx=1\ny=2\nX=3\n[B]\nz=4\n[a]\nx=5\nw=6\n");
    EXPECT_TRUE(ProfileDeleteKey(file, "a", "X"));
    EXPECT_EQ(ReadAll(file), "[A]\ny=2\n[B]\nz=4\n[a]\nw=6\n");
    EXPECT_EQ(ProfileGetString(file, "A", "x", "gone"), "gone");
    // Likewise both [A] and [a] go, or the second would take the first one's place.
    EXPECT_TRUE(ProfileDeleteSection(file, "A"));
    EXPECT_EQ(ReadAll(file), "[B]\nz=4\n");
    EXPECT_TRUE(ProfileDeleteSection(file, "Missing"));
    EXPECT_EQ(ReadAll(file), "[B]\nz=4\n");
}

TEST_F(Profile, RefusesWritesThatWouldReadBackAsSomethingElse)
{
    dir.Write("vexu.ini", "[A]\nx=1\n");
    // A line break in a value would start a new line, here even a new section.
    EXPECT_FALSE(ProfileWriteString(file, "A", "x", "1\n[Injected]\nk=v"));
    EXPECT_FALSE(ProfileWriteString(file, "A", "x", "1\rk=v"));
    // Read back, the line "a=b=v" would be key "a" with value "b=v", and a key starting with ";"
    // would be a comment.
    EXPECT_FALSE(ProfileWriteString(file, "A", "a=b", "v"));
    EXPECT_FALSE(ProfileWriteString(file, "A", ";x", "v"));
    EXPECT_FALSE(ProfileWriteString(file, "A", "", "v"));
    // The header would end at the first bracket and name section "A".
    EXPECT_FALSE(ProfileWriteString(file, "A]x", "k", "v"));
    EXPECT_FALSE(ProfileWriteString(file, "A\nB", "k", "v"));
    EXPECT_EQ(ReadAll(file), "[A]\nx=1\n");

    // A file that is there but cannot be read is never replaced.
    std::string pipe = dir.File("pipe.ini");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a hang
    // would also mean failure.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ProfileWriteString(pipe, "A", "x", "1"));
    struct stat st;
    // Replacing the path with a regular file would show in its type.
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // Nor is a file in a folder that does not exist made.
    EXPECT_FALSE(ProfileWriteString(dir.File("none/x.ini"), "A", "x", "1"));
}

TEST_F(Profile, SeesChangesMadeByOthers)
{
    EXPECT_TRUE(ProfileWriteString(file, "A", "x", "1"));
    EXPECT_EQ(ProfileGetString(file, "A", "x"), "1");
    // The file is changed behind the profile functions. The next read must return the new text,
    // and the next write must build on it, or "changed" would be lost.
    dir.Write("vexu.ini", "[A]\nx=changed\n");
    EXPECT_EQ(ProfileGetString(file, "A", "x"), "changed");
    EXPECT_TRUE(ProfileWriteString(file, "A", "y", "2"));
    EXPECT_EQ(ReadAll(file), "[A]\nx=changed\ny=2\n");
    std::filesystem::remove(file);
    EXPECT_EQ(ProfileGetString(file, "A", "x", "none"), "none");
}

TEST_F(Profile, BareNamesLiveInTheWindowsFolder)
{
    // Writing creates the file but not its folder, so the folder has to be made first.
    ASSERT_TRUE(MakeFolders(WindowsFolder()));
    EXPECT_EQ(ProfilePath("bmp.ini"), WindowsFolder() + "bmp.ini");
    // A name that already has a folder is left as it is.
    EXPECT_EQ(ProfilePath(file), file);
    EXPECT_TRUE(ProfileWriteInt("bmp.ini", "Splash Screen", "Time", 3));
    EXPECT_EQ(ReadAll(WindowsFolder() + "bmp.ini"), "[Splash Screen]\nTime=3\n");

    TProfile profile("Splash Screen", "bmp.ini");
    EXPECT_EQ(profile.GetInt("time"), 3);
    EXPECT_TRUE(profile.WriteString("File", "splash.bmp"));
    // The key is found without regard to case, and the limit of 4 cuts "splash.bmp" to "spla".
    EXPECT_EQ(profile.GetString("FILE", "", 4), "spla");
    EXPECT_EQ(profile.GetInt("Missing", 7), 7);
    // This file lies outside the fixture's TempDir, so it has to be removed by hand.
    std::filesystem::remove(WindowsFolder() + "bmp.ini");
}
