// The tracer without a window: a headless document with a fixed 800 x 600 top view (4 m across,
// 5 mm a pixel, pixel (400, 300) over the origin), a probe tool that answers the tracer's queries
// and records its notices, fake timers and keys, and a hand-made pick buffer where snapping needs
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "editing/Tracer.h"
#include "editing/TracerMath.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Tolerance.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/VertexGL.h"

#include "EditingTestSupport.h"

using namespace homara;

namespace {

constexpr int kProbeMode = 250;
constexpr int kWidth = 800, kHeight = 600;

class TProbeTool : public TDocumentTool {
 public:
  void TracerChanged(int code) override { changes.push_back(code); }
  // True means the answer was filled in; false tells the tracer that the tool has nothing to say.
  // With both optionals empty, as at the start, each query returns false.
  bool TracerQuery(int code, TTracerAnswer& answer) override {
    if (code == tracer::QueryLastPoint && lastPoint) {
      answer.point = *lastPoint;
      return true;
    }
    if (code == tracer::QueryConstraintPlane && constraint) {
      answer.plane = *constraint;
      return true;
    }
    return false;
  }
  // Notices pile up over the whole test, so clear the list first where it matters which call
  // caused one.
  bool Saw(int code) const { return std::find(changes.begin(), changes.end(), code) != changes.end(); }

  std::vector<int> changes;
  std::optional<TVec3f> lastPoint;
  std::optional<TVec4f> constraint;
  // The root owns the tool its factory makes, so the factory leaves the address here for the
  // fixture to pick up.
  static inline TProbeTool* current = nullptr;
};

// Declared first, so every test starts from clean process-wide state.
struct TCleanState {
  TCleanState() {
    AppState() = {};
    EditingState() = {};
    OptionsRecord().SetDefaultOptions();
  }
};

class TracerTest : public ::testing::Test {
 protected:
  TracerTest() {
    // The document read whatever "App.opt" the working folder holds.
    OptionsRecord().SetDefaultOptions();
    // The order counts: the mode is registered before the switch that creates the tool, and the
    // tracer is in place before the tool starts.
    RegisterTool(kProbeMode, [](TRootGL&) {
      auto tool = std::make_unique<TProbeTool>();
      TProbeTool::current = tool.get();
      return tool;
    });
    TCameraGL& camera = root.Camera();
    // No window reports a size, so it is set by hand before the projection is computed from it.
    camera.SetViewWidth(kWidth);
    camera.SetViewHeight(kHeight);
    // A depth of 1 is what a cleared GL depth buffer holds, so the camera sees nothing drawn under
    // any pixel.
    camera.SetDepthReader([](int, int) { return 1.0f; });
    camera.TopView();
    camera.UpdateProjection(96);
    tracer = CreateTracer(root);
    root.SetTracer(tracer.get());
    root.SwitchTool(kProbeMode);
    tool = TProbeTool::current;
  }
  ~TracerTest() override {
    // The tool goes first, while root and tracer still exist, and then the root drops its bare
    // pointer. The members follow in reverse order, so the tracer dies before the root it works
    // on.
    root.SwitchTool(0);
    root.SetTracer(nullptr);
    RegisterTool(kProbeMode, {});
  }

  // The world point under a pixel of the top view, on z = 0.
  static TVec3f Ground(int x, int y) {
    // Rows count downwards and y upwards, hence the flip: pixel (600, 200) gives (200 * 4 / 800,
    // 100 * 3 / 600) = (1, 0.5).
    return {(x - kWidth / 2) * 4.0f / kWidth, (kHeight / 2 - y) * 3.0f / kHeight, 0};
  }

  // A pick buffer in which each given object covers one pixel, as the pick pass would leave it.
  void PaintPickBuffer(const test::TPickMarks& marks) {
    // One pixel per object is enough, because the tracer also finds objects a few pixels from the
    // pointer.
    test::LoadPickMarks(root.SelectManager().Table(), kWidth, kHeight, marks);
  }

  TVertexGL* Vertex(const TVec3f& p) { return new TVertexGL(p, &root.Points()); }

