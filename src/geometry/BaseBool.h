// TBaseBool: union, difference, intersection and cut of two outlines drawn in the scene. The
// result is a list of closed loops over the operands' vertices and new crossing vertices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Vectors.h"
#include "geometry/Topology.h"

namespace homara {

class TLineGL;
class TVertexGL;

// The operations in the order of the tools' choices.
namespace boolop {
inline constexpr int None = 0;
inline constexpr int Union = 1;
inline constexpr int Difference = 2;  // A minus B
inline constexpr int Intersection = 3;
inline constexpr int Cut = 4;  // A split by B, which may be an open line
inline constexpr int Count = 5;
}  // namespace boolop

// Polygon flags of the operands beside those of Topology.h.
namespace polyflag {
inline constexpr std::uint16_t OpenOperand = 0x400;       // B is an open cutting line
inline constexpr std::uint16_t ReferenceOutside = 0x800;  // the reference vertex lies outside the other
}  // namespace polyflag

// Why an operation answered false; nothing of the operands' vertices has changed then.
enum class TBoolFailure : std::uint8_t {
  None,
  NoOperation,      // operation 0
  TooFewVertices,   // fewer than 3 corners (a cut line fewer than 2)
  NotCoplanar,      // the operands do not lie in one plane, or A encloses no area
  CrossesItself,    // an operand crosses, touches or runs back over itself
  TooFewCrossings,  // the outlines meet in fewer than two places
  Inconsistent,     // the sides of the pieces do not add up (a numerical dead end)
  LoopNotClosed,    // a piece found no continuation: no part of the result may go missing
  EmptyResult,      // nothing is left (intersection of outlines that only touch, ...)
  Internal,         // an error inside
};

// Where a point lies against a polygon projected on axes (u, v); coordinates within half the
// tolerance count as equal.
namespace pip {
inline constexpr int Inside = 0;
inline constexpr int Outside = 1;
inline constexpr int OnEdge = 2;
inline constexpr int AtVertex = 3;
}  // namespace pip
int PointInPolygon(const std::vector<TVec3f>& polygon, const TVec3f& point, int u, int v, float tolerance);

// The sector tests at a vertex V of A, on 2D directions from V in the operands' projection: a
// direction lies inside A's sector when it points into A's interior, A being counter-clockwise
// with `prev` and `next` its neighbours. SectorsCross: B's two directions lie on different sides.
// RunSectorsCross: a stretch both outlines share from F to L, with B's directions off the stretch
// at F and at L: they lie on different sides, so B passes through A along the stretch. Both are
// decided by exact orientation of the single-precision positions.
struct TPoint2 {
  float u = 0, v = 0;
};
bool InsideSector(const TPoint2& vertex, const TPoint2& prev, const TPoint2& next, const TPoint2& x);
bool SectorsCross(const TPoint2& vertex, const TPoint2& prevA, const TPoint2& nextA, const TPoint2& prevB,
                  const TPoint2& nextB);
bool RunSectorsCross(const TPoint2& f, const TPoint2& beforeF, const TPoint2& afterF, const TPoint2& offF,
                     const TPoint2& l, const TPoint2& beforeL, const TPoint2& afterL, const TPoint2& offL);

class TBaseBool {
 public:
  explicit TBaseBool(int operation = boolop::None);
  // Clears the operands' scratch state and frees the created vertices nobody took.
  ~TBaseBool();
  TBaseBool(const TBaseBool&) = delete;
  TBaseBool& operator=(const TBaseBool&) = delete;

  void SetOperation(int operation);
  int Operation() const { return operation_; }

  // A closed line's vertices (an open line is ignored); the operand's flags cleared.
  void SetOperandA(const TLineGL& line);
  // A closed line's vertices; an open line only when the operation is cut (OpenOperand).
  void SetOperandB(const TLineGL& line);
  const TPolygonGL& OperandA() const { return a_; }
  const TPolygonGL& OperandB() const { return b_; }

  // Whether the operands meet in at least two places (feedback while a tool hovers). Nothing of
  // the operands changes and no vertex is left behind.
  bool Intersects(float tolerance);

  // Runs the operation; `tolerance` is the length within which positions count as one (the view
  // tolerance). True when a result was produced: Result() holds the loops, each turning as A
  // turns. False leaves the operands as they were given and the result empty (Failure() says
  // why); an error inside is caught and answered false, never a shutdown. Afterwards the caller
  // takes what it needs, then calls ResetOperands and FreeUnusedVertices.
  bool Execute(float tolerance);

  TPolygonList& Result() { return result_; }
  TBoolFailure Failure() const { return failure_; }
  // The crossing vertices this run made (in no container until a line of the document takes them).
  const std::vector<TVertexGL*>& CreatedVertices() const { return created_; }

  // Operands and result emptied, every operand vertex's scratch state cleared.
  void ResetOperands();
  // Frees the created vertices that no container holds and no line uses; the others now belong to
  // the document. The result must not be used afterwards.
  void FreeUnusedVertices();

  // Receives the run-log sub-code of a failure inside; by default the run log.
  std::function<void(std::uint8_t)> OnDiagnostic;

  // The state of one run (BaseBoolWork.h), shared by the files of the steps.
  struct TWork;

 private:
  bool Run(float tolerance, TWork& work, bool intersectOnly);
  bool Prepare(TWork& work);
  bool InsertIntersections(TWork& work);
  void MarkOverlaps(TWork& work);
  void SplitIntoChains(TWork& work, bool operandA);
  void MatchSharedChains(TWork& work);
  bool ClassifyChainStarts(TWork& work);
  void SelectChains(TWork& work);
  bool AssembleLoops(TWork& work);
  void Fail(TBoolFailure failure) { failure_ = failure; }

  int operation_ = boolop::None;
  TPolygonGL a_;
  TPolygonGL b_;
  TPolygonList result_;
  std::vector<TVertexGL*> created_;
  TBoolFailure failure_ = TBoolFailure::None;
};

}  // namespace homara
