// Cutting a triangulated face into regions along lines drawn on it, and turning a region's
// outline, which walks each edge between the outer boundary and a hole there and back, into
// separate contours. Both work on vertex identities only.
#pragma once

#include "geometry/Topology.h"
#include "scene/Collections.h"

namespace homara {

// triangles holds three vertices per triangle (a trailing incomplete triple is ignored); cuts are
// the segments the regions may not grow across, in either direction. Replaces the contents of
// regionTriangles and outlines with one polygon per region, in parallel: the region's triangles
// (three vertices each) and its outline loop, which runs the way the triangles wind. Triangles
// with a repeated corner cover nothing and are left out, as is the second copy of a triangle.
// Returns the number of regions; the face is split when it is more than one.
int SplitByLines(const TGLObjectList& triangles, const TSegmentList& cuts, TPolygonList& regionTriangles,
                 TPolygonList& outlines);

// Replaces the contents of contours with the loops of a region outline: the outer contour first
// (the one enclosing the largest area), then the holes. Spurs (a vertex reached and left along
// the same edge) and loops of fewer than 3 vertices enclose nothing and are dropped. Returns
// the number of contours.
int ExtractContours(const TGLObjectList& outline, TPolygonList& contours);

}  // namespace homara
