// Lines and vertices drawn into an offscreen framebuffer: stipple patterns, factors, widths and
// colours must show in the picture. The picture is saved for a look (HOMARA_LINES_OUT names a
// folder to keep it in).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <memory>

#include "OffscreenCanvas.h"
#include "TestFolder.h"
#include "foundation/IniRecord.h"
#include "render/GLPass.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"

namespace homara {
namespace {

constexpr int kWidth = 400, kHeight = 300;
constexpr float kLeft = 20, kRight = 380;

class LinesRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(canvas.Open(kWidth, kHeight)); }
  void TearDown() override {
    lines.reset();
    points.reset();
    canvas.Close();
  }

  // A horizontal line through pixel row y (GL coordinates, from the bottom).
  TLineGL* Row(int y, std::uint16_t pattern, int factor, int width, TRgb color) {
    auto* line = new TLineGL(nullptr);
    line->AddVertex(new TVertexGL({kLeft, y + 0.5f, 0}, points.get()));
    line->AddVertex(new TVertexGL({kRight, y + 0.5f, 0}, points.get()));
    line->SetStipple(pattern);
    line->SetStippleFactor(factor);
    line->SetWidth(width);
    line->SetColor(color);
    lines->Attach(line);
    return line;
  }

  // Pixel of the picture at GL coordinates (origin bottom left).
  QRgb At(int x, int y) const { return picture.pixel(x, kHeight - 1 - y); }
  bool Inked(int x, int y) const { return At(x, y) != qRgb(255, 255, 255); }
  // Share of inked pixels along a row, between the line's ends.
  double Coverage(int y) const {
    int inked = 0, all = 0;
    for (int x = int(kLeft) + 3; x < int(kRight) - 3; ++x, ++all) inked += Inked(x, y) ? 1 : 0;
    return double(inked) / all;
  }
  // Inked rows in the column through x around row y.
  int Thickness(int x, int y) const {
    int n = 0;
    for (int dy = -10; dy <= 10; ++dy) n += Inked(x, y + dy) ? 1 : 0;
    return n;
  }
  // Longest run of blank pixels along the row.
  int LongestGap(int y) const {
    int best = 0, run = 0;
    for (int x = int(kLeft) + 3; x < int(kRight) - 3; ++x) {
      run = Inked(x, y) ? 0 : run + 1;
      best = std::max(best, run);
    }
    return best;
  }

  test::TOffscreenCanvas canvas;
  std::unique_ptr<TPointsGl> points = std::make_unique<TPointsGl>();
  std::unique_ptr<TLinesGL> lines = std::make_unique<TLinesGL>();
  QImage picture;
};

TEST_F(LinesRenderTest, StylesShowInThePicture) {
  const TRgb black{0, 0, 0};
  Row(270, 0xFFFF, 1, 1, black);        // 实线
  Row(245, 0xCCCC, 1, 1, black);        // 虚线
  Row(220, 0xE4E4, 1, 2, {0, 0, 255});  // 点划线, width 2
  Row(195, 0x8FF8, 1, 1, black);        // 长点划
  Row(170, 0x9FE4, 2, 1, black);        // 双点划, factor 2
  Row(145, 0x8888, 1, 3, black);        // 点线, width 3
  Row(115, 0x8888, 4, 3, black);        // 点线, factor 4
  Row(80, 0xFFFF, 1, 8, {255, 0, 0});   // width 8, red
  TLineGL* hidden = Row(55, 0xFFFF, 1, 4, black);
  hidden->SetVisible(false);
  // A closed triangle draws its closing side.
  auto* triangle = new TLineGL(nullptr);
  for (TVec3f p : {TVec3f{40, 10, 0}, TVec3f{140, 10, 0}, TVec3f{90, 40, 0}})
    triangle->AddVertex(new TVertexGL(p, points.get()));
  triangle->SetKind(TObjectKind::ClosedLine);
  lines->Attach(triangle);

  BeginLinePass();
  lines->Render();
  points->Render();
  glFinish();
  picture = canvas.Grab();
  const QByteArray target = qgetenv("HOMARA_LINES_OUT");
  const QString folder =
      target.isEmpty() ? QString::fromStdString(test::PrivateFolder()) : QString::fromLocal8Bit(target);
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(picture.save(folder + "/lines.png"));

  EXPECT_GT(Coverage(270), 0.97);          // solid
  EXPECT_NEAR(Coverage(245), 0.5, 0.05);   // 0xCCCC: half on
  EXPECT_NEAR(Coverage(145), 0.25, 0.05);  // 0x8888: a quarter on
  EXPECT_NEAR(Coverage(115), 0.25, 0.05);  // the same, stretched
  EXPECT_EQ(LongestGap(145), 3);           // three pixels off between dots
  EXPECT_EQ(LongestGap(115), 12);          // ... times the factor 4
  EXPECT_EQ(LongestGap(170), 4);           // 0x9FE4 factor 2: its longest gap of 2, doubled
  EXPECT_EQ(Thickness(200, 270), 1);
  EXPECT_EQ(Thickness(200, 80), 8);
  EXPECT_EQ(At(200, 80), qRgb(255, 0, 0));
  EXPECT_EQ(Coverage(55), 0);                                    // hidden
  EXPECT_TRUE(Inked(65, 25) || Inked(66, 25) || Inked(65, 24));  // on the closing side (90,40)-(40,10)
  // The vertices: points of size 3 in the vertex display colour at the line ends.
  const TRgb vertex = IniRecord().DisplayColours[kColourVertex];
  EXPECT_EQ(At(int(kLeft), 55), qRgb(vertex.r, vertex.g, vertex.b));
}

// While the selection moves, a segment with one moving end stretches from the fixed end to the
// moved one; the caller's matrix stack comes back as it was.
TEST_F(LinesRenderTest, RubberBandStretchesFromFixedToMovedEnds) {
  auto* line = new TLineGL(nullptr);
  auto* fixed = new TVertexGL({50, 150.5f, 0}, points.get());
  auto* moving = new TVertexGL({150, 150.5f, 0}, points.get());
  line->AddVertex(fixed);
  line->AddVertex(moving);
  lines->Attach(line);
  moving->SetEditState(edit::Primary);

  BeginLinePass();
  glColor3ub(0, 0, 0);
  glPushMatrix();
  glTranslatef(0, 100, 0);  // the tool's transform
  GLfloat before[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  line->RenderEdit();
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
  EXPECT_TRUE(Inked(100, 200) || Inked(100, 199) || Inked(100, 201));  // fixed (50,150) to moved (150,250)
  EXPECT_FALSE(Inked(100, 150));                                       // not the line at rest

  // Selected as a whole, the line is drawn under the tool's transform.
  glClear(GL_COLOR_BUFFER_BIT);
  line->SetEditState(edit::Complete);
  glPushMatrix();
  glTranslatef(0, 100, 0);
  line->RenderEdit();
  glPopMatrix();
  glFinish();
  picture = canvas.Grab();
  EXPECT_TRUE(Inked(100, 250));
  EXPECT_FALSE(Inked(100, 150));
}

}  // namespace
}  // namespace homara
