#include "reader/char_source.h"

TCharSource::TCharSource(std::istream& stream)
    : buffer_(stream.rdbuf())
{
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
