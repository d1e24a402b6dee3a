// The camera's only OpenGL calls: loading its matrices.
#include <GL/gl.h>

#include "render/CameraGL.h"

namespace homara {

// Refreshes the projection and loads or multiplies it into OpenGL, then leaves the modelview
// matrix current, which ApplyLookAt relies on because it multiplies into the current matrix
// without choosing one.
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

}  // namespace homara
