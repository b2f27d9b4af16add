#include "platform/headless/headless_backend.h"

#include <tuple>

#include "platform/message_box.h"

THeadlessBackend& THeadlessBackend::Instance()
{
    static THeadlessBackend backend;
    return backend;
}

int THeadlessBackend::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    int result = DefaultButtonResult(flags);
    if (!answers_.empty()) {
        result = answers_.front();
        answers_.pop_front();
    }
    boxes_.push_back({ text, caption, flags, result });
    return result;
}

int THeadlessBackend::TrackPopupMenu(const TPopupMenu& menu, unsigned flags, const TPoint& screen)
{
    int result = 0;
    if (!menu_choices_.empty()) {
        result = menu_choices_.front();
        menu_choices_.pop_front();
    }
    menus_.push_back({ menu.GetItems(), flags, screen, result });
    return result;
}

int THeadlessBackend::FileSaveDialog(TFileSaveDialog& dialog)
{
    int result = IDCANCEL;
    std::string path;
    if (!file_answers_.empty()) {
        std::tie(result, path) = file_answers_.front();
        file_answers_.pop_front();
    }
    file_dialogs_.push_back({ dialog.GetTitle(), dialog.GetData(), result });
    if (result == IDOK)
        dialog.GetData().FileName = path;
    return result;
}

void THeadlessBackend::Reset()
{
    answers_.clear();
    boxes_.clear();
    menu_choices_.clear();
    menus_.clear();
    keys_down_.clear();
    file_answers_.clear();
    file_dialogs_.clear();
    dialogs_.Clear();
}
