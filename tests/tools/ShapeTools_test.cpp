// The rectangle and circle tools as a user meets them: clicks at the fake tracer's point (one
// pixel is one metre there), typed points, locked sizes, Esc, and the option bar's view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "scene/CircleGL.h"
#include "scene/LinesGL.h"
#include "scene/PointsGl.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"
#include "tools/CircleTool.h"
#include "tools/RectTool.h"
#include "tools/ShapeToolSupport.h"
#include "tools/ToolRegistry.h"

using namespace homara;
using namespace homara::test;

namespace {

// Compares by component with an absolute tolerance of 1e-5, a hundredth of a millimetre. The
// checks are not fatal, so a loop over corners reports each wrong one, told apart by the text in
// what.
void ExpectNear(const TVec3f& got, const TVec3f& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// Drives the tools through the same dispatch a user's input takes. The options are shared by the
// whole process, so they are put back to defaults on both sides of a test. The document is a
// member and so exists before the constructor's body runs; the tools are registered there, before
// a test enters a drawing mode.
class ShapeToolTest : public ::testing::Test {
 protected:
  ShapeToolTest() {
    OptionsRecord().SetDefaultOptions();
    RegisterTools();
  }
  // Without this, a lock or method set by one test would still be in force for whatever test runs
  // next in the process. The document is destroyed after this body, so it is still alive here.
  ~ShapeToolTest() override { OptionsRecord().SetDefaultOptions(); }

  void Feed(const TInputEvent& e) { doc.root.Work().Dispatch(e); }
  void Move(int x, int y) { Feed(Event(input::Move, x, y)); }
  // The move comes first, so the tool has followed the pointer to the place before the press
  // arrives there.
  void Click(int x, int y) {
    Move(x, y);
    Feed(Event(input::Press, x, y, input::LeftButton));
    Feed(Event(input::Release, x, y));
  }
  // Typed numbers are millimetres while the scene is in metres: "1000/0" means the point (1, 0,
  // 0).
  void Type(const std::string& text) { Feed(Event(input::Value, 0, 0, 0, text)); }
  // Null while another tool, or none, is active, so it also serves to check which tool a mode
  // started.
  TRectTool* RectTool() { return dynamic_cast<TRectTool*>(doc.root.Tool()); }
  TCircleTool* CircleTool() { return dynamic_cast<TCircleTool*>(doc.root.Tool()); }
  // Relies on a new line being appended at the end of the container; null when there are no lines.
  TLineGL* LastLine() {
    return doc.root.Lines().Count() > 0 ? doc.root.Lines().Line(doc.root.Lines().Count() - 1) : nullptr;
  }
  // Reads the property first and changes two fields, so that the rest goes back as the tool
  // reported it. The index counts from 1, and the length is in metres although the option bar
  // shows millimetres.
  void Lock(int index, float metres) {
    TPropertyInfo info;
    doc.root.Tool()->GetProperty(index, info);
    info.Switch = true;
    info.Number = metres;
    doc.root.Tool()->SetProperty(index, info);
  }
  // For a list, choice counts from 1, one more than the stored option: choice 3 of the rectangle
  // methods stores 2. For the circle's segment count it is the number itself.
  void Choose(int index, int choice) {
    TPropertyInfo info;
    doc.root.Tool()->GetProperty(index, info);
    info.Value = choice;
    doc.root.Tool()->SetProperty(index, info);
  }

  // Its tracer is a fake whose reference and direction a test may set directly, in place of the
  // user steering it.
  TToolDocument doc;
};

// ---- rectangles ----

TEST_F(ShapeToolTest, ALockedTwoMetreByOneMetreRectangleTakesOneClick) {
  doc.root.Work().SetMode(kRectMode);
  ASSERT_NE(RectTool(), nullptr);
  Lock(6, 2.0f);  // "宽" 2000 mm
  Lock(7, 1.0f);  // "高" 1000 mm
  // With both lengths locked just the position is open, so a preview is due before any click.
  Move(3, 4);
  ASSERT_NE(RectTool()->Preview(), nullptr) << "the locked rectangle hangs at the pointer";
  Click(3, 4);
  ASSERT_EQ(doc.root.Lines().Count(), 1);
  auto* rect = dynamic_cast<TRectGL*>(LastLine());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->Kind(), TObjectKind::Rect);
  // The corners start at the clicked point and go along the height first: y runs 4 to 5, then x
  // runs 3 to 5, which leaves corner 2 opposite the click.
  const std::array<TVec3f, 4> expected{{{3, 4, 0}, {3, 5, 0}, {5, 5, 0}, {5, 4, 0}}};
  for (int i = 0; i < 4; ++i)
    ExpectNear(rect->Vertex(i)->Position(), expected[i], "corner " + std::to_string(i));
  EXPECT_FLOAT_EQ(rect->Width(), 2);
  EXPECT_FLOAT_EQ(rect->Height(), 1);
  EXPECT_EQ(doc.root.Points().Count(), 4) << "the corners joined the vertex container";
  EXPECT_EQ(RectTool()->Clicks(), 0);
  // The locks stay for the next rectangle; a second click places another one.
  EXPECT_TRUE(OptionsRecord().RectangleWidthOn());
  EXPECT_FLOAT_EQ(OptionsRecord().RectangleHeight(), 1);
  // One click is enough again, which holds only if both locks survived the first rectangle.
  Click(10, 10);
  EXPECT_EQ(doc.root.Lines().Count(), 2);
}

TEST_F(ShapeToolTest, RectangleMethodsAndLocksByHand) {
  struct TCase {
    const char* name;
    int method;           // 0 two points, 1 centre, 2 three points
    float width, height;  // locked lengths, 0 = free
    std::vector<std::array<int, 2>> clicks;
    std::array<TVec3f, 4> corners;
  };
  // Corner 0 belongs to the first click, or lies opposite the second in the centre method. A lock
  // fixes the length but keeps the side clicked: from x 1 towards -4, width 2 ends at -1. Around
  // centre (2, 2) a height of 1 gives y 2.5 and 1.5, with 1.5 on the side of the click at -4. In
  // the three-point method the third click counts by its distance from the first side: (1, 3)
  // gives a height of 3, and its x does not matter.
  const TCase cases[] = {
      {"two points", 0, 0, 0, {{1, 1}, {4, 3}}, {{{1, 1, 0}, {1, 3, 0}, {4, 3, 0}, {4, 1, 0}}}},
      {"two points backwards", 0, 0, 0, {{4, 3}, {1, 1}}, {{{4, 3, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}}}},
      {"two points, width locked",
       0,
       2,
       0,
       {{1, 1}, {-4, 3}},
       {{{1, 1, 0}, {1, 3, 0}, {-1, 3, 0}, {-1, 1, 0}}}},
      {"centre", 1, 0, 0, {{2, 2}, {5, 4}}, {{{-1, 0, 0}, {-1, 4, 0}, {5, 4, 0}, {5, 0, 0}}}},
      {"centre, height locked",
       1,
       0,
       1,
       {{2, 2}, {5, -4}},
       {{{-1, 2.5f, 0}, {-1, 1.5f, 0}, {5, 1.5f, 0}, {5, 2.5f, 0}}}},
      {"three points", 2, 0, 0, {{0, 0}, {4, 0}, {1, 2}}, {{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}}},
      {"three points, first side locked",
       2,
       2,
       0,
       {{0, 0}, {4, 0}, {1, 3}},
       {{{0, 0, 0}, {0, 3, 0}, {2, 3, 0}, {2, 0, 0}}}},
      {"three points, other side",
       2,
       0,
       0,
       {{0, 0}, {0, 3}, {2, 1}},
       {{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}}}},
  };
  for (const TCase& c : cases) {
    // Clears the locks of the previous row before this row's are set; a free length in the table
    // is simply not set again.
    OptionsRecord().SetDefaultOptions();
    OptionsRecord().SetRectangleMethod(c.method);
    if (c.width > 0) OptionsRecord().SetRectangleWidthOn(true), OptionsRecord().SetRectangleWidth(c.width);
    if (c.height > 0)
      OptionsRecord().SetRectangleHeightOn(true), OptionsRecord().SetRectangleHeight(c.height);
    doc.root.Work().SetMode(kRectMode);
    // Rectangles of earlier rows stay in the document, so the count is taken relative to this.
    const int before = doc.root.Lines().Count();
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      EXPECT_EQ(doc.root.Lines().Count(), before) << c.name << ": nothing before the last click";
      Click(c.clicks[i][0], c.clicks[i][1]);
    }
    ASSERT_EQ(doc.root.Lines().Count(), before + 1) << c.name;
    const TLineGL* rect = LastLine();
    for (int i = 0; i < 4; ++i)
      ExpectNear(rect->Vertex(i)->Position(), c.corners[i],
                 std::string(c.name) + " corner " + std::to_string(i));
    EXPECT_FALSE(doc.tracer.reference) << c.name << ": the reference goes with the gesture";
    // Leaves the tool, so that the next row enters the rectangle mode anew with its own options.
    doc.root.Work().SetMode(mode::Selection);
  }
}

