// The ini reader and writer. Each file is parsed once into its lines and kept in a small cache,
// checked against the file's identity, size and time on every call, so that a run of reads does
// not parse again and a run of writes does not read again. Every write rewrites the whole file
// through WriteFileAtomic.
#include "platform/profile.h"

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "platform/charset.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/path.h"

namespace {

std::string_view Trim(std::string_view s)
{
    size_t start = s.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    size_t end = s.find_last_not_of(" \t");
    return s.substr(start, end - start + 1);
}

struct TLine {
    enum Kind { Other, Section, Key };
    std::string text;  // the line as it stands in the file, without its line end
    Kind kind = Other;
    std::string name;  // section or key name, trimmed
    std::string value; // a key's value, trimmed and without matching double quotes
};

TLine ParseLine(std::string text)
{
    TLine line;
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '[') {
        size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.kind = TLine::Section;
            line.name = std::string(Trim(t.substr(1, close - 1)));
        }
    } else if (!t.empty() && t.front() != ';') {
        size_t eq = t.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(t.substr(0, eq));
        if (!key.empty()) {
            std::string_view value = Trim(t.substr(eq + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            line.kind = TLine::Key;
            line.name = std::string(key);
            line.value = std::string(value);
        }
    }
    line.text = std::move(text);
    return line;
}

// What identifies one version of a file on disk; a rename over it changes the inode.
struct TStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtime_ns = 0;
    bool operator==(const TStamp&) const = default;
};

TStamp StampOf(const std::string& path)
{
    TStamp stamp;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        stamp.exists = true;
        stamp.dev = st.st_dev;
        stamp.ino = st.st_ino;
        stamp.size = st.st_size;
        stamp.mtime_ns = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return stamp;
}

using TLines = std::vector<TLine>;

// Index of the first section of that name, or lines.size().
size_t FindSection(const TLines& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == TLine::Section && EqualsNoCase(lines[i].name, section))
            return i;
    return lines.size();
}

// The end of the section whose header is at index start.
size_t SectionEnd(const TLines& lines, size_t start)
{
    size_t i = start + 1;
    while (i < lines.size() && lines[i].kind != TLine::Section)
        ++i;
    return i;
}

// Index of the key's first line in the first section of that name, or lines.size().
size_t FindKey(const TLines& lines, std::string_view section, std::string_view key)
{
    size_t start = FindSection(lines, section);
    if (start == lines.size())
        return lines.size();
    for (size_t i = start + 1, end = SectionEnd(lines, start); i < end; ++i)
        if (lines[i].kind == TLine::Key && EqualsNoCase(lines[i].name, key))
            return i;
    return lines.size();
}

bool IsBlank(const TLine& line)
{
    return Trim(line.text).empty();
}

std::string TextOf(const TLines& lines)
{
    std::string out;
    for (const TLine& line : lines) {
        out += line.text;
        out += '\n';
    }
    return out;
}

struct TIniFile {
    TStamp stamp;
    bool readable = true; // false when the file exists but could not be read: never overwrite it
    TLines lines;
};

std::mutex cache_mutex;
std::map<std::string, TIniFile> cache;

// Splits bytes into lines, folding CR LF and a lone CR into one line end.
TLines ParseFile(std::string_view bytes)
{
    TLines lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        lines.push_back(ParseLine(std::string(bytes.substr(start, end - start))));
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

// The cached file, read again when it changed on disk. Call with cache_mutex held.
TIniFile& Load(const std::string& path)
{
    TStamp stamp = StampOf(path);
    auto found = cache.find(path);
    if (found != cache.end() && found->second.stamp == stamp)
        return found->second;
    TIniFile& file = cache[path];
    file = TIniFile();
    file.stamp = stamp;
    if (stamp.exists) {
        std::string bytes;
        file.readable = ReadFileBytes(path, bytes);
        file.lines = ParseFile(bytes);
    }
    return file;
}

// Applies change to a copy of the file's lines and writes them; change answers false when it
// changed nothing, which writes nothing.
template <typename Change>
bool Modify(std::string_view file_name, Change change)
{
    std::string path = ProfilePath(file_name);
    std::lock_guard lock(cache_mutex);
    TIniFile& file = Load(path);
    if (!file.readable)
        return false;
    TIniFile changed = file;
    if (!change(changed.lines))
        return true;
    if (!WriteFileAtomic(path, TextOf(changed.lines)))
        return false;
    changed.stamp = StampOf(path);
    file = std::move(changed);
    return true;
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Names that would read back as something else are refused rather than written.
bool ValidSection(std::string_view section)
{
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key)
{
    return !key.empty() && key.front() != '[' && key.front() != ';' && !HasLineBreak(key)
        && key.find('=') == std::string_view::npos;
}

std::optional<std::string> ReadValue(std::string_view file_name, std::string_view section, std::string_view key)
{
    std::string path = ProfilePath(file_name);
    std::lock_guard lock(cache_mutex);
    const TLines& lines = Load(path).lines;
    size_t at = FindKey(lines, Trim(section), Trim(key));
    if (at == lines.size())
        return std::nullopt;
    return lines[at].value;
}

// Optional sign, then decimal digits up to the first other character; beyond the range of an
// int the value stops at its limit.
int ParseInt(std::string_view s)
{
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1;
    }
    if (negative)
        value = -value;
    return int(std::clamp(value, (long long)INT_MIN, (long long)INT_MAX));
}

} // namespace

