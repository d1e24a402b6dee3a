// The camera's projection and look-at matrices, computed without OpenGL so that they can be tested
// headless; the camera loads them with glLoadMatrixf.
#pragma once

#include "foundation/Vectors.h"
#include "render/CameraState.h"

namespace homara {

struct TProjection {
  bool valid = false;  // false for a viewport of zero width or height: nothing is loaded
  double nearPlane = 0;
  double farPlane = 0;
  double frustumWidth = 0;  // extent of the view volume at the near plane
  double frustumHeight = 0;
  double tolerance = 0;  // the ViewTolerance this view gives
  TMat4f matrix{};       // in the row-vector layout of Vectors.h, which is what GL expects in memory
};

TProjection ComputeProjection(const TCameraState& state, int viewWidth, int viewHeight, double dpi);

// Equivalents of glOrtho, glFrustum and gluLookAt as row-vector matrices (p' = p x M).
TMat4f OrthoMatrix(double left, double right, double bottom, double top, double nearPlane, double farPlane);
TMat4f FrustumMatrix(double left, double right, double bottom, double top, double nearPlane, double farPlane);
TMat4f LookAtMatrix(const TVec3f& eye, const TVec3f& target, const TVec3f& up);

}  // namespace homara
