// The camera: projection numbers, screen <-> world mapping, navigation, the view classification
// timer and the stored 81-byte state. Expected numbers are worked out by hand for an 800 x 600
// viewport at 96 DPI.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "FakeUI.h"
#include "foundation/FakePlatform.h"
#include "foundation/Tolerance.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "foundation/VectorLists.h"
#include "render/CameraGL.h"
#include "render/SavedViews.h"
#include "render/ViewSize.h"

namespace homara {
namespace {

// Drives a camera through its public calls and checks where points land on the screen, where
// pixels land in the world, what navigation does to eye, target and zoom, and which notifications
// go out. The fixture sizes the view, computes the projection and then clears the recorded
// notifications, so counts start at zero. After changing the size, the projection or the zoom, a
// test calls UpdateProjection before it reads mapped positions. Time passes only when a test
// advances the fake platform, and depth comes from a reader the test installs.
constexpr double kNear96 = 0.472441;  // 50 * 2 * 96 / (800 * 25.4)

// The main window's part: the document's vertices and whether the wizard runs.
struct TRecordingBridge : TFakeUI {
  // The handlers read the members when a request arrives, so a test can change the vertices at any
  // time after the camera exists. They capture this, so the bridge has to stay where it was built.
  // An empty vertex list answers false, which stands for an empty document.
  TRecordingBridge() {
    Answer(kRequestSceneVertices, [this](void* data) {
      auto* list = static_cast<TAffineVectorList*>(data);
      for (const TVec3f& v : vertices) list->Add(v);
      return !vertices.empty();
    });
    Answer(kRequestWizardRunning, [this](void*) { return wizardRunning; });
  }
  std::vector<TVec3f> vertices;
  bool wizardRunning = false;
};

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = std::make_unique<TCameraGL>();
    camera->SetViewWidth(800);
    camera->SetViewHeight(600);
    camera->UpdateProjection(96);
    // Setting the width and height already sends camera-changed notifications, which would spoil
    // the counts in the tests.
    bridge.Notifies.clear();
  }
  void TearDown() override { camera.reset(); }
  // Clears the notifications too, because switching the projection sends one of its own.
  void UsePerspective() {
    camera->SetProjection(false);
    camera->UpdateProjection(96);
    bridge.Notifies.clear();
  }
  // How far inside the 800 x 600 view the point shows, after checking that it does.
  double EdgeDistance(const TVec3f& p) const {
    // The 0.01 pixel slack absorbs rounding, so the result can be slightly negative for a point on
    // an edge. A point at (200, 150) gives min(200, 600, 150, 450) = 150.
    const TScreenPoint s = camera->WorldToScreen(p);
    EXPECT_TRUE(s.visible);
    EXPECT_GE(s.x, -0.01);
    EXPECT_LE(s.x, 800.01);
    EXPECT_GE(s.y, -0.01);
    EXPECT_LE(s.y, 600.01);
    return std::min({s.x, 800 - s.x, s.y, 600 - s.y});
  }
  // Every pixel shows geometry at this depth-buffer value.
  void SetDepth(float d) {
    camera->SetDepthReader([d](int, int) { return d; });
  }

  TFakePlatform platform;  // installed before the camera makes its timer
  TRecordingBridge bridge;
  // Declared last, so it is destroyed before the bridge and the platform even without TearDown.
  std::unique_ptr<TCameraGL> camera;
};

void ExpectVecNear(const TVec3f& a, const TVec3f& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Also demands a positive zoom, which later divisions rely on. Focal length, near plane and scale
// are not looked at.
bool AllFinite(const TCameraState& s) {
  for (const TVec3f& v : {s.eye, s.target, s.up, s.right, s.direction})
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(v[i])) return false;
  return std::isfinite(s.zoom) && s.zoom > 0 && std::isfinite(s.depth);
}

TEST_F(CameraTest, ProjectionOfTheDefaultCamera) {
  struct Case {
    bool parallel;
    // At zoom 0.5 the parallel frustum is 4 wide and the perspective one 2; the heights follow
    // from 600 / 800, giving 3 and 1.5.
    double frustumWidth, frustumHeight, tolerance;
  } cases[] = {{true, 4.0, 3.0, 1.0e-4}, {false, 2.0, 1.5, 0.0016375}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parallel);
    camera->SetProjection(c.parallel);
    camera->UpdateProjection(96);
    EXPECT_NEAR(camera->State().nearPlane, kNear96, 1e-6);
    EXPECT_NEAR(camera->Projection().farPlane, kNear96 + 30, 1e-5);
    EXPECT_NEAR(camera->FrustumWidth(), c.frustumWidth, 1e-6);
    EXPECT_NEAR(camera->FrustumHeight(), c.frustumHeight, 1e-6);
    // UpdateProjection also sets the shared view tolerance, so the tolerance depends on the
    // projection in force.
    EXPECT_NEAR(ViewTolerance(), c.tolerance, c.tolerance * 1e-5);
  }
}

TEST_F(CameraTest, ViewportWithoutAreaLoadsNoProjection) {
  for (auto [w, h] : {std::pair{0, 600}, std::pair{800, 0}}) {
    TCameraGL fresh;
    fresh.SetViewWidth(w);
    fresh.SetViewHeight(h);
    // A marker value: finding it unchanged after UpdateProjection shows that a view without area
    // does not touch the shared tolerance. One zero side is enough for that.
    SetViewTolerance(0.5f);
    fresh.UpdateProjection(96);
    EXPECT_FALSE(fresh.Projection().valid);
    EXPECT_EQ(ViewTolerance(), 0.5f);
    EXPECT_FALSE(fresh.WorldToScreen({0, 0, 0}).visible);
  }
}

