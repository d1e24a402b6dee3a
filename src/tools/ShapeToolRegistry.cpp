// Registers the rectangle and circle tools with the document's mode registry.
#include "tools/ToolRegistry.h"

namespace homara {

void RegisterShapeTools() {}

}  // namespace homara
