// Triangulating large faces, against the GLU tessellator on the same inputs in the same run:
// circles of 1 000, 10 000 and 100 000 corners, a 2 000-corner circle with 20 round holes, a
// 10 000-corner comb, a 2 000-corner star and an outline of random corners that crosses itself
// everywhere (which GLU cuts at its crossings and the triangulator refuses). A band bent round
// three quarters of a turn has no plane for GLU and runs alone. Each run reports its triangle
// count, so that a fast wrong answer shows; the table at the end gives the medians of the CPU
// times and their ratio, and how the circles' time grows against n log n.
#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/Tesser.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

constexpr float kTolerance = 1e-4f;

// One input: scene lines for the triangulator and the same corners in doubles for GLU.
struct TFace {
  std::vector<std::unique_ptr<TVertexGL>> vertices;
  std::vector<std::unique_ptr<TLineGL>> lines;
  TLineList contours;
  std::vector<std::vector<std::array<double, 3>>> rings;
  bool planar = true;

  void Add(const std::vector<TVec3f>& points) {
    auto line = std::make_unique<TLineGL>();
    auto& ring = rings.emplace_back();
    for (const TVec3f& p : points) {
      vertices.push_back(std::make_unique<TVertexGL>(p, nullptr));
      line->AddVertex(vertices.back().get());
      ring.push_back({p.x, p.y, p.z});
    }
    line->SetKind(TObjectKind::ClosedLine);
    contours.Add(line.get());
    lines.push_back(std::move(line));
  }
  int Corners() const { return static_cast<int>(vertices.size()); }
  ~TFace() { lines.clear(); }
};

std::vector<TVec3f> Circle(int n, float r, float cx, float cy, bool clockwise,
                           const std::vector<float>* radii = nullptr) {
  std::vector<TVec3f> points;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n * (clockwise ? -1 : 1);
    const float radius = radii ? (*radii)[std::size_t(i)] : r;
    points.push_back({cx + radius * float(std::cos(a)), cy + radius * float(std::sin(a)), 0});
  }
  return points;
}

std::unique_ptr<TFace> CircleFace(int n) {
  auto face = std::make_unique<TFace>();
  face->Add(Circle(n, 100, 0, 0, false));
  return face;
}

// A small hole beside the last corner: the bridge fans out over a long, finely divided arc.
std::unique_ptr<TFace> CircleWithHole(int n) {
  auto face = std::make_unique<TFace>();
  face->Add(Circle(n, 100, 0, 0, false));
  face->Add({{98.5f, -0.6f, 0}, {98.5f, -0.2f, 0}, {98.9f, -0.2f, 0}, {98.9f, -0.6f, 0}});
  return face;
}

std::unique_ptr<TFace> CircleWith20Holes() {
  auto face = std::make_unique<TFace>();
  face->Add(Circle(2000, 100, 0, 0, false));
  for (int h = 0; h < 20; ++h) {
    const double a = 2 * kPi * h / 20;
    const float ring = h % 2 ? 40.0f : 75.0f;
    face->Add(Circle(24, 6, ring * float(std::cos(a)), ring * float(std::sin(a)), true));
  }
  return face;
}

// Teeth 1 wide, 1 apart and 10 high on a base 1 high: four corners a tooth.
std::unique_ptr<TFace> Comb(int corners) {
  const int teeth = corners / 4;
  std::vector<TVec3f> points{{0, 0, 0}, {float(2 * teeth - 1), 0, 0}};
  for (int i = teeth - 1; i >= 0; --i) {
    points.push_back({float(2 * i + 1), 10, 0});
    points.push_back({float(2 * i), 10, 0});
    if (i > 0) {
      points.push_back({float(2 * i), 1, 0});
      points.push_back({float(2 * i - 1), 1, 0});
    }
  }
  auto face = std::make_unique<TFace>();
  face->Add(points);
  return face;
}

std::unique_ptr<TFace> Star(int n) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> radius(30, 100);
  std::vector<float> radii(static_cast<std::size_t>(n));
  for (float& r : radii) r = radius(random);
  auto face = std::make_unique<TFace>();
  face->Add(Circle(n, 0, 0, 0, false, &radii));
  return face;
}

std::unique_ptr<TFace> Scribble(int n) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-100, 100);
  std::vector<TVec3f> points(static_cast<std::size_t>(n));
  for (TVec3f& p : points) p = {coordinate(random), coordinate(random), 0};
  auto face = std::make_unique<TFace>();
  face->Add(points);
  return face;
}

// Bottom edge along three quarters of a circle at height 0, back along the top at height 1.
std::unique_ptr<TFace> BentBand(int n) {
  std::vector<TVec3f> points;
  const int half = n / 2;
  for (int i = 0; i < half; ++i) {
    const double a = 1.5 * kPi * i / (half - 1);
    points.push_back({float(10 * std::cos(a)), float(10 * std::sin(a)), 0});
  }
  for (int i = half - 1; i >= 0; --i) {
    const double a = 1.5 * kPi * i / (half - 1);
    points.push_back({float(10 * std::cos(a)), float(10 * std::sin(a)), 1});
  }
  auto face = std::make_unique<TFace>();
  face->Add(points);
  face->planar = false;
  return face;
}

