// Single-precision 2D vectors and lines for drawing, snapping and screen-space tests.
#pragma once

#include <cmath>

namespace homara {

struct TVec2f {
  float x = 0, y = 0;
};

inline bool operator==(const TVec2f& a, const TVec2f& b) { return a.x == b.x && a.y == b.y; }
inline TVec2f operator+(const TVec2f& a, const TVec2f& b) { return {a.x + b.x, a.y + b.y}; }
inline TVec2f operator-(const TVec2f& a, const TVec2f& b) { return {a.x - b.x, a.y - b.y}; }
inline TVec2f operator-(const TVec2f& a) { return {-a.x, -a.y}; }
inline TVec2f operator*(const TVec2f& a, float f) { return {a.x * f, a.y * f}; }

inline TVec2f Add2(const TVec2f& a, const TVec2f& b) { return a + b; }
inline TVec2f Sub2(const TVec2f& a, const TVec2f& b) { return a - b; }
inline TVec2f Scale2(const TVec2f& a, float f) { return a * f; }
inline TVec2f Negate2(const TVec2f& a) { return -a; }
inline float Dot2(const TVec2f& a, const TVec2f& b) { return a.x * b.x + a.y * b.y; }
inline float Length2(const TVec2f& a) { return std::sqrt(Dot2(a, a)); }
// (x, y) becomes (y, -x): a quarter turn clockwise.
inline TVec2f Perpendicular2(const TVec2f& a) { return {a.y, -a.x}; }

// The unit vector along a; a zero (or non-finite length) vector stays as it is.
TVec2f Normalized2(const TVec2f& a);
// In place; false (and a unchanged) for a zero vector.
bool Normalize2(TVec2f& a);

// A line a*x + b*y = c with (a, b) a unit normal.
struct TLine2f {
  float a = 0, b = 0, c = 0;
};

// The line through p and q (normal to the left of p->q); false when p and q coincide.
bool LineThrough(const TVec2f& p, const TVec2f& q, TLine2f& line);
// a*x + b*y - c: positive on the normal's side.
inline float SignedDistance(const TLine2f& line, const TVec2f& p) {
  return line.a * p.x + line.b * p.y - line.c;
}
// The foot of the perpendicular from p onto the line.
TVec2f FootOnLine(const TLine2f& line, const TVec2f& p);

// Moves point onto the circle of radius r about centre when it lies farther away; false only when
// the two points coincide (no direction to move along).
bool ClampDistance(const TVec2f& centre, TVec2f& point, float r);

}  // namespace homara
