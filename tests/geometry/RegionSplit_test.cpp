// Splitting triangulated faces into regions along cutting lines, and region outlines into an
// outer contour and holes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geometry/RegionSplit.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

using TLoop = std::vector<int>;

// Numbered vertices at given places; loops and triangles are written as vertex numbers.
class TPoints {
 public:
  explicit TPoints(const std::vector<std::array<float, 2>>& places) {
    for (const auto& p : places) {
      vertices_.push_back(std::make_unique<TVertexGL>());
      vertices_.back()->SetPosition({p[0], p[1], 0});
    }
  }
  TVertexGL* operator[](int i) const { return vertices_.at(static_cast<std::size_t>(i)).get(); }
  int Number(const TVertexGL* v) const {
    for (std::size_t i = 0; i < vertices_.size(); ++i)
      if (vertices_[i].get() == v) return static_cast<int>(i);
    return -1;
  }
  std::unique_ptr<TVertexList> List(const TLoop& numbers) const {
    auto list = std::make_unique<TVertexList>();
    for (int n : numbers) list->Add((*this)[n]);
    return list;
  }
  TLoop Numbers(const TPolygonGL& polygon) const {
    TLoop numbers;
    for (int i = 0; i < polygon.Count(); ++i) numbers.push_back(Number(polygon.Vertex(i)));
    return numbers;
  }

 private:
  std::vector<std::unique_ptr<TVertexGL>> vertices_;
};

// The same loop, started anywhere, running the same way.
bool SameCycle(const TLoop& a, const TLoop& b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  for (std::size_t shift = 0; shift < a.size(); ++shift) {
    bool all = true;
    for (std::size_t i = 0; i < a.size() && all; ++i) all = a[(i + shift) % a.size()] == b[i];
    if (all) return true;
  }
  return false;
}

std::string Show(const TLoop& loop) {
  std::string text;
  for (int n : loop) text += std::to_string(n) + " ";
  return text;
}

// Each expected loop matches a different one of the actual loops.
void ExpectSameLoops(const std::vector<TLoop>& actual, const std::vector<TLoop>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  std::vector<bool> used(actual.size(), false);
  for (const TLoop& e : expected) {
    bool found = false;
    for (std::size_t i = 0; i < actual.size() && !found; ++i)
      if (!used[i] && SameCycle(actual[i], e)) {
        used[i] = true;
        found = true;
      }
    EXPECT_TRUE(found) << "missing loop " << Show(e);
  }
}

std::vector<TLoop> LoopsOf(const TPoints& points, const TPolygonList& list) {
  std::vector<TLoop> loops;
  for (int i = 0; i < list.Count(); ++i) loops.push_back(points.Numbers(*list.Items(i)));
  return loops;
}

// A unit-spaced square with its edge midpoints (0..7, anticlockwise from a corner) and centre 8,
// as a fan of 8 triangles around the centre.
const std::vector<std::array<float, 2>> kFanPlaces = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2},
                                                      {1, 2}, {0, 2}, {0, 1}, {1, 1}};
const TLoop kFan = {0, 1, 8, 1, 2, 8, 2, 3, 8, 3, 4, 8, 4, 5, 8, 5, 6, 8, 6, 7, 8, 7, 0, 8};

// A square ring: outer square 0..3, inner square 4..7, eight anticlockwise triangles.
const std::vector<std::array<float, 2>> kRingPlaces = {{0, 0}, {3, 0}, {3, 3}, {0, 3},
                                                       {1, 1}, {2, 1}, {2, 2}, {1, 2}};
const TLoop kRing = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};

struct TSplitCase {
  const char* Name;
  std::vector<std::array<float, 2>> Places;
  TLoop Triangles;
  std::vector<std::pair<int, int>> Cuts;
  std::vector<TLoop> Outlines;  // one per region, any order
};

}  // namespace

