// Vertex-list operations.
#include "scene/VertexListOps.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/Predicates.h"
#include "foundation/Tolerance.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Reorders and tests vertex lists by position. The winding and ordering functions work on a copy
// of the positions whose indices match the list, and an item that is not a vertex counts there as
// the origin. Winding is read from the turn at an extreme corner, with NextDistinct stepping over
// repeated points. The ordering search grows a path point by point, asks the same crossing test
// that callers can use on a list, and writes to the list only once the path is complete.
const TVertexGL* VertexAt(const TGLObjectList& list, int i) {
  return dynamic_cast<const TVertexGL*>(list.Object(i));
}

TVec3f PositionAt(const TGLObjectList& list, int i) {
  const TVertexGL* v = VertexAt(list, i);
  return v != nullptr ? v->Position() : TVec3f{};
}

std::vector<TVec3f> Positions(const TGLObjectList& list) {
  std::vector<TVec3f> points(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) points[static_cast<std::size_t>(i)] = PositionAt(list, i);
  return points;
}

TVec3f ClosestOnSegment(const TVec3f& x, const TVec3f& p, const TVec3f& q) {
  const TVec3f d = q - p;
  const float len2 = SqrLength(d);
  if (!(len2 > 0)) return p;
  // Clamping keeps the result between the ends. For p = (0, 0, 0), q = (4, 0, 0) and x = (6, 1,
  // 0), t is 24 / 16 = 1.5, cut to 1, which gives q.
  const float t = std::clamp(Dot(x - p, d) / len2, 0.0f, 1.0f);
  return p + d * t;
}

bool OnSegment(const TVec3f& x, const TVec3f& p, const TVec3f& q, float tolerance) {
  return NearEqual3(x, ClosestOnSegment(x, p, q), tolerance);
}

bool EdgeBlocks(const TVec3f& a, const TVec3f& b, const TVec3f& p, const TVec3f& q, float tolerance) {
  const bool aAtP = NearEqual3(a, p, tolerance), aAtQ = NearEqual3(a, q, tolerance);
  const bool bAtP = NearEqual3(b, p, tolerance), bAtQ = NearEqual3(b, q, tolerance);
  if (!(aAtP || aAtQ || bAtP || bAtQ)) {
    TVec3f at;
    return SegmentsMeet(a, b, p, q, true, tolerance, at);
  }
  // Sharing an end is no crossing unless the two run along each other from there.
  const TVec3f& segmentOther = (aAtP || aAtQ) ? b : a;
  // With edge (0,0)-(4,0) and a at (4,0), b = (2,0) lies on the edge and blocks, while b = (4,3)
  // passes because neither far end touches the other segment.
  const TVec3f& edgeOther = (aAtP || bAtP) ? q : p;
  return OnSegment(segmentOther, p, q, tolerance) || OnSegment(edgeOther, a, b, tolerance);
}

}  // namespace

void RotateToFirst(TGLObjectList& list, int k) {
  const int n = list.Count();
  if (k <= 0 || k >= n) return;
  // The pointers are gathered first because Put overwrites slots that are still to be read. With n
  // = 4 and k = 1, items 0 1 2 3 become 1 2 3 0.
  std::vector<TPickAbleObject*> items(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) items[static_cast<std::size_t>(i)] = list.Object((i + k) % n);
  for (int i = 0; i < n; ++i) list.Put(i, items[static_cast<std::size_t>(i)]);
}

void ReverseList(TGLObjectList& list, bool keepFirst) {
  int i = keepFirst ? 1 : 0;
  int j = list.Count() - 1;
  for (; i < j; ++i, --j) list.Exchange(i, j);
}

void RemoveCoincident(TGLObjectList& list, bool byX, bool byY, bool byZ) {
  const std::array<bool, 3> axes{byX, byY, byZ};
  // Going down means a deletion shifts only items already handled, and the earliest of several
  // equal vertices is the one that stays.
  for (int i = list.Count() - 1; i > 0; --i) {
    const TVertexGL* v = VertexAt(list, i);
    if (v == nullptr) continue;
    for (int j = 0; j < i; ++j) {
      const TVertexGL* w = VertexAt(list, j);
      if (w == nullptr) continue;
      // Stays true when no axis is selected, so every vertex but the first one is then removed.
      bool same = true;
      for (int axis = 0; axis < 3 && same; ++axis)
        if (axes[static_cast<std::size_t>(axis)]) same = v->Position()[axis] == w->Position()[axis];
      if (same) {
        list.Delete(i);
        break;
      }
    }
  }
}

int NextDistinct(const TGLObjectList& list, int index, bool backwards) {
  const int n = list.Count();
  if (index < 0 || index >= n) return -1;
  const TVec3f from = PositionAt(list, index);
  // A step back is taken as n - 1 steps forward, which keeps the remainder from going negative:
  // with n = 5, index 0 leads to (0 + 4) % 5 = 4.
  const int step = backwards ? n - 1 : 1;
  for (int k = 1, i = (index + step) % n; k < n; ++k, i = (i + step) % n)
    if (PositionAt(list, i) != from) return i;
  return -1;
}

