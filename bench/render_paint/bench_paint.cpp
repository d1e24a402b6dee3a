// Paint cost of the document root in a real viewport context: a full render (which also caches the
// picture and its depth), a quick repaint (cached picture plus overlays), and the same segments
// drawn from one raw display list as the physical reference; the depth kept after each idle full
// render against one raw read-back of the colours, the least a pick pass reads. Needs a display, e.g.
//   Xvfb :77 -screen 0 1280x1024x24 & DISPLAY=:77 ./bench_paint
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <memory>
#include <random>
#include <vector>

#include "editing/DocumentBridge.h"
#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SceneDepth.h"
#include "foundation/Vectors.h"
#include "render/GLPass.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"
#include "render/ViewerStartup.h"

using namespace homara;

namespace {

constexpr int kSegmentsPerObject = 100;

// Stands in for lines until they exist: one object draws a batch of segments, as a polyline would.
class TSegmentBatch : public TPickAbleObject {
 public:
  explicit TSegmentBatch(std::vector<TVec3f> ends)
      : TPickAbleObject(TObjectKind::OpenLine), ends_(std::move(ends)) {}
  std::unique_ptr<TPickAbleObject> NewEmpty() const override {
    return std::make_unique<TSegmentBatch>(ends_);
  }
  void Render() override {
    glBegin(GL_LINES);
    for (const TVec3f& p : ends_) glVertex3f(p.x, p.y, p.z);
    glEnd();
  }
  const std::vector<TVec3f>& Ends() const { return ends_; }

 private:
  std::vector<TVec3f> ends_;
};

struct TBench {
  TViewerGL* viewer = nullptr;
  std::unique_ptr<TViewerGLLink> link;
  std::unique_ptr<TRootGL> root;
  std::unique_ptr<TDocumentBridge> bridge;
  int segments = 0;
  GLuint rawList = 0;
};

TBench* gBench = nullptr;

// Fills the document with the given number of random segments in a 10 m cube and compiles the
// same segments into the raw list. The context must be current.
void LoadScene(int segments) {
  TBench& b = *gBench;
  if (b.segments == segments) return;
  b.root->Clear();
  if (b.rawList != 0) glDeleteLists(b.rawList, 1);
  b.rawList = glGenLists(1);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coord(-5.0f, 5.0f);
  glNewList(b.rawList, GL_COMPILE);
  glBegin(GL_LINES);
  for (int done = 0; done < segments; done += kSegmentsPerObject) {
    std::vector<TVec3f> ends;
    for (int i = 0; i < kSegmentsPerObject * 2; ++i) {
      const TVec3f p{coord(random), coord(random), coord(random)};
      ends.push_back(p);
      glVertex3f(p.x, p.y, p.z);
    }
    b.root->Lines().AttachSilent(new TSegmentBatch(std::move(ends)));
  }
  glEnd();
  glEndList();
  b.root->Camera().ZoomExtents(TVec3f{-5, -5, -5}, TVec3f{5, 5, 5});
  b.root->Invalidate(dirty::Projection);
  b.root->Invalidate(dirty::Scene);
  b.segments = segments;
}

void BM_FullPaint(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    gBench->root->Invalidate(dirty::Scene);
    gBench->root->CommitChanges();
    gBench->root->Paint();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_QuickPaint(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadScene(static_cast<int>(state.range(0)));
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();  // the picture to replay
  for (auto _ : state) {
    gBench->root->QuickPaint();
    glFinish();
  }
}

void BM_RawDisplayList(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadScene(static_cast<int>(state.range(0)));
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();  // leaves the same matrices in force
  for (auto _ : state) {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginLinePass();
    glColor3ub(0, 0, 0);
    glCallList(gBench->rawList);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DepthCapture(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadScene(1000);
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();
  TSceneDepth depth;
  for (auto _ : state) {
    depth.Capture();
    benchmark::DoNotOptimize(depth.At(1, 1, depth.Width(), depth.Height()));
  }
  state.SetItemsProcessed(state.iterations() * depth.Width() * depth.Height());
}

void BM_RawColourReadBack(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadScene(1000);
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  std::vector<GLubyte> rows(static_cast<std::size_t>((viewport[2] * 3 + 3) / 4 * 4) * viewport[3]);
  for (auto _ : state) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * viewport[2] * viewport[3]);
}

}  // namespace

BENCHMARK(BM_DepthCapture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawColourReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullPaint)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QuickPaint)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawDisplayList)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  QSurfaceFormat::setDefaultFormat(ViewerSurfaceFormat());
  QApplication app(argc, argv);
  TBench bench;
  gBench = &bench;
  bench.viewer = new TViewerGL;
  bench.viewer->resize(1024, 768);
  bench.viewer->show();
  for (int i = 0; i < 50 && bench.viewer->context() == nullptr; ++i)
    app.processEvents(QEventLoop::AllEvents, 20);
  app.processEvents();
  bench.link = std::make_unique<TViewerGLLink>(*bench.viewer);
  bench.root = std::make_unique<TRootGL>(bench.link.get());
  bench.bridge = std::make_unique<TDocumentBridge>(*bench.root, bench.link.get(), nullptr);
  benchmark::RunSpecifiedBenchmarks();
  {
    TViewerGL::TContextScope scope(*bench.viewer);
    if (bench.rawList != 0) glDeleteLists(bench.rawList, 1);
    bench.bridge.reset();
    bench.root.reset();
  }
  bench.link.reset();
  delete bench.viewer;
  benchmark::Shutdown();
  return 0;
}
