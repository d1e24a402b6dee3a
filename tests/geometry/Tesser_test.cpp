// Triangulation of faces from their outlines, holes and constraint segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "TesserFixture.h"
#include "foundation/AppState.h"
#include "foundation/Tolerance.h"
#include "geometry/Tesser.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

using namespace homara;

using namespace homara::test;

// Each outline is drawn flat, then also turned upright and tilted, which changes the axes it is
// projected on but neither the count nor the area of its triangles.
TEST_F(TesserTest, SimpleOutlinesGiveNMinusTwoTrianglesCoveringTheirArea) {
  struct Case {
    const char* name;
    std::vector<TVec3f> corners;
  };
  std::vector<Case> cases = {
      {"convex quad", {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}}},
      {"L hexagon", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}},
      {"L hexagon clockwise", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}},
      {"comb",
       {{0, 0, 0},
        {5, 0, 0},
        {5, 3, 0},
        {4, 3, 0},
        {4, 1, 0},
        {3, 1, 0},
        {3, 3, 0},
        {2, 3, 0},
        {2, 1, 0},
        {1, 1, 0},
        {1, 3, 0},
        {0, 3, 0}}},
      {"collinear corners along the sides",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {0, 2, 0}}},
      {"500-corner circle", Circle(500, 10)},
  };
  std::vector<TVec3f> spiral;  // a strip wound twice round: many reflex corners, not star-shaped
  for (int k = 0; k <= 60; ++k) {
    const double a = 4 * kPi * k / 60, r = 2 + 0.5 * a;
    spiral.push_back({float(r * std::cos(a)), float(r * std::sin(a)), 0});
  }
  for (int k = 60; k >= 0; --k) {
    const double a = 4 * kPi * k / 60, r = 1.2 + 0.5 * a;
    spiral.push_back({float(r * std::cos(a)), float(r * std::sin(a)), 0});
  }
  cases.push_back({"spiral", spiral});
  for (unsigned seed = 1; seed <= 6; ++seed) cases.push_back({"star", Star(int(7 + 9 * seed), seed)});
  cases.push_back({"600-corner star", Star(600, 99)});
  const TMat4f turns[] = {IdentityMatrix(), AxisAngleMatrix({1, 0, 0}, float(kPi / 2)),
                          AxisAngleMatrix({1, 2, 3}, 0.7f)};
  for (const Case& c : cases) {
    for (const TMat4f& turn : turns) {
      SCOPED_TRACE(c.name);
      contours_.Clear();
      std::vector<TVec3f> turned;
      for (const TVec3f& p : c.corners) turned.push_back(TransformPoint(p, turn));
      Contour(Vertices(turned));
      TBaseTesser tesser;
      Run(tesser);
      EXPECT_EQ(tesser.TriangleCount(), int(c.corners.size()) - 2);
      const double expected = std::fabs(OutlineArea(c.corners));
      EXPECT_NEAR(CheckedArea(tesser), expected, expected * 1e-4);
    }
  }
}

