// TBaseTesser: the triangles of a face from its boundary (an outer closed line, closed lines for
// holes, and constraint segments that must become triangle edges), over the input vertices only.
// Planar faces and faces that project onto a coordinate plane without folding are cut along
// diagonals checked in that projection; other bent faces by a 3D rule of edge directions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geometry/Topology.h"
#include "scene/Collections.h"

namespace homara {

class TVertexGL;

// The shortest candidate diagonals a polygon keeps.
inline constexpr int kMaxCandidates = 20000;
// Larger polygons take their candidates from windows of this many corners: the largest n with
// n (n - 3) / 2 <= kMaxCandidates, so that a window's diagonals fit the cap.
inline constexpr int kCandidateWindow = 201;
// The fatal code of a failure inside the triangulation.
inline constexpr std::uint8_t kTesserFatalCode = 2;
// Work (corners visited) one search for an ear-like diagonal may spend before the bounded
// candidate lists take over.
inline constexpr long kDiagonalSearchBudget = 2'000'000;

// Keeps the kMaxCandidates shortest segments of a list that holds candidates only (non-negative
// keys): appends below the cap, sorts at the cap, then inserts a shorter one in order and lets the
// longest go.
void AddCandidate(TSegmentList& list, TVertexGL* a, TVertexGL* b);

// The same selection for many offers at once: keeps the kMaxCandidates shortest in amortised
// linear time, then hands them over as candidate segments, longest first.
class TCandidateCollector {
 public:
  void Offer(TVertexGL* a, TVertexGL* b);
  // Appends the kept segments to the list (sorted when they are the only items) and empties.
  void MoveInto(TSegmentList& list);

 private:
  struct TOffer {
    std::int32_t Key;
    TVertexGL* A;
    TVertexGL* B;
  };
  void Trim();
  std::vector<TOffer> offers_;
};

// The 3D rule for a diagonal of a polygon that has no usable projection, from the unit
// directions at its ends: a1 and a0 from vi to its successor and predecessor, b0 and b1 from vj
// to its predecessor and successor. False when any of them is zero.
bool ValidBy3DRule(const TVec3f& a1, const TVec3f& a0, const TVec3f& b0, const TVec3f& b1);

class TBaseTesser {
 public:
  TBaseTesser();
  ~TBaseTesser();
  TBaseTesser(const TBaseTesser&) = delete;
  TBaseTesser& operator=(const TBaseTesser&) = delete;

  // The caller's closed lines (TLineGL), not owned: the first is the outer boundary, the others
  // are holes. Items that are not lines are passed over.
  void SetContours(const TGLObjectList* contours) { contours_ = contours; }
  // Each pair (vertices[2k], vertices[2k + 1]) of two distinct scene vertices becomes a
  // constraint segment; an odd last element is ignored.
  void AddConstraints(std::span<TVertexGL* const> vertices);

  // Replaces the triangles with those of the contours. Any failure is reported as fatal error
  // kTesserFatalCode, once; the triangles then hold what was made before it.
  void Execute();

  // The result: three vertices per triangle, smallest triangle first.
  const TPolygonGL& Triangles() const { return triangles_; }
  int TriangleCount() const { return triangles_.Count() / 3; }
  // After Execute: the constraints that became triangle or outline edges, keys 0. Constraints
  // that could not be used are gone.
  TSegmentList& Constraints() { return constraints_; }
  // Holes that no bridge could join to the outer boundary in the last run; they were left out.
  int UnjoinedHoles() const { return unjoinedHoles_; }

  // Progress in percent while Execute runs (10 to 100), if set.
  std::function<void(int)> OnProgress;

 private:
  struct TPartDeleter {
    const TBaseTesser* tesser = nullptr;
    void operator()(TPolygonGL* polygon) const;
  };
  // A working polygon. Its segment list may share the tesser's constraints, which it lets go
  // of, without freeing them, before it is freed.
  using TPart = std::unique_ptr<TPolygonGL, TPartDeleter>;

  TPart NewPart() const;
  bool IsConstraint(const TSegmentGL* segment) const { return constraintSet_.contains(segment); }
  // Frees the segment unless it is one of the constraints, which stay with the tesser.
  void Discard(TSegmentGL* segment) const;
  void ReleaseShared(TPolygonGL& polygon) const;

  void Run();
  TPart BuildWorkingPolygon();
  std::vector<TVertexGL*> ContourVertices(int contour) const;
  void MakeProxies(TPolygonGL& polygon);
  void Number(TPolygonGL& polygon) const;
  void JoinContours(std::vector<TPart>& contours);
  void RecordContourPairs(const TSegmentList& candidates,
                          const std::unordered_map<const TVertexGL*, int>& contourOf);
  bool BridgeClear(const std::vector<TPart>& contours, const std::vector<bool>& joined,
                   const TPolygonGL& outer, const TSegmentGL& bridge) const;
  bool Splice(TPolygonGL& outer, TPolygonGL& hole, TVertexGL* outerEnd, TVertexGL* holeEnd);

  void SplitPolygon(TPolygonGL& polygon);
  bool FindDiagonal(TPolygonGL& polygon, int& i, int& j);
  bool SplitAtRepeat(const TPolygonGL& polygon, int& i, int& j) const;
  bool ScanSegments(TPolygonGL& polygon, int& i, int& j);
  bool SegmentUsable(const TPolygonGL& polygon, const TSegmentGL& segment, int& i, int& j) const;
  bool DiagonalValid(const TPolygonGL& polygon, int i, int j) const;
  bool CrossesBoundary(const TPolygonGL& polygon, const TVertexGL& a, const TVertexGL& b) const;
  TPart SplitAlong(TPolygonGL& polygon, int i, int j);
  void Reanalyse(TPolygonGL& polygon);
  void GenerateCandidates(TPolygonGL& polygon);
  void Fan(TPolygonGL& polygon);
  void Emit(TVertexGL* a, TVertexGL* b, TVertexGL* c);
  bool PairRecorded(int first, int second) const;
  bool Related(const TVertexGL* x, const TVertexGL* y) const;

  void MapProxies();
  void FinishTriangles();
  void FinishConstraints();

  TPolygonGL triangles_;
  TSegmentList constraints_;
  const TGLObjectList* contours_ = nullptr;
  TProxyTable proxies_;
  std::unordered_set<const TSegmentGL*> constraintSet_;
  // Pairs of holes whose bridges would cut a constraint off (with more than 3 contours).
  std::set<std::pair<int, int>> contourPairs_;
  std::vector<TVertexGL*> touchProxies_;  // stand-ins where an outline passes a vertex again
  std::vector<TVertexGL*> touched_;       // every input vertex, whose scratch slot is cleared at the end
  int expectedTriangles_ = 0;
  int unjoinedHoles_ = 0;
};

}  // namespace homara
