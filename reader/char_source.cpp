#include "reader/char_source.h"

#include <algorithm>
#include <utility>

std::string ReadWholeStream(std::istream& stream)
{
    std::string bytes;
    std::streambuf* buffer = stream.rdbuf();
    if (!buffer)
        return bytes;
    // Read straight into the string: room for what the stream holds at once and one more byte,
    // which finds its end; twice the room whenever that fills.
    bytes.resize(size_t(std::max<std::streamsize>(buffer->in_avail(), 0)) + 1);
    size_t size = 0;
    for (std::streamsize got; (got = buffer->sgetn(bytes.data() + size, std::streamsize(bytes.size() - size))) > 0;) {
        size += size_t(got);
        if (size == bytes.size())
            bytes.resize(2 * size);
    }
    bytes.resize(size);
    return bytes;
}

TCharSource::TCharSource(std::string text)
    : text_(std::move(text))
{
    // Line ends fold in place: CR LF and a lone CR become one LF.
    const size_t first = text_.find('\r');
    auto in = first == std::string::npos ? text_.end() : text_.begin() + std::ptrdiff_t(first);
    auto out = in;
    while (in != text_.end()) {
        if (*in == '\r') {
            *out++ = '\n';
            if (++in != text_.end() && *in == '\n')
                ++in;
        } else {
            *out++ = *in++;
        }
    }
    text_.erase(out, text_.end());
}

void TCharSource::Unget(std::string_view text)
{
    // What was just read from the text is read again from there.
    if (back_.empty() && text.size() <= at_ && std::string_view(text_).substr(at_ - text.size(), text.size()) == text) {
        at_ -= text.size();
        return;
    }
    back_.append(text.rbegin(), text.rend());
}
