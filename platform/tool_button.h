// A toggle button of the frame's tool bar (Bold, Italic, Center): whether it is down. The
// application points BoldButton, ItalicButton and CenterButton at the buttons of its tool bar.
#pragma once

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
