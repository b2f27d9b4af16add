#include "reader/char_source.h"

TCharSource::TCharSource(std::istream& stream)
    : buffer_(stream.rdbuf())
{
    static constexpr std::string_view mark = "\xEF\xBB\xBF";
    std::string start;
    while (start.size() < mark.size()) {
        const int c = GetFromStream();
        if (c == EndOfInput || char(c) != mark[start.size()]) {
            Unget(c);
            break;
        }
        start += char(c);
    }
    utf8_mark_ = start == mark;
    if (!utf8_mark_)
        Unget(start);
}

int TCharSource::GetFromStream()
{
    if (!buffer_)
        return EndOfInput;
    const auto eof = std::streambuf::traits_type::eof();
    const auto c = buffer_->sbumpc();
    if (c == eof)
        return EndOfInput;
    if (c == '\r') {
        if (buffer_->sgetc() == '\n')
            buffer_->sbumpc();
        return '\n';
    }
    return static_cast<unsigned char>(c);
}

int TCharSource::Get()
{
    if (back_.empty())
        return GetFromStream();
    const auto c = static_cast<unsigned char>(back_.back());
    back_.pop_back();
    return c;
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
