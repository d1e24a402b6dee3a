// The loft sweep: ring 0 faced along the path and turned by the relative angle, then each ring
// carried along its incoming segment onto the mitre plane of the next path point.
#include "scene/LoftSweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace homara {

namespace {

bool Finite(const TVec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Some unit vector at right angles to v (v not zero).
TVec3f Perpendicular(const TVec3f& v) {
  const TVec3f axis = std::fabs(v.x) <= std::fabs(v.y) && std::fabs(v.x) <= std::fabs(v.z) ? Vec3(1, 0, 0)
                      : std::fabs(v.y) <= std::fabs(v.z)                                   ? Vec3(0, 1, 0)
                                                                                           : Vec3(0, 0, 1);
  return Normalize(Cross(v, axis));
}

void RotateAbout(std::vector<TVec3f>& points, const TVec3f& origin, const TVec3f& axis, float angle) {
  const TMat4f m = AxisAngleMatrix(axis, angle);
  for (TVec3f& p : points) p = origin + TransformDirection(p - origin, m);
}

// The profile's facing: the summed cross products of its consecutive edges; for a profile
// without area, the part of the path direction at right angles to it, so the turn is smallest.
TVec3f ProfileNormal(const std::vector<TVec3f>& profile, bool closed, const TVec3f& direction) {
  const std::size_t q = profile.size();
  TVec3f n{};
  if (q >= 3) {
    const std::size_t edges = closed ? q : q - 1;
    const auto edge = [&](std::size_t i) { return profile[(i + 1) % q] - profile[i % q]; };
    for (std::size_t i = 0; i + 1 < edges || (closed && i < edges); ++i) n += Cross(edge(i), edge(i + 1));
    return n;
  }
  TVec3f u{};
  for (std::size_t i = 0; i + 1 < q && IsNull(u); ++i) u = profile[i + 1] - profile[i];
  if (IsNull(u)) return n;
  n = direction - u * (Dot(direction, u) / Dot(u, u));
  return Length(n) > 0 ? n : Perpendicular(u);
}

// The mitre plane's normal at a path point: the sum of the unit incoming and outgoing
// directions, or the incoming direction where there is no outgoing one or the path folds back.
TVec3f MitreNormal(const TVec3f& in, const std::optional<TVec3f>& out, float epsilon) {
  const TVec3f a = Normalize(in);
  if (!out) return a;
  const TVec3f m = a + Normalize(*out);
  return Length(m) < epsilon ? a : m;
}

// The ring carried along `along` onto the plane through `at` with normal m.
bool Carry(const std::vector<TVec3f>& ring, const TVec3f& along, const TVec3f& at, const TVec3f& m,
           std::vector<TVec3f>& out) {
  const float denominator = Dot(along, m);
  if (!(std::fabs(denominator) > 0)) return false;
  out.clear();
  for (const TVec3f& p : ring) {
    const TVec3f q = p + along * (Dot(at - p, m) / denominator);
    if (!Finite(q)) return false;
    out.push_back(q);
  }
  return true;
}

}  // namespace

bool SweepDirection(const std::vector<TVec3f>& path, TVec3f& direction) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const TVec3f d = path[i + 1] - path[i];
    if (!IsNull(d) && Finite(d)) {
      direction = d;
      return true;
    }
  }
  return false;
}

bool SweepProfile(const TSweepInput& input, float mitreEpsilon, float angleEpsilon,
                  std::vector<TVec3f>& rings) {
  rings.clear();
  const std::vector<TVec3f>& path = input.path;
  const std::size_t p = path.size(), a = input.profile.size();
  TVec3f d;
  if (p < 2 || a < 2 || !SweepDirection(path, d)) return false;

  std::vector<TVec3f> ring;
  for (const TVec3f& q : input.profile) ring.push_back(q - input.profile[0] + path[0]);
  TVec3f n = ProfileNormal(input.profile, input.profileClosed, d);
  if (!IsNull(n) && Finite(n)) {
    const float angle = std::acos(std::clamp(AngleCosine(n, d), -1.0f, 1.0f));
    if (angle > angleEpsilon) {
      TVec3f axis = Cross(n, d);
      // Facing exactly away: any axis across the facing turns it round.
      if (!(Length(axis) > 0) || angle > std::numbers::pi_v<float> - angleEpsilon) axis = Perpendicular(n);
      RotateAbout(ring, ring[0], axis, angle);
    }
  }
  if (input.relativeAngle != 0)
    RotateAbout(ring, ring[0], d, -static_cast<float>(DegToRad(input.relativeAngle)));

  // Segment k runs from point k to the next (the last one back to point 0 on a closed path);
  // zero-length segments give no direction, the neighbouring ones stand in for them.
  const std::size_t segments = input.pathClosed ? p : p - 1;
  const auto segment = [&](std::size_t k) { return path[(k + 1) % p] - path[k]; };
  const auto incoming = [&](std::size_t k) {
    for (std::size_t s = k; s-- > 0;)
      if (!IsNull(segment(s))) return segment(s);
    return d;
  };
  const auto outgoing = [&](std::size_t k) -> std::optional<TVec3f> {
    for (std::size_t s = k; s < segments; ++s)
      if (!IsNull(segment(s))) return segment(s);
    return std::nullopt;
  };

  if (input.pathClosed) {
    TVec3f closingIn = d;
    for (std::size_t s = segments; s-- > 0;)
      if (!IsNull(segment(s))) {
        closingIn = segment(s);
        break;
      }
    std::vector<TVec3f> mitred;
    if (!Carry(ring, d, path[0], MitreNormal(closingIn, d, mitreEpsilon), mitred)) return false;
    ring = std::move(mitred);
  }
  for (const TVec3f& q : ring)
    if (!Finite(q)) return false;
  rings = ring;
  std::vector<TVec3f> next;
  for (std::size_t k = 1; k < p; ++k) {
    const TVec3f in = incoming(k);
    if (!Carry(ring, in, path[k], MitreNormal(in, outgoing(k), mitreEpsilon), next)) {
      rings.clear();
      return false;
    }
    ring.swap(next);
    rings.insert(rings.end(), ring.begin(), ring.end());
  }
  return true;
}

}  // namespace homara
