// See Tesser.h. The scene's lines become rings of corner numbers (a corner met twice keeps its
// number), the geometry is decided on plain points, and the result is mapped back to the scene's
// vertices, so no stand-in ever reaches it.
#include "geometry/Tesser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "foundation/AppState.h"
#include "foundation/RunLog.h"
#include "geometry/EarClipper.h"
#include "geometry/OutlineNet.h"
#include "geometry/PolygonAnalysis.h"
#include "geometry/StarClipper.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

std::int32_t TriangleKey(const TVec3f& a, const TVec3f& b, const TVec3f& c) {
  const TVec3f cross = Cross(b - a, c - a);
  const float key = SqrLength(cross) + 1.0f;
  return std::bit_cast<std::int32_t>(std::isfinite(key) ? key : std::numeric_limits<float>::max());
}

constexpr int kPairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};

// The outline's mean plane (Newell's normal through the corners' average), when every corner of
// every ring lies within a small part of the face's size from it: a face bent so little that what
// it shows along that normal is what it is.
bool NearlyFlat(const std::vector<TVec3f>& points, const std::vector<std::vector<int>>& rings,
                TVec3f& normal) {
  double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
  const std::vector<int>& outer = rings[0];
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const TVec3f& p = points[std::size_t(outer[i])];
    const TVec3f& q = points[std::size_t(outer[(i + 1) % outer.size()])];
    nx += (double(p.y) - q.y) * (double(p.z) + q.z);
    ny += (double(p.z) - q.z) * (double(p.x) + q.x);
    nz += (double(p.x) - q.x) * (double(p.y) + q.y);
    cx += p.x, cy += p.y, cz += p.z;
  }
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(length > 0) || !std::isfinite(length)) return false;
  nx /= length, ny /= length, nz /= length;
  cx /= double(outer.size()), cy /= double(outer.size()), cz /= double(outer.size());
  TVec3f low = points[std::size_t(outer[0])], high = low;
  double off = 0;
  for (const auto& ring : rings)
    for (int k : ring) {
      const TVec3f& p = points[std::size_t(k)];
      low = Min(low, p), high = Max(high, p);
      off = std::max(off, std::fabs(nx * (p.x - cx) + ny * (p.y - cy) + nz * (p.z - cz)));
    }
  const TVec3f size = high - low;
  normal = {float(nx), float(ny), float(nz)};
  return off <= kNearlyFlatRatio * std::max({size.x, size.y, size.z});
}

}  // namespace

struct TBaseTesser::TWork {
  std::vector<TVertexGL*> vertices;  // each input vertex once; its index is its corner number
  std::vector<TVec3f> points;
  std::vector<std::vector<int>> rings;
  std::vector<std::array<int, 2>> constraints;  // per constraint segment; -1 off the contours
  std::vector<std::array<int, 3>> triangles;
  std::vector<char> constraintKept;
};

TBaseTesser::TBaseTesser() : OnDiagnostic([](std::uint8_t code) { WriteRunLog(code); }) {}

TBaseTesser::~TBaseTesser() = default;

void TBaseTesser::AddConstraints(std::span<TVertexGL* const> vertices) {
  for (std::size_t k = 0; k + 1 < vertices.size(); k += 2) {
    TVertexGL* a = vertices[k];
    TVertexGL* b = vertices[k + 1];
    if (a == nullptr || b == nullptr || a == b) continue;
    if (a->Kind() != TObjectKind::Vertex || b->Kind() != TObjectKind::Vertex) continue;
    constraints_.Add(a, b, segkey::Constraint);
  }
}

bool TBaseTesser::Execute(float tolerance) {
  report_ = {};
  triangles_.Clear();
  if (contours_ == nullptr || contours_->Count() == 0) return false;
  TWork work;
  try {
    Run(tolerance, work);
  } catch (...) {
    for (TVertexGL* v : work.vertices) v->SetTag(0);
    try {
      FinishConstraints(work);
    } catch (...) {
    }
    report_.Failed = true;
    ReportFatal(kTesserFatalCode);
    return false;
  }
  Diagnose();
  return report_.Succeeded();
}

void TBaseTesser::Run(float tolerance, TWork& work) {
  if (OnProgress) OnProgress(10);
  if (!CollectRings(work)) {
    report_.Refused = true;
  } else {
    Triangulate(tolerance, work);
    Emit(work);
  }
  FinishConstraints(work);
}

