// Input events as a window receives them. Each event carries the state it happened in (the
// modifiers held, the mouse buttons down, the position), so a handler reads the event and never
// asks the keyboard afterwards. The backend that has the input makes them: the wx backend
// (platform/wx/) from the window system's events, the headless backend from what a test says.
// Events are plain values, copied freely.
#pragma once

#include "platform/geometry.h"
#include "platform/virtual_keys.h"

// Modifier and button flags, with the Windows mouse-message numbers; MK_ALT is our own (Windows
// mouse messages do not say it). MK_SHIFT and MK_CONTROL are in platform/virtual_keys.h.
inline constexpr unsigned MK_LBUTTON = 0x0001;
inline constexpr unsigned MK_RBUTTON = 0x0002;
inline constexpr unsigned MK_MBUTTON = 0x0010;
inline constexpr unsigned MK_ALT = 0x1000;

// One notch of the mouse wheel.
inline constexpr int WHEEL_DELTA = 120;

// A key pressed or released. AltGr is neither Ctrl nor Alt: a character typed with it arrives as
// a TCharEvent, and its key events carry no MK_CONTROL.
struct TKeyEvent {
    unsigned Key = 0;           // virtual-key code (platform/virtual_keys.h)
    unsigned Modifiers = 0;     // MK_SHIFT, MK_CONTROL, MK_ALT held when the key went down or up
    unsigned RepeatCount = 1;   // presses this event stands for (auto-repeat)
    bool WasDown = false;       // the key was already down (an auto-repeated press)

    bool Shift() const { return (Modifiers & MK_SHIFT) != 0; }
    bool Control() const { return (Modifiers & MK_CONTROL) != 0; }
    bool Alt() const { return (Modifiers & MK_ALT) != 0; }
};

// A character typed: one Windows-1252 byte. A typed character the set does not hold never becomes
// an event: the backend refuses it with a beep.
struct TCharEvent {
    unsigned char Char = 0;
    unsigned Modifiers = 0;     // MK_SHIFT, MK_CONTROL, MK_ALT
    unsigned RepeatCount = 1;

    bool Control() const { return (Modifiers & MK_CONTROL) != 0; }
    bool Alt() const { return (Modifiers & MK_ALT) != 0; }
};

// A mouse button or a move. Keys holds the buttons down after the event and the modifiers:
// MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_SHIFT, MK_CONTROL, MK_ALT.
struct TMouseEvent {
    TPoint Point;               // client coordinates
    unsigned Keys = 0;

    bool Shift() const { return (Keys & MK_SHIFT) != 0; }
    bool Control() const { return (Keys & MK_CONTROL) != 0; }
};

// Which mouse message a TMouseEvent is (TWindow::DispatchMouse).
enum class TMouseMessage {
    Move,
    LButtonDown, LButtonUp, LButtonDblClk,
    RButtonDown, RButtonUp, RButtonDblClk,
    MButtonDown, MButtonUp,
};

// The wheel turned: Delta is in WHEEL_DELTA units per notch, positive away from the user (up).
struct TWheelEvent {
    TPoint Point;               // client coordinates
    int Delta = 0;
    unsigned Keys = 0;          // as TMouseEvent::Keys
};
