// The characters of a page as the reader takes them: the page's text held whole, with CR LF and
// lone CR folded to LF, behind a queue of characters put back by the reader itself.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

// The whole content of a stream (nothing for a stream without a buffer).
std::string ReadWholeStream(std::istream& stream);

class TCharSource {
public:
    // The end of the input: a mark of its own, distinct from every byte (255 is a character).
    static constexpr int EndOfInput = -1;

    explicit TCharSource(std::string text);

    // The next character (0-255) or EndOfInput. Put-back characters come first.
    int Get()
    {
        if (!back_.empty()) {
            const auto c = static_cast<unsigned char>(back_.back());
            back_.pop_back();
            return c;
        }
        if (at_ == text_.size())
            return EndOfInput;
        return static_cast<unsigned char>(text_[at_++]);
    }
    // Puts one character back so that Get answers it next; EndOfInput puts nothing back, since
    // the input answers it again.
    void Unget(int c)
    {
        // What was just read from the text is read again from there.
        if (back_.empty() && at_ > 0 && c == static_cast<unsigned char>(text_[at_ - 1]))
            --at_;
        else if (c != EndOfInput)
            back_ += char(c);
    }
    // Puts characters back in front, in order: Get answers text[0] next.
    void Unget(std::string_view text);

    // The characters Get answers next, up to the end of the input, for a reader that scans a run
    // at once; empty while put-back characters wait, which Get answers one by one.
    std::string_view Ahead() const
    {
        return back_.empty() ? std::string_view(text_).substr(at_) : std::string_view();
    }
    // Takes count characters of Ahead as read.
    void Skip(size_t count) { at_ += count; }
    // Reads characters into out up to the first for which stop(c) is true, which stays in the
    // input, or up to the end of the input.
    template <class Stop>
    void AppendUntil(std::string& out, Stop stop)
    {
        for (; !back_.empty(); back_.pop_back()) {
            const auto c = static_cast<unsigned char>(back_.back());
            if (stop(c))
                return;
            out += char(c);
        }
        const size_t from = at_;
        SkipTextWhile([&stop](int c) { return !stop(c); });
        out.append(text_, from, at_ - from);
    }
    // Reads characters as AppendUntil does and answers them: a view of the text where they stand,
    // or, when put-back characters come first, of spill, which then holds them.
    template <class Stop>
    std::string_view ReadUntil(std::string& spill, Stop stop)
    {
        if (!back_.empty()) {
            spill.clear();
            AppendUntil(spill, stop);
            return spill;
        }
        const size_t from = at_;
        SkipTextWhile([&stop](int c) { return !stop(c); });
        return std::string_view(text_).substr(from, at_ - from);
    }
    // Reads the characters for which take(c) is true, up to the first other one, which stays in
    // the input.
    template <class Take>
    void SkipWhile(Take take)
    {
        for (; !back_.empty(); back_.pop_back()) {
            if (!take(static_cast<unsigned char>(back_.back())))
                return;
        }
        SkipTextWhile(take);
    }

private:
    template <class Take>
    void SkipTextWhile(Take take)
    {
        while (at_ < text_.size() && take(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }

    std::string text_;
    size_t at_ = 0;    // the next character of text_
    std::string back_; // characters put back, the next one last
};