  TCleanState clean;
  TFakePlatform platform;
  // The root gets no viewport link, so nothing here may rely on painting.
  TRootGL root{nullptr};
  std::unique_ptr<TBaseTracer> tracer;
  TProbeTool* tool = nullptr;
};

void ExpectNear(const TVec3f& a, const TVec3f& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Builds a property as an edit would send it back: Switch carries the lock, and the caller fills
// in the value field that suits the kind.
TPropertyInfo Written(TPropertyKind kind, bool locked) {
  TPropertyInfo info = TPropertyInfo::Make(kind, "");
  info.Switch = locked;
  return info;
}

}  // namespace

// ---- The geometry underneath ----

TEST(TracerMathTest, AngleRunsFromTheFirstAxisTowardsTheSecondAndIsTruncated) {
  const TVec3f a1{1, 0, 0}, a2{0, 1, 0};
  const struct {
    TVec3f direction;
    int degrees;
  } cases[] = {
      {{1, 0, 0}, 0},     {{0, 1, 0}, 90},      {{-1, 0, 0}, 180},       {{0, -1, 0}, 270}, {{1, 1, 0}, 45},
      {{-1, -1, 0}, 225}, {{1, 0.0175f, 0}, 1}, {{1, -0.0175f, 0}, 358}, {{0, 0, 0}, 0},
  };
  // A slope of 0.0175 is 1.003 degrees and gives 1; its mirror image is 358.997 and gives 358, not
  // 359. The null direction has no angle and gives 0.
  for (const auto& c : cases) EXPECT_EQ(AngleInPlane(c.direction, a1, a2), c.degrees) << c.direction.y;
  ExpectNear(DirectionAtAngle(90, a1, a2), {0, 1, 0});
  ExpectNear(DirectionAtAngle(225, a1, a2), {-std::sqrt(0.5f), -std::sqrt(0.5f), 0});
}

TEST(TracerMathTest, FirstPlaneAxisIsHorizontalExceptForAVerticalNormal) {
  ExpectNear(FirstPlaneAxis({0, 0, 1}), {1, 0, 0});
  ExpectNear(FirstPlaneAxis({0, 0, -1}), {1, 0, 0});
  // For a normal that isn't vertical the axis is the cross product of the z axis and the normal: z
  // cross x is y. A vertical normal makes that product null, so the x axis is used instead.
  ExpectNear(FirstPlaneAxis({1, 0, 0}), {0, 1, 0});
  ExpectNear(FirstPlaneAxis({0, -1, 0}), {1, 0, 0});
}

TEST(TracerMathTest, RaysMeetPlanesAheadOnlyAndLinesUnlessParallel) {
  const TRay down{{0, 0, 10}, {0, 0, -1}};
  // A plane is (normal, w) with normal * p + w = 0, so w = -2 is the plane z = 2, and the ray
  // going down from z = 10 meets it at (0, 0, 2).
  ExpectNear(*RayPlaneHit(down, {0, 0, 1, -2}), {0, 0, 2});
  EXPECT_FALSE(RayPlaneHit(down, {0, 0, 1, -20}));  // behind the origin of the ray
  EXPECT_FALSE(RayPlaneHit(down, {1, 0, 0, 0}));    // parallel
  // The ray falls at x = 3 and never touches the line y = 5; the result is the point on the line
  // closest to the ray.
  ExpectNear(*LineNearestToRay({0, 5, 0}, {1, 0, 0}, {{3, 0, 10}, {0, 0, -1}}), {3, 5, 0});
  EXPECT_FALSE(LineNearestToRay({0, 0, 0}, {0, 0, 2}, down));
  // Three points on one line leave the plane undefined, so the result is empty.
  EXPECT_FALSE(PlaneThroughPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 1}));
  const TVec4f tilted = *PlaneThroughPoints({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1});
  // The plane x + y + z = 1 scaled to a unit normal: each component and the distance are divided
  // by the square root of 3.
  EXPECT_NEAR(tilted.x, 1 / std::sqrt(3.0f), 1e-6);
  EXPECT_NEAR(tilted.w, -1 / std::sqrt(3.0f), 1e-6);
}

