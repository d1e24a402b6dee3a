// The document's one camera: eye, target, up, projection and zoom; the screen <-> world queries of
// picking, snapping and the tools; and every view navigation. GL is touched only by the Apply*
// functions, so everything else runs headless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/Platform.h"
#include "foundation/Vectors.h"
#include "render/CameraState.h"
#include "render/Projection.h"

namespace homara {

// Pixel coordinates (y downwards) of a projected point.
struct TScreenPoint {
  double x = 0, y = 0;
  bool visible = false;  // false when the point lies behind the eye (perspective)
};

struct TScreenSegment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool visible = false;  // false (and all four 0) when nothing of the segment is on screen
};

// The orientation AlignToPoints looks from: the view looks against the normal.
struct TViewFrame {
  TVec3f normal;
  TVec3f up;
};

// What the camera's last change was, for the document's redraw decisions.
enum TCameraChange : std::uint8_t {
  kCameraNeverChanged = 0,
  kCameraChanged = 1,
  kCameraZoomedOrPanned = 2,  // zoom, pan or projection switch
  kCameraZoomedExtents = 3,
};

class TCameraGL {
 public:
  TCameraGL();
  ~TCameraGL();
  TCameraGL(const TCameraGL&) = delete;
  TCameraGL& operator=(const TCameraGL&) = delete;

  // ---- Frame set-up (the viewport and the document's render). ----
  // Near plane, frustum and ViewTolerance for the viewport's DPI, without GL. Nothing happens
  // while the viewport has no area. A DPI that is not positive counts as 96.
  void UpdateProjection(double dpi);
  // UpdateProjection, then loads the matrix into GL_PROJECTION (model-view left current).
  void ApplyProjection(double dpi);
  // The same, but multiplied onto the projection matrix in force (after gluPickMatrix).
  void MultiplyProjection(double dpi);
  // Multiplies the look-at onto the current matrix, as gluLookAt does.
  void ApplyLookAt() const;
  const TProjection& Projection() const { return projection_; }
  TMat4f LookAt() const;

  // ---- State. ----
  const TCameraState& State() const { return state_; }
  TVec3f Eye() const { return state_.eye; }
  TVec3f Target() const { return state_.target; }
  TVec3f Up() const { return state_.up; }
  TVec3f Right() const { return state_.right; }
  TVec3f Direction() const { return state_.direction; }
  // The up of the screen: the stored up made perpendicular to the direction (gluLookAt does the same).
  TVec3f ScreenUp() const;
  float Depth() const { return state_.depth; }
  float Zoom() const { return state_.zoom; }
  bool Parallel() const { return state_.parallel != 0; }
  int ViewWidth() const { return viewWidth_; }
  int ViewHeight() const { return viewHeight_; }
  double FrustumWidth() const { return projection_.frustumWidth; }
  double FrustumHeight() const { return projection_.frustumHeight; }
  std::uint8_t ChangeKind() const { return changeKind_; }
  void SetChangeKind(std::uint8_t kind) { changeKind_ = kind; }
  bool LookingFromBelow() const { return fromBelow_; }

  // Setters: no-ops when the value is unchanged or unusable (non-finite, eye onto target, up
  // along the view), otherwise followed by ViewChanged.
  void SetEye(const TVec3f& p);
  void SetTarget(const TVec3f& p);
  void SetUp(const TVec3f& v);
  void SetDepth(float d);
  void SetZoom(float z);  // clamped to 0.01 ... 10000
  // The viewport's size handler calls width first, then height. Also sets the process-wide size.
  void SetViewWidth(int w);
  void SetViewHeight(int h);
  // Switches the projection keeping the apparent size of the scene; notifies 11/12.
  void SetProjection(bool parallel);

  TCameraState SaveState() const { return state_; }
  // A state that does not make a view (non-finite values, zoom, focal, scale or depth not
  // positive, eye on the target, up along the view) resets the view instead.
  void RestoreState(const TCameraState& state);
  // The same from stored bytes; fewer than 81 bytes also reset the view.
  void RestoreState(std::span<const std::uint8_t> bytes);

  // ---- Navigation. x, y are viewport pixels, y downwards. ----
  void TopView();
  void BottomView();
  void FrontView();
  void BackView();
  void LeftView();
  void RightView();
  void ResetView();
  // Fits the document's vertices (request 21) into the view; nothing without vertices.
  void ZoomExtents();
  void ZoomExtents(std::span<const TVec3f> points);
  void ZoomExtents(const TVec3f& boxMin, const TVec3f& boxMax);
  void AlignToPoints(std::span<const TVec3f> points, const TViewFrame& frame);
  void ZoomWindow(int x1, int y1, int x2, int y2);

