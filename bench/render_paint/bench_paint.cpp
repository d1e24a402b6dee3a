// Paint cost of the document root in a real viewport context: a full render (which also caches the
// picture and its depth), a quick repaint (cached picture plus overlays), and the same segments
// drawn from one raw display list as the physical reference; the depth kept after each idle full
// render against one raw read-back of the colours, the least a pick pass reads. The face scenes
// compare the full paint with raw lists of exactly what it draws (vertex points, edge segments,
// triangles, in its pass states) plus the same picture and depth captures, and print the ratios of
// median times at the end. Needs a display, e.g.
//   Xvfb :77 -screen 0 1280x1024x24 & DISPLAY=:77 ./bench_paint
// On a shared machine the face ratios hold best with repetitions spread over the run:
//   ./bench_paint --benchmark_filter=Face --benchmark_repetitions=5
//   --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSurfaceFormat>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editing/DocumentBridge.h"
#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SceneDepth.h"
#include "editing/ScenePicture.h"
#include "foundation/IniRecord.h"
#include "foundation/Vectors.h"
#include "render/GLPass.h"
#include "render/ViewerGL.h"
#include "render/ViewerLink.h"
#include "render/ViewerStartup.h"
#include "scene/BaseColl.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

// Measures painting through the document against plain OpenGL calls on the same geometry. main
// opens a real viewer, links a document root to it and publishes both through gBench; each
// benchmark then makes the context current, loads the scene it needs and paints in a loop. Loading
// is skipped when the wanted scene is already there, and loading either kind of scene clears the
// document. Paint loops end in glFinish, so that the drawing itself is timed and not just its
// queueing. GL objects are released at the end while the context is still current.
constexpr int kSegmentsPerObject = 100;

// Stands in for lines until they exist: one object draws a batch of segments, as a polyline would.
class TSegmentBatch : public TPickAbleObject {
 public:
  // The points are taken two by two, so 200 of them make 100 segments.
  explicit TSegmentBatch(std::vector<TVec3f> ends)
      : TPickAbleObject(TObjectKind::OpenLine), ends_(std::move(ends)) {}
  // The new object starts with a copy of the same ends.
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

// The viewer is a plain pointer that main deletes by hand, because the GL resources must go first,
// while its context can still be made current.
struct TBench {
  TViewerGL* viewer = nullptr;
  std::unique_ptr<TViewerGLLink> link;
  std::unique_ptr<TRootGL> root;
  std::unique_ptr<TDocumentBridge> bridge;
  // Size of the segment scene now loaded, or 0 for none; LoadScene compares against it.
  int segments = 0;
  GLuint rawList = 0;
};

// Points at a local of main, set before any benchmark runs.
TBench* gBench = nullptr;

// Fills the document with the given number of random segments in a 10 m cube and compiles the
// same segments into the raw list. The context must be current.
void LoadScene(int segments) {
  TBench& b = *gBench;
  // The library calls a benchmark repeatedly while it settles the iteration count; only the first
  // call for a size pays for the build.
  if (b.segments == segments) return;
  b.root->Clear();
  if (b.rawList != 0) glDeleteLists(b.rawList, 1);
  b.rawList = glGenLists(1);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coord(-5.0f, 5.0f);
  // The list stays open while the objects are built. Between glBegin and glEnd OpenGL allows
  // little more than vertex calls, so nothing in the loop may issue other GL commands.
  glNewList(b.rawList, GL_COMPILE);
  glBegin(GL_LINES);
  // Works in whole batches: 1000 segments make 10 objects, and a count that is no multiple of 100
  // is rounded up.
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
    // Marks the scene as changed in each iteration, so that every Paint has a full render to do.
    gBench->root->Invalidate(dirty::Scene);
    gBench->root->CommitChanges();
    gBench->root->Paint();
    glFinish();
  }
  // One item is one segment, which gives segments per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_QuickPaint(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadScene(static_cast<int>(state.range(0)));
  // One full paint before the loop, so that its cost stays out of the quick repaints.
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
    // Clearing and pass set-up are inside the loop, so an iteration covers a whole picture and not
    // just the list call.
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
    // Reading one depth value makes use of the captured result.
    benchmark::DoNotOptimize(depth.At(1, 1, depth.Width(), depth.Height()));
  }
  // Items are pixels here, as in the colour read-back, so the two rates can be compared.
  state.SetItemsProcessed(state.iterations() * depth.Width() * depth.Height());
}

