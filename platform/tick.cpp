// The millisecond tick count over the steady clock.
#include "platform/tick.h"

#include <chrono>

namespace {
std::function<uint32_t()> tick_source;
}

uint32_t GetTickCount()
{
    if (tick_source)
        return tick_source();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so after 4294967295 the count returns to 0; unsigned
    // subtraction of two ticks still works across that wrap.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SetTickSource(std::function<uint32_t()> source)
{
    tick_source = std::move(source);
}
