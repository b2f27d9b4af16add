// Writing a tag's attributes into a page: the common form of a known attribute, and the text of the
// attributes the reader kept without understanding them.
#pragma once

#include <iosfwd>
#include <string_view>

class TPageOut;

// A blank, the name, a blank, "=", a blank and the value in double quotes: ` BORDER = "1"`. The value
// is written as it stands (numbers and keywords).
void WriteAttribute(TPageOut& out, std::string_view name, std::string_view value);
void WriteAttribute(std::ostream& os, std::string_view name, std::string_view value);

// The extra-attribute text as kept from the page, written so that the tag stays one tag: angle
// brackets become references (browsers and the reader take them back inside values), and a quoted
// value that is never closed gets its closing quote, so that it cannot swallow the rest of the page.
// The column advances by every character written.
void WriteExtraAttributes(TPageOut& out, std::string_view text, int& column);
void WriteExtraAttributes(std::ostream& os, std::string_view text, int& column);
