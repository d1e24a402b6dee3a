// The handle box of the selection command in the top view: it follows the selection, names the
// handle under the pointer with its cursor, and moves, turns and scales the selection by a
// dragged edge, face or corner, each put down as one step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "DocumentInvariants.h"
#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "foundation/UICodes.h"
#include "scene/LineGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"
#include "tools/TransformTool.h"

using namespace homara;
using namespace homara::test;

namespace {

// Compares component by component with an inclusive bound; a NaN coordinate makes the result
// false, so a broken position cannot pass as near.
bool Near(const TVec3f& a, const TVec3f& b, float tolerance = 1e-4f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.z - b.z) <= tolerance;
}

// Drives the selection command through dispatched input events, as a user would. The box's corners
// are turned into window pixels, the pointer is sent there, and the tool's hover and grab state or
// the line's points are read back.
class TransformHandleTest : public ::testing::Test, protected TTopViewDocument {
 public:
  TransformHandleTest() {
    // Copied before the handler is replaced, so the one set up by the base fixture still gets each
    // code after the cursor codes have been recorded.
    const auto passOn = window.OnNotify;
    window.OnNotify = [this, passOn](int code) {
      if (code >= kNotifyCursorMove && code <= kNotifyCursorDefault) cursors.push_back(code);
      passOn(code);
    };
    // Comes after the handler is in place, so a cursor code sent while the command starts would be
    // recorded too.
    root.Work().SetMode(mode::Selection);
  }
  // The tool goes while the cursor record is still there.
  ~TransformHandleTest() override { root.Work().SetMode(0); }

  // One event is one undo step: the step is closed straight after dispatch. The pick buffer is
  // then painted again, so the next event is tested against the scene as this one left it.
  void Feed(std::uint8_t kind, int x, int y, std::uint32_t shift = 0, std::string text = {}) {
    root.Work().Dispatch(Event(kind, x, y, shift, std::move(text)));
    root.Recycle().CloseStep();
    PaintPickBuffer();
  }
  void MoveTo(std::pair<int, int> at) { Feed(input::Move, at.first, at.second); }
  // Hovers first, so the handle under the pointer is already known when the button goes down. The
  // button travels in the event's shift argument.
  void Press(std::pair<int, int> at, std::uint32_t button = input::LeftButton) {
    MoveTo(at);
    Feed(input::Press, at.first, at.second, button);
  }
  // The event's own position is 0, 0; direction comes from the last MoveTo, so a test must move
  // the pointer before it types a distance.
  void Type(const std::string& text) { Feed(input::Value, 0, 0, 0, text); }

  // Closes the step after attaching, so a later undo takes back the gesture alone and leaves the
  // line in the document.
  TLineGL* AddLine(const TVec3f& a, const TVec3f& b) {
    auto* line = new TLineGL(nullptr);
    line->AddVertex(new TVertexGL(a, nullptr));
    line->AddVertex(new TVertexGL(b, nullptr));
    root.Lines().Attach(line);
    root.Recycle().CloseStep();
    PaintPickBuffer();
    return line;
  }
  // Usable only while the selection command is the current tool, since the result of the cast is
  // dereferenced unchecked.
  TTransformTool& Tool() { return *dynamic_cast<TTransformTool*>(root.Tool()); }
  // Rounds to whole pixels because events carry integers. At 200 pixels a metre one pixel is 5 mm,
  // so hitting a world point is only that exact.
  std::pair<int, int> PixelOf(const TVec3f& p) {
    const TScreenPoint s = root.Camera().WorldToScreen(p);
    return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
  }
  std::pair<int, int> CornerPixel(int corner) { return PixelOf(Tool().Box().Corner(corner)); }
  // Taken from the box as it is now. Tests keep the pixel in a variable before pressing, because
  // the box moves with the selection afterwards.
  std::pair<int, int> EdgeMiddle(int edge) {
    const auto ends = THandleBox::EdgeCorners(edge);
    return PixelOf((Tool().Box().Corner(ends[0]) + Tool().Box().Corner(ends[1])) * 0.5f);
  }
  std::vector<TVec3f> Points(const TLineGL& line) {
    std::vector<TVec3f> points;
    for (int i = 0; i < line.VertexCount(); ++i) points.push_back(line.Vertex(i)->Position());
    return points;
  }
  // The size check ends this helper, not the calling test, and keeps the loop from reading past
  // the shorter list.
  void ExpectPoints(const TLineGL& line, const std::vector<TVec3f>& want) {
    const std::vector<TVec3f> got = Points(line);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(Near(got[i], want[i])) << i << ": " << got[i].x << ", " << got[i].y << ", " << got[i].z;
  }
  // Call it right after the gesture, while that is still the last step. Points are compared with
  // no tolerance: undo has to restore the stored values, not compute them back by an inverse
  // transform.
  void ExpectUndoRedo(const TLineGL& line, const std::vector<TVec3f>& before) {
    const std::vector<TVec3f> after = Points(line);
    root.Undo();
    EXPECT_EQ(Points(line), before);
    root.Redo();
    EXPECT_EQ(Points(line), after);
    for (const std::string& breach : DocumentBreaches(root)) ADD_FAILURE() << breach;
  }

