/*
 * Checks the three kinds of text validator: number ranges, sets of allowed characters and
 * pictures. IsValid judges finished text, while IsValidInput judges text still being typed and may
 * accept what is not yet valid. Most tests are tables of texts with the expected answers.
 */
#include <gtest/gtest.h>

#include "platform/validator.h"

TEST(Validator, RangeAcceptsWholeNumbersInsideItsRange)
{
    // Both bounds belong to the range. Empty text is refused unless the validator is told to
    // accept it, and then it passes even where 0 would not, as with 1 to 99.
    TMyRangeValidator width("Text Field Width", 0, 256);
    TMyRangeValidator widthOrEmpty("Text Field Width", 0, 256, TEmptyText::Accepted);
    TMyRangeValidator start("Start at", 1, 99, TEmptyText::Accepted);
    TRangeValidator signedRange(-10, 10);
    // Signs and leading zeros are fine, so "007" is 7, but spaces, other characters and a sign
    // without digits are not. A number too long for an integer must be refused, not wrapped into
    // the range.
    struct Case { const TRangeValidator& validator; const char* text; bool valid; } cases[] = {
        { width, "0", true },
        { width, "256", true },
        { width, "257", false },
        { width, "300", false },
        { width, "-1", false },
        { width, "+5", true },
        { width, "007", true },
        { width, "", false },
        { widthOrEmpty, "", true },
        { start, "", true },
        { start, "0", false },
        { start, "100", false },
        { width, "12a", false },
        { width, " 12", false },
        { width, "-", false },
        { width, "99999999999999999999999", false },
        { signedRange, "-10", true },
        { signedRange, "-11", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.validator.IsValid(c.text), c.valid);
    }
}

TEST(Validator, RangeLetsOnlyDigitsAndSignsBeTyped)
{
    TRangeValidator positive(0, 256);
    TRangeValidator negative(-5, 5);
    EXPECT_TRUE(positive.IsValidInput("12"));
    EXPECT_TRUE(positive.IsValidInput("999"));  // out of range, but may be typed on the way
    EXPECT_FALSE(positive.IsValidInput("1x"));
    // A minus sign can be typed only if the range reaches below zero, as -5 to 5 does.
    EXPECT_FALSE(positive.IsValidInput("-1"));
    EXPECT_TRUE(negative.IsValidInput("-1"));
}

TEST(Validator, NamedRangeMessageNamesTheFieldAndTheBounds)
{
    EXPECT_EQ(TMyRangeValidator("Text Field Width", 0, 256).Message(),
              "Text Field Width value is not in the range 0 to 256.");
    EXPECT_EQ(TMyRangeValidator("Percent of browser (advanced options)", 10, 1000).Message(),
              "Percent of browser (advanced options) value is not in the range 10 to 1000.");
}

TEST(Validator, FilterReadsHyphensBetweenCharactersAsRanges)
{
    // The set of the page password's edits: printable ASCII except the double quote and the hyphen.
    TFilterValidator password("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789`~!@#$%^&*()_+=-|';:/.,<>?[]}{ ");
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        // The hyphen is missing because "=-|" in the set is read as the range from "=" to "|", not
        // as three characters. That range adds nothing new, since its characters are listed
        // elsewhere in the set.
        bool expected = c >= ' ' && c <= '~' && c != '"' && c != '-';
        // The cast keeps codes from 128 up from turning negative where char is signed.
        EXPECT_EQ(password.Allows(static_cast<unsigned char>(c)), expected);
    }
    // Empty text passes, having no character to refuse. In the last case the byte E9 lies outside
    // a to z.
    struct Case { const char* set; const char* text; bool valid; } cases[] = {
        { "0123456789", "0042", true },
        { "0123456789", "4 2", false },
        { "a-c", "abcab", true },
        { "a-c", "abd", false },
        { "-a", "-a-", true },   // a hyphen at either end is itself
        { "a-", "a-", true },
        { "0-9", "", true },
        { "a-z", "caf\xE9", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + c.text);
        EXPECT_EQ(TFilterValidator(c.set).IsValid(c.text), c.valid);
        // Characters are judged one by one, so unfinished text gets the same answer as finished
        // text.
        EXPECT_EQ(TFilterValidator(c.set).IsValidInput(c.text), c.valid);
    }
}

TEST(Validator, OneLetterPicture)
{
    TPictureValidator letter("?");
    // "?" stands for one letter. Empty text is accepted as finished, and a second letter is
    // refused while typing.
    struct Case { const char* text; bool valid; bool input; } cases[] = {
        { "", true, true },
        { "a", true, true },
        { "Z", true, true },
        { "\xC9", true, true },  // an accented capital is a letter too
        { "1", false, false },
        { "ab", false, false },
        { " ", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(letter.IsValid(c.text), c.valid);
        EXPECT_EQ(letter.IsValidInput(c.text), c.input);
    }
    // "#" takes a digit and the hyphen stands for itself. "12-" is a good beginning but not
    // complete, while "12x" fails at the third place, where the hyphen is due.
    TPictureValidator code("##-?");
    EXPECT_TRUE(code.IsValidInput("12-"));
    EXPECT_FALSE(code.IsValid("12-"));
    EXPECT_TRUE(code.IsValid("12-x"));
    EXPECT_FALSE(code.IsValidInput("12x"));
}