TEST_F(TesserTest, TrianglesComeSmallestFirst) {
  Contour(Vertices({{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {1, 1, 0}, {1, 10, 0}, {0, 10, 0}}));
  TBaseTesser tesser;
  Run(tesser);
  const TPolygonGL& t = tesser.Triangles();
  double previous = 0;
  for (int k = 0; k + 2 < t.Count(); k += 3) {
    const double area =
        TriangleArea(t.Vertex(k)->Position(), t.Vertex(k + 1)->Position(), t.Vertex(k + 2)->Position());
    EXPECT_GE(area, previous);
    previous = area;
  }
}

TEST_F(TesserTest, ASquareHoleStaysOpenWhicheverWayItRuns) {
  for (const bool holeClockwise : {true, false}) {
    SCOPED_TRACE(holeClockwise);
    contours_.Clear();
    Contour(Vertices({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}));
    std::vector<TVec3f> hole{{1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}};
    if (!holeClockwise) std::reverse(hole.begin(), hole.end());
    Contour(Vertices(hole));
    TBaseTesser tesser;
    Run(tesser);
    EXPECT_EQ(tesser.TriangleCount(), 8);
    EXPECT_EQ(tesser.UnjoinedHoles(), 0);
    EXPECT_NEAR(CheckedArea(tesser), 12.0, 1e-4);
    const TPolygonGL& t = tesser.Triangles();
    for (int k = 0; k + 2 < t.Count(); k += 3) {
      TVec3f centre =
          (t.Vertex(k)->Position() + t.Vertex(k + 1)->Position() + t.Vertex(k + 2)->Position()) * (1.0f / 3);
      EXPECT_FALSE(centre.x > 1 && centre.x < 3 && centre.y > 1 && centre.y < 3) << "triangle " << k / 3;
    }
  }
}

TEST_F(TesserTest, SeveralHolesAreAllJoined) {
  Contour(Vertices(Circle(64, 10)));
  double area = std::fabs(OutlineArea(Circle(64, 10)));
  for (int h = 0; h < 6; ++h) {
    const auto hole = Circle(8, 1, float(-6 + 2.5 * h), float(h % 2 ? 2 : -2), h % 2 == 0);
    Contour(Vertices(hole));
    area -= std::fabs(OutlineArea(hole));
  }
  TBaseTesser tesser;
  Run(tesser);
  EXPECT_EQ(tesser.UnjoinedHoles(), 0);
  EXPECT_EQ(tesser.TriangleCount(), 64 + 6 * 8 + 2 * 6 - 2);
  EXPECT_NEAR(CheckedArea(tesser), area, area * 1e-5);
}

// No bridge can reach a "hole" outside the face: the face is made without it rather than not at all.
TEST_F(TesserTest, AHoleNoBridgeReachesIsLeftOut) {
  Contour(Vertices({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}));
  Contour(Vertices({{6, 1, 0}, {6, 2, 0}, {7, 2, 0}, {7, 1, 0}}));
  TBaseTesser tesser;
  Run(tesser);
  EXPECT_EQ(tesser.UnjoinedHoles(), 1);
  EXPECT_EQ(tesser.TriangleCount(), 2);
  EXPECT_NEAR(CheckedArea(tesser), 16.0, 1e-4);
}

TEST_F(TesserTest, AnOutlineThroughOneVertexTwiceUsesThatVertexNotAStandIn) {
  TVertexGL* x = Vertex({0, 0, 0});
  const auto right = Vertices({{2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  const auto left = Vertices({{-2, 0, 0}, {-2, -2, 0}, {0, -2, 0}});
  std::vector<TVertexGL*> corners{x};
  corners.insert(corners.end(), right.begin(), right.end());
  corners.push_back(x);
  corners.insert(corners.end(), left.begin(), left.end());
  Contour(corners);
  TBaseTesser tesser;
  Run(tesser);
  EXPECT_EQ(tesser.TriangleCount(), 4);
  EXPECT_NEAR(CheckedArea(tesser), 8.0, 1e-4);
  int uses = 0;
  for (int k = 0; k < tesser.Triangles().Count(); ++k) uses += tesser.Triangles().Vertex(k) == x;
  EXPECT_GE(uses, 2);
  EXPECT_EQ(x->Position(), (TVec3f{0, 0, 0}));
}

TEST_F(TesserTest, AConstraintAcrossTheFaceIsAnEdgeOfTheResult) {
  // The constraint is the longer diagonal, which the shortest-first order would never pick.
  const auto corners = Vertices({{0, 0, 0}, {4, 0, 0}, {5, 1, 0}, {1, 1, 0}});
  TVertexGL* outside = Vertex({9, 9, 0});
  Contour(corners);
  TBaseTesser tesser;
  TVertexGL* pairs[] = {corners[0], corners[2], corners[1], outside, corners[3], corners[3]};
  tesser.AddConstraints(pairs);
  ASSERT_EQ(tesser.Constraints().Count(), 2);  // a vertex paired with itself is no segment
  Run(tesser);
  EXPECT_EQ(tesser.TriangleCount(), 2);
  EXPECT_TRUE(HasEdge(tesser, corners[0], corners[2]));
  // Only the constraint that became an edge stays, its key cleared.
  ASSERT_EQ(tesser.Constraints().Count(), 1);
  EXPECT_TRUE(tesser.Constraints().Items(0)->Joins(corners[0], corners[2]));
  EXPECT_EQ(tesser.Constraints().Items(0)->Key, 0);
  EXPECT_NEAR(CheckedArea(tesser), 4.0, 1e-4);
}

TEST_F(TesserTest, ConstraintsAlsoHoldOnAFaceWithAHole) {
  const auto outer = Vertices({{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}});
  const auto hole = Vertices({{2, 2, 0}, {2, 4, 0}, {4, 4, 0}, {4, 2, 0}});
  Contour(outer);
  Contour(hole);
  TBaseTesser tesser;
  TVertexGL* pairs[] = {outer[0], hole[0], outer[2], hole[2]};
  tesser.AddConstraints(pairs);
  Run(tesser);
  EXPECT_TRUE(HasEdge(tesser, outer[0], hole[0]));
  EXPECT_TRUE(HasEdge(tesser, outer[2], hole[2]));
  EXPECT_EQ(tesser.TriangleCount(), 8);
  EXPECT_NEAR(CheckedArea(tesser), 32.0, 1e-4);
}

TEST_F(TesserTest, ConstraintsBetweenHolesOfAFaceWithMany) {
  const auto outer = Vertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  Contour(outer);
  std::vector<std::vector<TVertexGL*>> holes;
  for (const auto& [x, y] :
       {std::pair{2.0f, 2.0f}, std::pair{7.0f, 2.0f}, std::pair{7.0f, 7.0f}, std::pair{2.0f, 7.0f}}) {
    holes.push_back(Vertices({{x, y, 0}, {x, y + 1, 0}, {x + 1, y + 1, 0}, {x + 1, y, 0}}));
    Contour(holes.back());
  }
  TBaseTesser tesser;
  // Hole to hole along the bottom, outline corner to a hole, and hole to hole across the face.
  TVertexGL* pairs[] = {holes[0][3], holes[1][0], outer[2], holes[2][2], holes[0][2], holes[2][0]};
  tesser.AddConstraints(pairs);
  Run(tesser);
  EXPECT_EQ(tesser.UnjoinedHoles(), 0);
  EXPECT_NEAR(CheckedArea(tesser), 96.0, 1e-4);
  EXPECT_TRUE(HasEdge(tesser, holes[0][3], holes[1][0]));
  EXPECT_TRUE(HasEdge(tesser, outer[2], holes[2][2]));
  EXPECT_TRUE(HasEdge(tesser, holes[0][2], holes[2][0]));
  EXPECT_EQ(tesser.Constraints().Count(), 3);
}

TEST_F(TesserTest, BentOutlinesAreCutAlongSensibleDiagonals) {
  // One corner lifted: seen from above still a square, cut along its shorter diagonal.
  {
    const auto q = Vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}});
    Contour(q);
    TBaseTesser tesser;
    Run(tesser);
    EXPECT_EQ(tesser.TriangleCount(), 2);
    EXPECT_TRUE(HasEdge(tesser, q[1], q[3]));
    EXPECT_FALSE(HasEdge(tesser, q[0], q[2]));
  }
  // A strip bent round a corner folds in every coordinate plane; the 3D rule keeps the
  // triangles on the strip, so their area is that of its two unit squares.
  {
    contours_.Clear();
    Contour(Vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}}));
    TBaseTesser tesser;
    Run(tesser);
    EXPECT_EQ(tesser.TriangleCount(), 4);
    EXPECT_NEAR(CheckedArea(tesser), 2.0, 1e-4);
  }
}