  std::vector<int> cursors;
};

TEST_F(TransformHandleTest, TheBoxFollowsTheSelection) {
  TLineGL* line = AddLine({1, 0, 0}, {2, 0.5f, 0});
  EXPECT_FALSE(Tool().HandlesShown());
  // No pointer event follows the selecting, so the box has to be up to date from the change of
  // selection alone.
  root.SelectManager().SelectLines({line}, false);
  ASSERT_TRUE(Tool().HandlesShown());
  EXPECT_EQ(Tool().Box().min, (TVec3f{1, 0, 0}));
  EXPECT_EQ(Tool().Box().max, (TVec3f{2, 0.5f, 0}));
  root.SelectManager().ClearSelection();
  EXPECT_FALSE(Tool().HandlesShown());
}

TEST_F(TransformHandleTest, HoverNamesTheHandleAndRightClickSwitchesTheFaces) {
  TLineGL* line = AddLine({1, 0, 0}, {2, 0, 0});
  root.SelectManager().SelectLines({line}, false);
  MoveTo(CornerPixel(2));
  EXPECT_EQ(Tool().HoverKind(), handle::Corner);
  EXPECT_EQ(Tool().HoverIndex(), 2);
  MoveTo(EdgeMiddle(1));
  EXPECT_EQ(Tool().HoverKind(), handle::Edge);
  EXPECT_EQ(Tool().HoverIndex(), 1);
  MoveTo(PixelOf({1.5f, 0, 0}));
  EXPECT_EQ(Tool().HoverKind(), handle::Face);
  EXPECT_EQ(Tool().HoverIndex(), 0);  // the top, seen from above
  Press(PixelOf({1.5f, 0, 0}), input::RightButton);
  EXPECT_TRUE(Tool().RotateSet());
  EXPECT_NE(line->EditState() & edit::Primary, 0) << "the click over a handle keeps the selection";
  // That is 1.5 m left of the origin and 1.25 m below it, well clear of the box.
  MoveTo({100, 550});
  EXPECT_EQ(Tool().HoverKind(), handle::None);
  // One code for each change of handle, in order: corner, edge, face, the switch to rotation, then
  // nothing. Edge and face both give the move cursor and both are recorded, while the repeated
  // move inside Press, over the same face, adds none.
  EXPECT_EQ(cursors, (std::vector<int>{kNotifyCursorScale, kNotifyCursorMove, kNotifyCursorMove,
                                       kNotifyCursorRotate, kNotifyCursorDefault}));
}

TEST_F(TransformHandleTest, AnEdgeMovesAlongItsAxis) {
  TLineGL* line = AddLine({1, 0, 0}, {2, 0, 0});
  const std::vector<TVec3f> before = Points(*line);
  root.SelectManager().SelectLines({line}, false);
  const auto at = EdgeMiddle(1);  // along x
  Press(at);
  ASSERT_TRUE(Tool().Grabbed());
  EXPECT_FALSE(Tool().HandlesShown());
  MoveTo({at.first + 100, at.second + 40});  // held to the x axis
  // 100 pixels are 0.5 m, shown as 500 mm. The 40 pixels down are dropped; a free move would show
  // about 539.
  EXPECT_NEAR(Tool().ShownValue(), 500, 0.5);
  Press({at.first + 100, at.second + 40});
  EXPECT_FALSE(Tool().Grabbed());
  EXPECT_TRUE(Tool().HandlesShown());
  ExpectPoints(*line, {{1.5f, 0, 0}, {2.5f, 0, 0}});
  EXPECT_EQ(Tool().Box().min, line->Vertex(0)->Position());
  ExpectUndoRedo(*line, before);
}

