/*
 * Checks how the data folder is chosen from the environment and how it is filled at the first
 * start. ScopedEnv sets the variables, the folder functions are called while it lives, and its
 * destructor puts the old values back. The environment belongs to the whole process, so a value
 * left behind would change the result of later tests. Tests that touch the disk point VEXU_HOME
 * into a TempDir.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/folders.h"
#include "platform/path.h"
#include "tests/support/temp_dir.h"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // Passing null removes the variable, which is a different case from setting it to an empty
    // string. The old value is copied before the change because setenv may invalidate the pointer
    // getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty when the variable was not set, so the destructor removes it instead of leaving it as
    // "".
    std::optional<std::string> old_;
};

} // namespace

TEST(Folders, HomeComesFromTheEnvironment)
{
    // VEXU_HOME is used as it is, XDG_DATA_HOME gets "vexu/" added, and HOME gets
    // ".local/share/vexu/". An empty value counts as unset: with "" and "/x/data" the result is
    // "/x/data/vexu/".
    struct Case { const char* vexu; const char* xdg; const char* home; const char* expected; } cases[] = {
        { "/opt/v", "/x", "/h", "/opt/v/" },
        { "/opt/v//", nullptr, "/h", "/opt/v/" },
        { "", "/x/data", "/h", "/x/data/vexu/" },
        { nullptr, "/x/data", "/h", "/x/data/vexu/" },
        { nullptr, nullptr, "/home/u", "/home/u/.local/share/vexu/" },
        { nullptr, "", "/home/u", "/home/u/.local/share/vexu/" },
        { nullptr, "relative", "/home/u", "/home/u/.local/share/vexu/" }, // not a valid XDG value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv vexu("VEXU_HOME", c.vexu);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(VexuHome(), c.expected);
        EXPECT_EQ(ProgramFolder(), std::string(c.expected) + "program/");
        EXPECT_EQ(ProgramPath(), std::string(c.expected) + "program/vexu");
        EXPECT_EQ(WindowsFolder(), std::string(c.expected) + "system/");
    }
    // A relative VEXU_HOME is taken from the current folder, while a relative XDG_DATA_HOME is
    // passed over.
    ScopedEnv relative("VEXU_HOME", "rel/home");
    EXPECT_EQ(VexuHome(), CurrentFolder() + "rel/home/");
}

TEST(Folders, FirstStartCopiesTheShippedDataWithoutOverwriting)
{
    TempDir dir;
    std::string shipped = dir.File("shipped/");
    dir.Write("shipped/Template/blank.htm", "shipped template");
    dir.Write("shipped/Clipart/animals/cat.gif", "cat");
    dir.Write("shipped/program/standin.gif", "stand-in");
    // This file is in place before the first start, so the copy meets a name that is already taken
    // and has to leave it alone.
    dir.Write("home/Template/blank.htm", "the user's own");
    ScopedEnv home("VEXU_HOME", dir.File("home").c_str());

    std::string error;
    ASSERT_TRUE(PrepareFolders(shipped, &error)) << error;
    EXPECT_EQ(ReadAll(dir.File("home/Template/blank.htm")), "the user's own");
    EXPECT_EQ(ReadAll(dir.File("home/Clipart/animals/cat.gif")), "cat");
    EXPECT_EQ(ReadAll(dir.File("home/program/standin.gif")), "stand-in");
    for (const char* folder : { "program", "system", "Template", "Forms", "Publish", "Backgrnd", "Rules",
                                "Bullets", "Buttons", "Headings", "Clipart" }) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(FolderExists(dir.File("home/") + folder));
    }

    // Later starts copy nothing: what the user removed stays removed.
    std::filesystem::remove(dir.File("home/Clipart/animals/cat.gif"));
    // The Forms folder already exists in the home by now, so its missing new.htm shows that the
    // copy as a whole was skipped.
    dir.Write("shipped/Forms/new.htm", "new");
    ASSERT_TRUE(PrepareFolders(shipped, &error)) << error;
    EXPECT_FALSE(FileExists(dir.File("home/Clipart/animals/cat.gif")));
    EXPECT_FALSE(FileExists(dir.File("home/Forms/new.htm")));
}

TEST(Folders, FailsWithAReasonWhenAFolderCannotBeMade)
{
    TempDir dir;
    // A plain file stands where a parent folder is needed, so creating "file/home" must fail, and
    // the error has to name that path.
    dir.Write("file", "in the way");
    ScopedEnv home("VEXU_HOME", dir.File("file/home").c_str());
    std::string error;
    EXPECT_FALSE(PrepareFolders("", &error));
    EXPECT_NE(error.find("file/home"), std::string::npos) << error;
}

TEST(Folders, ShippedDataIsTheSourceTreesDataFolder)
{
    EXPECT_EQ(ShippedDataFolder(), std::string(VEXU_SOURCE_DIR) + "/data/");
}
