// The loft tool (导边) as a user meets it, with the document's own picking: the prompt and the
// properties at every step, path then profile making the target, a profile vertex becoming the
// alignment point, and Esc stepping back.
#include <gtest/gtest.h>

#include <string>

#include "ToolTestSupport.h"
#include "editing/RecycleManager.h"
#include "foundation/Gbk.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"
#include "tools/LoftTool.h"
#include "tools/ToolConstants.h"

using namespace homara;
using namespace homara::test;

namespace {

class LoftToolTest : public ::testing::Test, protected TTopViewDocument {
 protected:
  void SetUp() override {
    path = Line({{200, 300}, {500, 300}}, "P");
    profile = Line({{200, 500}, {200, 450}, {250, 450}}, "Q");
    PaintPickBuffer();
    root.Work().SetMode(kLoftMode);
    ASSERT_NE(Tool(), nullptr);
  }
  TLineGL* Line(std::vector<std::pair<int, int>> pixels, const char* name) {
    auto* line = new TLineGL();
    line->SetName(name);
    for (const auto& [x, y] : pixels) line->AddVertex(new TVertexGL(Ground(x, y), &root.Points()));
    line->SetKind(TObjectKind::OpenLine);
    root.Lines().Attach(line);
    return line;
  }
  void Feed(std::uint8_t kind, int x, int y, std::uint32_t shift = 0) {
    root.Work().Dispatch(Event(kind, x, y, shift));
    root.Recycle().CloseStep();
    PaintPickBuffer();
  }
  void Hover(int x, int y) {
    Feed(input::Move, x, y);
    root.SelectManager().FlushHover();
  }
  void Click(int x, int y) {
    Hover(x, y);
    Feed(input::Press, x, y, input::LeftButton);
  }
  TLoftTool* Tool() { return dynamic_cast<TLoftTool*>(root.Tool()); }
  std::string Status() {
    std::string text;
    Tool()->GetStatus(text);
    return text;
  }
  std::string Property(int index) {
    TPropertyInfo info;
    Tool()->GetProperty(index, info);
    return info.Caption + "=" + info.Text;
  }

  TLineGL* path = nullptr;
  TLineGL* profile = nullptr;
};

}  // namespace

TEST_F(LoftToolTest, PathThenProfileMakeTheTargetWithTheTextsOfEachStep) {
  EXPECT_EQ(Status(), Gbk("拾取目标/路径"));
  EXPECT_EQ(Tool()->PropertyCount(), 0);
  Hover(350, 300);
  EXPECT_EQ(Status(), Gbk("路径"));
  EXPECT_EQ(Property(3), "P=");
  Click(350, 300);
  EXPECT_EQ(Tool()->Path(), path);
  EXPECT_EQ(Tool()->PropertyCount(), 1);
  EXPECT_EQ(Property(1), Gbk("路径") + "=P");
  Hover(600, 100);  // nothing there
  EXPECT_EQ(Status(), Gbk("轮廓"));
  Hover(350, 300);  // the path itself is no profile
  EXPECT_EQ(Status(), Gbk("轮廓"));
  EXPECT_FALSE(Tool()->HasHover());
  Hover(200, 475);
  EXPECT_EQ(Status(), Gbk("轮廓"));
  Click(200, 475);
  ASSERT_EQ(root.Meshes().Count(), 1);
  auto* loft = dynamic_cast<TLoftGL*>(root.Meshes().Face(0));
  ASSERT_NE(loft, nullptr);
  EXPECT_EQ(Tool()->Target(), loft);
  EXPECT_EQ(Tool()->Path(), nullptr);
  EXPECT_EQ(loft->VertexCount(), 6);
  EXPECT_EQ(loft->Name().rfind(Gbk("导边"), 0), 0u);
  EXPECT_EQ(Property(1), Gbk("目标") + "=" + loft->Name());
  Hover(600, 100);
  EXPECT_EQ(Status(), Gbk("拾取目标/路径/对齐点"));

  // A vertex of the target's profile becomes its first vertex and the loft follows.
  Hover(250, 450);
  EXPECT_EQ(Status(), Gbk("对齐点"));
  Click(250, 450);
  EXPECT_EQ(profile->Vertex(0)->Position(), Ground(250, 450));
  EXPECT_NEAR(Distance(loft->Point(0), Ground(200, 300)), 0, 1e-5f);
  // Lines are no choice while a target is being edited.
  Hover(350, 300);
  EXPECT_FALSE(Tool()->HasHover());

  // The loft goes with one undo step.
  root.Recycle().CloseStep();
  root.Undo();
  EXPECT_EQ(root.Meshes().Count(), 1) << "the alignment was its own step";

  root.Work().CancelTool();
  EXPECT_EQ(Tool()->Target(), nullptr);
  EXPECT_EQ(Status(), Gbk("拾取目标/路径"));
}

TEST_F(LoftToolTest, EscDropsThePathThenEndsTheTool) {
  Click(350, 300);
  ASSERT_EQ(Tool()->Path(), path);
  root.Work().CancelTool();
  ASSERT_NE(Tool(), nullptr);
  EXPECT_EQ(Tool()->Path(), nullptr);
  root.Work().CancelTool();
  EXPECT_NE(root.Work().Mode(), kLoftMode);
}

TEST_F(LoftToolTest, ASelectedLoftIsTheTargetFromTheStart) {
  root.Work().SetMode(0);
  auto* loft = new TLoftGL(nullptr);
  loft->SetPath(path);
  loft->SetProfile(profile);
  loft->SetContainer(&root.Meshes());
  root.SelectManager().SelectByName(loft->Name());
  ASSERT_EQ(root.SelectManager().PrimarySelected().size(), 1u);
  root.Work().SetMode(kLoftMode);
  EXPECT_EQ(Tool()->Target(), loft);
  EXPECT_TRUE(root.SelectManager().PrimarySelected().empty());
}
