// Timers and posted calls, all on the one user-interface thread: nothing sleeps on it. The
// installed backend (platform/backend.h) runs them: the wx backend (platform/wx/) from wx timers
// and its event loop, the headless backend (platform/headless/) when a test advances its clock or
// runs what was posted.
//
// Ownership: the timer is owned by whoever made it and keeps its call; destroying it stops it.
// Posted calls are owned by the backend until they run.
#pragma once

#include <functional>

class TBackend;

class TTimer {
public:
    TTimer() = default;
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // Runs call once, interval milliseconds from now, or (repeat) every interval milliseconds
    // until stopped; a running timer starts over with the new call.
    void Start(unsigned interval, bool repeat, std::function<void()> call);
    void Stop();
    bool IsRunning() const { return running_; }
    bool IsRepeating() const { return repeat_; }
    unsigned GetInterval() const { return interval_; }

    // The backend says the time has come. A one-shot timer is no longer running when its call
    // runs; the call may restart, stop or destroy the timer.
    void Fire();

private:
    std::function<void()> call_;
    TBackend* backend_ = nullptr;  // the backend that runs it, while it runs
    unsigned interval_ = 0;  // milliseconds
    bool repeat_ = false;
    bool running_ = false;
};

// Runs call after the message being handled now, before the next input.
void Post(std::function<void()> call);
