// Faces following transforms and copies of their lines: nothing to do while no face exists.
#include "editing/FaceFollow.h"

namespace homara {

void RebuildFacesOfMovedVertices(TMeshsGL& /*meshes*/, const std::vector<TVertexGL*>& /*moved*/) {}

void CopyFacesOfCopiedLines(TMeshsGL& /*meshes*/,
                            const std::vector<std::pair<TLineGL*, TLineGL*>>& /*lineCopies*/) {}

}  // namespace homara
