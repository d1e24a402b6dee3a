// TBaseTracer: the 3D cursor. Turns the pointer into one point, taken from the snap candidate at
// the pointer or else from the working plane, under the user's constraints: a locked plane,
// direction (or angle) and distance, orthogonal axis inference from the reference point, and
// alignment tracking. Its three properties ("平面", "方向"/"角度", "距离") show in the option bar
// of the drawing and modify tools.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "editing/AssistantCoords.h"
#include "editing/DocumentTool.h"
#include "editing/TracerLink.h"
#include "render/CameraGL.h"
#include "scene/EditAbleObject.h"

namespace homara {

class ITimer;
class TRootGL;

namespace tracer {
// Axis of the current inference.
enum TAxis : std::uint8_t { AxisNone = 0, AxisFirst = 1, AxisSecond = 2, AxisNormal = 3, AxisAlignment = 4 };
// Resting this long on a point acquires it.
inline constexpr int kDwellMs = 300;
// Axis lines reach this far either side of the reference point before clipping to the screen.
inline constexpr float kAxisReach = 65536.0f;
// The screen x of an alignment point not computed (or not on screen).
inline constexpr float kNoAlignment = 3.4e38f;
// A distance lock switched on without a distance: 1 mm.
inline constexpr float kDefaultLockedDistance = 0.001f;
// Property indices.
inline constexpr int PropertyPlane = 1;
inline constexpr int PropertyDirection = 2;
inline constexpr int PropertyDistance = 3;
}  // namespace tracer

class TBaseTracer : public TEditAbleObject, public TTracerLink {
 public:
  // Working plane z = 0; snapping off; no reference.
  explicit TBaseTracer(TRootGL& root);
  ~TBaseTracer() override;

  // The snap candidates, owned here.
  TAssistantCoords& Assistant() { return *assistant_; }

  // ---- The design's operations ----
  // The tools' default MouseMove: the snap candidate at the pointer, then UpdatePoint.
  void TrackPointer(int x, int y);
  // Point from the pointer under the constraints.
  void UpdatePoint(int x, int y);
  void SetPlane(const TVec4f& plane);
  void SetDirection(const TVec3f& direction);
  void SetAngle(int degrees);
  void SetDistance(float metres);
  void SetPlaneLocked(bool locked);
  void SetDirectionLocked(bool locked);
  // Locking while the distance is not positive makes it 1 mm.
  void SetDistanceLocked(bool locked);
  // ASnap (F3): snapping on or off; off discards the candidates.
  void ToggleSnap();
  // Aorth (F8): flips the process-wide orthogonal setting and this tracer's.
  void ToggleOrtho();
  // The camera moved: candidates, axis segments and alignment points take their new screen
  // places.
  void Reproject();
  // After every idle repaint: the axis segments and alignment points on screen again.
  void RefreshTracking();
  // The preset views: unless locked, the plane through the camera's target facing the viewer.
  void FacePlaneToView();

  // ---- State ----
  bool Snapped() const { return snapped_; }
  bool Tracking() const { return tracking_; }
  std::uint8_t Axis() const { return axis_; }
  bool DirectionLocked() const { return directionLocked_; }
  int Angle() const { return angle_; }
  bool DistanceLocked() const { return distanceLocked_; }
  float Distance() const { return distance_; }
  bool HasReference() const { return hasReference_; }
  // The reference point last set, kept after it is cleared (perpendicular feet while a
  // transform tool drags).
  std::optional<TVec3f> LastReference() const { return lastReference_; }
  bool Armed() const { return armed_; }
  TVec3f Candidate() const { return candidate_; }
  const std::array<TScreenSegment, 3>& AxisSegments() const { return axisSegments_; }
  // Recomputes the three axis segments through the reference point.
  void ComputeAxisSegments();
  // The six corners between the reference and the tool's last point, and their screen places.
  const std::array<std::array<float, 2>, 6>& AlignmentScreen() const { return alignmentScreen_; }