TEST_F(ShapeToolTest, TypedCornersMakeARectangle) {
  doc.root.Work().SetMode(kRectMode);
  Type("0/0");
  EXPECT_EQ(RectTool()->Clicks(), 1);
  ASSERT_TRUE(doc.tracer.reference);
  // A distance runs from the reference along the tracer's direction.
  doc.tracer.direction = Normalize(TVec3f{2, 1, 0});
  // 2236.068 mm is the square root of 5 in metres. Along (2, 1) normalized it ends at (2, 1),
  // hence width 2 and height 1; the typed value is rounded, so the tolerance below is wider.
  Type("2236.068");
  ASSERT_EQ(doc.root.Lines().Count(), 1);
  const auto* rect = static_cast<const TRectGL*>(LastLine());
  EXPECT_NEAR(rect->Width(), 2, 1e-4f);
  EXPECT_NEAR(rect->Height(), 1, 1e-4f);
  Type("abc");  // ignored
  EXPECT_EQ(RectTool()->Clicks(), 0);
  Type("-1000/0/0");
  Type("1000/500/0");
  ASSERT_EQ(doc.root.Lines().Count(), 2);
  // Vertex 2 lies opposite the first corner, so it is the second typed point: 1000/500/0 mm is (1,
  // 0.5, 0).
  ExpectNear(LastLine()->Vertex(2)->Position(), {1, 0.5f, 0}, "typed corner");
}

