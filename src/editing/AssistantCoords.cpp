// TAssistantCoords: finding the snap candidate at the pointer and keeping the candidate list in
// step with the object under it. Lookups read the pick buffer; nothing here draws.
#include "editing/AssistantCoords.h"

#include <algorithm>
#include <cmath>

#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/Tracer.h"
#include "editing/TracerMath.h"
#include "foundation/NumberUtils.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Tolerance.h"
#include "render/CameraGL.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

namespace homara {
namespace {

// These points stay put on the geometry, so FindSnap captures them by screen distance. On-line and
// on-face points slide with the pointer and are left out.
bool IsStable(int type) {
  return type == snap::Node || type == snap::Midpoint || type == snap::Intersection || type == snap::Centre ||
         type == snap::Perpendicular;
}

// The kinds whose segments snap: open and closed lines, rectangles, circles.
bool IsSnapLine(TObjectKind k) { return IsDrawnLineKind(k); }

// A projected coordinate as a pixel index. Points near the eye project far off screen; kept well
// inside the int range so that differences of two of them cannot overflow.
int PixelOf(double coordinate) {
  // At most 16777216 either way, so two clamped values differ by at most 33554432, which fits an
  // int.
  constexpr double kFar = 1 << 24;
  return TruncateToInt(std::clamp(coordinate, -kFar, kFar));
}

// The nearest triangle of the face that the pointer's ray meets, and that triangle's normal.
std::optional<TFaceHit> HitFace(TPickAbleObject& object, const TRay& ray) {
  const auto* face = dynamic_cast<const TMeshGL*>(&object);
  if (face == nullptr) return std::nullopt;
  if (face->Kind() != TObjectKind::Contour) {
    // Other meshes know their own corner layout; their hit test takes a segment.
    const TVec3f reach = Normalize(ray.direction) * snap::kFaceRayReach;
    TFaceHit hit;
    if (!face->NearestHitWithNormal(ray.origin, ray.origin + reach, hit.normal, hit.point))
      return std::nullopt;
    return hit;
  }
  std::optional<double> nearest;
  int triangle = -1;
  for (int t = 0; t < face->TriangleCount(); ++t) {
    const auto at = RayTriangleHit(ray, face->Corner(3 * t), face->Corner(3 * t + 1), face->Corner(3 * t + 2),
                                   snap::kFaceEdgeTolerance);
    if (at && (!nearest || *at < *nearest)) {
      nearest = at;
      triangle = t;
    }
  }
  if (!nearest) return std::nullopt;
  const double t = *nearest;
  const TVec3f point{static_cast<float>(ray.origin.x + ray.direction.x * t),
                     static_cast<float>(ray.origin.y + ray.direction.y * t),
                     static_cast<float>(ray.origin.z + ray.direction.z * t)};
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return std::nullopt;
  return TFaceHit{point, TriangleNormal(face->Corner(3 * triangle), face->Corner(3 * triangle + 1),
                                        face->Corner(3 * triangle + 2))};
}

}  // namespace

// ---- Candidates ----

void TSnapAbleCoord::Project(const TCameraGL& camera) {
  const TScreenPoint p = camera.WorldToScreen(Position);
  if (!p.visible || !std::isfinite(p.x) || !std::isfinite(p.y)) {
    // The fixed off-screen spot keeps the candidate out of reach: even from a pointer at 0, 0 its
    // squared distance is 200, far above the 36 that Within allows.
    ScreenX = ScreenY = snap::kOffScreen;
    return;
  }
  ScreenX = TruncateToInt(p.x) + 0.5;
  ScreenY = TruncateToInt(p.y) + 0.5;
}

double TSnapAbleCoord::SquaredDistance(int x, int y) const {
  const double dx = ScreenX - x, dy = ScreenY - y;
  return dx * dx + dy * dy;
}

bool TSnapAbleCoord::Within(int x, int y) const {
  // Compared squared, and strictly. With the pointer at 100, 100 a candidate at 105.5, 101.5 gives
  // 30.25 + 2.25 = 32.5 and is taken, while one at 105.5, 102.5 gives 36.5 and is not.
  return SquaredDistance(x, y) < snap::kCaptureRadius * snap::kCaptureRadius;
}

// ---- Assistant ----

TAssistantCoords::TAssistantCoords(TRootGL& root, const TBaseTracer* tracer)
    : root_(root), tracer_(tracer), faceHitTest_(HitFace) {}

TAssistantCoords::~TAssistantCoords() = default;

void TAssistantCoords::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled_) ClearCandidates();
  RequestDocumentQuickRepaint();
}

