// Small pieces of a page gathered on their way to the stream it is written into, so that the
// stream is called once for many of them.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "platform/sixteen.h"

// A stream buffer whose put area a TPageOut fills in place, without a buffer of its own between:
// the buffer the page writer encodes the page through. The live ones nest (each lives in a scope
// of the writer that makes it) and are known by their addresses, innermost first, so that a
// TPageOut finds its stream's without a cast.
class TPageBuffer : public std::streambuf {
protected:
    TPageBuffer()
        : outer_(innermost_)
    {
        innermost_ = this;
    }
    ~TPageBuffer() override
    {
        assert(innermost_ == this);
        innermost_ = outer_;
    }
    TPageBuffer(const TPageBuffer&) = delete;
    TPageBuffer& operator=(const TPageBuffer&) = delete;

private:
    friend class TPageOut;
    // The live TPageBuffer that is `buffer`, or null.
    static TPageBuffer* Of(const std::streambuf* buffer)
    {
        TPageBuffer* live = innermost_;
        while (live && live != buffer)
            live = live->outer_;
        return live;
    }

    TPageBuffer* outer_;
    constinit static inline thread_local TPageBuffer* innermost_ = nullptr;
};

// The pieces go straight into the put area of a TPageBuffer below the stream, or else wait in a
// buffer of its own (no allocation) and go to the stream when it is full, when Flush is called
// and at the end. Whatever else writes to the stream meanwhile goes through Stream, which hands
// over what waits first, so that everything keeps its place.
class TPageOut {
public:
    explicit TPageOut(std::ostream& os)
        : os_(os)
        , page_buffer_(TPageBuffer::Of(os.rdbuf()))
    {
    }
    ~TPageOut() { Flush(); }
    TPageOut(const TPageOut&) = delete;
    TPageOut& operator=(const TPageOut&) = delete;

    TPageOut& operator+=(std::string_view s)
    {
        if (s.size() > size_t(end_ - next_) && !MakeRoom(s.size())) {
            Put(s.data(), std::streamsize(s.size()));
            return *this;
        }
        next_ = std::copy(s.begin(), s.end(), next_);
        return *this;
    }
    TPageOut& operator+=(char c)
    {
        if (next_ == end_ && !MakeRoom(1)) {
            Put(&c, 1);
            return *this;
        }
        *next_++ = c;
        return *this;
    }
    void append(const char* s, size_t n) { *this += std::string_view(s, n); }
    // The first n of the sixteen bytes: all sixteen are stored where there is room for them,
    // and the next piece goes over those after the first n.
    void Append(TSixteen chars, size_t n)
    {
        if (size_t(end_ - next_) < SixteenWidth && !MakeRoom(SixteenWidth)) {
            append(reinterpret_cast<const char*>(&chars), n);
            return;
        }
        std::memcpy(next_, &chars, SixteenWidth);
        next_ += n;
    }
    // Room for `size` bytes written in place from the answer on, Took saying where they end;
    // null when the stream cannot give that much, having failed.
    char* Room(size_t size) { return size_t(end_ - next_) >= size || MakeRoom(size) ? next_ : nullptr; }
    void Took(char* end)
    {
        assert(end >= next_ && end <= end_);
        next_ = end;
    }
    std::ostream& Stream()
    {
        Flush();
        return os_;
    }
    // Hands what waits to the stream; in a TPageBuffer, the put area gets back what was written
    // into it, and is taken again at the next piece, since others may write meanwhile.
    void Flush()
    {
        if (!page_buffer_) {
            FlushBuffer();
            return;
        }
        if (next_)
            page_buffer_->pbump(int(next_ - page_buffer_->pptr()));
        next_ = end_ = nullptr;
    }

private:
    // Makes room for `size` bytes after handing over what waits; false when there is not that
    // much room (more than the buffer holds, or the stream failed): the piece then goes to the
    // stream itself.
    bool MakeRoom(size_t size);
    // Flush of the pieces waiting in buffer_.
    void FlushBuffer();
    // Straight into the stream's buffer: what write does, without its checks around each call.
    void Put(const char* s, std::streamsize size);

    std::ostream& os_;
    TPageBuffer* page_buffer_; // null: the pieces wait in buffer_
    std::array<char, 4096> buffer_;
    // In a TPageBuffer the put area is taken at once: nothing else writes to the stream before
    // Stream hands it over.
    char* next_ = page_buffer_ ? page_buffer_->pptr() : buffer_.data();
    char* end_ = page_buffer_ ? page_buffer_->epptr() : buffer_.data() + buffer_.size();
};
