// The hints of the menu commands and tool bar buttons, found through the string table
// (LoadString answers a command's hint when the table has no other text of that number).
#pragma once

#include <string_view>

// The hint of a command; empty for a number without one.
std::string_view CommandHint(int id);
