/*
 * Turns line ends into "\n" before converting to UTF-8: "a\r\nb\rc" becomes "a\nb\nc", since a
 * "\r" swallows the "\n" right after it.
 */
#include "platform/wx/wx_text.h"

#include <string>

#include "platform/charset.h"

wxString WxText(std::string_view cp1252)
{
    std::string lines;
    lines.reserve(cp1252.size());
    for (size_t i = 0; i < cp1252.size(); ++i) {
        if (cp1252[i] == '\r') {
            lines += '\n';
            if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n')
                ++i;
        } else {
            lines += cp1252[i];
        }
    }
    return wxString::FromUTF8(Cp1252ToUtf8(lines));
}
