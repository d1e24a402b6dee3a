// What the document needs of its current tool, and the registry that maps a mode number to the
// factory of its tool. The tool framework derives its base from TDocumentTool and registers each
// tool at start-up; a mode without a registered tool creates nothing.
#pragma once

#include <functional>
#include <memory>

#include "scene/EditAbleObject.h"

namespace homara {

class TRootGL;

class TDocumentTool : public TEditAbleObject {
 public:
  // Rubber bands and markers drawn over the cached picture (quick repaints and after full paints).
  virtual void RenderOverlay() {}
  // The walk-through draws the scene itself; true when it did.
  virtual bool RenderScene() { return false; }
};

using TToolFactory = std::function<std::unique_ptr<TDocumentTool>(TRootGL& root)>;

// Registers (or, with an empty factory, removes) the tool of a mode, 1-255.
void RegisterTool(int mode, TToolFactory factory);
// The factory of a mode; empty when none is registered.
const TToolFactory& ToolFactory(int mode);

}  // namespace homara
