// The headless backend: a full backend without a screen. It records every message box and answers
// from a script that the test fills; an unscripted box answers its default button. Popup menus are
// recorded the same way and answer the scripted command; an unscripted menu is dismissed (0). File
// dialogs (open and save) are recorded and answer the scripted button and path; an unscripted one
// is cancelled. Colour and font dialogs are answered by the test's scripted calls, which change the
// dialog's data as a person would and answer the button; an unscripted one is cancelled.
// Dialogs and property sheets run the scripts of platform/headless/headless_dialog.h; an
// unscripted modal one fails the test.
//
// Time stands still until the test moves it: AdvanceTime runs the timers that fall due, in order,
// and RunPosted runs the posted calls (AdvanceTime runs them too, before and after each timer).
// The clipboard and the PRIMARY selection are kept in memory, as the desktop would hold them
// (UTF-8 text). Windows get no peer: they keep their state themselves.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/choose_dialogs.h"
#include "platform/file_dialog.h"
#include "platform/headless/headless_dialog.h"
#include "platform/menu.h"

struct TMessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    int result = 0;
};

struct TFileDialogRecord {
    bool open = false;  // a file-open dialog, else a file-save dialog
    std::string title;
    TOpenSaveDialog::TData data;  // as the dialog was given it
    int result = 0;
};

struct TPopupMenuRecord {
    std::vector<TMenuItem> items;
    unsigned flags = 0;
    TPoint point;  // screen coordinates
    int result = 0;
};

class THeadlessBackend : public TBackend {
public:
    // The process-wide headless backend, installed by default.
    static THeadlessBackend& Instance();

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int TrackPopupMenu(const TPopupMenu& menu, unsigned flags, const TPoint& screen) override;
    int FileSaveDialog(TFileSaveDialog& dialog) override;
    int ExecuteDialog(TDialog& dialog) override { return dialogs_.RunModal(dialog); }
    void ShowModelessDialog(TDialog& dialog) override { dialogs_.Opened(dialog); }
    int ExecutePropertySheet(TPropertySheet& sheet) override { return dialogs_.RunModal(sheet); }
    int FileOpenDialog(TFileOpenDialog& dialog) override;
    int ChooseColor(TChooseColorDialog& dialog) override;
    int ChooseFont(TChooseFontDialog& dialog) override;
    void TimerStarted(TTimer& timer) override;
    void TimerStopped(TTimer& timer) override;
    void Post(std::function<void()> call) override;
    void SetClipboard(TClipboardKind kind, const TClipboardData& data) override;
    TClipboardData GetClipboard(TClipboardKind kind) override;
    void Beep() override { ++beeps_; }

    // Answers for the next boxes, oldest first.
    void ScriptAnswers(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }
    // Every box shown since the last Reset.
    const std::vector<TMessageBoxRecord>& Boxes() const { return boxes_; }
    // Commands chosen in the next popup menus, oldest first.
    void ScriptMenuChoices(std::initializer_list<int> ids) { menu_choices_.insert(menu_choices_.end(), ids); }
    // Every popup menu shown since the last Reset.
    const std::vector<TPopupMenuRecord>& Menus() const { return menus_; }
    // Keys held down (IsKeyDown answers them) until released or Reset.
    bool IsKeyDown(unsigned key) override { return keys_down_.count(key) != 0; }
    void SetKeyDown(unsigned key, bool down)
    {
        if (down)
            keys_down_.insert(key);
        else
            keys_down_.erase(key);
    }
    // The next file dialog answers result; IDOK chooses path.
    void ScriptFileDialog(int result, std::string path = {}) { file_answers_.push_back({ result, std::move(path) }); }
    // Every file dialog shown since the last Reset.
    const std::vector<TFileDialogRecord>& FileDialogs() const { return file_dialogs_; }
    // The next dialog with an id (property sheet with a title) runs script; scripts queue.
    void ScriptDialog(int id, TDialogScript script) { dialogs_.Add(id, std::move(script)); }
    void ScriptSheet(std::string title, TDialogScript script) { dialogs_.AddSheet(std::move(title), std::move(script)); }
    // Every dialog and sheet run since the last Reset, and how many scripts wait for theirs.
    const std::vector<TDialogRecord>& Dialogs() const { return dialogs_.Records(); }
    size_t PendingDialogScripts() const { return dialogs_.Pending(); }
    // The next colour or font dialog runs answer, which may change the dialog's data and answers
    // the button (IDOK, IDCANCEL).
    void ScriptColorDialog(std::function<int(TChooseColorDialog&)> answer) { color_answers_.push_back(std::move(answer)); }
    void ScriptFontDialog(std::function<int(TChooseFontDialog&)> answer) { font_answers_.push_back(std::move(answer)); }
    // How many colour and font dialogs were shown since the last Reset.
    int ColorDialogCount() const { return color_dialogs_; }
    int FontDialogCount() const { return font_dialogs_; }

    // Milliseconds since the backend was made, moved only by AdvanceTime.
    uint64_t Now() const { return now_; }
    // Moves the clock on by ms, running every timer that falls due on the way, earliest first
    // (timers due at the same moment in the order their due time was set).
    void AdvanceTime(unsigned ms);
    // Runs the posted calls, and those they post, until none is left.
    void RunPosted();
    size_t PostedCount() const { return posted_.size(); }
    bool IsTimerRunning(const TTimer& timer) const { return timers_.count(const_cast<TTimer*>(&timer)) != 0; }

    // Beeps since the last Reset.
    int Beeps() const { return beeps_; }

    // Forgets the boxes, menus, file dialogs and dialogs shown, the answers and scripts not used,
    // the keys held, the calls posted and not run, the clipboards and the beeps. Running timers
    // keep running.
    void Reset();

private:
    int FileDialog(bool open, const std::string& title, TOpenSaveDialog::TData& data);

    std::deque<int> answers_;
    std::vector<TMessageBoxRecord> boxes_;
    std::deque<int> menu_choices_;
    std::vector<TPopupMenuRecord> menus_;
    std::set<unsigned> keys_down_;
    std::deque<std::pair<int, std::string>> file_answers_;
    std::vector<TFileDialogRecord> file_dialogs_;
    TDialogScripts dialogs_;
    std::deque<std::function<int(TChooseColorDialog&)>> color_answers_;
    std::deque<std::function<int(TChooseFontDialog&)>> font_answers_;
    int color_dialogs_ = 0;
    int font_dialogs_ = 0;
    struct TDue {
        uint64_t at;      // milliseconds
        uint64_t order;   // when the due time was set, so that equal times keep their order
    };
    std::map<TTimer*, TDue> timers_;
    uint64_t now_ = 0;
    uint64_t starts_ = 0;  // due times set so far
    std::deque<std::function<void()>> posted_;
    std::map<TClipboardKind, TClipboardData> clipboards_;
    int beeps_ = 0;
};