TEST_F(TesserTest, ALongBentBandIsCutAcrossWindowByWindow) {
  // A wall face bent round three quarters of a circle, 2 x 150 corners: no coordinate plane
  // shows it without folding, and longer than one window of candidates.
  std::vector<TVec3f> bottom, points;
  for (int i = 0; i < 150; ++i) {
    const double a = 1.5 * kPi * i / 149;
    bottom.push_back({float(10 * std::cos(a)), float(10 * std::sin(a)), 0});
  }
  double length = 0;
  for (std::size_t i = 1; i < bottom.size(); ++i)
    length += std::sqrt(double(SqrDistance(bottom[i - 1], bottom[i])));
  points = bottom;
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) points.push_back({it->x, it->y, 1});
  Contour(Vertices(points));
  TBaseTesser tesser;
  Run(tesser);
  EXPECT_EQ(tesser.TriangleCount(), 298);
  EXPECT_NEAR(CheckedArea(tesser), length, length * 1e-4);
}

TEST_F(TesserTest, TheThreeDRuleTakesTheDiagonalAlongTheEdges) {
  // At a lifted quad's corners both diagonals agree with their edges.
  const float s = 1 / std::sqrt(2.0f);
  EXPECT_TRUE(ValidBy3DRule({1, 0, 0}, {0, 1, 0}, {0, -s, -s}, {-s, 0, -s}));
  EXPECT_TRUE(ValidBy3DRule({0, s, s}, {-1, 0, 0}, {s, 0, s}, {0, -1, 0}));
  // A diagonal across the fold of a bent strip meets edges pointing away from each other.
  EXPECT_FALSE(ValidBy3DRule({1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}));
  EXPECT_FALSE(ValidBy3DRule({}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}));
}

