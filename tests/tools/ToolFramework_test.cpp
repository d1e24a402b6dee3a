// The tool framework as a user meets it: a drawing tool's Esc steps and typed points, the option
// bar's view of tools, a modify tool's copies, the zoom window's rubber band and the value texts.
#include <gtest/gtest.h>

#include <cmath>

#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "foundation/Gbk.h"
#include "tools/ConnectDrawTool.h"
#include "tools/ModifyTool.h"
#include "tools/PropertyText.h"
#include "tools/ScrRectTool.h"
#include "tools/ToolRegistry.h"
#include "tools/TransformTool.h"

using namespace homara;
using namespace homara::test;

namespace {

// A line tool in miniature: clicks and typed points add points; Enter (empty text) ends the line.
class TTestLineTool : public TConnectDrawTool {
 public:
  // Both settings are static, so they outlive each tool instance: a test can set connect before
  // SetMode builds the tool and still read it after the tool has gone.
  static inline bool connectSetting = false;
  static inline int operationSetting = 0;
  using TConnectDrawTool::TConnectDrawTool;

  void SetOperation(int op) override { operationSetting = op; }
  int GetOperation() const override { return operationSetting; }
  bool GetConnect() const override { return connectSetting; }
  void SetConnect(bool on) override { connectSetting = on; }
  TPickAbleObject* CurrentLine() const override { return nullptr; }
  // Leaves p untouched and returns false while no point is placed, so callers must check the
  // result before reading p.
  bool LastPoint(TVec3f& p) const override {
    if (points.empty()) return false;
    p = points.back();
    return true;
  }
  // Bypasses the tracer and turns a pixel into a point at 0.01 a pixel: pixel (200, 100) becomes
  // (2, 1, 0).
  void LeftPress(int x, int y, std::uint32_t) override { Add({x * 0.01f, y * 0.01f, 0}); }
  void TypedValue(std::string_view text) override {
    if (text.empty()) {
      EndGesture();
      return;
    }
    TVec3f last;
    const bool hasLast = LastPoint(last);
    // The pointer is null until a first point exists, so no stale position reaches the parser. A
    // text that PointEntry rejects gives an empty optional and adds no point.
    if (const auto p = PointEntry(text, hasLast ? &last : nullptr)) Add(*p);
  }

  std::vector<TVec3f> points;
  // Finished lines, counted by EndGesture when at least two points were placed.
  int lines = 0;

 protected:
  bool InGesture() const override { return !points.empty(); }
  // A single point makes no line and is dropped uncounted. The points and the tracer's reference
  // are cleared in both cases, so InGesture is false afterwards.
  void EndGesture() override {
    if (points.size() >= 2) ++lines;
    points.clear();
    if (Tracer() != nullptr) Tracer()->ClearReference();
  }
  std::optional<TVec3f> LastPlaced() const override {
    TVec3f p;
    return LastPoint(p) ? std::optional<TVec3f>(p) : std::nullopt;
  }

 private:
  // Clicks and typed points both end here. Each new point becomes the tracer's reference, so that
  // a distance typed next is measured from it.
  void Add(const TVec3f& p) {
    points.push_back(p);
    if (Tracer() != nullptr) Tracer()->SetReference(p);
  }
};

// Supplies just the two overrides needed to create a modify tool and makes ScaleKind public, so
// that a test can call it.
class TTestMoveTool : public TModifyTool {
 public:
  using TModifyTool::ScaleKind;
  using TModifyTool::TModifyTool;

