// The line and freehand tools as a user meets them: typed and clicked points, closing with Enter,
// the segment method, connecting to open lines, strokes that close themselves, simplification,
// the option bar and the resynchronisation after undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "editing/Tracer.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"
#include "tools/LineTool.h"
#include "tools/PropertyText.h"
#include "tools/SketchTool.h"
#include "tools/ToolRegistry.h"

using namespace homara;
using namespace homara::test;

namespace {

// The pick buffer of the connect tests, in window pixels.
constexpr int kPickW = 60, kPickH = 40;

using TPoints = std::vector<TVec3f>;

TPoints PointsOf(const TLineGL& line) {
  TPoints points;
  for (int i = 0; i < line.VertexCount(); ++i) points.push_back(line.Vertex(i)->Position());
  return points;
}

class LineToolsTest : public ::testing::Test {
 protected:
  LineToolsTest() {
    OptionsRecord().SetDefaultOptions();
    RegisterTools();
  }
  ~LineToolsTest() override { OptionsRecord().SetDefaultOptions(); }

  void Feed(const TInputEvent& e) { work.Dispatch(e); }
  void Type(const std::string& text) { Feed(Event(input::Value, 0, 0, 0, text)); }
  // The fake tracer puts the point at (x, y, 0) metres for the pixel (x, y).
  void MoveTo(int x, int y) { Feed(Event(input::Move, x, y)); }
  void Click(int x, int y) {
    MoveTo(x, y);
    Feed(Event(input::Press, x, y, input::LeftButton));
  }
  TLineTool* Line() { return dynamic_cast<TLineTool*>(doc.root.Tool()); }
  TSketchTool* Sketch() { return dynamic_cast<TSketchTool*>(doc.root.Tool()); }
  TLinesGL& Lines() { return doc.root.Lines(); }
  std::vector<TPoints> AllLines() {
    std::vector<TPoints> all;
    for (int i = 0; i < Lines().Count(); ++i) all.push_back(PointsOf(*Lines().Line(i)));
    return all;
  }

  // An open line of the document through the given points.
  TLineGL* OpenLine(const TPoints& points) {
    auto* line = new TLineGL(nullptr);
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
    Lines().Attach(line);
    return line;
  }
  // An open line under the pointer's reach and the line tool with connect on.
  TLineGL* ConnectScene(const TPoints& points) {
    TLineGL* line = OpenLine(points);
    OptionsRecord().SetLineConnect(true);
    work.SetMode(mode::Line);
    PaintPickBuffer();
    return line;
  }
  // The fake tracer's metres are pixels.
  void PaintPickBuffer() {
    PaintLines(doc.root, kPickW, kPickH, [](const TVec3f& p) { return std::pair{int(p.x), int(p.y)}; });
  }

