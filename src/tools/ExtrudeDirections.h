// Where each vertex of a pushed or pulled face or swept line goes: one or two direction vectors
// per vertex (two at a bent corner, where the vertex splits), tapered by the extrude angle.
#pragma once

#include <vector>

#include "foundation/Vectors.h"

namespace homara {

class TLineGL;
class TMeshGL;

// A zero vector means "none".
struct TExtrudePair {
  TVec3f first{};
  TVec3f second{};
};

// One boundary line of a face source (or the line of a line source) with a pair per vertex.
struct TExtrudeRecord {
  TLineGL* line = nullptr;
  std::vector<TExtrudePair> pairs;
};

// Per boundary line of the face, in its line order. Directions follow the face's front; the taper
// (degrees, -90..90) leans them across their edges. The tolerance decides when a corner's two
// directions lie in one plane with its edges (and merge).
std::vector<TExtrudeRecord> FaceDirections(const TMeshGL& face, int taper, float tolerance);
// One direction per vertex of a line of kinds 13 to 16; a horizontal segment sweeps upwards.
TExtrudeRecord LineDirections(TLineGL& line, int taper);
// The directions of one pair as they produce new points: first, then second, skipping none.
std::vector<TVec3f> PairDirections(const TExtrudePair& pair);

}  // namespace homara
