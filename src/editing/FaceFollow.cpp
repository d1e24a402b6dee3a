// Faces following transforms and copies of their lines.
#include "editing/FaceFollow.h"

#include <algorithm>

#include "foundation/Tolerance.h"
#include "geometry/FaceBuilder.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

void RebuildFacesOfMovedVertices(TMeshsGL& meshes, const std::vector<TVertexGL*>& moved) {
  // The moved vertices carry their geometry change; rebuilt now, the faces belong to the same
  // undo step as the move.
  if (!moved.empty()) RebuildChangedFaces(meshes, ViewTolerance());
}

void CopyFacesOfCopiedLines(TMeshsGL& meshes, const std::vector<std::pair<TLineGL*, TLineGL*>>& lineCopies) {
  // Copies are found through the originals' links, set for this call only; a copied line holds
  // its vertices in the original's order.
  std::vector<std::pair<TPickAbleObject*, TPickAbleObject*>> saved;
  auto link = [&](TPickAbleObject* original, TPickAbleObject* copy) {
    saved.emplace_back(original, original->Link());
    original->SetLink(copy);
  };
  for (const auto& [original, copy] : lineCopies) {
    link(original, copy);
    const int count = std::min(original->VertexCount(), copy->VertexCount());
    for (int k = 0; k < count; ++k) link(original->Vertex(k), copy->Vertex(k));
  }
  std::vector<TMeshGL*> faces, using_;
  for (const auto& [original, copy] : lineCopies) {
    meshes.FacesUsing(original, using_);
    for (TMeshGL* face : using_)
      if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  }
  for (TMeshGL* face : faces)
    if (TContourGL* copy = CopyFaceOnto(*face)) copy->SetContainer(&meshes);
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) it->first->SetLink(it->second);
}

}  // namespace homara
