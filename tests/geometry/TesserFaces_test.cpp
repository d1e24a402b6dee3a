// Faces as drawn: one table of outlines with holes, touching holes, collinear runs and pinches,
// each also tilted, upright and far from the origin; constraints on faces with many holes; a very
// large outline; and the faults the triangulator once had.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "TesserFixture.h"
#include "geometry/GeometryConstants.h"

using namespace homara;
using namespace homara::test;

namespace {

// A face given by its corners and rings of corner numbers: a number used twice is one vertex.
struct TFaceCase {
  const char* name;
  std::vector<TVec3f> points;
  std::vector<std::vector<int>> rings;  // the outline first, then the holes
  bool countApplies = true;             // n - 2 + 2h triangles: no ring touches another or itself
};

std::vector<int> Range(int from, int count) {
  std::vector<int> ring;
  for (int k = 0; k < count; ++k) ring.push_back(from + k);
  return ring;
}

// Appends a ring of points and returns the corner numbers.
std::vector<int> AddRing(std::vector<TVec3f>& points, const std::vector<TVec3f>& ring) {
  const int first = static_cast<int>(points.size());
  points.insert(points.end(), ring.begin(), ring.end());
  return Range(first, static_cast<int>(ring.size()));
}

std::vector<TVec3f> Square(float x, float y, float size, bool clockwise) {
  std::vector<TVec3f> corners{{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size, 0}};
  if (clockwise) std::reverse(corners.begin(), corners.end());
  return corners;
}

double RingArea(const TFaceCase& c, const std::vector<int>& ring) {
  std::vector<TVec3f> corners;
  for (int k : ring) corners.push_back(c.points[std::size_t(k)]);
  return std::fabs(OutlineArea(corners));
}

// Even-odd: whether p lies inside the ring's outline in the xy plane.
bool Inside(const TFaceCase& c, const std::vector<int>& ring, double px, double py) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const TVec3f& a = c.points[std::size_t(ring[i])];
    const TVec3f& b = c.points[std::size_t(ring[j])];
    if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y))
      inside = !inside;
  }
  return inside;
}

