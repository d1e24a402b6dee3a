// The line tool's overlay drawn for real: the dashed rubber segment from the last point to the
// pointer, gone once the gesture ends. Model units are pixels of an orthographic view.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <vector>

#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "tools/LineTool.h"
#include "tools/ToolRegistry.h"

using namespace homara;
using namespace homara::test;

namespace {

constexpr int kWidth = 200, kHeight = 100;

class LineOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OptionsRecord().SetDefaultOptions();
    RegisterTools();
    surface.create();
    ASSERT_TRUE(context.create());
    ASSERT_TRUE(context.makeCurrent(&surface));
    gl = context.extraFunctions();
    gl->glGenFramebuffers(1, &fbo);
    gl->glGenRenderbuffers(1, &colour);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, colour);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(gl->glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void TearDown() override {
    doc.reset();
    if (gl != nullptr) {
      gl->glBindFramebuffer(GL_FRAMEBUFFER, context.defaultFramebufferObject());
      gl->glDeleteRenderbuffers(1, &colour);
      gl->glDeleteFramebuffers(1, &fbo);
    }
    context.doneCurrent();
  }

  // The row of the picture at model y, as RGB triples.
  std::vector<TRgb> Row(int y) {
    std::vector<std::uint8_t> pixels(kWidth * 4);
    glReadPixels(0, y, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<TRgb> row;
    for (int x = 0; x < kWidth; ++x) row.push_back({pixels[x * 4], pixels[x * 4 + 1], pixels[x * 4 + 2]});
    return row;
  }
  void Draw() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Pixel centres, so that a line at whole y fills one row.
    glLoadIdentity();
    glTranslatef(0.5f, 0.5f, 0);
    doc->root.Tool()->RenderOverlay();
    glFinish();
  }

  QOffscreenSurface surface;
  QOpenGLContext context;
  QOpenGLExtraFunctions* gl = nullptr;
  GLuint fbo = 0, colour = 0;
  std::unique_ptr<TToolDocument> doc = std::make_unique<TToolDocument>();
};

TEST_F(LineOverlayTest, RubberSegmentIsDashedAndEndsWithTheGesture) {
  TWorkManager& work = doc->root.Work();
  work.SetMode(mode::Line);
  const auto feed = [&work](std::uint8_t kind, int x, int y) {
    TInputEvent e;
    e.Event = kind;
    e.X = x;
    e.Y = y;
    e.Shift = kind == input::Press ? input::LeftButton : 0;
    work.Dispatch(e);
  };
  // The fake tracer's point is (x, y, 0): model units are the picture's pixels.
  feed(input::Move, 20, 50);
  feed(input::Press, 20, 50);
  feed(input::Move, 180, 50);
  Draw();
  const TRgb ink = IniRecord().DisplayColours[kColourLineMoving];
  const std::vector<TRgb> row = Row(50);
  int inked = 0, blank = 0, changes = 0;
  for (int x = 25; x < 175; ++x) {
    const bool on = SameRgb(row[x], ink);
    (on ? inked : blank) += 1;
    if (x > 25 && on != SameRgb(row[x - 1], ink)) ++changes;
  }
  // 0xCCCC: two pixels drawn, two left out, all along.
  EXPECT_GT(inked, 60);
  EXPECT_GT(blank, 60);
  EXPECT_GT(changes, 60);
  // Nothing beyond the pointer.
  EXPECT_FALSE(SameRgb(row[190], ink));

  work.CancelTool();  // the gesture ends
  Draw();
  const std::vector<TRgb> after = Row(50);
  for (int x = 0; x < kWidth; ++x) EXPECT_FALSE(SameRgb(after[x], ink)) << x;
}

}  // namespace