TEST_F(ShapeToolTest, EscapeAbandonsTheRectangleThenClearsTheReferenceThenEnds) {
  doc.root.Work().SetMode(kRectMode);
  Click(1, 1);
  Move(3, 3);
  ASSERT_NE(RectTool()->Preview(), nullptr);
  // A reference moved away from the first point adds a stage, so four Escs are needed: restore the
  // reference, abandon the rectangle, clear the reference, leave the tool.
  doc.tracer.reference = TVec3f{9, 9, 0};
  doc.root.Work().CancelTool();  // the reference returns to the first point
  ExpectNear(*doc.tracer.reference, {1, 1, 0}, "reference");
  EXPECT_EQ(RectTool()->Clicks(), 1);
  doc.root.Work().CancelTool();  // the rectangle is abandoned
  EXPECT_EQ(RectTool()->Clicks(), 0);
  EXPECT_EQ(RectTool()->Preview(), nullptr);
  EXPECT_EQ(doc.root.Lines().Count(), 0);
  // Abandoning the rectangle left the reference standing, and this press removes it.
  doc.root.Work().CancelTool();
  EXPECT_FALSE(doc.tracer.reference);
  doc.root.Work().CancelTool();
  EXPECT_EQ(doc.root.Work().Mode(), mode::Selection);
}

