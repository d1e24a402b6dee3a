// Union, difference, intersection and cut of outlines: a table of cases, each also turned upright
// and tilted, and the refusals that leave everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoolFixture.h"
#include "foundation/Vectors.h"

using namespace homara;
using namespace homara::test;

namespace {

// The table fills these fields by position, so a new field belongs at the end with a default, or
// the existing rows shift. Refused rows stop after ok with an empty corner list, and their area
// keeps its 0 because the test never reads it.
struct TBoolCase {
  std::string name;
  std::vector<TVec3f> a, b;
  int operation;
  // True hands B over as an open line. Outside Cut an open line is not taken as an operand, so the
  // rows that set this are cuts.
  bool openB = false;
  bool ok = true;
  std::vector<int> corners;  // of each loop, in any order
  // Sum over the result loops, signed by A's own normal, so it stays positive for a clockwise A.
  double area = 0;
};

// Corners run counter-clockwise seen from +z as long as x0 < x1 and y0 < y1; Reversed gives the
// other turn.
std::vector<TVec3f> Rect(float x0, float y0, float x1, float y1) {
  return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}
// Works on its own copy, so the caller's outline keeps its order.
std::vector<TVec3f> Reversed(std::vector<TVec3f> points) {
  std::reverse(points.begin(), points.end());
  return points;
}

std::vector<TBoolCase> Cases() {
  // The two squares share the unit square from (1,1) to (2,2), which gives the areas below: union
  // 4 + 4 - 1 = 7, difference 4 - 1 = 3, intersection 1. The union has 8 corners: three of A,
  // three of B and the crossings at (2,1) and (1,2).
  const auto a = Rect(0, 0, 2, 2), b = Rect(1, 1, 3, 3);
  // An L of area 3 with its reflex corner at (1,1). The unit square centred on that corner has a
  // quarter in the notch and 0.75 on the L, hence 3 - 0.75 = 2.25 for the difference and 3 + 1 -
  // 0.75 = 3.25 for the union.
  const std::vector<TVec3f> ell{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
  using namespace boolop;
  // Corner counts include nodes left on a straight side. Two unit squares sharing an edge unite to
  // a 2 x 1 rectangle with 6 corners, since (1,0) and (1,1) stay, and the 3 x 1 union keeps four
  // such nodes for 8. The triangle entering at (0,2) is 1.6 wide where it leaves at x = 4, so it
  // removes 4 * 1.6 / 2 = 3.2 of 16 and leaves 12.8.
  return {
      {"overlapping squares, union", a, b, Union, false, true, {8}, 7},
      {"overlapping squares, intersection", a, b, Intersection, false, true, {4}, 1},
      {"overlapping squares, difference", a, b, Difference, false, true, {6}, 3},
      {"B the other way round, union", a, Reversed(b), Union, false, true, {8}, 7},
      {"B the other way round, intersection", a, Reversed(b), Intersection, false, true, {4}, 1},
      {"B the other way round, difference", a, Reversed(b), Difference, false, true, {6}, 3},
      {"A clockwise, difference", Reversed(a), b, Difference, false, true, {6}, 3},
      {"squares sharing an edge, union", Rect(0, 0, 1, 1), Rect(1, 0, 2, 1), Union, false, true, {6}, 2},
      {"squares sharing an edge, difference",
       Rect(0, 0, 1, 1),
       Rect(1, 0, 2, 1),
       Difference,
       false,
       true,
       {4},
       1},
      {"squares sharing an edge, intersection",
       Rect(0, 0, 1, 1),
       Rect(1, 0, 2, 1),
       Intersection,
       false,
       false,
       {}},
      {"rectangles overlapping along two sides, union",
       Rect(0, 0, 2, 1),
       Rect(1, 0, 3, 1),
       Union,
       false,
       true,
       {8},
       3},
      {"rectangles overlapping along two sides, intersection",
       Rect(0, 0, 2, 1),
       Rect(1, 0, 3, 1),
       Intersection,
       false,
       true,
       {4},
       1},
      {"rectangles overlapping along two sides, difference",
       Rect(0, 0, 2, 1),
       Rect(1, 0, 3, 1),
       Difference,
       false,
       true,
       {4},
       1},
      {"B inside A without touching", Rect(0, 0, 4, 4), Rect(1, 1, 2, 2), Union, false, false, {}},
      {"touching at one corner", Rect(0, 0, 1, 1), Rect(1, 1, 2, 2), Union, false, false, {}},
      {"square cut by an open line", a, {{-1, 1, 0}, {3, 1, 0}}, Cut, true, true, {4, 4}, 4},
      {"square cut by a bent open line",
       a,
       {{-1, 0.5f, 0}, {1, 1.5f, 0}, {3, 0.5f, 0}},
       Cut,
       true,
       true,
       {5, 5},
       4},
      {"square cut by a square", a, b, Cut, false, true, {4, 6}, 4},
      {"L minus a square on its outer corner",
       ell,
       Rect(-0.5f, -0.5f, 0.5f, 0.5f),
       Difference,
       false,
       true,
       {8},
       2.75},
      {"L minus a square on its inner corner",
       ell,
       Rect(0.5f, 0.5f, 1.5f, 1.5f),
       Difference,
       false,
       true,
       {10},
       2.25},
      {"L and a square on its inner corner, union",
       ell,
       Rect(0.5f, 0.5f, 1.5f, 1.5f),
       Union,
       false,
       true,
       {8},
       3.25},
      {"B across a notch: two pieces",
       Rect(0, 0, 3, 1),
       Rect(1, -1, 2, 2),
       Difference,
       false,
       true,
       {4, 4},
       2},
      // Loops once ran on through a node where two parts of the result meet, passing it twice.
      {"B entering at a point of A's side: two pieces meeting there",
       Rect(0, 0, 4, 4),
       {{0, 2, 0}, {5, 1, 0}, {5, 3, 0}},
       Difference,
       false,
       true,
       {4, 4},
       12.8},
      {"square touching from inside at a corner, union",
       Rect(0, 0, 2, 2),
       {{1, 1, 0}, {3, 1, 0}, {2, 2, 0}},
       Union,
       false,
       true,
       {6},
       4.5},
  };
}

}  // namespace

// Each case is drawn flat, then turned upright and tilted: the projection changes, the loops, their
// corners and their areas do not.
TEST_F(BoolTest, TableOfCasesFlatUprightAndTilted) {
  // The quarter turn about x stands the outlines in the plane y = 0, and the last turn leaves the
  // plane oblique to all three axes. Rotations keep lengths, so one expected area serves all
  // three.
  const TMat4f turns[] = {IdentityMatrix(), AxisAngleMatrix({1, 0, 0}, float(kPi / 2)),
                          AxisAngleMatrix({1, 2, 3}, 0.7f)};
  for (const TBoolCase& c : Cases()) {
    for (int turn = 0; turn < 3; ++turn) {
      SCOPED_TRACE(c.name + " turn " + std::to_string(turn));
      auto place = [&](const std::vector<TVec3f>& points) {
        std::vector<TVec3f> out;
        for (const TVec3f& p : points) out.push_back(TransformPoint(p, turns[turn]));
        return out;
      };
      // Kept in a variable because the turned A also supplies the normal that signs the area
      // further down.
      const std::vector<TVec3f> pa = place(c.a);
      TLineGL* lineA = Line(pa);
      TLineGL* lineB = Line(place(c.b), !c.openB);
      TBaseBool op(c.operation);
      op.SetOperandA(*lineA);
      op.SetOperandB(*lineB);
      const bool ok = op.Execute(kBoolTolerance);
      // Fatal on purpose: the checks below read either a refusal or a result, and would mean
      // nothing if the answer were the wrong one.
      ASSERT_EQ(ok, c.ok) << "failure " << int(op.Failure());
      if (!ok) {
        EXPECT_EQ(op.Result().Count(), 0);
        EXPECT_TRUE(op.CreatedVertices().empty());
        continue;
      }
      // The order in which loops come out is not part of the contract, so both lists of counts are
      // sorted before they are compared.
      std::vector<int> corners;
      for (int k = 0; k < op.Result().Count(); ++k) corners.push_back(op.Result().Items(k)->Count());
      std::sort(corners.begin(), corners.end());
      std::vector<int> expected = c.corners;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(corners, expected);
      // Has to come before the operands are reset and vertices freed, because it looks up loop
      // corners among the created vertices.
      EXPECT_NEAR(CheckedArea(op, LoopNormal(pa)), c.area, 1e-4);
      // With the operands let go, freeing the unused vertices must leave none of the created ones
      // behind.
      op.ResetOperands();
      op.FreeUnusedVertices();
      EXPECT_TRUE(op.CreatedVertices().empty());
    }
  }
}

// B stays counter-clockwise in both rounds, so only A's direction can decide how the result turns.
TEST_F(BoolTest, ResultLoopsTurnAsATurns) {
  for (const bool clockwise : {false, true}) {
    const std::vector<TVec3f> pa = clockwise ? Reversed(Rect(0, 0, 2, 2)) : Rect(0, 0, 2, 2);
    TBaseBool op(boolop::Union);
    op.SetOperandA(*Line(pa));
    op.SetOperandB(*Line(Rect(1, 1, 3, 3)));
    ASSERT_TRUE(op.Execute(kBoolTolerance));
    // Newell's vector of A is (0,0,8) or (0,0,-8) and the union's is (0,0,14) with the same sign,
    // so the product is 112 both times. A loop turning against A would give -112.
    EXPECT_GT(Dot(LoopNormal(Positions(*op.Result().Items(0))), LoopNormal(pa)), 0);
  }
}

// Refusals answer false, keep no loop and no new vertex, and leave every vertex where it was.
TEST_F(BoolTest, RefusedOperandsChangeNothing) {
  struct Refusal {
    const char* name;
    std::vector<TVec3f> a, b;
    TBoolFailure failure;
  };
  // The first B is itself flat, rising a quarter per unit in x and y, so it is refused for its
  // position against A and not for being bent. In the self-crossing A the diagonals meet at (1,1);
  // in the one that runs back, the side from (2,0) to (1,0) lies on the first side.
  const std::vector<Refusal> refusals = {
      {"B off A's plane",
       Rect(0, 0, 2, 2),
       {{1, 1, 0}, {3, 1, 0.5f}, {3, 3, 1}, {1, 3, 0.5f}},
       TBoolFailure::NotCoplanar},
      {"A crosses itself",
       {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}},
       Rect(1, 1, 3, 3),
       TBoolFailure::CrossesItself},
      {"B crosses itself",
       Rect(0, 0, 2, 2),
       {{1, 1, 0}, {3, 3, 0}, {3, 1, 0}, {1, 3, 0}},
       TBoolFailure::CrossesItself},
      {"A runs back over itself",
       {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 2, 0}},
       Rect(1, 1, 3, 3),
       TBoolFailure::CrossesItself},
      {"A has two corners", {{0, 0, 0}, {2, 0, 0}}, Rect(1, 1, 3, 3), TBoolFailure::TooFewVertices},
      {"no crossing", Rect(0, 0, 1, 1), Rect(2, 2, 3, 3), TBoolFailure::TooFewCrossings},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // The line is kept by pointer so its vertices can be compared with the table after the
    // refusal.
    TLineGL* lineA = Line(r.a);
    TLineGL* lineB = Line(r.b);
    TBaseBool op(boolop::Union);
    op.SetOperandA(*lineA);
    op.SetOperandB(*lineB);
    EXPECT_FALSE(op.Execute(kBoolTolerance));
    EXPECT_EQ(op.Failure(), r.failure);
    EXPECT_EQ(op.Result().Count(), 0);
    EXPECT_TRUE(op.CreatedVertices().empty());
    // Vector equality is bit-exact, so even a corner snapped by less than the tolerance would show
    // here.
    for (int i = 0; i < lineA->VertexCount(); ++i)
      EXPECT_EQ(lineA->Vertex(i)->Position(), r.a[std::size_t(i)]);
    // Covers the vertices of the earlier refusals too, since the fixture keeps them all. A tag
    // left set would be found by the next run that uses the slot.
    for (const auto& v : vertices_) EXPECT_EQ(v->Tag(), 0);
  }
}

