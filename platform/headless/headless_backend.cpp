/*
 * Answers from queues filled beforehand what a person would otherwise answer on screen: a request
 * takes the front entry, or a default when its queue is empty. Boxes, menus and file dialogs are
 * recorded together with the answer given, while colour and font dialogs are just counted. Timers
 * and posted calls hang on a simulated clock that AdvanceTime moves from one due time to the next.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <tuple>

#include "platform/message_box.h"
#include "platform/timer.h"

namespace {

// Takes the first scripted answer, if any, and runs it on the dialog; IDCANCEL without one.
template <class Dialog>
int Answer(std::deque<std::function<int(Dialog&)>>& answers, Dialog& dialog)
{
    if (answers.empty())
        return IDCANCEL;
    // The answer leaves the queue before it runs, so a dialog of the same kind opened from inside
    // it takes the next one.
    auto answer = std::move(answers.front());
    answers.pop_front();
    return answer(dialog);
}

} // namespace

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
    // The items are copied, so the record stays valid after the menu is gone.
    menus_.push_back({ menu.GetItems(), flags, screen, result });
    return result;
}

int THeadlessBackend::FileDialog(bool open, const std::string& title, TOpenSaveDialog::TData& data)
{
    int result = IDCANCEL;
    std::string path;
    if (!file_answers_.empty()) {
        std::tie(result, path) = file_answers_.front();
        file_answers_.pop_front();
    }
    // Recorded before FileName is changed, so the record shows the data as the caller passed it.
    file_dialogs_.push_back({ open, title, data, result });
    if (result == IDOK)
        data.FileName = path;
    return result;
}

int THeadlessBackend::FileSaveDialog(TFileSaveDialog& dialog)
{
    return FileDialog(false, dialog.GetTitle(), dialog.GetData());
}

int THeadlessBackend::FileOpenDialog(TFileOpenDialog& dialog)
{
    return FileDialog(true, dialog.GetTitle(), dialog.GetData());
}

int THeadlessBackend::ChooseColor(TChooseColorDialog& dialog)
{
    ++color_dialogs_;
    return Answer(color_answers_, dialog);
}

int THeadlessBackend::ChooseFont(TChooseFontDialog& dialog)
{
    ++font_dialogs_;
    return Answer(font_answers_, dialog);
}

void THeadlessBackend::TimerStarted(TTimer& timer)
{
    // Starting a timer that already runs replaces its due time. The key is the timer's address, so
    // a timer has to be stopped before it is destroyed.
    timers_[&timer] = { now_ + timer.GetInterval(), starts_++ };
}

void THeadlessBackend::TimerStopped(TTimer& timer)
{
    timers_.erase(&timer);
}

void THeadlessBackend::Post(std::function<void()> call)
{
    posted_.push_back(std::move(call));
}

void THeadlessBackend::RunPosted()
{
    while (!posted_.empty()) {
        std::function<void()> call = std::move(posted_.front());
        posted_.pop_front();
        call();
    }
}

void THeadlessBackend::AdvanceTime(unsigned ms)
{
    // Fixed at the start: from 0 with ms 100, a repeating 30 ms timer fires at 30, 60 and 90, its
    // next due time 120 lies beyond, and the clock ends at 100.
    const uint64_t until = now_ + ms;
    RunPosted();
    for (;;) {
        // Searched afresh each round, because a handler or posted call may start or stop timers.
        // The map is sorted by address, so due order has to be compared here.
        auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
            return a.second.at != b.second.at ? a.second.at < b.second.at : a.second.order < b.second.order;
        });
        if (next == timers_.end() || next->second.at > until)
            break;
        TTimer* timer = next->first;
        // Set before Fire, so timers started by the handler count from this due moment.
        now_ = next->second.at;
        // A repeating timer is due again one interval on (at least a millisecond, so that time
        // moves); Fire takes a one-shot timer off the list itself.
        if (timer->IsRepeating())
            next->second = { now_ + std::max(timer->GetInterval(), 1u), starts_++ };
        // Nothing may use next after this call: the handler can stop its timer, which erases the
        // entry.
        timer->Fire();
        RunPosted();
    }
    now_ = until;
}

void THeadlessBackend::SetClipboard(TClipboardKind kind, const TClipboardData& data)
{
    clipboards_[kind] = data;
}

TClipboardData THeadlessBackend::GetClipboard(TClipboardKind kind)
{
    auto found = clipboards_.find(kind);
    return found == clipboards_.end() ? TClipboardData() : found->second;
}

// The clock and the start counter stay too, since the due times of running timers are measured by
// them.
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
    color_answers_.clear();
    font_answers_.clear();
    color_dialogs_ = 0;
    font_dialogs_ = 0;
    posted_.clear();
    clipboards_.clear();
    beeps_ = 0;
}
