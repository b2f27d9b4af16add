// Reading a page file into its page root: the reader's entry for the view and the test tools.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "platform/charset.h"

class TPageView;
class TStorageObjectMain;

// The charset of a page file's bytes: a byte-order mark's, else the first META charset's, else
// UTF-8 when the bytes are UTF-8 holding a character of more than one byte, else Windows-1252.
TPageCharset PageCharsetOf(std::string_view bytes);
// Reads the HTML of the stream, decoded from its charset (which the root keeps, to write the page
// in it again), into the root (title, head, BODY attributes and the elements of
// the body, appended to the root's children). page_path is the page's file, against whose folder
// pictures are found; empty for a page without a file. The view may be null.
void ReadPage(std::string bytes, std::string_view page_path, TStorageObjectMain& root, TPageView* view);
// The same from the whole content of the stream.
void ReadPage(std::istream& stream, std::string_view page_path, TStorageObjectMain& root, TPageView* view);
