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

void TCharSource::Unget(int c)
{
    if (c != EndOfInput)
        back_ += char(c);
}

void TCharSource::Unget(std::string_view text)
{
    back_.append(text.rbegin(), text.rend());
}
