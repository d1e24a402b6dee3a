// Registers the rectangle and circle tools with the document's mode registry.
#include "tools/CircleTool.h"
#include "tools/RectTool.h"
#include "tools/ToolRegistry.h"

namespace homara {
namespace {
constexpr int kCircleMode = 2;
constexpr int kRectMode = 3;
}  // namespace

void RegisterShapeTools() {
  RegisterTool(kCircleMode, [](TRootGL& root) { return std::make_unique<TCircleTool>(root); });
  RegisterTool(kRectMode, [](TRootGL& root) { return std::make_unique<TRectTool>(root); });
}

}  // namespace homara
