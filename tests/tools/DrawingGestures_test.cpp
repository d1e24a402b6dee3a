// Drawing gestures against what happens around them, with the document's own tracer and undo:
// the line a gesture works on leaving the document, the orthogonal setting across tool changes,
// and typed points that move the 3D cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DocumentInvariants.h"
#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "editing/Tracer.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "tools/LineTool.h"
#include "tools/SketchTool.h"
#include "tools/ToolRegistry.h"

using namespace homara;
using namespace homara::test;

namespace {

std::vector<TVec3f> PointsOf(const TLineGL& line) {
  std::vector<TVec3f> points;
  for (int i = 0; i < line.VertexCount(); ++i) points.push_back(line.Vertex(i)->Position());
  return points;
}

class DrawingGestureTest : public ::testing::Test, protected TTopViewDocument {
 protected:
  // An empty document and no tool: the next mode starts a fresh one.
  void NewDrawing() {
    root.Work().SetMode(0);
    root.Clear();
  }
  void ExpectSound() {
    for (const std::string& breach : DocumentBreaches(root)) ADD_FAILURE() << breach;
  }
  // The history lets go of everything that left: with room for one step only, two more edits
  // free what the older steps held.
  void ForgetHistory() {
    IniRecord().UndoLevels = 1;
    for (int i = 0; i < 2; ++i) {
      auto* line = new TLineGL(nullptr);
      line->AddVertex(new TVertexGL(Ground(100 + 10 * i, 500), nullptr));
      line->AddVertex(new TVertexGL(Ground(120 + 10 * i, 550), nullptr));
      root.Lines().Attach(line);
      root.Recycle().CloseStep();
    }
  }
  TLineGL* LineAt(int index) { return root.Lines().Line(index); }
};

// The line tool kept extending its line after the line had left the document: the next click
// put a vertex into Points that no document line used, and once the history freed the line the
// tool wrote into freed memory.
TEST_F(DrawingGestureTest, TheLineToolLetsGoOfALineThatLeftTheDocument) {
  struct Case {
    const char* what;
    std::function<void(TRootGL&, TLineGL&)> remove;
    // The line drawn after one more click at (400, 100), as pixels; none: a fresh gesture.
    std::vector<std::vector<std::pair<int, int>>> after;
  };
  const Case cases[] = {
      {"the line is deleted", [](TRootGL& r, TLineGL& line) { r.DeleteObject(&line); }, {}},
      {"its vertices are deleted",
       [](TRootGL& r, TLineGL& line) {
         while (line.Owner() != nullptr) r.DeleteObject(line.LastVertex());
       },
       {}},
      // The line stays with two vertices; the gesture goes on from its new end.
      {"its last vertex is deleted",
       [](TRootGL& r, TLineGL& line) { r.DeleteObject(line.LastVertex()); },
       {{{200, 300}, {600, 300}, {400, 100}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewDrawing();
    root.Work().SetMode(mode::Line);
    Click(200, 300);
    Click(600, 300);
    Click(600, 100);
    ASSERT_EQ(root.Lines().Count(), 1);
    c.remove(root, *LineAt(0));
    root.Recycle().CloseStep();
    ForgetHistory();
    const int before = root.Lines().Count();
    Click(400, 100);
    ExpectSound();
    EXPECT_EQ(root.Lines().Count(), before);
    if (c.after.empty()) {
      // A fresh gesture with its first point only.
      EXPECT_EQ(dynamic_cast<TLineTool*>(root.Tool())->PointCount(), 1);
      continue;
    }
    std::vector<TVec3f> want;
    for (const auto& [x, y] : c.after.front()) want.push_back(Ground(x, y));
    EXPECT_EQ(PointsOf(*LineAt(0)), want);
  }
}

// The freehand tool extending an open line, when that line or its extended end leaves: the
// stroke goes on as a line of its own and shares nothing with what left.
TEST_F(DrawingGestureTest, AStrokeWhoseExtendedLineLeftBecomesALineOfItsOwn) {
  struct Case {
    const char* what;
    bool deleteLine;  // otherwise the vertex the stroke started from
  };
  for (const Case c : {Case{"the line", true}, Case{"its end", false}}) {
    SCOPED_TRACE(c.what);
    NewDrawing();
    auto* existing = new TLineGL(nullptr);
    for (const auto& [x, y] : {std::pair{100, 300}, {200, 300}, {300, 300}})
      existing->AddVertex(new TVertexGL(Ground(x, y), nullptr));
    root.Lines().Attach(existing);
    Repaint();
    OptionsRecord().SetSketchConnect(true);
    root.Work().SetMode(kSketchMode);
    Click(300, 300);  // pen down on the end of the line
    auto* sketch = dynamic_cast<TSketchTool*>(root.Tool());
    ASSERT_EQ(sketch->CurrentLine(), existing);
    MoveTo(300, 200);
    root.DeleteObject(c.deleteLine ? static_cast<TPickAbleObject*>(existing) : existing->LastVertex());
    root.Recycle().CloseStep();
    ForgetHistory();
    EXPECT_EQ(sketch->CurrentLine(), nullptr);
    MoveTo(400, 200);
    Click(400, 200);  // pen up
    ExpectSound();
    const TLineGL* stroke = LineAt(root.Lines().Count() - 1);
    EXPECT_EQ(PointsOf(*stroke), (std::vector<TVec3f>{Ground(300, 300), Ground(300, 200), Ground(400, 200)}));
  }
}

// Leaving the rectangle tool after its first corner left axis inference off while F8 said on.
TEST_F(DrawingGestureTest, DrawingToolsTakeTheOrthogonalSettingAndGiveItBack) {
  TBaseTracer& tracer = root.OwnTracer();
  for (const int next : {mode::Line, kCircleMode, kRectMode, kSketchMode, mode::Selection, 0}) {
    SCOPED_TRACE(next);
    tracer.ToggleOrtho();  // F8 on
    ASSERT_TRUE(EditingState().Orthogonal);
    root.Work().SetMode(kRectMode);
    EXPECT_TRUE(tracer.Ortho());
    Click(300, 300);  // the first corner: inference off for this rectangle
    EXPECT_FALSE(tracer.Ortho());
    root.Work().SetMode(mode::Selection);
    root.Work().SetMode(next);
    EXPECT_TRUE(tracer.Ortho());
    tracer.ToggleOrtho();  // F8 off
    EXPECT_FALSE(tracer.Ortho());
  }
}

// A typed point left the tracer where the pointer was: "坐标" showed the pointer's place and a
// typed distance ran towards it instead of on along the last segment.
TEST_F(DrawingGestureTest, ATypedPointMovesTheCursor) {
  struct Case {
    int mode;
    std::vector<std::string> typed;
    TVec3f cursor;  // metres
    const char* shown;
  };
  const Case cases[] = {
      {mode::Line, {"0/0/0"}, {0, 0, 0}, "<坐标:0/0/0>"},
      {mode::Line, {"0/0/0", "1000/0/0"}, {1, 0, 0}, "<坐标:1000/0/0>"},
      // The distance goes on in the direction of the typed segment.
      {mode::Line, {"0/0/0", "1000/0/0", "500"}, {1.5f, 0, 0}, "<坐标:1500/0/0>"},
      {kRectMode, {"-500/-500/0"}, {-0.5f, -0.5f, 0}, "<坐标:-500/-500/0>"},
      {kCircleMode, {"200/300/0"}, {0.2f, 0.3f, 0}, "<坐标:200/300/0>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    NewDrawing();
    root.Work().SetMode(c.mode);
    MoveTo(700, 50);
    for (const std::string& text : c.typed) Type(text);
    const TVec3f p = root.OwnTracer().Point();
    EXPECT_NEAR(p.x, c.cursor.x, 1e-5f);
    EXPECT_NEAR(p.y, c.cursor.y, 1e-5f);
    EXPECT_NEAR(p.z, c.cursor.z, 1e-5f);
    EXPECT_TRUE(root.OwnTracer().Valid());
    std::string status;
    root.Tool()->GetTitle(status);
    EXPECT_NE(status.find(Gbk(c.shown)), std::string::npos) << GbkToUtf8(status);
  }
}

}  // namespace
