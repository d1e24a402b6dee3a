// Geometric predicates and constructions.
#include "foundation/Predicates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Geometry2D.h"

namespace homara {
namespace {

// Feeds the predicates small figures whose answers can be worked out by hand: crossing integer
// segments, orientation and area, lines against planes, and segments that nearly meet in space.
// Many cases sit on a boundary, such as shared ends, parallel lines and zero-length input, where a
// result has to be refused or stay finite. The last test covers the 2D line helpers, which treat
// zero vectors in the same careful way.
TEST(Predicates, IntegerSegmentIntersectionTable) {
  const struct {
    const char* what;
    TPoint2i a0, a1, b0, b1;
    TEndContact contact;
    // True only when the segments cross inside both. A shared end is reported through contact
    // instead, and a T, where b starts on the middle of a, gives neither.
    bool crosses;
    double x, y;
  } cases[] = {
      {"plain cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, TEndContact::None, true, 5, 5},
      {"cross off the middle", {0, 0}, {10, 0}, {3, -5}, {3, 5}, TEndContact::None, true, 3, 0},
      {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, TEndContact::None, false, 0, 0},
      {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, TEndContact::None, false, 0, 0},
      {"lines meet beyond a", {0, 0}, {4, 0}, {6, -5}, {6, 5}, TEndContact::None, false, 6, 0},
      {"T: b ends on a", {0, 0}, {10, 0}, {5, 0}, {5, 5}, TEndContact::None, false, 5, 0},
      {"start-start", {0, 0}, {10, 0}, {0, 0}, {0, 10}, TEndContact::StartStart, false, 0, 0},
      {"start-end", {0, 0}, {10, 0}, {5, 5}, {0, 0}, TEndContact::StartEnd, false, 0, 0},
      {"end-start", {0, 0}, {10, 0}, {10, 0}, {10, 10}, TEndContact::EndStart, false, 10, 0},
      {"end-end", {0, 0}, {10, 0}, {5, 5}, {10, 0}, TEndContact::EndEnd, false, 10, 0},
      {"both (same segment reversed)", {0, 0}, {10, 0}, {10, 0}, {0, 0}, TEndContact::Both, false, 0, 0},
      {"huge coordinates",
       {-2000000000, 0},
       {2000000000, 0},
       {0, -2000000000},
       {0, 2000000000},
       TEndContact::None,
       true,
       0,
       0},
  };
  for (const auto& c : cases) {
    // In the last row the differences reach 4000000000 and their product 1.6e19, beyond both
    // 32-bit and signed 64-bit integers.
    const TIntSegmentHit hit = IntersectIntSegments(c.a0, c.a1, c.b0, c.b1);
    EXPECT_EQ(hit.contact, c.contact) << c.what;
    EXPECT_EQ(hit.crosses, c.crosses) << c.what;
    // Parallel lines have no single meeting point, so x and y count only for a crossing or a
    // shared end; in the other rows they are not checked.
    if (c.crosses || c.contact != TEndContact::None) {
      EXPECT_DOUBLE_EQ(hit.x, c.x) << c.what;
      EXPECT_DOUBLE_EQ(hit.y, c.y) << c.what;
    }
  }
}

TEST(Predicates, OrientationAreaAndCrossing) {
  // Corners of a unit square. The two numbers after the points choose the axes of the view, 0 and
  // 1 being x and y.
  const TVec3f a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{1, 1, 0};
  EXPECT_EQ(Orientation(a, b, c, 0, 1), 1);
  EXPECT_EQ(Orientation(a, c, b, 0, 1), -1);
  // The third point lies 0.0001 off the line through a and b, below the tolerance of 0.001, so the
  // three count as collinear.
  EXPECT_EQ(Orientation(a, b, TVec3f{2, 1e-4f, 0}, 0, 1, 1e-3), 0);
  EXPECT_DOUBLE_EQ(SignedArea(a, b, c, 0, 1), 0.5);
  EXPECT_DOUBLE_EQ(SignedArea(a, c, b, 0, 1), -0.5);
  // The triangle lies in the plane x = 0 with two legs of 2, so its area is 2, and naming the same
  // axis twice still gives it.
  EXPECT_DOUBLE_EQ(SignedArea(a, TVec3f{0, 2, 0}, TVec3f{0, 0, 2}, 0, 0), 2.0);
  EXPECT_TRUE(SegmentsCross(a, d, b, c, 0, 1));
  EXPECT_FALSE(SegmentsCross(a, b, c, d, 0, 1));
  // Seen from the side (axes x and z), all four points lie on one line.
  EXPECT_FALSE(SegmentsCross(a, d, b, c, 0, 2));
}

TEST(Predicates, LineAndPlanes) {
  auto hit = IntersectLinePlane({0, 0, 5}, {0, 0, -1}, {0, 0, 1}, 2);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->point, (TVec3f{0, 0, 2}));
  EXPECT_TRUE(hit->ahead);
  // The plane is z = 2 and the line climbs from z = 5, so the meeting point lies behind the start:
  // there is a hit, but not ahead.
  hit = IntersectLinePlaneAt({0, 0, 5}, {0, 0, 1}, {7, 7, 2}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_FALSE(hit->ahead);
  EXPECT_FALSE(IntersectLinePlane({0, 0, 5}, {1, 0, 0}, {0, 0, 1}, 2));
  // Nearly parallel: not NaN or infinity, but no intersection.
  EXPECT_FALSE(IntersectLinePlane({0, 0, 1e30f}, {1, 0, 1e-20f}, {0, 0, 1}, -1e30f));

  const auto corner = IntersectThreePlanes({{1, 0, 0}, 1}, {{0, 1, 0}, 2}, {{0, 0, 1}, 3});
  ASSERT_TRUE(corner);
  EXPECT_EQ(*corner, (TVec3f{1, 2, 3}));
  // The planes x = 1 and x = 2 are parallel, so no point lies on all three.
  EXPECT_FALSE(IntersectThreePlanes({{1, 0, 0}, 1}, {{1, 0, 0}, 2}, {{0, 0, 1}, 3}));

  // The target's length must cancel out: (4 * 2) / (2 * 2) = 2, and twice (0, 2, 0) is (0, 4, 0).
  // A zero target has no direction, and the vector comes back unchanged.
  EXPECT_EQ(ProjectOnto({3, 4, 5}, {0, 2, 0}), (TVec3f{0, 4, 0}));
  EXPECT_EQ(ProjectOnto({3, 4, 5}, {0, 0, 0}), (TVec3f{3, 4, 5}));
  // The plane passes through (0, 0, 1) and its normal has length 2: (4 * 2) / 4 = 2 normals, or 4
  // units, are taken off z, leaving 1.
  EXPECT_EQ(PointOntoPlane({3, 4, 5}, {0, 0, 1}, {0, 0, 2}), (TVec3f{3, 4, 1}));
}

TEST(Predicates, SegmentsMeetTable) {
  const float eps = 0.01f;
  TVec3f at;
  // Crossing in the middle.
  EXPECT_TRUE(SegmentsMeet(TVec3f{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, false, eps, at));
  EXPECT_EQ(at, (TVec3f{1, 1, 0}));
  // Skew by 0.5 eps (full eps counts here) and by 2 eps.
  EXPECT_TRUE(
      SegmentsMeet(TVec3f{0, 0, 0}, {2, 2, 0}, {0, 2, 0.5f * eps}, {2, 0, 0.5f * eps}, false, eps, at));
  EXPECT_FALSE(SegmentsMeet(TVec3f{0, 0, 0}, {2, 2, 0}, {0, 2, 2 * eps}, {2, 0, 2 * eps}, false, eps, at));
  // Touching at an end counts only when allowed.
  EXPECT_FALSE(SegmentsMeet(TVec3f{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, false, eps, at));
  EXPECT_TRUE(SegmentsMeet(TVec3f{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, true, eps, at));
  // Parallel and degenerate segments give clamped, finite closest points.
  const TClosestPoints3 parallel = ClosestPointsOfSegments(TVec3f{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
  // Many pairs are equally close on parallel segments, so only the y values are fixed.
  EXPECT_EQ(parallel.onFirst.y, 0);
  EXPECT_EQ(parallel.onSecond.y, 1);
  // The first segment is a single point; its nearest point on the x axis is at x = 5.
  const TClosestPoints3 point = ClosestPointsOfSegments(TVec3f{5, 5, 5}, {5, 5, 5}, {0, 0, 0}, {10, 0, 0});
  EXPECT_EQ(point.onSecond, (TVec3f{5, 0, 0}));
  TVec2f at2;
  EXPECT_TRUE(SegmentsMeet(TVec2f{0, 0}, {2, 2}, {0, 2}, {2, 0}, false, eps, at2));
  EXPECT_EQ(at2, (TVec2f{1, 1}));
}

TEST(Geometry2D, LinesNormalsAndClamp) {
  TVec2f zero{0, 0};
  EXPECT_FALSE(Normalize2(zero));
  EXPECT_EQ(Normalized2({0, 0}), (TVec2f{0, 0}));
  EXPECT_EQ(Normalized2({3, 4}), (TVec2f{0.6f, 0.8f}));
  // A quarter turn clockwise: (x, y) becomes (y, -x).
  EXPECT_EQ(Perpendicular2({1, 2}), (TVec2f{2, -1}));
  TLine2f line;
  ASSERT_TRUE(LineThrough({0, 1}, {5, 1}, line));
  // The line runs towards +x at height 1. The point lies 3 to its left, and that side is positive.
  EXPECT_FLOAT_EQ(SignedDistance(line, {3, 4}), 3);
  EXPECT_EQ(FootOnLine(line, {3, 4}), (TVec2f{3, 1}));
  EXPECT_FALSE(LineThrough({1, 1}, {1, 1}, line));
  TVec2f p{10, 0};
  // The limit is a maximum: a point 10 away is pulled in to 2, while one at distance 1 stays. At
  // the centre itself there is no direction to use, and the call returns false.
  EXPECT_TRUE(ClampDistance({0, 0}, p, 2));
  EXPECT_EQ(p, (TVec2f{2, 0}));
  p = {1, 0};
  EXPECT_TRUE(ClampDistance({0, 0}, p, 2));
  EXPECT_EQ(p, (TVec2f{1, 0}));
  p = {0, 0};
  EXPECT_FALSE(ClampDistance({0, 0}, p, 2));
}

}  // namespace
}  // namespace homara
