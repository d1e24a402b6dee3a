// What the work manager and the tools need of the tracer and the snap candidates. The tracer
// attaches it to the document when it exists; until then tools run without snapping.
#pragma once

#include <optional>

#include "foundation/Vectors.h"

namespace homara {

class TEditAbleObject;

class TTracerLink {
 public:
  virtual ~TTracerLink() = default;
  // The tracer's own properties (1 plane, 2 direction or angle, 3 distance), which drawing and
  // modify tools show as theirs.
  virtual TEditAbleObject& Properties() = 0;
  // Finds the snap candidate at the pointer and moves the tracer's point there.
  virtual void Track(int x, int y) = 0;
  virtual TVec3f Point() const = 0;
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
};

}  // namespace homara