TEST_F(TesserTest, DegenerateOutlinesEndWithoutDegenerateTriangles) {
  struct Case {
    const char* name;
    std::vector<int> order;  // indices into the corners; a repeat is the same vertex again
    std::vector<TVec3f> corners;
    int triangles;
    double area;
  };
  const Case cases[] = {
      {"repeated consecutive corner", {0, 1, 1, 2, 3}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 2, 4},
      {"closing corner repeated", {0, 1, 2, 3, 0}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 2, 4},
      {"two vertices at one point",
       {0, 1, 2, 3, 4},
       {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
       2,
       4},
      {"one vertex three times", {0, 0, 0}, {{1, 1, 0}}, 0, 0},
      {"two corners", {0, 1}, {{0, 0, 0}, {1, 0, 0}}, 0, 0},
      {"all in a line", {0, 1, 2, 3, 4}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, -1, 0},
      {"all at one point", {0, 1, 2, 3}, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 0, 0},
      {"huge coordinates",
       {0, 1, 2, 3},
       {{-1e30f, -1e30f, 0}, {1e30f, -1e30f, 0}, {1e30f, 1e30f, 0}, {-1e30f, 1e30f, 0}},
       2,
       4e60},
      {"bow tie", {0, 1, 2, 3}, {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    contours_.Clear();
    const auto vertices = Vertices(c.corners);
    std::vector<TVertexGL*> corners;
    for (int i : c.order) corners.push_back(vertices[std::size_t(i)]);
    Contour(corners);
    TBaseTesser tesser;
    Run(tesser);
    if (c.triangles >= 0) {
      EXPECT_EQ(tesser.TriangleCount(), c.triangles);
    }
    const double area = CheckedArea(tesser);
    if (c.area >= 0) {
      EXPECT_NEAR(area, c.area, c.area * 1e-5 + 1e-9);
    }
  }
}

TEST_F(TesserTest, NoContoursNoTriangles) {
  TBaseTesser tesser;
  tesser.Execute(kTolerance);
  EXPECT_EQ(tesser.TriangleCount(), 0);
  Run(tesser);
  EXPECT_EQ(tesser.TriangleCount(), 0);
}

TEST(CandidateListTest, KeepsTheShortestUpToTheCapInOrder) {
  std::vector<std::unique_ptr<TVertexGL>> vertices;
  auto* origin = vertices.emplace_back(std::make_unique<TVertexGL>()).get();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> length(1, 1000);
  std::vector<float> lengths;
  TSegmentList list;
  for (int i = 0; i < kMaxCandidates + 500; ++i) {
    lengths.push_back(length(random));
    auto* v = vertices.emplace_back(std::make_unique<TVertexGL>(TVec3f{lengths.back(), 0, 0}, nullptr)).get();
    AddCandidate(list, origin, v);
  }
  ASSERT_EQ(list.Count(), kMaxCandidates);
  std::sort(lengths.begin(), lengths.end());
  for (int i = 1; i < list.Count(); ++i) EXPECT_GE(list.Items(i - 1)->Key, list.Items(i)->Key);
  EXPECT_FLOAT_EQ(list.Last()->B->X(), lengths.front());
  EXPECT_FLOAT_EQ(list.Items(0)->B->X(), lengths[kMaxCandidates - 1]);

  // Offered all at once, the same candidates stay, in the same order of length.
  TCandidateCollector collector;
  for (std::size_t i = 1; i < vertices.size(); ++i) collector.Offer(origin, vertices[i].get());
  TSegmentList bulk;
  collector.MoveInto(bulk);
  ASSERT_EQ(bulk.Count(), list.Count());
  for (int i = 0; i < bulk.Count(); ++i) EXPECT_EQ(bulk.Items(i)->Key, list.Items(i)->Key) << i;
}

TEST_F(TesserTest, AHoleTouchingTheOutlineAtAVertex) {
  const auto outer = Vertices({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
  Contour(outer);
  // The hole's first corner is the outline's corner (4, 4).
  Contour({outer[2], Vertex({3, 2, 0}), Vertex({2, 2, 0}), Vertex({2, 3, 0})});
  TBaseTesser tesser;
  Run(tesser);
  EXPECT_EQ(tesser.UnjoinedHoles(), 0);
  EXPECT_NEAR(CheckedArea(tesser), 16.0 - 2.0, 1e-4);
}

// Outlines that cross themselves, holes outside or across the outline, corners off any plane:
// nothing a user can draw may hang the program or leave a stand-in or a repeated corner behind.
TEST_F(TesserTest, ArbitraryInputEndsWithWellFormedTriangles) {
  std::mt19937 random(2026);
  std::uniform_real_distribution<float> coordinate(-10, 10);
  std::uniform_int_distribution<int> corners(3, 30), holes(0, 3), flat(0, 2);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    contours_.Clear();
    lines_.clear();
    vertices_.clear();
    const int contours = 1 + holes(random);
    const bool planar = flat(random) != 0;
    std::vector<TVertexGL*> all;
    for (int c = 0; c < contours; ++c) {
      std::vector<TVertexGL*> ring;
      const int n = corners(random);
      for (int k = 0; k < n; ++k) {
        // Now and then the same vertex again, from this contour or an earlier one.
        if (!all.empty() && flat(random) == 0 && corners(random) < 6) {
          ring.push_back(all[std::size_t(random() % all.size())]);
          continue;
        }
        ring.push_back(
            Vertex({coordinate(random), coordinate(random), planar ? 0.0f : coordinate(random) / 4}));
        all.push_back(ring.back());
      }
      Contour(ring);
    }
    TBaseTesser tesser;
    std::vector<TVertexGL*> pairs;
    for (int k = 0; k < 4 && all.size() > 1; ++k) pairs.push_back(all[std::size_t(random() % all.size())]);
    tesser.AddConstraints(pairs);
    Run(tesser);
    CheckedArea(tesser);
    EXPECT_LE(tesser.TriangleCount(), int(all.size()) * 3);
  }
}

TEST_F(TesserTest, AFailureInsideIsFatalCodeTwoAndKeepsWhatWasMade) {
  Contour(Vertices(Circle(40, 5)));
  TBaseTesser tesser;
  int calls = 0;
  tesser.OnProgress = [&](int) {
    if (++calls == 5) throw std::runtime_error("progress");
  };
  Run(tesser);
  EXPECT_TRUE(AppState().FatalError);
  EXPECT_EQ(AppState().FatalCode, kTesserFatalCode);
  EXPECT_GT(tesser.TriangleCount(), 0);
  CheckedArea(tesser);  // what was made refers to input vertices only
  AppState() = {};
}
