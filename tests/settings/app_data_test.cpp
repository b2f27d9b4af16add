/*
 * Checks how the settings object moves values between memory, the ini file and the process's
 * working folder. A typical test prepares the file, calls Load with the program path, reads or
 * sets values by numeric key, calls Save, and then looks at the file directly or loads it into a
 * second object. Load has to come first, because it finds the ini file and fills in the defaults.
 * The getters for strings and colours leave their argument alone when a key has no such value, and
 * the helpers here use that to tell "no value" from an empty one.
 */
#include "settings/app_data.h"

#include <gtest/gtest.h>

#include "platform/path.h"
#include "platform/profile.h"
#include "tests/support/temp_dir.h"

namespace {

// A program folder of its own below a private data root; the working folder is put back after
// each test because Load and Save change it.
class AppDataTest : public testing::Test {
protected:
    // The members are ready before this body runs, so root_ can be used. Only the program folder
    // is made; a test that needs another folder makes it itself.
    AppDataTest()
    {
        MakeFolders(root_ + "program");
    }
    // The body runs before the members are destroyed, so the process has left the private folders
    // by the time dir_ goes.
    ~AppDataTest() override { SetCurrentFolder(saved_cwd_); }

    // Writes the settings file by hand.
    void WriteIni(const std::string& text) { dir_.Write("program/vexu.ini", text); }
    // Reads the file past TAppData, so a mistake shared by Load and Save cannot hide. A missing
    // key comes back as a text that no test expects.
    std::string Written(const std::string& section, const std::string& key)
    {
        return ProfileGetString(ini_, section, key, "<absent>", 1000);
    }

    // The order of these members matters: they are initialised from top to bottom, and root_ needs
    // dir_, while program_ and ini_ need root_.
    TempDir dir_;
    // Taken while the fixture is built, before a test can call Load and move the process
    // elsewhere.
    std::string saved_cwd_ = CurrentFolder();
    std::string root_ = dir_.Path() + "/";
    // The program's path without an extension, as Load takes it; the ini file is expected beside
    // it under the same name.
    std::string program_ = root_ + "program/vexu";
    std::string ini_ = root_ + "program/vexu.ini";
};

// Gives back the marker if GetString did not touch the value, which sets a key without a string
// apart from one whose string is empty.
std::string Str(const TAppData& data, int key)
{
    std::string value = "<unchanged>";
    data.GetString(key, value);
    return value;
}

// Works like Str, with the colour (1, 2, 3) as the marker, so no test should use that colour as a
// real value.
TColor Color(const TAppData& data, int key)
{
    TColor color(1, 2, 3);
    data.GetColor(key, color);
    return color;
}

struct IntDefault {
    int key;
    int value;
};
// Every integer key with its default.
constexpr IntDefault kIntDefaults[] = { { 1, -16 }, { 4, 0 }, { 5, 0 }, { 6, 650 }, { 7, 400 }, { 39, -1 },
    { 40, -1 }, { 14, 1 }, { 15, 1 }, { 16, 0 }, { 20, 1 }, { 21, 15 }, { 22, 15 }, { 23, 15 }, { 24, 15 },
    { 25, 1 }, { 26, 1 }, { 27, 15 }, { 28, 1 }, { 57, 1 }, { 29, 1 }, { 30, 80 }, { 31, 8 }, { 32, 1 },
    { 33, 1 }, { 41, 20 }, { 42, 0 }, { 43, 1 }, { 44, 1 }, { 45, 1 }, { 50, 1 }, { 49, 0 }, { 51, 12 },
    { 54, 1 }, { 58, 0 }, { 66, 0 }, { 68, 1 }, { 69, 3 }, { 74, 25 }, { 93, 15 }, { 308, 25 }, { 309, 50 },
    { 310, 90 }, { 311, 300 }, { 67, 0 }, { 99, 0 }, { 98, 0 }, { 1001, 0 }, { 1003, 2 }, { 100, 1 },
    { 101, 1 }, { 102, 3 }, { 103, 1 }, { 104, 1 }, { 105, 1 }, { 200, 1 }, { 201, 100 }, { 202, 1 },
    { 203, 4 }, { 300, 2 }, { 301, 2 }, { 302, 100 }, { 304, 1 }, { 303, 1 }, { 305, 1 }, { 306, 0 },
    { 307, 1 }, { 400, 0 }, { 401, 1 }, { 402, 1 }, { 403, 0 }, { 404, 5 }, { 405, 3 }, { 501, 2 } };

// Without Load the defaults are not in place: integers read 0 even where the table says otherwise,
// and strings are not handed out at all. The colour getter does answer, with a default-built
// colour and not the marker.
TEST_F(AppDataTest, EmptyObjectHoldsZerosAndNoStrings)
{
    TAppData data;
    for (const IntDefault& row : kIntDefaults)
        EXPECT_EQ(data.GetInt(row.key), 0) << row.key;
    EXPECT_EQ(Str(data, AppKey::TextEditor), "<unchanged>");
    EXPECT_EQ(Color(data, AppKey::BackgroundColor), TColor());
}

// No ini file has been written here, so what is read comes from the defaults. An absent file must
// not be an error, as that is the state of a first start.
TEST_F(AppDataTest, MissingFileGivesTheDefaults)
{
    TAppData data;
    data.Load(program_);
    EXPECT_EQ(data.IniPath(), ini_);
    for (const IntDefault& row : kIntDefaults) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(data.GetInt(row.key), row.value);
    }