bool TAssistantCoords::Switch(int type) const {
  // A face-only search bypasses the user's switches: on-face points are built even when their
  // switch is off, and no other type is.
  if (faceOnly_) return type == snap::OnFace;
  return OptionsRecord().SnapSwitch(type);
}

void TAssistantCoords::Add(std::unique_ptr<TSnapAbleCoord> candidate) {
  // Projected on entry, because FindSnap tests the distance of new candidates within the same
  // search.
  candidate->Project(root_.Camera());
  candidates_.push_back(std::move(candidate));
}

void TAssistantCoords::RemoveTypes(std::initializer_list<int> types) {
  std::erase_if(candidates_, [&](const std::unique_ptr<TSnapAbleCoord>& c) {
    return std::find(types.begin(), types.end(), c->Type) != types.end();
  });
}

void TAssistantCoords::Unhighlight() {
  bool any = false;
  for (const auto& c : candidates_) {
    any = any || c->Highlighted;
    c->Highlighted = false;
  }
  if (any) RequestDocumentQuickRepaint();
}

void TAssistantCoords::ClearCandidates() {
  // Read before the list is emptied, since the marks go with the candidates and the repaint
  // depends on whether one was showing.
  const bool shown = std::any_of(candidates_.begin(), candidates_.end(),
                                 [](const std::unique_ptr<TSnapAbleCoord>& c) { return c->Highlighted; });
  candidates_.clear();
  edge_.reset();
  node_ = nullptr;
  face_ = nullptr;
  if (shown) RequestDocumentQuickRepaint();
}

// World positions are kept and only the screen positions are renewed. No repaint is requested
// here, although marks may be dropped.
void TAssistantCoords::Reproject() {
  const TCameraGL& camera = root_.Camera();
  for (const auto& c : candidates_) {
    c->Project(camera);
    c->Highlighted = false;
  }
}

void TAssistantCoords::Forget(const TPickAbleObject* object) {
  if (object == nullptr) return;
  if (node_ == object) node_ = nullptr;
  if (face_ == object) face_ = nullptr;
  // Without an edge, the same-edge shortcut in OnLine cannot apply, so the next line under the
  // pointer gets a full rebuild.
  if (edge_ != nullptr && (edge_->VertexA == object || edge_->VertexB == object)) edge_.reset();
  for (const auto& c : candidates_) {
    if (c->Type != snap::Intersection) continue;
    TEdgeGL& other = *static_cast<TSnapIntersect&>(*c).Other;
    // Both ends are nulled together, so the segment never holds one live and one departed vertex.
    // The candidate itself stays, as its position is a copy. The cast above relies on
    // intersections being created only as TSnapIntersect.
    if (other.VertexA == object || other.VertexB == object) other.VertexA = other.VertexB = nullptr;
  }
}

// Leaves at most one candidate marked, and none when the choice is null. A repaint is requested
// only when a mark really changes, so moving the pointer around the same point costs nothing.
TSnapAbleCoord* TAssistantCoords::Choose(TSnapAbleCoord* choice) {
  bool changed = false;
  for (const auto& c : candidates_) {
    const bool on = c.get() == choice;
    changed = changed || c->Highlighted != on;
    c->Highlighted = on;
  }
  if (changed) RequestDocumentQuickRepaint();
  return choice;
}

