// Operations on ordered lists of vertices (a line's vertices, a polygon's corners): rotation,
// reversal, removal of coincident points, winding, and ordering points into a polyline that does
// not cross itself.
#pragma once

#include <span>

#include "foundation/Vectors.h"
#include "scene/Collections.h"
#include "scene/SceneConstants.h"

namespace homara {

// For 0 < k < count, item k becomes item 0 and the cyclic order is kept; other k do nothing.
void RotateToFirst(TGLObjectList& list, int k);
// Reverses the order; with keepFirst item 0 stays in place (a closed polygon keeps its start and
// changes direction).
void ReverseList(TGLObjectList& list, bool keepFirst);
// Walking from the last item down, removes an item when an earlier one has exactly the same
// coordinates on every selected axis. Items that are not vertices are left alone.
void RemoveCoincident(TGLObjectList& list, bool byX, bool byY, bool byZ);
// From index, steps cyclically forward (or backward) to the first vertex whose position differs
// from the one at index; -1 when there is none or index is out of range.
int NextDistinct(const TGLObjectList& list, int index, bool backwards);

// Winding in the plane of two coordinate axes (0 x, 1 y, 2 z), decided at an extreme vertex.
// A list whose points are all collinear or fewer than 3 counts as counter-clockwise.
bool IsCounterClockwise(const TGLObjectList& list, int axisA, int axisB);
// Reverses the whole list when it runs clockwise.
void MakeCounterClockwise(TGLObjectList& list, int axisA, int axisB);

// The segment a-b crosses an edge of the open polyline (item i-1 to item i), within
// ViewTolerance. Where a or b coincides with an end of an edge, that edge counts only when the
// segment's other end lies on it or its other end lies on the segment (they overlap).
bool SegmentCrossesPolyline(const TGLObjectList& list, const TVec3f& a, const TVec3f& b);
bool SegmentCrossesPolyline(std::span<const TVec3f> polyline, const TVec3f& a, const TVec3f& b,
                            float tolerance);

// Keeps item 0 and reorders the rest so that the polyline through them never crosses itself
// (depth-first search trying the remaining points in list order). False when no order exists or
// when the search used up its budget of segment tests; the list is then as it was.
bool OrderWithoutCrossing(TGLObjectList& list, long budget = kOrderWithoutCrossingBudget);

}  // namespace homara