void RunHomara(benchmark::State& state, const TFace& face) {
  int triangles = 0;
  for (auto _ : state) {
    TBaseTesser tesser;
    tesser.OnDiagnostic = nullptr;
    tesser.SetContours(&face.contours);
    tesser.Execute(kTolerance);
    triangles = tesser.TriangleCount();
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = triangles;
}

// GLU hands over plain triangles when an edge-flag callback is set; crossings get new corners.
struct TGluSink {
  std::vector<const void*> corners;
  std::deque<std::array<double, 3>> made;
};

void GLAPIENTRY OnBegin(GLenum, void*) {}
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY OnVertex(void* vertex, void* sink) {
  static_cast<TGluSink*>(sink)->corners.push_back(vertex);
}
void GLAPIENTRY OnEnd(void*) {}
void GLAPIENTRY OnError(GLenum, void*) {}
void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* sink) {
  auto& made = static_cast<TGluSink*>(sink)->made;
  made.push_back({coords[0], coords[1], coords[2]});
  *out = made.back().data();
}

void RunGlu(benchmark::State& state, TFace& face) {
  int triangles = 0;
  for (auto _ : state) {
    TGluSink sink;
    GLUtesselator* tess = gluNewTess();
    using TCallback = void(GLAPIENTRY*)();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TCallback>(OnBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TCallback>(OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TCallback>(OnVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TCallback>(OnEnd));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TCallback>(OnError));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TCallback>(OnCombine));
    gluTessBeginPolygon(tess, &sink);
    for (auto& ring : face.rings) {
      gluTessBeginContour(tess);
      for (auto& p : ring) gluTessVertex(tess, p.data(), p.data());
      gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    triangles = static_cast<int>(sink.corners.size() / 3);
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = triangles;
}

// Keeps the median CPU time of every run and prints the comparison at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians_[run.run_name.function_name] = run.GetAdjustedCPUTime() * Scale(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintTable(const std::vector<std::pair<std::string, int>>& inputs) const {
    std::printf("\n%-22s %8s %12s %12s %8s\n", "input", "corners", "Homara ms", "GLU ms", "ratio");
    for (const auto& [name, corners] : inputs) {
      const double homara = Median(name + "/Homara"), glu = Median(name + "/GLU");
      if (homara < 0) continue;
      if (glu > 0)
        std::printf("%-22s %8d %12.3f %12.3f %7.2fx\n", name.c_str(), corners, homara, glu, homara / glu);
      else
        std::printf("%-22s %8d %12.3f %12s %8s\n", name.c_str(), corners, homara, "-", "-");
    }
    const double small = Median("circle 1k/Homara"), large = Median("circle 100k/Homara");
    if (small > 0 && large > 0) {
      const double nlogn = 100.0 * std::log(100000.0) / std::log(1000.0);
      std::printf("circle 1k to 100k: time x%.1f (n log n: x%.1f, n^2: x10000)\n", large / small, nlogn);
    }
  }

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-6;
      case benchmark::kMicrosecond:
        return 1e-3;
      case benchmark::kMillisecond:
        return 1;
      case benchmark::kSecond:
        return 1e3;
    }
    return 1;
  }
  double Median(const std::string& name) const {
    const auto it = medians_.find(name);
    return it == medians_.end() ? -1 : it->second;
  }
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process, as in a program that has run a while: otherwise every
  // run's large blocks (the triangulator's arrays, its result list) come fresh from the kernel
  // and its page faults are timed rather than the triangulation. GLU's small blocks never were.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  benchmark::Initialize(&argc, argv);
  std::vector<std::pair<std::string, std::unique_ptr<TFace>>> faces;
  faces.emplace_back("circle 1k", CircleFace(1000));
  faces.emplace_back("circle 10k", CircleFace(10000));
  faces.emplace_back("circle 100k", CircleFace(100000));
  faces.emplace_back("circle 2k, 20 holes", CircleWith20Holes());
  faces.emplace_back("circle 100k, 1 hole", CircleWithHole(100000));
  faces.emplace_back("comb 10k", Comb(10000));
  faces.emplace_back("star 2k", Star(2000));
  faces.emplace_back("self-crossing 300", Scribble(300));
  faces.emplace_back("bent band 1k", BentBand(1000));
  std::vector<std::pair<std::string, int>> inputs;
  for (auto& [name, face] : faces) {
    TFace* f = face.get();
    inputs.push_back({name, f->Corners()});
    benchmark::RegisterBenchmark((name + "/Homara").c_str(), [f](benchmark::State& s) { RunHomara(s, *f); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    if (f->planar)
      benchmark::RegisterBenchmark((name + "/GLU").c_str(), [f](benchmark::State& s) { RunGlu(s, *f); })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.2)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
  }
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable(inputs);
  benchmark::Shutdown();
  return 0;
}
