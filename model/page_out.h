// Small pieces of a page gathered on their way to the stream it is written into, so that the
// stream is called once for many of them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

// The pieces wait in a buffer of its own (no allocation) and go to the stream when it is full,
// when Flush is called and at the end. Whatever else writes to the stream meanwhile goes through
// Stream, which hands over what waits first, so that everything keeps its place.
class TPageOut {
public:
    explicit TPageOut(std::ostream& os)
        : os_(os)
    {
    }
    ~TPageOut() { Flush(); }
    TPageOut(const TPageOut&) = delete;
    TPageOut& operator=(const TPageOut&) = delete;

    TPageOut& operator+=(std::string_view s)
    {
        if (s.size() > size_t(buffer_.end() - end_)) {
            Flush();
            if (s.size() > buffer_.size()) {
                os_.write(s.data(), std::streamsize(s.size()));
                return *this;
            }
        }
        end_ = std::copy(s.begin(), s.end(), end_);
        return *this;
    }
    TPageOut& operator+=(char c)
    {
        if (end_ == buffer_.end())
            Flush();
        *end_++ = c;
        return *this;
    }
    void append(const char* s, size_t n) { *this += std::string_view(s, n); }
    std::ostream& Stream()
    {
        Flush();
        return os_;
    }
    void Flush()
    {
        const std::streamsize size = end_ - buffer_.data();
        end_ = buffer_.data();
        // Straight into the stream's buffer: what write does, without its checks around each call.
        if (size && os_.good() && os_.rdbuf()->sputn(buffer_.data(), size) != size)
            os_.setstate(std::ios::badbit);
    }

private:
    std::ostream& os_;
    std::array<char, 4096> buffer_;
    char* end_ = buffer_.data();
};
