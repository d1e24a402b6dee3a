// Registers the tools of this library with the document's mode registry. The program calls it
// once at start-up, before the first mode switch.
#pragma once

namespace homara {

void RegisterTools();

}  // namespace homara
