// Whole-file reading, and writing through a temporary file in the same folder and a rename.
#include "platform/file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <streambuf>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

#include "platform/path.h"

namespace {

bool Fail(std::string* error, const std::string& what, int err)
{
    if (error)
        *error = what + ": " + std::strerror(err);
    return false;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// A stream's bytes into a file descriptor through a buffer of its own. After a write that failed
// nothing more is written, and Error keeps its errno.
class TFileStreamBuf : public std::streambuf {
public:
    explicit TFileStreamBuf(int fd)
        : fd_(fd)
        , buffer_(size_t(1) << 16)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    // The errno of the write that failed, 0 while none has.
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        // What does not fit goes out at once, without passing through the buffer.
        if (n <= epptr() - pptr())
            return std::streambuf::xsputn(s, n);
        return sync() == 0 && Write({ s, size_t(n) }) ? n : 0;
    }
    int sync() override
    {
        const bool written = Write({ pbase(), size_t(pptr() - pbase()) });
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return written ? 0 : -1;
    }

private:
    bool Write(std::string_view bytes)
    {
        if (error_ == 0 && !WriteAll(fd_, bytes))
            error_ = errno;
        return error_ == 0;
    }

    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
};

mode_t CurrentUmask()
{
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The file a write lands in: a link is written through, so the link itself stays.
std::string WriteTarget(std::string_view path)
{
    std::error_code ec;
    std::filesystem::path p{std::string(path)};
    if (std::filesystem::is_symlink(p, ec)) {
        std::filesystem::path real = std::filesystem::canonical(p, ec);
        if (!ec)
            return real.string();
    }
    return std::string(path);
}

} // namespace

bool ReadFileBytes(std::string_view path, std::string& bytes)
{
    // Opened without blocking, so that a pipe is refused rather than waited on.
    int fd = open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    // Only regular files: a folder fails, and a pipe or device could block for ever.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    std::string data;
    data.reserve(size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        data.append(buffer, size_t(n));
    }
    close(fd);
    bytes = std::move(data);
    return true;
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes, std::string* error, unsigned new_file_mode)
{
    return WriteFileAtomic(
        path, [bytes](std::ostream& out) { return bool(out.write(bytes.data(), std::streamsize(bytes.size()))); },
        error, new_file_mode);
}

bool WriteFileAtomic(std::string_view path, const std::function<bool(std::ostream&)>& write, std::string* error,
                     unsigned new_file_mode)
{
    std::string target = WriteTarget(path);
    TPathParts parts = SplitPath(target);
    if (parts.name.empty() && parts.ext.empty())
        return Fail(error, "Cannot write \"" + target + "\"", EISDIR);

    mode_t mode = mode_t(new_file_mode) & ~CurrentUmask();
    struct stat st;
    if (stat(target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;

    std::string temp = parts.folder + "." + parts.name + parts.ext + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "Cannot create a temporary file in \"" + (parts.folder.empty() ? "." : parts.folder) + "\"",
                    errno);

    auto abandon = [&](const std::string& what) {
        int err = errno;
        if (fd >= 0)
            close(fd);
        unlink(temp.c_str());
        return Fail(error, what, err);
    };
    TFileStreamBuf buffer(fd);
    std::ostream out(&buffer);
    bool made = false;
    try {
        made = write(out) && out && buffer.pubsync() == 0;
    } catch (...) { // a writer that throws leaves no temporary file behind either
        close(fd);
        unlink(temp.c_str());
        throw;
    }
    if (!made) {
        // A writer that gave up without a failed write cancelled the file.
        errno = buffer.Error() != 0 ? buffer.Error() : ECANCELED;
        return abandon("Cannot write \"" + temp + "\"");
    }
    if (fchmod(fd, mode) != 0)
        return abandon("Cannot set the mode of \"" + temp + "\"");
    if (fsync(fd) != 0)
        return abandon("Cannot flush \"" + temp + "\"");
    int closed = close(fd);
    fd = -1;
    if (closed != 0)
        return abandon("Cannot close \"" + temp + "\"");
    if (rename(temp.c_str(), target.c_str()) != 0)
        return abandon("Cannot rename \"" + temp + "\" to \"" + target + "\"");

    // The rename itself reaches the disk with the folder.
    int dir = open(parts.folder.empty() ? "." : parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool CopyFileSafe(std::string_view from, std::string_view to)
{
    std::error_code ec;
    if (std::filesystem::equivalent(std::string(from), std::string(to), ec))
        return true;
    std::string bytes;
    return ReadFileBytes(from, bytes) && WriteFileAtomic(to, bytes);
}
