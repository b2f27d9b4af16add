// Splitting, joining and normalizing POSIX paths, and the few file-system queries on them.
#include "platform/path.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsDotName(std::string_view name)
{
    return name == "." || name == "..";
}

// The components of a path, "" and "." left out.
std::vector<std::string_view> Components(std::string_view path)
{
    // The views point into path, so the string behind it must outlive the result. ".." is kept,
    // since only NormalizePath can tell what it cancels.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

int StatMode(std::string_view path)
{
    struct stat st;
    // A failed stat answers 0, which is neither a regular file nor a folder, so both FileExists
    // and FolderExists are false for a missing path.
    return stat(std::string(path).c_str(), &st) == 0 ? int(st.st_mode) : 0;
}

} // namespace

TPathParts SplitPath(std::string_view path)
{
    TPathParts parts;
    size_t slash = path.rfind('/');
    std::string_view file = path;
    if (slash != std::string_view::npos) {
        parts.folder = std::string(path.substr(0, slash + 1));
        file = path.substr(slash + 1);
    }
    // The dot is sought in the last component only, so "a.b/c" has no extension. "a.tar.gz" splits
    // into "a.tar" and ".gz", and ".profile" is all extension with an empty name. Without the
    // IsDotName test, ".." would split into "." and ".".
    size_t dot = IsDotName(file) ? std::string_view::npos : file.rfind('.');
    parts.name = std::string(file.substr(0, dot));
    if (dot != std::string_view::npos)
        parts.ext = std::string(file.substr(dot));
    return parts;
}

std::string JoinPath(std::string_view folder, std::string_view name, std::string_view ext)
{
    // An empty folder adds no slash, so the result stays relative. "img", "a" and "gif" give
    // "img/a.gif", and so does ".gif".
    std::string path = WithTrailingSlash(folder);
    path += name;
    if (!ext.empty() && ext.front() != '.')
        path += '.';
    path += ext;
    return path;
}

std::string PathFolder(std::string_view path)
{
    return SplitPath(path).folder;
}

std::string PathFileName(std::string_view path)
{
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string PathExt(std::string_view path)
{
    return SplitPath(path).ext;
}

std::string ReplaceExt(std::string_view path, std::string_view ext)
{
    TPathParts parts = SplitPath(path);
    // The folder is put back by plain concatenation, because JoinPath would collapse repeated
    // slashes at its end. An empty ext removes the extension.
    return parts.folder + JoinPath({}, parts.name, ext);
}

std::string WithTrailingSlash(std::string_view folder)
{
    if (folder.empty())
        return {};
    size_t end = folder.find_last_not_of('/');
    // Nothing but slashes means the root, which must not become the empty, relative path.
    if (end == std::string_view::npos)
        return "/";
    return std::string(folder.substr(0, end + 1)) + "/";
}

bool IsAbsolutePath(std::string_view path)
{
    return !path.empty() && path.front() == '/';
}

std::string NormalizePath(std::string_view path)
{
    bool absolute = IsAbsolutePath(path);
    std::vector<std::string_view> kept;
    std::vector<std::string_view> parts = Components(path);
    // kept works as a stack on which ".." removes the last real name. "a/../../b" becomes "../b",
    // while "/a/../../b" becomes "/b" because the root has nothing above it.
    for (std::string_view part : parts) {
        if (part != "..")
            kept.push_back(part);
        else if (!kept.empty() && kept.back() != "..")
            kept.pop_back();
        else if (!absolute)
            kept.push_back(part); // a relative path may climb above its start
    }
    // A path that names a folder (trailing "/", or ending in "." or "..") stays a folder.
    std::string_view last = path.substr(path.rfind('/') + 1);
    // With no slash in path, rfind's npos plus 1 wraps to 0, so last is the whole path. An empty
    // path is not a folder and stays empty.
    bool folder = !path.empty() && (last.empty() || IsDotName(last));
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i) {
        out += kept[i];
        if (i + 1 < kept.size() || folder)
            out += '/';
    }
    return out;
}

std::string MakeAbsolute(std::string_view path, std::string_view base_folder)
{
    if (IsAbsolutePath(path))
        return NormalizePath(path);
    // A relative base_folder is itself resolved against the current folder. The inner call passes
    // no base, so the recursion goes one level deep.
    std::string base = base_folder.empty() ? CurrentFolder() : MakeAbsolute(WithTrailingSlash(base_folder));
    return NormalizePath(WithTrailingSlash(base) + std::string(path));
}

std::string RelativePath(std::string_view target, std::string_view from_folder)
{
    return TPathBase(from_folder).Relative(target);
}

namespace {

// True when NormalizePath would answer an absolute path as it is: no empty component but a last
// one (the trailing "/" of a folder), and no "." or "..".
bool IsNormalAbsolute(std::string_view path)
{
    if (!IsAbsolutePath(path))
        return false;
    // An empty part is accepted only when it ends at path.size(): "/a/" and "/" pass, "/a//b" does
    // not.
    for (size_t start = 1; start <= path.size();) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string_view part = path.substr(start, end - start);
        if (IsDotName(part) || (part.empty() && end != path.size()))
            return false;
        start = end + 1;
    }
    return true;
}

