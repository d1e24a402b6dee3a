// The drawing options that travel with the work: 204 raw little-endian bytes, read from "App.opt"
// and stored in every project file byte for byte. Getters check what they hand out (the bytes may
// come from any file) while the stored bytes stay as read, so files round-trip unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/FoundationConstants.h"
#include "foundation/NumberUtils.h"

namespace homara {

// Snap switches, in record order (offsets 88-95).
enum TSnapSwitch : int {
  kSnapVertex = 0,         // "节点"
  kSnapMidpoint = 1,       // "中点"
  kSnapIntersection = 2,   // "交点"
  kSnapOnLine = 3,         // "线上"
  kSnapOnFace = 4,         // "面上"
  kSnapCentre = 5,         // "圆心"
  kSnapPerpendicular = 6,  // "垂足"
  kSnapTrack = 7,          // "追踪"
};
inline constexpr int kSnapSwitchCount = 8;

// The four line-style groups.
enum TLineStyleGroup : int {
  kStyleLines = 0,       // kinds 13 and 14, offset 96
  kStyleCircles = 1,     // kind 16, offset 104
  kStyleRectangles = 2,  // kind 15, offset 112
  kStyleOthers = 3,      // kinds 17-19, offset 184
};

struct TLineStyle {
  TRgb colour;
  std::uint8_t width = 1;
  std::uint8_t factor = 1;
  std::uint16_t pattern = 0xFFFF;
};

class TOptionsRecord {
 public:
  using TBytes = std::array<std::uint8_t, kOptionsRecordSize>;

  // All bytes 0, as at start-up before "App.opt" is read.
  TOptionsRecord() = default;

  // Every byte 0, then the defaults of the table.
  void SetDefaultOptions();
  // Reads up to 204 bytes of fileName when it exists (a shorter file fills only its length, the
  // rest keeps what it held); otherwise SetDefaultOptions. False when the file exists but cannot
  // be read (the record is then left as it was).
  bool LoadOptions(const std::string& fileName);
  // The raw block, e.g. for a project file's tag 6. Assign copies up to 204 bytes.
  const TBytes& Bytes() const { return bytes_; }
  void Assign(std::span<const std::uint8_t> bytes);

  // Custom colours: a ring of at most 8 (0-23), count at 24.
  int CustomColourCount() const;
  void SetCustomColourCount(int count);
  TRgb CustomColour(int index) const;
  void SetCustomColour(int index, const TRgb& colour);
  // Custom line stipple patterns (26-33), count at 34.
  int LinePatternCount() const;
  void SetLinePatternCount(int count);
  std::uint16_t LinePattern(int index) const;
  void SetLinePattern(int index, std::uint16_t pattern);

  // Walk-through (millimetres, mm/s, degrees/s), clamped to their ranges when read.
  int WalkEyeHeight() const;
  void SetWalkEyeHeight(int mm);
  int WalkSpeed() const;
  void SetWalkSpeed(int mmPerSecond);
  int WalkTurnSpeed() const;
  void SetWalkTurnSpeed(int degreesPerSecond);

  // Line, sketch, circle and rectangle tools. Boolean operations are 0 none, 1 union,
  // 2 difference, 3 intersection, 4 cut.
  int LineMethod() const;
  void SetLineMethod(int method);
  int LineBoolean() const;
  void SetLineBoolean(int operation);
  bool LineConnect() const;
  void SetLineConnect(bool on);
  int SketchStep() const;  // millimetres, 1-1000
  void SetSketchStep(int mm);
  int SketchBoolean() const;
  void SetSketchBoolean(int operation);
  bool SketchConnect() const;
  void SetSketchConnect(bool on);
  int CircleMethod() const;
  void SetCircleMethod(int method);
  int CircleSegments() const;  // 3-36
  void SetCircleSegments(int count);
  int CircleBoolean() const;
  void SetCircleBoolean(int operation);
  bool CircleRadiusOn() const;
  void SetCircleRadiusOn(bool on);
  float CircleRadius() const;
  void SetCircleRadius(float metres);
  int RectangleMethod() const;
  void SetRectangleMethod(int method);
  int RectangleBoolean() const;
  void SetRectangleBoolean(int operation);
  bool RectangleWidthOn() const;
  void SetRectangleWidthOn(bool on);
  float RectangleWidth() const;
  void SetRectangleWidth(float metres);
  bool RectangleHeightOn() const;
  void SetRectangleHeightOn(bool on);
  float RectangleHeight() const;
  void SetRectangleHeight(float metres);

