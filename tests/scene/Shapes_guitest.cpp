// Rectangles and circles with some corners selected, drawn into an offscreen framebuffer while a
// tool's transform is pushed: they keep their shape through their own corner-drag matrix.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "OffscreenCanvas.h"
#include "render/GLPass.h"
#include "scene/CircleGL.h"
#include "scene/LinesGL.h"
#include "scene/PointsGl.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

namespace homara {
namespace {

constexpr int kWidth = 400, kHeight = 300;

class ShapesRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(canvas.Open(kWidth, kHeight)); }
  void TearDown() override {
    lines.reset();
    points.reset();
    canvas.Close();
  }

  // Draws the shape's rubber band under a pushed translation, as the transform tool does, and
  // checks that the stack and the matrix come back as they were.
  void DrawDragged(TLineGL& shape, float dx, float dy) {
    BeginLinePass();
    glColor3ub(0, 0, 0);
    glPushMatrix();
    glTranslatef(dx, dy, 0);
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    shape.RenderEdit();
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    glPopMatrix();
    EXPECT_EQ(depth, 2);
    EXPECT_TRUE(std::equal(before, before + 16, after));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glFinish();
    picture = canvas.Grab();
  }

  bool Inked(int x, int y) const { return picture.pixel(x, kHeight - 1 - y) != qRgb(255, 255, 255); }
  // Inked within one pixel of (x, y).
  bool Near(int x, int y) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (Inked(x + dx, y + dy)) return true;
    return false;
  }

  test::TOffscreenCanvas canvas;
  std::unique_ptr<TPointsGl> points = std::make_unique<TPointsGl>();
  std::unique_ptr<TLinesGL> lines = std::make_unique<TLinesGL>();
  QImage picture;
};

TEST_F(ShapesRenderTest, ADraggedCornerStretchesTheRectangleFromTheOppositeCorner) {
  auto* rect = new TRectGL(nullptr);
  rect->MakeCorners({{{50.5f, 50.5f, 0}, {50.5f, 100.5f, 0}, {150.5f, 100.5f, 0}, {150.5f, 50.5f, 0}}},
                    points.get());
  lines->Attach(rect);
  rect->SetEditState(edit::Partial);
  rect->Vertex(2)->SetEditState(edit::Primary);
  // Corner 2 dragged by (50, 50): corner 0 stays, the rectangle now reaches (200, 150).
  DrawDragged(*rect, 50, 50);
  EXPECT_TRUE(Near(175, 150)) << "the new top side";
  EXPECT_TRUE(Near(200, 125)) << "the new right side";
  EXPECT_TRUE(Near(50, 125)) << "the left side grew from corner 0";
  EXPECT_TRUE(Near(100, 50)) << "the bottom side stayed";
  EXPECT_FALSE(Near(150, 75)) << "not the old right side";
  EXPECT_FALSE(Near(100, 100)) << "not the old top side";
}

TEST_F(ShapesRenderTest, ADraggedVertexEnlargesTheCircleAboutItsCentre) {
  auto* circle = new TCircleGL(nullptr);
  ASSERT_TRUE(circle->MakePolygon({200.5f, 150.5f, 0}, {0, 0, 1}, {250.5f, 150.5f, 0}, 36, points.get()));
  lines->Attach(circle);
  circle->SetEditState(edit::Partial);
  circle->Vertex(0)->SetEditState(edit::Primary);
  DrawDragged(*circle, 50, 0);  // radius 50 -> 100
  EXPECT_TRUE(Near(300, 150));
  EXPECT_TRUE(Near(100, 150));
  EXPECT_TRUE(Near(200, 250));
  EXPECT_FALSE(Near(250, 150)) << "not the circle at rest";
  EXPECT_FALSE(Near(150, 150));
}

}  // namespace
}  // namespace homara
