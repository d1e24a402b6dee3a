// See OptionsRecord.h.
#include "foundation/OptionsRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace homara {
namespace {

// Offsets of the record.
enum : std::size_t {
  // Keeps the options in one fixed byte array, where each option has a fixed offset and numbers
  // are stored low byte first. LoadOptions and Assign copy raw bytes in without looking at them,
  // so the getters for choices and bounded numbers correct what they read, and their setters apply
  // the same limits before storing. Named accessors go through the small U8, U16, I32, F32 and Rgb
  // helpers. Because a loaded file is a plain image of the array, moving an offset changes the
  // meaning of existing files.
  kCustomColours = 0,
  // The 24 bytes before this one hold eight colours of three bytes; a ninth would overwrite the
  // count.
  kCustomColourCount = 24,
  kLinePatterns = 26,
  // Offsets 26 to 33 hold four 16-bit patterns, right up against this count.
  kLinePatternCount = 34,
  kWalkEyeHeight = 36,
  kWalkSpeed = 38,
  kWalkTurnSpeed = 40,
  kLineMethod = 47,
  kLineBoolean = 48,
  kLineConnect = 49,
  kSketchStep = 50,
  kSketchBoolean = 52,
  kSketchConnect = 53,
  kCircleMethod = 54,
  kCircleSegments = 55,
  kCircleBoolean = 56,
  kCircleRadiusOn = 60,
  // Four-byte values sit at multiples of four, here and below, which explains the gaps after the
  // one-byte switches.
  kCircleRadius = 64,
  kRectangleMethod = 68,
  kRectangleBoolean = 69,
  kRectangleWidthOn = 72,
  kRectangleWidth = 76,
  kRectangleHeightOn = 80,
  kRectangleHeight = 84,
  // One byte per switch, 88 to 95; the first line style follows at 96.
  kSnapSwitches = 88,
  // A line style takes eight bytes. Three groups lie in a row from here, but the fourth is at 184,
  // so StyleOffset looks the offset up instead of computing it.
  kStyleLinesOffset = 96,
  kStyleCirclesOffset = 104,
  kStyleRectanglesOffset = 112,
  kContourFaceColour = 120,
  kLoftFaceColour = 123,
  kExportWidth = 126,
  kExportHeight = 128,
  kRotateMethod = 130,
  kRotateAxis = 131,
  kScaleMethod = 132,
  kDefineMethod = 133,
  kDefineCount = 134,
  kDefineDistance = 136,
  kBooleanMethod = 140,
  kBevelMethod = 141,
  kBevelLengthOn = 144,
  kBevelLength = 148,
  kOffsetAngleOn = 152,
  kOffsetAngle = 156,
  kOffsetDistanceOn = 160,
  kOffsetDistance = 164,
  kExtendMethod = 168,
  kMeasureMethod = 169,
  kExtrudeTaper = 172,
  kExtrudeHeightLock = 176,
  kExtrudeHeight = 180,
  kStyleOthersOffset = 184,
  kDoorHeadHeight = 192,
  kWindowHeadHeight = 194,
  kWindowSillHeight = 196,
  kBayWindowHeadHeight = 198,
  kBayWindowSillHeight = 200,
};

// Serves both as the initial distance and as the replacement for a distance that is not positive.
constexpr float kDefaultDefineDistance = 0.1f;
// The height given to a zero extrusion at the moment its height lock is switched on.
constexpr float kLockedMinimumHeight = 0.001f;

// A stored choice outside its list reads as the list's default, so no caller indexes past it.
int Choice(int value, int high, int fallback = 0, int low = 0) {
  // An outlier is replaced, not moved to the nearest limit: Choice(7, 4) gives 0, not 4, and
  // Choice(0, 4, 1, 1) gives 1.
  return value >= low && value <= high ? value : fallback;
}

// Shared by the line, sketch, circle and rectangle operations, which run from 0 to 4.
// BooleanMethod is a different list, running from 1 to 4.
constexpr int kMaxBooleanOperation = 4;

}  // namespace

