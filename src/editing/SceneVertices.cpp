// See SceneVertices.h.
#include "editing/SceneVertices.h"

#include <unordered_set>

#include "editing/RootGL.h"
#include "foundation/VectorLists.h"
#include "scene/LineGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

bool GatherSceneVertices(TRootGL& root, TAffineVectorList& out) {
  std::unordered_set<const TVertexGL*> seen;
  const auto add = [&](const TVertexGL* vertex) {
    if (vertex != nullptr && seen.insert(vertex).second) out.Add(vertex->Position());
  };
  const TLinesGL& lines = root.Lines();
  if (lines.Visible()) {
    for (int i = 0; i < lines.Count(); ++i) {
      const TLineGL* line = lines.Line(i);
      if (line == nullptr || !line->IsShown()) continue;
      for (int v = 0; v < line->VertexCount(); ++v) add(line->Vertex(v));
    }
  }
  const TPointsGl& points = root.Points();
  if (points.Visible()) {
    for (int i = 0; i < points.Count(); ++i) {
      const TPickAbleObject* object = points.Items(i);
      if (object != nullptr && object->IsShown()) add(dynamic_cast<const TVertexGL*>(object));
    }
  }
  // A loft's points are its own, on no line: without them the fitted view cut the sweep off.
  bool lofted = false;
  const TMeshsGL& faces = root.Meshes();
  if (faces.Visible()) {
    for (int i = 0; i < faces.Count(); ++i) {
      const TMeshGL* face = faces.Face(i);
      if (face == nullptr || !face->IsShown()) continue;
      if (const auto* loft = dynamic_cast<const TLoftGL*>(face)) {
        for (const TVec3f& p : loft->Points()) out.Add(p);
        lofted = lofted || !loft->Points().empty();
      } else {
        for (const TVertexGL* v : face->Vertices()) add(v);
      }
    }
  }
  return lofted || !seen.empty();
}

}  // namespace homara