TEST_F(ShapeToolTest, RectangleOptionBarAndPrompt) {
  doc.root.Work().SetMode(kRectMode);
  TRectTool* tool = RectTool();
  ASSERT_EQ(tool->PropertyCount(), 7);
  const char* captions[] = {"方法", "运算", "", "", "", "宽", "高"};
  // Properties count from 1, the array from 0. The blank captions of 3 to 5 are fillers and are
  // not compared.
  for (int i : {1, 2, 6, 7}) {
    TPropertyInfo info;
    tool->GetProperty(i, info);
    EXPECT_EQ(info.Caption, Gbk(captions[i - 1])) << i;
  }
  std::string text;
  tool->GetChoices(1, text);
  // Choices are separated by a zero character with none after the last, so the comparison must be
  // between whole strings and not C strings.
  EXPECT_EQ(text, Gbk("两点") + '\0' + Gbk("中心") + '\0' + Gbk("三点"));
  tool->GetChoices(2, text);
  EXPECT_EQ(text,
            Gbk("无") + '\0' + Gbk("并集") + '\0' + Gbk("差集") + '\0' + Gbk("交集") + '\0' + Gbk("切割"));
  Choose(1, 3);
  EXPECT_EQ(OptionsRecord().RectangleMethod(), 2);
  Choose(2, 2);
  EXPECT_EQ(OptionsRecord().RectangleBoolean(), 1);
  // Back to the first choice, no boolean operation, so the clicks below draw a plain rectangle.
  Choose(2, 1);

  // Switching a lock on without a length gives 1 mm; an unlocked length is dropped on finishing.
  TPropertyInfo lock;
  tool->GetProperty(6, lock);
  EXPECT_EQ(lock.Kind, TPropertyKind::SwitchLength);
  lock.Switch = true;
  lock.Number = 0;
  tool->SetProperty(6, lock);
  EXPECT_FLOAT_EQ(OptionsRecord().RectangleWidth(), 0.001f);
  // A length whose switch is off: finishing the rectangle has to reset it to 0, checked at the
  // end.
  OptionsRecord().SetRectangleHeight(5);

  // rfind with position 0 matches only at the start, so these checks ask for a prefix and leave
  // the rest of the prompt open.
  tool->GetStatus(text);
  EXPECT_EQ(text.rfind(Gbk("第一点"), 0), 0u) << text;
  Click(1, 2);
  tool->GetStatus(text);
  EXPECT_EQ(text.rfind(Gbk("第二点"), 0), 0u);
  // The prompt gives the first point in millimetres: the click at (1, 2) reads 1000/2000/0.
  EXPECT_NE(text.find(Gbk("<第一点:1000/2000/0>")), std::string::npos);
  // Two more clicks are needed because the three-point method chosen above is still in force.
  Click(4, 2);
  Click(4, 4);
  EXPECT_EQ(doc.root.Lines().Count(), 1);
  EXPECT_FLOAT_EQ(OptionsRecord().RectangleHeight(), 0);
}

// ---- circles ----

TEST_F(ShapeToolTest, ACircleOfTwentyFourSegmentsByCentreAndRadius) {
  doc.root.Work().SetMode(kCircleMode);
  ASSERT_NE(CircleTool(), nullptr);
  Click(0, 0);
  ExpectNear(*doc.tracer.reference, {0, 0, 0}, "the centre is the reference");
  Move(2, 0);
  ASSERT_NE(CircleTool()->Preview(), nullptr);
  // 24 is the segment count of the default options, which the fixture has just restored.
  EXPECT_EQ(CircleTool()->Preview()->VertexCount(), 24);
  Click(2, 0);
  ASSERT_EQ(doc.root.Lines().Count(), 1);
  auto* circle = dynamic_cast<TCircleGL*>(LastLine());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Segments(), 24);
  ASSERT_EQ(circle->VertexCount(), 24);
  EXPECT_EQ(doc.root.Points().Count(), 24);
  ExpectNear(circle->Center(), {0, 0, 0}, "centre");
  EXPECT_NEAR(circle->Radius(), 2, 1e-5f);
  ExpectNear(circle->Vertex(0)->Position(), {2, 0, 0}, "vertex 0");
  // Vertex 0 sits where the rim was clicked and the others follow counter-clockwise in steps of
  // 360 / 24 = 15 degrees, so the sixth after it is at 90 degrees.
  ExpectNear(circle->Vertex(6)->Position(), {0, 2, 0}, "vertex 6 a quarter round");
  EXPECT_FALSE(doc.tracer.reference);
}

