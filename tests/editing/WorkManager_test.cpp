// The work manager as a user drives it: event records fed with a fixed camera (no GL), the
// middle-button camera drag, wheel zoom, camera drags, typed quick commands and tools that end
// themselves in the middle of an event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "editing/DocumentTool.h"
#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/WorkManager.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

using namespace homara;
using namespace homara::test;

namespace {

// Plays the main window: a finished tool returns to the selection command, "l" is the quick
// command of the line tool.
struct TMainWindowStandIn : TFakeUI {
  // The handlers capture the root by reference and run whenever the work manager notifies or asks,
  // so the root must outlive them. The fixture ensures this by declaring the window after the
  // root.
  explicit TMainWindowStandIn(TRootGL& root) {
    OnNotify = [&root](int code) {
      // The switch to selection happens inside the tool's own call to UINotify, so SetMode is
      // entered while the tool's Cancel is still on the stack.
      if (code == kNotifyToolDone) root.Work().SetMode(mode::Selection);
    };
    Answer(kRequestQuickCommand, [&root](void* data) {
      // Returning false says the text is no quick command. "100/200" takes this path and goes on
      // to the tool, while "l" is used up here.
      if (*static_cast<const std::string*>(data) != "l") return false;
      root.Work().SetMode(mode::Line);
      return true;
    });
  }
};

// A line tool stand-in that counts what reaches it. Its right press ends it, and it keeps
// writing to itself afterwards, as a careless tool would.
class TProbeTool : public TDocumentTool {
 public:
  // Constructions minus destructions over all probes. It shows whether a tool has been freed
  // without touching a pointer that may be dangling.
  static inline int Live = 0;
  TProbeTool() { ++Live; }
  ~TProbeTool() override { --Live; }
  void LeftPress(int, int, std::uint32_t) override { ++Points; }
  void MouseMove(int x, int) override { LastMoveX = x; }
  void TypedValue(std::string_view text) override { Typed.emplace_back(text); }
  void RightPress(int, int, std::uint32_t) override { Cancel(); }
  void Cancel() override {
    // The notification comes first on purpose: it makes the window change the mode, and the
    // increment below then writes to this object. If SetMode had freed the tool at once, that
    // write would land in released memory.
    UINotify(kNotifyToolDone);
    ++Cancels;
  }
  int Points = 0;
  int Cancels = 0;
  // Stays at -1 until a move arrives, a value the moves fed by these tests cannot produce.
  int LastMoveX = -1;
  std::vector<std::string> Typed;
};

// The button goes into the shift bits, for moves and releases as well as presses. Passing 0 means
// a move with no button held.
TInputEvent Pointer(std::uint8_t kind, int x, int y, std::uint32_t shift) {
  TInputEvent e;
  e.Event = kind;
  e.X = x;
  e.Y = y;
  e.Shift = shift;
  return e;
}

TInputEvent Typed(const std::string& text) {
  TInputEvent e;
  e.Event = input::Value;
  e.Text = text;
  return e;
}

bool Near(const TVec3f& a, const TVec3f& b, float eps = 1e-4f) {
  return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

class WorkManagerTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the global states are reset after the
  // root exists but before a test feeds its first event.
  WorkManagerTest() {
    AppState() = {};
    EditingState() = {};
    RegisterTool(mode::Line, [](TRootGL&) { return std::make_unique<TProbeTool>(); });
    TCameraGL& camera = root.Camera();
    camera.SetViewWidth(800);
    camera.SetViewHeight(600);
    // Answers 1.0 for each pixel, the value of a cleared GL depth buffer, so picking a depth needs
    // no GL context.
    camera.SetDepthReader([](int, int) { return 1.0f; });
    camera.UpdateProjection(96);
  }
  // Tool registration outlives the fixture, so an empty factory replaces the probe's and later
  // tests do not get a probe for the line mode.
  ~WorkManagerTest() override { RegisterTool(mode::Line, {}); }

  // Gives null both when there is no tool and when the current tool is not a probe, so tests check
  // it before use.
  TProbeTool* Probe() { return dynamic_cast<TProbeTool*>(root.Tool()); }
  void Feed(const TInputEvent& e) { root.Work().Dispatch(e); }

  TFakePlatform platform;
  TCountingViewport viewport;
  TRootGL root{&viewport};
  TMainWindowStandIn window{root};
  TWorkManager& work = root.Work();
};

TEST_F(WorkManagerTest, StartsIdleInModeZeroAndIgnoresTheCurrentMode) {
  EXPECT_EQ(work.Mode(), 0);
  EXPECT_TRUE(work.Idle());
  EXPECT_FALSE(work.Captured());
  work.SetMode(mode::Line);
  TProbeTool* first = Probe();
  ASSERT_NE(first, nullptr);
  // Marks this instance. A recreated tool might get the same address, but its count would start
  // again at 0.
  first->Points = 3;
  work.SetMode(mode::Line);
  EXPECT_EQ(Probe(), first) << "the same mode must not recreate the tool";
  EXPECT_EQ(Probe()->Points, 3);
}

TEST_F(WorkManagerTest, MiddleDragPansAndReturnsToTheToolWithItsStateIntact) {
  work.SetMode(mode::Line);
  TProbeTool* tool = Probe();
  Feed(Pointer(input::Press, 100, 100, input::LeftButton));
  Feed(Pointer(input::Press, 200, 100, input::LeftButton));
  ASSERT_EQ(tool->Points, 2);
  const TVec3f targetBefore = root.Camera().Target();

  // The projection decides what the middle button does: parallel gives Pan here, perspective gives
  // Orbit in the next test.
  ASSERT_TRUE(root.Camera().Parallel());
  Feed(Pointer(input::Press, 400, 300, input::MiddleButton));
  EXPECT_EQ(work.Mode(), mode::Pan);
  EXPECT_EQ(work.SavedMode(), mode::Line);
  EXPECT_FALSE(work.Idle());
  Feed(Pointer(input::Move, 500, 300, input::MiddleButton));
  Feed(Pointer(input::Release, 500, 300, input::MiddleButton));

  EXPECT_EQ(work.Mode(), mode::Line);
  EXPECT_EQ(work.SavedMode(), 0);
  EXPECT_TRUE(work.Idle());
  EXPECT_FALSE(work.Captured());
  EXPECT_EQ(Probe(), tool);
  EXPECT_EQ(tool->Points, 2);
  EXPECT_EQ(tool->LastMoveX, -1) << "the drag's moves belong to the camera";
  EXPECT_FALSE(Near(root.Camera().Target(), targetBefore));
  Feed(Pointer(input::Press, 300, 100, input::LeftButton));
  EXPECT_EQ(tool->Points, 3);
}

TEST_F(WorkManagerTest, MiddleDragOrbitsInPerspectiveAndAClickWithoutMovingDoesNotStick) {
  root.Camera().SetProjection(false);
  work.SetMode(mode::Line);
  Feed(Pointer(input::Press, 400, 300, input::MiddleButton));
  EXPECT_EQ(work.Mode(), mode::Orbit);
  Feed(Pointer(input::Release, 400, 300, input::MiddleButton));
  EXPECT_EQ(work.Mode(), mode::Line);
  EXPECT_FALSE(work.Captured());
}

// A delta of 120 gives 1 + 120/1000 = 1.12 and -120 gives 0.88. The two steps multiply to 0.9856,
// so a step in and a step out do not return exactly to the starting zoom.
TEST_F(WorkManagerTest, WheelStepZoomsByOnePlusDeltaOverAThousand) {
  const float zoom = root.Camera().Zoom();
  TInputEvent wheel = Pointer(input::Wheel, 400, 300, 0);
  wheel.Delta = 120;
  Feed(wheel);
  EXPECT_NEAR(root.Camera().Zoom(), zoom * 1.12f, 1e-5f);
  EXPECT_TRUE(work.Captured());
  EXPECT_FALSE(work.Idle());
  wheel.Delta = -120;
  Feed(wheel);
  EXPECT_NEAR(root.Camera().Zoom(), zoom * 1.12f * 0.88f, 1e-5f);
}

TEST_F(WorkManagerTest, RightPressInACameraModeEndsIt) {
  for (int m = mode::Orbit; m <= mode::Pan; ++m) {
    work.SetMode(m);
    // SetMode may have notified as well, so the list is emptied to count just what the right press
    // causes.
    window.Notifies.clear();
    Feed(Pointer(input::Press, 10, 10, input::RightButton));
    EXPECT_EQ(window.Count(kNotifyToolDone), 1) << "mode " << m;
    EXPECT_EQ(work.Mode(), mode::Selection) << "mode " << m;
  }
}

TEST_F(WorkManagerTest, PanDragKeepsTheGrabbedPointUnderThePointer) {
  work.SetMode(mode::Pan);
  TCameraGL& camera = root.Camera();
  // Must be read before the drag, because the same pixel maps to another world point once the
  // camera has moved.
  const TVec3f grabbed = camera.NearPlanePoint(400, 300);
  Feed(Pointer(input::Press, 400, 300, input::LeftButton));
  Feed(Pointer(input::Move, 480, 250, input::LeftButton));
  const TVec3f under = camera.NearPlanePoint(480, 250);
  // Parallel projection: equal up to a shift along the view direction.
  const TVec3f d = under - grabbed;
  // Takes away the part of the difference that lies along the view direction, which leaves the
  // visible error on screen. This relies on the direction having length 1.
  const TVec3f across = d - camera.Direction() * Dot(d, camera.Direction());
  EXPECT_LT(Length(across), 1e-4f);
  Feed(Pointer(input::Release, 480, 250, input::LeftButton));
  EXPECT_FALSE(work.Captured());
  EXPECT_TRUE(work.Idle());
}

TEST_F(WorkManagerTest, OrbitTurnsOneDegreePerPixelAroundTheTarget) {
  root.Camera().TopView();
  work.SetMode(mode::Orbit);
  TCameraGL& camera = root.Camera();
  Feed(Pointer(input::Press, 400, 300, input::LeftButton));
  const TVec3f target = camera.Target();
  const TVec3f offset = camera.Eye() - target;
  // From y 300 to 390 is 90 pixels. The eye must keep its distance to the target, and the dot
  // product of the old and new unit offsets is the cosine of 90 degrees, 0.
  Feed(Pointer(input::Move, 400, 390, input::LeftButton));
  const TVec3f moved = camera.Eye() - target;
  EXPECT_NEAR(Length(moved), Length(offset), 1e-3f);
  EXPECT_NEAR(Dot(Normalize(moved), Normalize(offset)), 0.0f, 1e-3f) << "90 pixels, 90 degrees";
}

TEST_F(WorkManagerTest, ClickWithoutMovingKeepsACameraCommandDraggingUntilTheNextRelease) {
  work.SetMode(mode::Zoom);
  const float zoom = root.Camera().Zoom();
  Feed(Pointer(input::Press, 400, 300, input::LeftButton));
  Feed(Pointer(input::Release, 400, 300, input::LeftButton));
  EXPECT_TRUE(work.Captured());
  // No button is held, yet the move still zooms, because the press and release at one point left
  // the drag running. From y 300 to 150 is 150 pixels up.
  Feed(Pointer(input::Move, 400, 150, 0));
  EXPECT_NEAR(root.Camera().Zoom(), zoom * 2.0f, 1e-5f) << "150 pixels up doubles the zoom";
  Feed(Pointer(input::Release, 400, 150, input::LeftButton));
  EXPECT_FALSE(work.Captured());
}

TEST_F(WorkManagerTest, ZoomWindowFromTwoClicksWithoutATool) {
  work.SetMode(mode::ZoomWindow);
  const float zoom = root.Camera().Zoom();
  Feed(Pointer(input::Press, 100, 100, input::LeftButton));
  EXPECT_TRUE(work.Captured());
  Feed(Pointer(input::Move, 300, 200, 0));
  // The second press is the opposite corner and applies the window. The ratios are 800/200 = 4 and
  // 600/100 = 6, and the smaller one is used so that the whole window stays in view.
  Feed(Pointer(input::Press, 300, 200, input::LeftButton));
  EXPECT_FALSE(work.Captured());
  // A 200 x 100 window of an 800 x 600 view: the width limits, four times the zoom.
  EXPECT_NEAR(root.Camera().Zoom(), zoom * 4.0f, 1e-3f);
}

TEST_F(WorkManagerTest, TypedQuickCommandSwitchesModeAndNeverReachesTheTool) {
  work.SetMode(mode::Selection);
  Feed(Typed("l"));
  EXPECT_EQ(work.Mode(), mode::Line);
  ASSERT_NE(Probe(), nullptr);
  EXPECT_TRUE(Probe()->Typed.empty());
  // Now the line tool is active and the command asks for the mode already set. The text must still
  // be taken as a command and not passed on as a value.
  Feed(Typed("l"));
  EXPECT_TRUE(Probe()->Typed.empty());
  Feed(Typed("100/200"));
  EXPECT_EQ(Probe()->Typed, std::vector<std::string>{"100/200"});
}

// A tool that ends itself (UINotify 20, upon which the main window switches to selection) used to
// be freed while its own Cancel was still running.
TEST_F(WorkManagerTest, AToolEndingItselfInsideAnEventIsFreedOnlyAfterwards) {
  work.SetMode(mode::Line);
  ASSERT_EQ(TProbeTool::Live, 1);
  // The press runs RightPress, Cancel, the notification and SetMode nested in one another. Once
  // Feed returns, the probe must be gone.
  Feed(Pointer(input::Press, 10, 10, input::RightButton));
  EXPECT_EQ(work.Mode(), mode::Selection);
  EXPECT_EQ(root.Tool(), nullptr);
  EXPECT_EQ(TProbeTool::Live, 0);

  work.SetMode(mode::Line);
  work.CancelTool();  // Escape
  EXPECT_EQ(work.Mode(), mode::Selection);
  EXPECT_EQ(TProbeTool::Live, 0);
}

TEST_F(WorkManagerTest, ModeChangesTellTheOptionBarNothingFirstThenTheTarget) {
  std::vector<TEditTarget> told;
  work.OnModeChange = [&](const TEditTarget& t) { told.push_back(t); };
  work.SetMode(mode::Line);
  work.SetMode(mode::Orbit);
  // Two calls for each of the two mode changes: an empty target, then the new one. For the line
  // mode that is an object, for the orbit mode the camera.
  ASSERT_EQ(told.size(), 4u);
  EXPECT_TRUE(told[0].Empty());
  EXPECT_NE(told[1].Object, nullptr);
  EXPECT_TRUE(told[2].Empty());
  EXPECT_EQ(told[3].Camera, &root.Camera());
}

}  // namespace
