// 拉伸 through the main window: a rectangle drawn, made a face with 面域, pulled up into a box by a
// drag and by a typed height, and seen from the front; a face selected before the tool starts; a
// click that gives no height; the box undone and redone to the same picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "TopViewWindow.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "foundation/OptionsRecord.h"
#include "render/CameraGL.h"
#include "render/ViewerGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"
#include "tools/ExtrudeTool.h"
#include "ui/CommandTable.h"
#include "ui/ContainerStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/OptionBar.h"
#include "ui/TitlePanel.h"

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
    RectangleFace();
    Run("AExtrude");
    ASSERT_EQ(Root().ToolMode(), kExtrudeMode);
    Rest();
  }
  TExtrudeTool& Tool() {
    auto* tool = dynamic_cast<TExtrudeTool*>(Root().Tool());
    EXPECT_NE(tool, nullptr);
    return *tool;
  }
  // The option bar's captions and the status text, as the user reads them.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (TTitlePanel* c : form.OptionBar().Controls()) captions.push_back(c->Title().toStdString());
    return captions;
  }
  std::string Status() {
    form.OptionBar().Refresh();
    return form.StatusBar().StatusText().toStdString();
  }
  QImage Picture() {
    QApplication::processEvents();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888);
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

// A face selected before 拉伸 started used to lose its name in the option bar and count (0) in
// the status once the pointer rested on it: the hover pick left the face pending over its
// selection, so it no longer counted as selected (and, with the selection tool's pointer still on
// it, the tool started with no source at all).
TEST_F(ExtrudeWindowTest, AFaceSelectedBeforeTheToolStartsIsItsSource) {
  RectangleFace();
  Run("ASelection");
  Click({450, 350});
  Rest();
  MoveTo({460, 360});
  Rest();
  EXPECT_EQ(Root().SelectManager().PrimaryCount(), 1);
  Run("AExtrude");
  Rest();
  const std::vector<std::string> withSource{"名称", "倾角", "高度"};
  EXPECT_TRUE(Tool().HasSources());
  EXPECT_EQ(Captions(), withSource);
  EXPECT_EQ(Status().rfind("<面域(1)>第一点/指定高度", 0), 0u) << Status();
  // Resting on the face shows the same, with its name as the hover label.
  MoveTo({450, 350});
  Rest();
  EXPECT_EQ(Captions(), withSource);
  EXPECT_EQ(Status().rfind("<面域(1)>第一点/指定高度<面域", 0), 0u) << Status();
  Click({450, 350});
  ASSERT_TRUE(Tool().Dragging());
  EXPECT_EQ(Status().rfind("<面域(1)>第二点/指定高度", 0), 0u) << Status();
  Enter("2800");
  EXPECT_EQ(Root().Meshes().Count(), 6);
  EXPECT_NEAR(HighestZ(), 2.8f, 1e-4f);
}

// The drag starts a hair above the face so that its preview shows; a second click where it began,
// with no move between, used to build that hair: a flat box of sliver faces and an undo step that
// changed nothing one could see.
TEST_F(ExtrudeWindowTest, ASecondClickWhereTheDragBeganChangesNothing) {
  FaceAndExtrude();
  const int steps = Root().Recycle().StepCount();
  Click({450, 350});
  ASSERT_TRUE(Tool().Dragging());
  Rest();
  QTest::mouseClick(&Viewer(), Qt::LeftButton, Qt::NoModifier, {450, 350});
  FullPaint();
  Rest();
  EXPECT_FALSE(Tool().Dragging());
  EXPECT_EQ(Root().Meshes().Count(), 1);
  EXPECT_EQ(Root().Lines().Count(), 1);
  EXPECT_EQ(Root().Points().Count(), 4);
  EXPECT_EQ(Root().Recycle().StepCount(), steps);
}

// Undo of a pulled box must give back the very picture of the face, and redo that of the box.
TEST_F(ExtrudeWindowTest, UndoAndRedoOfABoxGiveBackTheSamePictures) {
  FaceAndExtrude();
  // Looked at from above and aside, so that the box and the face differ on screen.
  Run("Aorbit");
  QTest::mousePress(&Viewer(), Qt::LeftButton, Qt::NoModifier, {500, 350});
  for (int step = 1; step <= 3; ++step) {
    const QPointF to(500 + 20 * step, 350 - 15 * step);
    QMouseEvent move(QEvent::MouseMove, to, Viewer().mapToGlobal(to), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&Viewer(), &move);
    platform.AdvanceBy(20);
    QApplication::processEvents();
  }
  QTest::mouseRelease(&Viewer(), Qt::LeftButton, Qt::NoModifier, {560, 305});
  FullPaint();
  Run("AExtrude");
  const QPoint away(5, 5);
  MoveTo(away);
  Rest();
  const QImage before = Picture();

  TVec3f centre{};
  for (const TVertexGL* v : Root().Meshes().Face(0)->Vertices()) centre += v->Position() * 0.25f;
  const TScreenPoint onFace = Root().Camera().WorldToScreen(centre);
  ASSERT_TRUE(onFace.visible);
  const QPoint at(static_cast<int>(onFace.x), static_cast<int>(onFace.y));
  Click(at);
  ASSERT_TRUE(Tool().Dragging());
  Enter("1000");
  ASSERT_EQ(Root().Meshes().Count(), 6);
  MoveTo(away);
  Rest();
  const QImage after = Picture();
  ASSERT_NE(after, before);

  Run("AUndo");
  Rest();
  EXPECT_EQ(Root().Meshes().Count(), 1);
  EXPECT_TRUE(Picture() == before);
  Run("ARedo");
  Rest();
  EXPECT_EQ(Root().Meshes().Count(), 6);
  EXPECT_TRUE(Picture() == after);
  Run("AUndo");
  Rest();
  EXPECT_TRUE(Picture() == before);
}

}  // namespace
}  // namespace homara
