// Registers the tools of this library with the document's mode registry. The program calls it
// once at start-up, before the first mode switch.
#pragma once

namespace homara {

void RegisterTools();
// The line and freehand tools (modes 1 and 16).
void RegisterLineTools();
// The rectangle and circle tools (modes 3 and 2).
void RegisterShapeTools();
// Move, rotate, scale and mirror (modes 17, 18, 19 and 27).
void RegisterTransformTools();

}  // namespace homara