TSnapAbleCoord* TAssistantCoords::FindSnap(int x, int y, bool faceOnly) {
  if (!enabled_) return nullptr;
  faceOnly_ = faceOnly;
  lastX_ = x;
  lastY_ = y;
  const auto counts = [&](int type) { return !faceOnly_ || type == snap::OnFace; };

  // The continuous points (on line, on face) follow the pointer and are rebuilt below; a fixed
  // point still within reach wins without looking at the scene again.
  TSnapAbleCoord* chosen = nullptr;
  bool removedShown = false;
  // Runs backwards so that erasing does not shift entries still to be visited. The chosen pointer
  // survives the erasures because the list moves only the owning pointers, not the candidates.
  // Among several fixed points in reach, the one added last wins here.
  for (int i = static_cast<int>(candidates_.size()) - 1; i >= 0; --i) {
    TSnapAbleCoord& c = *candidates_[static_cast<std::size_t>(i)];
    if (c.Type == snap::OnLine || c.Type == snap::OnFace || c.Type >= snap::kTypeCount) {
      // An erased candidate takes its mark with it, so Choose could not notice the change. The
      // repaint has to be remembered here.
      removedShown = removedShown || c.Highlighted;
      candidates_.erase(candidates_.begin() + i);
      continue;
    }
    if (chosen == nullptr && IsStable(c.Type) && counts(c.Type) && c.Within(x, y)) chosen = &c;
  }
  if (removedShown) RequestDocumentQuickRepaint();
  if (chosen != nullptr) return Choose(chosen);

  RefreshAround(x, y);
  // After the refresh the list is searched forwards, so the order in which candidates were added
  // decides between fixed points that are both in reach.
  for (const auto& c : candidates_) {
    if (IsStable(c->Type) && counts(c->Type) && c->Within(x, y)) return Choose(c.get());
  }
  // Nothing fixed is in reach, so the point on the picked object itself is taken without a
  // distance test. A node belongs here too: the pick buffer has already found its vertex near the
  // pointer.
  for (const auto& c : candidates_) {
    const bool continuous = c->Type == snap::Node || c->Type == snap::OnLine || c->Type == snap::OnFace;
    if (continuous && counts(c->Type)) return Choose(c.get());
  }
  return Choose(nullptr);
}

void TAssistantCoords::RefreshAround(int x, int y) {
  TPickAbleObject* hit = root_.SelectManager().Table().PickNearest(x, y, snap::kPickSize);
  if (hit != nullptr && hit->Kind() == TObjectKind::Vertex) {
    if (auto* vertex = dynamic_cast<TVertexGL*>(hit)) {
      OnVertex(vertex);
      return;
    }
  }
  if (hit != nullptr && IsSnapLine(hit->Kind())) {
    auto* line = dynamic_cast<TLineGL*>(hit);
    if (line != nullptr && line->VertexCount() >= 2) {
      OnLine(*line, x, y);
      return;
    }
  }
  if (hit != nullptr && (hit->Kind() == TObjectKind::Contour || hit->Kind() == TObjectKind::Loft)) {
    OnFace(*hit, x, y);
    return;
  }
  ClearCandidates();
}

void TAssistantCoords::OnVertex(TVertexGL* vertex) {
  // Midpoints, intersections and other fixed points of the previous edge stay in the list and can
  // still be captured on later moves. Only the edge is forgotten, which makes the next line
  // rebuild them.
  RemoveTypes({snap::Node, snap::OnLine, snap::OnFace});
  Unhighlight();
  node_ = vertex;
  if (Switch(snap::Node)) Add(std::make_unique<TSnapAbleCoord>(snap::Node, vertex->Position()));
  edge_.reset();
  face_ = nullptr;
}

