// Feeds the polygon booleans two outlines from the fuzz bytes: corners on a coarse grid (so they
// fall on each other, on edges and in lines) with now and then a small offset, flat or tilted, B
// closed or, for a cut, open. Whatever it is given, a run must end and leave nothing behind; a
// result must be closed loops over the input and crossing vertices. On a flat pair the areas of
// the three operations must add up: |A u B| + |A n B| = |A| + |B| and |A - B| = |A| - |A n B|.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "foundation/AppState.h"
#include "geometry/BaseBool.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

constexpr float kTolerance = 1e-4f;

const std::vector<TVec3f>* dumpA = nullptr;
const std::vector<TVec3f>* dumpB = nullptr;
int dumpOperation = 0;

void Fail(const char* check, int line) {
  std::fprintf(stderr, "check failed, line %d: %s\noperation %d\nA:", line, check, dumpOperation);
  for (const TVec3f& p : *dumpA) std::fprintf(stderr, " (%.9g %.9g %.9g)", p.x, p.y, p.z);
  std::fprintf(stderr, "\nB:");
  for (const TVec3f& p : *dumpB) std::fprintf(stderr, " (%.9g %.9g %.9g)", p.x, p.y, p.z);
  std::fprintf(stderr, "\n");
  std::abort();
}

#define REQUIRE(condition) \
  if (!(condition)) Fail(#condition, __LINE__)

// Twice the signed area along z (flat pairs only).
double Perimeter(const std::vector<TVec3f>& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) sum += double(Length(ring[(i + 1) % ring.size()] - ring[i]));
  return sum;
}

double Area(const std::vector<TVec3f>& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const TVec3f& p = ring[i];
    const TVec3f& q = ring[(i + 1) % ring.size()];
    sum += double(p.x) * q.y - double(q.x) * p.y;
  }
  return sum / 2;
}

std::vector<TVec3f> Outline(FuzzedDataProvider& data, int least, const TMat4f& turn) {
  const int count = data.ConsumeIntegralInRange(least, 24);
  std::vector<TVec3f> points;
  for (int i = 0; i < count && data.remaining_bytes() > 0; ++i) {
    float x = float(data.ConsumeIntegralInRange(-8, 8)) * 0.25f;
    float y = float(data.ConsumeIntegralInRange(-8, 8)) * 0.25f;
    if (data.ConsumeIntegralInRange(0, 7) == 0) {
      // Near misses: within, at and beyond the tolerance.
      static constexpr float kNudges[] = {2e-5f, 5e-5f, 1e-4f, 3e-4f, 1e-3f};
      x += kNudges[data.ConsumeIntegralInRange(0, 4)] * (data.ConsumeBool() ? 1 : -1);
      y += kNudges[data.ConsumeIntegralInRange(0, 4)] * (data.ConsumeBool() ? 1 : -1);
    }
    points.push_back(TransformPoint({x, y, 0}, turn));
  }
  return points;
}

struct TRun {
  bool ok = false;
  double area = 0;
};

TRun Run(int operation, const std::vector<TVec3f>& pa, const std::vector<TVec3f>& pb, bool openB, bool flat) {
  dumpOperation = operation;
  std::vector<std::unique_ptr<TVertexGL>> vertices;
  auto line = [&](const std::vector<TVec3f>& points, bool closed) {
    auto l = std::make_unique<TLineGL>();
    for (const TVec3f& p : points) {
      vertices.push_back(std::make_unique<TVertexGL>(p, nullptr));
      l->AddVertex(vertices.back().get());
    }
    if (closed && points.size() > 2) l->SetKind(TObjectKind::ClosedLine);
    return l;
  };
  std::unique_ptr<TLineGL> lineA = line(pa, true), lineB = line(pb, !openB);
  std::set<const TVertexGL*> inputs;
  for (const auto& v : vertices) inputs.insert(v.get());
  TRun run;
  {
    TBaseBool op(operation);
    op.OnDiagnostic = nullptr;
    op.SetOperandA(*lineA);
    op.SetOperandB(*lineB);
    run.ok = op.Execute(kTolerance);
    const std::set<const TVertexGL*> created(op.CreatedVertices().begin(), op.CreatedVertices().end());
    if (!run.ok) {
      REQUIRE(op.Result().Count() == 0);
      REQUIRE(created.empty());
    }
    for (int k = 0; k < op.Result().Count(); ++k) {
      const TPolygonGL& loop = *op.Result().Items(k);
      REQUIRE(loop.Count() >= 3);
      std::set<const TVertexGL*> seen;
      std::vector<TVec3f> ring;
      for (int i = 0; i < loop.Count(); ++i) {
        const TVertexGL* v = loop.Vertex(i);
        REQUIRE(inputs.contains(v) || created.contains(v));
        REQUIRE(seen.insert(v).second);
        REQUIRE(v->Tag() == 0);
        ring.push_back(v->Position());
      }
      if (flat) run.area += Area(ring);
    }
    op.ResetOperands();
    op.FreeUnusedVertices();
    REQUIRE(op.CreatedVertices().empty());
  }
  for (const auto& v : vertices) REQUIRE(v->Tag() == 0);
  lineA.reset();
  lineB.reset();
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  AppState() = {};
  FuzzedDataProvider data(bytes, size);
  const int mode = data.ConsumeIntegralInRange(0, 3);  // 0 the three operations, 1 cut, 2 open cut, 3 tilted
  const TMat4f turn = mode == 3 ? AxisAngleMatrix({1, 2, 3}, 0.7f) : IdentityMatrix();
  const std::vector<TVec3f> pa = Outline(data, 3, turn);
  const bool openB = mode == 2;
  const std::vector<TVec3f> pb = Outline(data, openB ? 2 : 3, turn);
  dumpA = &pa, dumpB = &pb;
  if (pa.size() < 3 || pb.size() < 2) return 0;
  if (mode == 1 || mode == 2) {
    Run(boolop::Cut, pa, pb, openB, false);
  } else {
    const bool flat = mode == 0;
    const TRun unite = Run(boolop::Union, pa, pb, false, flat);
    const TRun subtract = Run(boolop::Difference, pa, pb, false, flat);
    const TRun meet = Run(boolop::Intersection, pa, pb, false, flat);
    if (flat && unite.ok && subtract.ok && meet.ok) {
      const double a = std::fabs(Area(pa)), b = std::fabs(Area(pb));
      const double sign = Area(pa) < 0 ? -1 : 1;  // results turn as A turns
      // Corners within the tolerance are taken as one: each outline may gain or lose a band
      // that wide along its edges.
      const double slack = 1e-3 * (a + b) + 1e-6 + 4 * double(kTolerance) * (Perimeter(pa) + Perimeter(pb));
      REQUIRE(std::fabs(sign * (unite.area + meet.area) - (a + b)) < slack);
      REQUIRE(std::fabs(sign * (subtract.area + meet.area) - a) < slack);
    }
  }
  return 0;
}
