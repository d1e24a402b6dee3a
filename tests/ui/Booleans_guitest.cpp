// Polygon booleans in the real main window: a rectangle drawn with 差集 over a selected rectangle
// leaves one closed line with a notch, in one undo step whose undo and redo show the same pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

#include "TopViewWindow.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/OptionsRecord.h"
#include "render/ViewerGL.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"

namespace homara {
namespace {

class BooleansTest : public test::TTopViewWindowTest {
 protected:
  void TearDown() override {
    OptionsRecord().SetRectangleBoolean(0);
    EditingState().Orthogonal = false;
  }

  QImage Frame() {
    FullPaint();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  }
};

TEST_F(BooleansTest, ARectangleDrawnWithDifferenceLeavesANotchAndUndoRedoShowTheSamePictures) {
  ASSERT_TRUE(form.Commands().Execute("ADrawRect"));
  Click({300, 200});
  Click({600, 400});
  ASSERT_EQ(Root().Lines().Count(), 1);
  ASSERT_TRUE(form.Commands().Execute("ASelection"));
  Click({450, 200});  // its upper side
  ASSERT_EQ(Root().SelectManager().PrimarySelected().size(), 1u);
  const double whole = std::fabs(Root().Lines().Line(0)->Area());

  ASSERT_TRUE(form.Commands().Execute("ADrawRect"));
  OptionsRecord().SetRectangleBoolean(2);  // "运算" "差集"
  Click({400, 350});
  MoveTo({500, 500});
  const QImage drawing = Frame();
  Click({500, 500});
  ASSERT_EQ(Root().Lines().Count(), 1);
  const TLineGL& notched = *Root().Lines().Line(0);
  EXPECT_EQ(notched.Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(notched.VertexCount(), 8);
  const double area = std::fabs(notched.Area());
  EXPECT_LT(area, whole);
  EXPECT_NEAR(area, whole * (1 - 1.0 / 3 * 1.0 / 4), whole * 1e-3);  // a third of the width, a quarter deep
  EXPECT_EQ(Root().SelectManager().PrimarySelected().size(), 1u) << "the new line is selected";
  // Undo and redo do not carry the selection: the pictures compared show none.
  Root().SelectManager().ClearSelection();
  const QImage after = Frame();
  EXPECT_NE(after, drawing);

  ASSERT_TRUE(form.Commands().Execute("AUndo"));
  const QImage undone = Frame();
  EXPECT_EQ(Root().Lines().Count(), 1);
  EXPECT_NEAR(std::fabs(Root().Lines().Line(0)->Area()), whole, whole * 1e-6);
  EXPECT_NE(undone, after);
  ASSERT_TRUE(form.Commands().Execute("ARedo"));
  const QImage redone = Frame();
  EXPECT_EQ(redone, after);
  ASSERT_TRUE(form.Commands().Execute("AUndo"));
  EXPECT_EQ(Frame(), undone);
  if (HasFailure()) {
    after.save("booleans_after.out.png");
    redone.save("booleans_redone.out.png");
  }
}

}  // namespace
}  // namespace homara