void TAssistantCoords::OnLine(TLineGL& line, int x, int y) {
  // The segment nearest to the pointer on screen; closed kinds close with their last segment.
  const TCameraGL& camera = root_.Camera();
  const int n = line.VertexCount();
  // With 4 vertices a closed line has 4 segments, the last running from vertex 3 back to 0, and an
  // open line has 3.
  const int segments = line.IsClosed() ? n : n - 1;
  int best = -1;
  double bestDistance = 0;
  for (int s = 0; s < segments; ++s) {
    const TVertexGL* a = line.Vertex(s);
    const TVertexGL* b = line.Vertex((s + 1) % n);
    if (a == nullptr || b == nullptr) continue;
    // Clipping lets a segment that is only partly in view compete with its visible part, where
    // projecting its two ends could lose it.
    const TScreenSegment seg = camera.ClipSegmentToScreen(a->Position(), b->Position());
    if (!seg.visible) continue;
    const double d = SegmentDistanceSquared(x, y, seg.x1, seg.y1, seg.x2, seg.y2);
    if (best < 0 || d < bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  if (best < 0) {
    ClearCandidates();
    return;
  }
  auto edge = std::make_unique<TEdgeGL>(line.Vertex(best), line.Vertex((best + 1) % n));
  node_ = nullptr;
  face_ = nullptr;
  // Midpoint, centres and intersections do not depend on the pointer, so they are kept while it
  // slides along one edge. This spares the intersection search on each move.
  if (edge_ != nullptr && edge_->SameAs(edge.get())) {
    // Same edge: only what depends on the pointer or the reference point moves.
    RemoveTypes({snap::Node, snap::OnFace, snap::Perpendicular, snap::OnLine});
    AddPerpendicular();
    AddOnLine(x, y);
    return;
  }
  candidates_.clear();
  // Must be set before the candidates are built, because the builders read the edge from this
  // member.
  edge_ = std::move(edge);
  BuildEdgeCandidates(line);
  AddOnLine(x, y);
}

void TAssistantCoords::OnFace(TPickAbleObject& face, int x, int y) {
  // Nothing on a face is fixed, so the list starts afresh each time and stays empty when the ray
  // misses or no hit test is set.
  candidates_.clear();
  edge_.reset();
  node_ = nullptr;
  face_ = &face;
  if (!Switch(snap::OnFace) || !faceHitTest_) return;
  if (const auto hit = faceHitTest_(face, PointerRay(root_.Camera(), x, y)))
    Add(std::make_unique<TSnapOnTriangle>(hit->point, hit->normal));
}

void TAssistantCoords::BuildEdgeCandidates(const TLineGL& line) {
  // The order of these calls is the priority in FindSnap's forward search: centre, midpoint,
  // perpendicular foot, then intersections.
  if (Switch(snap::Centre)) AddCentres(line);
  if (Switch(snap::Midpoint)) {
    const TVec3f& a = edge_->VertexA->Position();
    const TVec3f& b = edge_->VertexB->Position();
    Add(std::make_unique<TSnapAbleCoord>(snap::Midpoint, (a + b) * 0.5f));
  }
  AddPerpendicular();
  if (Switch(snap::Intersection)) AddIntersections(line);
}

void TAssistantCoords::AddCentres(const TLineGL& line) {
  // The picked line itself may be the circle; any other circle through both ends counts too.
  TGLObjectList users;
  root_.Lines().LinesUsing(edge_->VertexA, users);
  // Covers a picked circle when the container reports no line using the vertex. The cast only
  // satisfies the list's type; the line is not changed.
  if (users.Count() == 0 && line.Kind() == TObjectKind::Circle) users.Add(const_cast<TLineGL*>(&line));
  for (int i = 0; i < users.Count(); ++i) {
    const auto* circle = dynamic_cast<const TCircleGL*>(users.Object(i));
    if (circle == nullptr || circle->Kind() != TObjectKind::Circle || !circle->HasVertex(edge_->VertexB))
      continue;
    Add(std::make_unique<TSnapAbleCoord>(snap::Centre, circle->Center()));
  }
}

std::optional<TVec3f> TAssistantCoords::ReferenceForFeet() const {
  if (tracer_ == nullptr) return std::nullopt;
  // A current reference comes first; the last one is used only while KeepReference is set.
  if (const auto reference = tracer_->Reference()) return reference;
  if (KeepReference) return tracer_->LastReference();
  return std::nullopt;
}

void TAssistantCoords::AddPerpendicular() {
  if (!Switch(snap::Perpendicular) || edge_ == nullptr) return;
  const auto reference = ReferenceForFeet();
  if (!reference) return;
  const TVec3f& a = edge_->VertexA->Position();
  const TVec3f& b = edge_->VertexB->Position();
  const TVec3f foot = PerpendicularFoot(*reference, a, b);
  // A reference on the edge's own line has no perpendicular; a foot at an end is the end itself.
  if (NearEqual3(foot, *reference) || NearEqual3(foot, a) || NearEqual3(foot, b)) return;
  Add(std::make_unique<TSnapAbleCoord>(snap::Perpendicular, foot));
}

void TAssistantCoords::AddIntersections(const TLineGL& line) {
  const TCameraGL& camera = root_.Camera();
  TVertexGL* a = edge_->VertexA;
  TVertexGL* b = edge_->VertexB;
  const TScreenPoint sa = camera.WorldToScreen(a->Position());
  const TScreenPoint sb = camera.WorldToScreen(b->Position());
  // Both ends must project, since the pick buffer is searched between their two pixels. An edge
  // with an end out of view offers no intersections.
  if (!sa.visible || !sb.visible) return;

  // Only the lines near the edge on screen, and those that share both of its ends.
  TPickList near;
  root_.SelectManager().Table().ObjectsAlongSegment(PixelOf(sa.x), PixelOf(sa.y), PixelOf(sb.x),
                                                    PixelOf(sb.y), near);
  TGLObjectList users;
  root_.Lines().LinesUsing(a, users);
  for (int i = 0; i < users.Count(); ++i) {
    const auto* user = dynamic_cast<const TLineGL*>(users.Object(i));
    if (user != nullptr && user->HasVertex(b)) near.push_back(users.Object(i));
  }
  // The picked line is included because its other segments may cross or meet the edge. The list is
  // then stripped of duplicates, as a line can arrive from both searches.
  if (std::find(near.begin(), near.end(), &line) == near.end()) near.push_back(const_cast<TLineGL*>(&line));
  TPickList lines;
  for (TPickAbleObject* o : near)
    if (std::find(lines.begin(), lines.end(), o) == lines.end()) lines.push_back(o);

  TIntersectInfoArray hits;
  for (TPickAbleObject* o : lines) {
    if (!IsSnapLine(o->Kind())) continue;
    const auto* other = dynamic_cast<const TLineGL*>(o);
    if (other == nullptr || !other->IntersectEdge(*edge_, hits)) continue;
    const int n = other->VertexCount();
    for (const TIntersectInfo& hit : hits) {
      if (hit.Index < 0 || hit.Index >= n) continue;
      TVertexGL* end = other->Vertex(hit.Index);
      // A hit's index names the vertex that ends the crossed segment, and the start is the one
      // before it, wrapping round. With n = 4, index 2 gives segment 1 to 2 and index 0 gives 3 to
      // 0.
      TVertexGL* start = other->Vertex((hit.Index + n - 1) % n);
      // The edge against itself overlaps everywhere: no single crossing to offer.
      const TEdgeGL segment(start, end);
      if (segment.SameAs(edge_.get())) continue;
      const TVec3f at{hit.X, hit.Y, hit.Z};
      // Several lines through one point give a single candidate, which keeps the segment found
      // first.
      const bool known = std::any_of(candidates_.begin(), candidates_.end(), [&](const auto& c) {
        return c->Type == snap::Intersection && c->Position == at;
      });
      if (!known) Add(std::make_unique<TSnapIntersect>(at, start, end));
    }
  }
}

void TAssistantCoords::AddOnLine(int x, int y) {
  if (!Switch(snap::OnLine) || edge_ == nullptr) return;
  const TRay ray = PointerRay(root_.Camera(), x, y);
  // The point on the edge nearest to the pointer's ray in space, so it stays on the edge even when
  // the pointer is a few pixels beside it.
  Add(std::make_unique<TSnapAbleCoord>(
      snap::OnLine, SegmentNearestToRay(edge_->VertexA->Position(), edge_->VertexB->Position(), ray)));
}

}  // namespace homara
