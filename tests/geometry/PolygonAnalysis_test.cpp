// Plane fit, projection axes, winding, folding and convex corners of polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Tolerance.h"
#include "geometry/GeometryConstants.h"
#include "geometry/PolygonAnalysis.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

constexpr float kTolerance = 0.001f;

// Vertices that live as long as the fixture and a polygon over them.
class PolygonAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override { SetViewTolerance(kTolerance); }

  TPolygonGL& Make(const std::vector<TVec3f>& corners) {
    polygon_ = std::make_unique<TPolygonGL>();
    for (const TVec3f& p : corners) {
      vertices_.push_back(std::make_unique<TVertexGL>(p, nullptr));
      polygon_->AddVertex(vertices_.back().get());
    }
    return *polygon_;
  }

  std::vector<std::unique_ptr<TVertexGL>> vertices_;
  std::unique_ptr<TPolygonGL> polygon_;
};

}  // namespace

TEST_F(PolygonAnalysisTest, PlanarPolygonsGetTheAxesAcrossTheirNormal) {
  struct Case {
    const char* name;
    std::vector<TVec3f> corners;
    int first, second;
    bool counterClockwise;
  };
  const Case cases[] = {
      // The all-zero starting plane accepts the first corner, whatever its height.
      {"square at height 3", {{0, 0, 3}, {1, 0, 3}, {1, 1, 3}, {0, 1, 3}}, 0, 1, true},
      {"same square clockwise", {{0, 0, 3}, {0, 1, 3}, {1, 1, 3}, {1, 0, 3}}, 0, 1, false},
      {"wall facing x", {{2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {2, 0, 1}}, 1, 2, true},
      {"wall facing y", {{0, 5, 0}, {1, 5, 0}, {1, 5, 1}, {0, 5, 1}}, 2, 0, false},
      {"triangle", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPolygonGL& polygon = Make(c.corners);
    EXPECT_TRUE(AnalysePolygon(polygon, kTolerance));
    EXPECT_TRUE(polygon.Has(polyflag::Planar));
    EXPECT_EQ(polygon.FirstAxis(), c.first);
    EXPECT_EQ(polygon.SecondAxis(), c.second);
    EXPECT_EQ(polygon.Has(polyflag::CounterClockwise), c.counterClockwise);
  }
}

TEST_F(PolygonAnalysisTest, ACornerCountsAsInThePlaneUpToTwentyTolerances) {
  for (const auto& [factor, planar] : {std::pair{19.0f, true}, std::pair{21.0f, false}}) {
    SCOPED_TRACE(factor);
    TPolygonGL& polygon = Make({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, factor * kTolerance}});
    TVec4f plane;
    EXPECT_EQ(FitPlane(polygon, kTolerance, plane), planar);
    EXPECT_EQ(AnalysePolygon(polygon, kTolerance), planar);
    EXPECT_EQ(polygon.Has(polyflag::Planar), planar);
  }
}

TEST_F(PolygonAnalysisTest, FitPlaneGivesAUnitNormalThroughTheCorners) {
  TVec4f plane;
  const std::vector<TVec3f> points{{0, 0, 3}, {2, 0, 3}, {2, 2, 3}, {0, 2, 3}};
  ASSERT_TRUE(FitPlane(points, kTolerance, plane));
  EXPECT_FLOAT_EQ(std::fabs(plane.z), 1.0f);
  EXPECT_FLOAT_EQ(plane.z * 3 + plane.w, 0.0f);
  EXPECT_TRUE(FitPlane(std::span<const TVec3f>{}, kTolerance, plane));
  EXPECT_EQ(plane, TVec4f{});
}

TEST_F(PolygonAnalysisTest, ANonPlanarOutlineTakesTheFirstPairItDoesNotFoldOnto) {
  struct Case {
    const char* name;
    std::vector<TVec3f> corners;
    bool projectable;
    int first, second;
  };
  const Case cases[] = {
      {"quad with one corner lifted", {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}}, true, 0, 1},
      {"concave bent outline", {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {1, 1, 0}, {0, 2, 0}}, true, 0, 1},
      // Seen from above and from the x side the outline crosses itself like a bow tie.
      {"twisted band", {{0, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}}, true, 2, 0},
      // Edge-on in every pair: a corner where the outline turns straight back.
      {"spike in every view", {{0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0, 1, 0}, {0, 0, 1}}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPolygonGL& polygon = Make(c.corners);
    EXPECT_FALSE(AnalysePolygon(polygon, kTolerance));
    EXPECT_EQ(FindProjection(polygon, kTolerance), c.projectable);
    EXPECT_EQ(polygon.Has(polyflag::Projectable), c.projectable);
    EXPECT_EQ(polygon.FirstAxis(), c.first);
    EXPECT_EQ(polygon.SecondAxis(), c.second);
  }
}

namespace {

// A ramp wound twice round, rising: seen from above its turns lie on each other.
std::vector<TVec3f> Ramp() {
  std::vector<TVec3f> outer, inner;
  for (int k = 0; k <= 96; ++k) {
    const double a = 4 * kPi * k / 96;
    outer.push_back({float(5 * std::cos(a)), float(5 * std::sin(a)), float(0.05 * a)});
    inner.push_back({float(3 * std::cos(a)), float(3 * std::sin(a)), float(0.05 * a)});
  }
  outer.insert(outer.end(), inner.rbegin(), inner.rend());
  return outer;
}

}  // namespace

TEST_F(PolygonAnalysisTest, FoldingTestInOnePlane) {
  struct Case {
    const char* name;
    std::vector<TVec3f> points;
    bool unfolded;
  };
  const Case cases[] = {
      // No corner of it turns back, yet its turns overlap.
      {"ramp of two turns", Ramp(), false},
      {"L hexagon", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, true},
      {"bow tie", {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, false},
      {"repeated corner", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false},
      {"triangle, even flat", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProjectsWithoutFolding(c.points, true, 0, 1, kTolerance), c.unfolded);
  }
}

TEST_F(PolygonAnalysisTest, OnlyTheInnerCornerOfAnLIsReflex) {
  for (const bool reversed : {false, true}) {
    std::vector<TVec3f> corners{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    if (reversed) std::reverse(corners.begin(), corners.end());
    TPolygonGL& polygon = Make(corners);
    ASSERT_TRUE(AnalysePolygon(polygon, kTolerance));
    MarkConvex(polygon);
    for (int i = 0; i < polygon.Count(); ++i) {
      const TVec3f& p = polygon.Vertex(i)->Position();
      EXPECT_EQ(vstate::Convex(*polygon.Vertex(i)), !(p.x == 1 && p.y == 1)) << i;
      vstate::Clear(*polygon.Vertex(i));
    }
  }
}

TEST_F(PolygonAnalysisTest, AreaIsSignedInTheProjectionAndUnsignedWithoutOne) {
  TPolygonGL& polygon = Make({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}});
  const TVec3f a{0, 0, 0}, b{0, 2, 0}, c{2, 0, 0};
  EXPECT_DOUBLE_EQ(SignedArea2D(polygon, a, b, c), 2.0);  // no projection yet: 3D area
  ASSERT_TRUE(FindProjection(polygon, kTolerance));
  EXPECT_DOUBLE_EQ(SignedArea2D(polygon, a, b, c), -2.0);
}

// The plane was once tested only against the corners after the one that set it, so an outline
// could stand almost three limits off its final plane and still count as planar.
TEST_F(PolygonAnalysisTest, EveryCornerIsTestedAgainstTheFinalPlane) {
  const float limit = kPlanarToleranceFactor * kTolerance;
  std::vector<TVec3f> points{{8, 3, 0}, {1, 1, 0}, {-6, 1, 0}, {-5, -2, 0}, {2, -6, 2.5f * limit}};
  TVec4f plane;
  EXPECT_FALSE(FitPlane(points, kTolerance, plane));
  points.back().z = 0.5f * limit;
  EXPECT_TRUE(FitPlane(points, kTolerance, plane));
}
