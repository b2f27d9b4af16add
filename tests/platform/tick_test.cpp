/*
 * Checks that a test can replace the tick count with its own source and return to the real clock.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/tick.h"

TEST(Tick, TestSourceReplacesTheClockUntilCleared)
{
    uint32_t now = 0xFFFFFFF0u;
    SetTickSource([&] { return now; });
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 passes 32 bits and leaves 0x10.
    now += 0x20; // wraps as the Windows count does
    EXPECT_EQ(GetTickCount(), 0x10u);

    // An empty function brings the clock back.
    SetTickSource({});
    uint32_t first = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Unsigned subtraction stays right across a wrap.
    uint32_t elapsed = GetTickCount() - first;
    EXPECT_GE(elapsed, 5u);
    EXPECT_LT(elapsed, 60000u);
}
