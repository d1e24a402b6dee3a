// The camera's only OpenGL calls: loading its matrices and reading one depth value.
#include <GL/gl.h>

#include "render/CameraGL.h"

namespace homara {

void TCameraGL::ApplyMatrix(double dpi, bool multiply) {
  UpdateProjection(dpi);
  if (!projection_.valid) return;
  glMatrixMode(GL_PROJECTION);
  if (multiply)
    glMultMatrixf(&projection_.matrix.m[0][0]);
  else
    glLoadMatrixf(&projection_.matrix.m[0][0]);
  glMatrixMode(GL_MODELVIEW);
}

void TCameraGL::ApplyProjection(double dpi) { ApplyMatrix(dpi, false); }
void TCameraGL::MultiplyProjection(double dpi) { ApplyMatrix(dpi, true); }

void TCameraGL::ApplyLookAt() const {
  const TMat4f m = LookAt();
  glMultMatrixf(&m.m[0][0]);
}

float TCameraGL::ReadDepthFromGL(int x, int y) const {
  // GL rows count from the bottom: pixel row y (from the top) is row height - 1 - y. Outside the
  // viewport there is nothing to read; it counts as background.
  if (x < 0 || y < 0 || x >= viewWidth_ || y >= viewHeight_) return 1.0f;
  GLfloat depth = 1.0f;
  glReadPixels(x, viewHeight_ - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  return depth;
}

}  // namespace homara