  void BeginOrbit(int x, int y);
  void BeginTurn(int x, int y);
  void BeginPan(int x, int y);
  void BeginDrag(int x, int y);
  void Orbit(int x, int y);
  void TurnView(int x, int y);
  void Pan(int x, int y);
  void Dolly(int x, int y, bool fast);
  void ZoomDrag(int y, bool fast);
  void WheelZoom(int x, int y, int delta);

  // ---- Queries. ----
  // From the eye to the near-plane point under the pixel.
  TVec3f ScreenRay(double x, double y) const;
  TVec3f NearPlanePoint(double x, double y) const;
  // eye + 10 near-plane rays.
  TVec3f ReachPoint(double x, double y) const;
  TScreenPoint WorldToScreen(const TVec3f& p) const;
  TScreenSegment ClipSegmentToScreen(const TVec3f& a, const TVec3f& b) const;
  // The depth-buffer value under the pixel in the last full render, 0 ... 1; 1 for the empty
  // background, for pixels outside the viewport and while no depth reader is installed.
  float DepthAt(int x, int y) const;
  // Distance along the view direction of what lies under the pixel. Over the empty background:
  // the plane through the world origin, or the eye-target distance when that plane is behind.
  double DistanceAt(int x, int y) const;
  TVec3f PointAt(int x, int y) const;
  TVec3f SnapPointAt(int x, int y) const;
  double AverageDistance() const;
  // Perspective only: a line across the screen at the horizon, when the horizon is on screen.
  std::optional<std::pair<TVec3f, TVec3f>> HorizonLine() const;
  // The UINotify code 13 ... 19 the classification timer sends for the current view.
  int ViewClass() const;

  // ---- Hooks. ----
  // Where DepthAt reads: the document keeps the depth of its last full render (tests install
  // their own).
  using TDepthReader = std::function<float(int x, int y)>;
  void SetDepthReader(TDepthReader reader) { depthReader_ = std::move(reader); }
  // The distance along the view of the object drawn under the pixel where the depth buffer holds
  // nothing (lines and vertices do not write depth); none when nothing is there.
  using TPickDistance = std::function<std::optional<double>(int x, int y)>;
  void SetPickDistance(TPickDistance pick) { pickDistance_ = std::move(pick); }
  // The distance along the view of what lies under the pixel: its depth, else the picked object;
  // none over the empty background.
  std::optional<double> HitDistance(int x, int y) const;
  // Called on every change, before the redraw notice (the document's change report).
  void SetChangeHook(std::function<void()> hook) { changeHook_ = std::move(hook); }

  // ---- The option bar's six properties (1 投影, 2 视点, 3 视心, 4 上方, 5 景深, 6 比例). ----
  static constexpr int kPropertyCount = 6;
  static std::string_view PropertyCaption(int index);  // UTF-8; empty outside 1 ... 6
  static int PropertyKindCode(int index);              // 8 choice, 4 point, 5 direction, 2 length
  static std::string_view ProjectionChoices();         // "透视" NUL "平行", UTF-8
  int ProjectionChoice() const { return Parallel() ? 2 : 1; }
  double ScaleValue() const { return state_.zoom / 10.0; }
  // The value as the option bar shows it: the choice text, or numbers with two decimals.
  std::string PropertyText(int index) const;
  // Property writes; ignored while locked (the wizard runs) or for an index of another kind.
  void SetPropertyChoice(int index, int choice);
  void SetPropertyVector(int index, const TVec3f& v);
  void SetPropertyNumber(int index, double value);
  void SetPropertiesLocked(bool locked) { propertiesLocked_ = locked; }
  bool PropertiesLocked() const { return propertiesLocked_; }

 private:
  void ViewChanged();
  void OnClassifyTimer();
  void DeriveAxes();
  void ReDeriveUp(const TVec3f& view);
  void PresetView(const TVec3f& axis, const TVec3f& up, bool fromBelow);
  void StoreZoom(double zoom, double low, double high);
  void PanBetween(double x0, double y0, double x1, double y1);
  TVec3f PointAtDistance(int x, int y, double distance) const;
  double DistanceForDepth(float depth) const;
  double EyeTargetDistance() const;
  void ApplyMatrix(double dpi, bool multiply);
  void Fit(std::span<const TVec3f> points, const TVec3f& right, const TVec3f& up, const TVec3f& dir,
           bool keepDepth, bool depthAtOrigin);

  TCameraState state_;
  TProjection projection_;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  std::unique_ptr<ITimer> classifyTimer_;
  std::uint8_t changeKind_ = kCameraNeverChanged;
  bool fromBelow_ = false;
  TVec3f pivot_;
  int lastX_ = 0;
  int lastY_ = 0;
  bool propertiesLocked_ = false;
  TDepthReader depthReader_;
  TPickDistance pickDistance_;
  std::function<void()> changeHook_;
};

}  // namespace homara
