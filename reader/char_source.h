// The characters of a page as the reader takes them: the bytes of a stream with CR LF and lone CR
// folded to LF, behind a queue of characters put back by the reader itself.
#pragma once

#include <istream>
#include <string>
#include <string_view>

class TCharSource {
public:
    // The end of the input: a mark of its own, distinct from every byte (255 is a character).
    static constexpr int EndOfInput = -1;

    // Reads from the stream's buffer, which must outlive the source.
    explicit TCharSource(std::istream& stream);

    // The next character (0-255) or EndOfInput. Put-back characters come first.
    int Get()
    {
        if (back_.empty())
            return GetFromStream();
        const auto c = static_cast<unsigned char>(back_.back());
        back_.pop_back();
        return c;
    }
    // Puts one character back so that Get answers it next; EndOfInput puts nothing back, since
    // the stream answers it again.
    void Unget(int c);
    // Puts characters back in front, in order: Get answers text[0] next.
    void Unget(std::string_view text);

private:
    int GetFromStream()
    {
        if (!buffer_)
            return EndOfInput;
        const auto c = buffer_->sbumpc();
        if (c == std::streambuf::traits_type::eof())
            return EndOfInput;
        if (c == '\r') {
            if (buffer_->sgetc() == '\n')
                buffer_->sbumpc();
            return '\n';
        }
        return static_cast<unsigned char>(c);
    }

    std::streambuf* buffer_; // null for a stream without one: nothing to read
    std::string back_;       // characters put back, the next one last
};