void BM_RawColourReadBack(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadScene(1000);
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Each row of three-byte pixels is rounded up to a multiple of 4: a width of 1022 needs 3066
  // bytes and takes 3068.
  std::vector<GLubyte> rows(static_cast<std::size_t>((viewport[2] * 3 + 3) / 4 * 4) * viewport[3]);
  for (auto _ : state) {
    // Must match the row padding used for the buffer size, or glReadPixels would lay the rows out
    // differently.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * viewport[2] * viewport[3]);
}

// ---- Faces: 10 000 faces of two triangles (arg 0) or one face of about 100 000 (arg 1) ----

int gFaceScene = -1;
// The triangles alone, lit, one normal per triangle.
GLuint gFaceList = 0;
// Everything the full paint draws, each list in the state the paint draws it in: the vertex points,
// the edges as separate segments, the triangles with the faces' own material state.
GLuint gPointList = 0, gEdgeList = 0;

// Attaches the outline, its vertices and the face to the document. Outline corners must also be in
// vertices, since only that list is attached to the points.
void AddFace(TRootGL& root, const std::vector<TVertexGL*>& outline, std::vector<TVertexGL*> vertices,
             std::vector<std::int32_t> indices) {
  auto* line = new TLineGL();
  for (TVertexGL* v : outline) line->AddVertex(v);
  line->SetKind(TObjectKind::ClosedLine);
  root.Lines().AttachSilent(line);
  // A vertex that already has an owner is passed over, so it is not attached twice.
  for (TVertexGL* v : vertices)
    if (v->Owner() == nullptr) root.Points().AttachSilent(v);
  auto* face = new TContourGL();
  // One normal per triangle, so six indices give two. The count is taken before indices is moved
  // from below.
  std::vector<std::uint32_t> normals(indices.size() / 3, PackNormal({0, 0, 1}));
  face->LoadData({line}, std::move(vertices), std::move(indices), std::move(normals), {0x0000FFFFu}, nullptr,
                 {});
  root.Meshes().AttachSilent(face);
}

void LoadFaceScene(int scene) {
  TBench& b = *gBench;
  if (gFaceScene == scene) return;
  b.root->Clear();
  b.segments = 0;
  std::vector<TVec3f> triangles;
  if (scene == 0) {
    for (int i = 0; i < 10000; ++i) {
      const float x = static_cast<float>(i % 100) * 0.1f - 5, y = static_cast<float>(i / 100) * 0.1f - 5;
      std::vector<TVertexGL*> quad;
      for (const TVec3f p :
           {TVec3f{x, y, 0}, {x + 0.08f, y, 0}, {x + 0.08f, y + 0.08f, 0}, {x, y + 0.08f, 0}})
        quad.push_back(new TVertexGL(p, nullptr));
      AddFace(*b.root, quad, quad, {0, 1, 2, 0, 2, 3});
      for (int c : {0, 1, 2, 0, 2, 3}) triangles.push_back(quad[static_cast<std::size_t>(c)]->Position());
    }
  } else {
    constexpr int n = 224;  // 2 x 223 x 223 = 99 458 triangles
    std::vector<TVertexGL*> grid;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        grid.push_back(new TVertexGL({i * 10.0f / n - 5, j * 10.0f / n - 5, 0}, nullptr));
    std::vector<std::int32_t> indices;
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i) {
        const int a = j * n + i, c = a + n;
        for (int k : {a, a + 1, c + 1, a, c + 1, c}) {
          indices.push_back(k);
          triangles.push_back(grid[static_cast<std::size_t>(k)]->Position());
        }
      }
    std::vector<TVertexGL*> outline{grid[0], grid[n - 1], grid[n * n - 1], grid[n * (n - 1)]};
    AddFace(*b.root, outline, grid, std::move(indices));
  }
  if (gFaceList != 0) glDeleteLists(gFaceList, 1);
  gFaceList = glGenLists(1);
  glNewList(gFaceList, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    if (i % 3 == 0) glNormal3b(0, 0, 127);
    glVertex3f(triangles[i].x, triangles[i].y, triangles[i].z);
  }
  glEnd();
  glEndList();
  // Taken from the document, so that the reference holds what the paint finds there.
  if (gPointList != 0) glDeleteLists(gPointList, 2);
  gPointList = glGenLists(2);
  gEdgeList = gPointList + 1;
  glNewList(gPointList, GL_COMPILE);
  glBegin(GL_POINTS);
  for (int i = 0; i < b.root->Points().Count(); ++i) {
    const TVec3f& p = b.root->Points().Vertex(i)->Position();
    glVertex3f(p.x, p.y, p.z);
  }
  glEnd();
  glEndList();
  glNewList(gEdgeList, GL_COMPILE);
  glBegin(GL_LINES);
  for (int i = 0; i < b.root->Lines().Count(); ++i) {
    const TLineGL& line = *b.root->Lines().Line(i);
    const int n = line.VertexCount();
    for (int s = 0; s < (line.IsClosed() ? n : n - 1); ++s)
      for (int k : {s, (s + 1) % n}) {
        const TVec3f& p = line.Vertex(k)->Position();
        glVertex3f(p.x, p.y, p.z);
      }
  }
  glEnd();
  glEndList();
  // As after the frame that made them: objects come out of construction with their change bits
  // set, and the first commit would rebuild the big face from its four-corner outline.
  for (TbaseColl* c :
       std::initializer_list<TbaseColl*>{&b.root->Points(), &b.root->Lines(), &b.root->Meshes()})
    for (int i = 0; i < c->Count(); ++i) c->Items(i)->ClearChangeFlags();
  // Seen from above the faces fill the view, as a floor plan does: the default view looks along
  // their plane and would measure the primitives without their pixels.
  b.root->Camera().TopView();
  b.root->Camera().ZoomExtents(TVec3f{-5, -5, -1}, TVec3f{5, 5, 1});
  b.root->Invalidate(dirty::Projection);
  b.root->Invalidate(dirty::Scene);
  gFaceScene = scene;
}

