// The recent-files list kept in a profile file.
#include "platform/recent_files.h"

#include <algorithm>

#include "platform/path.h"
#include "platform/profile.h"

namespace {

// Keeps a list in memory in step with numbered keys of one profile section. The constructor reads
// the keys in order; from then on lookups use entries_, and saving or removing an entry changes it
// first and then rewrites the keys through Write. SameEntry decides equality throughout, so a path
// spelled in two ways stays one entry.
constexpr std::string_view kSection = "Recent Files";

std::string Key(int index)
{
    return "File" + std::to_string(index + 1);
}

} // namespace

TRecentFiles::TRecentFiles(std::string_view file, int max_entries) : file_(file), max_entries_(max_entries)
{
    // Empty slots and repeats are skipped, so entries after a gap move up; of two equal entries
    // the lower-numbered, newer one stays.
    for (int i = 0; i < max_entries_; ++i) {
        std::string entry = ProfileGetString(file_, kSection, Key(i), {}, 4096);
        if (!entry.empty() && !Contains(entry))
            entries_.push_back(std::move(entry));
    }
}

bool TRecentFiles::SameEntry(std::string_view a, std::string_view b)
{
    if (IsAbsolutePath(a) && IsAbsolutePath(b))
        return SameFile(a, b);
    return a == b;
}

bool TRecentFiles::Contains(std::string_view text) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const std::string& entry) { return SameEntry(entry, text); });
}

void TRecentFiles::SaveMenuChoice(std::string_view text)
{
    if (text.empty())
        return;
    // Erasing first lets an equal entry move to the front, and the list then holds the new
    // spelling.
    std::erase_if(entries_, [&](const std::string& entry) { return SameEntry(entry, text); });
    entries_.insert(entries_.begin(), std::string(text));
    if (int(entries_.size()) > max_entries_)
        entries_.resize(size_t(max_entries_));
    Write();
}

bool TRecentFiles::RemoveMenuChoice(std::string_view text)
{
    size_t removed = std::erase_if(entries_, [&](const std::string& entry) { return SameEntry(entry, text); });
    if (removed != 0)
        Write();
    return removed != 0;
}

std::string TRecentFiles::GetMenuText(int command) const
{
    // Command 5053 gives index 2, the third entry.
    int index = command - CM_RECENT_FILE_FIRST;
    return index >= 0 && index < int(entries_.size()) ? entries_[size_t(index)] : std::string();
}

void TRecentFiles::Write()
{
    // Goes over the unused slots too: with 4 slots and 2 entries, File3 and File4 are deleted, or
    // a removed entry would come back at the next start.
    for (int i = 0; i < max_entries_; ++i) {
        if (i < int(entries_.size()))
            ProfileWriteString(file_, kSection, Key(i), entries_[size_t(i)]);
        else
            ProfileDeleteKey(file_, kSection, Key(i));
    }
}