TEST_F(ShapeToolTest, CircleMethodsByHand) {
  struct TCase {
    const char* name;
    int method;
    float radius;  // locked, 0 = free
    std::vector<std::array<int, 2>> clicks;
    TVec3f center;
    float expectedRadius;
    TVec3f vertex0;
  };
  // A zero radius becomes 1 mm towards +x, hence vertex 0 at 1.001. In the diameter method vertex
  // 0 is the first click and the centre lies towards the second: (0, 0) to (4, 0) gives centre (2,
  // 0), while a locked radius of 1 towards (0, 7) puts it at (0, 1).
  const TCase cases[] = {
      {"two clicks on one point", 0, 0, {{1, 1}, {1, 1}}, {1, 1, 0}, 0.001f, {1.001f, 1, 0}},
      {"locked radius, one click", 0, 1, {{5, 5}}, {5, 5, 0}, 1, {6, 5, 0}},
      {"diameter", 1, 0, {{0, 0}, {4, 0}}, {2, 0, 0}, 2, {0, 0, 0}},
      {"diameter, radius locked", 1, 1, {{0, 0}, {0, 7}}, {0, 1, 0}, 1, {0, 0, 0}},
      {"three points", 2, 0, {{1, 0}, {0, 1}, {-1, 0}}, {0, 0, 0}, 1, {1, 0, 0}},
      {"three points, same point twice", 2, 0, {{1, 1}, {1, 1}, {1, 1}, {3, 1}, {3, 1}}, {0, 0, 0}, 0, {}},
  };
  for (const TCase& c : cases) {
    OptionsRecord().SetDefaultOptions();
    OptionsRecord().SetCircleMethod(c.method);
    if (c.radius > 0) OptionsRecord().SetCircleRadiusOn(true), OptionsRecord().SetCircleRadius(c.radius);
    doc.root.Work().SetMode(kCircleMode);
    const int before = doc.root.Lines().Count();
    for (const auto& click : c.clicks) Click(click[0], click[1]);
    // An expected radius of 0 marks the row that must not produce a circle.
    if (c.expectedRadius == 0) {
      // Points in a row have no circle: the third click waits for one that makes one.
      EXPECT_EQ(doc.root.Lines().Count(), before) << c.name;
      // Five clicks were fed, yet the count stays at 2: the first two coincide, so no third point
      // can settle a circle.
      EXPECT_EQ(CircleTool()->Clicks(), 2) << c.name;
      doc.root.Work().SetMode(mode::Selection);
      continue;
    }
    ASSERT_EQ(doc.root.Lines().Count(), before + 1) << c.name;
    const auto* circle = static_cast<const TCircleGL*>(LastLine());
    ExpectNear(circle->Center(), c.center, std::string(c.name) + " centre");
    EXPECT_NEAR(circle->Radius(), c.expectedRadius, 1e-5f) << c.name;
    ExpectNear(circle->Vertex(0)->Position(), c.vertex0, std::string(c.name) + " vertex 0");
    // Vertex 0 alone would not show a wrong centre or a distorted ring, so the distance is checked
    // all round.
    for (int i = 0; i < circle->VertexCount(); ++i)
      EXPECT_NEAR(Distance(circle->Vertex(i)->Position(), circle->Center()), c.expectedRadius, 1e-5f)
          << c.name;
    doc.root.Work().SetMode(mode::Selection);
  }
}

