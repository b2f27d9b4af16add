// The question and answer that protect a published page. They live in a small ini file beside the
// page (its name with the extension ".psw"), which the publishing service reads; the page carries
// them in a comment written by the page root. The file holds a secret, so only its owner may read it.
#pragma once

#include <string>
#include <string_view>

struct TPageProtection {
    std::string question;
    std::string answer;

    bool IsEmpty() const { return question.empty() && answer.empty(); }
};

// The protection file of a page: the page's path, made absolute, with the extension ".psw".
// Empty for a page without a path.
std::string ProtectionFilePath(std::string_view page_path);

// Reads "Question" and "Answer" (up to 259 characters each) from section "Security Data" of the
// page's protection file; both empty when there is no file. A file that exists is made readable
// by its owner only.
TPageProtection ReadPageProtection(std::string_view page_path);

// Writes both keys (empty values too), creating the file readable by its owner only when it does
// not exist, and narrowing the rights of one that does. False when the file could not be written.
bool WritePageProtection(std::string_view page_path, const TPageProtection& protection);

// Deletes the page's protection file; true when no file is left.
bool RemovePageProtection(std::string_view page_path);

// The characters a question or an answer may hold: printable ASCII from the blank to the tilde,
// except the double quote and the hyphen, so the comment they are written into cannot be closed
// or left by them.
bool IsProtectionChar(unsigned char c);
// The text with every other character dropped.
std::string FilterProtectionText(std::string_view text);
