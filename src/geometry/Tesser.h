// TBaseTesser: the triangles of a face from its boundary (an outer closed line, closed lines for
// holes, and constraint segments that must become triangle edges), over the input vertices only.
// Planar faces, and bent ones that a coordinate plane shows without folding, are cut by ear
// clipping in that projection; other bent faces by a 3D rule of edge directions.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "geometry/BentTriangulator.h"
#include "geometry/CandidateList.h"
#include "geometry/GeometryConstants.h"
#include "geometry/Topology.h"
#include "scene/Collections.h"

namespace homara {

class TOutlineNet;
class TVertexGL;

// What a run could not keep as given. The face is as drawn only when all is clear; the caller
// decides whether a face with a part left out is still worth keeping.
struct TTesserReport {
  bool Refused = false;        // no triangles: fewer than 3 corners, no area, or it crosses itself
  bool CrossesItself = false;  // (refused) the outline crosses or overlaps itself in its plane
  int HolesLeftOut = 0;        // holes outside the face, across it or another hole, or unbridged
  int ConstraintsDropped = 0;  // across another constraint or an outline, or not on the face
  bool RuleFallback = false;   // a bent face where the 3D rule found no diagonal somewhere
  bool Incomplete = false;     // a part of the face could not be covered
  bool Failed = false;         // an error inside (fatal code kTesserFatalCode)
  bool Bent = false;           // no plane shows it: cut by the 3D rule (not a shortfall)
  bool Succeeded() const {
    return !Refused && HolesLeftOut == 0 && ConstraintsDropped == 0 && !RuleFallback && !Incomplete &&
           !Failed;
  }
};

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

  // Replaces the triangles with those of the contours; tolerance is the length within which
  // corners count as in one plane (the view tolerance). True when the face was triangulated as
  // given; otherwise Report() says what was left out, and each kind of shortfall is written to
  // the run log once (OnDiagnostic). A failure inside is reported as fatal error
  // kTesserFatalCode, once; the triangles then hold what was made before it.
  bool Execute(float tolerance);

  // The result: three vertices per triangle, smallest triangle first, each turning as the outer
  // boundary does.
  const TPolygonGL& Triangles() const { return triangles_; }
  int TriangleCount() const { return triangles_.Count() / 3; }
  // After Execute: the constraints that became triangle or outline edges, keys 0. Constraints
  // that could not be used are gone.
  TSegmentList& Constraints() { return constraints_; }
  const TTesserReport& Report() const { return report_; }
  int UnjoinedHoles() const { return report_.HolesLeftOut; }

  // Progress in percent while Execute runs (10 to 100), if set.
  std::function<void(int)> OnProgress;
  // Receives the run-log sub-code (tesslog) of each shortfall; by default the run log.
  std::function<void(std::uint8_t)> OnDiagnostic;

 private:
  struct TWork;
  void Run(float tolerance, TWork& work);
  bool CollectRings(TWork& work);
  void Triangulate(float tolerance, TWork& work);
  void Finish(TOutlineNet& net, float tolerance, TWork& work);
  void Emit(TWork& work);
  void FinishConstraints(const TWork& work);
  void Diagnose();

  TPolygonGL triangles_;
  TSegmentList constraints_;
  const TGLObjectList* contours_ = nullptr;
  TTesserReport report_;
};

}  // namespace homara
