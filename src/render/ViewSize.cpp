// See ViewSize.h.
#include "render/ViewSize.h"

#include <algorithm>

namespace homara {
namespace {
// Both sizes are 0 until the setters run, and ComputeProjection returns an invalid result for a
// zero size.
int g_viewWidth = 0;
int g_viewHeight = 0;
}  // namespace

int ViewWidth() { return g_viewWidth; }
int ViewHeight() { return g_viewHeight; }
void SetViewWidth(int width) { g_viewWidth = std::max(width, 0); }
void SetViewHeight(int height) { g_viewHeight = std::max(height, 0); }

}  // namespace homara
