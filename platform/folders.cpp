// The program's folders below VEXU_HOME, and their first filling from the shipped data.
#include "platform/folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "platform/path.h"

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
    return home;
}

// The data folders the program expects below VEXU_HOME.
const char* const kDataFolders[] = { "Template", "Forms", "Publish", "Backgrnd", "Rules",
                                     "Bullets",  "Buttons", "Headings", "Clipart" };

// Copies the files of from into to, keeping every file that is already there.
bool CopyTreeKeepingExisting(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path target = to / it->path().lexically_relative(from);
        if (it->is_directory(ec))
            fs::create_directories(target, ec);
        else if (it->is_regular_file(ec))
            fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
        if (ec) {
            if (error)
                *error = "Cannot copy \"" + it->path().string() + "\" to \"" + target.string() + "\": " + ec.message();
            return false;
        }
    }
    if (ec && error)
        *error = "Cannot read \"" + from.string() + "\": " + ec.message();
    return !ec;
}

} // namespace

std::string VexuHome()
{
    std::string home = Environment("VEXU_HOME");
    if (home.empty()) {
        std::string data = Environment("XDG_DATA_HOME");
        // A relative XDG_DATA_HOME is invalid and ignored.
        if (!IsAbsolutePath(data))
            data = HomeFolder() + "/.local/share";
        home = data + "/vexu";
    }
    // Absolute, so that changing the working folder never moves it.
    return WithTrailingSlash(MakeAbsolute(home));
}

std::string ProgramFolder()
{
    return VexuHome() + "program/";
}

std::string ProgramPath()
{
    return ProgramFolder() + "vexu";
}

std::string WindowsFolder()
{
    return VexuHome() + "system/";
}

bool PrepareFolders(const std::string& shipped_data, std::string* error)
{
    std::string home = VexuHome();
    bool first_start = !FolderExists(ProgramFolder());
    if (!MakeFolders(home)) {
        if (error)
            *error = "Cannot make the folder \"" + home + "\"";
        return false;
    }
    if (first_start && !shipped_data.empty() && FolderExists(shipped_data)
        && !CopyTreeKeepingExisting(shipped_data, home, error))
        return false;
    std::vector<std::string> folders = { ProgramFolder(), WindowsFolder() };
    for (const char* name : kDataFolders)
        folders.push_back(home + name + "/");
    for (const std::string& folder : folders) {
        if (!MakeFolders(folder)) {
            if (error)
                *error = "Cannot make the folder \"" + folder + "\"";
            return false;
        }
    }
    return true;
}

std::string ExecutableFolder()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : WithTrailingSlash(exe.parent_path().string());
}

std::string ShippedDataFolder()
{
    const std::string exe_folder = ExecutableFolder();
    // A program of the build tree: the build names the data in a file at the top of its folder.
    std::string folder = exe_folder;
    for (int up = 0; up < 4 && !folder.empty(); ++up) {
        std::ifstream marker(folder + "vexu-shipped-data");
        std::string data;
        if (marker && std::getline(marker, data) && !data.empty())
            return WithTrailingSlash(data);
        folder = folder == "/" ? std::string() : PathFolder(folder.substr(0, folder.size() - 1));
    }
    // An installed program: <prefix>/bin/vexu with its data in <prefix>/share/vexu/.
    return NormalizePath(exe_folder + "../share/vexu/");
}
