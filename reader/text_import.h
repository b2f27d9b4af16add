// Opening a plain-text file as a page: its text becomes paragraphs of the page root.
#pragma once

#include <istream>
#include <string_view>

class TPageView;
class TStorageObjectMain;

// Reads the text of the stream into paragraphs appended to the root's children, decoded from
// UTF-8 or UTF-16 when a byte-order mark says so or the bytes are UTF-8 (characters beyond
// Windows-1252 kept as references), else taken as Windows-1252. page_path is the
// file's path (empty for none); the view may be null.
void ImportText(std::istream& stream, std::string_view page_path, TStorageObjectMain& root, TPageView* view);
// The same from the file at path; false, with the root untouched, when it cannot be opened.
bool ImportTextFile(std::string_view path, TStorageObjectMain& root, TPageView* view);
