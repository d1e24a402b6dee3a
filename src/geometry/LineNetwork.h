// Line comparison and the clean-up of a document's line network that welding builds on: lines
// stripped of repeated and doubling-back vertices, and lines that repeat or lie along another
// line dropped, each survivor remembering the line it was copied from.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scene/Collections.h"

namespace homara {

class TLineGL;
class TVertexGL;

// Same vertex, or (for a positive tolerance) positions coincident within it: vertices that
// welding has yet to merge still count as one.
bool SameVertex(const TVertexGL* a, const TVertexGL* b, float tolerance);

// How the segment sets of two lines relate; the values are the ones the design numbers.
enum class TLineMatch : int {
  FirstCovered = 0,   // every segment of the first lies on the second, which has more
  SecondCovered = 1,  // the other way round
  Same = 2,           // the same segments, in any order or direction
  Different = 3,
};

// Segments are consecutive vertex pairs, with the closing pair for a closed line of more than 2
// vertices; a segment matches one joining the same vertices in either direction. Lines with equal
// segment counts are Same only when each holds the other's segments.
TLineMatch CompareLines(std::span<TVertexGL* const> first, bool firstClosed,
                        std::span<TVertexGL* const> second, bool secondClosed, float tolerance = 0);
TLineMatch CompareLines(const TLineGL& first, const TLineGL& second, float tolerance = 0);

// A cleaned working copy of a document line. Copies never touch use counts: the source keeps
// its vertices as they were until the document applies the result.
struct TCleanLine {
  TLineGL* Source = nullptr;
  TObjectKind Kind = TObjectKind::OpenLine;  // the source's kind, or open when fewer than 3 vertices are left
  std::vector<TVertexGL*> Vertices;
  // Whether applying the copy would change its source.
  bool ChangesSource() const;
};

// Copies every line of kinds 13 to 16 in lines (container order), then from the last copy to the
// first removes each vertex that repeats its predecessor or successor or sits between two equal
// ones (a spur), dropping copies left with fewer than 2 vertices and opening those left with
// fewer than 3. Then from the last copy to the first, each is compared with every earlier one:
// of two with the same segments the one whose source has the higher use count stays (the earlier
// on a tie), and a copy whose segments all lie on another is dropped. Equality of vertices is
// SameVertex with the tolerance. Progress goes to the user interface's progress bar, 0-20 % for
// the first pass and 20-100 % for the second. Returns the survivors in container order.
std::vector<TCleanLine> CleanLineNetwork(const TGLObjectList& lines, float tolerance);

}  // namespace homara