// The decision falls when the operand is set, so neither operation is executed. Union leaves B
// empty, while Cut takes both points and flags the operand as open.
TEST_F(BoolTest, AnOpenLineIsAnOperandOnlyForCutting) {
  TLineGL* open = Line({{-1, 1, 0}, {3, 1, 0}}, false);
  TBaseBool unite(boolop::Union);
  unite.SetOperandB(*open);
  EXPECT_EQ(unite.OperandB().Count(), 0);
  TBaseBool cut(boolop::Cut);
  cut.SetOperandB(*open);
  EXPECT_EQ(cut.OperandB().Count(), 2);
  EXPECT_TRUE(cut.OperandB().Has(polyflag::OpenOperand));
}

TEST_F(BoolTest, IntersectsLeavesNothingBehind) {
  TBaseBool op(boolop::Union);
  op.SetOperandA(*Line(Rect(0, 0, 2, 2)));
  op.SetOperandB(*Line(Rect(1, 1, 3, 3)));
  EXPECT_TRUE(op.Intersects(kBoolTolerance));
  // The outlines cross at (2,1) and (1,2), yet asking whether they do must not leave vertices for
  // those points.
  EXPECT_TRUE(op.CreatedVertices().empty());
  TBaseBool apart(boolop::Union);
  apart.SetOperandA(*Line(Rect(0, 0, 1, 1)));
  // A gap of one unit in x separates the two squares, far beyond the tolerance.
  apart.SetOperandB(*Line(Rect(2, 0, 3, 1)));
  EXPECT_FALSE(apart.Intersects(kBoolTolerance));
}