TEST(RegionSplitTest, SplitsAlongCutsAndOutlinesEachRegion) {
  const std::vector<std::array<float, 2>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<TSplitCase> cases = {
      {"square uncut", square, {0, 1, 2, 0, 2, 3}, {}, {{0, 1, 2, 3}}},
      {"square corner to corner", square, {0, 1, 2, 0, 2, 3}, {{2, 0}}, {{0, 1, 2}, {0, 2, 3}}},
      {"a cut that is no edge", square, {0, 1, 2, 0, 2, 3}, {{1, 3}}, {{0, 1, 2, 3}}},
      {"fan through the centre",
       kFanPlaces,
       kFan,
       {{1, 8}, {8, 5}},
       {{1, 2, 3, 4, 5, 8}, {5, 6, 7, 0, 1, 8}}},
      // The cut ends at the centre: the region closes round it, its outline running out to the
      // centre and back.
      {"fan cut ending inside", kFanPlaces, kFan, {{1, 8}}, {{1, 2, 3, 4, 5, 6, 7, 0, 1, 8}}},
      {"ring cut twice across",
       kRingPlaces,
       kRing,
       {{1, 5}, {3, 7}},
       {{3, 0, 1, 5, 4, 7}, {1, 2, 3, 7, 6, 5}}},
      {"empty", square, {}, {}, {}},
      {"single triangle", square, {0, 1, 2}, {{0, 1}}, {{0, 1, 2}}},
  };
  for (const TSplitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPoints points(c.Places);
    TSegmentList cuts;
    for (const auto& [a, b] : c.Cuts) cuts.Add(points[a], points[b]);
    TPolygonList triangles, outlines;
    EXPECT_EQ(SplitByLines(*points.List(c.Triangles), cuts, triangles, outlines),
              static_cast<int>(c.Outlines.size()));
    ASSERT_EQ(triangles.Count(), outlines.Count());
    int corners = 0;
    for (int i = 0; i < triangles.Count(); ++i) corners += triangles.Items(i)->Count();
    EXPECT_EQ(corners, static_cast<int>(c.Triangles.size()));
    ExpectSameLoops(LoopsOf(points, outlines), c.Outlines);
  }
}

TEST(RegionSplitTest, EachRegionHoldsTheTrianglesOnItsSideOfTheCut) {
  const TPoints points(kFanPlaces);
  TSegmentList cuts;
  cuts.Add(points[1], points[8]);
  cuts.Add(points[5], points[8]);
  TPolygonList triangles, outlines;
  ASSERT_EQ(SplitByLines(*points.List(kFan), cuts, triangles, outlines), 2);
  for (int r = 0; r < 2; ++r) {
    const TLoop corners = points.Numbers(*triangles.Items(r));
    const TLoop outline = points.Numbers(*outlines.Items(r));
    ASSERT_EQ(corners.size(), 12u);
    for (int n : corners) EXPECT_NE(std::find(outline.begin(), outline.end(), n), outline.end()) << n;
  }
}

// Repeated, degenerate and non-manifold input still ends, and gives what the usable triangles say.
TEST(RegionSplitTest, MalformedTriangleListsEnd) {
  const std::vector<std::array<float, 2>> places = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 2}};
  struct TCase {
    const char* Name;
    TLoop Triangles;
    int Regions;
    int Corners;
  };
  const std::vector<TCase> cases = {
      {"the same triangle three times", {0, 1, 2, 0, 1, 2, 2, 0, 1}, 1, 3},
      {"a repeated corner only", {0, 0, 1}, 0, 0},
      {"an incomplete triple", {0, 1, 2, 3}, 1, 3},
      // Once the second triangle is in, the shared edge is inside the region: the third is reached
      // no more and starts a region of its own.
      {"three triangles on one edge", {0, 1, 2, 0, 1, 3, 1, 0, 4}, 2, 9},
      {"the same triangle both ways", {0, 1, 2, 2, 1, 0}, 1, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPoints points(places);
    TSegmentList cuts;
    TPolygonList triangles, outlines;
    EXPECT_EQ(SplitByLines(*points.List(c.Triangles), cuts, triangles, outlines), c.Regions);
    int corners = 0;
    for (int i = 0; i < triangles.Count(); ++i) corners += triangles.Items(i)->Count();
    EXPECT_EQ(corners, c.Corners);
  }
}