    // The folder defaults lie beside the program folder, not in it, and end in a slash. Key 90
    // holds the folder that was current when Load was called, which is why it equals saved_cwd_.
    // The last four rows are keys without a string and must leave the marker.
    struct {
        int key;
        std::string value;
    } strings[] = { { 2, "Courier New" }, { 3, "Times New Roman" }, { 17, "\n\n" }, { 18, "" },
        { 19, "NOTEPAD.EXE" }, { 56, "" }, { 70, "#####" }, { 1002, "#####" }, { 71, "#####" }, { 72, "#####" },
        { 95, "" }, { 96, "" }, { 97, "" }, { 500, "" }, { 502, "" }, { 406, root_ + "Bullets/default.gif" },
        { 75, root_ + "Template/" }, { 76, root_ + "Forms/" }, { 77, root_ + "Publish/" },
        { 78, root_ + "Publish/" }, { 79, root_ + "Backgrnd/" }, { 80, root_ + "Rules/" },
        { 81, root_ + "Bullets/" }, { 82, root_ + "Buttons/" }, { 83, root_ + "Headings/" },
        { 84, root_ + "Clipart/" }, { 90, saved_cwd_ }, { 91, root_ + "program/" }, { 92, root_ },
        // keys without a value
        { 52, "<unchanged>" }, { 53, "<unchanged>" }, { 1, "<unchanged>" }, { 4711, "<unchanged>" } };
    for (const auto& row : strings) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(Str(data, row.key), row.value);
    }

    // The last row is an integer key, so the marker colour must come back.
    struct {
        int key;
        TColor value;
    } colors[] = { { 8, TColor(192, 192, 192) }, { 9, TColor(0, 0, 0) }, { 10, TColor(0, 0, 255) },
        { 11, TColor(255, 0, 0) }, { 12, TColor(255, 0, 0) }, { 13, TColor(255, 0, 0) },
        { 55, TColor(255, 0, 255) }, { 14, TColor(1, 2, 3) } };
    for (const auto& row : colors) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(Color(data, row.key), row.value);
    }

    // Each of these keys hands out a pointer to sixteen colours. Key 13 has a colour of its own as
    // well, so the same number works in both getters.
    for (int key : { 59, 60, 61, 62, 63, 64, 13 }) {
        TColor* custom = nullptr;
        data.GetCustomColors(key, custom);
        ASSERT_NE(custom, nullptr) << key;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(custom[i], TColor()) << key << " " << i;
    }
}

