/*
 * Hands gathered pieces on when the space between next_ and end_ runs out, and sends those that
 * cannot fit straight to the stream's buffer.
 */
#include "model/page_out.h"

void TPageOut::FlushBuffer()
{
    const std::streamsize size = next_ - buffer_.data();
    next_ = buffer_.data();
    if (size)
        Put(buffer_.data(), size);
}

bool TPageOut::MakeRoom(size_t size)
{
    if (!page_buffer_) {
        FlushBuffer();
        return size <= size_t(end_ - next_);
    }
    // Mostly the put area is taken again after the stream was handed over.
    if (!next_ && size <= size_t(page_buffer_->epptr() - page_buffer_->pptr())) {
        next_ = page_buffer_->pptr();
        end_ = page_buffer_->epptr();
        return true;
    }
    // Commits the bytes already written, so that overflow sees them.
    Flush();
    // Passing eof asks overflow for room without adding a character.
    if (size > size_t(page_buffer_->epptr() - page_buffer_->pptr())
        && page_buffer_->overflow(std::streambuf::traits_type::eof()) == std::streambuf::traits_type::eof())
        os_.setstate(std::ios::badbit);
    if (size > size_t(page_buffer_->epptr() - page_buffer_->pptr()))
        return false;
    next_ = page_buffer_->pptr();
    end_ = page_buffer_->epptr();
    return true;
}

void TPageOut::Put(const char* s, std::streamsize size)
{
    if (os_.good() && os_.rdbuf()->sputn(s, size) != size)
        os_.setstate(std::ios::badbit);
}
