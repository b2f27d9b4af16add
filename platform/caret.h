// The text caret of the process: one caret for the user-interface thread, as the window system
// keeps it. It holds its own state (whether it exists, its size, its position in the client
// coordinates of the window that shows it, how often it was hidden); the headless backend keeps
// nothing more, the wx backend (platform/wx/) shows the state it is told about
// (TBackend::CaretChanged).
#pragma once

#include "platform/geometry.h"

class TCaret {
public:
    // A new caret of the size, hidden, at (0, 0); replaces the one that existed.
    void Create(int width, int height);
    // No caret from now on; hiding and showing do nothing until the next Create.
    void Destroy();
    // Client coordinates of its top-left corner.
    void SetPos(const TPoint& position);
    // Hiding counts: the caret shows again after as many Show calls as Hide calls.
    void Hide();
    void Show();

    bool Exists() const { return exists_; }
    bool IsShown() const { return exists_ && hide_count_ == 0; }
    TPoint GetPos() const { return position_; }
    TSize GetSize() const { return size_; }

private:
    void Changed();

    bool exists_ = false;
    int hide_count_ = 0;
    TSize size_;
    TPoint position_;
};

// The caret of the process.
TCaret& Caret();
