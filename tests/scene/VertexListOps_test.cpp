// Vertex-list operations as tables: rotation, reversal, coincident points, winding, crossings
// and ordering without crossings (including its bound on a large input).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Tolerance.h"
#include "scene/VertexGL.h"
#include "scene/VertexListOps.h"

namespace homara::test {
namespace {

// Vertices owned by the fixture and a list referring to them, named a, b, c, ... by position.
class VertexTable {
 public:
  explicit VertexTable(const std::vector<TVec3f>& points) {
    for (const TVec3f& p : points) {
      owned_.push_back(std::make_unique<TVertexGL>(p, nullptr));
      list.Add(owned_.back().get());
    }
  }
  // The list's order as letters of the original positions.
  std::string Order() const {
    std::string s;
    for (int i = 0; i < list.Count(); ++i)
      for (std::size_t k = 0; k < owned_.size(); ++k)
        if (list.Object(i) == owned_[k].get())
          s += k < 26 ? std::string(1, char('a' + k)) : std::to_string(k) + ',';
    return s;
  }
  TVertexList list;

 private:
  std::vector<std::unique_ptr<TVertexGL>> owned_;
};

std::vector<TVec3f> Row(int n) {
  std::vector<TVec3f> p;
  for (int i = 0; i < n; ++i) p.push_back({float(i), 0, 0});
  return p;
}

TEST(VertexLists, RotateAndReverse) {
  struct TCase {
    int k;
    const char* rotated;
  };
  for (const TCase& c :
       {TCase{0, "abcd"}, TCase{1, "bcda"}, TCase{3, "dabc"}, TCase{4, "abcd"}, TCase{-1, "abcd"}}) {
    VertexTable t(Row(4));
    RotateToFirst(t.list, c.k);
    EXPECT_EQ(t.Order(), c.rotated) << c.k;
  }
  VertexTable t(Row(4));
  ReverseList(t.list, true);
  EXPECT_EQ(t.Order(), "adcb");
  ReverseList(t.list, false);
  EXPECT_EQ(t.Order(), "bcda");
}

TEST(VertexLists, RemoveCoincidentOnTheSelectedAxes) {
  const std::vector<TVec3f> points{{0, 0, 0}, {1, 0, 0}, {0, 0, 5}, {1, 0, 0}, {1, 1, 0}};
  struct TCase {
    bool x, y, z;
    const char* kept;
  };
  for (const TCase& c : {TCase{true, true, true, "abce"}, TCase{true, true, false, "abe"},
                         TCase{true, false, false, "ab"}, TCase{false, false, true, "ac"}}) {
    VertexTable t(points);
    RemoveCoincident(t.list, c.x, c.y, c.z);
    EXPECT_EQ(t.Order(), c.kept) << c.x << c.y << c.z;
  }
}

TEST(VertexLists, NextDistinctSkipsRepeatsCyclically) {
  VertexTable t({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(NextDistinct(t.list, 0, false), 2);
  EXPECT_EQ(NextDistinct(t.list, 0, true), 3);
  EXPECT_EQ(NextDistinct(t.list, 4, false), 2);
  EXPECT_EQ(NextDistinct(t.list, 5, false), -1);
  VertexTable same({{1, 1, 1}, {1, 1, 1}});
  EXPECT_EQ(NextDistinct(same.list, 0, false), -1);
}

TEST(VertexLists, WindingInEachCoordinatePlane) {
  SetViewTolerance(1e-4f);
  struct TCase {
    std::vector<TVec3f> points;
    int a, b;
    bool ccw;
  };
  const std::vector<TCase> cases{
      {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0, 1, true},   // unit square
      {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 0, 1, false},  // the same backwards
      {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 1, 0, true},   // axes swapped
      {{{0, 0, 0}, {2, 0, 0}, {1, 0, 1}}, 0, 2, true},              // in the x-z plane
      // A concave L whose extremes are all flat sides.
      {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 0, 1, true},
      // Repeated points next to the extreme vertex.
      {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 2, 0}, {3, 2, 0}, {0, 1, 0}}, 0, 1, true},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, 1, true},  // collinear: undecided counts as ccw
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    VertexTable t(cases[i].points);
    EXPECT_EQ(IsCounterClockwise(t.list, cases[i].a, cases[i].b), cases[i].ccw) << "case " << i;
  }
  VertexTable cw(cases[1].points);
  MakeCounterClockwise(cw.list, 0, 1);
  EXPECT_EQ(cw.Order(), "dcba");
  EXPECT_TRUE(IsCounterClockwise(cw.list, 0, 1));
}

TEST(VertexLists, SegmentCrossesPolyline) {
  SetViewTolerance(1e-4f);
  VertexTable path({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  struct TCase {
    TVec3f a, b;
    bool crosses;
    const char* what;
  };
  const TCase cases[] = {
      {{1, -1, 0}, {1, 1, 0}, true, "straight through the first edge"},
      {{3, 1, 0}, {4, 1, 0}, false, "apart"},
      {{1, 1, 1}, {1, -1, 1}, false, "over it, one unit up"},
      {{2, 2, 0}, {0, 2, 0}, false, "leaving from the last end"},
      {{2, 2, 0}, {2, 1, 0}, true, "leaving back along the last edge"},
      {{2, 2, 0}, {2, -1, 0}, true, "back along it and beyond its start"},
      {{0, 0, 0}, {-1, 0, 0}, false, "leaving the first end outward"},
      {{1, 0, 0}, {1, 1, 0}, true, "starting on an edge"},
  };
  for (const TCase& c : cases) EXPECT_EQ(SegmentCrossesPolyline(path.list, c.a, c.b), c.crosses) << c.what;
}

TEST(VertexLists, OrderWithoutCrossing) {
  SetViewTolerance(1e-4f);
  struct TCase {
    std::vector<TVec3f> points;
    bool ordered;
    const char* order;
  };
  const std::vector<TCase> cases{
      // A square given in crossing order (a, c, b, d): the first point stays, the rest untangle.
      {{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, true, "acbd"},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true, "abc"},
      // Collinear, starting in the middle: every second step runs back over the first.
      {{{1, 0, 0}, {0, 0, 0}, {2, 0, 0}}, false, "abc"},
      {{{0, 0, 0}, {1, 0, 0}}, true, "ab"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    VertexTable t(cases[i].points);
    EXPECT_EQ(OrderWithoutCrossing(t.list), cases[i].ordered) << "case " << i;
    EXPECT_EQ(t.Order(), cases[i].order) << "case " << i;
  }
}

// The order found must not cross itself: every segment against the polyline before it.
bool CrossesItself(const TVertexList& list) {
  std::vector<TVec3f> built;
  for (int i = 0; i < list.Count(); ++i) {
    const TVec3f p = static_cast<TVertexGL*>(list.Object(i))->Position();
    if (!built.empty() && SegmentCrossesPolyline(built, built.back(), p, ViewTolerance())) return true;
    built.push_back(p);
  }
  return false;
}

TEST(VertexLists, OrderWithoutCrossingEndsOnALargeInput) {
  SetViewTolerance(1e-4f);
  // Points on a circle, the first and then the others backwards: a small budget gives up and
  // leaves the list alone, the default one walks the ring.
  std::vector<TVec3f> circle;
  for (int i = 0; i < 300; ++i) {
    const double a = 2 * kPi * ((300 - i) % 300) / 300;
    circle.push_back({float(100 * std::cos(a)), float(100 * std::sin(a)), 0});
  }
  VertexTable ring(circle);
  const std::string before = ring.Order();
  EXPECT_FALSE(OrderWithoutCrossing(ring.list, 1000));
  EXPECT_EQ(ring.Order(), before);
  EXPECT_TRUE(OrderWithoutCrossing(ring.list));
  EXPECT_FALSE(CrossesItself(ring.list));

  // Scattered points, where the search may run into dead ends again and again: it returns
  // either way, with an order that does not cross or the list as it was.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
  };
  std::vector<TVec3f> scattered;
  for (int i = 0; i < 400; ++i) scattered.push_back({100 * next(), 100 * next(), 0});
  VertexTable cloud(scattered);
  const std::string original = cloud.Order();
  if (OrderWithoutCrossing(cloud.list, 2'000'000))
    EXPECT_FALSE(CrossesItself(cloud.list));
  else
    EXPECT_EQ(cloud.Order(), original);
}

}  // namespace
}  // namespace homara::test
