// Length, area, plane, centre and edge crossings of lines, on a table of shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/Tolerance.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara::test {
namespace {

// Stands in for the shaped lines (rectangles, symbols) that take their kinds freely.
class TShapedLine : public TLineGL {};

// A detached line of the given kind over vertices it owns through the fixture.
class Shape {
 public:
  Shape(TObjectKind k, const std::vector<TVec3f>& points) {
    for (const TVec3f& p : points) {
      owned_.push_back(std::make_unique<TVertexGL>(p, nullptr));
      line.AddVertex(owned_.back().get());
    }
    // Set once the vertices are in, because a plain line of two vertices ignores ClosedLine.
    line.SetKind(k);
  }
  TShapedLine line;

 private:
  // The line holds bare pointers to these vertices; unique_ptr keeps their addresses fixed while
  // the vector grows.
  std::vector<std::unique_ptr<TVertexGL>> owned_;
};

struct TShapeCase {
  const char* name;
  TObjectKind kind;
  std::vector<TVec3f> points;
  // An open line leaves out the closing segment and has no area: 3 + 4 = 7 for the L, while the
  // closed triangle has 3 + 4 + 5 = 12 and area 3 * 4 / 2 = 6.
  float length, area;
  bool hasPlane;
  TVec3f normal;  // up to sign
};

const std::vector<TShapeCase>& Shapes() {
  // Many planes pass through a straight run, so those rows pin the one chosen: normal z for the
  // run along x, normal x for the vertical one. The concave L is a 2 by 2 square less a 1 by 1
  // corner, hence area 3.
  static const std::vector<TShapeCase> cases{
      {"open L", TObjectKind::OpenLine, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 7, 0, true, {0, 0, 1}},
      {"closed triangle 3-4-5",
       TObjectKind::ClosedLine,
       {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}},
       12,
       6,
       true,
       {0, 0, 1}},
      {"unit square standing in x-z",
       TObjectKind::ClosedLine,
       {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
       4,
       1,
       true,
       {0, 1, 0}},
      {"concave L far from the origin",
       TObjectKind::ClosedLine,
       {{1000, 1000, 5}, {1002, 1000, 5}, {1002, 1001, 5}, {1001, 1001, 5}, {1001, 1002, 5}, {1000, 1002, 5}},
       8,
       3,
       true,
       {0, 0, 1}},
      {"straight run", TObjectKind::OpenLine, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 3, 0, true, {0, 0, 1}},
      {"vertical run", TObjectKind::OpenLine, {{0, 0, 0}, {0, 0, 2}}, 2, 0, true, {1, 0, 0}},
      {"one point twice", TObjectKind::OpenLine, {{1, 1, 1}, {1, 1, 1}}, 0, 0, false, {}},
      {"single vertex", TObjectKind::OpenLine, {{1, 1, 1}}, 0, 0, false, {}},
      {"rectangle tilted",
       TObjectKind::Rect,
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {0, 1, 1}},
       2 * (2 + std::sqrt(2.0f)),
       2 * std::sqrt(2.0f),
       true,
       {0, -1 / std::sqrt(2.0f), 1 / std::sqrt(2.0f)}},
      {"symbol", TObjectKind::Perfab, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0, 0, false, {}},
  };
  return cases;
}

TEST(LineMeasures, LengthAreaAndPlaneOfShapes) {
  SetViewTolerance(1e-4f);
  for (const TShapeCase& c : Shapes()) {
    Shape s(c.kind, c.points);
    // A refused kind would make the measures below describe a different shape, so the case stops
    // here.
    ASSERT_EQ(s.line.Kind(), c.kind) << c.name;
    EXPECT_NEAR(s.line.Length(), c.length, 1e-4) << c.name;
    EXPECT_NEAR(s.line.Area(), c.area, 1e-3) << c.name;
    TVec4f plane{};
    ASSERT_EQ(s.line.PlaneOf(plane), c.hasPlane) << c.name;
    if (!c.hasPlane) continue;
    const TVec3f n = AsVec3(plane);
    // Either direction of the normal passes, but it must have unit length for the product to reach
    // 1.
    EXPECT_NEAR(std::fabs(Dot(n, c.normal)), 1, 1e-5) << c.name;
    // The plane is stored as normal and offset: the L at z = 5 with normal (0, 0, 1) needs w = -5.
    for (const TVec3f& p : c.points) EXPECT_NEAR(Dot(n, p) + plane.w, 0, 1e-3) << c.name;
  }
}

