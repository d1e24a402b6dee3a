// Feeds the triangulator faces built from the fuzz bytes: outlines and holes on a coarse grid (so
// corners fall on each other, on edges and in lines), corners used again, constraint segments,
// flat, tilted or bent, at several tolerances. Whatever it is given, the result must be well
// formed; when it says the face was triangulated as given, the triangles must tile exactly the
// outline less its holes and hold every constraint as an edge. Any breach aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/AppState.h"
#include "geometry/Tesser.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

// The face under test, printed when a check fails so that a finding can be read: its corners
// where they were drawn, its rings and constraints as corner numbers.
struct TFaceDump {
  int mode = 0;
  float tolerance = 0;
  const std::vector<TVec3f>* points = nullptr;
  std::vector<std::vector<std::size_t>> rings;
  std::vector<std::size_t> constraints;
};
TFaceDump dump;

void Fail(const char* check, int line) {
  std::fprintf(stderr, "check failed, line %d: %s\nmode %d tolerance %g\npoints:", line, check, dump.mode,
               dump.tolerance);
  for (const TVec3f& p : *dump.points) std::fprintf(stderr, " (%.9g %.9g %.9g)", p.x, p.y, p.z);
  for (const auto& ring : dump.rings) {
    std::fprintf(stderr, "\nring:");
    for (std::size_t k : ring) std::fprintf(stderr, " %zu", k);
  }
  std::fprintf(stderr, "\nconstraints:");
  for (std::size_t k : dump.constraints) std::fprintf(stderr, " %zu", k);
  std::fprintf(stderr, "\n");
  std::abort();
}

#define REQUIRE(condition) \
  if (!(condition)) Fail(#condition, __LINE__)

double Area2D(const std::vector<TVec3f>& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const TVec3f& p = ring[i];
    const TVec3f& q = ring[(i + 1) % ring.size()];
    sum += double(p.x) * q.y - double(q.x) * p.y;
  }
  return sum / 2;
}