template <typename TPaint>
void TimeFacePaint(benchmark::State& state, TPaint paint) {
  // Untimed: the caches settle in the first frames after a scene is loaded (the vertex points go
  // into their list on the second), and the reference's picture makes its texture on the first.
  for (int i = 0; i < 3; ++i) paint();
  glFinish();
  for (auto _ : state) {
    paint();
    glFinish();
  }
}

void BM_FaceFullPaint(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadFaceScene(static_cast<int>(state.range(0)));
  TimeFacePaint(state, [] {
    gBench->root->Invalidate(dirty::Scene);
    gBench->root->CommitChanges();
    gBench->root->Paint();
  });
}

// A full paint after one edge changed colour: a frame that must look at every object again (and
// compiles the one run of that edge).
void BM_FaceEditedPaint(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadFaceScene(static_cast<int>(state.range(0)));
  TLineGL& edge = *gBench->root->Lines().Line(gBench->root->Lines().Count() - 1);
  const TRgb colour = edge.Color();
  bool other = false;
  TimeFacePaint(state, [&] {
    other = !other;
    edge.SetColor(other ? TRgb{128, 0, 0} : colour);
    gBench->root->Invalidate(dirty::Scene);
    gBench->root->CommitChanges();
    gBench->root->Paint();
  });
  edge.SetColor(colour);
}

void BM_FaceRawDisplayList(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadFaceScene(static_cast<int>(state.range(0)));
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();  // leaves the same matrices in force
  TimeFacePaint(state, [] {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginFacePass();
    glEnable(GL_COLOR_MATERIAL);
    glColor4ub(255, 255, 0, 255);
    glCallList(gFaceList);
  });
}