  bool SnapSwitch(int which) const;
  void SetSnapSwitch(int which, bool on);

  TLineStyle LineStyle(int group) const;
  void SetLineStyle(int group, const TLineStyle& style);
  TRgb ContourFaceColour() const;
  void SetContourFaceColour(const TRgb& colour);
  TRgb LoftFaceColour() const;
  void SetLoftFaceColour(const TRgb& colour);

  // Exported picture size in pixels, 1-kMaxExportPictureSide when read.
  int ExportWidth() const;
  void SetExportWidth(int pixels);
  int ExportHeight() const;
  void SetExportHeight(int pixels);

  // Transform and edge tools.
  int RotateMethod() const;
  void SetRotateMethod(int method);
  int RotateAxis() const;
  void SetRotateAxis(int axis);
  int ScaleMethod() const;
  void SetScaleMethod(int method);
  int DefineMethod() const;
  void SetDefineMethod(int method);
  int DefineCount() const;  // at least 1
  void SetDefineCount(int count);
  float DefineDistance() const;  // positive
  void SetDefineDistance(float metres);
  int BooleanMethod() const;  // 1-4
  void SetBooleanMethod(int method);
  int BevelMethod() const;
  void SetBevelMethod(int method);
  bool BevelLengthOn() const;
  void SetBevelLengthOn(bool on);
  float BevelLength() const;
  void SetBevelLength(float metres);
  // Outline tool: OffsetAngle (switch at 152, i32 degrees at 156), OffsetDistance (switch at 160,
  // f32 metres at 164).
  bool OffsetAngleOn() const;
  void SetOffsetAngleOn(bool on);
  int OffsetAngle() const;
  void SetOffsetAngle(int degrees);
  bool OffsetDistanceOn() const;
  void SetOffsetDistanceOn(bool on);
  float OffsetDistance() const;
  void SetOffsetDistance(float metres);
  int ExtendMethod() const;
  void SetExtendMethod(int method);
  int MeasureMethod() const;
  void SetMeasureMethod(int method);

  // Extrude tool.
  int ExtrudeTaper() const;  // degrees, -90 to 90
  void SetExtrudeTaper(int degrees);
  bool ExtrudeHeightLock() const;
  // Locking with height 0 stores 0.001, so a locked height always moves something.
  void SetExtrudeHeightLock(bool on);
  float ExtrudeHeight() const;
  void SetExtrudeHeight(float metres);

  // Door and window heights, millimetres.
  int DoorHeadHeight() const;
  void SetDoorHeadHeight(int mm);
  int WindowHeadHeight() const;
  void SetWindowHeadHeight(int mm);
  int WindowSillHeight() const;
  void SetWindowSillHeight(int mm);
  int BayWindowHeadHeight() const;
  void SetBayWindowHeadHeight(int mm);
  int BayWindowSillHeight() const;
  void SetBayWindowSillHeight(int mm);

 private:
  std::uint8_t U8(std::size_t offset) const { return bytes_[offset]; }
  void SetU8(std::size_t offset, int value) { bytes_[offset] = static_cast<std::uint8_t>(value); }
  std::uint16_t U16(std::size_t offset) const;
  void SetU16(std::size_t offset, int value);
  std::int32_t I32(std::size_t offset) const;
  void SetI32(std::size_t offset, std::int32_t value);
  float F32(std::size_t offset) const;  // 0 for NaN and infinities
  void SetF32(std::size_t offset, float value);
  TRgb Rgb(std::size_t offset) const { return {bytes_[offset], bytes_[offset + 1], bytes_[offset + 2]}; }
  void SetRgb(std::size_t offset, const TRgb& colour);
  static std::size_t StyleOffset(int group);

  TBytes bytes_{};
};

// The process-wide record.
TOptionsRecord& OptionsRecord();

}  // namespace homara