// Pairs a word in the file with the number held and the word written back. A word that is not
// known does not fail but falls to one value of its group: "disc" gives 0 and is saved as CIRCLE,
// "whatever" gives 2 and is saved as CERN. After a save the file therefore holds the program's
// spelling and not the user's.
TEST_F(AppDataTest, EnumeratedWordsReadWithoutCaseAndAreWrittenInTheirForm)
{
    struct {
        const char* section;
        const char* name;
        int key;
        const char* word;
        int value;
        const char* written;
    } cases[] = {
        { "LISTS", "Bullit", 400, "none", 7, "NONE" },
        { "LISTS", "Bullit", 400, "Square", 1, "SQUARE" },
        { "LISTS", "Bullit", 400, "ALPHABETIC", 2, "ALPHABETIC" },
        { "LISTS", "Bullit", 400, "roman", 3, "ROMAN" },
        { "LISTS", "Bullit", 400, "arabic", 4, "ARABIC" },
        { "LISTS", "Bullit", 400, "fancy", 5, "FANCY" },
        { "LISTS", "Bullit", 400, "custom", 6, "CUSTOM" },
        { "LISTS", "Bullit", 400, "disc", 0, "CIRCLE" },
        { "Preferences", "Table Sizing", 1003, "microsoft", 3, "MICROSOFT" },
        { "Preferences", "Table Sizing", 1003, "NETSCAPE", 1, "Netscape" },
        { "Preferences", "Table Sizing", 1003, "whatever", 2, "CERN" },
        { "IMAGES", "Alignment", 102, "top", 1, "TOP" },
        { "IMAGES", "Alignment", 102, "Middle", 2, "MIDDLE" },
        { "IMAGES", "Alignment", 102, "left", 3, "BOTTOM" },
        { "RULES", "Fill", 202, "solid", 2, "SOLID" },
        { "RULES", "Fill", 202, "dotted", 1, "ENGRAVED" },
        { "RULES", "Alignment", 203, "center", 10, "CENTER" },
        { "RULES", "Alignment", 203, "Right", 5, "RIGHT" },
        { "RULES", "Alignment", 203, "middle", 4, "LEFT" },
        { "TABLES", "Row Width Type", 304, "percent", 2, "PERCENT" },
        { "TABLES", "Row Width Type", 304, "pixels", 1, "NUMERIC" },
        { "FORMS", "Method", 501, "get", 1, "GET" },
        { "FORMS", "Method", 501, "put", 2, "POST" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.name) + "=" + row.word);
        // Changes one key and leaves the rest of the file as the previous round's Save wrote it.
        // The new object below makes sure that the value comes from the file and not from an
        // earlier row.
        ASSERT_TRUE(ProfileWriteString(ini_, row.section, row.name, row.word));
        TAppData data;
        data.Load(program_);
        EXPECT_EQ(data.GetInt(row.key), row.value);
        ASSERT_TRUE(data.Save());
        EXPECT_EQ(Written(row.section, row.name), row.written);
    }
}

// These numbers have no word of their own, yet Save has to write some word. It takes the group's
// fallback, so 42 ends up as CIRCLE and the number itself is not in the file.
TEST_F(AppDataTest, EnumeratedNumbersWithoutAWordAreWrittenAsTheOtherWord)
{
    TAppData data;
    data.Load(program_);
    data.SetInt(AppKey::ListBullet, 42);
    data.SetInt(AppKey::TableSizing, 0);
    data.SetInt(AppKey::RuleAlignment, 3);
    ASSERT_TRUE(data.Save());
    EXPECT_EQ(Written("LISTS", "Bullit"), "CIRCLE");
    EXPECT_EQ(Written("Preferences", "Table Sizing"), "CERN");
    EXPECT_EQ(Written("RULES", "Alignment"), "LEFT");
}

