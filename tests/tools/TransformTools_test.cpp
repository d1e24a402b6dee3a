// Move, rotate, scale and mirror as a user runs them in the top view, with the document's own
// tracer, selection and undo: each gesture is one step that undo takes back and redo brings again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TransformGesture.h"
#include "editing/Tracer.h"
#include "foundation/Gbk.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"
#include "tools/MirrorTool.h"
#include "tools/MoveTool.h"
#include "tools/RotateTool.h"
#include "tools/ScaleTool.h"
#include "tools/TransformMath.h"

using namespace homara;
using namespace homara::test;

namespace {

// Both lie on the x axis, off the origin, so turning, scaling or mirroring about the origin gives
// each end a different and easily checked place.
const TVec3f kA{1, 0, 0}, kB{2, 0, 0};

// Pixels of the top view: (400, 300) is the origin, 200 pixels a metre.
TEST_F(TransformGestureTest, MoveByATypedDistanceAlongThePointer) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  const TScene before = Scene();
  root.Work().SetMode(mode::Move);
  Click(400, 300);
  ASSERT_TRUE(Tool<TMoveTool>()->BasePicked());
  // Half a metre to the right of the base. Only the direction matters here, because the typed 1000
  // mm replaces the distance.
  MoveTo(500, 300);
  EXPECT_TRUE(Tool<TMoveTool>()->Moved());
  Type("1000");
  ExpectScene({{TObjectKind::OpenLine, {{2, 0, 0}, {3, 0, 0}}}});
  // The gesture has ended but the tool has not: it waits for a new base point.
  EXPECT_FALSE(Tool<TMoveTool>()->BasePicked());
  // Scene() is evaluated as an argument, before the helper undoes anything, so it holds the state
  // after the gesture.
  ExpectUndoRedo(before, Scene());
}

TEST_F(TransformGestureTest, MoveWithCopiesAddsEachOneStepFurther) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  const TScene before = Scene();
  root.Work().SetMode(mode::Move);
  // Set after SetMode, since the count belongs to the tool that the mode has just started.
  Tool<TMoveTool>()->SetCopyCount(3);
  Click(400, 300);
  Click(500, 300);
  TScene want = before;
  // The second click is 100 pixels from the base, so the step is 0.5 m and copy n lies n steps
  // away. The original stays first and unmoved.
  for (const float step : {0.5f, 1.0f, 1.5f})
    want.push_back({TObjectKind::OpenLine, {{1 + step, 0, 0}, {2 + step, 0, 0}}});
  ExpectScene(want);
  ExpectUndoRedo(before, Scene());
}

TEST_F(TransformGestureTest, EmptyTextFlipsTheCopyCount) {
  struct Case {
    // With 0 copies set, Enter leaves the original and adds one copy, so two lines. With 2 set, it
    // moves the original and adds none, so one line.
    int copies;
    std::size_t lines;
  };
  for (const Case c : {Case{0, 2}, Case{2, 1}}) {
    SCOPED_TRACE(c.copies);
    root.Work().SetMode(0);
    root.Clear();
    TLineGL* line = AddLine({kA, kB});
    Select({line});
    root.Work().SetMode(mode::Move);
    Tool<TMoveTool>()->SetCopyCount(c.copies);
    Click(400, 300);
    MoveTo(400, 200);
    Type("");
    EXPECT_EQ(Scene().size(), c.lines);
    // The last line is the copy in the first round and the moved original in the second; both must
    // lie 0.5 m up, where the pointer was.
    EXPECT_TRUE(Near(Scene().back().points[0], {1, 0.5f, 0}));
    // The flip holds for that one gesture; the count set on the tool is unchanged.
    EXPECT_EQ(Tool<TMoveTool>()->CopyCount(), c.copies);
  }
}

