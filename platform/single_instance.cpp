// The single-instance lock: flock on a file kept open while the program runs.
#include "platform/single_instance.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

#include "platform/folders.h"
#include "platform/path.h"

namespace {

std::string DefaultLockPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && IsAbsolutePath(runtime) && FolderExists(runtime)
        ? WithTrailingSlash(runtime)
        : WindowsFolder();
    char name[64];
    std::snprintf(name, sizeof name, "vexu-%016zx.lock", std::hash<std::string>()(VexuHome()));
    return folder + name;
}

} // namespace

TSingleInstanceLock::TSingleInstanceLock() : TSingleInstanceLock(DefaultLockPath())
{
}

TSingleInstanceLock::TSingleInstanceLock(std::string lock_path) : path_(std::move(lock_path))
{
}

TSingleInstanceLock::~TSingleInstanceLock()
{
    Release();
}

bool TSingleInstanceLock::Acquire()
{
    if (fd_ >= 0)
        return true;
    MakeFolders(PathFolder(path_));
    // Close-on-exec: a browser or editor the program starts must not keep the lock alive.
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    fd_ = fd;
    return true;
}

void TSingleInstanceLock::Release()
{
    if (fd_ < 0)
        return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}
