// Where faces take part in transforms and copies of the selection. Faces are rebuilt from their
// vertices and travel with their lines.
#pragma once

#include <utility>
#include <vector>

#include "foundation/Vectors.h"

namespace homara {

class TLineGL;
class TMeshsGL;
class TVertexGL;

// After one transform by the matrix took these vertices and moved some of them: every face that
// uses a moved one is rebuilt from its vertices' new positions, and every face it touched faces
// the way the transform carried it: a face taken whole through a reflection turns over (also one
// lying in the mirror plane), so that a closed solid still faces out; and a face whose triangles
// disagreed with the winding of its outline does not turn over for being rebuilt.
void RebuildFacesAfterTransform(TMeshsGL& meshes, const std::vector<TVertexGL*>& taken,
                                const std::vector<TVertexGL*>& moved, const TMat4f& matrix);

// After one placement of copied lines (original, copy) under the matrix: every face bounded only
// by copied lines gets a copy bounded by their copies, lit and facing as the placement carried it.
void CopyFacesOfCopiedLines(TMeshsGL& meshes, const std::vector<std::pair<TLineGL*, TLineGL*>>& lineCopies,
                            const TMat4f& placed);

}  // namespace homara
