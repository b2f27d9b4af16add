// Timers and posted calls, run by the installed backend.
#include "platform/timer.h"

#include "platform/backend.h"

TTimer::~TTimer()
{
    Stop();
}

void TTimer::Start(unsigned interval, bool repeat, std::function<void()> call)
{
    Stop();
    call_ = std::move(call);
    interval_ = interval;
    repeat_ = repeat;
    running_ = true;
    // Stopped on the same backend even when another is installed meanwhile.
    backend_ = &Backend();
    backend_->TimerStarted(*this);
}

void TTimer::Stop()
{
    if (!running_)
        return;
    running_ = false;
    backend_->TimerStopped(*this);
}

void TTimer::Fire()
{
    if (!running_)
        return;
    if (!repeat_) {
        running_ = false;
        backend_->TimerStopped(*this);
    }
    // A copy: the call may start the timer again with another call, or destroy it.
    std::function<void()> call = call_;
    call();
}

void Post(std::function<void()> call)
{
    Backend().Post(std::move(call));
}
