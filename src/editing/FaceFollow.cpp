// Faces following transforms and copies of their lines.
#include "editing/FaceFollow.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/Tolerance.h"
#include "geometry/FaceBuilder.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// The sum of the triangles' area vectors: the side the face shows its front to. A loft owns its
// points, which the transform has not reached yet: those are carried by the matrix here.
TVec3f Facing(const TMeshGL& face, const TMat4f* carry) {
  TVec3f sum{};
  for (int t = 0; t < face.TriangleCount(); ++t) {
    TVec3f c[3];
    for (int i = 0; i < 3; ++i) {
      c[i] = face.Corner(3 * t + i);
      if (carry != nullptr) c[i] = TransformPoint(c[i], *carry);
    }
    sum += Cross(c[1] - c[0], c[2] - c[0]);
  }
  return sum;
}

bool Reflects(const TMat4f& m) { return Determinant(m) < 0; }

struct TCarriedFace {
  TMeshGL* face;
  TVec3f facing;
};

}  // namespace

void RebuildFacesAfterTransform(TMeshsGL& meshes, const std::vector<TVertexGL*>& taken,
                                const std::vector<TVertexGL*>& moved, const TMat4f& matrix) {
  if (taken.empty()) return;
  const std::unordered_set<const TVertexGL*> carried(taken.begin(), taken.end());
  const std::unordered_set<const TVertexGL*> shifted(moved.begin(), moved.end());
  const bool reflects = Reflects(matrix);
  // Before the rebuild the old triangles stand on the new positions, facing as a motion without
  // reflection carries them; a face that travelled whole through a reflection turns with it.
  std::vector<TCarriedFace> faces;
  for (int i = 0; i < meshes.Count(); ++i) {
    TMeshGL* face = meshes.Face(i);
    if (face == nullptr) continue;
    bool whole = true, reshaped = false;
    const auto visit = [&](const TVertexGL* v) {
      whole = whole && carried.contains(v);
      reshaped = reshaped || shifted.contains(v);
    };
    for (const TVertexGL* v : face->Vertices()) visit(v);
    for (const TLineGL* line : face->Lines())
      for (int k = 0; k < line->VertexCount(); ++k) visit(line->Vertex(k));
    const bool turns = whole && reflects;
    if (!reshaped && !turns) continue;
    const bool ownsPoints = face->Kind() == TObjectKind::Loft;
    // A loft only partly carried has no old shape on the new positions to compare with.
    if (ownsPoints && !whole) continue;
    const TVec3f facing = Facing(*face, ownsPoints ? &matrix : nullptr);
    faces.push_back({face, turns ? -facing : facing});
  }
  // The moved vertices carry their geometry change; rebuilt now, the faces belong to the same
  // undo step as the move.
  if (!moved.empty()) RebuildChangedFaces(meshes, ViewTolerance());
  // The rebuild winds each face by its outline and its flipped bit; where that disagrees with
  // the carried facing the bit turns, which also keeps later rebuilds facing this way. Both sums
  // are the vector area of the same outline, so they agree or are opposite; a face squashed flat
  // has neither and keeps its bit.
  for (const auto& [face, facing] : faces)
    if (face->Container() == &meshes && AngleCosine(Facing(*face, nullptr), facing) < -0.5f)
      face->SetFlipped(!face->IsFlipped());
}

void CopyFacesOfCopiedLines(TMeshsGL& meshes, const std::vector<std::pair<TLineGL*, TLineGL*>>& lineCopies,
                            const TMat4f& placed) {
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
  const bool reflects = Reflects(placed);
  for (TMeshGL* face : faces) {
    TContourGL* copy = CopyFaceOnto(*face);
    if (copy == nullptr) continue;
    // The copy holds the original's triangles and normals on transformed corners: a reflection
    // turns them inside out, a turn leaves the normals pointing the old way.
    if (reflects) copy->SetFlipped(!copy->IsFlipped());
    copy->BuildNormals();
    copy->SetContainer(&meshes);
  }
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) it->first->SetLink(it->second);
}

}  // namespace homara