// ---- UpdatePoint ----

TEST_F(TracerTest, StartsOnTheGroundWithSnappingOffAndFollowsThePlane) {
  EXPECT_FALSE(tracer->Assistant().Enabled());
  EXPECT_EQ(tracer->Plane(), (TVec4f{0, 0, 1, 0}));
  ExpectNear(tracer->Axis1(), {1, 0, 0});
  ExpectNear(tracer->Axis2(), {0, 1, 0});
  // 200 pixels right of the centre at 5 mm each is 1 m.
  tracer->TrackPointer(600, 300);
  EXPECT_TRUE(tracer->Valid());
  EXPECT_FALSE(tracer->Snapped());
  ExpectNear(tracer->Point(), {1, 0, 0});
  // Direction and distance are measured from a reference, and there is none yet.
  EXPECT_TRUE(IsNull(tracer->Direction()));
  EXPECT_EQ(tracer->Distance(), 0);
  EXPECT_TRUE(tool->Saw(tracer::ChangePoint));
}

TEST_F(TracerTest, WithAReferenceThePointerGivesDirectionDistanceAndAngle) {
  tracer->SetReference({0, 0, 0});
  EXPECT_TRUE(tool->Saw(tracer::ChangeReferenceSet));
  tracer->TrackPointer(600, 200);
  ExpectNear(tracer->Point(), {1, 0.5f, 0});
  EXPECT_NEAR(tracer->Distance(), std::sqrt(1.25f), 1e-6);
  ExpectNear(tracer->Direction(), Normalize(TVec3f{1, 0.5f, 0}));
  // atan(0.5) is 26.57 degrees.
  EXPECT_EQ(tracer->Angle(), 26);  // 26.57 degrees, truncated
  EXPECT_EQ(tracer->Axis(), tracer::AxisNone);

  // Cleared so that the next check cannot be met by the first SetReference. Setting a first
  // reference and clearing it both report ChangeReferenceSet; replacing one reports
  // ChangeReferenceMoved.
  tool->changes.clear();
  tracer->SetReference({1, 0, 0});
  EXPECT_TRUE(tool->Saw(tracer::ChangeReferenceMoved));
  tracer->ClearReference();
  EXPECT_FALSE(tracer->Reference());
  EXPECT_TRUE(tool->Saw(tracer::ChangeReferenceSet));
}

TEST_F(TracerTest, ALockedDistanceOfOneMetrePutsEveryPointOneMetreFromTheReference) {
  // Away from the origin, so a distance wrongly measured from the origin would show.
  const TVec3f reference{0.25f, -0.5f, 0};
  tracer->SetReference(reference);
  TPropertyInfo typed = Written(TPropertyKind::SwitchLength, true);
  typed.Number = 1.0;  // "1000" typed in millimetres
  tracer->SetProperty(tracer::PropertyDistance, typed);
  EXPECT_TRUE(tracer->DistanceLocked());
  EXPECT_EQ(tracer->Distance(), 1.0f);
  // Five pixels in different directions, some nearer than a metre and some farther: the point must
  // be pushed out as well as pulled in.
  for (const auto& [x, y] : {std::pair{700, 300}, {100, 550}, {450, 20}, {20, 420}, {790, 590}}) {
    tracer->TrackPointer(x, y);
    ASSERT_TRUE(tracer->Valid());
    EXPECT_NEAR(Distance(tracer->Point(), reference), 1.0f, 1e-6) << x << "," << y;
    // In the pointed direction.
    ExpectNear(Normalize(tracer->Point() - reference), Normalize(Ground(x, y) - reference));
  }
  // Straight along an axis the point is exact.
  tracer->SetReference({0, 0, 0});
  tracer->TrackPointer(700, 300);
  // The pointer is at 1.5 m and the lock brings it back to 1 m, compared without tolerance.
  EXPECT_EQ(tracer->Point(), (TVec3f{1, 0, 0}));
}

