// The boolean tool (集合运算) as a user meets it, with the document's own picking and undo: pick A,
// pick B, the chosen method replaces A and deletes B in one undo step; Esc drops A, then ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DocumentInvariants.h"
#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "scene/LinesGL.h"
#include "scene/VertexGL.h"
#include "tools/BoolTool.h"
#include "tools/PropertyText.h"
#include "tools/ToolConstants.h"

using namespace homara;
using namespace homara::test;

namespace {

constexpr int kRectMode = 3;

class BoolToolTest : public ::testing::Test, protected TTopViewDocument {
 protected:
  void Feed(std::uint8_t kind, int x, int y, std::uint32_t shift = 0) {
    root.Work().Dispatch(Event(kind, x, y, shift));
    root.Recycle().CloseStep();
    PaintPickBuffer();
  }
  void Click(int x, int y) {
    Feed(input::Move, x, y);
    Feed(input::Press, x, y, input::LeftButton);
  }
  // Two rectangles drawn by their corners in pixels: A 200 x 100 pixels (1 m x 0.5 m), B across
  // its right end.
  void DrawOperands() {
    root.Work().SetMode(kRectMode);
    Click(300, 300);
    Click(500, 200);
    Click(450, 250);
    Click(550, 150);
    ASSERT_EQ(root.Lines().Count(), 2);
    root.Work().SetMode(kBoolMode);
  }
  TBoolTool* Tool() { return dynamic_cast<TBoolTool*>(root.Tool()); }
  std::string Status() {
    std::string text;
    Tool()->GetStatus(text);
    return text;
  }
};

TEST_F(BoolToolTest, PickAThenBAndTheMethodRuns) {
  struct Case {
    int method;
    int lines;
    double area;  // square metres
  };
  for (const Case& c :
       {Case{1, 1, 0.5 + 0.25 - 0.0625}, Case{2, 1, 0.5 - 0.0625}, Case{3, 1, 0.0625}, Case{4, 2, 0.5}}) {
    SCOPED_TRACE(c.method);
    root.Work().SetMode(0);
    root.Clear();
    DrawOperands();
    ASSERT_NE(Tool(), nullptr);
    TPropertyInfo method;
    Tool()->GetProperty(1, method);
    EXPECT_EQ(method.Caption, Gbk("方法"));
    method.Value = c.method;
    Tool()->SetProperty(1, method);
    EXPECT_EQ(OptionsRecord().BooleanMethod(), c.method);
    EXPECT_EQ(Tool()->PropertyCount(), 1);
    EXPECT_EQ(Status().rfind(Gbk("拾取") + Gbk("目标") + "A", 0), 0u);

    Click(300, 250);  // A's left side
    ASSERT_NE(Tool()->OperandA(), nullptr);
    EXPECT_EQ(Tool()->PropertyCount(), 2);
    TPropertyInfo target;
    Tool()->GetProperty(2, target);
    EXPECT_EQ(target.Caption, Gbk("目标") + "A");
    EXPECT_EQ(target.Text, Tool()->OperandA()->Name());
    EXPECT_EQ(Status().rfind(Gbk("拾取") + Gbk("目标") + "B", 0), 0u);

    Click(500, 150);  // B's upper side
    EXPECT_EQ(Tool()->OperandA(), nullptr);
    ASSERT_EQ(root.Lines().Count(), c.lines);
    double area = 0;
    for (int i = 0; i < root.Lines().Count(); ++i) area += std::fabs(root.Lines().Line(i)->Area());
    EXPECT_NEAR(area, c.area, 1e-5);
    for (const std::string& breach : DocumentBreaches(root)) ADD_FAILURE() << breach;

    root.Undo();  // one step gives both rectangles back
    EXPECT_EQ(root.Lines().Count(), 2);
    root.Redo();
    EXPECT_EQ(root.Lines().Count(), c.lines);
  }
}

TEST_F(BoolToolTest, EscDropsAThenEndsTheTool) {
  DrawOperands();
  Click(300, 250);
  ASSERT_NE(Tool()->OperandA(), nullptr);
  Feed(input::Press, 0, 0, input::RightButton);
  ASSERT_NE(Tool(), nullptr);
  EXPECT_EQ(Tool()->OperandA(), nullptr);
  Feed(input::Press, 0, 0, input::RightButton);
  EXPECT_EQ(root.Work().Mode(), mode::Selection);
}

TEST_F(BoolToolTest, OutlinesThatDoNotMeetStayAsTheyWere) {
  root.Work().SetMode(kRectMode);
  Click(300, 300);
  Click(350, 250);
  Click(450, 300);
  Click(500, 250);
  root.Work().SetMode(kBoolMode);
  Click(300, 275);
  Click(450, 275);
  EXPECT_EQ(root.Lines().Count(), 2);
  EXPECT_EQ(Tool()->OperandA(), nullptr);
}

}  // namespace