// The default eye is at (15, 0, 0) looking along -x with y up. In parallel the 4-unit width covers
// 800 pixels, so one unit is 200 pixels, and screen y grows downwards: (5, 0.75, -0.5) lands at
// 400 + 100 and 300 - 150. In perspective the offset first shrinks by near / distance: 0.5 *
// 0.472441 / 15 = 0.015748, which is 6.3 of 600 pixels when the frustum is 1.5 high.
TEST_F(CameraTest, WorldToScreenOfHandComputedPoints) {
  struct Case {
    bool parallel;
    TVec3f p;
    double x, y;
    bool visible;
  } cases[] = {
      {true, {0, 0, 0}, 400, 300, true},
      {true, {0, 1, 0}, 400, 100, true},          // 1 of 3 up: 200 px above the centre
      {true, {0, 0, 1}, 200, 300, true},          // right is -z: 1 of 4 to the left
      {true, {5, 0.75f, -0.5f}, 500, 150, true},  // depth does not matter in parallel
      {false, {0, 0, 0}, 400, 300, true},
      {false, {0, 0.5f, 0}, 400, 293.700787, true},  // 0.5 * near / 15 of 1.5 up
      {false, {0, 0, -3}, 437.795276, 300, true},    // 3 * near / 15 of 2 across
      {false, {20, 0, 0}, 0, 0, false},              // behind the eye
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parallel << " " << c.p.x << "," << c.p.y << "," << c.p.z);
    camera->SetProjection(c.parallel);
    camera->UpdateProjection(96);
    const TScreenPoint s = camera->WorldToScreen(c.p);
    EXPECT_EQ(s.visible, c.visible);
    EXPECT_NEAR(s.x, c.x, 1e-3);
    EXPECT_NEAR(s.y, c.y, 1e-3);
  }
}

TEST_F(CameraTest, ScreenToWorldRoundTrips) {
  const std::pair<int, int> pixels[] = {{0, 0}, {800, 600}, {123, 456}, {400, 300}, {799, 1}};
  for (bool parallel : {true, false}) {
    camera->SetProjection(parallel);
    camera->UpdateProjection(96);
    SetDepth(0.25f);
    // Depth-buffer values are linear in parallel but not in perspective: 0.25 means a distance of
    // about 7.972 in the first and only about 0.627 in the second.
    const double expectedDistance =
        parallel ? kNear96 + 0.25 * 30 : kNear96 * (kNear96 + 30) / (kNear96 + 30 - 0.25 * 30);
    for (auto [x, y] : pixels) {
      SCOPED_TRACE(testing::Message() << parallel << " " << x << "," << y);
      const TScreenPoint onNear = camera->WorldToScreen(camera->NearPlanePoint(x, y));
      EXPECT_NEAR(onNear.x, x, 1e-3);
      EXPECT_NEAR(onNear.y, y, 1e-3);
      const TVec3f p = camera->PointAt(x, y);
      // The distance is measured along the view direction, not along the ray through the pixel, so
      // one depth value gives the same number at the centre and in a corner.
      EXPECT_NEAR(Dot(p - camera->Eye(), camera->Direction()), expectedDistance, 1e-4);
      const TScreenPoint back = camera->WorldToScreen(p);
      EXPECT_NEAR(back.x, x, 1e-2);
      EXPECT_NEAR(back.y, y, 1e-2);
    }
  }
}

// With near 0.472441 and far 30.472441, a perspective depth of 0.5 gives 14.39643 / 15.472441 =
// 0.930456. A value of 1 means nothing was drawn, and the plane through the origin lies 15 in
// front of the default eye.
TEST_F(CameraTest, DistanceUnderThePixel) {
  struct Case {
    bool parallel;
    float depthValue;
    double distance;
  } cases[] = {
      {true, 0.5f, kNear96 + 15},  // near + d * depth
      {false, 0.5f, 0.930456},     // near * far / (far - d * depth)
      {true, 1.0f, 15},            // background: the plane through the origin
      {false, 1.0f, 15},
      {true, std::numeric_limits<float>::quiet_NaN(), 15},  // a broken read counts as background
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parallel << " " << c.depthValue);
    camera->SetProjection(c.parallel);
    camera->UpdateProjection(96);
    SetDepth(c.depthValue);
    EXPECT_NEAR(camera->DistanceAt(10, 10), c.distance, 1e-4);
  }
}

// Over the background with the world origin behind the eye, the origin plane would give a negative
// distance: orbiting about it put the target behind the eye.
TEST_F(CameraTest, BackgroundBehindTheEyeFallsBackToTheTargetDistance) {
  camera->SetTarget({-10, 0, 0});
  camera->SetEye({-5, 0, 0});
  SetDepth(1.0f);
  // The eye at x = -5 looks along -x, so the origin plane would lie at -5; the target, 5 units
  // ahead, is used instead.
  EXPECT_NEAR(camera->DistanceAt(400, 300), 5.0, 1e-6);
  camera->BeginOrbit(400, 300);
  ExpectVecNear(camera->Target(), {-10, 0, 0});
}

