// The main window with the real document: the option bar under the viewport follows the mode
// and the camera.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QWheelEvent>
#include <QTest>

#include "TestFolder.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/IniRecord.h"
#include "render/ViewerGL.h"
#include "ui/CommandTable.h"
#include "ui/ContainerStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/OptionBar.h"
#include "ui/TitlePanel.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

class MainWindowEditingTest : public testing::Test {
 protected:
  struct Setup {
    Setup() {
      AppState() = {};
      IniRecord() = TIniRecord();
      IniRecord().SmartHousePrompt = false;
      PromptHooks().MessageBox = [](TBoxIcon, const QString&, int) { return kBoxCancel; };
    }
    ~Setup() { PromptHooks() = {}; }
  };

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

  TFakePlatform platform;
  Setup setup;
  TForm1 form;
};

TEST_F(MainWindowEditingTest, CameraModesShowTheCameraAndAWheelStepUpdatesIt) {
  form.resize(1000, 700);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.centralWidget()->layout()->indexOf(&form.OptionBar()), 1);

  ASSERT_TRUE(form.Commands().Execute("Apan"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"投影", "视点", "视心", "上方", "景深", "比例"}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"平行", "15000/0/0", "0/0/0", "0.00/1.00/0.00", "30000", "50"}));
  const std::vector<TTitlePanel*> before = form.OptionBar().Controls();

  // One wheel notch over the viewport zooms the camera; the bar follows 100 ms later in place.
  TViewerGL& viewer = form.Viewer();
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

}  // namespace
}  // namespace homara