std::vector<TFaceCase> FaceCases() {
  std::vector<TFaceCase> cases;
  {
    TFaceCase c{"convex hexagon", {}, {}};
    c.rings.push_back(AddRing(c.points, Circle(6, 5)));
    cases.push_back(c);
  }
  {
    TFaceCase c{"comb", {}, {}};
    std::vector<TVec3f> comb{{0, 0, 0}, {9, 0, 0}};
    for (int i = 4; i >= 0; --i) {
      comb.push_back({float(2 * i + 1), 6, 0});
      comb.push_back({float(2 * i), 6, 0});
      if (i > 0) comb.push_back({float(2 * i), 1, 0}), comb.push_back({float(2 * i - 1), 1, 0});
    }
    c.rings.push_back(AddRing(c.points, comb));
    cases.push_back(c);
  }
  {
    TFaceCase c{"spiral strip", {}, {}};
    std::vector<TVec3f> spiral;
    for (int k = 0; k <= 40; ++k) {
      const double a = 4 * kPi * k / 40, r = 2 + 0.5 * a;
      spiral.push_back({float(r * std::cos(a)), float(r * std::sin(a)), 0});
    }
    for (int k = 40; k >= 0; --k) {
      const double a = 4 * kPi * k / 40, r = 1.2 + 0.5 * a;
      spiral.push_back({float(r * std::cos(a)), float(r * std::sin(a)), 0});
    }
    c.rings.push_back(AddRing(c.points, spiral));
    cases.push_back(c);
  }
  {
    TFaceCase c{"star", {}, {}};
    std::vector<TVec3f> star = Star(31, 4);
    for (TVec3f& p : star) p = p * 5.0f;
    c.rings.push_back(AddRing(c.points, star));
    cases.push_back(c);
  }
  {
    TFaceCase c{"one hole", {}, {}};
    c.rings.push_back(AddRing(c.points, Square(0, 0, 10, false)));
    c.rings.push_back(AddRing(c.points, Square(4, 4, 2, false)));
    cases.push_back(c);
  }
  {
    TFaceCase c{"five holes in a circle", {}, {}};
    c.rings.push_back(AddRing(c.points, Circle(32, 10)));
    for (int h = 0; h < 5; ++h)
      c.rings.push_back(AddRing(c.points, Square(-6.0f + 2.5f * h, -1, 1.5f, h % 2 == 0)));
    cases.push_back(c);
  }
  {
    TFaceCase c{"twenty holes", {}, {}};
    c.rings.push_back(AddRing(c.points, Square(0, 0, 20, false)));
    for (int h = 0; h < 20; ++h)
      c.rings.push_back(AddRing(c.points, Square(1.5f + 3.5f * (h % 5), 1.5f + 4.5f * (h / 5), 2, true)));
    cases.push_back(c);
  }
  {
    TFaceCase c{"hole through an outline corner", {}, {}, false};
    c.rings.push_back(AddRing(c.points, Square(0, 0, 10, false)));
    const std::vector<int> hole = AddRing(c.points, {{7, 5, 0}, {5, 7, 0}});
    c.rings.push_back({2, hole[0], hole[1]});
    cases.push_back(c);
  }
  {
    TFaceCase c{"hole corner on an outline edge", {}, {}, false};
    c.rings.push_back(AddRing(c.points, Square(0, 0, 10, false)));
    c.rings.push_back(AddRing(c.points, {{5, 0, 0}, {4, 2, 0}, {6, 2, 0}}));
    cases.push_back(c);
  }
  {
    TFaceCase c{"hole along an outline edge", {}, {}, false};
    c.rings.push_back(AddRing(c.points, Square(0, 0, 10, false)));
    c.rings.push_back(AddRing(c.points, {{0, 4, 0}, {0, 6, 0}, {2, 6, 0}, {2, 4, 0}}));
    cases.push_back(c);
  }
  {
    TFaceCase c{"collinear runs", {}, {}};
    c.rings.push_back(AddRing(c.points, {{0, 0, 0},
                                         {2, 0, 0},
                                         {4, 0, 0},
                                         {6, 0, 0},
                                         {6, 1, 0},
                                         {6, 2, 0},
                                         {6, 3, 0},
                                         {3, 3, 0},
                                         {0, 3, 0},
                                         {0, 2, 0}}));
    cases.push_back(c);
  }
  {
    // Two squares meeting at one vertex, the outline passing it twice.
    TFaceCase c{
        "pinch", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}, {0, 2, 0}}, {}, false};
    c.rings.push_back({0, 1, 2, 3, 4, 5, 2, 6});
    cases.push_back(c);
  }
  {
    // A hole whose corner is the outline's corner passed twice.
    TFaceCase c{"pinch and a hole",
                {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}, {0, 2, 0}},
                {},
                false};
    c.rings.push_back({0, 1, 2, 3, 4, 5, 2, 6});
    const std::vector<int> hole = AddRing(c.points, {{0.5f, 1, 0}, {1, 0.5f, 0}});
    c.rings.push_back({2, hole[0], hole[1]});
    cases.push_back(c);
  }
  return cases;
}

}  // namespace

