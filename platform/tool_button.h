// A toggle button of the frame's tool bar (Bold, Italic, Center): whether it is down. The
// application points BoldButton, ItalicButton and CenterButton at the buttons of its tool bar.
#pragma once

#include <string_view>

class TToolButton {
public:
    void SetDown(bool down) { down_ = down; }
    bool IsDown() const { return down_; }

private:
    bool down_ = false;
};

// The tool bar's Bold, Italic and Center toggles, not owned; null while there is no tool bar.
extern TToolButton* BoldButton;
extern TToolButton* ItalicButton;
extern TToolButton* CenterButton;

// A button of a tool bar as data (the program's tool bar, resources/tool_bar.h): a command button,
// a toggle or a separator, with the standard picture's art id (as the desktop's art provider names
// it) or a picture of ours as SVG text.
struct TToolBarItem {
    enum TKind { Button, Toggle, Separator };
    TKind kind = Button;
    int command = 0;
    std::string_view art;     // the standard picture's art id, or empty
    std::string_view picture; // our SVG picture where there is no standard one, or empty
};