bool TBaseTesser::CollectRings(TWork& work) {
  std::vector<const TLineGL*> lines;
  std::size_t total = 0;
  for (int c = 0; c < contours_->Count(); ++c) {
    lines.push_back(dynamic_cast<const TLineGL*>(contours_->Object(c)));
    if (lines.back() != nullptr) total += std::size_t(lines.back()->VertexCount());
  }
  // The scratch slot numbers the corners while they are collected, an index into a side table
  // of any size; a number that does not lead back to the vertex is left over from elsewhere.
  auto corner = [&](const TVertexGL* v) {
    const std::int32_t id = v->Tag() - 1;
    return id >= 0 && std::size_t(id) < work.vertices.size() && work.vertices[std::size_t(id)] == v ? id : -1;
  };
  work.vertices.reserve(total);
  work.points.reserve(total);
  for (const TLineGL* line : lines) {
    std::vector<int>& ring = work.rings.emplace_back();
    if (line == nullptr) continue;
    ring.reserve(std::size_t(line->VertexCount()));
    for (int i = 0; i < line->VertexCount(); ++i) {
      TVertexGL* v = line->Vertex(i);
      if (v == nullptr) continue;
      int id = corner(v);
      if (id < 0) {
        id = static_cast<int>(work.vertices.size());
        work.vertices.push_back(v);
        work.points.push_back(v->Position());
        v->SetTag(id + 1);
      }
      // Repeats in a row, or corners at one point, make no edge.
      if (!ring.empty() &&
          (ring.back() == id || work.points[std::size_t(ring.back())] == work.points[std::size_t(id)]))
        continue;
      ring.push_back(id);
    }
    while (ring.size() > 1 && work.points[std::size_t(ring.back())] == work.points[std::size_t(ring.front())])
      ring.pop_back();
  }
  for (int k = 0; k < constraints_.Count(); ++k) {
    const TSegmentGL& s = *constraints_.Items(k);
    work.constraints.push_back({corner(s.A), corner(s.B)});
  }
  for (TVertexGL* v : work.vertices) v->SetTag(0);
  return !work.rings.empty() && work.rings[0].size() >= 3;
}

void TBaseTesser::Triangulate(float tolerance, TWork& work) {
  std::vector<TVec3f> outer;
  for (int p : work.rings[0]) outer.push_back(work.points[std::size_t(p)]);
  TVec4f plane;
  bool planar = FitPlane(outer, tolerance, plane);
  // Holes off the outer boundary's plane make the face bent.
  const double limit = double(kPlanarToleranceFactor) * tolerance;
  for (std::size_t r = 1; r < work.rings.size() && planar; ++r)
    for (int p : work.rings[r]) {
      const TVec3f& x = work.points[std::size_t(p)];
      const double distance = double(plane.x) * x.x + double(plane.y) * x.y + double(plane.z) * x.z + plane.w;
      if (!(std::fabs(distance) < limit) && distance != 0) planar = false;
    }

  TNetInput input;
  input.points = work.points;
  input.rings = work.rings;
  input.constraints = work.constraints;
  input.tolerance = tolerance;
  TOutlineNet net;
  bool built = false;
  if (planar) {
    ChooseAxes(AsVec3(plane), input.u, input.v);
    if (ClipStarShaped(input, work.triangles)) return;
    const TNetVerdict verdict = net.Build(input);
    if (verdict != TNetVerdict::Ok) {
      report_.Refused = true;
      report_.CrossesItself = verdict == TNetVerdict::OutlineCrosses;
      return;
    }
    built = true;
  } else {
    input.strict = true;
    for (const auto& pair : kPairs) {
      const std::size_t n = outer.size();
      bool folds = false;
      for (std::size_t k = 0; k < n && !folds && n > 3; ++k)
        folds = FoldsAt(outer[k], outer[(k + 1) % n], outer[(k + 2) % n], pair[0], pair[1], tolerance);
      if (folds) continue;
      input.u = pair[0], input.v = pair[1];
      if (ClipStarShaped(input, work.triangles)) return;
      if (net.Build(input) == TNetVerdict::Ok && !net.OuterIncomplete()) {
        built = true;
        break;
      }
    }
  }
  if (built) return Finish(net, tolerance, work);
  // No coordinate plane shows it without folding. Bent only a little, it is taken in the plane
  // it nearly lies in, and refused when it crosses itself there; the 3D rule would fill it anyway.
  TVec3f normal;
  if (!planar && NearlyFlat(work.points, work.rings, normal)) {
    input.strict = false;
    ChooseAxes(normal, input.u, input.v);
    const TNetVerdict verdict = net.Build(input);
    if (verdict != TNetVerdict::Ok) {
      report_.Refused = true;
      report_.CrossesItself = verdict == TNetVerdict::OutlineCrosses;
      return;
    }
    return Finish(net, tolerance, work);
  }
  report_.Bent = true;
  TBentResult bent;
  TriangulateBent(work.points, work.rings, work.constraints, bent);
  work.triangles = std::move(bent.triangles);
  work.constraintKept = std::move(bent.constraintKept);
  report_.RuleFallback = bent.fallback;
}

