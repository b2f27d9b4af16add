// The headless backend: a full backend without a screen. It records every message box and answers
// from a script that the test fills; an unscripted box answers its default button. Popup menus are
// recorded the same way and answer the scripted command; an unscripted menu is dismissed (0). File
// dialogs are recorded and answer the scripted button and path; an unscripted one is cancelled.
// Dialogs and property sheets run the scripts of platform/headless/headless_dialog.h; an
// unscripted modal one fails the test.
#pragma once

#include <deque>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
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
    // Forgets the boxes, menus, file dialogs and dialogs shown, the answers and scripts not used
    // and the keys held.
    void Reset();

private:
    std::deque<int> answers_;
    std::vector<TMessageBoxRecord> boxes_;
    std::deque<int> menu_choices_;
    std::vector<TPopupMenuRecord> menus_;
    std::set<unsigned> keys_down_;
    std::deque<std::pair<int, std::string>> file_answers_;
    std::vector<TFileDialogRecord> file_dialogs_;
    TDialogScripts dialogs_;
};
