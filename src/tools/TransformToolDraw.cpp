// TTransformTool: the handle box and the preview of a grabbed handle, drawn over the scene.
#include <GL/gl.h>

#include "editing/RootGL.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Tolerance.h"
#include "tools/TransformTool.h"

namespace homara {

namespace {

// Draws the base tool's overlay first, then the selection under the pending matrix while a moved
// handle is held, then the handle box, whose look depends on which handle is hovered. It reads
// TTransformTool's grab, hover and box fields and changes none of them. DrawOverlay saves and
// restores the GL state around it all, so the helpers can leave colour, width and stipple changed.
void Colour(int index) {
  const TRgb c = IniRecord().DisplayColours[index];
  glColor3ub(c.r, c.g, c.b);
}

// "横方向" for x, "纵方向" for y, "法方向" for z.
int AxisColour(int axis) {
  static constexpr int kColours[] = {kColourAxisHorizontal, kColourAxisVertical, kColourAxisNormal};
  return kColours[axis];
}

void Segment(const TVec3f& a, const TVec3f& b) {
  glBegin(GL_LINES);
  glVertex3f(a.x, a.y, a.z);
  glVertex3f(b.x, b.y, b.z);
  glEnd();
}

}  // namespace

void TTransformTool::DrawOverlay() {
  TModifyTool::DrawOverlay();
  // Every path below has to reach the matching glPopAttrib, or the disabled lighting, texture and
  // depth test leak into later drawing.
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  if (grabbed_ && moved_) {
    const TLineStyle style = OptionsRecord().LineStyle(kStyleLines);
    glEnable(GL_LINE_STIPPLE);
    // A zero stipple pattern would draw no line at all, so it is replaced by 0xFFFF, a solid line.
    glLineStipple(1, style.pattern != 0 ? style.pattern : 0xFFFF);
    Root().SelectManager().DrawTransformed(matrix_, kTransformPreviewAlpha);
  }
  if (handlesShown_) DrawHandles();
  glPopAttrib();
}

void TTransformTool::DrawHandles() const {
  THandleBox box = box_;
  // The margin depends on the current view tolerance, so it is set at each draw, on a copy because
  // the method is const.
  box.margin = handle::kMarginTolerances * ViewTolerance();
  glDisable(GL_LINE_STIPPLE);
  glLineWidth(1.0f);
  // A hovered corner only adds the dashed diagonal; control then runs on to the loop that draws
  // all twelve edges.
  if (hoverKind_ == handle::Corner) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xCCCC);
    Colour(kColourLineMoving);
    Segment(box.Corner(hoverIndex_), box.Corner(THandleBox::OppositeCorner(hoverIndex_)));
    glDisable(GL_LINE_STIPPLE);
  }
  if (hoverKind_ == handle::Edge) {
    Colour(kColourLineMoving);
    for (int e = 0; e < 12; ++e) {
      if (e == hoverIndex_) continue;
      const auto ends = THandleBox::EdgeCorners(e);
      Segment(box.Corner(ends[0]), box.Corner(ends[1]));
    }
    glLineWidth(2.0f);
    Colour(AxisColour(THandleBox::EdgeAxis(hoverIndex_)));
    // The hovered edge was skipped above and comes last, so the wider line in its axis colour is
    // not overdrawn.
    const auto ends = THandleBox::EdgeCorners(hoverIndex_);
    Segment(box.Corner(ends[0]), box.Corner(ends[1]));
    glLineWidth(1.0f);
    return;
  }
  Colour(kColourLineMoving);
  const bool faceHovered = hoverKind_ == handle::Face;
  const auto hoveredEdges = THandleBox::FaceEdges(hoverFace_);
  const auto isHovered = [&](int e) {
    return faceHovered &&
           (e == hoveredEdges[0] || e == hoveredEdges[1] || e == hoveredEdges[2] || e == hoveredEdges[3]);
  };
  for (int e = 0; e < 12; ++e) {
    if (isHovered(e)) continue;
    const auto ends = THandleBox::EdgeCorners(e);
    Segment(box.Corner(ends[0]), box.Corner(ends[1]));
  }
  if (!faceHovered) return;
  const int axis = THandleBox::FaceNormalAxis(hoverIndex_);
  Colour(AxisColour(axis));
  for (const int e : hoveredEdges) {
    const auto ends = THandleBox::EdgeCorners(e);
    Segment(box.Corner(ends[0]), box.Corner(ends[1]));
  }
  // Four arrows from the face's centre along its two in-plane axes.
  const auto corners = THandleBox::FaceCorners(hoverIndex_);
  TVec3f centre{};
  for (const int c : corners) centre += box.Corner(c) * 0.25f;
  const float size = handle::kMarkerTolerances * ViewTolerance();
  TVec3f u{}, v{};
  // The modulo picks the two axes other than the normal: for axis 2, u lies along 0 and v along 1.
  u[(axis + 1) % 3] = size;
  v[(axis + 2) % 3] = size;
  glBegin(GL_TRIANGLES);
  for (const auto& [along, across] : {std::pair{u, v}, std::pair{-u, v}, std::pair{v, u}, std::pair{-v, u}}) {
    // Each arrow runs from one size to two sizes off the centre and is one size wide at its base.
    const TVec3f tip = centre + along * 2.0f;
    const TVec3f base = centre + along;
    const TVec3f a = base + across * 0.5f, b = base - across * 0.5f;
    glVertex3f(tip.x, tip.y, tip.z);
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
  }
  glEnd();
}

}  // namespace homara
