// What the work manager and the tools need of the tracer and the snap candidates. The tracer
// attaches it to the document when it exists; until then tools run without snapping.
#pragma once

#include <optional>

#include "foundation/Vectors.h"

namespace homara {

class TEditAbleObject;

namespace tracer {
// Notices to the current tool (TDocumentTool::TracerChanged).
inline constexpr int ChangeReferenceMoved = 0;
inline constexpr int ChangeReferenceSet = 1;  // set or cleared
inline constexpr int ChangeOrtho = 2;
inline constexpr int ChangeProperty = 3;
inline constexpr int ChangePlane = 4;
inline constexpr int ChangePoint = 5;  // moved, or validity changed
inline constexpr int ChangeAxis = 6;
// Questions to the current tool (TDocumentTool::TracerQuery).
inline constexpr int QueryChosenPoint = 3;
inline constexpr int QueryLastPoint = 4;
inline constexpr int QueryConstraintPlane = 6;
inline constexpr int QueryPointCount = 7;
}  // namespace tracer

class TTracerLink {
 public:
  virtual ~TTracerLink() = default;
  // The tracer's own properties (1 plane, 2 direction or angle, 3 distance), which drawing and
  // modify tools show as theirs.
  virtual TEditAbleObject& Properties() = 0;
  // Finds the snap candidate at the pointer and moves the tracer's point there.
  virtual void Track(int x, int y) = 0;
  virtual TVec3f Point() const = 0;
  // The 3D cursor at a point given otherwise than by the pointer (a typed point): valid, not
  // snapped; direction and distance from the reference follow unless locked.
  virtual void SetPoint(const TVec3f& point) = 0;
  virtual void InvalidatePoint() = 0;
  virtual std::optional<TVec3f> Reference() const = 0;
  virtual void SetReference(const TVec3f& point) = 0;
  virtual void ClearReference() = 0;
  // The current direction (locked or inferred); zero when there is none.
  virtual TVec3f Direction() const = 0;
  virtual void UnhighlightCandidates() = 0;
  virtual void DiscardCandidates() = 0;
  // An axis or a locked plane constrains the operation (directional rather than uniform scale).
  virtual bool HasAxisOrLockedPlane() const = 0;
  virtual bool PlaneLocked() const = 0;
  // The working plane (a, b, c, d) and the tracer's point on it.
  virtual void AdoptPlane(const TVec4f& plane, const TVec3f& point) = 0;
  // Back to the tool-independent orthogonal setting.
  virtual void RestoreOrthogonal() = 0;

  // ---- What the drawing tools need besides ----
  // Point() holds a usable 3D cursor.
  virtual bool Valid() const = 0;
  // The working plane (a, b, c, d) with its unit normal, and its two in-plane axes.
  virtual TVec4f Plane() const = 0;
  virtual TVec3f Axis1() const = 0;
  virtual TVec3f Axis2() const = 0;
  // Orthogonal (axis) inference for the current gesture.
  virtual bool Ortho() const = 0;
  virtual void SetOrtho(bool ortho) = 0;
  // Stops acquiring a point by resting on it (and drops alignment tracking).
  virtual void ResetDwell() = 0;
  // The tool's Cancel: when the tool's last point differs from the reference, the reference
  // becomes that point and the result is true.
  virtual bool ResetReferenceToTool() = 0;
  // Like Track, but only face points snap (the freehand tool).
  virtual void TrackFaceOnly(int x, int y) = 0;
  // The track line and the snap markers, drawn over the scene by the document's overlay pass:
  // the track line under the tool's rubber bands, the markers over them.
  virtual void DrawTrackLine() const = 0;
  virtual void DrawMarkers() = 0;
  void DrawOverlay() {
    DrawTrackLine();
    DrawMarkers();
  }

  // ---- What the transform tools need besides (a tracer without them answers none) ----
  // The axis of the current inference: 0 none, 1 the plane's first axis, 2 its second, 3 the
  // normal, 4 an alignment point.
  virtual int CurrentAxis() const { return 0; }
  // Puts another working plane in force (the rotate tool's turning plane while it tracks; the
  // caller puts the old one back).
  virtual void SetWorkingPlane(const TVec4f& /*plane*/) {}
  // While set, perpendicular feet use the last reference even when the tracer reports none.
  virtual void SetKeepReference(bool /*keep*/) {}
  // The plane of the face the newest snap candidate lies on, when it lies on one.
  virtual std::optional<TVec4f> SnappedFacePlane() const { return std::nullopt; }
  // The snap candidate at the pointer, without moving the tracer's point.
  virtual std::optional<TVec3f> SnapAt(int /*x*/, int /*y*/) { return std::nullopt; }
};

}  // namespace homara
