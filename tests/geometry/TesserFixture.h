// The triangulator tests' fixture: vertices and closed lines that live as long as a test, a run
// at a fixed tolerance, and checks every result has to pass.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "foundation/AppState.h"
#include "foundation/Tolerance.h"
#include "geometry/Tesser.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

namespace homara::test {

// Builds triangulator input, runs it at one fixed tolerance and measures what comes out. A test
// makes vertices and contours through the fixture, which owns them, passes the contour list to a
// tesser in Run and hands the result to CheckedArea or HasEdge, which walk the triangles three
// vertices at a time. The contour list points at the lines and the lines at the vertices, so a
// test that empties the fixture between cases clears contours, then lines, then vertices. The free
// functions supply outlines and the areas to compare with.
inline constexpr float kTolerance = 0.0001f;

// Half the length of the cross product, so the sign is lost: triangles lying on top of each other
// add up instead of cancelling, and a sum over them comes out too large.
inline double TriangleArea(const TVec3f& a, const TVec3f& b, const TVec3f& c) {
  const TVec3f u = b - a, v = c - a;
  // Widened before multiplying, since sides of 2e30 give products of 4e60, beyond the range of
  // float.
  const double x = double(u.y) * v.z - double(u.z) * v.y;
  const double y = double(u.z) * v.x - double(u.x) * v.z;
  const double z = double(u.x) * v.y - double(u.y) * v.x;
  return 0.5 * std::sqrt(x * x + y * y + z * z);
}

// Shoelace area in the xy plane, positive counter-clockwise.
inline double OutlineArea(const std::vector<TVec3f>& points) {
  double sum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TVec3f& p = points[i];
    // The modulo pairs the last corner with the first, which closes the outline; with no points
    // the loop does not run and the area is 0.
    const TVec3f& q = points[(i + 1) % points.size()];
    sum += double(p.x) * q.y - double(q.x) * p.y;
  }
  return sum / 2;
}

inline std::vector<TVec3f> Circle(int n, float radius, float cx = 0, float cy = 0, bool clockwise = false) {
  std::vector<TVec3f> points;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * kPi * i / n * (clockwise ? -1 : 1);
    points.push_back({cx + radius * float(std::cos(angle)), cy + radius * float(std::sin(angle)), 0});
  }
  return points;
}

// A star-shaped outline: corners at random radii around the centre.
inline std::vector<TVec3f> Star(int n, unsigned seed) {
  // The seed fixes the radii, and since the angle only grows while the radius stays positive, the
  // outline cannot cross itself.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> radius(0.3f, 2.0f);
  std::vector<TVec3f> points;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * kPi * i / n;
    const float r = radius(random);
    points.push_back({r * float(std::cos(angle)), r * float(std::sin(angle)), 0});
  }
  return points;
}

class TesserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetViewTolerance(kTolerance);
    AppState() = {};
  }
  // A test that provokes a fatal error on purpose has to reset AppState before it ends, or this
  // check fails it.
  void TearDown() override { EXPECT_FALSE(AppState().FatalError); }

  TVertexGL* Vertex(const TVec3f& p) {
    // Held by pointer so that a vertex keeps its address when the vector grows.
    vertices_.push_back(std::make_unique<TVertexGL>(p, nullptr));
    return vertices_.back().get();
  }
  std::vector<TVertexGL*> Vertices(const std::vector<TVec3f>& points) {
    std::vector<TVertexGL*> result;
    for (const TVec3f& p : points) result.push_back(Vertex(p));
    return result;
  }
  // A closed line through the vertices, added to the contours.
  void Contour(const std::vector<TVertexGL*>& corners) {
    auto line = std::make_unique<TLineGL>();
    for (TVertexGL* v : corners) line->AddVertex(v);
    // With fewer than three corners the line keeps the kind it was constructed with.
    if (corners.size() > 2) line->SetKind(TObjectKind::ClosedLine);
    contours_.Add(line.get());
    lines_.push_back(std::move(line));
  }
  void Run(TBaseTesser& tesser) {
    tesser.SetContours(&contours_);
    tesser.Execute(kTolerance);
  }
  // Every corner an input vertex, no repeated corner, scratch slots clear; returns the 3D area.
  double CheckedArea(const TBaseTesser& tesser) const {
    const TPolygonGL& t = tesser.Triangles();
    EXPECT_EQ(t.Count() % 3, 0);
    double area = 0;
    std::unordered_set<const TVertexGL*> input;
    for (const auto& v : vertices_) input.insert(v.get());
    auto isInput = [&](const TVertexGL* v) { return input.contains(v); };
    for (int k = 0; k + 2 < t.Count(); k += 3) {
      const TVertexGL *a = t.Vertex(k), *b = t.Vertex(k + 1), *c = t.Vertex(k + 2);
      EXPECT_TRUE(isInput(a) && isInput(b) && isInput(c)) << "triangle " << k / 3;
      EXPECT_TRUE(a != b && b != c && a != c) << "triangle " << k / 3;
      area += TriangleArea(a->Position(), b->Position(), c->Position());
    }
    // A non-zero Tag here means the run left its working state on an input vertex.
    for (const auto& v : vertices_) EXPECT_EQ(v->Tag(), 0);
    return area;
  }
  static bool HasEdge(const TBaseTesser& tesser, const TVertexGL* a, const TVertexGL* b) {
    const TPolygonGL& t = tesser.Triangles();
    for (int k = 0; k + 2 < t.Count(); k += 3)
      for (int e = 0; e < 3; ++e) {
        const TVertexGL* p = t.Vertex(k + e);
        const TVertexGL* q = t.Vertex(k + (e + 1) % 3);
        if ((p == a && q == b) || (p == b && q == a)) return true;
      }
    return false;
  }

  std::vector<std::unique_ptr<TVertexGL>> vertices_;
  std::vector<std::unique_ptr<TLineGL>> lines_;  // after the vertices: freed first
  // Declared last, so it is destroyed before the lines it points to.
  TLineList contours_;
};

}  // namespace homara::test
