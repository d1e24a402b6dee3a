// Triangulating large faces: a circle of 2000 corners with 20 round holes of 24 corners, the same
// circle alone, a star of 2000 corners at random radii (many reflex corners), and a band bent
// round three quarters of a turn, which no coordinate plane shows without folding (3D rule).
// Each run also reports the triangle count, so that a fast wrong answer shows. Last, outlines
// of random corners that cross themselves everywhere: the worst input, which must still end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "foundation/Tolerance.h"
#include "geometry/Tesser.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

struct TFace {
  std::vector<std::unique_ptr<TVertexGL>> vertices;
  std::vector<std::unique_ptr<TLineGL>> lines;
  TLineList contours;

  void Add(const std::vector<TVec3f>& points) {
    auto line = std::make_unique<TLineGL>();
    for (const TVec3f& p : points) {
      vertices.push_back(std::make_unique<TVertexGL>(p, nullptr));
      line->AddVertex(vertices.back().get());
    }
    line->SetKind(kind::ClosedLine);
    contours.Add(line.get());
    lines.push_back(std::move(line));
  }
  ~TFace() { lines.clear(); }
};

std::vector<TVec3f> Circle(int n, float r, float cx, float cy, bool clockwise,
                           std::vector<float>* radii = nullptr) {
  std::vector<TVec3f> points;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n * (clockwise ? -1 : 1);
    const float radius = radii ? (*radii)[std::size_t(i)] : r;
    points.push_back({cx + radius * float(std::cos(a)), cy + radius * float(std::sin(a)), 0});
  }
  return points;
}

void Run(benchmark::State& state, TFace& face) {
  SetViewTolerance(1e-4f);
  int triangles = 0;
  for (auto _ : state) {
    TBaseTesser tesser;
    tesser.SetContours(&face.contours);
    tesser.Execute(1e-4f);
    triangles = tesser.TriangleCount();
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = triangles;
}

void BM_CircleWith20Holes(benchmark::State& state) {
  TFace face;
  face.Add(Circle(2000, 100, 0, 0, false));
  for (int h = 0; h < 20; ++h) {
    const double a = 2 * kPi * h / 20;
    const float ring = h % 2 ? 40.0f : 75.0f;
    face.Add(Circle(24, 6, ring * float(std::cos(a)), ring * float(std::sin(a)), true));
  }
  Run(state, face);
}

void BM_Circle2000(benchmark::State& state) {
  TFace face;
  face.Add(Circle(2000, 100, 0, 0, false));
  Run(state, face);
}

void BM_Star2000(benchmark::State& state) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> radius(30, 100);
  std::vector<float> radii(2000);
  for (float& r : radii) r = radius(random);
  TFace face;
  face.Add(Circle(2000, 0, 0, 0, false, &radii));
  Run(state, face);
}

void BM_BentBand1000(benchmark::State& state) {
  // Bottom edge along three quarters of a circle at height 0, back along the top at height 1: the
  // outline is vertical everywhere, so every coordinate plane sees it fold.
  std::vector<TVec3f> points;
  const int half = 500;
  for (int i = 0; i < half; ++i) {
    const double a = 1.5 * kPi * i / (half - 1);
    points.push_back({float(10 * std::cos(a)), float(10 * std::sin(a)), 0});
  }
  for (int i = half - 1; i >= 0; --i) {
    const double a = 1.5 * kPi * i / (half - 1);
    points.push_back({float(10 * std::cos(a)), float(10 * std::sin(a)), 1});
  }
  TFace face;
  face.Add(points);
  Run(state, face);
}

void BM_Scribble(benchmark::State& state) {
  // Corners at random: the outline crosses itself everywhere and most diagonals fail.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-100, 100);
  std::vector<TVec3f> points(static_cast<std::size_t>(state.range(0)));
  for (TVec3f& p : points) p = {coordinate(random), coordinate(random), 0};
  TFace face;
  face.Add(points);
  Run(state, face);
}

}  // namespace

BENCHMARK(BM_Scribble)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleWith20Holes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Circle2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Star2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BentBand1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
