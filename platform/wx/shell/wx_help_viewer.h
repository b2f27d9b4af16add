// The help viewer of the program: a window of its own that shows our HTML help pages (the help
// requests of platform/help.h), follows their links, and closes on a quit request, its close box
// or Esc.
#pragma once

#include <string>

class wxFrame;
class wxHtmlWindow;

class TWxHelpViewer {
public:
    // Becomes the installed viewer; the destructor closes the window and restores the headless one.
    TWxHelpViewer();
    ~TWxHelpViewer();
    TWxHelpViewer(const TWxHelpViewer&) = delete;
    TWxHelpViewer& operator=(const TWxHelpViewer&) = delete;

    // Shows a page (an existing file); an empty page closes the window.
    void Show(const std::string& page);
    // The page shown; empty while the window is closed.
    std::string Page() const;

private:
    wxFrame* frame_ = nullptr;
    wxHtmlWindow* html_ = nullptr;
};