// The least a full paint of the face scene can cost: the same points, segments and triangles from
// raw lists, in the states the paint sets for them (depth tested and written throughout; points
// and edges unlit; the triangles lit, culled and offset), then the same picture and depth captures.
void BM_FaceRawPrimitives(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadFaceScene(static_cast<int>(state.range(0)));
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();  // leaves the same matrices in force
  TScenePicture picture;
  TSceneDepth depth;
  const TRgb vertexColour = IniRecord().DisplayColours[kColourVertex];
  const TLineGL& edge = *gBench->root->Lines().Line(0);
  TimeFacePaint(state, [&] {
    glClearColor(1, 1, 1, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glPointSize(static_cast<float>(kVertexPointSize));
    glColor3ub(vertexColour.r, vertexColour.g, vertexColour.b);
    glCallList(gPointList);
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(static_cast<float>(edge.Width()));
    glColor3ub(edge.Color().r, edge.Color().g, edge.Color().b);
    glCallList(gEdgeList);
    BeginFacePass();
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kFaceOffsetFactor, kFaceOffsetUnits);
    glEnable(GL_CULL_FACE);
    glColor4ub(255, 255, 0, 255);
    glCallList(gFaceList);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    picture.Capture();
    depth.Capture();
  });
}

// The face container's two passes alone, as the full paint draws them: what the faces themselves
// cost, apart from the edges, vertices and picture capture of the full paint.
void BM_FacePasses(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadFaceScene(static_cast<int>(state.range(0)));
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();  // leaves the same matrices in force
  TimeFacePaint(state, [] {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginFacePass();
    gBench->root->Meshes().RenderOpaque();
    gBench->root->Meshes().RenderTransparent();
  });
}

// The line container alone, as the full paint draws it: the edge loops of the face scenes.
void BM_FaceEdges(benchmark::State& state) {
  TViewerGL::TContextScope scope(*gBench->viewer);
  LoadFaceScene(static_cast<int>(state.range(0)));
  gBench->root->Invalidate(dirty::Scene);
  gBench->root->Paint();  // leaves the same matrices in force
  TimeFacePaint(state, [] {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gBench->root->Lines().Render();
  });
}

// The console's report, noting each benchmark's median real time for the ratios printed at the
// end: the median over repetitions where there are some, else over the runs reported.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[name] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration)
        times_[name].push_back(run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // 0 when the benchmark did not run.
  double Median(const std::string& name) const {
    if (const auto found = medians_.find(name); found != medians_.end()) return found->second;
    const auto found = times_.find(name);
    if (found == times_.end() || found->second.empty()) return 0;
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> times_;
};

struct TRatio {
  const char* measured;
  const char* reference;
  const char* text;
};
constexpr TRatio kRatios[] = {
    {"BM_FaceFullPaint", "BM_FaceRawPrimitives", "full paint / raw lists of the same primitives"},
    {"BM_FaceEditedPaint", "BM_FaceRawPrimitives", "paint after an edit / raw lists of the same primitives"},
    {"BM_FaceFullPaint", "BM_FaceRawDisplayList", "full paint / raw display list of the triangles"},
    {"BM_FacePasses", "BM_FaceRawDisplayList", "face passes / raw display list of the triangles"},
    {"BM_FaceEdges", "BM_FaceRawDisplayList", "edges alone / raw display list of the triangles"},
};

}  // namespace

BENCHMARK(BM_FacePasses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceEdges)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceFullPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceEditedPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceRawDisplayList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceRawPrimitives)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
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
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int scene : {0, 1})
    for (const TRatio& ratio : kRatios) {
      const std::string args = "/" + std::to_string(scene);
      const double measured = reporter.Median(ratio.measured + args);
      const double reference = reporter.Median(ratio.reference + args);
      if (measured > 0 && reference > 0)
        std::printf("faces %s: %s = %.2f\n", scene == 0 ? "10000 x 2 triangles" : "1 x 99458 triangles",
                    ratio.text, measured / reference);
    }
  {
    TViewerGL::TContextScope scope(*bench.viewer);
    if (bench.rawList != 0) glDeleteLists(bench.rawList, 1);
    if (gFaceList != 0) glDeleteLists(gFaceList, 1);
    if (gPointList != 0) glDeleteLists(gPointList, 2);
    bench.bridge.reset();
    bench.root.reset();
  }
  bench.link.reset();
  delete bench.viewer;
  benchmark::Shutdown();
  return 0;
}
