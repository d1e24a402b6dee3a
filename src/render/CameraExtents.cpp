// Zoom extents and align view: fitting a set of points into the view; see CameraGL.h.
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "foundation/VectorLists.h"
#include "render/CameraGL.h"
#include "render/CameraMath.h"
#include "render/RenderConstants.h"

namespace homara {

using namespace camera_math;

void TCameraGL::ZoomExtents() {
  TAffineVectorList vertices;
  UIRequest(kRequestSceneVertices, &vertices);
  ZoomExtents(std::span<const TVec3f>(vertices.begin(), vertices.end()));
}

void TCameraGL::ZoomExtents(std::span<const TVec3f> points) {
  const bool wizardRunning = UIRequest(kRequestWizardRunning, nullptr);
  const TVec3f up = ScreenUp(), right = state_.right, dir = state_.direction;
  const TCameraState before = state_;
  Fit(points, right, up, dir, false, wizardRunning);
  if (state_ == before) return;
  changeKind_ = kCameraZoomedExtents;
  ViewChanged();
}

void TCameraGL::ZoomExtents(const TVec3f& lo, const TVec3f& hi) {
  const TVec3f corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
                             {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}};
  ZoomExtents(corners);
}

void TCameraGL::AlignToPoints(std::span<const TVec3f> points, const TViewFrame& frame) {
  if (points.size() < 2) return;
  TVec3d dir = Finite(frame.normal) ? -Unit(ToD(frame.normal)) : TVec3d{};
  if (IsZero(dir)) dir = ToD(state_.direction);
  TVec3d up = Finite(frame.up) ? ToD(frame.up) : TVec3d{};
  up = Unit(up - dir * Dot(up, dir));
  if (IsZero(up)) {
    // No usable up in the frame: the same rule as orbiting gives one.
    const TVec3f keptUp = state_.up;
    ReDeriveUp(ToF(dir));
    up = Unit(ToD(state_.up) - dir * Dot(ToD(state_.up), dir));
    state_.up = keptUp;
    if (IsZero(up)) return;
  }
  const TVec3d right = Unit(Cross(dir, up));
  const TCameraState before = state_;
  Fit(points, ToF(right), ToF(up), ToF(dir), true, false);
  if (state_ == before) return;
  ViewChanged();
}

// Places eye and target (and, unless kept, the depth range; and the zoom) so that the points fill
// the view seen along dir with the given right and up.
void TCameraGL::Fit(std::span<const TVec3f> points, const TVec3f& rightF, const TVec3f& upF,
                    const TVec3f& dirF, bool keepDepth, bool depthAtOrigin) {
  const TVec3d right = ToD(rightF), up = ToD(upF), dir = ToD(dirF);
  const double fw = projection_.frustumWidth, fh = projection_.frustumHeight;
  const double nearPlane = state_.nearPlane;
  const bool sized = fw > 0 && fh > 0 && nearPlane > 0;
  const double tanH = sized ? fw / 2 / nearPlane : 1, tanV = sized ? fh / 2 / nearPlane : 1;
  constexpr double inf = std::numeric_limits<double>::infinity();
  double minR = inf, maxR = -inf, minU = inf, maxU = -inf, minD = inf, maxD = -inf;
  double leftPlane = inf, rightPlane = -inf, bottomPlane = inf, topPlane = -inf;
  int count = 0;
  for (const TVec3f& pf : points) {
    if (!Finite(pf)) continue;  // a hostile vertex must not drag the view to infinity
    const TVec3d p = ToD(pf);
    const double r = Dot(p, right), u = Dot(p, up), d = Dot(p, dir);
    minR = std::min(minR, r), maxR = std::max(maxR, r);
    minU = std::min(minU, u), maxU = std::max(maxU, u);
    minD = std::min(minD, d), maxD = std::max(maxD, d);
    leftPlane = std::min(leftPlane, r + tanH * d), rightPlane = std::max(rightPlane, r - tanH * d);
    bottomPlane = std::min(bottomPlane, u + tanV * d), topPlane = std::max(topPlane, u - tanV * d);
    ++count;
  }
  if (count == 0) return;
  if (depthAtOrigin) minD = maxD = 0;
  const double boxDepth = maxD - minD, middleDepth = (minD + maxD) / 2;
  const double width = maxR - minR, height = maxU - minU;
  double zoom = state_.zoom;
  double eyeR, eyeU, eyeD, depth = state_.depth;
  if (Parallel()) {
    eyeR = (minR + maxR) / 2;
    eyeU = (minU + maxU) / 2;
    eyeD = minD - (nearPlane + kExtentsParallelStandOff);
    if (!keepDepth) depth = boxDepth + kExtentsParallelDepthMargin;
    if (sized && (width > 0 || height > 0))
      zoom = fw * height >= width * fh ? fh * zoom / height : fw * zoom / width;
  } else {
    // Frustum planes through the eye, moved out until they touch the points: the eye sits where
    // the limiting pair meets, centred between the other pair.
    eyeR = (leftPlane + rightPlane) / 2;
    eyeU = (bottomPlane + topPlane) / 2;
    eyeD = std::min((leftPlane - rightPlane) / (2 * tanH), (bottomPlane - topPlane) / (2 * tanV));
    const double reach = std::max(boxDepth, kExtentsMinPerspectiveDepth);
    const double minStandOff = 2 * reach + nearPlane + boxDepth / 2;
    const double standOff = middleDepth - eyeD;
    if (standOff < minStandOff) {
      // Standing further back than the fit asks: narrow the view until the points fill it again.
      // Each point is measured from the new eye; one ratio taken at the middle depth would enlarge
      // the far side of a deep box beyond the edges.
      eyeD = middleDepth - minStandOff;
      if (sized) {
        double needH = 0, needV = 0;
        for (const TVec3f& pf : points) {
          if (!Finite(pf)) continue;
          const TVec3d p = ToD(pf);
          const double ahead = Dot(p, dir) - eyeD;
          if (!(ahead > 0)) continue;
          needH = std::max(needH, std::abs(Dot(p, right) - eyeR) / ahead);
          needV = std::max(needV, std::abs(Dot(p, up) - eyeU) / ahead);
        }
        const double ratio = std::min(needH > 0 ? tanH / needH : inf, needV > 0 ? tanV / needV : inf);
        if (std::isfinite(ratio) && ratio > 0) zoom *= ratio;
      }
    }
    if (!keepDepth) {
      depth = boxDepth + 4 * reach;
      // A narrow view stands far back: keep the far side of the box inside the depth range.
      depth = std::max(depth, (maxD - eyeD) - nearPlane + reach);
    }
  }
  const TVec3d eye = right * eyeR + up * eyeU + dir * eyeD;
  const TVec3d target = right * eyeR + up * eyeU + dir * middleDepth;
  if (!Finite(eye) || !Finite(target) || !std::isfinite(depth) || !(depth > 0) || !std::isfinite(zoom))
    return;
  const TVec3f eyeF = ToF(eye), targetF = ToF(target);
  if (eyeF == targetF) return;
  state_.eye = eyeF;
  state_.target = targetF;
  state_.up = upF;
  state_.depth = static_cast<float>(depth);
  StoreZoom(zoom, kMinZoom, kMaxZoom);
  DeriveAxes();
}

}  // namespace homara