  TToolDocument doc;
  TWorkManager& work = doc.root.Work();
};

// ---- Line tool ----

TEST_F(LineToolsTest, EnterClosesOnlyALineOfMoreThanTwoPoints) {
  struct Case {
    std::vector<std::string> texts;
    TObjectKind kind;
    TPoints points;
  };
  const Case cases[] = {
      {{"0/0/0", "1000/0/0", "1000/1000/0", ""}, TObjectKind::ClosedLine, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
      {{"0/0/0", "1000/0/0", ""}, TObjectKind::OpenLine, {{0, 0, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    doc.root.Clear();
    work.SetMode(mode::Selection);
    work.SetMode(mode::Line);
    for (const std::string& text : c.texts) Type(text);
    ASSERT_EQ(Lines().Count(), 1) << c.texts.size();
    EXPECT_EQ(Lines().Line(0)->Kind(), c.kind);
    EXPECT_EQ(PointsOf(*Lines().Line(0)), c.points);
    EXPECT_EQ(doc.root.Points().Count(), static_cast<int>(c.points.size()));
    // The gesture is over: the next point starts afresh.
    EXPECT_EQ(Line()->PointCount(), 0);
    EXPECT_FALSE(doc.tracer.reference.has_value());
  }
}

TEST_F(LineToolsTest, SegmentMethodMakesSeparateTwoPointLines) {
  work.SetMode(mode::Line);
  TPropertyInfo method = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("方法"));
  method.Value = 2;  // "线段"
  Line()->SetProperty(1, method);
  for (int x : {0, 10, 20, 30}) Click(x, 5);
  EXPECT_EQ(AllLines(), (std::vector<TPoints>{{{0, 5, 0}, {10, 5, 0}}, {{20, 5, 0}, {30, 5, 0}}}));
  EXPECT_EQ(Line()->PointCount(), 0);
}

TEST_F(LineToolsTest, TypedDistanceRunsAlongThePointerDirection) {
  work.SetMode(mode::Line);
  Type("0/0/0");
  doc.tracer.direction = {1, 0, 0};  // the pointer points along +x
  Type("1000");
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(PointsOf(*Lines().Line(0)), (TPoints{{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(*doc.tracer.reference, (TVec3f{1, 0, 0}));
  // A text no parser takes changes nothing.
  Type("abc");
  EXPECT_EQ(Line()->PointCount(), 2);
}

TEST_F(LineToolsTest, ConnectExtendsAnOpenLineAndClosesItOnItsOtherEnd) {
  TLineGL* existing = ConnectScene({{5, 5, 0}, {25, 5, 0}});

  MoveTo(26, 6);  // within the 11 x 11 square of the end (25, 5)
  EXPECT_EQ(Line()->Target().line, existing);
  EXPECT_FALSE(Line()->Target().atStart);
  Click(26, 6);
  EXPECT_EQ(Line()->CurrentLine(), existing);
  EXPECT_EQ(*doc.tracer.reference, (TVec3f{25, 5, 0}));  // the gesture starts at the end vertex
  Click(25, 30);
  EXPECT_EQ(PointsOf(*existing), (TPoints{{5, 5, 0}, {25, 5, 0}, {25, 30, 0}}));

  PaintPickBuffer();
  MoveTo(5, 6);
  EXPECT_TRUE(Line()->Target().atStart);
  Click(5, 6);
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(existing->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(existing->VertexCount(), 3);
  EXPECT_EQ(Line()->PointCount(), 0);
}

TEST_F(LineToolsTest, ConnectAppendsAnotherOpenLineThroughItsTouchedEnd) {
  TLineGL* other = ConnectScene({{40, 5, 0}, {40, 30, 0}});
  Click(5, 30);
  Click(5, 5);
  MoveTo(40, 6);
  ASSERT_EQ(Line()->Target().line, other);
  TLineGL* drawn = static_cast<TLineGL*>(Line()->CurrentLine());
  Click(40, 6);
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(Lines().Line(0), drawn);
  EXPECT_EQ(PointsOf(*drawn), (TPoints{{5, 30, 0}, {5, 5, 0}, {40, 5, 0}, {40, 30, 0}}));
  EXPECT_EQ(doc.root.Points().Count(), 4);
  EXPECT_EQ(Line()->PointCount(), 0);
}

TEST_F(LineToolsTest, ConnectFirstPointBecomesANewEndOfTheTarget) {
  TLineGL* existing = ConnectScene({{5, 5, 0}, {25, 5, 0}});
  Click(50, 30);
  Click(5, 6);
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(PointsOf(*existing), (TPoints{{50, 30, 0}, {5, 5, 0}, {25, 5, 0}}));
  EXPECT_EQ(Line()->PointCount(), 0);
}

TEST_F(LineToolsTest, WithoutConnectTheEndOfALineIsNoTarget) {
  OpenLine({{5, 5, 0}, {25, 5, 0}});
  work.SetMode(mode::Line);
  PaintPickBuffer();
  MoveTo(25, 5);
  EXPECT_FALSE(Line()->Target());
  Click(25, 5);
  Click(25, 30);
  EXPECT_EQ(Lines().Count(), 2);
}

// The fault: after an undo the point count was set one below the line's vertex count, so a line
// of two vertices looked like a gesture with one point and the next click began a separate line.
TEST_F(LineToolsTest, AfterUndoTheNextClickContinuesTheSameLine) {
  work.SetMode(mode::Line);
  Click(0, 0);
  Click(10, 0);
  Click(10, 10);
  TLineGL* line = Lines().Line(0);
  // What undoing the third click leaves: the line without its last vertex.
  line->DeleteVertex(2);
  Line()->AfterUndo();
  EXPECT_EQ(Line()->PointCount(), 2);
  EXPECT_EQ(*doc.tracer.reference, (TVec3f{10, 0, 0}));
  Click(20, 20);
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(PointsOf(*line), (TPoints{{0, 0, 0}, {10, 0, 0}, {20, 20, 0}}));
  // A line that left the document drops the gesture.
  doc.root.DeleteObject(line);
  Line()->AfterUndo();
  EXPECT_EQ(Line()->PointCount(), 0);
  EXPECT_FALSE(doc.tracer.reference.has_value());
}

TEST_F(LineToolsTest, ToolEndFinishesTheLine) {
  work.SetMode(mode::Line);
  Click(0, 0);
  Click(10, 0);
  work.SetMode(mode::Selection);
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(Lines().Line(0)->Kind(), TObjectKind::OpenLine);
  EXPECT_FALSE(doc.tracer.reference.has_value());
}

TEST_F(LineToolsTest, StatusPromptAndTracerQueriesFollowTheGesture) {
  work.SetMode(mode::Line);
  TLineTool* tool = Line();
  const std::string esc = StatusHint(statustext::EscKey(), statustext::Quit());
  const std::string enter = StatusHint(statustext::EnterKey(), statustext::CloseLine());
  MoveTo(3, 4);
  std::string status;
  tool->GetStatus(status);
  EXPECT_EQ(status, Gbk("第一点") + "<" + Gbk("坐标") + ":3000/4000/0>" + esc);
  TDocumentTool::TTracerAnswer answer;
  EXPECT_FALSE(tool->TracerQuery(4, answer));
  for (int x : {0, 1, 2}) Click(x, 0);
  tool->GetStatus(status);
  EXPECT_EQ(status,
            Gbk("下一点") + "<" + Gbk("上一点") + ":2000/0/0><" + Gbk("坐标") + ":2000/0/0>" + enter + esc);
  ASSERT_TRUE(tool->TracerQuery(4, answer));
  EXPECT_EQ(answer.point, (TVec3f{2, 0, 0}));
  ASSERT_TRUE(tool->TracerQuery(7, answer));
  EXPECT_EQ(answer.count, 3);
}

TEST_F(LineToolsTest, SettingsLiveInTheOptionsRecord) {
  work.SetMode(mode::Line);
  TLineTool* line = Line();
  EXPECT_EQ(line->PropertyCount(), 6);
  TPropertyInfo info;
  line->GetProperty(1, info);
  EXPECT_EQ(info.Caption, Gbk("方法"));
  std::string choices;
  line->GetChoices(1, choices);
  EXPECT_EQ(choices, Gbk("折线") + '\0' + Gbk("线段"));
  // "运算" offers the five operations; a choice past them is refused.
  const std::string operations =
      Gbk("无") + '\0' + Gbk("并集") + '\0' + Gbk("差集") + '\0' + Gbk("交集") + '\0' + Gbk("切割");
  line->GetProperty(3, info);
  EXPECT_EQ(info.Caption, Gbk("运算"));
  EXPECT_EQ(info.Value, 1);
  line->GetChoices(3, choices);
  EXPECT_EQ(choices, operations);
  info.Value = 3;
  line->SetProperty(3, info);
  EXPECT_EQ(OptionsRecord().Bytes()[48], 2);
  info.Value = 6;
  line->SetProperty(3, info);
  EXPECT_EQ(OptionsRecord().Bytes()[48], 2);

  info = TPropertyInfo::Make(TPropertyKind::Choice, {});
  info.Value = 2;
  line->SetProperty(1, info);
  line->GetProperty(2, info);
  line->SetProperty(2, info);  // the connect toggle flips
  EXPECT_EQ(OptionsRecord().Bytes()[47], 1);
  EXPECT_EQ(OptionsRecord().Bytes()[49], 1);

  work.SetMode(kSketchMode);
  TSketchTool* sketch = Sketch();
  EXPECT_EQ(sketch->PropertyCount(), 4);
  struct Step {
    int typed;
    std::uint8_t low, high;
  };
  for (const Step& s :
       {Step{1000, 0xE8, 0x03}, Step{5000, 0xE8, 0x03}, Step{0, 0x01, 0x00}, Step{80, 0x50, 0}}) {
    info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("步长"));
    info.Value = s.typed;
    sketch->SetProperty(4, info);
    EXPECT_EQ(OptionsRecord().Bytes()[50], s.low) << s.typed;
    EXPECT_EQ(OptionsRecord().Bytes()[51], s.high) << s.typed;
  }
  sketch->GetProperty(1, info);
  sketch->SetProperty(1, info);
  EXPECT_EQ(OptionsRecord().Bytes()[53], 1);
  sketch->GetChoices(2, choices);
  EXPECT_EQ(choices, operations);
}

// ---- Freehand tool ----

TEST_F(LineToolsTest, StrokeReturningToItsStartClosesItself) {
  work.SetMode(kSketchMode);
  Click(0, 0);  // pen down
  ASSERT_TRUE(Sketch()->PenDown());
  for (auto [x, y] : {std::pair{5, 0}, {10, 0}, {10, 10}, {0, 10}}) MoveTo(x, y);
  EXPECT_EQ(Lines().Count(), 0);  // the stroke is not in the document yet
  MoveTo(0, 0);
  ASSERT_EQ(Lines().Count(), 1);
  // The last step gives way to the closing segment and (5, 0) lies on the side.
  EXPECT_EQ(Lines().Line(0)->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(PointsOf(*Lines().Line(0)), (TPoints{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
  EXPECT_FALSE(Sketch()->PenDown());
}

TEST_F(LineToolsTest, StrokeAddsAVertexEveryStep) {
  OptionsRecord().SetSketchStep(1000);
  work.SetMode(kSketchMode);
  Click(0, 0);
  MoveTo(0, 0);  // no travel
  EXPECT_EQ(Sketch()->Stroke().size(), 1u);
  std::string status;
  Sketch()->GetStatus(status);
  EXPECT_EQ(status.rfind(Gbk("笔落") + "<" + Gbk("点数") + ":1>", 0), 0u);
  MoveTo(3, 4);  // 5 m: one vertex
  EXPECT_EQ(Sketch()->Stroke().size(), 2u);
  EXPECT_EQ(*doc.tracer.reference, (TVec3f{3, 4, 0}));
  Click(3, 4);  // pen up
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(Lines().Line(0)->Kind(), TObjectKind::OpenLine);
  Sketch()->GetStatus(status);
  EXPECT_EQ(status.rfind(Gbk("笔提"), 0), 0u);
}

// The fault: simplification let the first vertex's neighbour be the last one on every stroke, so
// an open stroke could lose its start point.
TEST_F(LineToolsTest, OpenStrokeKeepsItsEndsAfterSimplification) {
  struct Case {
    TPoints in;
    bool closed;
    TPoints out;
  };
  const Case cases[] = {
      // The start (1, 0) lies on the line through its neighbours (2, 0) and, around, (0, 0).
      {{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0}}, false, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0}}},
      {{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0}}, true, {{2, 0, 0}, {2, 1, 0}, {0, 0, 0}}},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false, {{0, 0, 0}, {2, 0, 0}}},
      {{{0, 0, 0}, {0.1f, 0.1f, 0}, {0.3f, 0.3f, 0}, {0.3f, 0.7f, 0}},
       false,
       {{0, 0, 0}, {0.3f, 0.3f, 0}, {0.3f, 0.7f, 0}}},
      {{{0, 0, 0}, {1, 0, 0}}, true, {{0, 0, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    TPoints points = c.in;
    SimplifyStroke(points, c.closed);
    EXPECT_EQ(points, c.out) << c.in.size() << " closed " << c.closed;
  }

  work.SetMode(kSketchMode);
  Click(1, 0);
  for (auto [x, y] : {std::pair{2, 0}, {2, 1}, {0, 0}}) MoveTo(x, y);
  Click(0, 0);
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(PointsOf(*Lines().Line(0)), cases[0].out);
}

TEST_F(LineToolsTest, StrokeWithConnectExtendsAnOpenLineAndClosesItOnItsOtherEnd) {
  TLineGL* existing = OpenLine({{5, 5, 0}, {25, 5, 0}});
  OptionsRecord().SetSketchConnect(true);
  work.SetMode(kSketchMode);
  PaintPickBuffer();
  Click(25, 6);  // pen down on the end (25, 5)
  ASSERT_EQ(Sketch()->CurrentLine(), existing);
  EXPECT_EQ(Sketch()->Stroke().front(), (TVec3f{25, 5, 0}));
  for (auto [x, y] : {std::pair{25, 30}, {5, 30}}) MoveTo(x, y);
  EXPECT_EQ(Lines().Count(), 1);
  MoveTo(5, 6);  // onto the other end
  ASSERT_EQ(Lines().Count(), 1);
  EXPECT_EQ(existing->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(PointsOf(*existing), (TPoints{{5, 5, 0}, {25, 5, 0}, {25, 30, 0}, {5, 30, 0}}));
  EXPECT_FALSE(Sketch()->PenDown());
}

TEST_F(LineToolsTest, EscLiftsThePenKeepingTheStrokeAndToolEndDropsAnUnfinishedOne) {
  work.SetMode(kSketchMode);
  Click(0, 0);
  MoveTo(10, 0);
  work.CancelTool();
  EXPECT_EQ(Lines().Count(), 1);
  EXPECT_FALSE(Sketch()->PenDown());
  Click(0, 10);
  MoveTo(10, 10);
  work.SetMode(mode::Selection);
  EXPECT_EQ(Lines().Count(), 1);
}

// ---- With the document's own tracer and undo ----

// The top view with its own tracer, snapping off, so that every point follows the ground plane.
class LineToolsSessionTest : public ::testing::Test, protected TTopViewDocument {
 protected:
  LineToolsSessionTest() {
    tracer = CreateTracer(root);
    root.SetTracer(tracer.get());
  }
  ~LineToolsSessionTest() override {
    root.Work().SetMode(0);
    root.SetTracer(nullptr);
  }

  void Paint() { PaintPickBuffer(); }
  // An open line from pixel (300, 300) to (500, 300), its own undo step, and the line tool with
  // connect on over a pick buffer that shows it.
  TLineGL* ConnectScene() {
    auto* line = new TLineGL(nullptr);
    for (const TVec3f& p : {Ground(300, 300), Ground(500, 300)}) line->AddVertex(new TVertexGL(p, nullptr));
    root.Lines().Attach(line);
    root.Recycle().CloseStep();
    OptionsRecord().SetLineConnect(true);
    root.Work().SetMode(mode::Line);
    Paint();
    return line;
  }
  // Each event is followed by the idle repaint that closes its undo step.
  void Feed(const TInputEvent& e) {
    root.Work().Dispatch(e);
    root.Recycle().CloseStep();
  }
  void Type(const std::string& text) { Feed(Event(input::Value, 0, 0, 0, text)); }
  void MoveTo(int x, int y) { Feed(Event(input::Move, x, y)); }
  void Click(int x, int y) {
    MoveTo(x, y);
    Feed(Event(input::Press, x, y, input::LeftButton));
  }
  TLineTool* Line() { return dynamic_cast<TLineTool*>(root.Tool()); }
  static void ExpectNear(const TPoints& got, const TPoints& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << i;
      EXPECT_NEAR(got[i].z, want[i].z, 1e-5f) << i;
    }
  }

  std::unique_ptr<TBaseTracer> tracer;
};

TEST_F(LineToolsSessionTest, TypedTriangleClosesWithEnterAndUndoesStepByStep) {
  root.Work().SetMode(mode::Line);
  for (const char* text : {"0/0/0", "1000/0/0", "1000/1000/0", ""}) Type(text);
  ASSERT_EQ(root.Lines().Count(), 1);
  EXPECT_EQ(root.Lines().Line(0)->Kind(), TObjectKind::ClosedLine);
  ExpectNear(PointsOf(*root.Lines().Line(0)), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  root.Undo();  // the closing
  ASSERT_EQ(root.Lines().Count(), 1);
  EXPECT_EQ(root.Lines().Line(0)->Kind(), TObjectKind::OpenLine);
  root.Undo();  // the third point
  root.Undo();  // the line
  EXPECT_EQ(root.Lines().Count(), 0);
  EXPECT_EQ(root.Points().Count(), 0);
  for (int i = 0; i < 3; ++i) root.Redo();
  ASSERT_EQ(root.Lines().Count(), 1);
  EXPECT_EQ(root.Lines().Line(0)->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(root.Points().Count(), 3);
}

// The option bar follows the pointer: every tracer move is reported as a change of the tool.
TEST_F(LineToolsSessionTest, PointerMovesReportTheToolAsChangedForTheOptionBar) {
  root.Work().SetMode(mode::Line);
  std::vector<const TEditAbleObject*> changed;
  root.OnEditableChanged = [&](TEditAbleObject& object) { changed.push_back(&object); };
  MoveTo(100, 100);
  MoveTo(120, 140);
  root.OnEditableChanged = nullptr;
  EXPECT_GE(std::count(changed.begin(), changed.end(), root.Tool()), 2);
}

TEST_F(LineToolsSessionTest, TypedDistanceFollowsThePointerDirection) {
  root.Work().SetMode(mode::Line);
  Type("0/0/0");
  MoveTo(500, 300);  // 0.5 m along +x from the first point
  Type("1000");
  ASSERT_EQ(root.Lines().Count(), 1);
  ExpectNear(PointsOf(*root.Lines().Line(0)), {{0, 0, 0}, {1, 0, 0}});
}

TEST_F(LineToolsSessionTest, ThreeClicksThenThreeUndosGiveAnEmptyDocument) {
  root.Work().SetMode(mode::Line);
  Click(400, 300);
  Click(600, 300);
  Click(600, 100);
  ASSERT_EQ(root.Lines().Count(), 1);
  EXPECT_EQ(Line()->PointCount(), 3);

  // One undo: the gesture follows the line, and the next click continues it.
  root.Undo();
  EXPECT_EQ(Line()->PointCount(), 2);
  Click(500, 100);
  ASSERT_EQ(root.Lines().Count(), 1);
  ExpectNear(PointsOf(*root.Lines().Line(0)), {Ground(400, 300), Ground(600, 300), Ground(500, 100)});

  for (int i = 0; i < 3; ++i) root.Undo();
  EXPECT_EQ(root.Lines().Count(), 0);
  EXPECT_EQ(root.Points().Count(), 0);
  EXPECT_EQ(Line()->PointCount(), 0);
  // A click after that starts afresh.
  Click(400, 300);
  EXPECT_EQ(Line()->PointCount(), 1);
  EXPECT_EQ(root.Lines().Count(), 0);
}

TEST_F(LineToolsSessionTest, ConnectContinuesAnOpenLineAndClosesIt) {
  TLineGL* existing = ConnectScene();
  Click(502, 298);  // near the end (500, 300)
  ASSERT_EQ(Line()->CurrentLine(), existing);
  Click(500, 100);
  Paint();
  Click(301, 301);  // onto its other end
  ASSERT_EQ(root.Lines().Count(), 1);
  EXPECT_EQ(existing->Kind(), TObjectKind::ClosedLine);
  ExpectNear(PointsOf(*existing), {Ground(300, 300), Ground(500, 300), Ground(500, 100)});
  root.Undo();
  EXPECT_EQ(existing->Kind(), TObjectKind::OpenLine);
  root.Undo();
  ExpectNear(PointsOf(*existing), {Ground(300, 300), Ground(500, 300)});
}

// A target found before an undo must not outlive it: the history may take its line away.
TEST_F(LineToolsSessionTest, UndoForgetsTheConnectTarget) {
  TLineGL* existing = ConnectScene();
  MoveTo(500, 300);
  ASSERT_EQ(Line()->Target().line, existing);
  root.Undo();  // the line goes
  EXPECT_FALSE(Line()->Target());
  Feed(Event(input::Press, 500, 300, input::LeftButton));  // no move in between
  EXPECT_EQ(Line()->CurrentLine(), nullptr);
  EXPECT_EQ(Line()->PointCount(), 1);
}

TEST_F(LineToolsSessionTest, StrokeWhoseExtendedLineWentOnUndoBecomesALineOfItsOwn) {
  TLineGL* existing = ConnectScene();
  OptionsRecord().SetSketchConnect(true);
  root.Work().SetMode(16);
  Click(500, 300);  // pen down on the end of the line
  ASSERT_EQ(dynamic_cast<TSketchTool*>(root.Tool())->CurrentLine(), existing);
  MoveTo(500, 200);
  root.Undo();  // the line goes while the pen is down
  EXPECT_EQ(dynamic_cast<TSketchTool*>(root.Tool())->CurrentLine(), nullptr);
  MoveTo(600, 200);
  Click(600, 200);  // pen up
  ASSERT_EQ(root.Lines().Count(), 1);
  ExpectNear(PointsOf(*root.Lines().Line(0)), {Ground(500, 300), Ground(500, 200), Ground(600, 200)});
}

TEST_F(LineToolsSessionTest, SketchStrokeOnTheGroundClosesAtItsStart) {
  root.Work().SetMode(16);
  Click(400, 300);
  for (auto [x, y] : {std::pair{500, 300}, {500, 200}, {400, 200}}) MoveTo(x, y);
  MoveTo(402, 298);  // within one 50 mm step of the start
  ASSERT_EQ(root.Lines().Count(), 1);
  EXPECT_EQ(root.Lines().Line(0)->Kind(), TObjectKind::ClosedLine);
  ExpectNear(PointsOf(*root.Lines().Line(0)),
             {Ground(400, 300), Ground(500, 300), Ground(500, 200), Ground(400, 200)});
  root.Undo();
  EXPECT_EQ(root.Lines().Count(), 0);
}

}  // namespace
