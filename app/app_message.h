// A message as the application sees it before it is dispatched (zarnApp::ProcessAppMsg).
#pragma once

struct TAppMsg {
    enum TKind {
        Command,       // a command chosen in a menu, a tool bar or by an accelerator: id
        KeyDown,       // a key pressed: key (platform/virtual_keys.h), shift and ctrl held
        MouseMove,     // over a window's client area
        NcMouseMove,   // over a frame, title or menu bar
        InitMenu,      // a menu is about to open
        MenuIdle,      // a menu is open and waits for the user
        Other,
    };
    TKind kind = Other;
    int id = 0;
    unsigned key = 0;
    bool shift = false;
    bool ctrl = false;
};
