// 拉伸 through the main window: a rectangle drawn, made a face with 面域, pulled up into a box by a
// drag and by a typed height, and seen from the front.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>

#include "TopViewWindow.h"
#include "editing/RootGL.h"
#include "foundation/OptionsRecord.h"
#include "render/CameraGL.h"
#include "render/ViewerGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"
#include "tools/ExtrudeTool.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"

namespace homara {
namespace {

class ExtrudeWindowTest : public test::TTopViewWindowTest {
 protected:
  // Typed values go to the value edit, so the window is the active one here.
  ExtrudeWindowTest() : TTopViewWindowTest(kBoxNo) {}
  void SetUp() override {
    OptionsRecord().SetExtrudeTaper(0);
    OptionsRecord().SetExtrudeHeightLock(false);
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(form.Commands().Execute("Atopview"));
    EnterViewer();
    FullPaint();
  }
  // Hover settles after each move here: picks follow at once.
  void MoveTo(const QPoint& at) {
    TTopViewWindowTest::MoveTo(at);
    QApplication::processEvents();
  }
  void Click(const QPoint& at) {
    MoveTo(at);
    QTest::mouseClick(&Viewer(), Qt::LeftButton, Qt::NoModifier, at);
    FullPaint();
  }
  // The idle repaint that rebuilds picking comes once the pointer has rested.
  void Rest() {
    QTest::qWait(50);
    platform.AdvanceBy(300);
    QApplication::processEvents();
    FullPaint();
  }
  QRgb Pixel(const QPoint& at) {
    QApplication::processEvents();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888).pixel(at);
  }
  static bool Yellowish(QRgb p) { return qRed(p) > 120 && qGreen(p) > 120 && qBlue(p) < 60; }
  float HighestZ() {
    float z = -1e9f;
    for (int i = 0; i < Root().Meshes().Count(); ++i)
      for (const TVertexGL* v : Root().Meshes().Face(i)->Vertices()) z = std::max(z, v->Z());
    return z;
  }
  // A rectangle made a face, and the extrude tool started.
  void FaceAndExtrude() {
    Run("ADrawRect");
    Click({300, 250});
    Click({600, 450});
    Run("ASelection");
    Click({250, 200});
    MoveTo({450, 350});
    Click({650, 500});
    Run("ARegion");
    ASSERT_EQ(Root().Meshes().Count(), 1);
    Run("AExtrude");
    ASSERT_EQ(Root().ToolMode(), kExtrudeMode);
    Rest();
  }
};

TEST_F(ExtrudeWindowTest, AFacePulledByADragBecomesABox) {
  FaceAndExtrude();
  // The click picks the face and starts the drag; in the top view the pointer's distance from
  // the base is the height.
  Click({450, 350});
  auto* tool = dynamic_cast<TExtrudeTool*>(Root().Tool());
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->Dragging());
  MoveTo({450, 300});
  EXPECT_GT(tool->Height(), 0.01f);
  Click({450, 300});
  EXPECT_FALSE(tool->Dragging());
  EXPECT_EQ(Root().Meshes().Count(), 6);
  EXPECT_GT(HighestZ(), 0.01f);
  Run("AUndo");
  EXPECT_EQ(Root().Meshes().Count(), 1);
}

TEST_F(ExtrudeWindowTest, ATypedHeightPullsTheFaceUpAndTheBoxIsDrawn) {
  FaceAndExtrude();
  Click({450, 350});
  auto* tool = dynamic_cast<TExtrudeTool*>(Root().Tool());
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->Dragging());
  Enter("2800");
  ASSERT_EQ(Root().Meshes().Count(), 6);
  EXPECT_NEAR(HighestZ(), 2.8f, 1e-4f);
  // From the front the face would be a line; the box shows its front wall in the face colour.
  Run("Afrontview");
  Run("Aextendshow");
  const QPoint middle(Viewer().width() / 2, Viewer().height() / 2);
  EXPECT_TRUE(Yellowish(Pixel(middle))) << std::hex << Pixel(middle);
  EXPECT_FALSE(Yellowish(Pixel({3, 3}))) << std::hex << Pixel({3, 3});
}

}  // namespace
}  // namespace homara
