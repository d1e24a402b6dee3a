// The drawing tools' "运算" step as a user meets it: a shape drawn while closed lines are selected
// unites with, is subtracted from or cuts them, in one undo step.
#include <gtest/gtest.h>

#include <cmath>

#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "editing/SelectManager.h"
#include "foundation/OptionsRecord.h"
#include "geometry/FaceBuilder.h"
#include "scene/LinesGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"
#include "tools/RectTool.h"
#include "tools/ToolRegistry.h"

using namespace homara;
using namespace homara::test;

namespace {

// Drives the drawing tools through dispatched input events on a document of its own and checks the
// lines, faces and areas that result. The tests share a pattern: draw a shape, select it, choose
// an operation, then draw a second shape over it. One pixel is one model unit, so expected areas
// follow directly from the click coordinates.
class DrawBooleanTest : public ::testing::Test {
 protected:
  // The chosen operation is stored in the shared options record, so defaults are restored here and
  // in the destructor to keep one test's choice out of the next.
  DrawBooleanTest() {
    OptionsRecord().SetDefaultOptions();
    RegisterTools();
  }
  ~DrawBooleanTest() override { OptionsRecord().SetDefaultOptions(); }

  void Feed(const TInputEvent& e) { doc.root.Work().Dispatch(e); }
  void Click(int x, int y) {
    // The move comes first so that the pointer is already at the place when the button goes down.
    Feed(Event(input::Move, x, y));
    Feed(Event(input::Press, x, y, input::LeftButton));
    Feed(Event(input::Release, x, y));
  }
  void Choose(int index, int choice) {
    // Reads the property first and changes only its value, so the other fields go back as the tool
    // gave them. Choices count from 1.
    TPropertyInfo info;
    doc.root.Tool()->GetProperty(index, info);
    info.Value = choice;
    doc.root.Tool()->SetProperty(index, info);
  }
  // A rectangle by two corners with the rectangle tool's current operation; one undo step.
  void Rectangle(int x0, int y0, int x1, int y1) {
    Click(x0, y0);
    Click(x1, y1);
    // Closing the step only after the second click puts the shape and the operation it triggers
    // into the same undo step.
    doc.root.Recycle().CloseStep();
  }
  void SelectAll() {
    TPickList lines;
    for (int i = 0; i < doc.root.Lines().Count(); ++i) lines.push_back(doc.root.Lines().Line(i));
    doc.root.SelectManager().SelectLines(lines, false);
  }
  TLineGL* Line(int i) { return doc.root.Lines().Line(i); }