// Every outline drawn flat, tilted, upright and far from the origin: as drawn (Execute true),
// n - 2 + 2h triangles where no ring touches, the area of the outline less its holes, each
// triangle inside the outline and outside the holes and turning as the outline does, over the
// input vertices only.
TEST_F(TesserTest, OutlinesWithHolesKeepCountAreaAndSideWhereverTheyLie) {
  constexpr float kFaceTolerance = 1e-3f;
  const TMat4f tilt = AxisAngleMatrix({1, 2, 3}, 0.7f);
  const struct {
    const char* name;
    TMat4f turn;
  } placements[] = {
      {"flat", IdentityMatrix()},
      {"tilted", tilt},
      {"upright", AxisAngleMatrix({1, 0, 0}, float(kPi / 2))},
      {"far", Multiply(tilt, TranslationMatrix({1000, -2000, 500}))},
  };
  for (const TFaceCase& c : FaceCases()) {
    double expected = RingArea(c, c.rings[0]);
    for (std::size_t h = 1; h < c.rings.size(); ++h) expected -= RingArea(c, c.rings[h]);
    for (const auto& placement : placements) {
      SCOPED_TRACE(std::string(c.name) + ", " + placement.name);
      contours_.Clear();
      lines_.clear();
      vertices_.clear();
      std::map<const TVertexGL*, int> corner;
      std::vector<TVertexGL*> made;
      for (std::size_t k = 0; k < c.points.size(); ++k) {
        made.push_back(Vertex(TransformPoint(c.points[k], placement.turn)));
        corner[made.back()] = static_cast<int>(k);
      }
      for (const auto& ring : c.rings) {
        std::vector<TVertexGL*> line;
        for (int k : ring) line.push_back(made[std::size_t(k)]);
        Contour(line);
      }
      TBaseTesser tesser;
      tesser.SetContours(&contours_);
      EXPECT_TRUE(tesser.Execute(kFaceTolerance));
      EXPECT_TRUE(tesser.Report().Succeeded());
      if (c.countApplies) {
        EXPECT_EQ(tesser.TriangleCount(), int(c.points.size()) - 2 + 2 * (int(c.rings.size()) - 1));
      }
      EXPECT_NEAR(CheckedArea(tesser), expected, expected * 1e-4);
      // Every outline is drawn counter-clockwise: its normal is the turned z axis.
      const TVec3f up = TransformDirection({0, 0, 1}, placement.turn);
      const TPolygonGL& t = tesser.Triangles();
      for (int k = 0; k + 2 < t.Count(); k += 3) {
        double cx = 0, cy = 0;
        for (int i = 0; i < 3; ++i) {
          const TVec3f& p = c.points[std::size_t(corner.at(t.Vertex(k + i)))];
          cx += p.x / 3.0, cy += p.y / 3.0;
        }
        EXPECT_TRUE(Inside(c, c.rings[0], cx, cy))
            << "triangle " << k / 3 << " " << corner.at(t.Vertex(k)) << " " << corner.at(t.Vertex(k + 1))
            << " " << corner.at(t.Vertex(k + 2));
        for (std::size_t h = 1; h < c.rings.size(); ++h)
          EXPECT_FALSE(Inside(c, c.rings[h], cx, cy)) << "triangle " << k / 3;
        const TVec3f normal = Cross(t.Vertex(k + 1)->Position() - t.Vertex(k)->Position(),
                                    t.Vertex(k + 2)->Position() - t.Vertex(k)->Position());
        EXPECT_GT(Dot(normal, up), 0) << "triangle " << k / 3;
      }
    }
  }
}

namespace {

// Exact for small whole coordinates: whether segment pq and segment ab cross or touch other than
// at shared ends, or a corner lies inside pq.
bool Blocked(const TVec3f& p, const TVec3f& q, const TVec3f& a, const TVec3f& b) {
  auto side = [](const TVec3f& o, const TVec3f& x, const TVec3f& y) {
    const double s = (double(x.x) - o.x) * (double(y.y) - o.y) - (double(x.y) - o.y) * (double(y.x) - o.x);
    return (s > 0) - (s < 0);
  };
  auto within = [](const TVec3f& o, const TVec3f& x, const TVec3f& y) {  // y on segment ox, not an end
    return y != o && y != x && std::min(o.x, x.x) <= y.x && y.x <= std::max(o.x, x.x) &&
           std::min(o.y, x.y) <= y.y && y.y <= std::max(o.y, x.y);
  };
  const int s1 = side(p, q, a), s2 = side(p, q, b), s3 = side(a, b, p), s4 = side(a, b, q);
  if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  return (s1 == 0 && within(p, q, a)) || (s2 == 0 && within(p, q, b)) || (s3 == 0 && within(a, b, p)) ||
         (s4 == 0 && within(a, b, q));
}

}  // namespace

