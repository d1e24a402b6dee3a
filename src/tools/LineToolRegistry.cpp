// Registers the line and freehand tools with the document's mode registry.
#include "editing/EditingConstants.h"
#include "tools/LineTool.h"
#include "tools/SketchTool.h"
#include "tools/ToolRegistry.h"

namespace homara {
namespace {
constexpr int kSketchMode = 16;
}

void RegisterLineTools() {
  RegisterTool(mode::Line, [](TRootGL& root) { return std::make_unique<TLineTool>(root); });
  RegisterTool(kSketchMode, [](TRootGL& root) { return std::make_unique<TSketchTool>(root); });
}

}  // namespace homara
