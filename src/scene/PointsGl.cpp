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
  // One batch: thousands of vertices drawn one glBegin each would dominate the frame.
  glBegin(GL_POINTS);
  for (int i = 0; i < n; ++i) {
    TPickAbleObject* object = Items(i);
    object->ClearChangeFlags();
    if (!object->IsShown()) continue;
    if (const auto* vertex = dynamic_cast<const TVertexGL*>(object))
      glVertex3f(vertex->X(), vertex->Y(), vertex->Z());
  }
  glEnd();
}

}  // namespace homara
