// Ini files with the Windows profile semantics: sections and keys matched without regard to ASCII
// case, defaults for what is missing, read limits, integers read as Windows reads them, the file
// made on first write, keys and sections kept in their order, every write reaching the disk
// (atomically) before the call returns. A malformed line is skipped, never fatal.
// A file named without a folder lives in the Windows folder (platform/folders.h).
#pragma once

#include <string>
#include <string_view>

// Free profile calls, as the program makes them on a file by name.
// Reads at most max_chars characters of the value; an absent key (or file) answers def.
std::string ProfileGetString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view def = {}, size_t max_chars = 255);
// Optional sign and leading decimal digits, as Windows reads them ("12ab" is 12, "ab" is 0);
// an absent key answers def.
int ProfileGetInt(std::string_view file, std::string_view section, std::string_view key, int def);
// Sets the key, adding section and key at the end when they are new; false when the file
// could not be written.
bool ProfileWriteString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value);
bool ProfileWriteInt(std::string_view file, std::string_view section, std::string_view key, int value);
// Removes one key, or the whole section.
bool ProfileDeleteKey(std::string_view file, std::string_view section, std::string_view key);
bool ProfileDeleteSection(std::string_view file, std::string_view section);
// The file's full path as the calls above resolve it.
std::string ProfilePath(std::string_view file);

// One section of one file, as the class library's profile object.
class TProfile {
public:
    TProfile(std::string_view section, std::string_view file);

    std::string GetString(std::string_view key, std::string_view def = {}, size_t max_chars = 255) const;
    int GetInt(std::string_view key, int def = 0) const;
    bool WriteString(std::string_view key, std::string_view value);
    bool WriteInt(std::string_view key, int value);

private:
    std::string section_;
    std::string file_;
};
