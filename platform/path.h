// The one path helper: POSIX paths as the operating system's bytes. A "folder" is held with a
// trailing "/", so folder + name + extension is the path again. Case is kept everywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TPathParts {
    std::string folder; // "" or ends with "/"
    std::string name;   // base name without the extension
    std::string ext;    // "" or starts with "." (the last dot of the last component)
};

TPathParts SplitPath(std::string_view path);
std::string JoinPath(std::string_view folder, std::string_view name, std::string_view ext = {});
std::string PathFolder(std::string_view path);       // folder with trailing "/", or ""
std::string PathFileName(std::string_view path);     // name and extension
std::string PathExt(std::string_view path);          // "" or ".ext"
std::string ReplaceExt(std::string_view path, std::string_view ext);
// A folder with exactly one trailing "/" (an empty folder stays empty).
std::string WithTrailingSlash(std::string_view folder);

bool IsAbsolutePath(std::string_view path);
// Collapses "//", "." and ".." components; ".." above the root stays at the root.
std::string NormalizePath(std::string_view path);
// Joins a relative path to base_folder (the current folder when empty) and normalizes it.
std::string MakeAbsolute(std::string_view path, std::string_view base_folder = {});
// The path of target relative to from_folder by whole components ("img/a.gif", "../a.gif");
// both are made absolute first.
std::string RelativePath(std::string_view target, std::string_view from_folder);
// A folder that many paths are made relative to, taken apart once. It answers as RelativePath does
// for it; a target that is absolute and normal already costs no copy of its own.
class TPathBase {
public:
    // The folder is made absolute first.
    explicit TPathBase(std::string_view folder);
    // True when target and the folder share a folder deeper than the root (by whole components,
    // after making target absolute and normal; target's last component is a folder only when it
    // ends with "/").
    bool SharesFolder(std::string_view target) const;
    // RelativePath(target, folder).
    std::string Relative(std::string_view target) const;

private:
    // How many of target's folders, from the root, the base has as its own first ones; target is
    // absolute and normal.
    size_t Shared(std::string_view target) const;

    std::vector<std::string> parts_; // the folder's components
};
// True when path lies inside folder (by whole components, after normalizing both).
bool IsInFolder(std::string_view path, std::string_view folder);
// Exact comparison after making both absolute and normal.
bool SamePath(std::string_view a, std::string_view b);
// The path made absolute, with symbolic links and ".." resolved as far as the files exist.
std::string CanonicalPath(std::string_view path);
// Whether two paths name the same file: their canonical paths are equal, case kept.
bool SameFile(std::string_view a, std::string_view b);

bool FileExists(std::string_view path);   // a regular file (or a link to one)
bool FolderExists(std::string_view path);
bool MakeFolders(std::string_view path);  // creates every missing folder; true when it exists after
std::string CurrentFolder();              // with trailing "/"
bool SetCurrentFolder(std::string_view folder);