TEST_F(TracerTest, LockingTheDistanceWithoutOneGivesOneMillimetreAndTheLockFlips) {
  // A click on the lock sends the value as shown: 0.
  tracer->SetProperty(tracer::PropertyDistance, Written(TPropertyKind::SwitchLength, true));
  EXPECT_TRUE(tracer->DistanceLocked());
  // A locked distance of zero would put the point on the reference and leave it no direction, so
  // the lock raises it to 0.001 m.
  EXPECT_EQ(tracer->Distance(), 0.001f);
  TPropertyInfo shown;
  tracer->GetProperty(tracer::PropertyDistance, shown);
  EXPECT_EQ(shown.Kind, TPropertyKind::SwitchLength);
  EXPECT_EQ(shown.Caption, Gbk("距离"));
  EXPECT_TRUE(shown.Switch);
  shown.Switch = false;
  tracer->SetProperty(tracer::PropertyDistance, shown);
  EXPECT_FALSE(tracer->DistanceLocked());
  // Unlocking keeps the last distance as a starting value.
  EXPECT_EQ(tracer->Distance(), 0.001f);
  tracer->SetDistance(0);
  // The direct setters follow the same rule as the property does.
  tracer->SetDistanceLocked(true);
  EXPECT_EQ(tracer->Distance(), 0.001f);
  EXPECT_TRUE(tool->Saw(tracer::ChangeProperty));
}

TEST_F(TracerTest, ALockedDirectionKeepsThePointOnItsLineOnEitherSide) {
  tracer->SetReference({0, 0, 0});
  // The length of 2 must not count: the next point is measured in metres, not in multiples of this
  // vector.
  tracer->SetDirection({2, 0, 0});
  tracer->SetDirectionLocked(true);
  tracer->TrackPointer(700, 100);
  // The pointer is over (1.5, 1), and its projection on the x axis is (1.5, 0).
  ExpectNear(tracer->Point(), {1.5f, 0, 0});
  EXPECT_NEAR(tracer->Distance(), 1.5f, 1e-6);

  tracer->SetDistance(1);
  tracer->SetDistanceLocked(true);
  tracer->TrackPointer(200, 500);  // behind the reference
  // The pointer is over (-1, -1), which projects behind the reference. The locked metre is then
  // laid off on that side, so the sign follows the pointer while the length stays.
  EXPECT_EQ(tracer->Point(), (TVec3f{-1, 0, 0}));
  tracer->TrackPointer(650, 310);
  EXPECT_EQ(tracer->Point(), (TVec3f{1, 0, 0}));
}

TEST_F(TracerTest, TheToolsConstraintPlaneTakesASnappedPointOntoTheLockedDirection) {
  TVertexGL* v = Vertex({1, 1, 0});
  // Pixel (600, 100) lies over (1, 1), the vertex's own place.
  PaintPickBuffer({{v, {600, 100}}});
  tracer->Assistant().SetEnabled(true);
  tracer->SetReference({0, 0, 0});
  tracer->SetDirection({1, 0, 0});
  tracer->SetDirectionLocked(true);
  tool->constraint = TVec4f{1, 0, 0, -1};  // x = 1
  tracer->TrackPointer(600, 100);
  EXPECT_TRUE(tracer->Snapped());
  // The snapped vertex is off the locked direction. The tool's plane x = 1 cuts the direction's
  // line at (1, 0, 0), and that replaces the snapped position.
  EXPECT_EQ(tracer->Point(), (TVec3f{1, 0, 0}));
}