// The zero fill comes first and is itself the default for whatever is not set below: methods at
// their first choice, switches off, custom colour and pattern counts 0. An option whose default is
// not zero needs its own line here.
void TOptionsRecord::SetDefaultOptions() {
  bytes_.fill(0);
  SetU16(kWalkEyeHeight, 1500);
  SetU16(kWalkSpeed, 800);
  SetU16(kWalkTurnSpeed, 40);
  SetU16(kSketchStep, 50);
  SetU8(kCircleSegments, 24);
  const bool snaps[kSnapSwitchCount] = {true, true, true, true, false, true, false, false};
  for (int i = 0; i < kSnapSwitchCount; ++i) SetU8(kSnapSwitches + i, snaps[i]);
  // Styles take the defaults of TLineStyle itself in place of the zero fill.
  for (int group : {kStyleLines, kStyleCircles, kStyleRectangles, kStyleOthers})
    SetLineStyle(group, TLineStyle{});
  SetRgb(kContourFaceColour, {255, 255, 0});
  SetRgb(kLoftFaceColour, {255, 255, 0});
  SetU16(kExportWidth, 640);
  SetU16(kExportHeight, 480);
  SetU8(kDefineCount, 1);
  SetF32(kDefineDistance, kDefaultDefineDistance);
  // The list of this method starts at 1, so the zero fill would be outside it.
  SetU8(kBooleanMethod, 1);
  SetU16(kDoorHeadHeight, 2000);
  SetU16(kWindowHeadHeight, 2400);
  SetU16(kWindowSillHeight, 950);
  SetU16(kBayWindowHeadHeight, 2400);
  SetU16(kBayWindowSillHeight, 600);
}

// A missing file is a normal first start: it gives the defaults and true. False means that the
// file could not be opened or read, and then the current options stay as they were.
bool TOptionsRecord::LoadOptions(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::exists(fileName, error)) {
    SetDefaultOptions();
    return true;
  }
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) return false;
  // Reading into a separate buffer keeps bytes_ untouched if the read fails halfway.
  TBytes read{};
  const std::size_t count = std::fread(read.data(), 1, read.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  // Replaces just the bytes that were read. A shorter file leaves the options beyond its end at
  // their current values: 192 bytes, for example, leave the door and window heights alone. Bytes
  // past the record's size are not read at all.
  std::memcpy(bytes_.data(), read.data(), count);
  return true;
}

// Follows the same length rule as LoadOptions: a short span changes the front of the record and a
// long one is cut off.
void TOptionsRecord::Assign(std::span<const std::uint8_t> bytes) {
  std::memcpy(bytes_.data(), bytes.data(), std::min(bytes.size(), bytes_.size()));
}

std::uint16_t TOptionsRecord::U16(std::size_t offset) const {
  // Putting the value together from bytes makes the stored form independent of the machine's byte
  // order: 1500 is 0x05DC, stored as DC 05.
  return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
}
void TOptionsRecord::SetU16(std::size_t offset, int value) {
  // The cast keeps the low 16 bits, so 70000 would become 4464. Callers that take an int from
  // outside therefore clamp it first.
  const auto v = static_cast<std::uint16_t>(value);
  bytes_[offset] = static_cast<std::uint8_t>(v & 0xFF);
  bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}
