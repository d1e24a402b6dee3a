// The selection command's tool as far as it is built: hover, the rectangle it draws while the
// user drags it open, Esc, and a working plane that hovering leaves alone.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "editing/Tracer.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "tools/TransformTool.h"

using namespace homara;
using namespace homara::test;

namespace {

class TransformToolTest : public ::testing::Test, protected TTopViewDocument {
 protected:
  TransformToolTest() {
    // A line 1 m above the ground: its own plane is z = 1.
    line = new TLineGL(nullptr);
    for (const TVec3f& p : {TVec3f{-0.5f, 0, 1}, TVec3f{0.5f, 0, 1}, TVec3f{0, 0.5f, 1}})
      line->AddVertex(new TVertexGL(p, nullptr));
    root.Lines().Attach(line);
    root.Recycle().CloseStep();
    PaintPickBuffer();
    root.Work().SetMode(mode::Selection);
  }
  void Feed(std::uint8_t kind, int x, int y, std::uint32_t shift = 0) {
    root.Work().Dispatch(Event(kind, x, y, shift));
  }
  TTransformTool* Tool() { return dynamic_cast<TTransformTool*>(root.Tool()); }

  TLineGL* line = nullptr;
};

TEST_F(TransformToolTest, HoverPicksButLeavesTheWorkingPlaneAlone) {
  ASSERT_NE(Tool(), nullptr);
  const TVec4f plane = root.OwnTracer().Plane();
  Feed(input::Move, 450, 300);  // over its first segment
  platform.AdvanceBy(kHoverDelayMs);
  EXPECT_NE(root.SelectManager().HoverObject(), nullptr);
  EXPECT_EQ(root.OwnTracer().Plane(), plane);
}

TEST_F(TransformToolTest, TheRectangleFollowsThePointerAndEscAbandonsIt) {
  Feed(input::Press, 100, 100, input::LeftButton);  // nothing there: a rectangle starts
  ASSERT_TRUE(root.Work().Captured());
  TScrRectTool& band = Tool()->Rectangle();
  EXPECT_TRUE(band.Active());
  Feed(input::Move, 300, 250);
  // Frame-buffer corners: window pixel (x, y) is (x + 0.5, height - y - 0.5).
  EXPECT_EQ(band.X0(), 100.5);
  EXPECT_EQ(band.Y0(), 499.5);
  EXPECT_EQ(band.X1(), 300.5);
  EXPECT_EQ(band.Y1(), 349.5);
  root.Work().CancelTool();
  EXPECT_FALSE(band.Active());
  EXPECT_FALSE(root.Work().Captured());
  EXPECT_EQ(root.Work().Mode(), mode::Selection);
  EXPECT_EQ(Tool(), root.Tool()) << "the selection command does not end";
}

// Esc left a selection in place (only a right click outside the handles cleared it): after the
// rectangle and the grab, Esc clears the selection; the command itself stays.
TEST_F(TransformToolTest, EscClearsTheSelectionOnceNothingElseIsUnderWay) {
  Feed(input::Move, 450, 300);
  platform.AdvanceBy(kHoverDelayMs);
  Feed(input::Press, 450, 300, input::LeftButton);
  ASSERT_FALSE(root.SelectManager().PrimarySelected().empty());
  Feed(input::Move, 100, 100);
  Feed(input::Press, 100, 100, input::LeftButton);  // a rectangle first
  ASSERT_TRUE(Tool()->Rectangle().Active());
  root.Work().CancelTool();
  EXPECT_FALSE(Tool()->Rectangle().Active());
  EXPECT_FALSE(root.SelectManager().PrimarySelected().empty()) << "Esc ends the rectangle only";
  root.Work().CancelTool();
  EXPECT_TRUE(root.SelectManager().PrimarySelected().empty());
  EXPECT_EQ(root.Work().Mode(), mode::Selection);
}

}  // namespace
