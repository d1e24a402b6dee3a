// Interactivity of the extrude drag on a large model: one drag step (the tool follows the pointer,
// the cached picture is replayed and the preview drawn over it) against a full paint of the same
// 10 000-face scene, with one raw display list of its triangles as the physical reference. Needs
// a display, e.g.   Xvfb :77 -screen 0 1280x1024x24 & DISPLAY=:77 ./bench_extrude_drag
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/DocumentBridge.h"
#include "editing/EditingConstants.h"
#include "editing/ModeGLList.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "editing/SelectState.h"
#include "foundation/Tolerance.h"
#include "geometry/FaceBuilder.h"
#include "render/GLPass.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"
#include "render/ViewerStartup.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"
#include "tools/ExtrudeTool.h"
#include "tools/ToolRegistry.h"

using namespace homara;

namespace {

constexpr int kGrid = 100;  // kGrid x kGrid floor tiles of two triangles each

struct TBench {
  TViewerGL* viewer = nullptr;
  std::unique_ptr<TViewerGLLink> link;
  std::unique_ptr<TRootGL> root;
  std::unique_ptr<TDocumentBridge> bridge;
  GLuint rawList = 0;
  TExtrudeTool* tool = nullptr;
  int x = 0, y = 0;
};

TBench* gBench = nullptr;
std::map<std::string, double> gSeconds;

TLineGL* ClosedLine(TRootGL& root, const std::vector<TVec3f>& corners) {
  auto* line = new TLineGL(nullptr);
  for (const TVec3f& p : corners) line->AddVertex(new TVertexGL(p, nullptr));
  line->SetKind(TObjectKind::ClosedLine);
  root.Lines().Attach(line);
  return line;
}

// A floor of tiles under a 2 m square held 1 m above it, seen from the top; the square is selected,
// the extrude tool started and its drag begun at the middle of the view. The context must be current.
bool LoadScene() {
  TBench& b = *gBench;
  TRootGL& root = *b.root;
  b.rawList = glGenLists(1);
  glNewList(b.rawList, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  glNormal3f(0, 0, 1);
  for (int i = 0; i < kGrid * kGrid; ++i) {
    const float x = static_cast<float>(i % kGrid) * 0.1f - 5, y = static_cast<float>(i / kGrid) * 0.1f - 5;
    const std::vector<TVec3f> c{{x, y, 0}, {x + 0.08f, y, 0}, {x + 0.08f, y + 0.08f, 0}, {x, y + 0.08f, 0}};
    CreateFaceFromLine(root.Meshes(), ClosedLine(root, c), false, 1e-5f);
    for (int k : {0, 1, 2, 0, 2, 3}) glVertex3f(c[k].x, c[k].y, c[k].z);
  }
  glEnd();
  glEndList();
  TContourGL* source = CreateFaceFromLine(
      root.Meshes(), ClosedLine(root, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}), false, 1e-5f);
  root.Camera().TopView();
  root.Camera().ZoomExtents(TVec3f{-5, -5, 0}, TVec3f{5, 5, 1});
  root.Invalidate(dirty::Projection);
  root.Invalidate(dirty::Scene);
  root.CommitChanges();
  root.Paint();
  root.Work().SetMode(kExtrudeMode);
  b.tool = dynamic_cast<TExtrudeTool*>(root.Tool());
  if (b.tool == nullptr || source == nullptr) return false;
  TPickList hits{source};
  source->SetEditState(selectstate::RaisePending(source->EditState(), edit::PendingPrimary));
  root.SelectManager().List().Apply(hits);
  root.SelectManager().Table().RebuildPickBuffer();
  b.x = root.Camera().ViewWidth() / 2;
  b.y = root.Camera().ViewHeight() / 2;
  b.tool->MouseMove(b.x, b.y);
  b.tool->LeftPress(b.x, b.y, 0);
  return b.tool->Dragging();
}

template <typename TPaint>
void Time(benchmark::State& state, const char* name, TPaint paint) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    paint();
    glFinish();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  gSeconds[name] = seconds / static_cast<double>(state.iterations());
}

void BM_FullPaint(benchmark::State& state) {
  Time(state, "full", [] {
    gBench->root->Invalidate(dirty::Scene);
    gBench->root->CommitChanges();
    gBench->root->Paint();
  });
}

void BM_DragStep(benchmark::State& state) {
  {
    TViewerGL::TContextScope scope(*gBench->viewer);
    gBench->root->Invalidate(dirty::Scene);
    gBench->root->Paint();  // the picture the drag replays
  }
  int step = 0;
  Time(state, "drag", [&step] {
    step = (step + 1) % 40;
    gBench->tool->MouseMove(gBench->x, gBench->y - 40 - step);
    gBench->root->QuickPaint();
  });
  state.counters["height_mm"] = gBench->tool->Height() * 1000;
}

void BM_RawDisplayList(benchmark::State& state) {
  Time(state, "raw", [] {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginFacePass();
    glEnable(GL_COLOR_MATERIAL);
    glColor4ub(255, 255, 0, 255);
    glCallList(gBench->rawList);
  });
}

}  // namespace

BENCHMARK(BM_FullPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawDisplayList)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  QSurfaceFormat::setDefaultFormat(ViewerSurfaceFormat());
  QApplication app(argc, argv);
  RegisterTools();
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
  bool dragging = false;
  {
    TViewerGL::TContextScope scope(*bench.viewer);
    dragging = LoadScene();
  }
  if (!dragging) {
    std::fprintf(stderr, "the drag did not start\n");
  } else {
    benchmark::RunSpecifiedBenchmarks();
    const double full = gSeconds["full"], drag = gSeconds["drag"], raw = gSeconds["raw"];
    if (full > 0 && drag > 0 && raw > 0)
      std::printf(
          "10000 faces: drag step %.1f frames/s, full paint %.1f frames/s, full / drag = %.1f, "
          "full / raw display list = %.2f\n",
          1 / drag, 1 / full, full / drag, full / raw);
  }
  {
    TViewerGL::TContextScope scope(*bench.viewer);
    if (bench.rawList != 0) glDeleteLists(bench.rawList, 1);
    bench.root->Work().SetMode(0);
    bench.bridge.reset();
    bench.root.reset();
  }
  bench.link.reset();
  delete bench.viewer;
  benchmark::Shutdown();
  return 0;
}