  TToolDocument doc;
};

TEST_F(DrawBooleanTest, ARectangleDrawnWithDifferenceCutsANotchInTheSelectedRectangle) {
  doc.root.Work().SetMode(kRectMode);
  Rectangle(0, 0, 4, 3);
  SelectAll();
  Choose(2, 3);  // "运算" "差集"
  EXPECT_EQ(OptionsRecord().RectangleBoolean(), 2) << "kept per tool in the options record";
  // The drawn rectangle overlaps the selected one in x 1 to 2, y 2 to 3, so the area is 12 - 1 =
  // 11. The 8 corners are the 4 old ones, the crossings (1, 3) and (2, 3), and the notch's (1, 2)
  // and (2, 2).
  Rectangle(1, 2, 2, 5);
  ASSERT_EQ(doc.root.Lines().Count(), 1) << "the drawn rectangle is used up";
  TLineGL* notched = Line(0);
  EXPECT_EQ(notched->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(notched->VertexCount(), 8);
  EXPECT_NEAR(std::fabs(notched->Area()), 11, 1e-4);
  EXPECT_EQ(doc.root.Points().Count(), 8) << "the crossing vertices joined the document, the rest left";
  EXPECT_EQ(doc.root.SelectManager().PrimarySelected().size(), 1u);

  doc.root.Undo();  // the whole operation is one step
  ASSERT_EQ(doc.root.Lines().Count(), 1);
  EXPECT_EQ(Line(0)->Kind(), TObjectKind::Rect);
  EXPECT_NEAR(std::fabs(Line(0)->Area()), 12, 1e-4);
  EXPECT_EQ(doc.root.Points().Count(), 4);
  doc.root.Redo();
  ASSERT_EQ(doc.root.Lines().Count(), 1);
  EXPECT_EQ(Line(0)->VertexCount(), 8);
  EXPECT_NEAR(std::fabs(Line(0)->Area()), 11, 1e-4);
}

// "切割" with a face selected: the rectangle drawn on it becomes its hole and a face of its own,
// in one undo step.
TEST_F(DrawBooleanTest, ARectangleDrawnWithCutOnASelectedFaceBecomesAHoleAndAFace) {
  doc.root.Work().SetMode(kRectMode);
  Rectangle(0, 0, 6, 6);
  ASSERT_NE(CreateFaceFromLine(doc.root.Meshes(), Line(0), false, 1e-4f), nullptr);
  // Gives the face a step of its own, so the undo below takes back the cut and leaves the face.
  doc.root.Recycle().CloseStep();
  doc.root.SelectManager().SelectLines({doc.root.Meshes().Face(0)}, false);
  Choose(2, 5);  // "运算" "切割"
  Rectangle(2, 2, 4, 4);
  ASSERT_EQ(doc.root.Lines().Count(), 2);
  ASSERT_EQ(doc.root.Meshes().Count(), 2);
  const TMeshGL* outer = doc.root.Meshes().Face(0);
  const TMeshGL* inner = doc.root.Meshes().Face(1);
  EXPECT_EQ(outer->LineCount(), 2);
  // The hole takes 2 x 2 from 6 x 6: 36 - 4 = 32.
  EXPECT_NEAR(outer->Area(), 32, 1e-3);
  // A polygon with holes splits into n - 2 + 2h triangles: here 8 vertices and 1 hole.
  EXPECT_EQ(outer->TriangleCount(), 8 - 2 + 2 * 1);
  EXPECT_EQ(inner->LineCount(), 1);
  // The new face is bounded by the drawn line itself, not by a copy.
  EXPECT_EQ(inner->Lines()[0], Line(1));
  EXPECT_NEAR(inner->Area(), 4, 1e-3);

  doc.root.Undo();
  ASSERT_EQ(doc.root.Lines().Count(), 1);
  ASSERT_EQ(doc.root.Meshes().Count(), 1);
  EXPECT_NEAR(doc.root.Meshes().Face(0)->Area(), 36, 1e-3);
  doc.root.Redo();
  ASSERT_EQ(doc.root.Meshes().Count(), 2);
  EXPECT_NEAR(doc.root.Meshes().Face(0)->Area(), 32, 1e-3);
  EXPECT_NEAR(doc.root.Meshes().Face(1)->Area(), 4, 1e-3);
}

// A shape drawn with "切割" off the selected face, or across its edge, cuts nothing.
TEST_F(DrawBooleanTest, AShapeNotInsideTheSelectedFaceLeavesItWhole) {
  doc.root.Work().SetMode(kRectMode);
  Rectangle(0, 0, 6, 6);
  ASSERT_NE(CreateFaceFromLine(doc.root.Meshes(), Line(0), false, 1e-4f), nullptr);
  doc.root.Recycle().CloseStep();
  doc.root.SelectManager().SelectLines({doc.root.Meshes().Face(0)}, false);
  Choose(2, 5);
  // This one lies wholly outside the face; the next shares only the corner square from (5, 5) to
  // (6, 6) with it.
  Rectangle(8, 8, 9, 9);
  Rectangle(5, 5, 7, 7);
  EXPECT_EQ(doc.root.Meshes().Count(), 1);
  EXPECT_EQ(doc.root.Meshes().Face(0)->LineCount(), 1);
  EXPECT_NEAR(doc.root.Meshes().Face(0)->Area(), 36, 1e-3);
}

TEST_F(DrawBooleanTest, UnionAndIntersectionReplaceEverySelectedLine) {
  struct Case {
    int choice;
    int corners;
    double area;
  };
  // The overlap is the unit square from (3, 2) to (4, 3). The union has 3 corners of each
  // rectangle plus 2 crossings, 8 in all, and area 12 + 9 - 1 = 20; the intersection is the square
  // itself.
  for (const Case& c : {Case{2, 8, 12 + 9 - 1}, Case{4, 4, 1}}) {
    SCOPED_TRACE(c.choice);
    doc.root.Work().SetMode(kRectMode);
    // Back to no operation, because the previous case's choice is still in the options record.
    Choose(2, 1);
    Rectangle(0, 0, 4, 3);
    SelectAll();
    Choose(2, c.choice);
    Rectangle(3, 2, 6, 5);
    ASSERT_EQ(doc.root.Lines().Count(), 1);
    EXPECT_EQ(Line(0)->VertexCount(), c.corners);
    EXPECT_NEAR(std::fabs(Line(0)->Area()), c.area, 1e-4);
    // The first undo takes back the operation, the second the first rectangle, so the next case
    // starts from an empty document.
    doc.root.Undo();
    doc.root.Undo();
    EXPECT_EQ(doc.root.Lines().Count(), 0);
  }
}

TEST_F(DrawBooleanTest, AShapeThatMissesTheSelectionStaysAsDrawn) {
  doc.root.Work().SetMode(kRectMode);
  Rectangle(0, 0, 4, 3);
  SelectAll();
  Choose(2, 3);
  // The two rectangles share no area, so the difference takes nothing away and both lines remain.
  Rectangle(10, 10, 12, 12);
  ASSERT_EQ(doc.root.Lines().Count(), 2);
  EXPECT_NEAR(std::fabs(Line(0)->Area()), 12, 1e-4);
}

TEST_F(DrawBooleanTest, AnOpenLineDrawnWithCutSplitsTheSelectedRectangle) {
  doc.root.Work().SetMode(kRectMode);
  Rectangle(0, 0, 4, 3);
  SelectAll();
  // The selection has to survive this tool change, since the cut applies to the selected
  // rectangle.
  doc.root.Work().SetMode(mode::Line);
  Choose(3, 5);  // "运算" "切割" (line tool: 1 method, 2 connect, 3 operation)
  // The line runs past both sides of the rectangle, from x = -1 to 5 at y = 1, and parts it into 4
  // x 1 and 4 x 2.
  Click(-1, 1);
  Click(5, 1);
  Feed(Event(input::Value, 0, 0, 0, ""));  // finish the line
  ASSERT_EQ(doc.root.Lines().Count(), 2);
  // Adding absolute areas, 4 + 8 = 12, leaves open which piece comes first and which way each one
  // runs.
  EXPECT_NEAR(std::fabs(Line(0)->Area()) + std::fabs(Line(1)->Area()), 12, 1e-4);
}

}  // namespace
