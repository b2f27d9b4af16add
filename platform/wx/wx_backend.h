// The wx backend: the program's seam (platform/backend.h) realised on wxWidgets 3.2 over GTK 3.
// Windows get a TWxWindowPeer (platform/wx/wx_window_peer.h); dialogs are built from their
// templates (platform/wx/wx_dialog.h); message boxes, popup menus and the common dialogs run modally with the Windows flags and results; timers and posted calls run in
// wx's event loop on the one user-interface thread; the clipboard and the PRIMARY selection go
// through wxClipboard, the program's HTML under a MIME type of ours beside UTF-8 text.
//
// Text crosses into wx as UTF-8 (wxString::FromUTF8), converted from Windows-1252 with the
// project's own table; the process must run in the user's locale (setlocale(LC_ALL, "")), which
// TWxBackend::Install does.
//
// Ownership: the backend is made once by the program (app/main.cpp) after wx is initialised and
// outlives every window; it owns the wx timers behind the running TTimers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend.h"

class wxTimer;
class wxWindow;

class TWxBackend : public TBackend {
public:
    TWxBackend();
    ~TWxBackend() override;

    // Sets the locale, makes the backend the installed one; the destructor installs the headless
    // one again.
    void Install();

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int TrackPopupMenu(const TPopupMenu& menu, unsigned flags, const TPoint& screen) override;
    bool IsKeyDown(unsigned key) override;
    void CaretChanged(const TCaret& caret) override;
    int FileSaveDialog(TFileSaveDialog& dialog) override;
    int FileOpenDialog(TFileOpenDialog& dialog) override;
    int ChooseColor(TChooseColorDialog& dialog) override;
    int ChooseFont(TChooseFontDialog& dialog) override;
    // Dialogs built from their templates (platform/wx/wx_dialog.h).
    int ExecuteDialog(TDialog& dialog) override;
    void ShowModelessDialog(TDialog& dialog) override;
    int ExecutePropertySheet(TPropertySheet& sheet) override;
    std::unique_ptr<TWindowPeer> CreatePeer(TWindow& window) override;
    void TimerStarted(TTimer& timer) override;
    void TimerStopped(TTimer& timer) override;
    void Post(std::function<void()> call) override;
    void SetClipboard(TClipboardKind kind, const TClipboardData& data) override;
    TClipboardData GetClipboard(TClipboardKind kind) override;
    bool ClipboardHasText(TClipboardKind kind) override;
    void Beep() override;

    // How long the caret stays on and off, in milliseconds: the desktop's rate by default; 0 keeps
    // it on without blinking (screen tests).
    unsigned GetCaretBlinkTime() const { return caret_blink_; }
    void SetCaretBlinkTime(unsigned ms);

    // The installed wx backend; null while another backend is installed.
    static TWxBackend* Current();

    // A program with windows of its own kinds (its main frame, its page windows) makes their peers
    // itself: the maker answers null for a window it leaves to the backend. An empty maker (the
    // default) leaves every window to the backend.
    using TPeerMaker = std::function<std::unique_ptr<TWindowPeer>(TWindow& window)>;
    void SetPeerMaker(TPeerMaker maker) { peer_maker_ = std::move(maker); }

private:
    // The wx window that parents a dialog of the program's window (the focused window's top).
    static wxWindow* DialogParent(TWindow* window);

    std::map<TTimer*, std::unique_ptr<wxTimer>> timers_;
    // Timers stopped while a notification runs (perhaps their own): deleted once none runs.
    std::vector<std::unique_ptr<wxTimer>> retired_;
    int notifying_ = 0;
    unsigned caret_blink_;
    TPeerMaker peer_maker_;
};
