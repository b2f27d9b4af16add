// Validators of edit controls: what may be typed, what the whole text must be when the dialog
// closes with OK, and the message that says why it is not. An edit owns its validator
// (TEdit::SetValidator, platform/controls.h). While the user types, a character the validator's
// IsValidInput refuses is not typed (the screen beeps); when OK is pressed, TDialog::CanClose asks
// IsValid of every enabled edit in tab order, and the first edit that fails shows its Error, gets
// the focus and keeps the dialog open (platform/dialog.h).
//
//     Edit(112).SetValidator(std::make_unique<TMyRangeValidator>("Text Field Width", 0, 256,
//                                                                TEmptyText::Accepted));
//     Edit(101).SetValidator(std::make_unique<TFilterValidator>("a-zA-Z0-9 "));
//     Edit(113).SetValidator(std::make_unique<TPictureValidator>("?"));
//
// Texts are Windows-1252. Error boxes are message boxes (platform/message_box.h) with the warning
// icon and the application's name as caption.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

class TWindow;

class TValidator {
public:
    virtual ~TValidator() = default;
    // Whether the whole text is acceptable.
    virtual bool IsValid(std::string_view text) const = 0;
    // Whether the text the edit would hold after a keystroke may be typed.
    virtual bool IsValidInput(std::string_view text) const { return IsValid(text); }
    // Tells the user why the text was refused; owner is the dialog asking (may be null).
    virtual void Error(TWindow* owner) const = 0;

    // The caption of every validator's box: the application's name.
    static const std::string& Caption();
    static void SetCaption(std::string caption);
};

// Accepts texts made only of the characters of a set. The set is written as its characters, where a
// hyphen between two characters stands for the range between them ("a-z0-9_" is the small letters,
// the digits and the underscore); a hyphen at either end stands for itself.
class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(std::string_view charSet);
    bool IsValid(std::string_view text) const override;
    void Error(TWindow* owner) const override;
    bool Allows(unsigned char c) const { return set_[c]; }

private:
    std::bitset<256> set_;
};

// Whether a range validator accepts an empty text (the dialog then reads the empty edit as "unset").
enum class TEmptyText { Refused, Accepted };

// Accepts a decimal number (digits, a leading sign when the range reaches below 0) from min to max.
class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(long min, long max, TEmptyText empty = TEmptyText::Refused);
    bool IsValid(std::string_view text) const override;
    bool IsValidInput(std::string_view text) const override;
    void Error(TWindow* owner) const override;
    long GetMin() const { return min_; }
    long GetMax() const { return max_; }

private:
    long min_;
    long max_;
    TEmptyText empty_;
};

// The program's range validator: its message names the field, "%s value is not in the range %ld
// to %ld.".
class TMyRangeValidator : public TRangeValidator {
public:
    TMyRangeValidator(std::string name, long min, long max, TEmptyText empty = TEmptyText::Refused);
    void Error(TWindow* owner) const override;
    // The message of Error.
    std::string Message() const;

private:
    std::string name_;
};

// Accepts texts that match a picture of one position per character: "#" a digit, "?" a letter,
// "@" any character, anything else itself. A shorter text may be typed on the way; the whole text
// must be empty or match the picture fully.
class TPictureValidator : public TValidator {
public:
    explicit TPictureValidator(std::string picture);
    bool IsValid(std::string_view text) const override;
    bool IsValidInput(std::string_view text) const override;
    void Error(TWindow* owner) const override;

private:
    bool MatchesPrefix(std::string_view text) const;
    std::string picture_;
};