TEST(RegionSplitTest, OutlinesBecomeAnOuterContourAndHoles) {
  // Outer square 0..3 (side 10), holes 4..7 and 8..11 (side 2, clockwise), a small square 12..15
  // and a wide octagon 16..23 around a triangle's inside.
  const std::vector<std::array<float, 2>> places = {
      {0, 0},       {10, 0},      {10, 10},     {0, 10},       // 0..3
      {1, 1},       {1, 3},       {3, 3},       {3, 1},        // 4..7
      {6, 6},       {6, 8},       {8, 8},       {8, 6},        // 8..11
      {1.5f, 1.5f}, {1.5f, 2.5f}, {2.5f, 2.5f}, {2.5f, 1.5f},  // 12..15 inside 4..7
      {20, 20},     {40, 20},     {40, 40},     {20, 40},
      {21, 21},     {22, 21},     {22, 22},     {21, 22}};  // triangle-ish
  struct TCase {
    const char* Name;
    TLoop Outline;
    std::vector<TLoop> Contours;  // the outer one first, then the holes in any order
  };
  const std::vector<TCase> cases = {
      {"one hole, one bridge", {0, 1, 2, 3, 0, 4, 5, 6, 7, 4}, {{0, 1, 2, 3}, {4, 5, 6, 7}}},
      {"one hole, the bridge across the start", {4, 5, 6, 7, 4, 0, 1, 2, 3, 0}, {{0, 1, 2, 3}, {4, 5, 6, 7}}},
      {"two holes from two corners",
       {0, 4, 5, 6, 7, 4, 0, 1, 2, 8, 9, 10, 11, 8, 2, 3},
       {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}}},
      {"a hole reached through another",
       {0, 4, 5, 6, 8, 9, 10, 11, 8, 6, 7, 4, 0, 1, 2, 3},
       {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}}},
      {"two holes from one corner",
       {0, 4, 5, 6, 7, 4, 0, 12, 13, 14, 15, 12, 0, 1, 2, 3},
       {{0, 1, 2, 3}, {4, 5, 6, 7}, {12, 13, 14, 15}}},
      // The outer contour has fewer corners than its hole: it is still the outer one.
      {"small outer, many-cornered hole",
       {16, 17, 19, 16, 20, 23, 22, 21, 20},
       {{16, 17, 19}, {20, 23, 22, 21}}},
      {"a spur into the inside", {0, 1, 2, 3, 0, 6, 0}, {{0, 1, 2, 3}}},
      {"a simple loop", {0, 1, 2, 3}, {{0, 1, 2, 3}}},
      {"repeats are merged", {0, 0, 1, 2, 2, 3, 0}, {{0, 1, 2, 3}}},
      {"empty", {}, {}},
      {"there and back only", {0, 1}, {}},
      {"an edge walked three times", {0, 1, 0, 1, 0, 1}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPoints points(places);
    TPolygonList contours;
    EXPECT_EQ(ExtractContours(*points.List(c.Outline), contours), static_cast<int>(c.Contours.size()));
    const std::vector<TLoop> actual = LoopsOf(points, contours);
    ExpectSameLoops(actual, c.Contours);
    if (!actual.empty()) {
      EXPECT_TRUE(SameCycle(actual[0], c.Contours[0])) << "outer " << Show(actual[0]);
    }
  }
}

// The two procedures together, as a face split along lines hands them its triangles: a ring
// around a hole comes back as its two boundaries, the outer one still anticlockwise and the hole
// running the other way.
TEST(RegionSplitTest, ARingSplitsIntoItsBoundaries) {
  const TPoints points(kRingPlaces);
  TSegmentList cuts;
  TPolygonList triangles, outlines, contours;
  ASSERT_EQ(SplitByLines(*points.List(kRing), cuts, triangles, outlines), 1);
  ASSERT_EQ(ExtractContours(*outlines.Items(0), contours), 2);
  EXPECT_TRUE(SameCycle(points.Numbers(*contours.Items(0)), {0, 1, 2, 3}));
  EXPECT_TRUE(SameCycle(points.Numbers(*contours.Items(1)), {4, 7, 6, 5}));
}

// Whatever the lists hold, both procedures end, and what they give is well formed: every
// triangle kept once in some region, every contour a loop of 3 or more without repeats in a row.
TEST(RegionSplitTest, RandomListsEndWithWellFormedResults) {
  std::vector<std::array<float, 2>> places;
  for (int i = 0; i < 8; ++i) places.push_back({static_cast<float>(i % 3), static_cast<float>(i / 3)});
  const TPoints points(places);
  std::mt19937 random(20261214);
  auto pick = [&] { return static_cast<int>(random() % places.size()); };
  for (int round = 0; round < 400; ++round) {
    TLoop items(random() % 40);
    for (int& n : items) n = pick();
    TSegmentList cuts;
    for (int k = static_cast<int>(random() % 4); k > 0; --k) cuts.Add(points[pick()], points[pick()]);

    TPolygonList triangles, outlines;
    const int regions = SplitByLines(*points.List(items), cuts, triangles, outlines);
    ASSERT_EQ(outlines.Count(), regions);
    for (int r = 0; r < regions; ++r) {
      const TLoop corners = points.Numbers(*triangles.Items(r));
      ASSERT_EQ(corners.size() % 3, 0u);
      for (int n : points.Numbers(*outlines.Items(r)))
        EXPECT_NE(std::find(corners.begin(), corners.end(), n), corners.end());
    }

    TPolygonList contours;
    const int count = ExtractContours(*points.List(items), contours);
    int total = 0;
    for (const TLoop& c : LoopsOf(points, contours)) {
      ASSERT_GE(c.size(), 3u) << Show(items);
      for (std::size_t i = 0; i < c.size(); ++i) EXPECT_NE(c[i], c[(i + 1) % c.size()]) << Show(items);
      total += static_cast<int>(c.size());
    }
    EXPECT_EQ(count, contours.Count());
    EXPECT_LE(total, static_cast<int>(items.size()));
  }
}