TEST_F(TracerTest, OrthogonalModeFollowsTheAxisNearestThePointer) {
  tracer->SetOrtho(true);
  EXPECT_TRUE(tool->Saw(tracer::ChangeOrtho));
  tracer->SetReference({0, 0, 0});
  // Over (1.5, 0.05), so y is dropped.
  tracer->TrackPointer(700, 290);  // a little off the first axis
  EXPECT_EQ(tracer->Axis(), tracer::AxisFirst);
  ExpectNear(tracer->Point(), {1.5f, 0, 0});
  ExpectNear(tracer->Direction(), {1, 0, 0});
  // Over (0.05, 1), so now x is dropped and the second axis takes over.
  tracer->TrackPointer(410, 100);
  EXPECT_EQ(tracer->Axis(), tracer::AxisSecond);
  ExpectNear(tracer->Point(), {0, 1, 0});
  EXPECT_TRUE(tool->Saw(tracer::ChangeAxis));
  EXPECT_TRUE(tracer->HasAxisOrLockedPlane());

  // F8 flips the process-wide setting and the tracer's own; modify tools restore the former.
  tracer->ToggleOrtho();
  // SetOrtho touched the tracer's own flag alone, so the two flags differed: one toggle turns the
  // shared one on and the tracer's off. RestoreOrthogonal then copies the shared flag back.
  EXPECT_TRUE(EditingState().Orthogonal);
  EXPECT_FALSE(tracer->Ortho());
  tracer->RestoreOrthogonal();
  EXPECT_TRUE(tracer->Ortho());
}

TEST_F(TracerTest, TheAngleTurnsTheFirstAxisAndFollowsThePlane) {
  TPropertyInfo plane;
  tracer->GetProperty(tracer::PropertyPlane, plane);
  EXPECT_EQ(plane.Kind, TPropertyKind::SwitchPlane);
  EXPECT_EQ(plane.Caption, Gbk("平面"));
  TPropertyInfo direction;
  tracer->GetProperty(tracer::PropertyDirection, direction);
  EXPECT_EQ(direction.Kind, TPropertyKind::SwitchDirection);
  EXPECT_EQ(direction.Caption, Gbk("方向"));

  plane.Switch = true;  // the lock clicked: the value as shown comes back
  tracer->SetProperty(tracer::PropertyPlane, plane);
  EXPECT_TRUE(tracer->PlaneLocked());
  EXPECT_EQ(tracer->Plane(), (TVec4f{0, 0, 1, 0}));
  // An angle needs a fixed plane to be measured in. So the same property is a free vector while
  // the plane is unlocked and an angle once it is locked.
  tracer->GetProperty(tracer::PropertyDirection, direction);
  EXPECT_EQ(direction.Kind, TPropertyKind::SwitchAngle);
  EXPECT_EQ(direction.Caption, Gbk("角度"));

  TPropertyInfo angle = Written(TPropertyKind::SwitchAngle, true);
  // Value holds the angle in whole degrees.
  angle.Value = 90;
  tracer->SetProperty(tracer::PropertyDirection, angle);
  EXPECT_TRUE(tracer->DirectionLocked());
  EXPECT_EQ(tracer->Angle(), 90);
  ExpectNear(tracer->Direction(), {0, 1, 0});

  // A new plane rebuilds the direction from the angle in its own axes.
  tracer->SetPlane({1, 0, 0, 0});
  // The new normal is x, so the axes become y and z, and the kept angle of 90 degrees now points
  // along z. The direction is derived from the angle here, not the other way round.
  ExpectNear(tracer->Axis1(), {0, 1, 0});
  ExpectNear(tracer->Axis2(), {0, 0, 1});
  ExpectNear(tracer->Direction(), {0, 0, 1});
  EXPECT_TRUE(tool->Saw(tracer::ChangePlane));
}

TEST_F(TracerTest, WritingADirectionWithThePlaneFreeTurnsThePlaneToContainIt) {
  TPropertyInfo typed = Written(TPropertyKind::SwitchDirection, true);
  // Straight up, so it cannot lie in the ground plane the tracer starts with.
  typed.Vector = {0, 0, 1, 0};
  tracer->SetProperty(tracer::PropertyDirection, typed);
  EXPECT_TRUE(tracer->DirectionLocked());
  ExpectNear(tracer->Direction(), {0, 0, 1});
  const TVec4f plane = tracer->Plane();
  // A direction lies in a plane when it is perpendicular to the normal, so the product must be
  // zero.
  EXPECT_NEAR(Dot(AsVec3(plane), tracer->Direction()), 0, 1e-6);  // contains the direction
  ExpectNear(AsVec3(plane), {0, -1, 0});
  EXPECT_EQ(plane.w, 0);

  // Clicking the lock off sends the shown value back: only the lock moves.
  TPropertyInfo shown;
  tracer->GetProperty(tracer::PropertyDirection, shown);
  shown.Switch = false;
  tracer->SetProperty(tracer::PropertyDirection, shown);
  EXPECT_FALSE(tracer->DirectionLocked());
  // Writing back an unchanged vector must not turn the plane a second time.
  ExpectNear(AsVec3(tracer->Plane()), {0, -1, 0});
}