  // ---- TTracerLink ----
  TEditAbleObject& Properties() override { return *this; }
  void Track(int x, int y) override { TrackPointer(x, y); }
  TVec3f Point() const override { return point_; }
  void SetPoint(const TVec3f& point) override;
  void InvalidatePoint() override;
  std::optional<TVec3f> Reference() const override;
  void SetReference(const TVec3f& point) override;
  void ClearReference() override;
  TVec3f Direction() const override { return direction_; }
  void UnhighlightCandidates() override { assistant_->Unhighlight(); }
  void DiscardCandidates() override { assistant_->ClearCandidates(); }
  bool HasAxisOrLockedPlane() const override;
  bool PlaneLocked() const override { return planeLocked_; }
  void AdoptPlane(const TVec4f& plane, const TVec3f& point) override;
  void RestoreOrthogonal() override;
  bool Valid() const override { return valid_; }
  TVec4f Plane() const override { return plane_; }
  TVec3f Axis1() const override { return axis1_; }
  TVec3f Axis2() const override { return axis2_; }
  bool Ortho() const override { return ortho_; }
  void SetOrtho(bool ortho) override;
  void ResetDwell() override;
  bool ResetReferenceToTool() override;
  void TrackFaceOnly(int x, int y) override;
  // From Reference to Point in the colour of the current axis (scene matrices in force).
  void DrawTrackLine() const override;
  void DrawMarkers() override;
  int CurrentAxis() const override { return axis_; }
  void SetWorkingPlane(const TVec4f& plane) override { SetPlane(plane); }
  void SetKeepReference(bool keep) override { assistant_->KeepReference = keep; }
  std::optional<TVec4f> SnappedFacePlane() const override;
  std::optional<TVec3f> SnapAt(int x, int y) override;

  // ---- Property protocol: 1 "平面", 2 "方向" or "角度" (plane locked), 3 "距离" ----
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  int PropertyCount() override { return 3; }
  // The next property read returns nothing.
  void SkipNextRead() { skipRead_ = true; }

 private:
  void Track(int x, int y, bool faceOnly);
  void Notify(int code);
  bool Query(int code, TDocumentTool::TTracerAnswer& answer);
  TVec3f Normal() const { return {plane_.x, plane_.y, plane_.z}; }
  // Point from the pointer's ray on the plane, with the fallback plane facing the viewer.
  bool CastOntoPlane(int x, int y);
  void UpdateSnapped(int x, int y);
  void UpdateDirectionLocked(int x, int y);
  void UpdateOrthogonal(int x, int y);
  void UpdateFree(int x, int y);
  bool SnapToAlignment(int x, int y);
  void ChooseAxis(int x, int y);
  void SetAxis(std::uint8_t axis);
  void StoreDirection(const TVec3f& direction);
  void PlaneChanged();
  void MovePlaneTo(const TVec3f& p);
  void DwellOn(const TVec3f& p);
  void StopDwelling();
  void OnDwellTimer();
  void ComputeAlignment();
  void ProjectAlignment();
  void SetReferenceFromTool();

  TRootGL& root_;
  std::unique_ptr<TAssistantCoords> assistant_;
  // Fields in the order of the design.
  std::unique_ptr<ITimer> dwellTimer_;
  bool skipRead_ = false;
  bool ortho_ = false;
  bool snapped_ = false;
  bool tracking_ = false;
  std::uint8_t axis_ = tracer::AxisNone;
  bool valid_ = false;
  TVec3f point_{};
  bool planeLocked_ = false;
  TVec4f plane_{0, 0, 1, 0};
  bool directionLocked_ = false;
  TVec3f direction_{};
  // The direction follows the angle (the lock came through "角度").
  bool angleSync_ = false;
  int angle_ = 0;
  bool distanceLocked_ = false;
  float distance_ = 0;
  bool hasReference_ = false;
  TVec3f reference_{};
  bool armed_ = false;
  TVec3f candidate_{};
  TVec3f axis1_{1, 0, 0};
  TVec3f axis2_{0, 1, 0};
  std::array<TVec3f, 2> planeHistory_{};
  std::array<TScreenSegment, 3> axisSegments_{};
  std::array<std::array<float, 2>, 6> alignmentScreen_{};
  // Bookkeeping beyond the design's fields.
  int planeHistoryCount_ = 0;  // how many of planeHistory_ were really placed
  std::optional<TVec3f> dwellPoint_;
  std::optional<TVec3f> lastReference_;
};

// The document's tracer: working plane z = 0.
std::unique_ptr<TBaseTracer> CreateTracer(TRootGL& root);

}  // namespace homara
