// Polygon booleans on large and on many small outlines, against Clipper 1 in the same run on the
// same corners scaled to integers: two overlapping stars of 1 000 corners, two of 10 000, and 100
// random pairs of overlapping rectangles, each united, subtracted and intersected. Each run
// reports its loop count, so that a fast wrong answer shows; the table at the end gives the
// medians of the CPU times and their ratio.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/BaseBool.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

// Runs each boolean operation on the same corner data through two libraries and prints how their
// times compare. main builds the operand pairs first, then registers two benchmarks for each input
// and operation, whose lambdas hold plain pointers into those pairs. The pairs must therefore live
// until the runs are over. The reporter collects one median per benchmark under its registered
// name, and the final table joins the two sides by that name, so labels and suffixes have to match
// exactly.
constexpr float kTolerance = 1e-4f;
constexpr double kScale = 1e5;  // Clipper's integer units per metre

// Operand pairs as scene lines for Homara and as integer paths for Clipper.
struct TPairs {
  // Owns the corners; the lines hold only plain pointers to them.
  std::vector<std::unique_ptr<TVertexGL>> vertices;
  std::vector<std::unique_ptr<TLineGL>> lines;  // A, B, A, B, ...
  std::vector<ClipperLib::Path> paths;
  int corners = 0;

  // Builds both forms of one outline from the same points. Call it twice per pair, A and then B,
  // since the runs read pair k at 2k and 2k + 1.
  void Add(const std::vector<TVec3f>& points) {
    auto line = std::make_unique<TLineGL>();
    ClipperLib::Path path;
    for (const TVec3f& p : points) {
      vertices.push_back(std::make_unique<TVertexGL>(p, nullptr));
      line->AddVertex(vertices.back().get());
      // The product is taken in double and rounded to the nearest unit, so 1.23456 m becomes
      // 123456 and one unit is 0.01 mm.
      path.push_back(
          {ClipperLib::cInt(std::llround(p.x * kScale)), ClipperLib::cInt(std::llround(p.y * kScale))});
    }
    // The corner lists do not repeat their first point; the closed kind stands for the edge back
    // to it.
    line->SetKind(TObjectKind::ClosedLine);
    lines.push_back(std::move(line));
    paths.push_back(std::move(path));
    corners += static_cast<int>(points.size());
  }
  int Count() const { return static_cast<int>(lines.size()) / 2; }
  // Lines must go before the vertices they point to. The body runs before members are destroyed,
  // so this holds whatever order they are declared in.
  ~TPairs() { lines.clear(); }
};

// The angle grows steadily while the radius varies between 30 and 100, so the outline goes round
// its centre once and never crosses itself.
std::vector<TVec3f> Star(int n, float cx, float cy, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> radius(30, 100);
  std::vector<TVec3f> points;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const float r = radius(random);
    points.push_back({cx + r * float(std::cos(a)), cy + r * float(std::sin(a)), 0});
  }
  return points;
}

std::unique_ptr<TPairs> Stars(int n) {
  auto pairs = std::make_unique<TPairs>();
  pairs->Add(Star(n, 0, 0, 11));
  // The centres lie about 22 apart, less than the smallest radius of 30, so the stars are sure to
  // overlap.
  pairs->Add(Star(n, 20, 10, 12));
  return pairs;
}

std::unique_ptr<TPairs> Rectangles(int count) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> corner(0, 10), size(1, 5), shift(-0.9f, 0.9f);
  auto pairs = std::make_unique<TPairs>();
  for (int k = 0; k < count; ++k) {
    const float x = corner(random), y = corner(random), w = size(random), h = size(random);
    // The factor runs from 0.05 to 0.95, which puts B's lower left corner inside A, so each pair
    // overlaps. With x = 2, w = 4 and a shift of 0.5, bx is 2 + 4 * 0.75 = 5, between 2 and 6.
    const float bx = x + w * (0.5f + shift(random) / 2), by = y + h * (0.5f + shift(random) / 2);
    const float bw = size(random), bh = size(random);
    pairs->Add({{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}});
    pairs->Add({{bx, by, 0}, {bx + bw, by, 0}, {bx + bw, by + bh, 0}, {bx, by + bh, 0}});
  }
  return pairs;
}