// Follows a separator from the file into memory and back. Escapes are read in either case and
// written in capitals, so \s\S becomes two blanks and is saved as \S\S. Unknown escapes and a lone
// backslash at the end stay as they are, and an empty entry gives the default of two line feeds.
TEST_F(AppDataTest, ParagraphBreakEscapes)
{
    // The literals double their backslashes. The seventh row is the file text \\N, three
    // characters: the first backslash does not escape the second, so it stays, and \N after it
    // becomes a line feed.
    struct {
        std::string file;
        std::string held;
        std::string written;
    } cases[] = {
        { "\\N\\N", "\n\n", "\\N\\N" },
        { "\\s\\S", "  ", "\\S\\S" },
        { "\\Q", "\\Q", "\\Q" },
        { "", "\n\n", "\\N\\N" },
        { "\\a\\b\\f\\r\\t\\v", "\a\b\f\r\t\v", "\\A\\B\\F\\R\\T\\V" },
        { "x\\", "x\\", "x\\" },
        { "\\\\N", "\\\n", "\\\\N" },
        { "<P>\\n", "<P>\n", "<P>\\N" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        ASSERT_TRUE(ProfileWriteString(ini_, "Preferences", "Paragraph break", row.file));
        TAppData data;
        data.Load(program_);
        EXPECT_EQ(Str(data, AppKey::ParagraphBreak), row.held);
        ASSERT_TRUE(data.Save());
        EXPECT_EQ(Written("Preferences", "Paragraph break"), row.written);
    }
}

// Needs no fixture, as both functions are static and touch no file.
TEST(AppDataColorText, ParseHexColor)
{
    // Leading quotes and # signs are skipped, then up to three pairs of digits are read as red,
    // green and blue. Missing pairs count as 0, so "12" is 0x12 = 18 in red with the others 0.
    // What follows the sixth digit is ignored, be it a closing quote or the 99 in the last row.
    struct {
        const char* text;
        TColor color;
    } cases[] = {
        { "#ff8000", TColor(255, 128, 0) },
        { "'FF8000'", TColor(255, 128, 0) },
        { "\"#'00ff00", TColor(0, 255, 0) },
        { "12", TColor(18, 0, 0) },
        { "C0C0C0", TColor(192, 192, 192) },
        { "", TColor() },
        { "#", TColor() },
        { "zz", TColor() },
        { "1G2345", TColor(16, 0x23, 0x45) }, // a bad digit counts as 0
        { "1:2345", TColor(0, 0x23, 0x45) },  // a second digit from ":" to "@" makes the pair 0
        { "1@FFFF", TColor(0, 255, 255) },
        { ":1FFFF", TColor(1, 255, 255) }, // a first digit there only counts as 0
        { "ABCDEF99", TColor(0xAB, 0xCD, 0xEF) },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TAppData::ParseHexColor(row.text), row.color);
    }
    // The written form has no # and uses capitals, with two digits for each part: (1, 2, 10)
    // becomes 01020A.
    EXPECT_EQ(TAppData::FormatHexColor(TColor(255, 128, 0)), "FF8000");
    EXPECT_EQ(TAppData::FormatHexColor(TColor(1, 2, 10)), "01020A");
}

// A key that is present but unreadable does not fall back to its default; it yields what the
// parser makes of it. That differs from a missing key, which does get the default.
TEST_F(AppDataTest, MalformedValuesGiveTheirParseResult)
{
    // The key 03 in the custom colour section is the position in the array, hence custom[3] below.
    WriteIni("[Colors]\nBackground=zz\nLink=#12\n[Preferences]\nFile Line=abc\nTab Size=12ab\n"
             "[Background Custom Array]\n03=nonsense\n");
    TAppData data;
    data.Load(program_);
    EXPECT_EQ(Color(data, AppKey::BackgroundColor), TColor());
    EXPECT_EQ(Color(data, AppKey::LinkColor), TColor(18, 0, 0));
    // The default here is 80, so 0 shows that "abc" was parsed and not replaced. For the tab size
    // below, parsing stops at the first letter and keeps 12.
    EXPECT_EQ(data.GetInt(AppKey::FileLine), 0);
    EXPECT_EQ(data.GetInt(AppKey::TabSize), 12);
    TColor* custom = nullptr;
    data.GetCustomColors(AppKey::BackgroundCustomColors, custom);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom[3], TColor(0, 0, 0xE0)); // "NONSENSE": only the last pair has a digit
}

