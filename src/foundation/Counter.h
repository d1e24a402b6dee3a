// The high-resolution stopwatch the walk-through times its steps with. It reads the platform
// clock, so tests drive it with the fake clock.
#pragma once

#include <cstdint>

namespace homara {

// Counter ticks (microseconds) since an arbitrary fixed point.
std::int64_t CounterNow();
// Seconds from start (a CounterNow value) to now.
double ElapsedSeconds(std::int64_t start);

}  // namespace homara
