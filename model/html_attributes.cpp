// Attribute writing of every element's tags.
#include "model/html_attributes.h"

#include <ostream>

#include "model/page_out.h"
#include "model/storage_object.h"

void WriteAttribute(TPageOut& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += " = \"";
    out += value;
    out += '"';
}

void WriteAttribute(std::ostream& os, std::string_view name, std::string_view value)
{
    TPageOut out(os);
    WriteAttribute(out, name, value);
}

// Copies character by character, with quote and value_next as the whole state: ALT="a comes out as
// ALT="a".
void WriteExtraAttributes(TPageOut& page, std::string_view text, int& column)
{
    char quote = 0;           // the quote of the value being read, 0 outside values
    bool value_next = false;  // after "=": a quote here starts a value
    for (char c : text) {
        // Tested before the quote state, so brackets are replaced inside and outside values alike.
        // AppendEscaped is handed the column, so the loop adds nothing here.
        if (c == '<' || c == '>') {
            TStorageObject::AppendEscaped(page, std::string_view(&c, 1), column);
            value_next = false;
            continue;
        }
        page += c;
        ++column;
        // Only the quote that opened a value closes it; an apostrophe inside double quotes is
        // plain text.
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (value_next && (c == '"' || c == '\'')) {
            quote = c;
            value_next = false;
        } else if (c == '=') {
            value_next = true;
        } else if (c != ' ' && c != '\t' && c != '\n') {
            // Blanks keep value_next, so A = "x" still opens a value. Any other character begins
            // an unquoted value, in which a later quote opens nothing.
            value_next = false;
        }
    }
    if (quote) {
        page += quote;
        ++column;
    }
}

void WriteExtraAttributes(std::ostream& os, std::string_view text, int& column)
{
    TPageOut out(os);
    WriteExtraAttributes(out, text, column);
}
