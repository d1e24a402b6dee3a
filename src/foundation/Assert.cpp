// See Assert.h.
#include "foundation/Assert.h"

namespace homara {

// Joins the condition's text, file and line into one message and throws it as TAssertionFailure.
void AssertionFailed(const char* expression, const char* file, int line) {
  throw TAssertionFailure(std::string("assertion failed: ") + expression + " at " + file + ":" +
                          std::to_string(line));
}

}  // namespace homara
