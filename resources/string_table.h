// The string table: the program's texts addressed by number (Windows-1252). A command's number is
// also the number of its status-bar hint.
#pragma once

#include <string>

// The text of a number; empty for a number without a text.
std::string LoadString(int id);
