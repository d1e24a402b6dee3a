// Faces through the main window: a rectangle drawn and turned into a lit face by 面域, a circle
// inside a rectangle turned into a face with a hole by 嵌套面域, deleted, undone and redone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include "OutlineShift.h"
#include "TestFolder.h"
#include "TopViewWindow.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"
#include "ui/CommandTable.h"
#include "ui/ContainerStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/OptionBar.h"
#include "ui/SubmitEdit.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

class FacesWindowTest : public test::TTopViewWindowTest {
 protected:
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
  // A window selection from left to right takes what lies wholly inside: a click where nothing is
  // starts the rectangle, a second click ends it.
  void Drag(const QPoint& from, const QPoint& to) {
    Click(from);
    MoveTo((from + to) / 2);
    Click(to);
  }
  void Run(const char* command) {
    ASSERT_TRUE(form.Commands().Execute(command)) << command;
    FullPaint();
  }
  QRgb Pixel(const QPoint& at) {
    QApplication::processEvents();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888).pixel(at);
  }
  static bool Yellowish(QRgb p) { return qRed(p) > 120 && qGreen(p) > 120 && qBlue(p) < 60; }
  std::vector<std::string> PropertyTitles() {
    TSelectManager& select = Root().SelectManager();
    std::vector<std::string> titles;
    for (int i = 1; i <= select.PropertyCount(); ++i) {
      TPropertyInfo info;
      select.GetProperty(i, info);
      titles.push_back(GbkToUtf8(info.Caption));
    }
    return titles;
  }
};

TEST_F(FacesWindowTest, ARectangleBecomesALitYellowFaceThatDeletesAndComesBack) {
  Run("ADrawRect");
  Click({300, 250});
  Click({600, 450});
  ASSERT_EQ(Root().Lines().Count(), 1);
  const QRgb before = Pixel({450, 350});
  EXPECT_FALSE(Yellowish(before));

  Run("ASelection");
  Drag({250, 200}, {650, 500});
  EXPECT_TRUE(form.Commands().Action("ARegion")->isEnabled());
  Run("ARegion");
  ASSERT_EQ(Root().Meshes().Count(), 1);
  TMeshGL* face = Root().Meshes().Face(0);
  EXPECT_EQ(face->TriangleCount(), 2);
  FullPaint();
  EXPECT_TRUE(Yellowish(Pixel({450, 350}))) << std::hex << Pixel({450, 350});

  // Clicking inside picks the face; the selection offers its properties to the option bar.
  Click({450, 350});
  EXPECT_EQ(PropertyTitles(), (std::vector<std::string>{"名称", "颜色", "透明度", "自发光", "光滑", "双面",
                                                        "翻转", "明暗", "主轮廓"}));
  // Deleting the face leaves the rectangle.
  Run("ADelete");
  EXPECT_EQ(Root().Meshes().Count(), 0);
  EXPECT_EQ(Root().Lines().Count(), 1);
  EXPECT_FALSE(Yellowish(Pixel({450, 350})));
  Run("AUndo");
  EXPECT_EQ(Root().Meshes().Count(), 1);
  EXPECT_TRUE(Yellowish(Pixel({450, 350})));
  Run("ARedo");
  EXPECT_EQ(Root().Meshes().Count(), 0);
  Run("AUndo");
  ASSERT_EQ(Root().Meshes().Count(), 1);

  // Deleting the rectangle takes the face with it, and undo brings both back.
  Drag({250, 200}, {650, 500});
  Run("ADelete");
  EXPECT_EQ(Root().Meshes().Count(), 0);
  EXPECT_EQ(Root().Lines().Count(), 0);
  Run("AUndo");
  EXPECT_EQ(Root().Meshes().Count(), 1);
  EXPECT_EQ(Root().Lines().Count(), 1);
  EXPECT_EQ(Root().Lines().Line(0)->UseCount(), 1);
  Run("ARedo");
  EXPECT_EQ(Root().Meshes().Count(), 0);
}

