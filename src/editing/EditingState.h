// The editing core's process-wide state: which scene caches must be rebuilt before the next full
// render, and the one document. The flags the main window shares live in foundation/AppState.h.
#pragma once

#include <cstdint>

namespace homara {

class TRootGL;

struct TEditingState {
  bool TopologyDirty = false;   // vertex/line links changed: line, mesh and solid caches are stale
  bool SolidsDirty = false;     // a member of a solid changed: the solids' member caches are stale
  TRootGL* Document = nullptr;  // the document while it exists (not owned)
  // Orthogonal (axis) inference, F8: drawing tools copy it into the tracer when they start,
  // modify tools restore the tracer to it when they end.
  bool Orthogonal = false;
};

// The single instance; tests may reset it with EditingState() = {}.
TEditingState& EditingState();

// Snap candidates and the tracer call this when their on-screen state changes; nothing happens
// without a document.
void RequestDocumentQuickRepaint();

}  // namespace homara