bool Inside(const std::vector<TVec3f>& ring, double px, double py) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const TVec3f& a = ring[i];
    const TVec3f& b = ring[j];
    if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y))
      inside = !inside;
  }
  return inside;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int mode = in.ConsumeIntegralInRange(0, 2);  // flat, tilted, bent
  constexpr float kTolerances[] = {0.0f, 1e-4f, 1e-2f, 0.3f};
  const float tolerance = kTolerances[in.ConsumeIntegralInRange(0, 3)];
  const TMat4f tilt = AxisAngleMatrix({1, 2, 3}, 0.7f);

  std::vector<std::unique_ptr<TVertexGL>> vertices;
  std::vector<TVec3f> flat;  // each vertex where it was drawn, before any tilt
  std::vector<std::unique_ptr<TLineGL>> lines;
  TLineList contours;
  std::vector<std::vector<TVec3f>> rings;
  dump = {mode, tolerance, &flat, {}, {}};
  const int ringCount = in.ConsumeIntegralInRange(1, 5);
  for (int r = 0; r < ringCount && in.remaining_bytes() > 0; ++r) {
    auto line = std::make_unique<TLineGL>();
    std::vector<TVec3f>& ring = rings.emplace_back();
    std::vector<std::size_t>& numbers = dump.rings.emplace_back();
    const int corners = in.ConsumeIntegralInRange(3, 40);
    for (int k = 0; k < corners; ++k) {
      if (!vertices.empty() && in.ConsumeIntegralInRange(0, 7) == 0) {
        const std::size_t again = in.ConsumeIntegralInRange<std::size_t>(0, vertices.size() - 1);
        line->AddVertex(vertices[again].get());
        ring.push_back(flat[again]);
        numbers.push_back(again);
        continue;
      }
      TVec3f p{float(in.ConsumeIntegralInRange(-8, 8)), float(in.ConsumeIntegralInRange(-8, 8)), 0};
      if (in.ConsumeBool()) p.x += float(in.ConsumeIntegralInRange(-100, 100)) / 128;
      if (mode == 2) p.z = float(in.ConsumeIntegralInRange(-8, 8)) / 4;
      numbers.push_back(flat.size());
      flat.push_back(p);
      ring.push_back(p);
      vertices.push_back(std::make_unique<TVertexGL>(mode == 1 ? TransformPoint(p, tilt) : p, nullptr));
      line->AddVertex(vertices.back().get());
    }
    line->SetKind(TObjectKind::ClosedLine);
    contours.Add(line.get());
    lines.push_back(std::move(line));
  }
  if (vertices.empty()) return 0;
  std::vector<TVertexGL*> pairs;
  const int constraintCount = in.ConsumeIntegralInRange(0, 6);
  for (int k = 0; k < 2 * constraintCount; ++k) {
    dump.constraints.push_back(in.ConsumeIntegralInRange<std::size_t>(0, vertices.size() - 1));
    pairs.push_back(vertices[dump.constraints.back()].get());
  }

  AppState() = {};
  TBaseTesser tesser;
  tesser.OnDiagnostic = nullptr;
  tesser.AddConstraints(pairs);
  tesser.SetContours(&contours);
  const bool done = tesser.Execute(tolerance);
  REQUIRE(!AppState().FatalError);
  REQUIRE(done == tesser.Report().Succeeded());

  // Always: triangles over input vertices, three different points each, scratch slots clear.
  std::map<const TVertexGL*, std::size_t> index;
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    index[vertices[k].get()] = k;
    REQUIRE(vertices[k]->Tag() == 0);
  }
  const TPolygonGL& t = tesser.Triangles();
  REQUIRE(t.Count() % 3 == 0 && tesser.TriangleCount() <= 3 * int(vertices.size()));
  std::set<std::pair<const TVertexGL*, const TVertexGL*>> edges;
  for (int k = 0; k < t.Count(); ++k) REQUIRE(index.contains(t.Vertex(k)));
  for (int k = 0; k + 2 < t.Count(); k += 3) {
    const TVertexGL *a = t.Vertex(k), *b = t.Vertex(k + 1), *c = t.Vertex(k + 2);
    REQUIRE(a != b && b != c && a != c);
    REQUIRE(a->Position() != b->Position() && b->Position() != c->Position() &&
            a->Position() != c->Position());
    edges.insert({a, b}), edges.insert({b, c}), edges.insert({c, a});
  }
  // The constraints left are edges of the result.
  for (int k = 0; k < tesser.Constraints().Count(); ++k) {
    const TSegmentGL& s = *tesser.Constraints().Items(k);
    REQUIRE(s.Key == 0);
    if (!tesser.Report().Refused && !tesser.Report().Incomplete)
      REQUIRE(edges.contains({s.A, s.B}) || edges.contains({s.B, s.A}));
  }
  if (!done || mode == 2 || tesser.Report().Bent) return 0;

  // As given: the outline less its holes, each triangle turning as the outline and none on
  // another's side of a shared edge; without snapping, every triangle inside the face.
  double expected = std::fabs(Area2D(rings[0])), perimeter = 0;
  for (std::size_t r = 1; r < rings.size(); ++r) expected -= std::fabs(Area2D(rings[r]));
  for (const auto& ring : rings)
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const TVec3f d = ring[(i + 1) % ring.size()] - ring[i];
      perimeter += std::sqrt(double(Dot(d, d)));
    }
  // The outline's normal where it was drawn, then turned with it. Triangles turn as the outline
  // does in the coordinate plane the face is cut in, the one across that normal's largest part;
  // that sign is exact even for a sliver whose normal is rounding.
  const TVec3f up{0, 0, Area2D(rings[0]) > 0 ? 1.0f : -1.0f};
  const TVec3f normal = mode == 1 ? TransformDirection(up, tilt) : up;
  int axis = 2;
  for (int i = 0; i < 2; ++i)
    if (std::fabs(normal[i]) > std::fabs(normal[axis])) axis = i;
  double area = 0;
  for (int k = 0; k + 2 < t.Count(); k += 3) {
    const TVec3f &pa = t.Vertex(k)->Position(), &pb = t.Vertex(k + 1)->Position(),
                 &pc = t.Vertex(k + 2)->Position();
    const double ux = double(pb.x) - pa.x, uy = double(pb.y) - pa.y, uz = double(pb.z) - pa.z;
    const double vx = double(pc.x) - pa.x, vy = double(pc.y) - pa.y, vz = double(pc.z) - pa.z;
    const double n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Tilted corners are rounded, and corners nearer than the tolerance are merged: an outline of
    // next to no area may come out turned either way; only one with an area beyond that has a side
    // to keep. Tilted without a tolerance it is not even planar, and may be cut in another
    // coordinate plane, where a sliver along a fold can turn the other way.
    const bool sided = std::fabs(Area2D(rings[0])) > 2 * double(tolerance) * perimeter + 1e-3;
    if ((mode == 0 && (tolerance == 0 || sided)) || (mode == 1 && tolerance > 0 && sided))
      REQUIRE(n[axis] * normal[axis] > 0);
    area += length / 2;
    if (mode == 0 && tolerance == 0) {
      const TVec3f& a = flat[index.at(t.Vertex(k))];
      const TVec3f& b = flat[index.at(t.Vertex(k + 1))];
      const TVec3f& c = flat[index.at(t.Vertex(k + 2))];
      const double cx = (double(a.x) + b.x + c.x) / 3, cy = (double(a.y) + b.y + c.y) / 3;
      REQUIRE(Inside(rings[0], cx, cy));
      for (std::size_t r = 1; r < rings.size(); ++r)
        REQUIRE(!Inside(rings[r], cx, cy) || std::fabs(Area2D(rings[r])) == 0);
    }
  }
  REQUIRE(edges.size() == std::size_t(t.Count()));  // no directed edge twice: no overlap
  REQUIRE(std::fabs(area - expected) <= 1e-4 * (std::fabs(expected) + 1) + 2 * double(tolerance) * perimeter);
  return 0;
}
