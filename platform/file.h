// Whole-file reading, safe copying and writing through a temporary file and a rename.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Reads the whole file; false (bytes untouched) when it cannot be read.
bool ReadFileBytes(std::string_view path, std::string& bytes);

// Writes bytes to a temporary file in the target's folder, flushes and closes it with every error
// checked, then renames it over path. On failure path is untouched, the temporary file removed and
// error (when given) says why. A file that exists keeps its mode; a new one gets new_file_mode less
// the umask (0600 for a file only its owner may read). A link is written through and stays a link.
bool WriteFileAtomic(std::string_view path, std::string_view bytes, std::string* error = nullptr,
                     unsigned new_file_mode = 0644);
// The same, with the bytes that write puts into the stream: they pass through a small buffer
// straight into the temporary file, so that no copy of the whole file is held. The file is
// abandoned as on any other failure when write answers false or leaves the stream failed.
bool WriteFileAtomic(std::string_view path, const std::function<bool(std::ostream&)>& write,
                     std::string* error = nullptr, unsigned new_file_mode = 0644);

// Copies from onto to, replacing to. Never copies a file onto itself: when both name the same
// file (also through links) nothing is written and the answer is true.
bool CopyFileSafe(std::string_view from, std::string_view to);
