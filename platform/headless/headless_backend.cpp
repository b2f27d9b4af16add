#include "platform/headless/headless_backend.h"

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

void THeadlessBackend::Reset()
{
    answers_.clear();
    boxes_.clear();
    menu_choices_.clear();
    menus_.clear();
    keys_down_.clear();
}