std::string ProfilePath(std::string_view file)
{
    if (file.find('/') == std::string_view::npos)
        return WindowsFolder() + std::string(file);
    return MakeAbsolute(file);
}

std::string ProfileGetString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view def, size_t max_chars)
{
    std::optional<std::string> value = ReadValue(file, section, key);
    std::string out = value ? std::move(*value) : std::string(def);
    if (out.size() > max_chars)
        out.resize(max_chars);
    return out;
}

int ProfileGetInt(std::string_view file, std::string_view section, std::string_view key, int def)
{
    std::optional<std::string> value = ReadValue(file, section, key);
    return value && !value->empty() ? ParseInt(*value) : def;
}

bool ProfileWriteString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    if (!ValidSection(section) || !ValidKey(key) || HasLineBreak(value))
        return false;
    TLine line = ParseLine(std::string(key) + "=" + std::string(value));
    return Modify(file, [&](TLines& lines) {
        size_t start = FindSection(lines, section);
        if (start == lines.size()) {
            if (!lines.empty() && !IsBlank(lines.back()))
                lines.push_back(ParseLine(""));
            lines.push_back(ParseLine("[" + std::string(section) + "]"));
            lines.push_back(line);
            return true;
        }
        size_t found = FindKey(lines, section, key);
        if (found != lines.size()) {
            // The key keeps its spelling in the file.
            lines[found] = ParseLine(lines[found].name + "=" + std::string(value));
            return true;
        }
        // After the section's last line that is not blank, so that a blank line between
        // sections stays where it is.
        size_t at = SectionEnd(lines, start);
        while (at > start + 1 && IsBlank(lines[at - 1]))
            --at;
        lines.insert(lines.begin() + std::ptrdiff_t(at), line);
        return true;
    });
}

bool ProfileWriteInt(std::string_view file, std::string_view section, std::string_view key, int value)
{
    return ProfileWriteString(file, section, key, std::to_string(value));
}

bool ProfileDeleteKey(std::string_view file, std::string_view section, std::string_view key)
{
    section = Trim(section);
    key = Trim(key);
    return Modify(file, [&](TLines& lines) {
        bool changed = false;
        bool inside = false;
        for (size_t i = 0; i < lines.size();) {
            if (lines[i].kind == TLine::Section)
                inside = EqualsNoCase(lines[i].name, section);
            if (inside && lines[i].kind == TLine::Key && EqualsNoCase(lines[i].name, key)) {
                lines.erase(lines.begin() + std::ptrdiff_t(i));
                changed = true;
            } else {
                ++i;
            }
        }
        return changed;
    });
}

bool ProfileDeleteSection(std::string_view file, std::string_view section)
{
    section = Trim(section);
    return Modify(file, [&](TLines& lines) {
        bool changed = false;
        for (size_t start = FindSection(lines, section); start != lines.size(); start = FindSection(lines, section)) {
            lines.erase(lines.begin() + std::ptrdiff_t(start), lines.begin() + std::ptrdiff_t(SectionEnd(lines, start)));
            changed = true;
        }
        return changed;
    });
}

TProfile::TProfile(std::string_view section, std::string_view file) : section_(section), file_(file) { }

std::string TProfile::GetString(std::string_view key, std::string_view def, size_t max_chars) const
{
    return ProfileGetString(file_, section_, key, def, max_chars);
}

int TProfile::GetInt(std::string_view key, int def) const
{
    return ProfileGetInt(file_, section_, key, def);
}

bool TProfile::WriteString(std::string_view key, std::string_view value)
{
    return ProfileWriteString(file_, section_, key, value);
}

bool TProfile::WriteInt(std::string_view key, int value)
{
    return ProfileWriteInt(file_, section_, key, value);
}
