// Picking cost in a real viewport context with 100 000 lines of two vertices each in a top view:
// the full render of the scene as the yardstick, the pick-buffer rebuild after an idle repaint, the
// two in turns with their ratio, one ObjectAt, and one PickRect over a quarter of the view. Needs a display,
// e.g.
//   Xvfb :77 -screen 0 1280x1024x24 & DISPLAY=:77 ./bench_select
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSurfaceFormat>

#include <sys/resource.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"
#include "render/ViewerStartup.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

constexpr int kLines = 100000;
constexpr int kWidth = 1024, kHeight = 768;

struct TBench {
  TViewerGL* viewer = nullptr;
  std::unique_ptr<TViewerGLLink> link;
  std::unique_ptr<TRootGL> root;
};

TBench* gBench = nullptr;

void LoadScene() {
  TRootGL& root = *gBench->root;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coord(-5.0f, 5.0f);
  for (int i = 0; i < kLines; ++i) {
    auto* line = new TLineGL(nullptr);
    line->AddVertex(new TVertexGL({coord(random), coord(random), 0}, &root.Points()));
    line->AddVertex(new TVertexGL({coord(random), coord(random), 0}, &root.Points()));
    root.Lines().Attach(line);
  }
  root.Camera().TopView();
  root.Camera().ZoomExtents(TVec3f{-5, -5, 0}, TVec3f{5, 5, 0});
  root.Invalidate(dirty::Projection);
  root.Invalidate(dirty::Scene);
}

// The same scene's full render, the yardstick for the rebuild.
void BM_FullPaint(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  for (auto _ : state) {
    gBench->root->Invalidate(dirty::Scene);
    gBench->root->CommitChanges();
    gBench->root->Paint();
    glFinish();
  }
}

void BM_RebuildPickBuffer(benchmark::State& state) {
  TSelectTable& table = gBench->root->SelectManager().Table();
  for (auto _ : state) table.RebuildPickBuffer();
  state.counters["objects"] = static_cast<double>(table.Objects().size());
}

// Paint and rebuild taken in turns, so that a shared machine's load falls on both alike: the
// medians of each and their ratio.
void BM_RebuildOverPaint(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  TSelectTable& table = gBench->root->SelectManager().Table();
  // Process CPU time, rasteriser threads included: what the load on a shared machine does not move.
  const auto cpu = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  };
  std::vector<double> paint, rebuild, paintCpu, rebuildCpu;
  for (auto _ : state) {
    const double c0 = cpu();
    const auto t0 = Clock::now();
    {
      TViewerGL::TContextScope scope(*gBench->viewer);
      gBench->root->Invalidate(dirty::Scene);
      gBench->root->CommitChanges();
      gBench->root->Paint();
      glFinish();
    }
    const auto t1 = Clock::now();
    const double c1 = cpu();
    table.RebuildPickBuffer();
    const auto t2 = Clock::now();
    paintCpu.push_back(c1 - c0);
    rebuildCpu.push_back(cpu() - c1);
    paint.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    rebuild.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["paint_ms"] = median(paint);
  state.counters["rebuild_ms"] = median(rebuild);
  state.counters["ratio"] = median(rebuild) / median(paint);
  state.counters["paint_cpu_ms"] = median(paintCpu);
  state.counters["rebuild_cpu_ms"] = median(rebuildCpu);
}

void BM_ObjectAt(benchmark::State& state) {
  TSelectTable& table = gBench->root->SelectManager().Table();
  table.RebuildPickBuffer();
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.ObjectAt(kWidth / 4 + x, kHeight / 2));
    x = (x + 1) % (kWidth / 2);
  }
}

void BM_PickRectQuarter(benchmark::State& state) {
  TSelectTable& table = gBench->root->SelectManager().Table();
  table.RebuildPickBuffer();
  TPickList objects;
  for (TPickAbleObject* o : table.Objects())
    if (o != nullptr) objects.push_back(o);
  TPickList hits;
  for (auto _ : state)
    table.PickRect(objects, kWidth / 4, kHeight / 4, kWidth * 3 / 4, kHeight * 3 / 4, hits);
  state.counters["hits"] = static_cast<double>(hits.size());
}

}  // namespace

BENCHMARK(BM_FullPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RebuildPickBuffer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RebuildOverPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(11);
BENCHMARK(BM_ObjectAt)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PickRectQuarter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  QSurfaceFormat::setDefaultFormat(ViewerSurfaceFormat());
  QApplication app(argc, argv);
  TBench bench;
  gBench = &bench;
  bench.viewer = new TViewerGL;
  bench.viewer->resize(kWidth, kHeight);
  bench.viewer->show();
  for (int i = 0; i < 50 && bench.viewer->context() == nullptr; ++i)
    app.processEvents(QEventLoop::AllEvents, 20);
  app.processEvents();
  bench.link = std::make_unique<TViewerGLLink>(*bench.viewer);
  bench.root = std::make_unique<TRootGL>(bench.link.get());
  LoadScene();
  benchmark::RunSpecifiedBenchmarks();
  {
    TViewerGL::TContextScope scope(*bench.viewer);
    bench.root.reset();
  }
  bench.link.reset();
  delete bench.viewer;
  benchmark::Shutdown();
  return 0;
}