// The orbit's pivot came from a depth read outside any paint, which answered 0: the target
// jumped onto the near plane and the model swung out of view. It is the depth of what was drawn
// under the pointer, else the picked object's distance, else the target stays where it was.
TEST_F(CameraTest, OrbitPivotsAtTheDistanceOfWhatIsUnderThePointerOrKeepsTheTarget) {
  // Marks the cases where the target must not move; no valid pivot distance is negative.
  constexpr double kStays = -1;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::optional<float> depth;  // none: no depth reader installed
    bool pick;                   // a pick distance is installed, answering picked
    std::optional<double> picked;
    double distance;  // of the new target from the eye
  } cases[] = {
      {"a face under the pointer beats the pick", 0.5f, true, 7.0, 0.930456},
      {"lines leave no depth: the picked line", 1.0f, true, 7.0, 7.0},
      {"nothing drawn there", 1.0f, true, std::nullopt, kStays},
      {"no reader and no pick: nothing is known", std::nullopt, false, std::nullopt, kStays},
      {"a pick behind the eye", 1.0f, true, -2.0, kStays},
      {"a broken pick", 1.0f, true, nan, kStays},
  };
  UsePerspective();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // BeginOrbit moves the target, so each case starts again from the eye at 15 and the target at
    // the origin.
    camera->ResetView();
    camera->UpdateProjection(96);
    // An empty function stands for no reader at all, which is a different case from a reader that
    // answers 1, the background.
    camera->SetDepthReader(c.depth ? TCameraGL::TDepthReader([d = *c.depth](int, int) { return d; })
                                   : TCameraGL::TDepthReader());
    camera->SetPickDistance(c.pick ? TCameraGL::TPickDistance([p = c.picked](int, int) { return p; })
                                   : TCameraGL::TPickDistance());
    // The pointer is off the centre on purpose. The expected target still lies on the view axis: a
    // distance of 7 puts it at x = 15 - 7 = 8, with y and z staying 0.
    camera->BeginOrbit(300, 200);
    // The target moves along the view only, so the picture does not jump at the press.
    ExpectVecNear(camera->Target(),
                  c.distance == kStays ? TVec3f{0, 0, 0} : TVec3f{float(15 - c.distance), 0, 0});
  }
}

TEST_F(CameraTest, SnapPointLandsOnTheGroundOrJustAboveTheSurface) {
  camera->TopView();
  camera->UpdateProjection(96);
  SetDepth(1.0f);
  const TVec3f ground = camera->SnapPointAt(600, 300);
  // Compared exactly: over the background the snapped point has to lie on z = 0 itself, without
  // rounding left over from the projection.
  EXPECT_EQ(ground.z, 0.0f);
  ExpectVecNear(ground, {1, 0, 0});  // a quarter of the 4-unit width right of the centre
  SetDepth(0.5f);
  const TVec3f onSurface = camera->SnapPointAt(600, 300);
  const TVec3f surface = camera->PointAt(600, 300);
  // The snapped point is lifted 0.007 in z from the surface point at the same pixel.
  EXPECT_FLOAT_EQ(onSurface.z, surface.z + 0.007f);

  UsePerspective();
  camera->SetEye({10, -10, 10});
  camera->UpdateProjection(96);
  SetDepth(1.0f);
  EXPECT_EQ(camera->SnapPointAt(400, 500).z, 0.0f);
  // Above the horizon the ground is not under the pointer: still a finite point.
  const TVec3f sky = camera->SnapPointAt(400, 0);
  EXPECT_TRUE(std::isfinite(sky.x) && std::isfinite(sky.y) && std::isfinite(sky.z));
}

