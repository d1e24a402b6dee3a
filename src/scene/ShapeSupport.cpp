// Shared parts of rectangles and circles: property mapping and the corner-drag rubber band.
#include "scene/ShapeSupport.h"

#include <GL/gl.h>

#include <algorithm>

#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// GL keeps column-major matrices for column vectors; the same sixteen numbers read row by row
// are our row-major matrix for row vectors.
TMat4f FromGL(const GLfloat m[16]) {
  TMat4f r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[i * 4 + j];
  return r;
}

void ToGL(const TMat4f& t, GLfloat m[16]) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i * 4 + j] = t.m[i][j];
}

// The view beneath the tool matrix; false when nothing was pushed.
bool ViewBelow(GLfloat view[16]) {
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  if (depth <= 1) return false;
  glPopMatrix();
  glGetFloatv(GL_MODELVIEW_MATRIX, view);
  glPushMatrix();
  return true;
}

}  // namespace

int LinePropertyOfShape(int shapeIndex) {
  static constexpr int kLineIndex[kShapeLineProperties] = {1, 3, 4, 5, 6};
  return shapeIndex >= 1 && shapeIndex <= kShapeLineProperties ? kLineIndex[shapeIndex - 1] : 0;
}

TMat4f PushedToolMatrix() {
  GLfloat moved[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, moved);
  GLfloat view[16];
  if (!ViewBelow(view)) return IdentityMatrix();
  glLoadMatrixf(moved);
  TMat4f inverseView;
  if (!Invert(FromGL(view), inverseView)) return IdentityMatrix();
  // moved = tool, then view.
  return Multiply(FromGL(moved), inverseView);
}

void RenderThroughMatrix(const TLineGL& shape, const TMat4f& matrix) {
  const int n = shape.VertexCount();
  if (n < 2) return;
  GLfloat moved[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, moved);
  GLfloat view[16];
  if (!ViewBelow(view)) std::copy(moved, moved + 16, view);
  GLfloat own[16];
  ToGL(matrix, own);
  glLoadMatrixf(view);
  glMultMatrixf(own);
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i <= n; ++i) {
    const TVec3f& p = shape.Vertex(i % n)->Position();
    glVertex3f(p.x, p.y, p.z);
  }
  glEnd();
  glLoadMatrixf(moved);
}

}  // namespace homara