// Segments drawn across faces with 1 to 20 holes, hole to hole, hole to outline and outline to
// outline, chosen at random among those that cross nothing: every one is an edge of the result.
TEST_F(TesserTest, ConstraintsThatCrossNothingAreAllEdgesOnFacesWithManyHoles) {
  std::mt19937 random(16);
  for (const int holes : {1, 2, 5, 9, 20}) {
    SCOPED_TRACE(holes);
    contours_.Clear();
    lines_.clear();
    vertices_.clear();
    std::vector<std::vector<TVertexGL*>> rings;
    rings.push_back(Vertices(
        {{0, 0, 0}, {30, 0, 0}, {60, 0, 0}, {60, 30, 0}, {60, 60, 0}, {30, 60, 0}, {0, 60, 0}, {0, 30, 0}}));
    for (int h = 0; h < holes; ++h) {
      const float x = float(5 + 11 * (h % 5)), y = float(5 + 13 * (h / 5));
      rings.push_back(Vertices({{x, y, 0}, {x, y + 4, 0}, {x + 3, y + 4, 0}, {x + 3, y, 0}}));
    }
    std::vector<TVertexGL*> all;
    std::vector<std::pair<TVertexGL*, TVertexGL*>> edges;
    for (const auto& ring : rings) {
      Contour(ring);
      for (std::size_t k = 0; k < ring.size(); ++k) {
        all.push_back(ring[k]);
        edges.push_back({ring[k], ring[(k + 1) % ring.size()]});
      }
    }
    auto inFace = [&](double x, double y) {
      if (!(x > 0 && x < 60 && y > 0 && y < 60)) return false;
      for (std::size_t h = 1; h < rings.size(); ++h) {
        const TVec3f& o = rings[h][0]->Position();
        if (x >= o.x && x <= o.x + 3 && y >= o.y && y <= o.y + 4) return false;
      }
      return true;
    };
    std::vector<TVertexGL*> pairs;
    for (int attempt = 0; attempt < 400; ++attempt) {
      TVertexGL* a = all[random() % all.size()];
      TVertexGL* b = all[random() % all.size()];
      if (a == b) continue;
      const TVec3f &p = a->Position(), &q = b->Position();
      if (!inFace((double(p.x) + q.x) / 2, (double(p.y) + q.y) / 2)) continue;
      bool clear = true;
      for (const auto& [x, y] : edges) clear = clear && !Blocked(p, q, x->Position(), y->Position());
      for (std::size_t k = 0; k + 1 < pairs.size() && clear; k += 2) {
        const TVertexGL *x = pairs[k], *y = pairs[k + 1];
        clear = !((x == a && y == b) || (x == b && y == a)) && !Blocked(p, q, x->Position(), y->Position());
      }
      if (!clear) continue;
      pairs.push_back(a);
      pairs.push_back(b);
    }
    ASSERT_GE(pairs.size(), 2u * holes);
    TBaseTesser tesser;
    tesser.AddConstraints(pairs);
    Run(tesser);
    EXPECT_TRUE(tesser.Report().Succeeded());
    EXPECT_EQ(tesser.UnjoinedHoles(), 0);
    EXPECT_EQ(tesser.Constraints().Count(), int(pairs.size() / 2));
    for (std::size_t k = 0; k < pairs.size(); k += 2)
      EXPECT_TRUE(HasEdge(tesser, pairs[k], pairs[k + 1]))
          << pairs[k]->Position().x << "," << pairs[k]->Position().y << " to " << pairs[k + 1]->Position().x
          << "," << pairs[k + 1]->Position().y;
    EXPECT_NEAR(CheckedArea(tesser), 3600.0 - 12.0 * holes, 1e-2);
    EXPECT_EQ(tesser.TriangleCount(), int(all.size()) - 2 + 2 * holes);
  }
}

