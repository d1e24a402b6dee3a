// TSelectManager::ApplyTransform: the selection moved, turned, scaled or mirrored in one step.
// Lines first, then vertices, then groups and solids; faces follow the vertices they use.
#include <cmath>
#include <unordered_set>
#include <vector>

#include "editing/FaceFollow.h"
#include "editing/SelectManager.h"
#include "editing/SelectState.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

bool FiniteMatrix(const TMat4f& m) {
  for (const auto& row : m.m)
    for (const float v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

// The matrix that keeps a partly selected rectangle or circle in shape; none for other lines.
std::optional<TMat4f> ShapeDragMatrix(const TLineGL& line, const TMat4f& matrix) {
  if (const auto* rect = dynamic_cast<const TRectGL*>(&line)) return rect->CornerDragMatrix(matrix);
  if (const auto* circle = dynamic_cast<const TCircleGL*>(&line)) return circle->CornerDragMatrix(matrix);
  return std::nullopt;
}

void ClearMoveMark(TPickAbleObject& object) {
  object.SetChangeFlags(static_cast<std::uint8_t>(object.ChangeFlags() & ~change::Geometry));
}

// An edge of a selected face or a vertex of a selected line travels with it: from member up, the
// object moves whole.
bool MovesWhole(std::uint8_t state) { return selectstate::Committed(state) >= edit::Member; }

}  // namespace

void TSelectManager::ApplyTransform(const TMat4f& matrix, TTransformMode mode) {
  using namespace selectstate;
  if (!FiniteMatrix(matrix) || matrix == IdentityMatrix()) return;
  std::vector<TLineGL*> whole;
  std::vector<std::pair<TLineGL*, TMat4f>> dragged;
  std::vector<TVertexGL*> vertices;
  // Every corner-drag matrix is taken before anything moves: a vertex the shape shares with a
  // selected line would otherwise already stand at its new place.
  for (int i = list_.LineStart(); i < list_.Count(); ++i) {
    TPickAbleObject* o = list_.Object(i);
    const std::uint8_t state = o->EditState();
    if (o->Kind() == TObjectKind::Vertex) {
      if (MovesWhole(state)) vertices.push_back(static_cast<TVertexGL*>(o));
    } else if (IsLineKind(o->Kind())) {
      auto* line = static_cast<TLineGL*>(o);
      if (MovesWhole(state)) {
        whole.push_back(line);
      } else if (IsShapeKind(o->Kind()) && (state & edit::Partial) != 0) {
        if (const auto shape = ShapeDragMatrix(*line, matrix); shape && FiniteMatrix(*shape))
          dragged.emplace_back(line, *shape);
      }
    }
  }

  // The geometry bit is the mark of what this operation has moved, so that a vertex shared by
  // two selected lines, or dragged with its shape and selected itself, moves once. A bit left by
  // an edit since the last redraw is no such mark and would keep the object where it is.
  std::vector<TVertexGL*> taken;
  std::vector<TVec3f> was;
  std::unordered_set<const TVertexGL*> seen;
  const auto take = [&](TVertexGL* v) {
    if (v == nullptr || !seen.insert(v).second) return;
    ClearMoveMark(*v);
    taken.push_back(v);
    was.push_back(v->Position());
  };
  const auto takeLine = [&](TLineGL* line) {
    ClearMoveMark(*line);
    for (int k = 0; k < line->VertexCount(); ++k) take(line->Vertex(k));
  };
  for (TLineGL* line : whole) takeLine(line);
  for (auto& [line, shape] : dragged) takeLine(line);
  for (TVertexGL* v : vertices) take(v);

  for (TLineGL* line : whole) line->Transform(matrix, mode);
  for (auto& [line, shape] : dragged) line->Transform(shape, TTransformMode::Move);
  for (TVertexGL* v : vertices) v->Transform(matrix, mode);
  for (int i = 0; i < list_.MeshStart() && i < list_.Count(); ++i) {
    TPickAbleObject* o = list_.Object(i);
    if (IsSolidKind(o->Kind()) && IsPrimarySelected(o->EditState())) o->Transform(matrix, mode);
  }

  // Unless a vertex did move, no face is rebuilt (nor recorded for undo).
  std::vector<TVertexGL*> moved;
  for (std::size_t i = 0; i < taken.size(); ++i)
    if (!(taken[i]->Position() == was[i])) moved.push_back(taken[i]);
  RebuildFacesAfterTransform(scene_.Meshes, taken, moved, matrix);
}

}  // namespace homara
