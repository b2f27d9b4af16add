// Timers and posted calls on the headless clock: they run only when the test moves time or runs
// what was posted, in a fixed order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/timer.h"

namespace {

// The headless backend is one shared object, so timers, posted calls and scripts are cleared on
// both sides of each test.
class TimerTest : public testing::Test {
protected:
    void SetUp() override { Headless().Reset(); }
    void TearDown() override { Headless().Reset(); }
    static THeadlessBackend& Headless() { return THeadlessBackend::Instance(); }
    std::vector<std::string> log;
};

TEST_F(TimerTest, OneShotAndRepeatingTimersRunWhenTheirTimeComesInOrder)
{
    // The clock need not start at zero, so times are logged relative to this point.
    const uint64_t start = Headless().Now();
    TTimer once, every, same;
    every.Start(100, true, [&] { log.push_back("every@" + std::to_string(Headless().Now() - start)); });
    once.Start(250, false, [&] { log.push_back("once@" + std::to_string(Headless().Now() - start)); });
    same.Start(200, false, [&] { log.push_back("same@" + std::to_string(Headless().Now() - start)); });
    // One unit short of the first due time, so nothing may run yet.
    Headless().AdvanceTime(99);
    EXPECT_TRUE(log.empty());
    Headless().AdvanceTime(201);
    // At 200 two timers are due. "same" was set for that time at the start, while "every" was set
    // for it again only at 100, so "same" comes first. Each call sees the clock at its own due
    // time, not at the end of the advance.
    EXPECT_EQ(log, (std::vector<std::string>{ "every@100", "same@200", "every@200", "once@250", "every@300" }));
    EXPECT_FALSE(once.IsRunning());
    EXPECT_TRUE(every.IsRunning());
    EXPECT_EQ(Headless().Now() - start, 300u);
}

TEST_F(TimerTest, ACallMayStopRestartOrDestroyItsOwnTimer)
{
    TTimer repeating;
    int ticks = 0;
    repeating.Start(10, true, [&] {
        // Without this stop, advancing by 1000 would give 100 calls.
        if (++ticks == 3)
            repeating.Stop();
    });
    auto doomed = std::make_unique<TTimer>();
    // The timer is destroyed while its own function is still running, so the backend may not use
    // the timer once the call returns.
    doomed->Start(5, false, [&] { doomed.reset(); });
    TTimer restarted;
    restarted.Start(20, false, [&] {
        log.push_back("first");
        // Started again at 20, it is due at 40. Ending a one-shot timer after its call must not
        // cancel this new start.
        restarted.Start(20, false, [&] { log.push_back("second"); });
    });
    Headless().AdvanceTime(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{ "first", "second" }));
    EXPECT_FALSE(Headless().IsTimerRunning(restarted));
}

TEST_F(TimerTest, AStoppedOrDestroyedTimerNeverRuns)
{
    int runs = 0;
    TTimer stopped;
    stopped.Start(10, true, [&] { ++runs; });
    // Stop and the destructor must each take the timer off the backend. The functions refer to
    // local variables, so a late call could reach something already gone.
    stopped.Stop();
    {
        TTimer gone;
        gone.Start(10, false, [&] { ++runs; });
    }
    Headless().AdvanceTime(100);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, PostedCallsRunAfterTheCurrentOneInTheOrderPosted)
{
    Post([&] {
        log.push_back("a");
        // Posted while the queue is being run, "c" goes behind "b", yet the same RunPosted still
        // reaches it.
        Post([&] { log.push_back("c"); });
    });
    Post([&] { log.push_back("b"); });
    EXPECT_TRUE(log.empty()) << "nothing runs while the current message is handled";
    EXPECT_EQ(Headless().PostedCount(), 2u);
    Headless().RunPosted();
    EXPECT_EQ(log, (std::vector<std::string>{ "a", "b", "c" }));

    // A timer's posted call runs before a later timer.
    TTimer first, second;
    first.Start(10, false, [&] { Post([&] { log.push_back("posted"); }); });
    second.Start(20, false, [&] { log.push_back("later"); });
    // Posted calls are run between due times: the one posted at 10 runs before the timer at 20.
    // The log still holds the earlier three entries, so only the last two are checked.
    Headless().AdvanceTime(20);
    EXPECT_EQ(log.back(), "later");
    EXPECT_EQ(log[log.size() - 2], "posted");
}

TEST_F(TimerTest, ATimerStopsOnTheBackendThatRunsItWhicheverIsInstalledLater)
{
    THeadlessBackend other;
    // The timer below starts on this second backend. Installing null afterwards brings the shared
    // headless one back.
    SetBackend(&other);
    int runs = 0;
    auto timer = std::make_unique<TTimer>();
    timer->Start(10, true, [&] { ++runs; });
    SetBackend(nullptr);
    EXPECT_TRUE(other.IsTimerRunning(*timer));
    // The timer has to be stopped on the backend it was started on. Stopping it on the installed
    // one would leave the entry in "other", which would then run it in the advance below.
    timer.reset();  // with the headless backend installed again
    other.AdvanceTime(100);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, ResetDropsCallsPostedForAnEarlierTest)
{
    // The function refers to this fixture's log, which is gone once the test ends, so a leftover
    // call must not reach a later test.
    Post([&] { log.push_back("stale"); });
    Headless().Reset();
    Headless().RunPosted();
    EXPECT_TRUE(log.empty());
}

} // namespace
