// The millisecond tick count, replaceable by a test.
#pragma once

#include <cstdint>
#include <functional>

// Milliseconds since some fixed moment; wraps after 2^32.
uint32_t GetTickCount();
// Makes GetTickCount answer source(); an empty function restores the clock.
void SetTickSource(std::function<uint32_t()> source);
