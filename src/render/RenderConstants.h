// Fixed numbers of the camera and the viewport, named once so that their meaning is visible where
// they are used.
#pragma once

namespace homara {

// Camera defaults.
inline constexpr float kDefaultFocal = 50.0f;  // lens focal length, millimetres
inline constexpr float kDefaultDepth = 30.0f;  // depth range beyond the near plane
inline constexpr float kDefaultScale = 1.0f;
inline constexpr float kDefaultZoom = 0.5f;
inline constexpr float kDefaultEyeDistance = 15.0f;

// SetZoom and the wheel keep the zoom within this range.
inline constexpr float kMinZoom = 0.01f;
inline constexpr float kMaxZoom = 10000.0f;
// A real-time zoom drag may leave that range, but never so far that the frustum turns zero or
// infinite; restored states are held to the same bounds.
inline constexpr float kMinDragZoom = 1.0e-6f;
inline constexpr float kMaxDragZoom = 1.0e8f;
// The smallest factor one zoom-drag step or one wheel event may apply; a larger pointer jump would
// make the zoom zero or negative.
inline constexpr double kMinZoomStepFactor = 0.1;

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kParallelZoomFactor = 100.0;  // k = 100 * scale / (focal * zoom)
inline constexpr double kToleranceDivisor = 40000.0;  // ViewTolerance = extent / 40000

// Pixels of mouse travel per unit of the navigation gestures.
inline constexpr double kOrbitDegreesPerPixel = 1.0;
inline constexpr double kDollyPixelsPerUnit = 50.0;
inline constexpr double kDollyFastFactor = 10.0;
inline constexpr double kZoomDragPixelsPerUnit = 150.0;
inline constexpr double kZoomDragFastFactor = 5.0;
inline constexpr double kWheelUnitsPerZoomStep = 1000.0;  // zoom *= 1 + delta / 1000

// Up re-derivation bands on |cos| of the angle between the view and the vertical axis.
inline constexpr double kUpFreeBand = 0.71;
inline constexpr double kUpBlendBand = 0.87;
inline constexpr double kUpBlendRightWeight = 3.0;

// Zoom extents stand-offs.
inline constexpr double kExtentsParallelStandOff = 25.0;
inline constexpr double kExtentsParallelDepthMargin = 50.0;
inline constexpr double kExtentsMinPerspectiveDepth = 12.0;

inline constexpr float kSnapLift = 0.007f;  // snapped points sit this far above a surface
inline constexpr double kHorizonDistance = 65535.0;
inline constexpr float kNearRayReach = 10.0f;  // eye + 10 near-plane rays

inline constexpr int kClassifyDelayMs = 100;
inline constexpr int kMaxSavedViews = 8;

}  // namespace homara
