#include "reader/char_source.h"

#include <algorithm>

std::string ReadWholeStream(std::istream& stream)
{
    std::string bytes;
    std::streambuf* buffer = stream.rdbuf();
    if (!buffer)
        return bytes;
    char chunk[1 << 16];
    for (std::streamsize got; (got = buffer->sgetn(chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, size_t(got));
    return bytes;
}

TCharSource::TCharSource(std::string text)
    : text_(std::move(text))
{
    // Line ends fold in place: CR LF and a lone CR become one LF.
    auto in = std::find(text_.begin(), text_.end(), '\r');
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

void TCharSource::Unget(int c)
{
    if (c != EndOfInput)
        back_ += char(c);
}

void TCharSource::Unget(std::string_view text)
{
    back_.append(text.rbegin(), text.rend());
}
