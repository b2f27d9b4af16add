// The recent-files list of the File menu: the newest entry first, at most a fixed number of
// entries, kept in a profile file (section "Recent Files", keys "File1", "File2", ...) and written
// back at every change, so a program that ends abruptly loses nothing. Entries are file paths or,
// for pages that have no file yet, page titles. Two paths are the same entry when they name the
// same file (compared canonically and with case); a title is only equal to the same text.
//
// Choosing entry n of the menu sends the command RecentFileCommand(n).
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int CM_RECENT_FILE_FIRST = 5051;

class TRecentFiles {
public:
    // Reads the list from the file (named without a folder: in the Windows folder).
    TRecentFiles(std::string_view file, int max_entries);

    // Adds the text as the newest entry; an equal entry further down moves up instead.
    void SaveMenuChoice(std::string_view text);
    // Removes the entry equal to the text; false when there is none.
    bool RemoveMenuChoice(std::string_view text);
    // Whether an entry equals the text.
    bool Contains(std::string_view text) const;

    const std::vector<std::string>& Entries() const { return entries_; }
    int GetMaxEntries() const { return max_entries_; }
    // The entry of a menu command (RecentFileCommand); empty when there is none.
    std::string GetMenuText(int command) const;
    static int RecentFileCommand(int index) { return CM_RECENT_FILE_FIRST + index; }
    static bool IsRecentFileCommand(int command, int max_entries)
    {
        return command >= CM_RECENT_FILE_FIRST && command < CM_RECENT_FILE_FIRST + max_entries;
    }
    // Whether two entries name the same thing.
    static bool SameEntry(std::string_view a, std::string_view b);

private:
    void Write();

    std::string file_;
    int max_entries_;
    std::vector<std::string> entries_;
};
