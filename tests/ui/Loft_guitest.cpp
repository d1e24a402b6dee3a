// 导边 in the real main window: a path and a profile drawn with the line tool, the command, a click
// on the path and one on the profile make a loft that is drawn.
#include <gtest/gtest.h>

#include <QTest>

#include "TopViewWindow.h"
#include "editing/RootGL.h"
#include "editing/WorkManager.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshsGL.h"
#include "tools/LoftTool.h"

namespace homara {
namespace {

class LoftTest : public test::TTopViewWindowTest {
 protected:
  QImage Frame() {
    FullPaint();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  }
  void DrawLine(std::initializer_list<QPoint> points) {
    ASSERT_TRUE(form.Commands().Execute("ADrawLine"));
    for (const QPoint& p : points) Click(p);
    QTest::keyClick(&form, Qt::Key_Escape);
    FullPaint();
  }
};

TEST_F(LoftTest, APathThenAProfileClickedWithLoftMakeADrawnLoft) {
  DrawLine({{300, 300}, {600, 300}});
  // The profile goes up the screen, so the strip it sweeps faces the top view.
  DrawLine({{300, 500}, {300, 440}, {360, 440}});
  ASSERT_EQ(Root().Lines().Count(), 2);
  TLineGL* path = Root().Lines().Line(0);
  TLineGL* profile = Root().Lines().Line(1);
  const QPoint inside(450, 270);
  const QImage before = Frame();

  ASSERT_TRUE(form.Commands().Execute("ALoft"));
  EXPECT_EQ(form.Work().Mode(), 20);
  Click({450, 300});  // the path
  auto* tool = dynamic_cast<TLoftTool*>(Root().Tool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Path(), path);
  Click({300, 470});  // the profile
  ASSERT_EQ(Root().Meshes().Count(), 1);
  auto* loft = dynamic_cast<TLoftGL*>(Root().Meshes().Face(0));
  ASSERT_NE(loft, nullptr);
  EXPECT_EQ(loft->Path(), path);
  EXPECT_EQ(loft->Profile(), profile);
  EXPECT_EQ(loft->VertexCount(), 6);
  EXPECT_EQ(loft->QuadCount(), 2);
  EXPECT_EQ(tool->Target(), loft);
  EXPECT_EQ(tool->Path(), nullptr);

  const QImage after = Frame();
  EXPECT_NE(after.pixelColor(inside), before.pixelColor(inside)) << "the loft is drawn over the strip";
  EXPECT_EQ(after.pixelColor(QPoint(450, 200)), before.pixelColor(QPoint(450, 200)))
      << "and nothing beyond it";
  // Esc drops the target, then ends the tool.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(tool->Target(), nullptr);
  QTest::keyClick(&form, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_NE(form.Work().Mode(), 20);
  if (HasFailure()) after.save("loft_after.out.png");
}

}  // namespace
}  // namespace homara
