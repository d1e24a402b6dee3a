// What every triangulation and boolean step first learns about a polygon: whether it is planar
// and in which plane, the coordinate pair it is projected onto, its winding there, and which of
// its corners turn with that winding.
#pragma once

#include <span>
#include <vector>

#include "foundation/Vectors.h"
#include "geometry/GeometryConstants.h"
#include "geometry/Topology.h"

namespace homara {

// The plane (a, b, c, d), a x + b y + c z + d = 0 with a unit normal, of a polygon whose every
// corner lies within kPlanarToleranceFactor x tolerance of it. The normal is that of the largest
// cross product of the two edges at a corner, the plane passes through that corner, and then
// every corner is tested against it. An empty polygon is planar; collinear points give the
// all-zero plane, which holds every point.
bool FitPlane(std::span<const TVec3f> points, float tolerance, TVec4f& plane);
bool FitPlane(const TPolygonGL& polygon, float tolerance, TVec4f& plane);

// The coordinate pair (0 x, 1 y, 2 z) to project onto for a plane normal: (y, z) when |x| is
// strictly the largest component, else (x, y) when |y| < |z|, else (z, x).
void ChooseAxes(const TVec3f& normal, int& first, int& second);

// The signed area of the triangle a, b, c in the polygon's projection (SignedArea of
// foundation/Predicates.h on its axes) when it has one, planar or projectable; otherwise the
// unsigned 3D area, for there is no plane to give a sign.
double SignedArea2D(const TPolygonGL& polygon, const TVec3f& a, const TVec3f& b, const TVec3f& c);

// Counter-clockwise on axes (u, v), decided at an extreme corner (see IsCounterClockwise).
bool PolygonWinding(const TGLObjectList& vertices, int u, int v);
bool PolygonWinding(const TPolygonGL& polygon);

// Fits the plane. A planar polygon gets the Planar flag, its axes and its winding flag; any
// other only loses the Planar flag (an earlier projection stays). Returns the planarity.
bool AnalysePolygon(TPolygonGL& polygon, float tolerance);

// The spike test of one corner: three projected corners r, q, p fold at q when they lie within
// tolerance of one line and both edges leave q the same way.
bool FoldsAt(const TVec3f& r, const TVec3f& q, const TVec3f& p, int u, int v, float tolerance);

// Whether the outline, projected on axes (u, v), stays an outline: no corner folds (FoldsAt),
// and the projection neither crosses nor overlaps itself, corners meeting only where they meet
// in space. Three corners or fewer never fold. The winding is not needed and kept for callers.
bool ProjectsWithoutFolding(std::span<const TVec3f> points, bool counterClockwise, int u, int v,
                            float tolerance);

// For a polygon whose axes are still unset: the first of the pairs (x, y), (y, z), (z, x) that
// projects without folding becomes its axes, with its winding, and the Projectable flag is set;
// when none does the flag is cleared. Returns the flag.
bool FindProjection(TPolygonGL& polygon, float tolerance);

// Every corner's convex bit in its scratch state: the turn there agrees with the winding.
void MarkConvex(TPolygonGL& polygon);
// The same for one corner of the polygon.
void MarkConvexAt(TPolygonGL& polygon, int index);

// The positions of the polygon's corners.
std::vector<TVec3f> PolygonPositions(const TPolygonGL& polygon);

}  // namespace homara
