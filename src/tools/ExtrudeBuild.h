// Building an extrusion: new boundary lines at the moved vertices, the side faces between old and
// new boundaries, the moved (or copied) top face re-triangulated, a two-sided face closed into a
// solid. Also the points a preview draws.
#pragma once

#include <vector>

#include "tools/ExtrudeDirections.h"

namespace homara {

class TLinesGL;
class TMeshsGL;
class TPickAbleObject;
class TPointsGl;

// A face (kind 23) with one record per boundary line, or a line (13 to 16) with one record.
struct TExtrudeSource {
  TPickAbleObject* object = nullptr;
  std::vector<TExtrudeRecord> records;
};

struct TExtrudeScene {
  TPointsGl& points;
  TLinesGL& lines;
  TMeshsGL& meshes;
};

// Extrudes every source by the height (metres along its directions). Faces and closed lines get
// one side face per boundary edge, open lines one strip. False, with the document untouched, when
// the height is not finite or no height at all (its tops would lie near the bottoms, within the
// tolerance), or no source yields a new point.
bool BuildExtrusion(TExtrudeScene scene, const std::vector<TExtrudeSource>& sources, float height,
                    float tolerance);

// The new points of each vertex of a record (a vertex with no direction stays where it is).
std::vector<std::vector<TVec3f>> MovedPoints(const TExtrudeRecord& record, float height);

}  // namespace homara