TEST_F(TransformGestureTest, TwoPointRotateByATypedAngle) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  const TScene before = Scene();
  root.Work().SetMode(mode::Rotate);
  Click(400, 300);
  // No second point is needed: the two-point method measures from the first axis, so 90 takes (1,
  // 0, 0) to (0, 1, 0) wherever the pointer is.
  Type("90");
  ExpectScene({{TObjectKind::OpenLine, {{0, 1, 0}, {0, 2, 0}}}});
  ExpectUndoRedo(before, Scene());
}

TEST_F(TransformGestureTest, RotateFollowsThePointerCounterClockwise) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  root.Work().SetMode(mode::Rotate);
  Click(400, 300);
  MoveTo(400, 100);  // straight up from the pivot: a quarter turn from the first axis
  EXPECT_NEAR(Tool<TRotateTool>()->RelativeAngle(), 90, 1e-3);
  MoveTo(400, 500);
  // Straight down reads 270 and not -90: the angle runs on counter-clockwise from the first axis.
  EXPECT_NEAR(Tool<TRotateTool>()->RelativeAngle(), 270, 1e-3);
  Click(200, 300);
  ExpectScene({{TObjectKind::OpenLine, {{-1, 0, 0}, {-2, 0, 0}}}});
}

TEST_F(TransformGestureTest, RotatingAboutTheVerticalAxisLeavesTheWorkingPlaneAsItWas) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  const TScene before = Scene();
  // A copy taken before the command starts, compared both during the gesture and after it. The
  // axis +y lies in the plane of the top view instead of standing on it, so turning about it is
  // the case where the plane might be disturbed.
  const TVec4f plane = root.OwnTracer().Plane();
  SetRotateAxis(kRotateAxisVertical);
  root.Work().SetMode(mode::Rotate);
  Click(400, 300);
  MoveTo(500, 250);
  EXPECT_EQ(root.OwnTracer().Plane(), plane);
  Type("90");
  EXPECT_EQ(root.OwnTracer().Plane(), plane);
  // A quarter turn about +y, counter-clockwise seen from its tip, takes +x to -z.
  ExpectScene({{TObjectKind::OpenLine, {{0, 0, -1}, {0, 0, -2}}}});
  ExpectUndoRedo(before, Scene());
}

TEST_F(TransformGestureTest, ThreePointRotateIgnoresANumberBeforeTheSecondPoint) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  SetRotateMethod(kThreePointMethod);
  root.Work().SetMode(mode::Rotate);
  Click(400, 300);
  // With three points an angle has no starting direction until the second point is there, so the
  // number must neither turn the line nor count as a point.
  Type("45");
  ExpectScene({{TObjectKind::OpenLine, {kA, kB}}});
  Type("0/1000/0");  // a point is the second point
  ASSERT_TRUE(Tool<TRotateTool>()->SecondPicked());
  // The start direction is +y and not the x axis. The same click in the two-point method would be
  // a half turn.
  Click(200, 300);  // from +y round to -x: a quarter turn
  ExpectScene({{TObjectKind::OpenLine, {{0, 1, 0}, {0, 2, 0}}}});
}

TEST_F(TransformGestureTest, TwoPointScaleWithThePointerAMetreAwayDoubles) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  const TScene before = Scene();
  root.Work().SetMode(mode::Scale);
  Click(400, 300);
  // 200 pixels from the pivot is one metre, which reads as a factor of 2.
  MoveTo(600, 300);
  EXPECT_NEAR(Tool<TScaleTool>()->ScaleFactor(), 2, 1e-6);
  Click(600, 300);
  ExpectScene({{TObjectKind::OpenLine, {{2, 0, 0}, {4, 0, 0}}}});
  ExpectUndoRedo(before, Scene());
}