// A circle of 70 000 corners: more than the 16-bit corner numbers the working state once packed,
// so a hole next to its last corner could not be joined.
TEST_F(TesserTest, AHoleNearTheLastCornerOfA70000CornerCircleIsJoined) {
  const std::vector<TVec3f> circle = Circle(70000, 100);
  Contour(Vertices(circle));
  const std::vector<TVec3f> hole{{98.5f, -0.6f, 0}, {98.5f, -0.2f, 0}, {98.9f, -0.2f, 0}, {98.9f, -0.6f, 0}};
  Contour(Vertices(hole));
  TBaseTesser tesser;
  Run(tesser);
  EXPECT_TRUE(tesser.Report().Succeeded());
  EXPECT_EQ(tesser.UnjoinedHoles(), 0);
  EXPECT_EQ(tesser.TriangleCount(), 70000 + 4 - 2 + 2);
  const double expected = OutlineArea(circle) - std::fabs(OutlineArea(hole));
  EXPECT_NEAR(CheckedArea(tesser), expected, expected * 1e-6);
}

// A spiral ramp of 1.25 to 2 turns, rising a little: seen from above its turns overlap, and it was
// once filled across them, a third too large. It is now cut along the ramp by the 3D rule, each
// triangle joining corners less than a quarter turn apart.
TEST_F(TesserTest, ASpiralRampIsCutAlongItsTurnsNotAcrossThem) {
  for (const double turns : {1.25, 1.5, 2.0}) {
    SCOPED_TRACE(turns);
    contours_.Clear();
    lines_.clear();
    vertices_.clear();
    const int steps = int(48 * turns);
    std::vector<TVec3f> outer, inner;
    std::vector<double> angle;
    for (int k = 0; k <= steps; ++k) {
      const double a = 2 * kPi * turns * k / steps, z = 0.3 * a / (2 * kPi);
      outer.push_back({float(5 * std::cos(a)), float(5 * std::sin(a)), float(z)});
      inner.push_back({float(3 * std::cos(a)), float(3 * std::sin(a)), float(z)});
    }
    std::vector<TVec3f> ring = outer;
    ring.insert(ring.end(), inner.rbegin(), inner.rend());
    const std::vector<TVertexGL*> corners = Vertices(ring);
    std::map<const TVertexGL*, int> step;
    for (std::size_t k = 0; k < corners.size(); ++k)
      step[corners[k]] = k <= std::size_t(steps) ? int(k) : int(2 * steps + 1 - k);
    Contour(corners);
    TBaseTesser tesser;
    Run(tesser);
    double strip = 0;  // the ramp's quads, each as the mean of its two halvings
    for (int k = 0; k < steps; ++k) {
      const double one =
          TriangleArea(outer[k], outer[k + 1], inner[k + 1]) + TriangleArea(outer[k], inner[k + 1], inner[k]);
      const double two =
          TriangleArea(outer[k], outer[k + 1], inner[k]) + TriangleArea(outer[k + 1], inner[k + 1], inner[k]);
      strip += (one + two) / 2;
    }
    EXPECT_EQ(tesser.TriangleCount(), 2 * steps);
    EXPECT_NEAR(CheckedArea(tesser), strip, strip * 0.01);
    const TPolygonGL& t = tesser.Triangles();
    for (int k = 0; k + 2 < t.Count(); k += 3) {
      const int a = step.at(t.Vertex(k)), b = step.at(t.Vertex(k + 1)), c = step.at(t.Vertex(k + 2));
      EXPECT_LT(std::max({a, b, c}) - std::min({a, b, c}), 12) << "triangle " << k / 3;
    }
  }
}

// A hole's corner on the outline's edge once left a triangle of no area along that edge.
TEST_F(TesserTest, AHoleCornerOnAnOutlineEdgeLeavesNoFlatTriangle) {
  const std::vector<TVertexGL*> outer = Vertices({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
  Contour(outer);
  Contour(Vertices({{2, 0, 0}, {1, 1, 0}, {3, 1, 0}}));
  TBaseTesser tesser;
  Run(tesser);
  EXPECT_TRUE(tesser.Report().Succeeded());
  EXPECT_NEAR(CheckedArea(tesser), 15.0, 1e-5);
  const TPolygonGL& t = tesser.Triangles();
  for (int k = 0; k + 2 < t.Count(); k += 3)
    EXPECT_GT(TriangleArea(t.Vertex(k)->Position(), t.Vertex(k + 1)->Position(), t.Vertex(k + 2)->Position()),
              0.1)
        << "triangle " << k / 3;
}
