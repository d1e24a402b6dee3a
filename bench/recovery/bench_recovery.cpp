// What keeping a recovery copy of a large drawing costs: 50 000 two-vertex lines (100 000
// vertices). The interface thread only encodes the copy into memory; a worker writes it to disk
// and flushes it. A plain save of the same drawing to a file is the yardstick; the encode runs
// report their share of it as "of_save".
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "editing/RootGL.h"
#include "files/ProjectFile.h"
#include "foundation/AtomicFile.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

// Times three steps on one shared drawing: saving it, encoding it into memory, and writing the
// encoded bytes to disk. Each benchmark reads the clock itself around the one call of interest and
// hands the seconds to the library, so set-up and clean-up stay out of the figures. The save
// leaves its mean in a global that the encode benchmark divides by, so the save has to run first.
constexpr int kLines = 50000;

// Built on the first call and shared from then on. The callers fetch it before their loops, so
// building is not timed, and the fixed seed gives them all the same coordinates.
TRootGL& Drawing() {
  static const std::unique_ptr<TRootGL> root = [] {
    auto r = std::make_unique<TRootGL>(nullptr);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coord(-50.0f, 50.0f);
    for (int i = 0; i < kLines; ++i) {
      auto* line = new TLineGL(nullptr);
      line->AddVertex(new TVertexGL({coord(random), coord(random), 0}, &r->Points()));
      line->AddVertex(new TVertexGL({coord(random), coord(random), 0}, &r->Points()));
      r->Lines().Attach(line);
    }
    return r;
  }();
  return *root;
}

std::string Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / "homara-bench-recovery";
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

// Mean save time in milliseconds; 0 means that no save has been timed yet.
double g_saveMs = 0;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PlainSave(benchmark::State& state) {
  TRootGL& root = Drawing();
  const std::string path = Folder() + "/house.lit";
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(SaveProjectFile(root, path));
    const double s = Seconds(std::chrono::steady_clock::now() - start);
    total += s;
    state.SetIterationTime(s);
  }
  // The library may call this function several times with growing iteration counts; the last
  // call's mean stays. 2 s over 40 iterations gives 50 ms.
  g_saveMs = total * 1000 / static_cast<double>(state.iterations());
  state.counters["vertices"] = root.Points().Count();
}

void BM_EncodeRecoveryCopy(benchmark::State& state) {
  TRootGL& root = Drawing();
  std::size_t bytes = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::uint8_t> copy = EncodeRecoveryCopy(root, "", "/home/user/house.lit");
    // Read while the copy is still alive, so freeing it is not timed.
    const double s = Seconds(std::chrono::steady_clock::now() - start);
    total += s;
    state.SetIterationTime(s);
    bytes = copy.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // Without a save to compare with, the counter is left out. An encode of 10 ms against a save of
  // 50 ms gives 0.2.
  if (g_saveMs > 0)
    state.counters["of_save"] = total * 1000 / static_cast<double>(state.iterations()) / g_saveMs;
}

void BM_WriteCopyToDisk(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = EncodeRecoveryCopy(Drawing(), "", "/home/user/house.lit");
  // Only a view: bytes must outlive the loop that writes it.
  const std::string_view copy(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::string path = Folder() + "/copy.lit";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(WriteFileReplacing(path, copy));
    state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
  }
}

}  // namespace

// Benchmarks run in the order of registration, so the save stays ahead of the encode, which needs
// g_saveMs.
BENCHMARK(BM_PlainSave)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeRecoveryCopy)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCopyToDisk)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
