// The page's protection file: its path, its two keys and its owner-only rights.
#include "model/page_protection.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/path.h"
#include "platform/profile.h"

namespace {

constexpr std::string_view kSection = "Security Data";
constexpr size_t kMaxValue = 259;

// Creates the file empty with owner-only rights when it is missing, and takes group and other
// rights away from one that exists, before anything secret is written into it.
bool MakeOwnerOnly(const std::string& path)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        return close(fd) == 0;
    if (errno != EEXIST)
        return false;
    return chmod(path.c_str(), 0600) == 0;
}

} // namespace

std::string ProtectionFilePath(std::string_view page_path)
{
    if (page_path.empty())
        return {};
    // Absolute, so that the profile never takes a bare name for a file of the Windows folder.
    return ReplaceExt(MakeAbsolute(page_path), ".psw");
}

TPageProtection ReadPageProtection(std::string_view page_path)
{
    TPageProtection protection;
    std::string path = ProtectionFilePath(page_path);
    if (path.empty() || !FileExists(path))
        return protection;
    chmod(path.c_str(), 0600);
    protection.question = ProfileGetString(path, kSection, "Question", {}, kMaxValue);
    protection.answer = ProfileGetString(path, kSection, "Answer", {}, kMaxValue);
    return protection;
}

bool WritePageProtection(std::string_view page_path, const TPageProtection& protection)
{
    std::string path = ProtectionFilePath(page_path);
    if (path.empty() || !MakeOwnerOnly(path))
        return false;
    return ProfileWriteString(path, kSection, "Question", protection.question)
        && ProfileWriteString(path, kSection, "Answer", protection.answer);
}

bool RemovePageProtection(std::string_view page_path)
{
    std::string path = ProtectionFilePath(page_path);
    if (path.empty())
        return true;
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool IsProtectionChar(unsigned char c)
{
    return c >= ' ' && c <= '~' && c != '"' && c != '-';
}

std::string FilterProtectionText(std::string_view text)
{
    std::string kept;
    for (char c : text)
        if (IsProtectionChar(static_cast<unsigned char>(c)))
            kept += c;
    return kept;
}
