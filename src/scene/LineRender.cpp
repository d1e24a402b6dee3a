// Drawing of lines and edges: normal, pick, highlight and the rubber band of a moving selection.
#include <GL/gl.h>

#include <algorithm>

#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Draws polylines and single edges in immediate mode. The normal and highlight passes set stipple
// and width, then leave the vertex walk to DrawStrip; the pick pass sends the same strip without
// touching line state. The edit pass draws what a drag moves, computing end points itself when
// just part of the line follows the tool. Stipple and width stay set in the GL context afterwards,
// so later drawing inherits them.
void ApplyStipple(std::uint8_t factor, std::uint16_t pattern) {
  if (pattern == kSolidPattern) {
    glDisable(GL_LINE_STIPPLE);
    return;
  }
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(factor, pattern);
}

// The point in eye space under a column-major GL matrix.
void EmitThrough(const GLfloat m[16], const TVec3f& p) {
  glVertex4f(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
             m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]);
}

}  // namespace

void TLineGL::DrawStrip() const {
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < VertexCount(); ++i) {
    const TVec3f& p = Vertex(i)->Position();
    glVertex3f(p.x, p.y, p.z);
  }
  // Closing repeats vertex 0 at the end of the strip: a closed line of 3 vertices sends 4 points.
  if (IsClosed() && VertexCount() > 0) {
    const TVec3f& p = Vertex(0)->Position();
    glVertex3f(p.x, p.y, p.z);
  }
  glEnd();
}

void TLineGL::Render() {
  if (VertexCount() < 2) return;
  ApplyStipple(stippleFactor_, stipplePattern_);
  glLineWidth(static_cast<float>(width_));
  glColor3ub(color_.r, color_.g, color_.b);
  DrawStrip();
}

void TLineGL::RenderPick() {
  if (VertexCount() >= 1) DrawStrip();
}

// Sets no colour, so the strip takes the one current in GL.
void TLineGL::RenderHighlight() {
  ApplyStipple(stippleFactor_, stipplePattern_);
  glLineWidth(static_cast<float>(width_ + 1));
  DrawStrip();
}

void TLineGL::RenderEdit() {
  const int n = VertexCount();
  if (n < 2) return;
  if (edit::IsWhole(EditState())) {
    DrawStrip();
    return;
  }
  // The caller pushed the tool's transform onto the model-view stack. Segments with one moving
  // end stretch between the moved and the fixed world, so both ends go out in eye space.
  GLint depth = 0;
  // The depth is 1 when nothing was pushed; popping then would be a stack underflow, so both
  // matrices are taken as equal.
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  GLfloat moved[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, moved);
  GLfloat fixed[16];
  if (depth > 1) {
    // The matrix under the top is the view without the tool's transform, and it can be read only
    // by popping. The push restores the depth, and the final glLoadMatrixf restores the top.
    glPopMatrix();
    glGetFloatv(GL_MODELVIEW_MATRIX, fixed);
    glPushMatrix();
  } else {
    std::copy(moved, moved + 16, fixed);
  }
  // EmitThrough already applies the model-view matrix; leaving it loaded would apply it twice.
  glLoadIdentity();
  glBegin(GL_LINES);
  // With 4 vertices an open line has 3 segments and a closed one 4, the last joining 3 to 0
  // through the modulo.
  const int segments = IsClosed() ? n : n - 1;
  for (int s = 0; s < segments; ++s) {
    const TVertexGL* a = Vertex(s);
    const TVertexGL* b = Vertex((s + 1) % n);
    if (a->EditState() == 0 && b->EditState() == 0) continue;
    EmitThrough(a->EditState() != 0 ? moved : fixed, a->Position());
    EmitThrough(b->EditState() != 0 ? moved : fixed, b->Position());
  }
  glEnd();
  glLoadMatrixf(moved);
}

// ---- edges ----

TEdgeGL::~TEdgeGL() {
  VertexA = nullptr;
  VertexB = nullptr;
}

std::unique_ptr<TPickAbleObject> TEdgeGL::NewEmpty() const { return std::make_unique<TEdgeGL>(); }

void TEdgeGL::Assign(const TPickAbleObject& source) {
  TPickAbleObject::Assign(source);
  if (const auto* edge = dynamic_cast<const TEdgeGL*>(&source)) {
    VertexA = edge->VertexA;
    VertexB = edge->VertexB;
  }
}

// Direction does not matter, so A-B equals B-A. Vertices are compared by identity, not by
// position.
bool TEdgeGL::SameAs(const TEdgeGL* other) const {
  if (other == nullptr) return false;
  return (VertexA == other->VertexA && VertexB == other->VertexB) ||
         (VertexA == other->VertexB && VertexB == other->VertexA);
}

void TEdgeGL::Render() {
  if (VertexA == nullptr || VertexB == nullptr) return;
  glBegin(GL_LINES);
  glVertex3f(VertexA->X(), VertexA->Y(), VertexA->Z());
  glVertex3f(VertexB->X(), VertexB->Y(), VertexB->Z());
  glEnd();
}

void TEdgeGL::RenderPick() { Render(); }

}  // namespace homara
