// See LineReplacement.h.
#include "editing/LineReplacement.h"

#include "scene/LineGL.h"

namespace homara {

void ReplaceLineInFaces(TRootGL& /*root*/, TLineGL& old, TLineGL& /*replacement*/) {
  // The faces' code re-points the selected faces that use `old` and rebuilds them here; while no
  // face can use a line there is nothing to do.
  if (!old.UsedByFace()) return;
}

}  // namespace homara