TEST_F(TransformGestureTest, ScaleFollowsTheTracersAxis) {
  TLineGL* line = AddLine({{1, 1, 0}, {2, 2, 0}});
  Select({line});
  const TScene before = Scene();
  root.OwnTracer().ToggleOrtho();  // F8: the pointer keeps to an axis through the pivot
  root.Work().SetMode(mode::Scale);
  Click(400, 300);
  // Two pixels off the horizontal, which is 0.01 m; the tracer pulls the pointer onto the first
  // axis, so the factor is 2 and not slightly more.
  MoveTo(600, 302);
  EXPECT_EQ(root.OwnTracer().Axis(), tracer::AxisFirst);
  Click(600, 302);
  // Switched back before the comparison, so undo and redo run with the tracer as it was at the
  // start.
  root.OwnTracer().ToggleOrtho();
  // Only x is doubled: (2, 2) becomes (4, 2). Held to an axis, the scale acts along that axis
  // alone.
  ExpectScene({{TObjectKind::OpenLine, {{2, 1, 0}, {4, 2, 0}}}});
  ExpectUndoRedo(before, Scene());
}

TEST_F(TransformGestureTest, RotateWithCopiesTurnsEachOneStepFurther) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  const TScene before = Scene();
  root.Work().SetMode(mode::Rotate);
  Tool<TRotateTool>()->SetCopyCount(3);
  Click(400, 300);
  // The typed angle is the step between copies, not the total: they land at 90, 180 and 270
  // degrees, and the original stays.
  Type("90");
  ExpectScene({{TObjectKind::OpenLine, {kA, kB}},
               {TObjectKind::OpenLine, {{0, 1, 0}, {0, 2, 0}}},
               {TObjectKind::OpenLine, {{-1, 0, 0}, {-2, 0, 0}}},
               {TObjectKind::OpenLine, {{0, -1, 0}, {0, -2, 0}}}});
  ExpectUndoRedo(before, Scene());
}

TEST_F(TransformGestureTest, MirrorWithOnePointAndEnterUsesTheLineOfSight) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  const TScene before = Scene();
  root.Work().SetMode(mode::Mirror);
  Click(400, 300);
  MoveTo(400, 200);
  Type("");
  // The plane through the origin, the pointer at +y and the view direction is x = 0.
  ExpectScene({{TObjectKind::OpenLine, {{-1, 0, 0}, {-2, 0, 0}}}});
  EXPECT_EQ(Tool<TMirrorTool>()->MirrorCount(), 0);
  ExpectUndoRedo(before, Scene());
}

TEST_F(TransformGestureTest, MirrorThroughTwoPointsAndThePointer) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  root.Work().SetMode(mode::Mirror);
  Click(400, 300);
  Click(400, 200);
  // A third click in this view would lie at z = 0 with the other two, and mirroring in that plane
  // would leave the line where it is. Typing a point one metre up makes the plane stand upright.
  Type("0/0/1000");  // the third point: the plane x = 0 again, now by three points
  ExpectScene({{TObjectKind::OpenLine, {{-1, 0, 0}, {-2, 0, 0}}}});
}

// Move, two-point rotate and scale read typed text as an expression before trying a point, so
// "500/200/100" was taken as 500 / 200 / 100 = 0.025.
TEST_F(TransformGestureTest, TextWithSlashesAndTwoNumbersIsAPoint) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  root.Work().SetMode(mode::Move);
  Click(600, 300);  // base on the line's first end
  MoveTo(700, 300);
  // The typed point is where the base goes, not an offset from it: the base (1, 0, 0) goes to
  // (0.5, 0.2, 0.1), a shift of (-0.5, 0.2, 0.1), and the second end follows to (1.5, 0.2, 0.1).
  // The pointer has no say.
  Type("500/200/100");
  ExpectScene({{TObjectKind::OpenLine, {{0.5f, 0.2f, 0.1f}, {1.5f, 0.2f, 0.1f}}}});

  // The line is still selected after the move, so the scaling below starts from its moved points.
  root.Work().SetMode(mode::Scale);
  Click(400, 300);   // pivot at the origin
  Type("1000/0/0");  // the pointer a metre from the pivot: factor 2
  ExpectScene({{TObjectKind::OpenLine, {{1, 0.4f, 0.2f}, {3, 0.4f, 0.2f}}}});
}