 protected:
  // The recording clipboard ignores the matrix it is given, so the identity is enough here.
  TMat4f CopyStep() const override { return IdentityMatrix(); }
  TTransformMode CopyKind() const override { return TTransformMode::Move; }
};

// Compares each component with an absolute tolerance of 1e-5. A NaN in either point makes the
// comparison false.
bool Near(const TVec3f& a, const TVec3f& b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

class ToolTest : public ::testing::Test {
 protected:
  ToolTest() {
    // The static setting would otherwise carry over from a test that switched it on.
    TTestLineTool::connectSetting = false;
    // Runs before the two registrations below, so that Line and Move create the test tools
    // whatever was registered for them first.
    RegisterTools();
    RegisterTool(mode::Line, [](TRootGL& root) { return std::make_unique<TTestLineTool>(root); });
    RegisterTool(mode::Move, [](TRootGL& root) { return std::make_unique<TTestMoveTool>(root); });
  }
  ~ToolTest() override {
    // This body runs before doc is destroyed, so the test factories are already gone when the
    // document leaves its last mode.
    RegisterTool(mode::Line, {});
    RegisterTool(mode::Move, {});
  }
  // Gives null when the current tool is of another type or there is none, which lets tests use it
  // to check that the line tool has gone.
  TTestLineTool* Line() { return dynamic_cast<TTestLineTool*>(doc.root.Tool()); }
  void Feed(const TInputEvent& e) { doc.root.Work().Dispatch(e); }

  TToolDocument doc;
  // Must stay below doc, because members are initialised in declaration order and this refers into
  // the document.
  TWorkManager& work = doc.root.Work();
};

TEST_F(ToolTest, QuickCommandStartsTheLineToolAndTypedPointsFollow) {
  doc.window.quickLine = "l";
  work.SetMode(mode::Selection);
  Feed(Event(input::Value, 0, 0, 0, "l"));
  ASSERT_EQ(work.Mode(), mode::Line);
  ASSERT_NE(Line(), nullptr);

  Feed(Event(input::Value, 0, 0, 0, "100/200"));
  ASSERT_EQ(Line()->points.size(), 1u);
  // Typed values are millimetres and points are metres, so 100/200 becomes (0.1, 0.2), with the
  // omitted third coordinate taken as 0.
  EXPECT_TRUE(Near(Line()->points[0], {0.1f, 0.2f, 0}));
  // A distance runs along the tracer's direction from its reference point.
  doc.tracer.direction = {0, 2, 0};
  // The sum is 1500 mm, or 1.5 m. The direction has length 2 but only its heading counts: y goes
  // from 0.2 to 1.7, not to 3.2.
  Feed(Event(input::Value, 0, 0, 0, "1000+500"));
  ASSERT_EQ(Line()->points.size(), 2u);
  EXPECT_TRUE(Near(Line()->points[1], {0.1f, 1.7f, 0}));
  // Texts no parser takes change nothing ("10/0" would be the point 10/0/0).
  for (const char* rejected : {"10*2/0", "5e3", "+.", "..5", "abc"})
    Feed(Event(input::Value, 0, 0, 0, rejected));
  EXPECT_EQ(Line()->points.size(), 2u);
  // The empty text stands for Enter and ends the line. With two points placed, it counts as one.
  Feed(Event(input::Value, 0, 0, 0, ""));
  EXPECT_EQ(Line()->lines, 1);
}

TEST_F(ToolTest, DrawingToolEscapeStepsBackThenEndsTheTool) {
  work.SetMode(mode::Line);
  // Usable only while the line mode lasts. The final Esc replaces the tool, so the checks after it
  // ask Line() again.
  TTestLineTool* tool = Line();
  Feed(Event(input::Press, 100, 100, input::LeftButton));
  Feed(Event(input::Press, 200, 100, input::LeftButton));
  doc.tracer.reference = TVec3f{5, 5, 5};  // the user moved the reference elsewhere

  work.CancelTool();  // back to the last placed point
  EXPECT_TRUE(Near(*doc.tracer.reference, {2, 1, 0}));
  EXPECT_EQ(tool->points.size(), 2u);
  work.CancelTool();  // the line ends and stays
  EXPECT_EQ(tool->lines, 1);
  EXPECT_TRUE(tool->points.empty());
  // Ending the line cleared the reference, so one is set again to give the next Esc something to
  // remove.
  doc.tracer.reference = TVec3f{1, 1, 0};
  work.CancelTool();  // only the reference point goes
  EXPECT_FALSE(doc.tracer.reference);
  EXPECT_EQ(work.Mode(), mode::Line);

  // Drops the notices sent on entering the mode, so that the comparison below sees those of the
  // final Esc alone.
  doc.window.Notifies.clear();
  work.CancelTool();  // nothing left: the tool ends and the window returns to selection
  EXPECT_EQ(work.Mode(), mode::Selection);
  EXPECT_EQ(Line(), nullptr);
  EXPECT_NE(dynamic_cast<TTransformTool*>(doc.root.Tool()), nullptr) << "the selection command's own";
  EXPECT_EQ(doc.tracer.discards, 2) << "on finishing and when the tool goes";
  EXPECT_EQ(doc.window.Notifies, (std::vector<int>{kNotifyToolDone, kNotifyRestoreLines}));
}

TEST_F(ToolTest, RightPressEndsTheToolInsideTheEventSafely) {
  work.SetMode(mode::Line);
  // The window answers the tool's done notice by changing mode, so the tool is replaced while its
  // own press is still being dispatched.
  Feed(Event(input::Press, 10, 10, input::RightButton));
  EXPECT_EQ(work.Mode(), mode::Selection);
  EXPECT_EQ(Line(), nullptr);
  EXPECT_NE(dynamic_cast<TTransformTool*>(doc.root.Tool()), nullptr);
}

TEST_F(ToolTest, DrawingToolPropertiesAndVisibilityNotices) {
  // Has to be set before SetMode, since the request for vertices is sent on entering the tool and
  // depends on it.
  TTestLineTool::connectSetting = true;
  doc.window.Notifies.clear();
  work.SetMode(mode::Line);
  EXPECT_EQ(doc.window.Notifies, (std::vector<int>{kNotifyNeedLines, kNotifyNeedVertices}));
  TTestLineTool* tool = Line();
  ASSERT_EQ(tool->PropertyCount(), 5);
  TPropertyInfo info;
  tool->GetProperty(1, info);
  EXPECT_EQ(info.Kind, TPropertyKind::YesNo);
  EXPECT_EQ(info.Caption, Gbk("连接"));
  EXPECT_TRUE(info.YesNo());
  // info goes back unchanged, still saying yes, and the setting turns off: the call toggles and
  // does not store the value passed.
  tool->SetProperty(1, info);  // the toggle flips
  EXPECT_FALSE(TTestLineTool::connectSetting);
  EXPECT_EQ(doc.window.Notifies.back(), kNotifyRestoreVertices);

  tool->GetProperty(2, info);
  EXPECT_EQ(info.Kind, TPropertyKind::Choice);
  EXPECT_EQ(info.Caption, Gbk("运算"));
  // Choices count from 1 while the operation counts from 0, so operation 0 shows as 1 and choice 3
  // is stored as 2.
  EXPECT_EQ(info.Value, 1);
  std::string choices;
  tool->GetChoices(2, choices);
  // Null characters separate the choices, with none after the last. std::string compares them like
  // any other character.
  EXPECT_EQ(choices,
            Gbk("无") + '\0' + Gbk("并集") + '\0' + Gbk("差集") + '\0' + Gbk("交集") + '\0' + Gbk("切割"));
  info.Value = 3;
  tool->SetProperty(2, info);
  EXPECT_EQ(TTestLineTool::operationSetting, 2);
  info.Value = 9;
  tool->SetProperty(2, info);
  EXPECT_EQ(TTestLineTool::operationSetting, 2) << "a choice out of range is ignored";

  doc.window.Notifies.clear();
  work.SetMode(mode::Selection);
  EXPECT_EQ(doc.window.Notifies, std::vector<int>{kNotifyRestoreLines}) << "connect is off by now";
}

TEST_F(ToolTest, ModifyToolWithoutSelectionShowsTheCopyCountFirstAndPlacesCopies) {
  work.SetMode(mode::Move);
  auto* tool = dynamic_cast<TTestMoveTool*>(doc.root.Tool());
  ASSERT_NE(tool, nullptr);
  TPropertyInfo info;
  tool->GetProperty(1, info);
  EXPECT_EQ(info.Kind, TPropertyKind::None);
  tool->GetProperty(2, info);
  EXPECT_EQ(info.Kind, TPropertyKind::Integer);
  EXPECT_EQ(info.Caption, Gbk("复制数量"));
  // The count is clamped to 0 to 255: 300 becomes 255 and -4 becomes 0.
  info.Value = 300;
  tool->SetProperty(2, info);
  EXPECT_EQ(tool->CopyCount(), 255);
  info.Value = -4;
  tool->SetProperty(2, info);
  EXPECT_EQ(tool->CopyCount(), 0);
  // With a count of 0 it returns false before making any clipboard call, as the empty log shows.
  EXPECT_FALSE(tool->ApplyCopies());
  EXPECT_TRUE(doc.clipboard.log.empty());

  tool->SetCopyCount(2);
  EXPECT_TRUE(tool->ApplyCopies());
  // One "place" per copy lies between a single copy and a single free, and the previous clipboard
  // content is set aside and restored around them. The 0 is the integer value of Move.
  EXPECT_EQ(doc.clipboard.log,
            (std::vector<std::string>{"aside", "copy", "place 0", "place 0", "free", "restore"}));
  EXPECT_EQ(AppState().LastCommand, operation::ApplyCopies);
  EXPECT_EQ(tool->ScaleKind(), TTransformMode::Scale);
  EXPECT_TRUE(tool->WantsSelection());
}

TEST_F(ToolTest, ZoomWindowDrawsItsRubberBandAndZoomsOnTheSecondClick) {
  work.SetMode(mode::ZoomWindow);
  auto* rect = dynamic_cast<TScrRectTool*>(doc.root.Tool());
  ASSERT_NE(rect, nullptr);
  EXPECT_TRUE(rect->ZoomWindow());
  const float zoom = doc.root.Camera().Zoom();

  Feed(Event(input::Press, 100, 100, input::LeftButton));
  EXPECT_TRUE(rect->Active());
  Feed(Event(input::Move, 300, 200));
  // Positions refer to pixel centres, and y is counted from the bottom of the 600-pixel view: 600
  // - 100 - 0.5 = 499.5.
  EXPECT_DOUBLE_EQ(rect->X0(), 100.5);
  EXPECT_DOUBLE_EQ(rect->Y0(), 499.5);
  EXPECT_DOUBLE_EQ(rect->X1(), 300.5);
  EXPECT_DOUBLE_EQ(rect->Y1(), 399.5);
  Feed(Event(input::Press, 300, 200, input::LeftButton));
  EXPECT_FALSE(rect->Active());
  EXPECT_FALSE(work.Captured());
  // The rectangle is 200 x 100 pixels in a view of 800 x 600, giving ratios of 4 and 6. The
  // smaller one is used, so the whole rectangle stays visible.
  EXPECT_NEAR(doc.root.Camera().Zoom(), zoom * 4.0f, 1e-3f);

  // A right press cancels an open rectangle first, then the command.
  Feed(Event(input::Press, 100, 100, input::LeftButton));
  Feed(Event(input::Press, 120, 120, input::RightButton));
  EXPECT_FALSE(rect->Active());
  EXPECT_FALSE(work.Captured());
  EXPECT_EQ(work.Mode(), mode::ZoomWindow);
  Feed(Event(input::Press, 120, 120, input::RightButton));
  EXPECT_EQ(work.Mode(), mode::Selection);
}

TEST(PropertyText, ValueTextsByKind) {
  // Each fill sets just the field that its kind is read from: Value, Number or Vector.
  auto item = [](TPropertyKind kind, auto fill) {
    TPropertyInfo info = TPropertyInfo::Make(kind, "P");
    fill(info);
    return PropertyValueText(info);
  };
  EXPECT_EQ(item(TPropertyKind::Integer, [](auto& i) { i.Value = -7; }), "-7");
  // Lengths are held in metres and shown as whole millimetres, so 1.5 gives 1500.
  EXPECT_EQ(item(TPropertyKind::Length, [](auto& i) { i.Number = 1.5; }), "1500");
  EXPECT_EQ(item(TPropertyKind::Length, [](auto& i) { i.Number = 0.0025; }), "2") << "halves to even";
  EXPECT_EQ(item(TPropertyKind::Real, [](auto& i) { i.Number = 2.5; }), "2.50");
  EXPECT_EQ(item(TPropertyKind::Point, [](auto& i) { i.Vector = {0.5f, 1, 0, 0}; }), "500/1000/0");
  // A direction has no unit, so it keeps its scale and gets two decimals, unlike the point above.
  EXPECT_EQ(item(TPropertyKind::Direction, [](auto& i) { i.Vector = {0, 0, 1, 0}; }), "0.00/0.00/1.00");
  EXPECT_EQ(item(TPropertyKind::YesNo, [](auto& i) { i.Value = 1; }), Gbk("是"));
  EXPECT_EQ(item(TPropertyKind::YesNo, [](auto& i) { i.Value = 0; }), Gbk("否"));
  // Mixes both forms: the normal is written as a direction and the fourth component as a length,
  // 0.25 m giving 250.
  EXPECT_EQ(item(TPropertyKind::SwitchPlane,
                 [](auto& i) {
                   i.Vector = {0, 0, 1, 0.25f};
                 }),
            "0.00/0.00/1.00/250");
  // From here the caption is part of the text, enclosed with the value in angle brackets.
  EXPECT_EQ(item(TPropertyKind::Counter, [](auto& i) { i.Value = 3; }), "<P:3>");
  EXPECT_EQ(item(TPropertyKind::ShowPoint, [](auto& i) { i.Vector = {1, 2, 3, 0}; }), "<P:1000/2000/3000>");
  EXPECT_EQ(item(TPropertyKind::ShowWhole, [](auto& i) { i.Number = 41.7; }), "<P:42>");
  EXPECT_EQ(item(TPropertyKind::ShowReal, [](auto& i) { i.Number = 1.0 / 3; }), "<P:0.33>");
  EXPECT_EQ(item(TPropertyKind::Label, [](auto&) {}), "<P>");
  EXPECT_EQ(item(TPropertyKind::Blank, [](auto&) {}), "");
  // A value that is not a number is written as zero, so "nan" does not reach the display.
  EXPECT_EQ(item(TPropertyKind::Real, [](auto& i) { i.Number = std::nan(""); }), "0.00");
  EXPECT_EQ(StatusHint(statustext::EscKey(), statustext::Quit()), "<[Esc]" + Gbk("退出") + ">");
}

}  // namespace
