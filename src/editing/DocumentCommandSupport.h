// Pieces the document commands share: starting a command's own undo step, new lines and vertices
// that take the place of old ones, and the lines holding a vertex.
#pragma once

#include <vector>

namespace homara {

class TLineGL;
class TPickAbleObject;
class TRootGL;
class TVertexGL;

namespace commands {

// Whether the object is in one of the document's containers (not left, not inside a group).
bool InDocument(const TPickAbleObject* object);
// Closes the undo step still open, so that the command that follows is a step of its own.
void BeginStep(TRootGL& root);
// A plain line in the line container with the model's style, visibility and name and the given
// vertices; closed when asked and it has more than two vertices.
TLineGL* AddLineLike(TRootGL& root, const TLineGL& model, const std::vector<TVertexGL*>& vertices,
                     bool closed);
// A fresh vertex at the place of the given one, in the vertex container (no line holds it yet).
TVertexGL* FreshVertexAt(TRootGL& root, const TVertexGL& at);
// The lines of the document holding the vertex, in container order.
std::vector<TLineGL*> LinesHolding(TRootGL& root, const TVertexGL* vertex);

}  // namespace commands
}  // namespace homara