// Values that are too long are cut, not refused. The limits differ from key to key, so the text of
// 400 characters is longer than all three.
TEST_F(AppDataTest, ReadLimits)
{
    const std::string long_text(400, 'x');
    WriteIni("[Font Data]\nprop font name=" + long_text + "\n[FORMS]\nAction=" + long_text
        + "\n[Preferences]\nBrowser=" + long_text + "\n");
    TAppData data;
    data.Load(program_);
    EXPECT_EQ(Str(data, AppKey::PropFontName).size(), 31u);
    EXPECT_EQ(Str(data, AppKey::FormAction).size(), 255u);
    EXPECT_EQ(Str(data, AppKey::Browser).size(), 256u);
}

// Changes what can be changed, saves, and loads into a second object. The values are chosen to
// differ between keys, so that two keys mixed up in Load or Save show as a mismatch.
TEST_F(AppDataTest, SaveThenLoadRoundTripsEveryValue)
{
    // The folder and the picture must exist before the setters are called, or the setters would
    // keep the old values.
    MakeFolders(root_ + "mine");
    const std::string bullet = dir_.Write("mine/dot.gif", "GIF89a");
    // The keys the setters refuse come from the file.
    WriteIni("[Preferences]\nCheck All Links=7\nAdd List Item Paragraphs=8\nRemember Default Folders=1\n"
             "[TABLES]\nBorder=9\nSpacing=10\n");
    TAppData data;
    data.Load(program_);

    // A value of its own for every key: words from each enumeration, numbers elsewhere.
    const auto value_of = [](int key) {
        // Keys that are stored as words need a number that has a word, or Save would write the
        // fallback and the value would not come back. The other keys get key * 3 - 1000, a
        // different number for each; key 30, for example, gets -910.
        switch (key) {
        case 1003: return 3;
        case 102: return 1;
        case 202: return 2;
        case 203: return 10;
        case 304: return 2;
        case 400: return 6;
        case 501: return 1;
        default: return key * 3 - 1000;
        }
    };
    for (const IntDefault& row : kIntDefaults)
        data.SetInt(row.key, value_of(row.key));
    // Key 17, the paragraph break, also gets control characters and a closing blank, which have to
    // survive as escapes in the file.
    const int strings[] = { 2, 3, 17, 18, 19, 56, 70, 71, 72, 95, 96, 97, 500, 502, 1002 };
    for (int key : strings)
        data.SetString(key, "v " + std::to_string(key) + (key == 17 ? "\r\n\t " : ""));
    // Set without a closing slash; the check after loading expects one, as the setter adds it.
    for (int key = 75; key <= 84; ++key)
        data.SetString(key, root_ + "mine");
    data.SetString(AppKey::ListBulletImage, bullet);
    // The active link colour is not in this list, because its setter is refused and it follows the
    // visited link colour.
    const int colors[] = { 8, 9, 10, 12, 13, 55 };
    for (int key : colors)
        data.SetColor(key, TColor(key, 255 - key, 7));
    // The pointer leads into the object, so writing through it changes what Save stores. Key 63 is
    // left out because it shares the array of key 62; the check below expects 62's colours under
    // both.
    for (int key : { 59, 60, 61, 62, 64, 13 }) {
        TColor* custom = nullptr;
        data.GetCustomColors(key, custom);
        for (int i = 0; i < 16; ++i)
            custom[i] = TColor(key, i, 200);
    }
    ASSERT_TRUE(data.Save());

    // A second object, so that nothing left in the memory of the first can make the comparison
    // pass.
    TAppData back;
    back.Load(program_);
    for (const IntDefault& row : kIntDefaults) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(back.GetInt(row.key), data.GetInt(row.key));
        // SetInt refuses these four keys, so they hold what Load gave them and not value_of. The
        // comparison above still covers them.
        if (row.key != 98 && row.key != 99 && row.key != 303 && row.key != 305) {
            EXPECT_EQ(back.GetInt(row.key), value_of(row.key));
        }
    }
    EXPECT_EQ(back.GetInt(AppKey::CheckAllLinks), 7);
    EXPECT_EQ(back.GetInt(AppKey::TableSpacing), 10);
    for (int key : strings) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Str(back, key), Str(data, key));
    }
    EXPECT_EQ(Str(back, 17), "v 17\r\n\t ");
    for (int key = 75; key <= 84; ++key)
        EXPECT_EQ(Str(back, key), root_ + "mine/") << key;
    EXPECT_EQ(Str(back, AppKey::ListBulletImage), bullet);
    for (int key : colors)
        EXPECT_EQ(Color(back, key), TColor(key, 255 - key, 7)) << key;
    EXPECT_EQ(Color(back, AppKey::ActiveLinkColor), Color(back, AppKey::VisitedLinkColor));
    for (int key : { 59, 60, 61, 62, 63, 64, 13 }) {
        TColor* custom = nullptr;
        back.GetCustomColors(key, custom);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(custom[i], TColor(key == 63 ? 62 : key, i, 200)) << key << " " << i;
    }
    // The table defaults are also written, as copies, among the preferences.
    EXPECT_EQ(Written("Preferences", "Table Rows"), std::to_string(value_of(300)));
    // The copy has to use the same word as the row width type in the TABLES section, whose value 2
    // was set above.
    EXPECT_EQ(Written("Preferences", "Table Row Width Type"), "PERCENT");
    EXPECT_EQ(Written("Preferences", "Table Spacing"), "10");
}

