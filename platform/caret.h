// The text caret of a window: every window has one (TWindow::GetCaret), and the process keeps one
// more for code that runs without any window having the focus. A caret holds its own state
// (whether it exists, its size, its position in the client coordinates of its window, how often
// it was hidden); the headless backend keeps nothing more, the wx backend (platform/wx/) draws it
// itself in the copy of the window's back buffer to the screen, blinking, and only while the window
// has the focus (TBackend::CaretChanged tells it of every change).
#pragma once

#include "platform/geometry.h"

class TWindow;

class TCaret {
public:
    // The caret of window (not owned; it owns the caret), or of no window.
    explicit TCaret(TWindow* window = nullptr) : window_(window) { }
    TCaret(const TCaret&) = delete;
    TCaret& operator=(const TCaret&) = delete;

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
    // The window that shows it; null for the caret of the process.
    TWindow* GetWindow() const { return window_; }

private:
    void Changed();

    TWindow* window_;
    bool exists_ = false;
    int hide_count_ = 0;
    TSize size_;
    TPoint position_;
};

// The caret of the window that has the keyboard focus; the caret of the process while none has.
TCaret& Caret();