TEST_F(TracerTest, AnEdgeOnViewReplacesThePlaneByOneFacingTheViewer) {
  root.Camera().FrontView();
  // The projection is computed once per call, so a changed view has to be followed by an update.
  root.Camera().UpdateProjection(96);
  // From the front the view rays run parallel to z = 0 and never meet it.
  tracer->TrackPointer(500, 200);
  EXPECT_TRUE(tracer->Valid());
  ExpectNear(AsVec3(tracer->Plane()), -root.Camera().Direction());
  // The point must satisfy the equation of the new plane and not the one that was dropped.
  EXPECT_NEAR(Dot(AsVec3(tracer->Plane()), tracer->Point()) + tracer->Plane().w, 0, 1e-5);
  EXPECT_TRUE(tool->Saw(tracer::ChangePlane));

  // A locked plane is kept: the point is then simply not valid.
  tracer->SetPlane({0, 0, 1, 0});
  // With the lock on there is no plane to fall back to, so the tracer reports the point as invalid
  // and leaves the plane as the user fixed it.
  tracer->SetPlaneLocked(true);
  tracer->TrackPointer(500, 200);
  EXPECT_FALSE(tracer->Valid());
  EXPECT_EQ(tracer->Plane(), (TVec4f{0, 0, 1, 0}));
}

// ---- Resting on a point ----

TEST_F(TracerTest, RestingOnAVertexForThreeHundredMillisecondsMovesThePlaneThroughIt) {
  // Half a metre above the ground; from the top its height is invisible, so it still appears at
  // pixel (600, 300).
  TVertexGL* v = Vertex({1, 0, 0.5f});
  PaintPickBuffer({{v, {600, 300}}});
  tracer->Assistant().SetEnabled(true);
  tracer->TrackPointer(602, 301);
  ASSERT_TRUE(tracer->Snapped());
  EXPECT_EQ(tracer->Point(), v->Position());
  EXPECT_TRUE(tracer->Armed());
  // The fake clock stops one millisecond short to show that nothing happens early; the next
  // millisecond reaches 300.
  platform.AdvanceBy(299);
  EXPECT_EQ(tracer->Plane(), (TVec4f{0, 0, 1, 0}));
  platform.AdvanceBy(1);
  // The normal is kept and the plane passes through z = 0.5, which makes w -0.5.
  EXPECT_EQ(tracer->Plane(), (TVec4f{0, 0, 1, -0.5f}));
  EXPECT_FALSE(tracer->Armed());
  EXPECT_FALSE(tracer->Tracking());  // "追踪" is off by default

  // Leaving before the time is up acquires nothing.
  tracer->SetPlane({0, 0, 1, 0});
  // Starts away from the vertex, so that coming back counts as a new rest.
  tracer->TrackPointer(300, 300);
  tracer->TrackPointer(601, 300);
  platform.AdvanceBy(100);
  tracer->TrackPointer(100, 100);
  // 600 ms have now passed since the pointer reached the vertex, twice the time needed, yet
  // leaving after 100 ms cancelled the rest.
  platform.AdvanceBy(500);
  EXPECT_EQ(tracer->Plane(), (TVec4f{0, 0, 1, 0}));
}