// Save has to update the keys it knows and leave the others standing; writing the file anew from
// memory would lose the foreign entries. File Line is one of its own keys and shows that the same
// section is still read normally.
TEST_F(AppDataTest, SaveKeepsSectionsAndKeysThatAreNotOurs)
{
    WriteIni("[Mine]\nanswer=42\n[Preferences]\nMy Own Key=yes\nFile Line=100\n[Stand Ins]\nImage=x.gif\n");
    TAppData data;
    data.Load(program_);
    EXPECT_EQ(data.GetInt(AppKey::FileLine), 100);
    ASSERT_TRUE(data.Save());
    EXPECT_EQ(Written("Mine", "answer"), "42");
    EXPECT_EQ(Written("Preferences", "My Own Key"), "yes");
    EXPECT_EQ(Written("Stand Ins", "Image"), "x.gif");
    EXPECT_EQ(Written("Preferences", "File Line"), "100");
}

// A changed folder counts at once in the running program, whatever the flag says; the flag decides
// what reaches the file. With 0 the default Clipart folder is written, with 1 the new one.
TEST_F(AppDataTest, FoldersChangedWhileRunningAreWrittenOnlyWhenRemembered)
{
    MakeFolders(root_ + "other");
    for (int remember : { 0, 1 }) {
        SCOPED_TRACE(remember);
        // The flag comes from the file because its setter is refused. Writing the file again also
        // keeps the folders saved in the first round out of the second.
        WriteIni("[Preferences]\nRemember Default Folders=" + std::to_string(remember) + "\n");
        TAppData data;
        data.Load(program_);
        data.SetString(AppKey::ImagesFolder, root_ + "other");
        EXPECT_EQ(Str(data, AppKey::ImagesFolder), root_ + "other/");
        ASSERT_TRUE(data.Save());
        EXPECT_EQ(Written("Directories", "Images"), remember ? root_ + "other/" : root_ + "Clipart/");
    }
}

