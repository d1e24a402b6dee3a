// The drawing tools' "切割" on a face: a closed shape drawn on a selected face becomes a hole of
// that face and a face of its own inside it.
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "editing/SelectState.h"
#include "foundation/Tolerance.h"
#include "geometry/FaceBuilder.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"
#include "tools/LineTool.h"

namespace homara {

namespace {

bool LiesOn(const TMeshGL& face, const TLineGL& shape, float tolerance) {
  for (int i = 0; i < shape.VertexCount(); ++i)
    if (!face.ContainsPoint(shape.Vertex(i)->Position(), tolerance)) return false;
  return true;
}

}  // namespace

bool CutFacesByShape(TRootGL& root, TLineGL& shape) {
  if (!IsClosedLineKind(shape.Kind()) || shape.VertexCount() < 3) return false;
  const float tolerance = ViewTolerance();
  // By the committed bit: a face under the pointer carries pending hover bits while the shape
  // is drawn on it.
  std::vector<TContourGL*> faces;
  for (TPickAbleObject* o : root.SelectManager().List().Items()) {
    auto* face = dynamic_cast<TContourGL*>(o);
    if (face != nullptr && face->Container() == &root.Meshes() && selectstate::IsSelected(o->EditState()))
      faces.push_back(face);
  }
  for (TContourGL* face : faces) {
    if (!LiesOn(*face, shape, tolerance)) continue;
    if (!AddHoleToFace(root.Meshes(), *face, &shape, tolerance)) continue;
    if (CreateFaceFromLine(root.Meshes(), &shape, false, tolerance) == nullptr) continue;
    return true;
  }
  return false;
}

}  // namespace homara
