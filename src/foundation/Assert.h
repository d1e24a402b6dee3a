// An assertion that stays on in release builds: a loud stop beats a silently corrupted model.
// It throws TAssertionFailure, which the entry points route to the fatal-error path.
#pragma once

#include <stdexcept>
#include <string>

namespace homara {

class TAssertionFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void AssertionFailed(const char* expression, const char* file, int line);

}  // namespace homara

#define HOMARA_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : ::homara::AssertionFailed(#cond, __FILE__, __LINE__))
