// See Geometry2D.h.
#include "foundation/Geometry2D.h"

namespace homara {

// Builds unit vectors, lines and clamped points, with Normalize2 deciding which vectors have a
// usable length.
TVec2f Normalized2(const TVec2f& a) {
  TVec2f result = a;
  Normalize2(result);
  return result;
}

bool Normalize2(TVec2f& a) {
  const float length = Length2(a);
  // The negated comparison also catches NaN; the second test catches an overflowed length.
  if (!(length > 0) || !std::isfinite(length)) return false;
  a = a * (1.0f / length);
  return true;
}

bool LineThrough(const TVec2f& p, const TVec2f& q, TLine2f& line) {
  TVec2f normal = Perpendicular2(q - p);
  // Negation turns the clockwise normal to the left: direction (1, 0) gives (0, -1), then (0, 1).
  normal = -normal;
  if (!Normalize2(normal)) return false;
  line = {normal.x, normal.y, Dot2(normal, p)};
  return true;
}

TVec2f FootOnLine(const TLine2f& line, const TVec2f& p) {
  const float d = SignedDistance(line, p);
  return {p.x - line.a * d, p.y - line.b * d};
}

bool ClampDistance(const TVec2f& centre, TVec2f& point, float r) {
  const TVec2f offset = point - centre;
  if (offset.x == 0 && offset.y == 0) return false;
  const float distance = Length2(offset);
  // A negative or NaN radius counts as zero, which pulls the point onto the centre.
  if (!(r >= 0)) r = 0;
  if (distance > r) point = centre + offset * (r / distance);
  return true;
}

}  // namespace homara
