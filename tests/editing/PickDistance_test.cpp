// The orbit's pivot over what the pick buffer shows under the pointer, in a headless document
// with a hand-painted pick buffer: lines and vertices leave no depth, so the pivot comes from the
// picked object's point nearest the pointer's ray. A top view, 40 x 30 pixels, the eye 15 m up.
#include <gtest/gtest.h>

#include <vector>

#include "editing/PickDistance.h"
#include "editing/RootGL.h"
#include "foundation/FakePlatform.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

#include "EditingTestSupport.h"

namespace homara {
namespace {

constexpr int kWidth = 40, kHeight = 30;
constexpr int kCentreX = kWidth / 2, kCentreY = kHeight / 2;  // the pixel over the view's axis

class PickDistanceTest : public ::testing::Test {
 protected:
  PickDistanceTest() {
    TCameraGL& camera = root.Camera();
    camera.SetViewWidth(kWidth);
    camera.SetViewHeight(kHeight);
    camera.TopView();
  }

  TLineGL* Line(const std::vector<TVec3f>& points, bool closed) {
    auto* line = new TLineGL(nullptr);
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
    if (closed) line->SetKind(TObjectKind::ClosedLine);
    root.Lines().Attach(line);
    return line;
  }

  test::TCleanState clean;
  TFakePlatform platform;
  TRootGL root{nullptr};
};

TEST_F(PickDistanceTest, TheOrbitPivotsAtThePickedPointNearestThePointersRay) {
  struct Case {
    const char* name;
    std::vector<TVec3f> points;  // one point: a vertex; more: a line
    bool closed;
    float pivotZ;  // the target's height after the press; 0: it stayed at the origin
  } cases[] = {
      {"a vertex", {{0.01f, 0, 3}}, false, 3},
      // Receding from the eye, the line crosses the axis halfway, at height 5.
      {"a line receding from the eye", {{-1, 0, 0}, {1, 0, 10}}, false, 5},
      // Only the closing segment of the triangle passes under the pointer.
      {"the closing segment of a closed line", {{-1, 0, 2}, {3, 3, 2}, {1, 0, 8}}, true, 5},
      {"an object behind the eye", {{0, 0, 20}}, false, 0},
  };
  for (const bool parallel : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (parallel ? "parallel, " : "perspective, ") << c.name);
      root.Clear();
      TCameraGL& camera = root.Camera();
      camera.ResetView();
      camera.TopView();
      camera.SetProjection(parallel);
      camera.UpdateProjection(96);
      TPickAbleObject* picked = nullptr;
      if (c.points.size() == 1) {
        picked = new TVertexGL(c.points.front(), &root.Points());
      } else {
        picked = Line(c.points, c.closed);
      }
      test::LoadPickMarks(root.SelectManager().Table(), kWidth, kHeight, {{picked, {kCentreX, kCentreY}}});
      camera.BeginOrbit(kCentreX, kCentreY);
      const TVec3f target = camera.Target();
      EXPECT_NEAR(target.x, 0, 1e-4);
      EXPECT_NEAR(target.y, 0, 1e-4);
      EXPECT_NEAR(target.z, c.pivotZ, 1e-4);
    }
  }
}

TEST_F(PickDistanceTest, NothingUnderThePointerAnswersNothing) {
  Line({{-1, 0, 0}, {1, 0, 0}}, false);
  TSelectTable& table = root.SelectManager().Table();
  test::LoadPickMarks(table, kWidth, kHeight, {{root.Lines().Items(0), {2, 2}}});
  root.Camera().UpdateProjection(96);
  // The snapping square around the pointer reaches three pixels: (2, 2) is too far from (8, 8).
  EXPECT_FALSE(PickedDistance(table, root.Camera(), 8, 8).has_value());
  EXPECT_TRUE(PickedDistance(table, root.Camera(), 5, 5).has_value());
}

}  // namespace
}  // namespace homara
