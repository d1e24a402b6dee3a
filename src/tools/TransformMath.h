// Matrices and typed values of the transform tools. Matrices are row-major for row vectors, as
// everywhere in the program; angles turn counter-clockwise seen from the axis's tip.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/Vectors.h"

namespace homara {

TMat4f RotationAbout(const TVec3f& point, const TVec3f& axis, double radians);
TMat4f UniformScaleAbout(const TVec3f& point, float factor);
// Reflection in the plane through `point` with the given normal (need not be unit); none for a
// zero normal.
std::optional<TMat4f> ReflectionIn(const TVec3f& point, const TVec3f& normal);
// Whether every element is a finite number.
bool FiniteMatrix(const TMat4f& m);

// The counter-clockwise angle about `axis` (unit) that carries `from` onto `to`, both taken in
// the plane perpendicular to the axis; none when either has no part in that plane.
std::optional<double> AngleInPlaneAbout(const TVec3f& axis, const TVec3f& from, const TVec3f& to);

// A text typed into a transform tool: a number expression or a point (millimetres as typed).
struct TTypedTransform {
  std::optional<float> number;
  std::optional<TVec3f> point;
};
// Text with "/" and at least two numbers is a point, as point entry reads it ("500/200/100" is
// not 500 / 200 / 100); otherwise an expression is a number; otherwise a lone axis letter is a
// point. Neither for anything else.
TTypedTransform ReadTransformText(std::string_view text);

}  // namespace homara
