// The process-wide flags that the viewport, the document and the main window share. One place,
// so that nothing else keeps global state of its own for them.
#pragma once

#include <cstdint>

namespace homara {

struct TAppState {
  bool QuickRepaint = false;     // the next paint replays the cached picture plus overlays
  bool FatalError = false;       // set once by the first fatal failure; painting stops for good
  bool Modified = false;         // the document differs from its file
  bool WanderActive = false;     // the walk-through is running
  std::uint8_t FatalCode = 0;    // what the fatal failure was (for the run log)
  std::uint8_t LastCommand = 0;  // the last command started from the main window (for the run log)
};

// The single instance; tests may reset it with AppState() = {}.
TAppState& AppState();

// The first fatal failure of the program core (rendering, undo, geometry, destruction): sets
// FatalError and FatalCode and sends the fatal notice. Later ones are ignored. Never throws.
void ReportFatal(std::uint8_t code);

}  // namespace homara
