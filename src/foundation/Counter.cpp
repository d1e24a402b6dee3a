// See Counter.h.
#include "foundation/Counter.h"

#include "foundation/Platform.h"

namespace homara {
namespace {
// Turns differences between the platform clock's microsecond readings into seconds: 1,500,000
// ticks give 1.5.
constexpr double kSecondsPerTick = 1e-6;
}

std::int64_t CounterNow() { return TPlatform::Clock().NowUs(); }

double ElapsedSeconds(std::int64_t start) { return double(CounterNow() - start) * kSecondsPerTick; }

}  // namespace homara
