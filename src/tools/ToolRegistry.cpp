// The mode -> tool table of the tools that exist.
#include "tools/ToolRegistry.h"

#include "editing/EditingConstants.h"
#include "tools/BoolTool.h"
#include "tools/ExtrudeTool.h"
#include "tools/LoftTool.h"
#include "tools/ScrRectTool.h"
#include "tools/ToolConstants.h"
#include "tools/TransformTool.h"

namespace homara {

void RegisterTools() {
  RegisterTool(mode::ZoomWindow, [](TRootGL& root) { return std::make_unique<TScrRectTool>(root, true); });
  RegisterTool(mode::Selection, [](TRootGL& root) { return std::make_unique<TTransformTool>(root); });
  RegisterLineTools();
  RegisterShapeTools();
  RegisterTransformTools();
  RegisterTool(kBoolMode, [](TRootGL& root) { return std::make_unique<TBoolTool>(root); });
  RegisterTool(kExtrudeMode, [](TRootGL& root) { return std::make_unique<TExtrudeTool>(root); });
  RegisterTool(kLoftMode, [](TRootGL& root) { return std::make_unique<TLoftTool>(root); });
}

}  // namespace homara
