// TScrRectTool: the rubber band's corners, its end and cancel, and its XOR drawing.
#include "tools/ScrRectTool.h"

#include <GL/gl.h>

#include "editing/RootGL.h"
#include "tools/ToolConstants.h"

namespace homara {

// Holds a screen rectangle and draws it by inverting pixels. Begin puts both corners on one pixel,
// Stretch moves the second corner, and End switches the rectangle off; while it is off, Stretch
// and DrawOverlay do nothing. Corners are stored in frame-buffer coordinates, which match the
// projection DrawOverlay sets up.
TScrRectTool::TScrRectTool(TRootGL& root, bool zoomWindow) : TBaseTool(root), zoomWindow_(zoomWindow) {}

TScrRectTool::~TScrRectTool() {
  if (active_) End();
}

double TScrRectTool::FrameX(int x) const { return x + 0.5; }

// Flips y and aims at the pixel's centre: in a view 600 high, row 0 becomes 599.5 and row 599
// becomes 0.5.
double TScrRectTool::FrameY(int y) const { return Root().Camera().ViewHeight() - y - 0.5; }

void TScrRectTool::Begin(int x, int y) {
  active_ = true;
  x0_ = x1_ = FrameX(x);
  y0_ = y1_ = FrameY(y);
}

void TScrRectTool::Stretch(int x, int y) {
  if (!active_) return;
  const double fx = FrameX(x);
  const double fy = FrameY(y);
  // Exact comparison works here, since equal pixels convert to equal doubles while the view height
  // stays the same.
  if (fx == x1_ && fy == y1_) return;
  Root().RequestQuickRepaint();
  x1_ = fx;
  y1_ = fy;
}

void TScrRectTool::End() {
  active_ = false;
  Root().RequestQuickRepaint();
}

void TScrRectTool::Cancel() {
  if (active_) {
    End();
    // End does not release the capture, so cancelling has to do it.
    Root().Work().SetCaptured(false);
    return;
  }
  Finish();
}

void TScrRectTool::DrawOverlay() {
  if (!active_) return;
  const int width = Root().Camera().ViewWidth();
  const int height = Root().Camera().ViewHeight();
  if (width <= 0 || height <= 0) return;
  // Saves the enables, line state, logic operation and colour. Matrices and the matrix mode are
  // outside these bits, which is why they are pushed, popped and set back separately.
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_COLOR_LOGIC_OP);
  // Inverting needs no colour of its own, and inverting the same pixels twice brings the picture
  // back.
  glLogicOp(GL_INVERT);
  glLineWidth(1.0f);
  // Right to left selects what the rectangle crosses: shown dashed.
  if (!zoomWindow_ && x1_ <= x0_) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, kCrossingRectPattern);
  } else {
    glDisable(GL_LINE_STIPPLE);
  }
  glBegin(GL_LINE_LOOP);
  glVertex2d(x0_, y0_);
  glVertex2d(x0_, y1_);
  glVertex2d(x1_, y1_);
  glVertex2d(x1_, y0_);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

}  // namespace homara