bool IsCounterClockwise(const TGLObjectList& list, int axisA, int axisB) {
  const int n = list.Count();
  if (n < 3) return true;
  const std::vector<TVec3f> p = Positions(list);
  // The four extremes in the order largest A, smallest A, largest B, smallest B.
  const std::array<int, 4> axisOf{axisA, axisA, axisB, axisB};
  std::array<float, 4> extreme{p[0][axisA], p[0][axisA], p[0][axisB], p[0][axisB]};
  for (const TVec3f& v : p) {
    extreme[0] = std::max(extreme[0], v[axisA]);
    extreme[1] = std::min(extreme[1], v[axisA]);
    extreme[2] = std::max(extreme[2], v[axisB]);
    extreme[3] = std::min(extreme[3], v[axisB]);
  }
  // A corner reached by one vertex only decides the winding; a flat side of several does not.
  std::array<int, 4> reached{};
  // The lowest index that reaches each extreme within tolerance.
  std::array<int, 4> first{-1, -1, -1, -1};
  for (int e = 0; e < 4; ++e)
    for (int i = 0; i < n; ++i)
      if (NearEqual(p[static_cast<std::size_t>(i)][axisOf[e]], extreme[e])) {
        if (first[e] < 0) first[e] = i;
        ++reached[e];
      }
  // The extreme reached by the fewest vertices wins; on a tie the earlier one in the order above
  // stays.
  int chosen = 0;
  for (int e = 1; e < 4; ++e)
    if (reached[e] < reached[chosen]) chosen = e;
  const int at = first[chosen] >= 0 ? first[chosen] : 0;
  const TVec3f& corner = p[static_cast<std::size_t>(at)];
  int before = NextDistinct(list, at, true);
  int after = NextDistinct(list, at, false);
  for (int step = 0; step < n && before >= 0 && after >= 0; ++step) {
    const TVec3f in = corner - p[static_cast<std::size_t>(before)];
    const TVec3f out = p[static_cast<std::size_t>(after)] - corner;
    // A positive value is a left turn. For the square (0,0), (1,0), (1,1), (0,1) each extreme is
    // reached twice, so the corner is (1,0), in is (1,0), out is (0,1) and the result is 1.
    const double cross = double(in[axisA]) * out[axisB] - double(in[axisB]) * out[axisA];
    if (cross > 0) return true;
    if (cross < 0) return false;
    // A zero turn means a straight run through the corner, so both neighbours move one distinct
    // point further out; the step limit ends the loop when all points are collinear.
    before = NextDistinct(list, before, true);
    after = NextDistinct(list, after, false);
  }
  return true;
}

void MakeCounterClockwise(TGLObjectList& list, int axisA, int axisB) {
  // Item 0 is not kept: the former last vertex becomes the first.
  if (!IsCounterClockwise(list, axisA, axisB)) ReverseList(list, false);
}

bool SegmentCrossesPolyline(std::span<const TVec3f> polyline, const TVec3f& a, const TVec3f& b,
                            float tolerance) {
  // With fewer than two points there is no edge and nothing blocks, so the first step of
  // OrderWithoutCrossing passes this test.
  for (std::size_t i = 1; i < polyline.size(); ++i)
    if (EdgeBlocks(a, b, polyline[i - 1], polyline[i], tolerance)) return true;
  return false;
}

bool SegmentCrossesPolyline(const TGLObjectList& list, const TVec3f& a, const TVec3f& b) {
  const std::vector<TVec3f> points = Positions(list);
  return SegmentCrossesPolyline(points, a, b, ViewTolerance());
}

bool OrderWithoutCrossing(TGLObjectList& list, long budget) {
  const int n = list.Count();
  if (n <= 2) return true;
  const std::vector<TVec3f> p = Positions(list);
  const float tolerance = ViewTolerance();
  // path holds list indices and built their positions; both grow and shrink together.
  std::vector<int> path{0};
  std::vector<TVec3f> built{p[0]};
  std::vector<bool> used(static_cast<std::size_t>(n), false);
  used[0] = true;
  // cursor[d]: the next candidate to try for position d of the path.
  std::vector<int> cursor(static_cast<std::size_t>(n) + 1, 1);
  long tests = 0;
  while (static_cast<int>(path.size()) < n) {
    const std::size_t depth = path.size();
    bool placed = false;
    for (int c = cursor[depth]; c < n; ++c) {
      if (used[static_cast<std::size_t>(c)]) continue;
      // Each candidate costs the number of points placed so far, charged before the test, so the
      // budget bounds the work and not just the number of tries.
      tests += static_cast<long>(built.size());
      if (tests > budget) return false;
      if (SegmentCrossesPolyline(built, built.back(), p[static_cast<std::size_t>(c)], tolerance)) continue;
      // Saved before going deeper, so that a later step back resumes with the next candidate
      // instead of repeating this one.
      cursor[depth] = c + 1;
      // The next position starts over from item 1, as item 0 is fixed. At the last point depth + 1
      // equals n, which is why cursor has n + 1 entries.
      cursor[depth + 1] = 1;
      used[static_cast<std::size_t>(c)] = true;
      path.push_back(c);
      built.push_back(p[static_cast<std::size_t>(c)]);
      placed = true;
      break;
    }
    if (placed) continue;
    if (depth == 1) return false;  // every first step failed: no order exists
    // Dead end: the last point is freed, and the next round continues at its position from the
    // saved cursor.
    used[static_cast<std::size_t>(path.back())] = false;
    path.pop_back();
    built.pop_back();
  }
  std::vector<TPickAbleObject*> items(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    items[static_cast<std::size_t>(i)] = list.Object(path[static_cast<std::size_t>(i)]);
  for (int i = 0; i < n; ++i) list.Put(i, items[static_cast<std::size_t>(i)]);
  return true;
}

}  // namespace homara
