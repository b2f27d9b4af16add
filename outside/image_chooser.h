// The picture chooser: shows the pictures of the working folder and lets the user pick one.
#pragma once

#include <string>
#include <string_view>

class TWindow;

// Runs the chooser over parent, listing the files of the working folder that end with extension
// (all pictures for an empty one). Non-zero when the user chose one: its name is then in fileName;
// zero leaves fileName as it was.
int ImageChooser(std::string& fileName, std::string_view extension, TWindow* parent);
