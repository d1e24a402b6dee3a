// Matrices and typed values of the transform tools.
#include "tools/TransformMath.h"

#include <algorithm>
#include <cmath>

#include "foundation/ValueParsers.h"

namespace homara {

// Builds the matrices of the transform tools and reads the text typed into them. With row vectors
// the leftmost matrix acts first, so a rotation moves the point to the origin, turns, and moves
// back. AngleInPlaneAbout measures radians in the same sense that RotationAbout takes them, so its
// result can be passed straight on.
TMat4f RotationAbout(const TVec3f& point, const TVec3f& axis, double radians) {
  // AxisAngleMatrix turns row vectors clockwise seen from the tip: the angle goes in negated.
  const TMat4f turn = AxisAngleMatrix(axis, static_cast<float>(-radians));
  return Multiply(Multiply(TranslationMatrix(-point), turn), TranslationMatrix(point));
}

TMat4f UniformScaleAbout(const TVec3f& point, float factor) {
  TMat4f m = ScaleMatrix({factor, factor, factor});
  // Keeps the point fixed: for x = 10 and factor 2 the shift is -10, and 10 goes to 20 - 10 = 10.
  const TVec3f shift = point * (1 - factor);
  m.m[3][0] = shift.x;
  m.m[3][1] = shift.y;
  m.m[3][2] = shift.z;
  return m;
}

std::optional<TMat4f> ReflectionIn(const TVec3f& point, const TVec3f& normal) {
  const TVec3f n = Normalize(normal);
  if (IsNull(n) || !std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return std::nullopt;
  TMat4f m = IdentityMatrix();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.m[i][j] -= 2 * n[i] * n[j];
  // Moves the mirror from the origin to the plane through the point: for x = 3 and normal (1,0,0),
  // d is 6 and x = 1 lands on 5.
  const float d = 2 * Dot(point, n);
  for (int j = 0; j < 3; ++j) m.m[3][j] = d * n[j];
  return m;
}

bool FiniteMatrix(const TMat4f& m) {
  for (const auto& row : m.m)
    for (const float v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

std::optional<double> AngleInPlaneAbout(const TVec3f& axis, const TVec3f& from, const TVec3f& to) {
  const TVec3f p = Normalize(from - axis * Dot(from, axis));
  const TVec3f q = Normalize(to - axis * Dot(to, axis));
  if (IsNull(p) || IsNull(q)) return std::nullopt;
  // Rounding can put the dot product of two parallel unit vectors just beyond 1: acos gives NaN.
  const double angle = std::acos(std::clamp(static_cast<double>(Dot(p, q)), -1.0, 1.0));
  // About +z from +x to +y, axis x q is -x, the product is -1 and the angle stays +90 degrees. An
  // exact half turn gives 0 here and comes out as minus pi.
  return Dot(p, Cross(axis, q)) >= 0 ? -angle : angle;
}

namespace {

int CountNumbers(std::string_view text) {
  int count = 0;
  std::size_t start = 0;
  // Runs one past the end so that the piece after the last slash is counted too.
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k < text.size() && text[k] != '/') continue;
    if (ParseNumberToken(text.substr(start, k - start))) ++count;
    start = k + 1;
  }
  return count;
}

}  // namespace

TTypedTransform ReadTransformText(std::string_view text) {
  TTypedTransform typed;
  if (text.find('/') != std::string_view::npos && CountNumbers(text) >= 2) {
    typed.point = ParseVectorText(text);
    return typed;
  }
  // The assignment is intended: a failed parse leaves number empty and the text is tried as a
  // point.
  if ((typed.number = ParseExpression(text))) return typed;
  typed.point = ParseVectorText(text);
  return typed;
}

}  // namespace homara