TEST_F(ShapeToolTest, TypedCentreAndRadiusAndTheSegmentCount) {
  doc.root.Work().SetMode(kCircleMode);
  TCircleTool* tool = CircleTool();
  Choose(6, 40);
  EXPECT_EQ(OptionsRecord().CircleSegments(), 36) << "clamped to 36";
  Choose(6, 8);
  Type("1000/0");
  doc.tracer.direction = {0, 1, 0};
  // The pointer sets the preview but not the result: the typed 500 runs from the centre along the
  // tracer's direction (0, 1, 0), which puts vertex 0 at (1, 0.5, 0) and not at a radius of 3.
  Move(1, 3);
  EXPECT_EQ(tool->Preview()->VertexCount(), 8);
  Type("500");
  ASSERT_EQ(doc.root.Lines().Count(), 1);
  const auto* circle = static_cast<const TCircleGL*>(LastLine());
  EXPECT_EQ(circle->Segments(), 8);
  ExpectNear(circle->Center(), {1, 0, 0}, "typed centre");
  EXPECT_NEAR(circle->Radius(), 0.5f, 1e-5f);
  ExpectNear(circle->Vertex(0)->Position(), {1, 0.5f, 0}, "typed radius point");

  TPropertyInfo radius;
  tool->GetProperty(7, radius);
  EXPECT_EQ(radius.Kind, TPropertyKind::SwitchLength);
  EXPECT_EQ(radius.Caption, Gbk("半径"));
  std::string text;
  tool->GetChoices(1, text);
  // The order differs from the rectangle's: here centre comes first, matching method 0, and two
  // points is method 1, the diameter.
  EXPECT_EQ(text, Gbk("中心") + '\0' + Gbk("两点") + '\0' + Gbk("三点"));
  Click(2, 2);
  tool->GetStatus(text);
  EXPECT_EQ(text.rfind(Gbk("第二点"), 0), 0u);
  EXPECT_NE(text.find(Gbk("<圆心:2000/2000/0>")), std::string::npos) << text;
}

TEST_F(ShapeToolTest, SwitchingToolsMidGestureLeavesNothingBehind) {
  // The previews belong to no container: the tools free them and their vertices themselves.
  doc.root.Work().SetMode(kCircleMode);
  Click(0, 0);
  Move(3, 0);
  // Switched with one click made and a preview showing, the state in which a tool holds the most
  // to give up.
  doc.root.Work().SetMode(kRectMode);
  Click(0, 0);
  Move(3, 3);
  doc.root.Work().SetMode(mode::Selection);
  // Zero points as well as zero lines: neither the first clicks nor the vertices of the previews
  // may have entered the document.
  EXPECT_EQ(doc.root.Lines().Count(), 0);
  EXPECT_EQ(doc.root.Points().Count(), 0);
}

TEST_F(ShapeToolTest, EachFinishedShapeIsOneUndoStep) {
  // The previews live outside the document: only finishing records anything, once per shape.
  doc.root.Work().SetMode(kRectMode);
  Click(0, 0);
  // Closing a step after the first click too would split the shape in two if that click recorded
  // anything; the undo counts below would then be off.
  doc.root.Recycle().CloseStep();
  Click(2, 1);
  doc.root.Recycle().CloseStep();
  doc.root.Work().SetMode(kCircleMode);
  Click(5, 5);
  doc.root.Recycle().CloseStep();
  Click(6, 5);
  doc.root.Recycle().CloseStep();
  ASSERT_EQ(doc.root.Lines().Count(), 2);
  EXPECT_EQ(doc.root.Points().Count(), 4 + 24);

  // One undo must take the circle's line and its 24 vertices together, leaving the rectangle's
  // four corners.
  doc.root.Undo();  // the circle
  ASSERT_EQ(doc.root.Lines().Count(), 1);
  EXPECT_EQ(doc.root.Points().Count(), 4);
  doc.root.Undo();  // the rectangle
  EXPECT_EQ(doc.root.Lines().Count(), 0);
  EXPECT_EQ(doc.root.Points().Count(), 0);
  // Redo goes in the order of drawing, rectangle then circle, so the circle is the last line
  // again.
  doc.root.Redo();
  doc.root.Redo();
  ASSERT_EQ(doc.root.Lines().Count(), 2);
  EXPECT_EQ(doc.root.Points().Count(), 28);
  // The restored object must still be a circle, with its segments and centre, and not a plain
  // closed line of 24 vertices.
  const auto* circle = dynamic_cast<const TCircleGL*>(LastLine());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Segments(), 24);
  ExpectNear(circle->Center(), {5, 5, 0}, "centre after redo");
  // The tool is not disturbed: the next circle starts afresh.
  EXPECT_EQ(CircleTool()->Clicks(), 0);
}

}  // namespace
