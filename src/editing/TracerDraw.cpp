// TBaseTracer: the track line and the overlay the document draws over its cached picture.
#include <GL/gl.h>

#include "editing/Tracer.h"
#include "foundation/IniRecord.h"

namespace homara {
namespace {

int AxisColourSlot(std::uint8_t axis) {
  switch (axis) {
    case tracer::AxisFirst:
      return kColourAxisHorizontal;
    case tracer::AxisSecond:
      return kColourAxisVertical;
    case tracer::AxisNormal:
      return kColourAxisNormal;
    case tracer::AxisAlignment:
      return kColourLineMoving;
    default:
      return kColourAuxiliary;
  }
}

}  // namespace

void TBaseTracer::DrawTrackLine() const {
  // A point that is not valid is where the cursor was, not where it is.
  if (!hasReference_ || !valid_) return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LINE_STIPPLE);
  glDisable(GL_DEPTH_TEST);
  glLineWidth(1);
  const TRgb colour = IniRecord().DisplayColours[static_cast<std::size_t>(AxisColourSlot(axis_))];
  glColor3ub(colour.r, colour.g, colour.b);
  glBegin(GL_LINES);
  glVertex3f(reference_.x, reference_.y, reference_.z);
  glVertex3f(point_.x, point_.y, point_.z);
  glEnd();
  glPopAttrib();
}

void TBaseTracer::DrawMarkers() { assistant_->DrawMarkers(); }

}  // namespace homara
