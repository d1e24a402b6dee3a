// TBaseTracer: following the pointer (TrackPointer, UpdatePoint and their branches), acquiring a
// point by resting on it, and the working plane with its axes.
#include "editing/Tracer.h"

#include <algorithm>
#include <cmath>

#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/TracerMath.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Platform.h"
#include "foundation/Tolerance.h"
#include "render/CameraMath.h"

namespace homara {
namespace {

// Squared, so that SnapToAlignment can compare squared pixel distances without a root.
constexpr int kCaptureSquared = snap::kCaptureRadius * snap::kCaptureRadius;

// from + direction x distance, worked out in double so that a locked distance comes out as typed.
TVec3f Along(const TVec3f& from, const TVec3f& direction, double distance) {
  using camera_math::ToD;
  using camera_math::ToF;
  return ToF(ToD(from) + ToD(direction) * distance);
}

float DistanceBetween(const TVec3f& a, const TVec3f& b) {
  return static_cast<float>(camera_math::Length(camera_math::ToD(a) - camera_math::ToD(b)));
}

// The two points can coincide, which is why callers test the result with IsNull or compare the
// points first.
TVec3f UnitFrom(const TVec3f& from, const TVec3f& to) {
  return camera_math::ToF(camera_math::Unit(camera_math::ToD(to) - camera_math::ToD(from)));
}

bool SamePoint(const TVec3f& a, const TVec3f& b) { return a == b || NearEqual3(a, b); }

// The corners of the axis-aligned box spanned by the reference r and the tool's last point t,
// other than r and t.
std::array<TVec3f, 6> AlignmentCorners(const TVec3f& r, const TVec3f& t) {
  // The order is a contract: ComputeAlignment stores screen positions by this index and
  // SnapToAlignment turns the index back into a world point. For r = (0,0,0) and t = (2,3,4) the
  // first corner is (0,3,4) and the last (2,3,0).
  return {
      {{r.x, t.y, t.z}, {r.x, r.y, t.z}, {t.x, r.y, t.z}, {r.x, t.y, r.z}, {t.x, r.y, r.z}, {t.x, t.y, r.z}}};
}

// These snaps stand still while the pointer moves a little. A point on a line or face slides with
// the pointer, so the dwell would start over at each move.
bool AcquiresByDwelling(std::uint8_t type) {
  return type == snap::Node || type == snap::Midpoint || type == snap::Intersection || type == snap::Centre;
}

}  // namespace

TBaseTracer::TBaseTracer(TRootGL& root) : root_(root) {
  assistant_ = std::make_unique<TAssistantCoords>(root, this);
  dwellTimer_ = TPlatform::Timers().CreateTimer();
  if (dwellTimer_ != nullptr) dwellTimer_->SetHandler([this] { OnDwellTimer(); });
  for (auto& p : alignmentScreen_) p = {tracer::kNoAlignment, 0};
  axis1_ = FirstPlaneAxis(Normal());
  axis2_ = Cross(Normal(), axis1_);
}

TBaseTracer::~TBaseTracer() {
  // The handler captures this, so it is emptied as well as stopped; a late tick must not reach a
  // destroyed tracer.
  if (dwellTimer_ != nullptr) {
    dwellTimer_->Stop();
    dwellTimer_->SetHandler({});
  }
}

std::unique_ptr<TBaseTracer> CreateTracer(TRootGL& root) {
  auto tracer = std::make_unique<TBaseTracer>(root);
  tracer->SetPlane({0, 0, 1, 0});
  return tracer;
}

// ---- The tool ----

void TBaseTracer::Notify(int code) {
  if (TDocumentTool* tool = root_.Tool()) tool->TracerChanged(code);
  // What the option bar shows of the tracer.
  if (code == tracer::ChangeProperty || code == tracer::ChangePlane) Changing();
}

// False means either no tool or a tool without an answer; callers treat both alike and then ignore
// the answer.
bool TBaseTracer::Query(int code, TDocumentTool::TTracerAnswer& answer) {
  TDocumentTool* tool = root_.Tool();
  return tool != nullptr && tool->TracerQuery(code, answer);
}

// ---- Following the pointer ----

void TBaseTracer::TrackPointer(int x, int y) { Track(x, y, false); }

void TBaseTracer::TrackFaceOnly(int x, int y) { Track(x, y, true); }

void TBaseTracer::Track(int x, int y, bool faceOnly) {
  // The old state is kept so that the tool hears of the point once, after snapping, locks and
  // plane changes have all been applied, and only if the outcome differs.
  const TVec3f oldPoint = point_;
  const bool oldValid = valid_;
  const TSnapAbleCoord* c = assistant_->FindSnap(x, y, faceOnly);
  if (c == nullptr) {
    snapped_ = false;
    StopDwelling();
    // Assume a miss: the branches of UpdatePoint set valid_ again when they find a point. After a
    // miss point_ still holds its old value, so valid_ must be checked before using it.
    valid_ = false;
    UpdatePoint(x, y);
  } else {
    const std::uint8_t type = c->Type;
    snapped_ = true;
    valid_ = true;
    point_ = c->Position;
    // Done before UpdatePoint, so that the angle stored there is measured in the axes of the new
    // plane. The OnFace type is what permits the cast to TSnapOnTriangle.
    if (!planeLocked_ && type == snap::OnFace)
      SetPlane(PlaneThrough(point_, static_cast<const TSnapOnTriangle*>(c)->Normal));
    UpdatePoint(x, y);
    // The dwell takes point_ as UpdatePoint left it, which a lock may have moved away from the
    // snapped position.
    if (valid_ && AcquiresByDwelling(type))
      DwellOn(point_);
    else
      StopDwelling();
  }
  if (point_ != oldPoint || valid_ != oldValid) {
    Notify(tracer::ChangePoint);
    if (hasReference_) RequestDocumentQuickRepaint();
  }
}

void TBaseTracer::UpdatePoint(int x, int y) {
  if (snapped_) {
    UpdateSnapped(x, y);
    return;
  }
  if (hasReference_) {
    // A direction locked before there was any has nothing to follow.
    if (directionLocked_ && !IsNull(direction_))
      UpdateDirectionLocked(x, y);
    else if (ortho_)
      UpdateOrthogonal(x, y);
    else
      UpdateFree(x, y);
    return;
  }
  // Without a reference there is nothing to measure from, so direction, angle and distance fall
  // back to zero, except those that are locked, which wait for a reference.
  CastOntoPlane(x, y);
  SetAxis(tracer::AxisNone);
  if (!directionLocked_) {
    direction_ = {};
    angle_ = 0;
  }
  if (!distanceLocked_) distance_ = 0;
}

// On failure point_ and valid_ stay untouched. A locked plane is never replaced, so with one a
// pointer ray that misses it simply gives no point.
bool TBaseTracer::CastOntoPlane(int x, int y) {
  const TCameraGL& camera = root_.Camera();
  const TRay ray = PointerRay(camera, x, y);
  std::optional<TVec3f> hit = RayPlaneHit(ray, plane_);
  if (!hit && !planeLocked_) {
    // Edge-on or behind: a plane facing the viewer through what the camera looks at.
    SetPlane(PlaneThrough(camera.Target(), -camera.Direction()));
    hit = RayPlaneHit(ray, plane_);
  }
  if (!hit) return false;
  point_ = *hit;
  valid_ = true;
  return true;
}

void TBaseTracer::UpdateSnapped(int /*x*/, int /*y*/) {
  SetAxis(tracer::AxisNone);
  bool constrained = false;
  TDocumentTool::TTracerAnswer answer;
  // With the direction locked, the snapped point only matters through the plane the tool derives
  // from it: the result is where the locked line meets that plane. When this succeeds the locked
  // working plane is not applied, as that would pull the point off the line.
  if (directionLocked_ && hasReference_ && Query(tracer::QueryConstraintPlane, answer)) {
    if (const auto meet = AlongRayOntoPlane(reference_, direction_, answer.plane)) {
      point_ = *meet;
      constrained = true;
    }
  }
  if (!constrained && planeLocked_) {
    const TCameraGL& camera = root_.Camera();
    // The point slides along the line of sight, so it stays under the same pixel: one common
    // direction in a parallel view, the ray from the eye in perspective. If that line misses the
    // plane, the snapped position stands.
    const TVec3f view = camera.Parallel() ? camera.Direction() : point_ - camera.Eye();
    if (const auto onPlane = AlongRayOntoPlane(point_, view, plane_)) point_ = *onPlane;
  }
  if (!valid_ || !hasReference_) return;
  // A point on the reference gives no direction, so the previous one is kept.
  if (!directionLocked_ && point_ != reference_) StoreDirection(UnitFrom(reference_, point_));
  if (!distanceLocked_) distance_ = DistanceBetween(point_, reference_);
}

void TBaseTracer::UpdateDirectionLocked(int x, int y) {
  SetAxis(tracer::AxisNone);
  const auto found = LineNearestToRay(reference_, direction_, PointerRay(root_.Camera(), x, y));
  // With no nearest point on the line, a locked distance still fixes the result completely;
  // without one there is nothing to go by and the point becomes invalid.
  if (!found) {
    if (!distanceLocked_) {
      valid_ = false;
      return;
    }
    point_ = Along(reference_, direction_, distance_);
    valid_ = true;
    return;
  }
  valid_ = true;
  if (!distanceLocked_) {
    point_ = *found;
    distance_ = DistanceBetween(*found, reference_);
    return;
  }
  // The side of the reference the pointer is on. The found point lies on the line, so the sign
  // of its offset along the direction says it (comparing coordinate signs would trip over the
  // rounding noise of coordinates that should be 0).
  const bool behind = Dot(*found - reference_, direction_) < 0;
  // distance_ itself keeps its sign. With the reference at the origin, direction (1,0,0), distance
  // 5 and a found point at (-2,0,0), the dot product is -2 and the point becomes (-5,0,0).
  point_ = Along(reference_, direction_, behind ? -distance_ : distance_);
}

void TBaseTracer::UpdateOrthogonal(int x, int y) {
  ChooseAxis(x, y);
  if (axis_ == tracer::AxisNone) {
    // No axis through the reference shows on screen.
    UpdateFree(x, y);
    return;
  }
  // The cast sets valid_ and leaves a plane point to fall back on if no nearest point on the axis
  // is found.
  if (!CastOntoPlane(x, y)) return;
  // Read after the cast, which may replace an unlocked plane and with it all three axes.
  const TVec3f axis = axis_ == tracer::AxisFirst ? axis1_ : axis_ == tracer::AxisSecond ? axis2_ : Normal();
  if (const auto onAxis = LineNearestToRay(reference_, axis, PointerRay(root_.Camera(), x, y)))
    point_ = *onAxis;
  const TVec3f d = UnitFrom(reference_, point_);
  if (distanceLocked_)
    point_ = Along(reference_, d, distance_);
  else
    distance_ = DistanceBetween(point_, reference_);
  // Null when the point falls on the reference; the last direction then stays in force.
  if (!IsNull(d)) StoreDirection(d);
}

void TBaseTracer::UpdateFree(int x, int y) {
  // Alignment corners go before the plane, but only while tracking, which OnDwellTimer starts and
  // a new reference ends.
  if (tracking_ && SnapToAlignment(x, y)) return;
  SetAxis(tracer::AxisNone);
  if (!CastOntoPlane(x, y)) return;
  const TVec3f hit = point_;
  const TVec3f d = UnitFrom(reference_, hit);
  if (distanceLocked_) {
    // With the pointer right on the reference there is no direction to measure, so the last one
    // carries the locked distance.
    const TVec3f towards = IsNull(d) ? direction_ : d;
    point_ = Along(reference_, towards, distance_);
  } else {
    distance_ = DistanceBetween(hit, reference_);
  }
  if (!IsNull(d)) StoreDirection(d);
}

bool TBaseTracer::SnapToAlignment(int x, int y) {
  if (alignmentScreen_[0][0] == tracer::kNoAlignment) return false;
  int near = -1;
  for (int i = 0; i < 6; ++i) {
    const auto& s = alignmentScreen_[static_cast<std::size_t>(i)];
    if (s[0] == tracer::kNoAlignment) continue;
    const double dx = s[0] - x, dy = s[1] - y;
    // The first corner inside the capture radius wins, in the order of AlignmentCorners, even if a
    // later one is closer.
    if (dx * dx + dy * dy < kCaptureSquared) {
      near = i;
      break;
    }
  }
  if (near < 0) return false;
  TDocumentTool::TTracerAnswer answer;
  if (!Query(tracer::QueryLastPoint, answer)) return false;
  SetAxis(tracer::AxisAlignment);
  // Only screen positions are cached, so the world point is rebuilt from the tool's answer. The
  // index fits because both places use AlignmentCorners.
  point_ = AlignmentCorners(reference_, answer.point)[static_cast<std::size_t>(near)];
  valid_ = true;
  if (!distanceLocked_) distance_ = DistanceBetween(point_, reference_);
  if (point_ != reference_) StoreDirection(UnitFrom(reference_, point_));
  return true;
}

void TBaseTracer::ComputeAxisSegments() {
  // Emptied first, so that segments of a former reference do not outlive it.
  axisSegments_ = {};
  if (!hasReference_) return;
  const TCameraGL& camera = root_.Camera();
  const TVec3f axes[3] = {axis1_, axis2_, Normal()};
  for (int i = 0; i < 3; ++i) {
    // The axis is extended both ways from the reference and then clipped, so the pointer can be
    // compared with it on either side.
    const TVec3f reach = axes[i] * tracer::kAxisReach;
    axisSegments_[static_cast<std::size_t>(i)] =
        camera.ClipSegmentToScreen(reference_ - reach, reference_ + reach);
  }
}

void TBaseTracer::ChooseAxis(int x, int y) {
  ComputeAxisSegments();
  int best = -1;
  double bestDistance = 0;
  for (int i = 0; i < 3; ++i) {
    const TScreenSegment& s = axisSegments_[static_cast<std::size_t>(i)];
    if (!s.visible) continue;
    const double d = SegmentDistanceSquared(x, y, s.x1, s.y1, s.x2, s.y2);
    // On a tie the later axis wins: the normal over the second over the first.
    if (best < 0 || d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  // The axis codes follow the loop index: -1, nothing visible, becomes 0 for no axis, and 0, 1, 2
  // become 1, 2, 3 for first, second and normal.
  SetAxis(static_cast<std::uint8_t>(best + 1));
}

void TBaseTracer::SetAxis(std::uint8_t axis) {
  // ChooseAxis runs on each pointer move, so the tool is told only of a real change.
  if (axis_ == axis) return;
  axis_ = axis;
  Notify(tracer::ChangeAxis);
}

void TBaseTracer::StoreDirection(const TVec3f& direction) {
  direction_ = direction;
  // When the direction is locked through its angle, the angle is the master value and PlaneChanged
  // derives the direction from it; writing it back here would overwrite what was set.
  if (!(directionLocked_ && angleSync_)) angle_ = AngleInPlane(direction_, axis1_, axis2_);
}

// ---- The working plane ----

void TBaseTracer::SetPlane(const TVec4f& plane) {
  const TVec3f normal{plane.x, plane.y, plane.z};
  const float length = Length(normal);
  // Written as a negation so that a NaN length is refused along with zero. A refused plane leaves
  // the current one in place without any notice.
  if (!(length > 0) || !std::isfinite(length) || !std::isfinite(plane.w)) return;
  // All four values are scaled, which keeps the same plane: (0,0,2,6) becomes (0,0,1,3). Comparing
  // in unit form lets a mere multiple of the current plane pass as no change.
  const TVec4f unit = plane * (1.0f / length);
  if (unit == plane_) return;
  plane_ = unit;
  PlaneChanged();
}

void TBaseTracer::PlaneChanged() {
  axis1_ = FirstPlaneAxis(Normal());
  axis2_ = Normalize(Cross(Normal(), axis1_));
  if (ortho_ && hasReference_) ComputeAxisSegments();
  // Either the angle or the direction survives the change of axes. An angle-locked direction turns
  // with the plane and keeps, say, its 30 degrees; otherwise the direction stays fixed in space
  // and its angle is measured anew.
  if (directionLocked_ && angleSync_)
    direction_ = DirectionAtAngle(angle_, axis1_, axis2_);
  else if (!IsNull(direction_))
    angle_ = AngleInPlane(direction_, axis1_, axis2_);
  Notify(tracer::ChangePlane);
}

// Unlike MovePlaneTo and FacePlaneToView this does not look at planeLocked_, so the caller
// decides. The tool hears of the plane first, while point_ is still the old one.
void TBaseTracer::AdoptPlane(const TVec4f& plane, const TVec3f& point) {
  SetPlane(plane);
  const bool moved = point_ != point || !valid_;
  point_ = point;
  valid_ = true;
  if (moved) Notify(tracer::ChangePoint);
}

void TBaseTracer::FacePlaneToView() {
  if (planeLocked_) return;
  const TCameraGL& camera = root_.Camera();
  SetPlane(PlaneThrough(camera.Target(), -camera.Direction()));
}

void TBaseTracer::MovePlaneTo(const TVec3f& p) {
  // Leaving here also keeps the point out of the history, so points acquired under a locked plane
  // do not count for the three-point plane.
  if (planeLocked_) return;
  TVec4f plane = PlaneThrough(p, Normal());
  // Ctrl: the plane through the last two acquired points and this one (facing as before).
  if (TPlatform::Keys().IsDown(kKeyControl) && planeHistoryCount_ >= 2) {
    // The history is read before it is shifted, so it holds the two points before p. If they give
    // no plane with p, the parallel plane through p remains.
    if (const auto three = PlaneThroughPoints(planeHistory_[0], planeHistory_[1], p, Normal()))
      plane = *three;
  }
  // Oldest first: after acquiring A, B and C the history holds B and C.
  planeHistory_[0] = planeHistory_[1];
  planeHistory_[1] = p;
  planeHistoryCount_ = std::min(planeHistoryCount_ + 1, 2);
  SetPlane(plane);
}

// ---- Resting on a point ----

void TBaseTracer::DwellOn(const TVec3f& p) {
  // Staying on a point must not restart the countdown, nor arm it again once it has run out;
  // StopDwelling forgets the point, so leaving and coming back starts afresh.
  if (dwellPoint_ && *dwellPoint_ == p) return;
  dwellPoint_ = p;
  if (hasReference_ && SamePoint(p, reference_)) {
    // Back on the reference: tracking ends and the reference returns to the tool's last point.
    armed_ = false;
    if (dwellTimer_ != nullptr) dwellTimer_->Stop();
    tracking_ = false;
    SetReferenceFromTool();
    return;
  }
  candidate_ = p;
  armed_ = true;
  if (dwellTimer_ != nullptr) dwellTimer_->Start(tracer::kDwellMs);
}

// Clearing armed_ matters besides stopping the timer: a tick already under way then finds nothing
// to acquire.
void TBaseTracer::StopDwelling() {
  dwellPoint_.reset();
  armed_ = false;
  if (dwellTimer_ != nullptr) dwellTimer_->Stop();
}

void TBaseTracer::ResetDwell() {
  StopDwelling();
  tracking_ = false;
}

void TBaseTracer::OnDwellTimer() {
  // Stopped at once, so each start yields a single acquisition.
  if (dwellTimer_ != nullptr) dwellTimer_->Stop();
  if (!armed_) return;
  armed_ = false;
  MovePlaneTo(candidate_);
  if (OptionsRecord().SnapSwitch(kSnapTrack)) {
    // The order counts: SetReference clears tracking_, and ComputeAlignment needs the new
    // reference, so tracking_ is set last.
    SetReference(candidate_);
    ComputeAlignment();
    tracking_ = true;
  } else {
    tracking_ = false;
  }
  RequestDocumentQuickRepaint();
}

void TBaseTracer::ComputeAlignment() {
  // All slots are reset first; after an early return, or for a corner that is not visible, the
  // marker stays and SnapToAlignment skips the slot.
  for (auto& p : alignmentScreen_) p = {tracer::kNoAlignment, 0};
  TDocumentTool::TTracerAnswer answer;
  if (!hasReference_ || !Query(tracer::QueryLastPoint, answer)) return;
  const std::array<TVec3f, 6> corners = AlignmentCorners(reference_, answer.point);
  const TCameraGL& camera = root_.Camera();
  for (int i = 0; i < 6; ++i) {
    const TScreenPoint s = camera.WorldToScreen(corners[static_cast<std::size_t>(i)]);
    if (!s.visible) continue;
    alignmentScreen_[static_cast<std::size_t>(i)] = {static_cast<float>(s.x), static_cast<float>(s.y)};
  }
}

// ---- Reference point ----

std::optional<TVec3f> TBaseTracer::Reference() const {
  if (!hasReference_) return std::nullopt;
  return reference_;
}

void TBaseTracer::SetReference(const TVec3f& point) {
  const bool had = hasReference_;
  // Setting the same point again does nothing, so running tracking is not cut short.
  if (had && reference_ == point) return;
  reference_ = point;
  hasReference_ = true;
  // ClearReference leaves this value alone, so the last reference outlives the current one.
  lastReference_ = point;
  // Alignment belongs to the old reference.
  tracking_ = false;
  if (ortho_) ComputeAxisSegments();
  Notify(had ? tracer::ChangeReferenceMoved : tracer::ChangeReferenceSet);
}

void TBaseTracer::ClearReference() {
  if (!hasReference_) return;
  hasReference_ = false;
  tracking_ = false;
  axisSegments_ = {};
  // The same code as for a first reference, so the receiver has to ask whether one exists now.
  Notify(tracer::ChangeReferenceSet);
}

// A tool without a last point loses its reference here, whereas ResetReferenceToTool leaves it and
// only reports whether it moved.
void TBaseTracer::SetReferenceFromTool() {
  TDocumentTool::TTracerAnswer answer;
  if (Query(tracer::QueryLastPoint, answer))
    SetReference(answer.point);
  else
    ClearReference();
}

bool TBaseTracer::ResetReferenceToTool() {
  if (!hasReference_) return false;
  TDocumentTool::TTracerAnswer answer;
  if (!Query(tracer::QueryLastPoint, answer) || answer.point == reference_) return false;
  SetReference(answer.point);
  return true;
}

void TBaseTracer::SetPoint(const TVec3f& point) {
  // Taken before the fields are overwritten; a point that was invalid counts as moved even at the
  // same place.
  const bool moved = point_ != point || !valid_;
  StopDwelling();
  // A marker left where the pointer was would claim a snap that did not happen.
  assistant_->Unhighlight();
  snapped_ = false;
  point_ = point;
  valid_ = true;
  if (hasReference_ && point_ != reference_) {
    if (!directionLocked_) StoreDirection(UnitFrom(reference_, point_));
    if (!distanceLocked_) distance_ = DistanceBetween(point_, reference_);
  }
  if (!moved) return;
  Notify(tracer::ChangePoint);
  RequestDocumentQuickRepaint();
}

void TBaseTracer::InvalidatePoint() {
  if (!valid_) return;
  valid_ = false;
  Notify(tracer::ChangePoint);
}

// ---- Modes ----

std::optional<TVec4f> TBaseTracer::SnappedFacePlane() const {
  if (assistant_->CurrentFace() == nullptr || assistant_->Candidates().empty()) return std::nullopt;
  const TSnapAbleCoord& newest = *assistant_->Candidates().back();
  // The type must be checked before the cast below, since the newest candidate need not be a face
  // snap.
  if (newest.Type != snap::OnFace) return std::nullopt;
  return PlaneThrough(newest.Position, static_cast<const TSnapOnTriangle&>(newest).Normal);
}

std::optional<TVec3f> TBaseTracer::SnapAt(int x, int y) {
  if (const TSnapAbleCoord* c = assistant_->FindSnap(x, y)) return c->Position;
  return std::nullopt;
}

bool TBaseTracer::HasAxisOrLockedPlane() const {
  return planeLocked_ || (axis_ >= tracer::AxisFirst && axis_ <= tracer::AxisNormal);
}

void TBaseTracer::SetOrtho(bool ortho) {
  if (ortho_ == ortho) return;
  ortho_ = ortho;
  if (ortho_ && hasReference_) ComputeAxisSegments();
  Notify(tracer::ChangeOrtho);
}

void TBaseTracer::RestoreOrthogonal() { SetOrtho(EditingState().Orthogonal); }

void TBaseTracer::ToggleOrtho() {
  EditingState().Orthogonal = !EditingState().Orthogonal;
  SetOrtho(!ortho_);
}

void TBaseTracer::ToggleSnap() { assistant_->SetEnabled(!assistant_->Enabled()); }

void TBaseTracer::Reproject() {
  assistant_->Reproject();
  RefreshTracking();
}

// Both caches hold screen positions and go stale when the camera moves. Each is renewed only while
// in use: the axes in orthogonal mode with a reference, the corners while tracking.
void TBaseTracer::RefreshTracking() {
  if (ortho_ && hasReference_) ComputeAxisSegments();
  if (tracking_) ComputeAlignment();
}

}  // namespace homara
