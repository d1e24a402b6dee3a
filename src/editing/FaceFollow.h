// Where faces take part in transforms and copies of the selection. Faces are rebuilt from their
// vertices and travel with their lines.
#pragma once

#include <utility>
#include <vector>

namespace homara {

class TLineGL;
class TMeshsGL;
class TVertexGL;

// After one transform moved these vertices: every face that uses one of them is rebuilt from
// its vertices' new positions.
void RebuildFacesOfMovedVertices(TMeshsGL& meshes, const std::vector<TVertexGL*>& moved);

// After one placement of copied lines (original, copy): every face bounded only by copied lines
// gets a copy bounded by their copies.
void CopyFacesOfCopiedLines(TMeshsGL& meshes, const std::vector<std::pair<TLineGL*, TLineGL*>>& lineCopies);

}  // namespace homara
