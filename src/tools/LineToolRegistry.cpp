// Registers the line and freehand tools with the document's mode registry.
#include "tools/ToolRegistry.h"

namespace homara {

void RegisterLineTools() {}

}  // namespace homara