TEST_F(TracerTest, WithCtrlThreeRestsDefineATiltedPlane) {
  TVertexGL* a = Vertex({1, 0, 0});
  TVertexGL* b = Vertex({0, 1, 0});
  // One metre above the origin, hence under the centre pixel like the origin itself.
  TVertexGL* c = Vertex({0, 0, 1});
  PaintPickBuffer({{a, {600, 300}}, {b, {400, 100}}, {c, {400, 300}}});
  tracer->Assistant().SetEnabled(true);
  // Ctrl stays down through all three rests, which is what makes them add up to one plane.
  platform.keys.SetDown(kKeyControl, true);
  for (const auto& [x, y] : {std::pair{600, 300}, {400, 100}, {400, 300}}) {
    tracer->TrackPointer(x, y);
    ASSERT_TRUE(tracer->Snapped());
    platform.AdvanceBy(300);
  }
  const float third = 1 / std::sqrt(3.0f);
  const TVec4f plane = tracer->Plane();
  EXPECT_NEAR(plane.x, third, 1e-6);
  EXPECT_NEAR(plane.y, third, 1e-6);
  EXPECT_NEAR(plane.z, third, 1e-6);
  EXPECT_NEAR(plane.w, -third, 1e-6);
  // The tilted normal isn't vertical, so the first axis is z cross (1, 1, 1), which is (-1, 1, 0)
  // before scaling.
  ExpectNear(tracer->Axis1(), Normalize(TVec3f{-1, 1, 0}));
}

TEST_F(TracerTest, WithoutCtrlTheThirdRestOnlyLiftsThePlane) {
  TVertexGL* a = Vertex({1, 0, 0});
  TVertexGL* b = Vertex({0, 1, 0});
  TVertexGL* c = Vertex({0, 0, 1});
  PaintPickBuffer({{a, {600, 300}}, {b, {400, 100}}, {c, {400, 300}}});
  tracer->Assistant().SetEnabled(true);
  for (const auto& [x, y] : {std::pair{600, 300}, {400, 100}, {400, 300}}) {
    tracer->TrackPointer(x, y);
    platform.AdvanceBy(300);
  }
  // Each rest just moves the plane along its normal to the point: a and b leave it at z = 0 and c
  // lifts it to z = 1, so w is -1.
  EXPECT_EQ(tracer->Plane(), (TVec4f{0, 0, 1, -1}));
}

TEST_F(TracerTest, TrackingSnapsToACornerOfTheBoxBetweenTheRestedPointAndTheLastPlacedPoint) {
  // Tracking is off by default and must be switched on before the rest.
  OptionsRecord().SetSnapSwitch(kSnapTrack, true);
  TVertexGL* v = Vertex({1, 0.5f, 0});
  PaintPickBuffer({{v, {600, 200}}});
  // The tracer asks the tool for this point, which becomes the other end of the box.
  tool->lastPoint = TVec3f{0, 0, 0};
  tracer->SetReference({0, 0, 0});
  tracer->Assistant().SetEnabled(true);
  tracer->TrackPointer(600, 200);
  platform.AdvanceBy(300);
  EXPECT_TRUE(tracer->Tracking());
  // While tracking, the rested point serves as the reference instead of the tool's.
  ExpectNear(*tracer->Reference(), {1, 0.5f, 0});

  // Over (0.015, 0.51), a few pixels from the corner that takes x from the last point and y from
  // the rested one.
  tracer->TrackPointer(403, 198);  // near the corner (0, 0.5, 0)
  EXPECT_FALSE(tracer->Snapped());
  EXPECT_EQ(tracer->Axis(), tracer::AxisAlignment);
  ExpectNear(tracer->Point(), {0, 0.5f, 0});
  tracer->TrackPointer(450, 150);  // near no corner: the plane again
  EXPECT_EQ(tracer->Axis(), tracer::AxisNone);
  ExpectNear(tracer->Point(), Ground(450, 150));

  // Coming back onto the rested point ends tracking; the reference returns to the tool's point.
  tracer->TrackPointer(600, 200);
  EXPECT_FALSE(tracer->Tracking());
  EXPECT_EQ(*tracer->Reference(), (TVec3f{0, 0, 0}));
  // The result tells whether the reference moved: false when it already is the tool's point, true
  // after it was set elsewhere.
  EXPECT_FALSE(tracer->ResetReferenceToTool());
  tracer->SetReference({5, 5, 0});
  EXPECT_TRUE(tracer->ResetReferenceToTool());
  EXPECT_EQ(*tracer->Reference(), (TVec3f{0, 0, 0}));
}

