// Lines drawn from compiled lists through the main window: an edge kept from frame to frame follows
// a moved vertex and a new colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "OutlineShift.h"
#include "TopViewWindow.h"
#include "editing/RootGL.h"
#include "foundation/NumberUtils.h"
#include "render/ViewerGL.h"
#include "scene/LineBatches.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/VertexGL.h"

namespace homara {
namespace {

class LineListsWindowTest : public test::TTopViewWindowTest {
 protected:
  QImage Frame() {
    QApplication::processEvents();
    return Viewer().grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  }
  // A line one pixel wide may land on either side of the probe: any pixel within 2 counts.
  template <typename TTest>
  static bool Near(const QImage& frame, const QPoint& at, TTest test) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (test(frame.pixel(at + QPoint(dx, dy)))) return true;
    return false;
  }
  static bool Dark(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }
  static bool Red(QRgb p) { return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90; }
};

// Lines are kept compiled from frame to frame; a list that outlived a moved vertex or a new colour
// would show the edge where and as it was.
TEST_F(LineListsWindowTest, ACompiledEdgeFollowsAMovedVertexAndANewColour) {
  Run("ADrawRect");
  Click({300, 250});
  Click({600, 450});
  Run("ASelection");
  Click({900, 650});  // nothing there: no selection or hover highlight over the edges
  FullPaint();
  FullPaint();
  ASSERT_EQ(Root().Lines().Count(), 1);
  EXPECT_EQ(Root().Lines().Batches().LastCompiled(), 0) << "an unchanged frame compiles nothing";
  QImage frame = Frame();
  ASSERT_TRUE(Near(frame, {600, 350}, Dark));
  ASSERT_FALSE(Near(frame, {750, 350}, Dark));

  // The two right corners move 150 pixels further right.
  TLineGL* outline = Root().Lines().Line(0);
  test::ShiftRightSide(*outline);
  FullPaint();
  EXPECT_EQ(Root().Lines().Batches().LastCompiled(), 1);
  frame = Frame();
  EXPECT_TRUE(Near(frame, {750, 350}, Dark)) << "the right edge moved";
  EXPECT_FALSE(Near(frame, {600, 350}, Dark)) << "and left no trace";
  EXPECT_TRUE(Near(frame, {675, 250}, Dark)) << "the top edge stretched";

  outline->SetColor(MakeRgb(255, 0, 0));
  FullPaint();
  frame = Frame();
  EXPECT_TRUE(Near(frame, {450, 250}, Red)) << std::hex << frame.pixel(450, 250);
  EXPECT_TRUE(Near(frame, {750, 350}, Red));
  EXPECT_FALSE(Near(frame, {450, 250}, Dark));
}

}  // namespace
}  // namespace homara