// RightView and ResetView put the eye at the same offset but report different codes, so the eye
// position alone does not decide the class. The report comes 100 ms after the change: nothing at
// 99, one at 100, and no more however long the clock runs on.
TEST_F(CameraTest, ClassificationTimerReportsTheView) {
  struct Case {
    void (TCameraGL::*view)();
    int code;
    TVec3f eyeOffset;
  } cases[] = {
      {&TCameraGL::TopView, kNotifyViewTop, {0, 0, 15}},
      {&TCameraGL::BottomView, kNotifyViewBottom, {0, 0, -15}},
      {&TCameraGL::LeftView, kNotifyViewLeft, {-15, 0, 0}},
      {&TCameraGL::RightView, kNotifyViewRight, {15, 0, 0}},
      {&TCameraGL::FrontView, kNotifyViewFront, {0, -15, 0}},
      {&TCameraGL::BackView, kNotifyViewBack, {0, 15, 0}},
      {&TCameraGL::ResetView, kNotifyViewFree, {15, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    bridge.Notifies.clear();
    (camera.get()->*c.view)();
    ExpectVecNear(camera->Eye() - camera->Target(), c.eyeOffset);
    EXPECT_EQ(bridge.Count(kNotifyCameraChanged), 1);
    platform.AdvanceBy(99);
    EXPECT_EQ(bridge.Count(c.code), 0);
    platform.AdvanceBy(1);
    EXPECT_EQ(bridge.Count(c.code), 1);
    platform.AdvanceBy(1000);  // one shot
    EXPECT_EQ(bridge.Count(c.code), 1);
  }
}

TEST_F(CameraTest, ClassificationWaitsForTheLastChangeAndIsExact) {
  camera->TopView();
  platform.AdvanceBy(60);
  camera->Orbit(1, 0);  // one degree off the axis: a free view
  // Now 120 ms after TopView but only 60 after the orbit. Had the orbit not restarted the timer, a
  // report would have gone out at 100.
  platform.AdvanceBy(60);
  EXPECT_EQ(bridge.Count(kNotifyViewTop), 0);
  // Completes the 100 ms counted from the orbit, and the view is judged as it is now, not as it
  // was when the timer first started.
  platform.AdvanceBy(40);
  EXPECT_EQ(bridge.Count(kNotifyViewFree), 1);
  EXPECT_EQ(bridge.Count(kNotifyViewTop), 0);
}

// The zoom is multiplied by 1 + delta / 1000: 120 turns 0.5 into 0.56 and 960 turns it into 0.98.
// At -1000 the factor is 0, so the result is held at the wheel's lower limit of 0.05, and the
// upper limit is 10000. The INT_MIN and INT_MAX cases make sure that extreme deltas end at those
// limits too.
TEST_F(CameraTest, WheelZoomKeepsTheZoomPositiveFiniteAndClamped) {
  struct Case {
    int delta;
    float zoom;
  } cases[] = {
      {120, 0.56f},   {-120, 0.44f},    {960, 0.98f},
      {-1000, 0.05f},  // would divide by zero and zero the zoom
      {-5000, 0.05f}, {INT_MIN, 0.05f}, {INT_MAX, 10000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    camera->ResetView();
    camera->SetZoom(0.5f);
    camera->WheelZoom(600, 150, c.delta);
    EXPECT_NEAR(camera->Zoom(), c.zoom, c.zoom * 1e-5);
    EXPECT_TRUE(AllFinite(camera->State()));
  }
  camera->SetZoom(0.01f);
  camera->WheelZoom(600, 150, -120);
  // A zoom already below the wheel's limit stays as it is when zooming out; it is not pulled up to
  // 0.05.
  EXPECT_EQ(camera->Zoom(), 0.01f);
}

TEST_F(CameraTest, WheelZoomKeepsThePointUnderThePointer) {
  for (bool parallel : {true, false}) {
    SCOPED_TRACE(parallel);
    camera->SetProjection(parallel);
    camera->UpdateProjection(96);
    SetDepth(0.4f);
    // Taken once, before both wheel steps, so an error of the first step would still show after
    // the second.
    const TVec3f grabbed = camera->PointAt(600, 150);
    for (int delta : {240, -360}) {
      camera->WheelZoom(600, 150, delta);
      // The wheel changes the zoom, and the projection has to be computed again before the point
      // is mapped.
      camera->UpdateProjection(96);
      const TScreenPoint s = camera->WorldToScreen(grabbed);
      EXPECT_NEAR(s.x, 600, 0.05);
      EXPECT_NEAR(s.y, 150, 0.05);
    }
  }
}

// With t = (from - to) / 150 the zoom becomes zoom * (1 + t), and fast multiplies t by 5. Dragging
// from 300 to 375 gives t = -0.5 and 0.25; from 300 to 330 fast gives -0.2 * 5 = -1, which would
// be zero and is held at 0.05.
TEST_F(CameraTest, ZoomDragStaysPositiveAndIsNotClampedToTheWheelRange) {
  struct Case {
    int from, to;
    bool fast;
    float zoom;
  } cases[] = {
      {300, 150, false, 1.0f},   // t = 1
      {300, 375, false, 0.25f},  // t = -0.5
      {300, 450, false, 0.05f},  // t = -1 would zero the zoom
      {300, 330, true, 0.05f},   // -0.2 x 5
      {0, INT_MAX, true, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
    camera->SetZoom(0.5f);
    camera->BeginDrag(0, c.from);
    camera->ZoomDrag(c.to, c.fast);
    EXPECT_NEAR(camera->Zoom(), c.zoom, c.zoom * 1e-5);
    EXPECT_EQ(camera->ChangeKind(), kCameraZoomedOrPanned);
  }
  camera->BeginDrag(0, 0);
  // Sixty fast upward drags, enough to pass the wheel's limit of 10000 many times over, while the
  // zoom must still fit in a finite float.
  for (int i = 0; i < 60; ++i) camera->ZoomDrag(-(i + 1) * 1000, true);
  EXPECT_GT(camera->Zoom(), 10000.0f);
  EXPECT_TRUE(std::isfinite(camera->Zoom()));
}

TEST_F(CameraTest, CameraStateBytesAtTheirOffsets) {
  // Five vectors of three floats take 60 bytes, five single floats another 20, and the projection
  // flag is the last byte: 81. Floats are stored low byte first, so 15.0, which is 0x41700000,
  // appears as 00 00 70 41.
  const std::uint8_t expected[kCameraStateSize] = {
      0x00, 0x00, 0x70, 0x41, 0,    0,    0,    0,    0,    0,    0,    0,     // eye (15, 0, 0)
      0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,     // target (0, 0, 0)
      0,    0,    0,    0,    0x00, 0x00, 0x80, 0x3F, 0,    0,    0,    0,     // up (0, 1, 0)
      0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0x80, 0xBF,  // right (0, 0, -1)
      0x00, 0x00, 0x80, 0xBF, 0,    0,    0,    0,    0,    0,    0,    0,     // direction (-1, 0, 0)
      0x00, 0x00, 0x48, 0x42,                                                  // focal 50
      0x00, 0x00, 0xF0, 0x41,                                                  // depth 30
      0x00, 0x00, 0x00, 0x40,                                                  // near 2
      0x00, 0x00, 0x80, 0x3F,                                                  // scale 1
      0x00, 0x00, 0x00, 0x3F,                                                  // zoom 0.5
      0x01,                                                                    // parallel
  };
  TCameraState state;
  // The other fields keep their defaults, which the expected bytes therefore also pin down;
  // changing a default in TCameraState breaks this test.
  state.nearPlane = 2;
  const TCameraStateBytes bytes = EncodeCameraState(state);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected));

  const TCameraState decoded = DecodeCameraState(expected);
  EXPECT_EQ(decoded.eye, Vec3(15, 0, 0));
  EXPECT_EQ(decoded.right, Vec3(0, 0, -1));
  EXPECT_EQ(decoded.focal, 50.0f);
  EXPECT_EQ(decoded.nearPlane, 2.0f);
  EXPECT_EQ(decoded.zoom, 0.5f);
  EXPECT_EQ(decoded.parallel, 1);
  // One byte short is refused with an exception, whereas RestoreState answers short data by
  // resetting the view.
  EXPECT_THROW(DecodeCameraState(std::span(expected, 80)), std::invalid_argument);
}

TEST_F(CameraTest, SavedStateRoundTripsAndReportsTheProjection) {
  camera->SetEye({3, 4, 5});
  camera->SetTarget({1, 1, 1});
  camera->SetUp({0, 0, 1});
  camera->SetZoom(2.5f);
  camera->SetProjection(false);
  const TCameraStateBytes saved = EncodeCameraState(camera->SaveState());

  // The camera is moved away and put in the other projection, so the restore has to bring back
  // both the view and the projection, and the switch to perspective has to be reported.
  camera->ResetView();
  camera->SetProjection(true);
  bridge.Notifies.clear();
  camera->RestoreState(saved);
  EXPECT_EQ(EncodeCameraState(camera->SaveState()), saved);
  EXPECT_EQ(bridge.Count(kNotifyPerspective), 1);
  EXPECT_EQ(bridge.Count(kNotifyCameraChanged), 1);
}

// Camera states come from files: anything that does not make a view resets it instead of
// spreading NaNs into every later pick and snap.
TEST_F(CameraTest, RestoringACorruptStateResetsTheView) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    void (*spoil)(TCameraState&);
  };
  // The spoil functions are plain function pointers, which a lambda converts to only if it
  // captures nothing. Statics can be read without a capture, so the values are passed through
  // them.
  static float s_nan, s_inf;
  s_nan = nan;
  s_inf = inf;
  const Case cases[] = {
      {"NaN eye", [](TCameraState& s) { s.eye.x = s_nan; }},
      {"infinite target", [](TCameraState& s) { s.target.z = s_inf; }},
      {"NaN up", [](TCameraState& s) { s.up.y = s_nan; }},
      {"NaN right", [](TCameraState& s) { s.right.x = s_nan; }},
      {"infinite zoom", [](TCameraState& s) { s.zoom = s_inf; }},
      {"NaN depth", [](TCameraState& s) { s.depth = s_nan; }},
      {"zero zoom", [](TCameraState& s) { s.zoom = 0; }},
      {"negative zoom", [](TCameraState& s) { s.zoom = -1; }},
      {"zero focal", [](TCameraState& s) { s.focal = 0; }},
      {"zero scale", [](TCameraState& s) { s.scale = 0; }},
      {"zero depth", [](TCameraState& s) { s.depth = 0; }},
      {"eye on target", [](TCameraState& s) { s.eye = s.target; }},
      {"zero up", [](TCameraState& s) { s.up = {}; }},
      {"up along the view",
       [](TCameraState& s) {
         // The good state looks along -x from (20, 0, 0), so this up vector is parallel to the
         // view and leaves no right vector to derive.
         s.up = {1, 0, 0};
       }},
      {"eye and target too far apart",
       [](TCameraState& s) {
         // Both numbers fit in a float, but their difference of 6e38 does not: it becomes infinite
         // and yields no direction.
         s.eye = {3e38f, 0, 0}, s.target = {-3e38f, 0, 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An eye away from both the default and the spoiled state, so that ignoring the bad data
    // cannot be mistaken for a reset.
    camera->SetEye({7, 8, 9});
    camera->SetProjection(false);
    TCameraState state;  // a good state, then one field spoiled
    state.eye = {20, 0, 0};
    c.spoil(state);
    camera->RestoreState(EncodeCameraState(state));
    TCameraState reset;
    reset.parallel = 0;  // the reset keeps the projection in force
    // The near plane follows from the viewport and the projection rather than from the stored
    // bytes, so the expected value is taken from the camera.
    reset.nearPlane = camera->State().nearPlane;
    EXPECT_EQ(camera->SaveState(), reset);
  }
  camera->SetEye({7, 8, 9});
  // The encoded array is a temporary that lives until the end of this statement, so the span stays
  // valid for the call but must not be kept.
  camera->RestoreState(std::span<const std::uint8_t>(EncodeCameraState({}).data(), 40));
  EXPECT_EQ(camera->Eye(), Vec3(15, 0, 0));
}

TEST_F(CameraTest, ProjectionSwitchKeepsTheApparentSize) {
  camera->SetProjection(false);  // empty document: zoom stays
  EXPECT_EQ(camera->Zoom(), 0.5f);
  EXPECT_EQ(bridge.Count(kNotifyPerspective), 1);
  EXPECT_EQ(camera->ChangeKind(), kCameraZoomedOrPanned);

  camera->SetProjection(true);
  bridge.vertices = {{0, 0, 0}, {30, 0, 0}};  // the second is behind the eye and does not count
  camera->SetProjection(false);
  // The nearest vertex in front of the eye, here 15 away, is the one whose size on the screen is
  // kept. Computed: 15 * 0.5 / 2 / 0.472441 = 7.9375, and switching back applies the inverse.
  EXPECT_NEAR(camera->Zoom(), 7.9375, 1e-4);  // 15 * 0.5 / 2 / near
  camera->SetProjection(true);
  EXPECT_NEAR(camera->Zoom(), 0.5, 1e-5);
  // One from each of the two switches back to parallel; the first one happened before the vertices
  // were set.
  EXPECT_EQ(bridge.Count(kNotifyParallel), 2);
}

// Passing over the top (and under the bottom) keeps turning about the old right vector; only
// well past the vertical does the up vector return to the upright side.
TEST_F(CameraTest, OrbitingOverTheTopDoesNotFlip) {
  for (int dy : {-5, 5}) {
    SCOPED_TRACE(dy);
    camera->FrontView();
    for (int step = 0; step < 26; ++step) {  // 130 degrees
      const TVec3f upBefore = camera->ScreenUp();
      // Each step starts a new drag, so every Orbit call turns by its own 5 pixels, one degree
      // each.
      camera->BeginDrag(0, 0);
      camera->Orbit(0, dy);
      EXPECT_TRUE(AllFinite(camera->State()));
      // A step of 5 degrees leaves a dot product of about 0.996, while a flipped picture would
      // give a value near -1.
      EXPECT_GT(Dot(upBefore, camera->ScreenUp()), 0.99f) << step;
      ExpectVecNear(camera->Right(), {1, 0, 0}, 1e-6f);
      // Turning must not let the distance drift as rounding errors of many steps add up.
      EXPECT_NEAR(Distance(camera->Eye(), camera->Target()), 15, 1e-3);
    }
  }
}

TEST_F(CameraTest, PanKeepsTheGrabbedPointUnderThePointer) {
  for (bool parallel : {true, false}) {
    SCOPED_TRACE(parallel);
    camera->SetProjection(parallel);
    camera->UpdateProjection(96);
    SetDepth(0.3f);
    const TVec3f grabbed = camera->PointAt(100, 100);
    camera->BeginPan(100, 100);
    // A first move to a halfway point: the second one has to continue from there without losing
    // the grabbed point.
    camera->Pan(250, 180);
    camera->Pan(500, 420);
    const TScreenPoint s = camera->WorldToScreen(grabbed);
    EXPECT_NEAR(s.x, 500, 0.05);
    EXPECT_NEAR(s.y, 420, 0.05);
    // Exact, because a pan shifts eye and target together and leaves the direction alone.
    EXPECT_EQ(camera->Direction(), Vec3(-1, 0, 0));
  }
}

TEST_F(CameraTest, TurnViewLooksAroundFromTheEye) {
  UsePerspective();
  camera->LeftView();
  camera->UpdateProjection(96);
  const TVec3f eye = camera->Eye();
  // Taken before the turn; afterwards this same world point has to appear 100 pixels further
  // right, under the moved pointer.
  const TVec3f grabbed = camera->ReachPoint(400, 300);
  camera->BeginTurn(400, 300);
  camera->TurnView(500, 300);
  camera->UpdateProjection(96);
  EXPECT_EQ(camera->Eye(), eye);
  // The target swings round the eye at its old distance, so a later orbit keeps its radius.
  EXPECT_NEAR(Distance(camera->Eye(), camera->Target()), 15, 1e-4);
  const TScreenPoint s = camera->WorldToScreen(grabbed);
  EXPECT_NEAR(s.x, 500, 0.05);
  EXPECT_NEAR(s.y, 300, 0.05);

  camera->SetProjection(true);
  camera->UpdateProjection(96);
  SetDepth(0.5f);
  // The same gesture in parallel, where the requirement is weaker: the state stays finite and the
  // eye does not move.
  camera->BeginTurn(400, 300);
  camera->TurnView(400, 300);  // on the pivot's own line: still a usable view
  camera->TurnView(450, 250);
  EXPECT_TRUE(AllFinite(camera->State()));
  EXPECT_EQ(camera->Eye(), eye);
}

TEST_F(CameraTest, AlignToPointsLooksAgainstTheNormal) {
  const std::vector<TVec3f> points = {{1, 1, 2}, {3, 1, 2}, {3, 2.5f, 2}, {1, 2.5f, 2}};
  camera->AlignToPoints(std::span(points.data(), 1), {{0, 0, 1}, {0, 1, 0}});
  EXPECT_TRUE(bridge.Notifies.empty());  // fewer than two points
  // The normal has length 2 and the up vector is not perpendicular to it. The view still has to
  // count as an exact top view, so both need to be brought to unit length and at right angles
  // first.
  camera->AlignToPoints(points, {{0, 0, 2}, {0, 1, 0.5f}});
  EXPECT_EQ(camera->Depth(), 30.0f);
  EXPECT_EQ(camera->ViewClass(), kNotifyViewTop);
  camera->UpdateProjection(96);
  for (const TVec3f& p : points) {
    const TScreenPoint sp = camera->WorldToScreen(p);
    EXPECT_GE(sp.x, -0.01);
    EXPECT_LE(sp.x, 800.01);
    EXPECT_GE(sp.y, -0.01);
    EXPECT_LE(sp.y, 600.01);
  }
  EXPECT_NEAR(camera->Zoom(), 1.0, 1e-5);  // 2 x 1.5 units fill the 4 x 3 frustum of zoom 0.5 at twice it
}

// Each move is 30 pixels across and 40 up or down, a path of 50 pixels, and 50 pixels make one
// unit. The vertical part decides the direction. The second call measures from where the first
// ended, and eye and target move together: 15 - 1 + 10 = 24 and 0 - 1 + 10 = 9.
TEST_F(CameraTest, DollyMovesAlongTheView) {
  camera->BeginDrag(100, 100);
  camera->Dolly(130, 60, false);  // 50 px up: one unit forward
  ExpectVecNear(camera->Eye(), {14, 0, 0});
  camera->Dolly(160, 100, true);  // 50 px down, fast: ten back
  ExpectVecNear(camera->Eye(), {24, 0, 0});
  ExpectVecNear(camera->Target(), {9, 0, 0});
}

TEST_F(CameraTest, ZoomWindowFillsTheViewWithTheRectangle) {
  for (bool parallel : {true, false}) {
    SCOPED_TRACE(parallel);
    camera->ResetView();
    camera->SetProjection(parallel);
    camera->SetZoom(0.5f);
    camera->UpdateProjection(96);
    // A 4:3 rectangle: both sides limit alike.
    const TVec3f corners[] = {camera->ReachPoint(200, 150), camera->ReachPoint(400, 150),
                              camera->ReachPoint(200, 300), camera->ReachPoint(400, 300)};
    // Read before ZoomWindow, since afterwards the same pixels stand for other world points.
    const TVec3f onNear1 = camera->NearPlanePoint(200, 150), onNear2 = camera->NearPlanePoint(400, 300);
    camera->ZoomWindow(200, 150, 400, 300);
    camera->UpdateProjection(96);
    if (parallel) {
      EXPECT_NEAR(camera->Zoom(), 2.0, 1e-5);  // 1 of 4 units wide
      const TScreenPoint s1 = camera->WorldToScreen(onNear1), s2 = camera->WorldToScreen(onNear2);
      EXPECT_NEAR(s1.x, 0, 1e-2);
      EXPECT_NEAR(s1.y, 0, 1e-2);
      EXPECT_NEAR(s2.x, 800, 1e-2);
      EXPECT_NEAR(s2.y, 600, 1e-2);
    } else {
      // In perspective the corners are checked as world points: EdgeDistance requires all four to
      // be inside the view, and the closest has to be within half a pixel of an edge, so the fit
      // is neither too tight nor too loose.
      double nearestEdge = 1e9;
      for (const TVec3f& corner : corners) nearestEdge = std::min(nearestEdge, EdgeDistance(corner));
      EXPECT_LT(nearestEdge, 0.5);
      EXPECT_NEAR(Distance(camera->Eye(), camera->Target()), 15, 1e-4);
    }
  }
}

TEST_F(CameraTest, ZoomExtentsShowsEveryPoint) {
  struct TCase {
    const char* what;
    std::vector<TVec3f> points;
    bool topView;
  };
  // The second set is deep for the stand-off a perspective fit keeps: its far side used to be
  // enlarged beyond the edges when the eye stepped back.
  const TCase cases[] = {
      {"near the origin", {{-3, -2, 0}, {5, 4, 0}, {5, 4, 2.8f}, {0, 7, 1}, {-1, 0, 3}}, false},
      {"far away, from above",
       {{480, -730, 0}, {486, -730, 0}, {486, -722, 2.5f}, {480, -722, 2.5f}, {483, -726, 9}},
       true},
  };
  for (const TCase& c : cases)
    for (bool parallel : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (parallel ? " parallel" : " perspective"));
      const std::vector<TVec3f>& points = c.points;
      camera->ResetView();
      camera->SetProjection(parallel);
      if (c.topView) {
        camera->TopView();
      } else {
        camera->SetEye({12, -9, 7});
      }
      camera->UpdateProjection(96);
      // ZoomExtents asks the bridge for the scene's vertices, so they have to be in place before
      // the call.
      bridge.vertices = points;
      camera->ZoomExtents();
      camera->UpdateProjection(96);
      EXPECT_EQ(camera->ChangeKind(), kCameraZoomedExtents);
      double nearestEdge = 1e9;
      for (const TVec3f& p : points) {
        nearestEdge = std::min(nearestEdge, EdgeDistance(p));
        const double along = Dot(p - camera->Eye(), camera->Direction());
        // Being inside the screen rectangle is not enough: a point nearer than the near plane or
        // beyond near plus depth would be cut away.
        EXPECT_GT(along, camera->State().nearPlane);
        EXPECT_LT(along, camera->State().nearPlane + camera->Depth());
      }
      EXPECT_LT(nearestEdge, 1.0);  // the limiting side touches the edge
    }
  bridge.vertices.clear();
  bridge.Notifies.clear();
  // With no vertices there is nothing to fit, so the state must stay identical and no notification
  // may go out.
  const TCameraState before = camera->SaveState();
  camera->ZoomExtents();
  EXPECT_EQ(camera->SaveState(), before);
  EXPECT_TRUE(bridge.Notifies.empty());
}

// Each rejected call would leave a view without a direction, a right vector or a finite number.
// The setter then keeps the old value and stays silent, as the empty notification list shows.
TEST_F(CameraTest, SettersIgnoreValuesThatMakeNoView) {
  const TCameraState before = camera->SaveState();
  camera->SetEye(camera->Target());
  camera->SetTarget(camera->Eye());
  camera->SetUp({0, 0, 0});
  camera->SetUp({-2, 0, 0});  // along the view
  camera->SetEye({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  camera->SetZoom(std::numeric_limits<float>::quiet_NaN());
  camera->SetDepth(-1);
  EXPECT_EQ(camera->SaveState(), before);
  EXPECT_TRUE(bridge.Notifies.empty());
  // Unlike NaN, a finite zoom out of range is not ignored but clamped, to 10000 above and to 0.01
  // below, which is lower than the wheel's own limit.
  camera->SetZoom(1e9f);
  EXPECT_EQ(camera->Zoom(), 10000.0f);
  camera->SetZoom(0);
  EXPECT_EQ(camera->Zoom(), 0.01f);
  camera->SetUp({0, 0, 2});
  // An up vector that is accepted is stored at unit length.
  EXPECT_EQ(camera->Up(), Vec3(0, 0, 1));
}

TEST_F(CameraTest, ResizeUpdatesTheSharedViewSize) {
  camera->SetViewWidth(1024);
  camera->SetViewHeight(-5);
  EXPECT_EQ(ViewWidth(), 1024);
  // A negative height is taken as 0, the value for which UpdateProjection loads no projection.
  EXPECT_EQ(ViewHeight(), 0);
  EXPECT_EQ(bridge.Count(kNotifyCameraChanged), 2);
}

TEST_F(CameraTest, HorizonLineOnlyInPerspective) {
  EXPECT_FALSE(camera->HorizonLine().has_value());
  UsePerspective();
  const auto horizon = camera->HorizonLine();
  ASSERT_TRUE(horizon.has_value());
  // The line runs from the left edge to the right edge of the view, at half its height for this
  // level view; looking straight down there is none.
  EXPECT_NEAR(camera->WorldToScreen(horizon->first).x, 0, 1e-2);
  EXPECT_NEAR(camera->WorldToScreen(horizon->second).x, 800, 1e-2);
  EXPECT_NEAR(camera->WorldToScreen(horizon->first).y, 300, 1e-2);
  camera->TopView();
  EXPECT_FALSE(camera->HorizonLine().has_value());
}

TEST_F(CameraTest, ClippedSegmentsStayOnScreenAndInFront) {
  UsePerspective();
  // The ends at z = -100 and 100 would fall far outside the view, about 1260 pixels either side of
  // the centre, so the segment is cut at both screen edges.
  const TScreenSegment across = camera->ClipSegmentToScreen({0, 0, -100}, {0, 0, 100});
  ASSERT_TRUE(across.visible);
  EXPECT_NEAR(std::min(across.x1, across.x2), 0, 1e-6);
  EXPECT_NEAR(std::max(across.x1, across.x2), 800, 1e-6);
  // From in front of the eye to behind it: cut at the near plane, never mirrored.
  const TScreenSegment through = camera->ClipSegmentToScreen({0, 0.1f, 0}, {30, 0.1f, 0});
  ASSERT_TRUE(through.visible);
  // The segment lies 0.1 above the eye line, so both ends belong in the upper half. Dividing by a
  // negative depth would throw the far end into the lower half.
  EXPECT_LE(through.y1, 300);
  EXPECT_LE(through.y2, 300);
  const TScreenSegment behind = camera->ClipSegmentToScreen({20, 0, 0}, {30, 1, 1});
  EXPECT_FALSE(behind.visible);
  EXPECT_EQ(behind.x1 + behind.y1 + behind.x2 + behind.y2, 0);
}

TEST_F(CameraTest, OptionBarProperties) {
  EXPECT_EQ(TCameraGL::PropertyCaption(1), "投影");
  EXPECT_EQ(TCameraGL::PropertyCaption(6), "比例");
  EXPECT_EQ(TCameraGL::PropertyKindCode(4), 5);
  EXPECT_EQ(camera->PropertyText(1), "平行");
  EXPECT_EQ(camera->PropertyText(2), "15.00, 0.00, 0.00");
  // The bar shows a tenth of the zoom: 0.5 reads as 0.05, and entering 2.5 below sets 25.
  EXPECT_EQ(camera->PropertyText(6), "0.05");
  camera->SetPropertyNumber(6, 2.5);
  EXPECT_EQ(camera->Zoom(), 25.0f);
  camera->SetPropertyChoice(1, 1);
  EXPECT_FALSE(camera->Parallel());
  // Once locked, edits through the bar are dropped without an error: eye and depth keep their
  // earlier values.
  camera->SetPropertiesLocked(true);
  camera->SetPropertyVector(2, {1, 2, 3});
  camera->SetPropertyNumber(5, 99);
  EXPECT_EQ(camera->Eye(), Vec3(15, 0, 0));
  EXPECT_EQ(camera->Depth(), 30.0f);
}

// The list holds eight views. Adding v8 drops v0 and moves the rest down one place, so v1 has
// index 0 and the newest, with zoom 9, index 7. An index held across Add or Remove may therefore
// mean another view afterwards.
TEST(SavedViewsTest, NinthViewPushesOutTheFirst) {
  TSavedViews views;
  for (int i = 0; i < 9; ++i) {
    TCameraState state;
    state.zoom = float(i + 1);
    views.Add("v" + std::to_string(i), state);
  }
  EXPECT_EQ(views.Count(), 8);
  EXPECT_EQ(views.Find("v0"), -1);
  EXPECT_EQ(views.Find("v1"), 0);
  EXPECT_EQ(views.At(7).state.zoom, 9.0f);
  EXPECT_THROW(views.At(8), std::out_of_range);
  views.Remove(0);
  EXPECT_EQ(views.Find("v2"), 0);
}

}  // namespace
}  // namespace homara
