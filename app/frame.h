// The main window: the MDI frame with its menu and accelerators 100, its tool bar and status bar,
// and the client window that holds the page windows. It keeps its own state (window rectangle,
// maximised and minimised) so that start-up and shutdown work without a screen; the wx backend
// mirrors it.
#pragma once

#include <string>

#include "platform/message_bar.h"
#include "platform/tool_button.h"
#include "platform/window.h"

class zarnFrame : public TWindow {
public:
    zarnFrame();

    // The frame's place and size on the screen.
    TRect WindowRect;
    bool Maximized = false;
    bool Minimized = false;
    bool AcceptsDroppedFiles = false;

    TWindow& GetClient() { return client_; }
    TMessageBar& GetStatusBar() { return status_bar_; }
    TToolButton& GetBoldButton() { return bold_; }
    TToolButton& GetItalicButton() { return italic_; }
    TToolButton& GetCenterButton() { return center_; }
    TToolButton& GetSpellButton() { return spell_; }
    // "Use Tool Tips": tool tips and status hints while the pointer is over a button, else only
    // while a button is pressed.
    bool ToolTips = true;

    static constexpr int MenuId = 100;

private:
    TWindow client_;
    TMessageBar status_bar_;
    TToolButton bold_, italic_, center_, spell_;
};