void TBaseTesser::Finish(TOutlineNet& net, float tolerance, TWork& work) {
  std::vector<std::array<int, 3>> corners;
  TEarClipper clipper;
  if (!clipper.Run(net.Nodes(), net.Faces(), tolerance, corners)) report_.Incomplete = true;
  for (const auto& t : corners) {
    std::array<int, 3> points;
    for (int i = 0; i < 3; ++i)
      points[std::size_t(i)] = net.PlacePoint(net.Nodes()[std::size_t(t[std::size_t(i)])].place);
    work.triangles.push_back(points);
  }
  for (std::size_t r = 1; r < net.RingLeftOut().size(); ++r) report_.HolesLeftOut += net.RingLeftOut()[r];
  report_.Incomplete = report_.Incomplete || net.OuterIncomplete();
  work.constraintKept = net.ConstraintKept();
}

void TBaseTesser::Emit(TWork& work) {
  // Smallest first by the key's bits (positive floats order as integers); a stable radix sort,
  // so equal keys keep the order they were made in.
  std::vector<std::pair<std::uint32_t, int>> order, spare;
  order.reserve(work.triangles.size());
  for (std::size_t t = 0; t < work.triangles.size(); ++t) {
    const auto& [a, b, c] = work.triangles[t];
    const TVec3f &pa = work.points[std::size_t(a)], &pb = work.points[std::size_t(b)],
                 &pc = work.points[std::size_t(c)];
    // Two corners at one point enclose nothing.
    if (a == b || b == c || a == c || pa == pb || pb == pc || pa == pc) continue;
    order.push_back({std::uint32_t(TriangleKey(pa, pb, pc)), static_cast<int>(t)});
  }
  spare.resize(order.size());
  for (int shift = 0; shift < 32 && order.size() > 1; shift += 8) {
    std::size_t count[257] = {};
    for (const auto& item : order) ++count[((item.first >> shift) & 0xFF) + 1];
    if (count[((order[0].first >> shift) & 0xFF) + 1] == order.size()) continue;  // one digit: no change
    for (int d = 0; d < 256; ++d) count[d + 1] += count[d];
    for (const auto& item : order) spare[count[(item.first >> shift) & 0xFF]++] = item;
    order.swap(spare);
  }
  triangles_.SetCapacity(3 * static_cast<int>(order.size()));
  int percent = 10;
  for (std::size_t k = 0; k < order.size(); ++k) {
    for (int p : work.triangles[std::size_t(order[k].second)])
      triangles_.AddVertex(work.vertices[std::size_t(p)]);
    const int now = 10 + static_cast<int>(90 * (k + 1) / order.size());
    if (OnProgress && now != percent) OnProgress(now);
    percent = now;
  }
}

void TBaseTesser::FinishConstraints(const TWork& work) {
  // A constraint counts as kept only as an edge of the triangles made: a part of no area that was
  // left out may have taken one with it.
  std::set<std::pair<const TVertexGL*, const TVertexGL*>> edges;
  if (std::find(work.constraintKept.begin(), work.constraintKept.end(), 1) != work.constraintKept.end())
    for (int k = 0; k + 2 < triangles_.Count(); k += 3)
      for (int i = 0; i < 3; ++i) {
        const TVertexGL* a = triangles_.Vertex(k + i);
        const TVertexGL* b = triangles_.Vertex(k + (i + 1) % 3);
        edges.insert({std::min(a, b), std::max(a, b)});
      }
  for (int k = constraints_.Count() - 1; k >= 0; --k) {
    const TSegmentGL& s = *constraints_.Items(k);
    const bool kept =
        std::size_t(k) < work.constraintKept.size() && work.constraintKept[std::size_t(k)] &&
        edges.contains({std::min<const TVertexGL*>(s.A, s.B), std::max<const TVertexGL*>(s.A, s.B)});
    if (kept) {
      constraints_.Items(k)->Key = 0;
      continue;
    }
    if (std::size_t(k) < work.constraints.size()) ++report_.ConstraintsDropped;
    constraints_.Delete(k, true);
  }
}

void TBaseTesser::Diagnose() {
  if (!OnDiagnostic) return;
  if (report_.Refused) OnDiagnostic(tesslog::OutlineRefused);
  if (report_.HolesLeftOut > 0) OnDiagnostic(tesslog::HoleLeftOut);
  if (report_.ConstraintsDropped > 0) OnDiagnostic(tesslog::ConstraintDropped);
  if (report_.RuleFallback) OnDiagnostic(tesslog::RuleFallback);
  if (report_.Incomplete) OnDiagnostic(tesslog::Incomplete);
}

}  // namespace homara
