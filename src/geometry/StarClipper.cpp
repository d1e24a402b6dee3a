// See StarClipper.h. The point is the corners' average rounded to single precision: the turn
// tests stay exact, and for the outlines this is for it lies well inside.
#include "geometry/StarClipper.h"

#include <cmath>

#include "foundation/Tolerance.h"
#include "geometry/ExactPredicates.h"

namespace homara {

bool ClipStarShaped(const TNetInput& input, std::vector<std::array<int, 3>>& triangles) {
  if (input.rings.empty() || !input.constraints.empty()) return false;
  for (std::size_t r = 1; r < input.rings.size(); ++r)
    if (input.rings[r].size() >= 3) return false;
  const std::vector<int>& ring = input.rings[0];
  std::vector<int> corners;
  std::vector<float> u, v;
  corners.reserve(ring.size()), u.reserve(ring.size()), v.reserve(ring.size());
  for (int p : ring) {
    const TVec3f& x = input.points[std::size_t(p)];
    const float pu = x[input.u], pv = x[input.v];
    if (!std::isfinite(pu) || !std::isfinite(pv)) return false;
    if (!corners.empty() && pu == u.back() && pv == v.back()) {
      if (input.strict && !NearEqual3(input.points[std::size_t(corners.back())], x, input.tolerance))
        return false;
      continue;
    }
    corners.push_back(p), u.push_back(pu), v.push_back(pv);
  }
  while (corners.size() > 1 && u.back() == u.front() && v.back() == v.front()) {
    if (input.strict && !NearEqual3(input.points[std::size_t(corners.back())],
                                    input.points[std::size_t(corners.front())], input.tolerance))
      return false;
    corners.pop_back(), u.pop_back(), v.pop_back();
  }
  const int n = static_cast<int>(corners.size());
  if (n < 3) return false;
  double su = 0, sv = 0;
  for (int k = 0; k < n; ++k) su += u[std::size_t(k)], sv += v[std::size_t(k)];
  const float cu = float(su / n), cv = float(sv / n);
  // Every edge seen turning the same way from the point, and the corners going round it once.
  auto half = [&](int k) {
    const double du = double(u[std::size_t(k)]) - cu, dv = double(v[std::size_t(k)]) - cv;
    return dv > 0 || (dv == 0 && du > 0) ? 0 : 1;
  };
  const int sign = Orient(cu, cv, u[0], v[0], u[1], v[1]);
  if (sign == 0) return false;
  int rounds = 0;
  for (int k = 0; k < n; ++k) {
    const int next = (k + 1) % n;
    if (Orient(cu, cv, u[std::size_t(k)], v[std::size_t(k)], u[std::size_t(next)], v[std::size_t(next)]) !=
        sign)
      return false;
    const int a = half(k), b = half(next);
    rounds += sign > 0 ? (a == 1 && b == 0) : (a == 0 && b == 1);
  }
  if (rounds != 1) return false;

  std::vector<int> prev(static_cast<std::size_t>(n)), next(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) prev[std::size_t(k)] = (k + n - 1) % n, next[std::size_t(k)] = (k + 1) % n;
  auto turn = [&](int a, int b, int c) {
    return sign * Orient(u[std::size_t(a)], v[std::size_t(a)], u[std::size_t(b)], v[std::size_t(b)],
                         u[std::size_t(c)], v[std::size_t(c)]);
  };
  // A tip within the tolerance of the line through its neighbours would leave a sliver.
  const double slack = std::isfinite(input.tolerance) && input.tolerance > 0 ? 0.5 * input.tolerance : 0.0;
  auto tall = [&](int a, int b, int c) {
    const double du = double(u[std::size_t(c)]) - u[std::size_t(a)],
                 dv = double(v[std::size_t(c)]) - v[std::size_t(a)];
    const double cross = (double(u[std::size_t(b)]) - u[std::size_t(a)]) * dv -
                         (double(v[std::size_t(b)]) - v[std::size_t(a)]) * du;
    return cross * cross > slack * slack * (du * du + dv * dv);
  };
  auto inner = [&](int a, int c) {
    return sign * Orient(u[std::size_t(a)], v[std::size_t(a)], u[std::size_t(c)], v[std::size_t(c)], cu, cv) >
           0;
  };
  const std::size_t first = triangles.size();
  int left = n, ear = 0, stop = 0;
  bool flat = false;  // no ear stood clear of the line through its neighbours: take flat ones too
  while (left > 3) {
    const int a = prev[std::size_t(ear)], c = next[std::size_t(ear)];
    // The ear's far side keeps the point inside, so the ear lies in the wedge of its own corner,
    // where no other corner is.
    if (turn(a, ear, c) > 0 && inner(a, c) && (flat || tall(a, ear, c))) {
      triangles.push_back({corners[std::size_t(a)], corners[std::size_t(ear)], corners[std::size_t(c)]});
      next[std::size_t(a)] = c, prev[std::size_t(c)] = a;
      --left;
      ear = stop = next[std::size_t(c)];
      continue;
    }
    ear = c;
    if (ear != stop) continue;
    if (flat) {
      triangles.resize(first);
      return false;
    }
    flat = true;
  }
  const int a = prev[std::size_t(ear)], c = next[std::size_t(ear)];
  if (turn(a, ear, c) > 0)
    triangles.push_back({corners[std::size_t(a)], corners[std::size_t(ear)], corners[std::size_t(c)]});
  return true;
}

}  // namespace homara