TEST_F(TransformHandleTest, TypedValuesWhileGrabbed) {
  struct Case {
    const char* what;
    bool rotateSet;
    // A function rather than a fixed pixel, because the box exists only once the line of that
    // round has been selected.
    std::function<std::pair<int, int>(TransformHandleTest&)> handle;
    const char* typed;
    std::vector<TVec3f> after;
  };
  const Case cases[] = {
      {"a face turned by 90 degrees about its axis through the centre",
       true,
       [](TransformHandleTest& t) {
         // Turning about the centre (1.5, 0, 0) takes the first end's offset (-0.5, 0) to (0,
         // -0.5), hence (1.5, -0.5, 0). The corner case below scales about the same centre:
         // offsets of 0.5 become 1, giving 0.5 and 2.5.
         return t.PixelOf({1.5f, 0, 0});
       },
       "90",
       {{1.5f, -0.5f, 0}, {1.5f, 0.5f, 0}}},
      {"an edge moved by 1000 mm the way the pointer went",
       false,
       [](TransformHandleTest& t) { return t.EdgeMiddle(1); },
       "1000",
       {{2, 0, 0}, {3, 0, 0}}},
      {"a corner of uniform scale by 2",
       false,
       [](TransformHandleTest& t) { return t.CornerPixel(3); },
       "2",
       {{0.5f, 0, 0}, {2.5f, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tool is ended before the document is emptied, then started afresh for this round.
    root.Work().SetMode(0);
    root.Clear();
    root.Work().SetMode(mode::Selection);
    TLineGL* line = AddLine({1, 0, 0}, {2, 0, 0});
    root.SelectManager().SelectLines({line}, false);
    const auto at = c.handle(*this);
    MoveTo(at);
    if (c.rotateSet) Press(at, input::RightButton);
    Press(at);
    ASSERT_TRUE(Tool().Grabbed());
    // 20 pixels are only 0.1 m. For the edge they set the direction, +x, and the typed number
    // replaces the length.
    MoveTo({at.first + 20, at.second});
    Type(c.typed);
    EXPECT_FALSE(Tool().Grabbed());
    ExpectPoints(*line, c.after);
  }
}

TEST_F(TransformHandleTest, RightClickWhileGrabbedDropsTheGrab) {
  TLineGL* line = AddLine({1, 0, 0}, {2, 0, 0});
  root.SelectManager().SelectLines({line}, false);
  const auto at = EdgeMiddle(1);
  Press(at);
  MoveTo({at.first + 100, at.second});
  // Half a metre of dragging is pending here; a left press would put it down, the right one must
  // leave the line where it was.
  Press({at.first + 100, at.second}, input::RightButton);
  EXPECT_FALSE(Tool().Grabbed());
  EXPECT_TRUE(Tool().HandlesShown());
  ExpectPoints(*line, {{1, 0, 0}, {2, 0, 0}});
}

// Dragging one corner of a rectangle keeps it a rectangle: the corner across stays put.
TEST_F(TransformHandleTest, ARectangleCornerDraggedByItsBoxKeepsItsShape) {
  auto* rect = new TRectGL(nullptr);
  rect->MakeCorners(RectCorners({0, 0, 0}, {0, 1, 0}, {1, 0, 0}), nullptr);
  root.Lines().Attach(rect);
  root.Recycle().CloseStep();
  PaintPickBuffer();
  // Only the corner at (1, 1, 0) is selected, so the box is built round a single point and still
  // has to offer handles.
  root.SelectManager().SelectLines({rect->Vertex(2)}, false);
  ASSERT_TRUE(Tool().HandlesShown());
  const auto at = EdgeMiddle(1);  // along x
  Press(at);
  MoveTo({at.first + 100, at.second});
  Press({at.first + 100, at.second});
  EXPECT_TRUE(Near(rect->Vertex(0)->Position(), {0, 0, 0}));
  EXPECT_TRUE(Near(rect->Vertex(1)->Position(), {0, 1, 0}));
  EXPECT_TRUE(Near(rect->Vertex(2)->Position(), {1.5f, 1, 0}));
  // This corner was not selected, yet it follows in x to keep the angles right. Corner 1 shares
  // only the y of the dragged corner, which a move along x does not change.
  EXPECT_TRUE(Near(rect->Vertex(3)->Position(), {1.5f, 0, 0}));
}

}  // namespace

namespace {

// The top face covers the whole box on screen: a click on another line inside the box grabbed
// the selection instead of selecting that line.
TEST_F(TransformHandleTest, AnotherObjectInsideTheBoxIsSelectedNotGrabbed) {
  // The diagonal's box is the unit square. The second line lies within it, and the point tested,
  // (0.3, 0.8), is half a metre from the diagonal measured along x, so only the box and the other
  // line compete there.
  TLineGL* selected = AddLine({0, 0, 0}, {1, 1, 0});
  TLineGL* inside = AddLine({0.2f, 0.8f, 0}, {0.4f, 0.8f, 0});
  root.SelectManager().SelectLines({selected}, false);
  const auto at = PixelOf({0.3f, 0.8f, 0});
  MoveTo(at);
  EXPECT_EQ(Tool().HoverKind(), handle::None);
  Press(at);
  EXPECT_FALSE(Tool().Grabbed());
  EXPECT_EQ(root.SelectManager().PrimarySelected(), (TPickList{inside}));
}

}  // namespace
