/*
 * Checks text at two moments: IsValidInput judges what a keystroke would leave in the edit,
 * IsValid judges the finished text, and Error puts the reason in a warning box under the shared
 * caption. The filter keeps a 256-bit set of allowed characters. The range validators build on it,
 * using the set while typing and the number itself at the end. The picture validator compares
 * position by position, so a typed text need only be a correct beginning.
 */
#include "platform/validator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/charset.h"
#include "platform/message_box.h"

namespace {

// A local static is built at the first call, so the caption is ready even for a caller that runs
// during static initialisation.
std::string& caption()
{
    // The program sets its name at start; this is the name it sets.
    static std::string text = "Zoredadadozu Curvanta";
    return text;
}

void Warn(const std::string& text)
{
    MessageBox(text, TValidator::Caption(), MB_OK | MB_ICONEXCLAMATION);
}

// The value of a text of an optional sign and digits; false when it is no such text or does not
// fit a long.
bool ParseLong(std::string_view text, long& value)
{
    std::string s(text);
    size_t digits = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Checked before strtol, which would skip leading spaces and read "12x" as 12. An empty text
    // or a lone sign has no digits and fails here.
    if (digits == s.size() || !std::all_of(s.begin() + digits, s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // strtol reports overflow only through errno and never clears it, so an older error would look
    // like one.
    errno = 0;
    value = std::strtol(s.c_str(), nullptr, 10);
    return errno == 0;
}

std::string RangeFilter(long min)
{
    // A hyphen first stands for itself.
    return min < 0 ? "-+0-9" : "+0-9";
}

}  // namespace

const std::string& TValidator::Caption()
{
    return caption();
}

void TValidator::SetCaption(std::string text)
{
    caption() = std::move(text);
}

TFilterValidator::TFilterValidator(std::string_view charSet)
{
    for (size_t i = 0; i < charSet.size(); ++i) {
        auto c = static_cast<unsigned char>(charSet[i]);
        // A range needs a character on both sides of the hyphen: in "a-c_" the first three add a,
        // b and c and are skipped together, then "_" is added alone. In "a-" both stand for
        // themselves.
        if (i + 2 < charSet.size() && charSet[i + 1] == '-') {
            auto last = static_cast<unsigned char>(charSet[i + 2]);
            // x is wider than a byte so that a range ending at 255 can end. A range written
            // backwards adds nothing.
            for (unsigned x = c; x <= last; ++x)
                set_.set(x);
            i += 2;
        } else {
            set_.set(c);
        }
    }
}

bool TFilterValidator::IsValid(std::string_view text) const
{
    return std::all_of(text.begin(), text.end(), [this](char c) { return Allows(static_cast<unsigned char>(c)); });
}

void TFilterValidator::Error(TWindow*) const
{
    Warn("Invalid character in input");
}

TRangeValidator::TRangeValidator(long min, long max, TEmptyText empty)
    : TFilterValidator(RangeFilter(min)), min_(min), max_(max), empty_(empty)
{
}

bool TRangeValidator::IsValid(std::string_view text) const
{
    if (text.empty())
        return empty_ == TEmptyText::Accepted;
    long value = 0;
    return ParseLong(text, value) && value >= min_ && value <= max_;
}

bool TRangeValidator::IsValidInput(std::string_view text) const
{
    // Only the characters are checked, since a number on its way may be out of range: for 10 to
    // 99, "1" must be typed before "15".
    return TFilterValidator::IsValid(text);
}

void TRangeValidator::Error(TWindow*) const
{
    char text[96];
    std::snprintf(text, sizeof text, "Value is not in the range %ld to %ld.", min_, max_);
    Warn(text);
}

TMyRangeValidator::TMyRangeValidator(std::string name, long min, long max, TEmptyText empty)
    : TRangeValidator(min, max, empty), name_(std::move(name))
{
}

std::string TMyRangeValidator::Message() const
{
    static constexpr char format[] = "%s value is not in the range %ld to %ld.";
    // The 120 spare characters hold both numbers, which take at most 20 each as 64-bit longs.
    std::string text(sizeof format + name_.size() + 120, '\0');
    int n = std::snprintf(text.data(), text.size(), format, name_.c_str(), GetMin(), GetMax());
    // Cuts the unused zeros off the end; a failed snprintf returns a negative number and gives an
    // empty message.
    text.resize(static_cast<size_t>(std::max(n, 0)));
    return text;
}

void TMyRangeValidator::Error(TWindow*) const
{
    Warn(Message());
}

TPictureValidator::TPictureValidator(std::string picture) : picture_(std::move(picture))
{
}

bool TPictureValidator::MatchesPrefix(std::string_view text) const
{
    // Also keeps picture_[i] below within the picture.
    if (text.size() > picture_.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        switch (picture_[i]) {
        case '#':
            if (c < '0' || c > '9')
                return false;
            break;
        case '?':
            if (!Cp1252IsAlpha(c))
                return false;
            break;
        case '@':
            break;
        default:
            if (text[i] != picture_[i])
                return false;
        }
    }
    return true;
}

bool TPictureValidator::IsValid(std::string_view text) const
{
    // With the picture "#?", "7" passes as input but is not valid until a letter follows.
    return text.empty() || (text.size() == picture_.size() && MatchesPrefix(text));
}

bool TPictureValidator::IsValidInput(std::string_view text) const
{
    return MatchesPrefix(text);
}

void TPictureValidator::Error(TWindow*) const
{
    Warn("Input does not conform to picture:\n\"" + picture_ + "\"");
}