// A refused value leaves the old one in place without reporting it, so the tests here have to read
// the value back to see what happened.
TEST_F(AppDataTest, SettersRefuseWhatTheyDoNotTake)
{
    MakeFolders(root_ + "pics/sub");
    const std::string picture = dir_.Write("pics/sub/a.gif", "GIF89a");
    TAppData data;
    data.Load(program_);

    // Folders and the bullet file must exist.
    data.SetString(AppKey::RulesFolder, root_ + "missing");
    EXPECT_EQ(Str(data, AppKey::RulesFolder), root_ + "Rules/");
    data.SetString(AppKey::RulesFolder, "");
    EXPECT_EQ(Str(data, AppKey::RulesFolder), root_ + "Rules/");
    data.SetString(AppKey::ListBulletImage, root_ + "pics/none.gif");
    EXPECT_EQ(Str(data, AppKey::ListBulletImage), root_ + "Bullets/default.gif");
    // This path exists but is a folder, so being there is not enough for the bullet image.
    data.SetString(AppKey::ListBulletImage, root_ + "pics");
    EXPECT_EQ(Str(data, AppKey::ListBulletImage), root_ + "Bullets/default.gif");
    // Takes the path of a file and keeps its folder: pics/sub/a.gif gives pics/sub/. In the next
    // call that folder does not exist, so the earlier one remains.
    data.SetFolderFromPath(AppKey::ImagesFolder, picture);
    EXPECT_EQ(Str(data, AppKey::ImagesFolder), root_ + "pics/sub/");
    data.SetFolderFromPath(AppKey::ImagesFolder, root_ + "gone/a.gif");
    EXPECT_EQ(Str(data, AppKey::ImagesFolder), root_ + "pics/sub/");

    // Derived paths and keys without a value are not settable.
    for (int key : { 90, 91, 92, 52, 53, 4711 }) {
        // The value is taken first because these keys hold different things: the first three have
        // a path, the others nothing, so that the marker is compared with itself.
        const std::string before = Str(data, key);
        data.SetString(key, root_ + "pics/");
        EXPECT_EQ(Str(data, key), before) << key;
    }

    // Compared with "not 77" because their defaults are not alike: 98 and 99 are 0, while 303 and
    // 305 are 1.
    for (int key : { 98, 99, 303, 305 }) {
        data.SetInt(key, 77);
        EXPECT_NE(data.GetInt(key), 77) << key;
    }
    // Among these are keys that hold a string, a colour or a folder. As integers they take nothing
    // and read 0.
    for (int key : { 0, 2, 8, 52, 75, 1004, -1, 99999 }) {
        data.SetInt(key, 77);
        EXPECT_EQ(data.GetInt(key), 0) << key;
    }
    // The value is both returned and stored. The variable starts at 5 so that a missing store is
    // noticed.
    int into = 5;
    EXPECT_EQ(data.GetIntInto(AppKey::FileLine, into), 80);
    EXPECT_EQ(into, 80);

    // The attempt leaves the red default. In the next pair the key holds an integer, so there is
    // no colour to set or read and the marker remains.
    data.SetColor(AppKey::ActiveLinkColor, TColor(9, 9, 9));
    EXPECT_EQ(Color(data, AppKey::ActiveLinkColor), TColor(255, 0, 0));
    data.SetColor(AppKey::FileLine, TColor(9, 9, 9));
    EXPECT_EQ(Color(data, AppKey::FileLine), TColor(1, 2, 3));

    TColor other[16];
    TColor* custom = other;
    // A key without custom colours must leave the caller's pointer as it was, here still at the
    // local array.
    data.GetCustomColors(AppKey::BackgroundColor, custom);
    EXPECT_EQ(custom, other);
    TColor* visited = nullptr;
    data.GetCustomColors(AppKey::VisitedLinkCustomColors, visited);
    // Active and visited links share one array, so the pointers themselves are equal and not just
    // the colours.
    data.GetCustomColors(AppKey::ActiveLinkCustomColors, custom);
    EXPECT_EQ(custom, visited);
}

// Load notes the current folder as the startup folder and then moves to the last directory from
// the file. Save goes the other way: it stores the folder that is current at that moment and
// returns to the startup folder.
TEST_F(AppDataTest, WorkingFolderFollowsLastDirectory)
{
    MakeFolders(root_ + "last");
    MakeFolders(root_ + "later");
    WriteIni("[Preferences]\nLast Directory=" + root_ + "last/\n");
    // Has to come before Load, which takes the startup folder from here.
    SetCurrentFolder(root_);
    TAppData data;
    data.Load(program_);
    EXPECT_EQ(Str(data, AppKey::StartupFolder), root_);
    EXPECT_EQ(CurrentFolder(), root_ + "last/");

    // Stands for the program having moved on while it ran. The file must get this folder, not the
    // one Load read from it.
    SetCurrentFolder(root_ + "later");
    ASSERT_TRUE(data.Save());
    EXPECT_EQ(Written("Preferences", "Last Directory"), root_ + "later/");
    EXPECT_EQ(CurrentFolder(), root_);
}

} // namespace