TEST_F(FacesWindowTest, ACircleInsideARectangleBecomesAHoleWithNestedRegions) {
  Run("ADrawRect");
  Click({250, 200});
  Click({650, 500});
  Run("ADrawCircle");
  Click({450, 350});
  Click({520, 350});
  ASSERT_EQ(Root().Lines().Count(), 2);
  Run("ASelection");
  Drag({200, 150}, {700, 550});
  EXPECT_TRUE(form.Commands().Action("ARegionMulti")->isEnabled());
  Run("ARegionMulti");
  ASSERT_EQ(Root().Meshes().Count(), 1);
  const TMeshGL* face = Root().Meshes().Face(0);
  EXPECT_EQ(face->LineCount(), 2);
  FullPaint();
  EXPECT_FALSE(Yellowish(Pixel({450, 350}))) << "the hole shows the background";
  EXPECT_TRUE(Yellowish(Pixel({300, 250})));
  Run("AUndo");
  EXPECT_EQ(Root().Meshes().Count(), 0);
  Run("ARedo");
  EXPECT_EQ(Root().Meshes().Count(), 1);
}

// The hover pick under the pointer left its pending level on the selected face, and the handles
// of 选择 kept their hover after the pointer had gone: the option bar showed none of the face's
// properties (the status read "<面域(0)>" or the handles' own text) and Del passed the face over,
// whenever the pointer went from the face it had just clicked to the option bar or the keyboard.
TEST_F(FacesWindowTest, AClickedFaceKeepsItsPropertiesAndGoesWithDelWhileThePointerRestsOnIt) {
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  RectangleFace();
  const auto clickAndRest = [&] {
    Click({450, 350});
    MoveTo({452, 352});
    platform.AdvanceBy(300);  // the hover settles on the face
    FullPaint();
    ASSERT_EQ(Root().SelectManager().HoverObject(), Root().Meshes().Face(0));
  };
  clickAndRest();
  TSubmitEdit* edit = TSubmitEdit::Shared();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Delete);
  FullPaint();
  EXPECT_EQ(Root().Meshes().Count(), 0);
  EXPECT_EQ(Root().Lines().Count(), 1);
  Run("AUndo");
  ASSERT_EQ(Root().Meshes().Count(), 1);

  clickAndRest();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&Viewer(), &leave);
  platform.AdvanceBy(150);  // the option bar's refresh
  QApplication::processEvents();
  EXPECT_TRUE(form.OptionBar().StatusText().startsWith(QString::fromUtf8("<面域(1)>")))
      << form.OptionBar().StatusText().toStdString();
  EXPECT_EQ(Root().SelectManager().HoverObject(), nullptr);
  EXPECT_EQ(PropertyTitles().size(), 9u);
}

// Faces are kept compiled from frame to frame; a list that outlived a moved vertex or a new colour
// would show the face where and as it was.
TEST_F(FacesWindowTest, ACompiledFaceFollowsAMovedVertexAndANewColour) {
  RectangleFace();
  Click({900, 650});  // nothing there: the selection's stipple leaves the face
  FullPaint();
  FullPaint();
  ASSERT_TRUE(Yellowish(Pixel({450, 350})));
  ASSERT_FALSE(Yellowish(Pixel({700, 350})));

  // The two right corners move 150 pixels further right.
  test::ShiftRightSide(*Root().Lines().Line(0));
  FullPaint();
  EXPECT_TRUE(Yellowish(Pixel({700, 350}))) << std::hex << Pixel({700, 350});
  EXPECT_TRUE(Yellowish(Pixel({450, 350})));

  Root().Meshes().Face(0)->SetColor(MakeRgb(0, 0, 255));
  FullPaint();
  const QRgb blue = Pixel({450, 350});
  EXPECT_TRUE(qBlue(blue) > 120 && qRed(blue) < 60 && qGreen(blue) < 60) << std::hex << blue;
  EXPECT_FALSE(Yellowish(Pixel({700, 350})));
}

}  // namespace
}  // namespace homara