TEST_F(TransformGestureTest, ReadTransformTextTellsPointsFromNumbers) {
  struct Case {
    const char* text;
    std::optional<float> number;
    std::optional<TVec3f> point;
  };
  const Case cases[] = {
      {"500/200/100", {}, TVec3f{500, 200, 100}},
      {"500/200", {}, TVec3f{500, 200, 0}},
      {"100/abc/200", {}, TVec3f{100, 200, 0}},
      {"500/2", {}, TVec3f{500, 2, 0}},
      {"1000/4", {}, TVec3f{1000, 4, 0}},
      {"10*3", 30.0f, {}},
      {"90", 90.0f, {}},
      {"-45", -45.0f, {}},
      {"x", {}, TVec3f{1, 0, 0}},
      {"abc", {}, {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TTypedTransform typed = ReadTransformText(c.text);
    EXPECT_EQ(typed.number, c.number);
    EXPECT_EQ(typed.point.has_value(), c.point.has_value());
    if (typed.point && c.point) {
      EXPECT_EQ(*typed.point, *c.point);
    }
  }
}

// Degenerate input never produces a matrix: the one before stays, and so does Moved.
TEST_F(TransformGestureTest, DegenerateInputKeepsTheMatrix) {
  struct Case {
    const char* what;
    int mode;
    std::function<void(TransformGestureTest&)> setUp;  // picks the points, leaves a matrix
    std::pair<int, int> degenerate;                    // the pointer that gives no matrix
    bool movesElsewhere;                               // a pointer away from the points gives one
  };
  const Case cases[] = {
      {"rotate: pointer on the pivot",
       mode::Rotate,
       [](TransformGestureTest& t) { t.Click(400, 300); },
       {400, 300},
       true},
      {"scale: factor 0, pointer on the pivot",
       mode::Scale,
       [](TransformGestureTest& t) { t.Click(400, 300); },
       {400, 300},
       true},
      {"scale: second point on the pivot",
       mode::Scale,
       [](TransformGestureTest& t) {
         // Both points fall on the pivot, so the reference length is 0 and no pointer position can
         // give a factor. This is the one case where even the move elsewhere makes no matrix.
         SetScaleMethod(kThreePointMethod);
         t.Click(400, 300);
         t.Click(400, 300);
       },
       {500, 300},
       false},
      {"mirror: pointer on the picked point",
       mode::Mirror,
       [](TransformGestureTest& t) { t.Click(400, 300); },
       {400, 300},
       true},
      {"mirror: pointer on the second point",
       mode::Mirror,
       [](TransformGestureTest& t) {
         // The pointer on the second point leaves only two distinct points, through which no
         // single plane is fixed.
         t.Click(400, 300);
         t.Click(400, 200);
       },
       {400, 200},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.Work().SetMode(0);
    root.Clear();
    // An earlier round may have switched to three points; this has to be undone before the next
    // tool starts.
    SetScaleMethod(kTwoPointMethod);
    TLineGL* line = AddLine({kA, kB});
    Select({line});
    root.Work().SetMode(c.mode);
    c.setUp(*this);
    auto* tool = Tool<TPointTransformTool>();
    ASSERT_NE(tool, nullptr);
    // A pointer elsewhere first, when that gives a matrix at all.
    MoveTo(300, 150);
    // A copy, so the comparison after the degenerate move is against the values and not against
    // the tool's own matrix.
    const TMat4f matrix = tool->TransformMatrix();
    const bool moved = tool->Moved();
    EXPECT_EQ(moved, c.movesElsewhere);
    MoveTo(c.degenerate.first, c.degenerate.second);
    EXPECT_EQ(tool->TransformMatrix(), matrix);
    EXPECT_EQ(tool->Moved(), moved);
    // Needed beside the comparison above, because an infinity already present in both matrices
    // would compare equal.
    for (const auto& row : tool->TransformMatrix().m)
      for (const float v : row) EXPECT_TRUE(std::isfinite(v));
  }
  // A typed factor of 0 changes nothing.
  root.Work().SetMode(0);
  root.Clear();
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  root.Work().SetMode(mode::Scale);
  Click(400, 300);
  // Taken literally, 0 would collapse the line onto the pivot, and no later scaling could open it
  // again.
  Type("0");
  ExpectScene({{TObjectKind::OpenLine, {kA, kB}}});
}

// Rounding put the dot product of two parallel unit directions just above 1, and the arc cosine
// of that is NaN.
TEST_F(TransformGestureTest, ParallelDirectionsGiveAZeroAngle) {
  const TVec3f axis{0, 0, 1};
  for (const TVec3f d : {TVec3f{1, 1, 0}, TVec3f{0.1f, 0.7f, 0}, TVec3f{3, -7, 0}, TVec3f{1e-3f, 1, 0}}) {
    const std::optional<double> angle = AngleInPlaneAbout(axis, d, d * 3.0f);
    ASSERT_TRUE(angle.has_value());
    EXPECT_TRUE(std::isfinite(*angle));
    // The arc cosine is steep near 1: an error of 1e-7 in the dot product already gives an angle
    // of about 4.5e-4, so a tighter bound would fail on rounding alone.
    EXPECT_NEAR(*angle, 0, 1e-3);
    const std::optional<double> opposite = AngleInPlaneAbout(axis, d, -d);
    ASSERT_TRUE(opposite.has_value());
    // A half turn may come out with either sign, hence the absolute value.
    EXPECT_NEAR(std::fabs(*opposite), kPi, 1e-3);
  }
  // A direction along the axis has no part in the plane across it, so there is no angle to give
  // and the result is empty, not 0.
  EXPECT_FALSE(AngleInPlaneAbout(axis, {0, 0, 1}, {1, 0, 0}).has_value());
}

TEST_F(TransformGestureTest, EscapeStepsBackOnePointAtATime) {
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  SetRotateMethod(kThreePointMethod);
  root.Work().SetMode(mode::Rotate);
  Click(400, 300);
  Click(500, 300);
  // This pointer is good for the first three cancels, which leave the tool running; it is not used
  // after the fourth.
  auto* tool = Tool<TRotateTool>();
  ASSERT_TRUE(tool->SecondPicked());
  root.Work().CancelTool();
  EXPECT_FALSE(tool->SecondPicked());
  EXPECT_TRUE(tool->PivotPicked());
  root.Work().CancelTool();
  EXPECT_FALSE(tool->PivotPicked());
  // The tracer's reference goes with the pivot, or later points would still be traced from a place
  // no longer picked.
  EXPECT_FALSE(root.OwnTracer().Reference().has_value());
  root.Work().CancelTool();  // the selection goes
  EXPECT_TRUE(root.SelectManager().PrimarySelected().empty());
  root.Work().CancelTool();  // then the tool
  EXPECT_EQ(root.Work().Mode(), mode::Selection);
}

TEST_F(TransformGestureTest, StatusPromptsFollowThePoints) {
  root.Work().SetMode(mode::Move);
  std::string text;
  root.Tool()->GetTitle(text);
  // GetTitle hands back GBK bytes, so the expected literals are converted before comparing.
  EXPECT_EQ(text, Gbk("<无选择>"));
  TLineGL* line = AddLine({kA, kB});
  Select({line});
  MoveTo(400, 300);
  root.Tool()->GetTitle(text);
  EXPECT_EQ(text, Gbk("基点<坐标:0/0/0>"));
  Click(400, 300);
  MoveTo(500, 300);
  root.Tool()->GetTitle(text);
  // Scene units are metres and the prompt shows millimetres: 100 pixels right of the origin is 0.5
  // m, printed as 500.
  EXPECT_EQ(text, Gbk("下一点<基点:0/0/0><坐标:500/0/0>"));

  // Leaves the move with its base point picked. The mirror must start at its first point, with the
  // selection still in place.
  root.Work().SetMode(mode::Mirror);
  MoveTo(400, 300);
  Click(400, 300);
  root.Tool()->GetTitle(text);
  EXPECT_EQ(text, Gbk("镜像面第二点<第一点:0/0/0><坐标:0/0/0><[Enter]确定>"));
}

}  // namespace