TEST(LineMeasures, LengthAfterAMatrixAndTheClosingSegment) {
  Shape open(TObjectKind::OpenLine, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  const TMat4f twice = ScaleMatrix({2, 2, 2});
  // Points are transformed before measuring: two unit segments become 2 + 2.
  EXPECT_FLOAT_EQ(open.line.Length(&twice), 4);
  Shape closed(TObjectKind::ClosedLine, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  EXPECT_FLOAT_EQ(closed.line.Length(), 2 + std::sqrt(2.0f));
}

TEST(LineMeasures, PlaneOfManyVerticesStaysFastAndRight) {
  // Beyond the exhaustive limit the plane comes from extreme points; still the plane of a ring.
  std::vector<TVec3f> ring;
  for (int i = 0; i < 2000; ++i) {
    const double a = 2 * kPi * i / 2000;
    // x equals z at each point, so the ring lies in the plane z - x = 0, whose normal is (-1, 0,
    // 1) normalized.
    ring.push_back({float(std::cos(a)), float(std::sin(a)), float(std::cos(a))});  // tilted circle
  }
  Shape s(TObjectKind::ClosedLine, ring);
  TVec4f plane{};
  ASSERT_TRUE(s.line.PlaneOf(plane));
  EXPECT_NEAR(std::fabs(Dot(AsVec3(plane), Normalize({-1, 0, 1}))), 1, 1e-4);
}

TEST(LineMeasures, CentreIsTheMiddleOfTheBox) {
  Shape s(TObjectKind::OpenLine, {{0, 0, 0}, {4, 2, 0}, {2, 0, 2}});
  TVec3f c{};
  float r = 0;
  s.line.GetCenter(c, r);
  EXPECT_EQ(c, Vec3(2, 1, 1));
  // The box runs from (0, 0, 0) to (4, 2, 2); the radius is half its diagonal, the root of 4 + 1 +
  // 1.
  EXPECT_FLOAT_EQ(r, std::sqrt(6.0f));
  Shape one(TObjectKind::OpenLine, {{5, 5, 5}});
  c = {9, 9, 9};
  one.line.GetCenter(c, r);
  EXPECT_EQ(c, Vec3(9, 9, 9));  // nothing for a single vertex
}

TEST(LineMeasures, IntersectEdgeReportsPointAndSegmentEnd) {
  SetViewTolerance(1e-4f);
  TVertexGL a({0.5f, -1, 0}, nullptr), b({0.5f, 2, 0}, nullptr);
  TEdgeGL edge(&a, &b);
  Shape square(TObjectKind::ClosedLine, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  TIntersectInfoArray hits;
  ASSERT_TRUE(square.line.IntersectEdge(edge, hits));
  ASSERT_EQ(hits.size(), 2u);
  // Index is the vertex at which the crossed segment ends: the bottom side runs from 0 to 1, the
  // top side from 2 to 3.
  EXPECT_EQ(hits[0].Index, 1);
  EXPECT_FLOAT_EQ(hits[0].X, 0.5f);
  EXPECT_FLOAT_EQ(hits[0].Y, 0);
  EXPECT_EQ(hits[1].Index, 3);
  EXPECT_FLOAT_EQ(hits[1].Y, 1);

  // Across the left and right sides: the open line has no left side (its closing segment).
  TVertexGL left({-1, 0.5f, 0}, nullptr), right({2, 0.5f, 0}, nullptr);
  TEdgeGL across(&left, &right);
  Shape open(TObjectKind::OpenLine, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  ASSERT_TRUE(open.line.IntersectEdge(across, hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Index, 2);
  // The array still holds the previous hit; a count of exactly two shows that each call replaces
  // the contents.
  ASSERT_TRUE(square.line.IntersectEdge(across, hits));
  ASSERT_EQ(hits.size(), 2u);
  // The closing segment runs from vertex 3 back to 0, so its end index wraps to 0.
  EXPECT_EQ(hits[1].Index, 0);
  TVertexGL far({5, 5, 5}, nullptr);
  TEdgeGL away(&far, &b);
  EXPECT_FALSE(open.line.IntersectEdge(away, hits));
  EXPECT_TRUE(hits.empty());
}

TEST(Edge, SameEdgeInEitherOrder) {
  TVertexGL a, b, c;
  // The three vertices are built alike, so ab and ac differ only in which vertex objects they
  // refer to; SameAs has to compare those, not positions.
  TEdgeGL ab(&a, &b), ba(&b, &a), ac(&a, &c);
  EXPECT_TRUE(ab.SameAs(&ba));
  EXPECT_FALSE(ab.SameAs(&ac));
  EXPECT_FALSE(ab.SameAs(nullptr));
  EXPECT_EQ(KindByte(ab.Kind()), 0);
}

}  // namespace
}  // namespace homara::test