std::int32_t TOptionsRecord::I32(std::size_t offset) const {
  // Collected in an unsigned value so that the top byte can be shifted into bit 31 without
  // touching a sign.
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes_[offset + i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}
void TOptionsRecord::SetI32(std::size_t offset, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
float TOptionsRecord::F32(std::size_t offset) const {
  const auto bits = static_cast<std::uint32_t>(I32(offset));
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  // Loaded bytes can spell NaN or infinity; reading those as 0 keeps them out of the callers'
  // arithmetic and comparisons.
  return std::isfinite(value) ? value : 0.0f;
}
void TOptionsRecord::SetF32(std::size_t offset, float value) {
  // Mirrors the check in F32, so a non-finite value does not reach the stored bytes either.
  if (!std::isfinite(value)) value = 0;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // The bit pattern is stored through SetI32, which gives reals the same byte order as integers.
  SetI32(offset, static_cast<std::int32_t>(bits));
}
void TOptionsRecord::SetRgb(std::size_t offset, const TRgb& colour) {
  bytes_[offset] = colour.r;
  bytes_[offset + 1] = colour.g;
  bytes_[offset + 2] = colour.b;
}

int TOptionsRecord::CustomColourCount() const {
  // A loaded count byte may be as high as 255; the cap keeps a loop over the count inside the
  // colour table.
  return std::min<int>(U8(kCustomColourCount), kMaxCustomColours);
}
void TOptionsRecord::SetCustomColourCount(int count) {
  SetU8(kCustomColourCount, Clamp(count, 0, kMaxCustomColours));
}
TRgb TOptionsRecord::CustomColour(int index) const {
  // The index is checked against the table's size, not against CustomColourCount, so entries past
  // the count can still be read. Outside the table the result is black.
  if (index < 0 || index >= kMaxCustomColours) return {};
  // Three bytes per colour: index 2 starts at offset 6.
  return Rgb(kCustomColours + 3 * std::size_t(index));
}
void TOptionsRecord::SetCustomColour(int index, const TRgb& colour) {
  if (index >= 0 && index < kMaxCustomColours) SetRgb(kCustomColours + 3 * std::size_t(index), colour);
}

int TOptionsRecord::LinePatternCount() const {
  // Capped for the same reason as the colour count.
  return std::min<int>(U8(kLinePatternCount), kMaxCustomLinePatterns);
}
void TOptionsRecord::SetLinePatternCount(int count) {
  SetU8(kLinePatternCount, Clamp(count, 0, kMaxCustomLinePatterns));
}
std::uint16_t TOptionsRecord::LinePattern(int index) const {
  if (index < 0 || index >= kMaxCustomLinePatterns) return 0;
  // Two bytes per pattern: index 3 starts at 26 + 6 = 32, the last place before the count.
  return U16(kLinePatterns + 2 * std::size_t(index));
}
void TOptionsRecord::SetLinePattern(int index, std::uint16_t pattern) {
  if (index >= 0 && index < kMaxCustomLinePatterns) SetU16(kLinePatterns + 2 * std::size_t(index), pattern);
}

// The getter clamps as well as the setter because loaded bytes bypass the setter; a stored 0 reads
// as 10. The upper limit of 50000 still fits the 16-bit field. The walking speeds and the sketch
// step work the same way with their own limits.
int TOptionsRecord::WalkEyeHeight() const { return Clamp<int>(U16(kWalkEyeHeight), 10, 50000); }
void TOptionsRecord::SetWalkEyeHeight(int mm) { SetU16(kWalkEyeHeight, Clamp(mm, 10, 50000)); }
int TOptionsRecord::WalkSpeed() const { return Clamp<int>(U16(kWalkSpeed), 10, 10000); }
void TOptionsRecord::SetWalkSpeed(int mmPerSecond) { SetU16(kWalkSpeed, Clamp(mmPerSecond, 10, 10000)); }
int TOptionsRecord::WalkTurnSpeed() const { return Clamp<int>(U16(kWalkTurnSpeed), 10, 1000); }
void TOptionsRecord::SetWalkTurnSpeed(int degreesPerSecond) {
  SetU16(kWalkTurnSpeed, Clamp(degreesPerSecond, 10, 1000));
}

int TOptionsRecord::LineMethod() const { return Choice(U8(kLineMethod), 1); }
// An invalid method stores 0 and does not keep the previous one. The other setters built on Choice
// act alike, with their own defaults.
void TOptionsRecord::SetLineMethod(int method) { SetU8(kLineMethod, Choice(method, 1)); }
int TOptionsRecord::LineBoolean() const { return Choice(U8(kLineBoolean), kMaxBooleanOperation); }
void TOptionsRecord::SetLineBoolean(int operation) {
  SetU8(kLineBoolean, Choice(operation, kMaxBooleanOperation));
}
bool TOptionsRecord::LineConnect() const { return U8(kLineConnect) != 0; }
void TOptionsRecord::SetLineConnect(bool on) { SetU8(kLineConnect, on); }
int TOptionsRecord::SketchStep() const { return Clamp<int>(U16(kSketchStep), 1, 1000); }
void TOptionsRecord::SetSketchStep(int mm) { SetU16(kSketchStep, Clamp(mm, 1, 1000)); }
int TOptionsRecord::SketchBoolean() const { return Choice(U8(kSketchBoolean), kMaxBooleanOperation); }
void TOptionsRecord::SetSketchBoolean(int operation) {
  SetU8(kSketchBoolean, Choice(operation, kMaxBooleanOperation));
}
bool TOptionsRecord::SketchConnect() const { return U8(kSketchConnect) != 0; }
void TOptionsRecord::SetSketchConnect(bool on) { SetU8(kSketchConnect, on); }
int TOptionsRecord::CircleMethod() const { return Choice(U8(kCircleMethod), 2); }
void TOptionsRecord::SetCircleMethod(int method) { SetU8(kCircleMethod, Choice(method, 2)); }
// Three is the fewest sides a closed outline can have, so a zeroed byte reads as 3.
int TOptionsRecord::CircleSegments() const { return Clamp<int>(U8(kCircleSegments), 3, 36); }
void TOptionsRecord::SetCircleSegments(int count) { SetU8(kCircleSegments, Clamp(count, 3, 36)); }
int TOptionsRecord::CircleBoolean() const { return Choice(U8(kCircleBoolean), kMaxBooleanOperation); }
void TOptionsRecord::SetCircleBoolean(int operation) {
  SetU8(kCircleBoolean, Choice(operation, kMaxBooleanOperation));
}
bool TOptionsRecord::CircleRadiusOn() const { return U8(kCircleRadiusOn) != 0; }
void TOptionsRecord::SetCircleRadiusOn(bool on) { SetU8(kCircleRadiusOn, on); }
// Limited just to finite numbers: zero and negative radii pass through. The switch above is stored
// apart from the number, so turning it off does not lose the radius; the rectangle sides, bevel
// length and offset values are paired with their switches likewise.
float TOptionsRecord::CircleRadius() const { return F32(kCircleRadius); }
void TOptionsRecord::SetCircleRadius(float metres) { SetF32(kCircleRadius, metres); }
int TOptionsRecord::RectangleMethod() const { return Choice(U8(kRectangleMethod), 2); }
void TOptionsRecord::SetRectangleMethod(int method) { SetU8(kRectangleMethod, Choice(method, 2)); }
int TOptionsRecord::RectangleBoolean() const { return Choice(U8(kRectangleBoolean), kMaxBooleanOperation); }
void TOptionsRecord::SetRectangleBoolean(int operation) {
  SetU8(kRectangleBoolean, Choice(operation, kMaxBooleanOperation));
}
bool TOptionsRecord::RectangleWidthOn() const { return U8(kRectangleWidthOn) != 0; }
void TOptionsRecord::SetRectangleWidthOn(bool on) { SetU8(kRectangleWidthOn, on); }
float TOptionsRecord::RectangleWidth() const { return F32(kRectangleWidth); }
void TOptionsRecord::SetRectangleWidth(float metres) { SetF32(kRectangleWidth, metres); }
bool TOptionsRecord::RectangleHeightOn() const { return U8(kRectangleHeightOn) != 0; }
void TOptionsRecord::SetRectangleHeightOn(bool on) { SetU8(kRectangleHeightOn, on); }
float TOptionsRecord::RectangleHeight() const { return F32(kRectangleHeight); }
void TOptionsRecord::SetRectangleHeight(float metres) { SetF32(kRectangleHeight, metres); }

bool TOptionsRecord::SnapSwitch(int which) const {
  // The range test has to come first, since it stops the read of a neighbouring option's byte. An
  // unknown switch reads as off.
  return which >= 0 && which < kSnapSwitchCount && U8(kSnapSwitches + which) != 0;
}
void TOptionsRecord::SetSnapSwitch(int which, bool on) {
  // An unknown switch is ignored; writing it would change another option's byte.
  if (which >= 0 && which < kSnapSwitchCount) SetU8(kSnapSwitches + which, on);
}

std::size_t TOptionsRecord::StyleOffset(int group) {
  switch (group) {
    case kStyleCircles:
      return kStyleCirclesOffset;
    case kStyleRectangles:
      return kStyleRectanglesOffset;
    case kStyleOthers:
      return kStyleOthersOffset;
    // Covers kStyleLines and also unknown groups, so a wrong group number reads or writes the line
    // style and stays inside the record.
    default:
      return kStyleLinesOffset;
  }
}
TLineStyle TOptionsRecord::LineStyle(int group) const {
  const std::size_t at = StyleOffset(group);
  // Layout from the group's offset: colour in bytes 0 to 2, width in 3, factor in 4, pattern in 6
  // and 7. Byte 5 is skipped, which puts the pattern at an even offset. The values are listed in
  // the member order of TLineStyle and must follow it if that changes.
  return {Rgb(at), U8(at + 3), U8(at + 4), U16(at + 6)};
}
void TOptionsRecord::SetLineStyle(int group, const TLineStyle& style) {
  // Offsets must match those in LineStyle. Byte 5 is not written and keeps what it held.
  const std::size_t at = StyleOffset(group);
  SetRgb(at, style.colour);
  SetU8(at + 3, style.width);
  SetU8(at + 4, style.factor);
  SetU16(at + 6, style.pattern);
}
TRgb TOptionsRecord::ContourFaceColour() const { return Rgb(kContourFaceColour); }
void TOptionsRecord::SetContourFaceColour(const TRgb& colour) { SetRgb(kContourFaceColour, colour); }
TRgb TOptionsRecord::LoftFaceColour() const { return Rgb(kLoftFaceColour); }
void TOptionsRecord::SetLoftFaceColour(const TRgb& colour) { SetRgb(kLoftFaceColour, colour); }

// The lower limit of 1 means that a stored 0 does not lead to a picture without pixels; the upper
// limit is the same constant for both sides.
int TOptionsRecord::ExportWidth() const { return Clamp<int>(U16(kExportWidth), 1, kMaxExportPictureSide); }
void TOptionsRecord::SetExportWidth(int pixels) {
  SetU16(kExportWidth, Clamp(pixels, 1, kMaxExportPictureSide));
}
int TOptionsRecord::ExportHeight() const { return Clamp<int>(U16(kExportHeight), 1, kMaxExportPictureSide); }
void TOptionsRecord::SetExportHeight(int pixels) {
  SetU16(kExportHeight, Clamp(pixels, 1, kMaxExportPictureSide));
}

int TOptionsRecord::RotateMethod() const { return Choice(U8(kRotateMethod), 1); }
void TOptionsRecord::SetRotateMethod(int method) { SetU8(kRotateMethod, Choice(method, 1)); }
int TOptionsRecord::RotateAxis() const { return Choice(U8(kRotateAxis), 2); }
void TOptionsRecord::SetRotateAxis(int axis) { SetU8(kRotateAxis, Choice(axis, 2)); }
int TOptionsRecord::ScaleMethod() const { return Choice(U8(kScaleMethod), 1); }
void TOptionsRecord::SetScaleMethod(int method) { SetU8(kScaleMethod, Choice(method, 1)); }
int TOptionsRecord::DefineMethod() const { return Choice(U8(kDefineMethod), 4); }
void TOptionsRecord::SetDefineMethod(int method) { SetU8(kDefineMethod, Choice(method, 4)); }
// A byte cannot exceed 255, so the getter has just the low end to correct, while the setter takes
// an int and must limit both.
int TOptionsRecord::DefineCount() const { return std::max<int>(U8(kDefineCount), 1); }
void TOptionsRecord::SetDefineCount(int count) { SetU8(kDefineCount, Clamp(count, 1, 255)); }
float TOptionsRecord::DefineDistance() const {
  const float d = F32(kDefineDistance);
  // F32 has already turned NaN and infinity into 0, so this one comparison catches them together
  // with zero and negative distances.
  return d > 0 ? d : kDefaultDefineDistance;
}
void TOptionsRecord::SetDefineDistance(float metres) {
  // NaN fails the comparison, but infinity passes it and needs the second test. Without that,
  // SetF32 would store 0 in place of the default.
  SetF32(kDefineDistance, metres > 0 && std::isfinite(metres) ? metres : kDefaultDefineDistance);
}
// The arguments after the value are the high end, the fallback and the low end: valid methods are
// 1 to 4, and a zeroed byte reads as 1.
int TOptionsRecord::BooleanMethod() const { return Choice(U8(kBooleanMethod), 4, 1, 1); }
void TOptionsRecord::SetBooleanMethod(int method) { SetU8(kBooleanMethod, Choice(method, 4, 1, 1)); }
int TOptionsRecord::BevelMethod() const { return Choice(U8(kBevelMethod), 1); }
void TOptionsRecord::SetBevelMethod(int method) { SetU8(kBevelMethod, Choice(method, 1)); }
bool TOptionsRecord::BevelLengthOn() const { return U8(kBevelLengthOn) != 0; }
void TOptionsRecord::SetBevelLengthOn(bool on) { SetU8(kBevelLengthOn, on); }
float TOptionsRecord::BevelLength() const { return F32(kBevelLength); }
void TOptionsRecord::SetBevelLength(float metres) { SetF32(kBevelLength, metres); }
bool TOptionsRecord::OffsetAngleOn() const { return U8(kOffsetAngleOn) != 0; }
void TOptionsRecord::SetOffsetAngleOn(bool on) { SetU8(kOffsetAngleOn, on); }
// Returned as stored, with no limit to a full turn or to positive angles.
int TOptionsRecord::OffsetAngle() const { return I32(kOffsetAngle); }
void TOptionsRecord::SetOffsetAngle(int degrees) { SetI32(kOffsetAngle, degrees); }
bool TOptionsRecord::OffsetDistanceOn() const { return U8(kOffsetDistanceOn) != 0; }
void TOptionsRecord::SetOffsetDistanceOn(bool on) { SetU8(kOffsetDistanceOn, on); }
float TOptionsRecord::OffsetDistance() const { return F32(kOffsetDistance); }
void TOptionsRecord::SetOffsetDistance(float metres) { SetF32(kOffsetDistance, metres); }
int TOptionsRecord::ExtendMethod() const { return Choice(U8(kExtendMethod), 1); }
void TOptionsRecord::SetExtendMethod(int method) { SetU8(kExtendMethod, Choice(method, 1)); }
int TOptionsRecord::MeasureMethod() const { return Choice(U8(kMeasureMethod), 1); }
void TOptionsRecord::SetMeasureMethod(int method) { SetU8(kMeasureMethod, Choice(method, 1)); }

// Held as a signed 32-bit number because the taper may be negative. A loaded 120 reads as 90.
int TOptionsRecord::ExtrudeTaper() const { return Clamp<std::int32_t>(I32(kExtrudeTaper), -90, 90); }
void TOptionsRecord::SetExtrudeTaper(int degrees) { SetI32(kExtrudeTaper, Clamp(degrees, -90, 90)); }
bool TOptionsRecord::ExtrudeHeightLock() const { return U8(kExtrudeHeightLock) != 0; }
void TOptionsRecord::SetExtrudeHeightLock(bool on) {
  SetU8(kExtrudeHeightLock, on);
  // Turning the lock on with a zero height would fix the extrusion flat, so a small height is put
  // in. Through F32 this also catches a stored non-finite height. Other heights, negative ones
  // included, are kept, and turning the lock off changes no height.
  if (on && ExtrudeHeight() == 0) SetF32(kExtrudeHeight, kLockedMinimumHeight);
}
float TOptionsRecord::ExtrudeHeight() const { return F32(kExtrudeHeight); }
void TOptionsRecord::SetExtrudeHeight(float metres) { SetF32(kExtrudeHeight, metres); }

// The whole 16-bit range is accepted for the door and window heights, so their getters need no
// clamp.
int TOptionsRecord::DoorHeadHeight() const { return U16(kDoorHeadHeight); }
// Clamping before the 16-bit store avoids wrapping: 70000 becomes 65535 and a negative height
// becomes 0. Heads and sills are stored independently, with no check that a head lies above its
// sill.
void TOptionsRecord::SetDoorHeadHeight(int mm) { SetU16(kDoorHeadHeight, Clamp(mm, 0, 0xFFFF)); }
int TOptionsRecord::WindowHeadHeight() const { return U16(kWindowHeadHeight); }
void TOptionsRecord::SetWindowHeadHeight(int mm) { SetU16(kWindowHeadHeight, Clamp(mm, 0, 0xFFFF)); }
int TOptionsRecord::WindowSillHeight() const { return U16(kWindowSillHeight); }
void TOptionsRecord::SetWindowSillHeight(int mm) { SetU16(kWindowSillHeight, Clamp(mm, 0, 0xFFFF)); }
int TOptionsRecord::BayWindowHeadHeight() const { return U16(kBayWindowHeadHeight); }
void TOptionsRecord::SetBayWindowHeadHeight(int mm) { SetU16(kBayWindowHeadHeight, Clamp(mm, 0, 0xFFFF)); }
int TOptionsRecord::BayWindowSillHeight() const { return U16(kBayWindowSillHeight); }
void TOptionsRecord::SetBayWindowSillHeight(int mm) { SetU16(kBayWindowSillHeight, Clamp(mm, 0, 0xFFFF)); }

TOptionsRecord& OptionsRecord() {
  // Constructed during the first call and shared by all callers, so a change made through the
  // returned reference is seen everywhere at once.
  static TOptionsRecord record;
  return record;
}

}  // namespace homara