// The arguments 0 and 1 choose x and y as the projection axes, and the last one is the distance
// within which a point counts as on the boundary.
TEST(PointInPolygonTest, InsideOutsideEdgeAndVertex) {
  const std::vector<TVec3f> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  EXPECT_EQ(PointInPolygon(square, {1, 1, 0}, 0, 1, 1e-4f), pip::Inside);
  EXPECT_EQ(PointInPolygon(square, {3, 1, 0}, 0, 1, 1e-4f), pip::Outside);
  EXPECT_EQ(PointInPolygon(square, {2, 1, 0}, 0, 1, 1e-4f), pip::OnEdge);
  EXPECT_EQ(PointInPolygon(square, {1, 0, 0}, 0, 1, 1e-4f), pip::OnEdge);
  // The point lies 0.00001 above the corner, strictly outside the square, but that is within
  // 0.0001. Being at a vertex therefore wins over being outside or on one of the two edges that
  // meet there.
  EXPECT_EQ(PointInPolygon(square, {2, 2.00001f, 0}, 0, 1, 1e-4f), pip::AtVertex);
}

TEST(SectorTest, CrossingAndTouchingAtACorner) {
  // A's corner at the origin, its interior the first quadrant.
  const TPoint2 o{0, 0}, prev{0, 1}, next{1, 0};
  // B comes from the third quadrant, outside A, and leaves into the first, inside it.
  EXPECT_TRUE(SectorsCross(o, prev, next, {-1, -1}, {1, 1}));
  // Both arms of B stay outside the first quadrant, so it only touches the corner.
  EXPECT_FALSE(SectorsCross(o, prev, next, {-1, 0.5f}, {-1, -1}));
  // A reflex corner: everything but the first quadrant is inside.
  EXPECT_TRUE(InsideSector(o, next, prev, {-1, -1}));
  // Swapping prev and next turns the same corner inside out, so the first quadrant is now the
  // outside.
  EXPECT_FALSE(InsideSector(o, next, prev, {1, 1}));
  // Along a straight stretch from (0,0) to (1,0) of A running +x: B arrives from below at the start
  // and leaves above at the end, so it passes through.
  EXPECT_TRUE(RunSectorsCross(o, {-1, 0}, {1, 0}, {0, -1}, {1, 0}, {0, 0}, {2, 0}, {1, 1}));
  // Here B leaves at (1,0) to the side it came from, below A, so sharing the stretch is only a
  // touch.
  EXPECT_FALSE(RunSectorsCross(o, {-1, 0}, {1, 0}, {0, -1}, {1, 0}, {0, 0}, {2, 0}, {1, -1}));
}