void RunHomara(benchmark::State& state, const TPairs& pairs, int operation) {
  int loops = 0;
  for (auto _ : state) {
    // Starts again in each iteration, so the counter shows one pass over the pairs and does not
    // grow with the iteration count.
    loops = 0;
    for (int k = 0; k < pairs.Count(); ++k) {
      TBaseBool op(operation);
      op.OnDiagnostic = nullptr;
      op.SetOperandA(*pairs.lines[std::size_t(2 * k)]);
      op.SetOperandB(*pairs.lines[std::size_t(2 * k + 1)]);
      // A refused operation adds nothing and shows up as a lower loop count.
      if (op.Execute(kTolerance)) loops += op.Result().Count();
      // Clean-up stays inside the timed loop, as Clipper's destructor does on the other side.
      op.ResetOperands();
      op.FreeUnusedVertices();
    }
    benchmark::DoNotOptimize(loops);
  }
  state.counters["loops"] = loops;
}

void RunClipper(benchmark::State& state, const TPairs& pairs, int operation) {
  // Any value other than union or intersection runs as a difference.
  const ClipperLib::ClipType type = operation == boolop::Union          ? ClipperLib::ctUnion
                                    : operation == boolop::Intersection ? ClipperLib::ctIntersection
                                                                        : ClipperLib::ctDifference;
  int loops = 0;
  for (auto _ : state) {
    loops = 0;
    for (int k = 0; k < pairs.Count(); ++k) {
      ClipperLib::Clipper clipper;
      clipper.AddPath(pairs.paths[std::size_t(2 * k)], ClipperLib::ptSubject, true);
      clipper.AddPath(pairs.paths[std::size_t(2 * k + 1)], ClipperLib::ptClip, true);
      ClipperLib::Paths solution;
      clipper.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      // Clipper returns holes as paths of their own, so they count as loops too.
      loops += static_cast<int>(solution.size());
    }
    benchmark::DoNotOptimize(loops);
  }
  state.counters["loops"] = loops;
}

// Keeps the median CPU time of every run and prints the comparison at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Only the median aggregate is kept, in milliseconds. function_name is the registered name
  // without the suffixes for minimum time and repetitions, which is what lets PrintTable find it.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians_[run.run_name.function_name] = run.GetAdjustedCPUTime() * Scale(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }

  // Call after the runs. A row appears only if both medians exist, so a filtered run leaves gaps;
  // 3 ms against 2 ms prints 1.50x, and above 1 Homara is the slower.
  void PrintTable(const std::vector<std::pair<std::string, int>>& inputs) const {
    std::printf("\n%-30s %8s %12s %12s %8s\n", "input", "corners", "Homara ms", "Clipper ms", "ratio");
    for (const auto& [name, corners] : inputs) {
      const double homara = Median(name + "/Homara"), clipper = Median(name + "/Clipper");
      if (homara > 0 && clipper > 0)
        std::printf("%-30s %8d %12.3f %12.3f %7.2fx\n", name.c_str(), corners, homara, clipper,
                    homara / clipper);
    }
  }

 private:
  // Factor to milliseconds: 250 microseconds times 1e-3 gives 0.25.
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
    // -1 marks a benchmark that did not run and fails the > 0 test in PrintTable.
    return it == medians_.end() ? -1 : it->second;
  }
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process, as in a program that has run a while.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  // Blocks below 32 MiB come from the heap, and its free top is handed back only beyond 1 GiB, so
  // page faults weigh less on the timings.
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  benchmark::Initialize(&argc, argv);
  std::vector<std::pair<std::string, std::unique_ptr<TPairs>>> inputs;
  inputs.emplace_back("stars 1k", Stars(1000));
  inputs.emplace_back("stars 10k", Stars(10000));
  inputs.emplace_back("100 rectangle pairs", Rectangles(100));
  const std::pair<int, const char*> operations[] = {
      {boolop::Union, "union"}, {boolop::Difference, "difference"}, {boolop::Intersection, "intersection"}};
  std::vector<std::pair<std::string, int>> table;
  for (auto& [name, pairs] : inputs) {
    const TPairs* p = pairs.get();
    for (const auto& [operation, word] : operations) {
      const std::string label = name + ", " + word;
      // Structured bindings cannot be captured by a lambda before C++20, hence the plain copies p
      // and op.
      const int op = operation;
      table.push_back({label, p->corners});
      benchmark::RegisterBenchmark((label + "/Homara").c_str(),
                                   [p, op](benchmark::State& s) { RunHomara(s, *p, op); })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.2)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
      benchmark::RegisterBenchmark((label + "/Clipper").c_str(),
                                   [p, op](benchmark::State& s) { RunClipper(s, *p, op); })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.2)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  }
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable(table);
  benchmark::Shutdown();
  return 0;
}