TEST_F(TracerTest, SnappingOffDiscardsTheCandidatesAndThePointFollowsThePlane) {
  TVertexGL* v = Vertex({1, 0, 0.5f});
  PaintPickBuffer({{v, {600, 300}}});
  tracer->ToggleSnap();
  tracer->TrackPointer(600, 300);
  EXPECT_TRUE(tracer->Snapped());
  EXPECT_FALSE(tracer->Assistant().Candidates().empty());
  tracer->ToggleSnap();
  // The list is emptied by the toggle itself, without waiting for the pointer to move.
  EXPECT_TRUE(tracer->Assistant().Candidates().empty());
  tracer->TrackPointer(600, 300);
  EXPECT_FALSE(tracer->Snapped());
  // The same pixel now gives z = 0 and not the vertex's 0.5, because the point comes from the
  // plane.
  ExpectNear(tracer->Point(), {1, 0, 0});
}

// ---- Candidates of an edge ----

namespace {

int CountOf(const TAssistantCoords& assistant, int type) {
  return static_cast<int>(std::count_if(assistant.Candidates().begin(), assistant.Candidates().end(),
                                        [&](const auto& c) { return c->Type == type; }));
}

}  // namespace

TEST_F(TracerTest, ACircleEdgeOffersItsCentreAndMidpoint) {
  auto* circle = new TCircleGL(nullptr);
  // Four segments from (1, 0, 0) make a square inside the unit circle, so the first edge runs to
  // (0, 1, 0) and its middle is (0.5, 0.5), at pixel (500, 200).
  ASSERT_TRUE(circle->MakePolygon({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, &root.Points()));
  root.Lines().Attach(circle);
  PaintPickBuffer({{circle, {500, 200}}});  // the middle of the edge (1, 0) - (0, 1)
  tracer->Assistant().SetEnabled(true);
  tracer->TrackPointer(500, 200);
  EXPECT_EQ(CountOf(tracer->Assistant(), snap::Centre), 1);
  ExpectNear(tracer->Point(), {0.5f, 0.5f, 0});
  // Nothing is painted near this pixel; the centre is found because candidates from the earlier
  // edge are kept when the pointer moves off it.
  tracer->TrackPointer(402, 301);  // near the centre, which is still on the list
  EXPECT_TRUE(tracer->Snapped());
  ExpectNear(tracer->Point(), {0, 0, 0});
}

TEST_F(TracerTest, APerpendicularFootComesFromTheReferenceOrWhileKeptFromTheLastOne) {
  TVertexGL* left = Vertex({-1, 1, 0});
  TVertexGL* right = Vertex({1, 1, 0});
  auto* line = new TLineGL(nullptr);
  line->AddVertex(left);
  line->AddVertex(right);
  root.Lines().Attach(line);
  PaintPickBuffer({{line, {450, 100}}});
  // Perpendicular feet are switched on explicitly before the first track.
  OptionsRecord().SetSnapSwitch(kSnapPerpendicular, true);
  tracer->Assistant().SetEnabled(true);
  tracer->SetReference({-0.5f, 0.5f, 0});
  tracer->TrackPointer(450, 100);
  EXPECT_EQ(CountOf(tracer->Assistant(), snap::Perpendicular), 1);
  // The foot of (-0.5, 0.5) on the line y = 1 is (-0.5, 1), at pixel (300, 100), so the pointer is
  // two pixels from it.
  tracer->TrackPointer(302, 100);
  EXPECT_TRUE(tracer->Snapped());
  ExpectNear(tracer->Point(), {-0.5f, 1, 0});

  tracer->ClearReference();
  tracer->TrackPointer(450, 100);
  EXPECT_EQ(CountOf(tracer->Assistant(), snap::Perpendicular), 0);
  // With this flag set the assistant falls back on the last reference it had, so the foot is
  // offered again although the tracer has none.
  tracer->Assistant().KeepReference = true;
  tracer->TrackPointer(450, 100);
  EXPECT_EQ(CountOf(tracer->Assistant(), snap::Perpendicular), 1);
}
