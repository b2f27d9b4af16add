// The status bar's message line: the text that elements and commands show at the bottom of the main
// window. For now it only holds its text; the application points StatusBar at the bar of its frame.
#pragma once

#include <string>
#include <string_view>

class TMessageBar {
public:
    // Shows a text (Windows-1252) at once.
    void SetText(std::string_view text) { text_ = text; }
    const std::string& GetText() const { return text_; }
    // The Overtype indicator (toggled with the Insert key): typing replaces characters while on.
    void SetOvertype(bool on) { overtype_ = on; }
    bool IsOvertype() const { return overtype_; }

private:
    std::string text_;
    bool overtype_ = false;
};

// The frame's status bar, not owned; null while there is none, and then texts go nowhere.
extern TMessageBar* StatusBar;
