// The modes of the transform tools: move 17, rotate 18, scale 19, mirror 27.
#include "editing/EditingConstants.h"
#include "tools/MirrorTool.h"
#include "tools/MoveTool.h"
#include "tools/RotateTool.h"
#include "tools/ScaleTool.h"
#include "tools/ToolRegistry.h"

namespace homara {

// Hands RegisterTool one factory for each of the four modes. The lambdas capture nothing and
// registering builds no tool; each factory call makes a new one for the root it is given.
void RegisterTransformTools() {
  RegisterTool(mode::Move, [](TRootGL& root) { return std::make_unique<TMoveTool>(root); });
  RegisterTool(mode::Rotate, [](TRootGL& root) { return std::make_unique<TRotateTool>(root); });
  RegisterTool(mode::Scale, [](TRootGL& root) { return std::make_unique<TScaleTool>(root); });
  RegisterTool(mode::Mirror, [](TRootGL& root) { return std::make_unique<TMirrorTool>(root); });
}

}  // namespace homara
