// The boolean tests' fixture: operands as detached closed or open lines over detached vertices,
// a run at a fixed tolerance, and the checks every result has to pass.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "foundation/AppState.h"
#include "foundation/Tolerance.h"
#include "geometry/BaseBool.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara::test {

inline constexpr float kBoolTolerance = 0.0001f;

// Newell's vector of a loop: twice its area along its normal.
inline TVec3f LoopNormal(const std::vector<TVec3f>& points) {
  double x = 0, y = 0, z = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TVec3f& p = points[i];
    const TVec3f& q = points[(i + 1) % points.size()];
    x += (double(p.y) - q.y) * (double(p.z) + q.z);
    y += (double(p.z) - q.z) * (double(p.x) + q.x);
    z += (double(p.x) - q.x) * (double(p.y) + q.y);
  }
  return {float(x), float(y), float(z)};
}

inline std::vector<TVec3f> Positions(const TPolygonGL& polygon) {
  std::vector<TVec3f> points;
  for (int i = 0; i < polygon.Count(); ++i) points.push_back(polygon.Vertex(i)->Position());
  return points;
}

class BoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetViewTolerance(kBoolTolerance);
    AppState() = {};
  }
  void TearDown() override { EXPECT_FALSE(AppState().FatalError); }

  TLineGL* Line(const std::vector<TVec3f>& points, bool closed = true) {
    auto line = std::make_unique<TLineGL>();
    for (const TVec3f& p : points) {
      vertices_.push_back(std::make_unique<TVertexGL>(p, nullptr));
      line->AddVertex(vertices_.back().get());
    }
    if (closed) line->SetKind(TObjectKind::ClosedLine);
    lines_.push_back(std::move(line));
    return lines_.back().get();
  }
  bool IsInput(const TVertexGL* v) const {
    for (const auto& owned : vertices_)
      if (owned.get() == v) return true;
    return false;
  }
  // Every loop closed over input or created vertices, none twice; scratch slots clear. Returns the
  // loops' summed area, signed by A's normal (a hole counts negative).
  double CheckedArea(TBaseBool& op, const TVec3f& normalA) {
    const std::set<const TVertexGL*> created(op.CreatedVertices().begin(), op.CreatedVertices().end());
    double area = 0;
    for (int k = 0; k < op.Result().Count(); ++k) {
      const TPolygonGL& loop = *op.Result().Items(k);
      EXPECT_GE(loop.Count(), 3);
      std::set<const TVertexGL*> seen;
      for (int i = 0; i < loop.Count(); ++i) {
        const TVertexGL* v = loop.Vertex(i);
        EXPECT_TRUE(IsInput(v) || created.contains(v)) << "loop " << k << " corner " << i;
        EXPECT_TRUE(seen.insert(v).second) << "loop " << k << " corner " << i << " repeated";
        EXPECT_EQ(v->Tag(), 0);
      }
      const TVec3f n = LoopNormal(Positions(loop));
      const double length = std::sqrt(double(Dot(n, n)));
      area += (Dot(n, normalA) >= 0 ? 0.5 : -0.5) * length;
    }
    for (const auto& v : vertices_) EXPECT_EQ(v->Tag(), 0);
    return area;
  }

  std::vector<std::unique_ptr<TVertexGL>> vertices_;
  std::vector<std::unique_ptr<TLineGL>> lines_;  // after the vertices: freed first
};

}  // namespace homara::test
