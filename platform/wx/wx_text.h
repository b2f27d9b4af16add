// The program's text on screen: Windows-1252 as wx holds it.
#pragma once

#include <string_view>

#include <wx/string.h>

// Windows-1252 text as wx shows it; "\r\n" and a lone "\r" end a line.
wxString WxText(std::string_view cp1252);
