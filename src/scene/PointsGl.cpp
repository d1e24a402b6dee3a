// The vertex container's batched drawing.
#include "scene/PointsGl.h"

#include <GL/gl.h>

#include "foundation/IniRecord.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

namespace homara {

TVertexGL* TPointsGl::Vertex(int index) const { return dynamic_cast<TVertexGL*>(Items(index)); }

void TPointsGl::Render() {
  const int n = Count();
  if (n == 0) return;
  if (!Visible()) {
    for (int i = 0; i < n; ++i) Items(i)->ClearChangeFlags();
    return;
  }
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glPointSize(static_cast<float>(kVertexPointSize));
  const TRgb colour = IniRecord().DisplayColours[kColourVertex];
  glColor3ub(colour.r, colour.g, colour.b);
  // One batch from an array: tens of thousands of points sent one call each would dominate the
  // frame.
  shown_.clear();
  for (int i = 0; i < n; ++i) {
    TPickAbleObject* object = Items(i);
    object->ClearChangeFlags();
    if (!object->IsShown()) continue;
    if (const auto* vertex = dynamic_cast<const TVertexGL*>(object)) shown_.push_back(vertex->Position());
  }
  if (shown_.empty()) return;
  static_assert(sizeof(TVec3f) == 3 * sizeof(float));
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, shown_.data());
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(shown_.size()));
  glPopClientAttrib();
}

}  // namespace homara
