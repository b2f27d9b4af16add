// The picture chooser: shows the pictures of the working folder and lets the user pick one. Until
// the application installs a chooser (SetImageChooser), every run answers that the user cancelled:
// that is the stand-in the tests replace with their own.
#pragma once

#include <string>
#include <string_view>

class TWindow;

// Runs the chooser over parent, listing the files of the working folder that end with extension
// (all pictures for an empty one). Non-zero when the user chose one: its name (relative to the
// working folder, or absolute) is then in fileName; zero leaves fileName as it was.
int ImageChooser(std::string& fileName, std::string_view extension, TWindow* parent);

// What ImageChooser runs.
class TImageChooser {
public:
    virtual ~TImageChooser() = default;
    virtual int Choose(std::string& fileName, std::string_view extension, TWindow* parent) = 0;
};

// Installs the chooser (not owned); nullptr goes back to the one that answers cancelled.
void SetImageChooser(TImageChooser* chooser);