// The next component of a normal absolute path from at, which moves past it; empty at the end.
std::string_view NextComponent(std::string_view path, size_t& at)
{
    // at rests on the slash before the next component, or at the end, so callers can tell from it
    // whether a slash follows the part just returned.
    if (at < path.size() && path[at] == '/')
        ++at;
    size_t end = std::min(path.find('/', at), path.size());
    std::string_view part = path.substr(at, end - at);
    at = end;
    return part;
}

// Calls with_path with target made absolute and normal.
template <typename F>
auto WithNormalAbsolute(std::string_view target, F with_path)
{
    if (IsNormalAbsolute(target))
        return with_path(target);
    // The temporary string lives only until with_path returns, so with_path must answer a value
    // and not a view into its argument.
    return with_path(std::string_view(MakeAbsolute(target)));
}

} // namespace

TPathBase::TPathBase(std::string_view folder)
{
    const std::string absolute = MakeAbsolute(WithTrailingSlash(folder));
    // Each part is copied into a string of its own, since absolute is gone when the constructor
    // ends.
    for (std::string_view part : Components(absolute))
        parts_.emplace_back(part);
}

size_t TPathBase::Shared(std::string_view target) const
{
    // Only the target's folders can match the base's components; its file name never does.
    size_t shared = 0;
    size_t at = 0;
    // at < target.size() after a step means a slash follows the part, so it is a folder. For
    // "/a/b.gif", "a" is compared, but "b.gif" ends the loop even if the base has a folder of that
    // name.
    for (std::string_view part = NextComponent(target, at); shared < parts_.size() && at < target.size();
         part = NextComponent(target, at)) {
        if (part != parts_[shared])
            break;
        ++shared;
    }
    return shared;
}

bool TPathBase::SharesFolder(std::string_view target) const
{
    return WithNormalAbsolute(target, [this](std::string_view path) { return Shared(path) > 0; });
}

std::string TPathBase::Relative(std::string_view target) const
{
    return WithNormalAbsolute(target, [this](std::string_view path) {
        // One "../" is added for each base folder that is not shared. With base "/a/b/" and target
        // "/a/c/d.gif", one folder is shared, giving "../" and then "c/d.gif". The base folder
        // itself, written with its slash, gives an empty string.
        const size_t shared = Shared(path);
        std::string out;
        for (size_t i = shared; i < parts_.size(); ++i)
            out += "../";
        size_t at = 0;
        for (size_t i = 0; i < shared; ++i)
            NextComponent(path, at);
        // The rest of the target as it stands: its components and a folder's trailing "/".
        if (at < path.size())
            out += path.substr(at + 1);
        return out;
    });
}

bool IsInFolder(std::string_view path, std::string_view folder)
{
    // Both strings are named locals because the component views below point into them.
    std::string abs_path = MakeAbsolute(path);
    std::string abs_folder = MakeAbsolute(WithTrailingSlash(folder));
    std::vector<std::string_view> p = Components(abs_path);
    std::vector<std::string_view> f = Components(abs_folder);
    // Equal lengths may still match, so a folder counts as inside itself. The root has no
    // components and therefore contains every path.
    if (f.size() > p.size())
        return false;
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i] != p[i])
            return false;
    return true;
}

bool SamePath(std::string_view a, std::string_view b)
{
    std::string abs_a = MakeAbsolute(a);
    std::string abs_b = MakeAbsolute(b);
    // Comparing components leaves out the trailing slash, so "/a" and "/a/" are the same path.
    return Components(abs_a) == Components(abs_b);
}

bool FileExists(std::string_view path)
{
    return S_ISREG(StatMode(path));
}

bool FolderExists(std::string_view path)
{
    return S_ISDIR(StatMode(path));
}

bool MakeFolders(std::string_view path)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(std::string(path)), ec);
    // The answer comes from the disk and not from ec, so a folder that was already there counts as
    // success.
    return FolderExists(path);
}

std::string CurrentFolder()
{
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    return ec ? std::string("/") : WithTrailingSlash(cwd);
}

bool SetCurrentFolder(std::string_view folder)
{
    // The current folder belongs to the whole process, so this changes how every later relative
    // path is resolved.
    return !folder.empty() && chdir(std::string(folder).c_str()) == 0;
}

std::string CanonicalPath(std::string_view path)
{
    const std::string absolute = MakeAbsolute(path);
    std::error_code ec;
    // weakly_canonical resolves the leading part that exists and appends the rest, so a file not
    // yet created still gets a path. On an error the absolute path is used unresolved.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute : canonical.string();
}

bool SameFile(std::string_view a, std::string_view b)
{
    return CanonicalPath(a) == CanonicalPath(b);
}
