// The main window with the real document: the option bar under the viewport follows the mode
// and the camera.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "InstalledBefore.h"
#include "TestFolder.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"
#include "tools/ToolRegistry.h"
#include "ui/CommandTable.h"
#include "ui/ContainerStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/OptionBar.h"
#include "ui/SettingsFile.h"
#include "ui/TitlePanel.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

class MainWindowEditingTest : public testing::Test {
 protected:
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (TTitlePanel* c : form.OptionBar().Controls()) texts.push_back(c->Text().toStdString());
    return texts;
  }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (TTitlePanel* c : form.OptionBar().Controls()) titles.push_back(c->Title().toStdString());
    return titles;
  }

  // The viewport takes wheel steps only with the pointer inside.
  void PointerInside() {
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&form.Viewer(), &enter);
  }
  void MoveTo(const QPoint& at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), form.Viewer().mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form.Viewer(), &move);
  }

  // What the viewport does once the pointer rests: a full render, not an overlay repaint.
  void FullPaint() {
    QApplication::processEvents();
    AppState().QuickRepaint = false;
    form.Viewer().repaint();
  }

  TFakePlatform platform;
  TInstalledBeforeSetup setup;
  TForm1 form;
};

TEST_F(MainWindowEditingTest, CameraModesShowTheCameraAndAWheelStepUpdatesIt) {
  form.resize(1000, 700);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.centralWidget()->layout()->indexOf(&form.OptionBar()), 1);

  ASSERT_TRUE(form.Commands().Execute("Apan"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"投影", "视点", "视心", "上方", "景深", "比例"}));
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"平行", "15000/0/0", "0/0/0", "0.00/1.00/0.00", "30000", "50"}));
  const std::vector<TTitlePanel*> before = form.OptionBar().Controls();

  // One wheel notch over the viewport zooms the camera; the bar follows 100 ms later in place.
  TViewerGL& viewer = form.Viewer();
  PointerInside();
  const QPointF centre(viewer.width() / 2.0, viewer.height() / 2.0);
  QWheelEvent wheel(centre, viewer.mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&viewer, &wheel);
  platform.AdvanceBy(1000);
  QApplication::processEvents();
  platform.AdvanceBy(200);
  EXPECT_EQ(Texts()[5], "56");
  EXPECT_EQ(form.OptionBar().Controls(), before);

  // Back to selecting: the selection manager's properties replace the camera's.
  ASSERT_TRUE(form.Commands().Execute("ASelection"));
  EXPECT_NE(Titles().empty() ? "" : Titles()[0], "投影");
}

// Draws with the line tool by real mouse events in the top view, then undoes each click.
TEST_F(MainWindowEditingTest, LineToolClicksPlacePointsWhereThePointerIsAndUndoTakesThemBack) {
  form.resize(1000, 700);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TViewerGL& viewer = form.Viewer();
  TRootGL& root = *form.Root();
  ASSERT_TRUE(form.Commands().Execute("Atopview"));
  ASSERT_TRUE(form.Commands().Execute("ADrawLine"));
  PointerInside();
  // The window's resizes come from the display server when they like; until they have settled,
  // moves are ignored and no undo step closes.
  QTest::qWait(100);
  platform.AdvanceBy(300);
  viewer.repaint();

  const QPoint clicks[] = {{200, 200}, {400, 200}, {400, 350}};
  for (const QPoint& at : clicks) {
    // The press comes at once after the move, before the 10 ms coalescing could deliver it.
    MoveTo(at);
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, at);
    FullPaint();  // the idle full paint closes the click's undo step
  }
  ASSERT_EQ(root.Lines().Count(), 1);
  auto* line = dynamic_cast<TLineGL*>(root.Lines().Items(0));
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->VertexCount(), 3);
  // Screen right and screen down in the top view: the first edge runs along one axis only.
  const TVec3f a = line->Vertex(0)->Position(), b = line->Vertex(1)->Position(),
               c = line->Vertex(2)->Position();
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(b.x, c.x, 1e-3);
  EXPECT_TRUE(form.Commands().Action("AUndo")->isEnabled());

  // The first click only places the start point: two edits, two undo steps.
  int undos = 0;
  while (form.Commands().Action("AUndo")->isEnabled() && undos < 5) {
    ASSERT_TRUE(form.Commands().Execute("AUndo"));
    FullPaint();
    ++undos;
  }
  EXPECT_EQ(undos, 2);
  EXPECT_EQ(root.Lines().Count(), 0);
  EXPECT_EQ(root.Points().Count(), 0);
  EXPECT_FALSE(form.Commands().Action("AUndo")->isEnabled());
  EXPECT_TRUE(form.Commands().Action("ARedo")->isEnabled());
  ASSERT_TRUE(form.Commands().Execute("ARedo"));
  FullPaint();
  EXPECT_EQ(root.Lines().Count(), 1);
}

}  // namespace
}  // namespace homara
