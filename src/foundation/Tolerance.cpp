// See Tolerance.h.
#include "foundation/Tolerance.h"

namespace homara {
namespace {
// Keeps one process-wide tolerance; a new value applies from the next read.
float g_viewTolerance = 1.0e-4f;
}

float ViewTolerance() { return g_viewTolerance; }
void SetViewTolerance(float tolerance) { g_viewTolerance = tolerance; }

}  // namespace homara
