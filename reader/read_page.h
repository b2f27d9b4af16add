// Reading a page file into its page root: the reader's entry for the view and the test tools.
#pragma once

#include <istream>
#include <string_view>

class TPageView;
class TStorageObjectMain;

// Reads the HTML of the stream into the root (title, head, BODY attributes and the elements of
// the body, appended to the root's children). page_path is the page's file, against whose folder
// pictures are found; empty for a page without a file. The view may be null.
void ReadPage(std::istream& stream, std::string_view page_path, TStorageObjectMain& root, TPageView* view);
// The same from the file at path; false, with the root untouched, when it cannot be opened.
bool ReadPageFile(std::string_view path, TStorageObjectMain& root, TPageView* view);
