// What applying a transform to the selection does to the scene: shared vertices move once,
// rectangles and circles keep their construction data, partly selected shapes keep their shape,
// and copies bring vertices of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "DocumentInvariants.h"
#include "ToolTestSupport.h"
#include "editing/RecycleManager.h"
#include "editing/SelectionClipboard.h"
#include "geometry/FaceBuilder.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"
#include "tools/TransformMath.h"

using namespace homara;
using namespace homara::test;

namespace {

bool Near(const TVec3f& a, const TVec3f& b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

// Inherits the document, so each test starts with a fresh scene, an undo depth of 10 and direct
// access to root.
class TransformApplyTest : public ::testing::Test, protected TTopViewDocument {
 protected:
  // Passing the same vertex pointer to two calls makes the lines share that vertex. The line is
  // attached once its vertices are in place.
  TLineGL* AddLine(std::initializer_list<TVertexGL*> vertices) {
    auto* line = new TLineGL(nullptr);
    for (TVertexGL* v : vertices) line->AddVertex(v);
    root.Lines().Attach(line);
    return line;
  }
  TRectGL* AddRect() {
    auto* rect = new TRectGL(nullptr);
    // Gives the corners (0,0) (0,1) (2,1) (2,0) in that order, a rectangle 2 wide and 1 high.
    rect->MakeCorners(RectCorners({0, 0, 0}, {0, 1, 0}, {2, 0, 0}), nullptr);
    root.Lines().Attach(rect);
    return rect;
  }
  TCircleGL* AddCircle() {
    auto* circle = new TCircleGL(nullptr);
    // A circle of radius 1 about the origin in the ground plane, with 12 segments. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(circle->MakePolygon({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 12, nullptr));
    root.Lines().Attach(circle);
    return circle;
  }
  // Closes the undo step, so that the set-up before it and the change after it are undone
  // separately.
  void Step() { root.Recycle().CloseStep(); }
  void ExpectSound() {
    // Reports every breach as a failure of its own and does not stop at the first.
    for (const std::string& breach : DocumentBreaches(root)) ADD_FAILURE() << breach;
  }
  TSelectManager& Selection() { return root.SelectManager(); }
};

TEST_F(TransformApplyTest, AVertexSharedByTwoSelectedLinesMovesOnce) {
  auto* shared = new TVertexGL({1, 0, 0}, nullptr);
  TLineGL* a = AddLine({new TVertexGL({0, 0, 0}, nullptr), shared});
  TLineGL* b = AddLine({shared, new TVertexGL({1, 1, 0}, nullptr)});
  Step();
  // The vertex selected beside its two lines, too.
  Selection().SelectLines({a, b, shared}, false);
  // The shared vertex is reachable three ways: through line a, through line b and by its own
  // selection. Moving it once per route would put it at z = 3 and not 1.
  Selection().ApplyTransform(TranslationMatrix({0, 0, 1}), TTransformMode::Move);
  EXPECT_TRUE(Near(shared->Position(), {1, 0, 1}));
  EXPECT_TRUE(Near(a->Vertex(0)->Position(), {0, 0, 1}));
  EXPECT_TRUE(Near(b->Vertex(1)->Position(), {1, 1, 1}));
}

// The guard against moving a vertex twice was the geometry bit of the change flags, which only a
// redraw clears: a vertex edited since the last redraw stayed where it was.
TEST_F(TransformApplyTest, AVertexEditedBeforeTheTransformStillMoves) {
  TLineGL* line = AddLine({new TVertexGL({0, 0, 0}, nullptr), new TVertexGL({1, 0, 0}, nullptr)});
  Step();
  // Edits the vertex after the step is closed and with no redraw before the transform, so its
  // change marks are still set when the move comes.
  line->Vertex(1)->SetPosition({2, 0, 0});
  Selection().SelectLines({line}, false);
  // The second pass checks that the marks left by the first move do not block another: y is 1
  // after the first pass and 2 after the second.
  for (int i = 1; i <= 2; ++i) {
    Selection().ApplyTransform(TranslationMatrix({0, 1, 0}), TTransformMode::Move);
    EXPECT_TRUE(Near(line->Vertex(0)->Position(), {0, float(i), 0}));
    EXPECT_TRUE(Near(line->Vertex(1)->Position(), {2, float(i), 0}));
  }
}

TEST_F(TransformApplyTest, ShapesKeepTheirConstructionData) {
  TCircleGL* circle = AddCircle();
  TRectGL* rect = AddRect();
  Step();
  Selection().SelectLines({circle, rect}, false);
  const TMat4f turn = RotationAbout({1, 0, 0}, {0, 0, 1}, kPi / 2);
  // The first factor applies first. Scaling before turning would leave the centre at (1, -1),
  // because the origin is the fixed point of the scale.
  Selection().ApplyTransform(Multiply(turn, UniformScaleAbout({0, 0, 0}, 2)), TTransformMode::Rotate);
  // Gives the transform an undo step of its own, so the Undo below leaves the shapes in place and
  // restores only their geometry.
  Step();
  // The centre (0, 0) turns about (1, 0) to (1, -1), then doubles.
  EXPECT_TRUE(Near(circle->Center(), {2, -2, 0}));
  EXPECT_NEAR(circle->Radius(), 2, 1e-5);
  EXPECT_EQ(circle->Segments(), 12);
  // The doubling shows in the rectangle's own data too: 2 x 1 becomes 4 x 2, and the quarter turn
  // does not swap width and height.
  EXPECT_NEAR(rect->Width(), 4, 1e-5);
  EXPECT_NEAR(rect->Height(), 2, 1e-5);
  root.Undo();
  EXPECT_TRUE(Near(circle->Center(), {0, 0, 0}));
  EXPECT_NEAR(circle->Radius(), 1, 1e-6);
  ExpectSound();
}

TEST_F(TransformApplyTest, APartlySelectedRectangleStaysRectangular) {
  TRectGL* rect = AddRect();  // (0,0) (0,1) (2,1) (2,0)
  Step();
  // Corner 2 alone, as a click on it selects it.
  Selection().SelectLines({rect->Vertex(2)}, false);
  // Makes sure the selected corner has marked its rectangle as partly selected, the state this
  // test is about.
  ASSERT_NE(rect->EditState() & edit::Partial, 0);
  Selection().ApplyTransform(TranslationMatrix({1, 0.5f, 0}), TTransformMode::Move);
  // Corner 2 goes from (2, 1) to (3, 1.5). The opposite corner 0 stays fixed, corner 1 takes the
  // new y and corner 3 the new x, so the sides stay at right angles.
  EXPECT_TRUE(Near(rect->Vertex(0)->Position(), {0, 0, 0}));
  EXPECT_TRUE(Near(rect->Vertex(1)->Position(), {0, 1.5f, 0}));
  EXPECT_TRUE(Near(rect->Vertex(2)->Position(), {3, 1.5f, 0}));
  EXPECT_TRUE(Near(rect->Vertex(3)->Position(), {3, 0, 0}));
}

TEST_F(TransformApplyTest, AMatrixThatIsNotFiniteChangesNothing) {
  TLineGL* line = AddLine({new TVertexGL({0, 0, 0}, nullptr), new TVertexGL({1, 0, 0}, nullptr)});
  Step();
  Selection().SelectLines({line}, false);
  // The NaN factor spreads into the matrix. Applying it would destroy the coordinates, so the
  // whole transform has to be refused.
  Selection().ApplyTransform(UniformScaleAbout({0, 0, 0}, NAN), TTransformMode::Scale);
  EXPECT_TRUE(Near(line->Vertex(1)->Position(), {1, 0, 0}));
}

TEST_F(TransformApplyTest, CopiesShareWhatTheOriginalsShareAndNothingElse) {
  auto* shared = new TVertexGL({1, 0, 0}, nullptr);
  TLineGL* a = AddLine({new TVertexGL({0, 0, 0}, nullptr), shared});
  TLineGL* b = AddLine({shared, new TVertexGL({1, 1, 0}, nullptr)});
  TCircleGL* circle = AddCircle();
  Step();
  Selection().SelectLines({a, b, circle}, false);
  TSelectionClipboard clipboard(root);
  clipboard.SetAside();
  clipboard.CopySelection();
  // The same step is passed twice, yet the copies land at z = 1 and z = 2: each placement
  // continues from the one before.
  for (int i = 0; i < 2; ++i) clipboard.Place(TranslationMatrix({0, 0, 1}), TTransformMode::Move);
  clipboard.FreeTemporary();
  clipboard.RestoreAside();
  Step();
  // Three originals and two placements of three shapes each.
  ASSERT_EQ(root.Lines().Count(), 9);
  // Each placement in the order of the selection: the circle, then the two lines.
  for (int copy = 0; copy < 2; ++copy) {
    // Indices 0 to 2 are the originals, so the first placement starts at 3 and the second at 6.
    const auto* cc = dynamic_cast<const TCircleGL*>(root.Lines().Line(3 + 3 * copy));
    const TLineGL* ca = root.Lines().Line(4 + 3 * copy);
    const TLineGL* cb = root.Lines().Line(5 + 3 * copy);
    const float z = float(copy + 1);
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(Near(cc->Center(), {0, 0, z}));
    EXPECT_EQ(cc->Segments(), 12);
    // A copy must not inherit the selection marks of its original.
    EXPECT_EQ(cc->EditState(), 0);
    // The two copied lines meet in one vertex as the originals do, but it is a new one. Sharing
    // the original's would make later edits move both.
    EXPECT_EQ(ca->Vertex(1), cb->Vertex(0));
    EXPECT_NE(ca->Vertex(1), shared);
    EXPECT_TRUE(Near(ca->Vertex(1)->Position(), {1, 0, z}));
  }
  ExpectSound();
  // Both placements fall into one step, so a single undo removes all six copies.
  root.Undo();
  EXPECT_EQ(root.Lines().Count(), 3);
  ExpectSound();
}

// A face follows its line when the line is moved, and copies of the line bring a face of their
// own; undo takes the copies and their faces away together.
TEST_F(TransformApplyTest, FacesFollowTheirMovedLinesAndCopiesBringTheirFaces) {
  // The first corner is not repeated at the end; the closed kind set below makes the loop
  // complete.
  TLineGL* square = AddLine({new TVertexGL({0, 0, 0}, nullptr), new TVertexGL({1, 0, 0}, nullptr),
                             new TVertexGL({1, 1, 0}, nullptr), new TVertexGL({0, 1, 0}, nullptr)});
  square->SetKind(TObjectKind::ClosedLine);
  ASSERT_NE(CreateFaceFromLine(root.Meshes(), square, false, 1e-4f), nullptr);
  Step();
  ASSERT_EQ(root.Meshes().Count(), 1);
  Selection().SelectLines({square}, false);
  Selection().ApplyTransform(TranslationMatrix({0, 0, 2}), TTransformMode::Move);
  Step();
  const TMeshGL* face = root.Meshes().Face(0);
  EXPECT_NEAR(face->Area(), 1.0, 1e-5);
  // Only the line was selected, so the face has reached z = 2 by following it.
  for (const TVertexGL* v : face->Vertices()) EXPECT_FLOAT_EQ(v->Z(), 2.0f);

  TSelectionClipboard clipboard(root);
  clipboard.SetAside();
  clipboard.CopySelection();
  // Steps of 3 keep the unit squares apart: the first copy starts at x = 3, the second at x = 6.
  for (int i = 0; i < 2; ++i) clipboard.Place(TranslationMatrix({3, 0, 0}), TTransformMode::Move);
  clipboard.FreeTemporary();
  clipboard.RestoreAside();
  Step();
  ASSERT_EQ(root.Lines().Count(), 3);
  ASSERT_EQ(root.Meshes().Count(), 3);
  // Index 0 is the original in both lists, so copied face k must be bound to copied line k and not
  // to the original line.
  for (int k = 1; k < 3; ++k) {
    const TMeshGL* copy = root.Meshes().Face(k);
    ASSERT_EQ(copy->LineCount(), 1);
    EXPECT_EQ(copy->Lines()[0], root.Lines().Line(k));
    EXPECT_NEAR(copy->Area(), 1.0, 1e-5);
    for (const TVertexGL* v : copy->Vertices()) {
      // No vertex of the copy may also belong to the original face, or editing one would deform
      // the other.
      EXPECT_EQ(std::count(face->Vertices().begin(), face->Vertices().end(), v), 0);
      EXPECT_GE(v->X(), 3.0f * float(k) - 1e-5f);
    }
  }
  ExpectSound();
  // Takes back both placements, lines and faces alike. The earlier move was closed as its own
  // step, so the original square and its face remain.
  root.Undo();
  EXPECT_EQ(root.Lines().Count(), 1);
  EXPECT_EQ(root.Meshes().Count(), 1);
  ExpectSound();
}

}  // namespace
