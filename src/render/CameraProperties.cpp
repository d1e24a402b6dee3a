// The camera's six option-bar properties as plain values and texts. The glue to the scene's
// property protocol sits above this library.
#include <charconv>
#include <cmath>

#include "render/CameraGL.h"

namespace homara {
namespace {

// Counting on from 1, these values are the property indices of the header, 1 to kPropertyCount;
// reordering them would change which property an index reads or writes.
enum : int { kPropProjection = 1, kPropEye, kPropTarget, kPropUp, kPropDepth, kPropScale };

void AppendNumber(std::string& out, double value) {
  char buffer[64];
  // Locale-independent, two decimals as the option bar shows reals.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // A value too long for the buffer adds nothing to the text. A finite float always fits: at most
  // a sign, 39 digits, the point and two decimals, 43 characters.
  if (result.ec == std::errc()) out.append(buffer, result.ptr);
}

std::string VectorText(const TVec3f& v) {
  std::string text;
  AppendNumber(text, v.x);
  text += ", ";
  AppendNumber(text, v.y);
  text += ", ";
  AppendNumber(text, v.z);
  return text;
}

}  // namespace

std::string_view TCameraGL::PropertyCaption(int index) {
  switch (index) {
    case kPropProjection:
      return "投影";
    case kPropEye:
      return "视点";
    case kPropTarget:
      return "视心";
    case kPropUp:
      return "上方";
    case kPropDepth:
      return "景深";
    case kPropScale:
      return "比例";
    default:
      return {};
  }
}

int TCameraGL::PropertyKindCode(int index) {
  switch (index) {
    case kPropProjection:
      return 8;
    case kPropEye:
    case kPropTarget:
      return 4;
    case kPropUp:
      return 5;
    case kPropDepth:
    case kPropScale:
      return 2;
    default:
      return 0;
  }
}

std::string_view TCameraGL::ProjectionChoices() {
  static constexpr char kChoices[] = "透视\0平行";
  // The explicit length keeps the text behind the embedded NUL, which a view built from the bare
  // pointer would lose: 6 + 1 + 6 bytes in UTF-8, without the closing terminator.
  return {kChoices, sizeof kChoices - 1};
}

std::string TCameraGL::PropertyText(int index) const {
  switch (index) {
    case kPropProjection:
      return Parallel() ? "平行" : "透视";
    case kPropEye:
      return VectorText(state_.eye);
    case kPropTarget:
      return VectorText(state_.target);
    case kPropUp:
      // The stored up, which need not be perpendicular to the view; ScreenUp() is the one that is.
      return VectorText(state_.up);
    case kPropDepth: {
      std::string text;
      AppendNumber(text, state_.depth);
      return text;
    }
    case kPropScale: {
      std::string text;
      AppendNumber(text, ScaleValue());
      return text;
    }
    default:
      return {};
  }
}

void TCameraGL::SetPropertyChoice(int index, int choice) {
  // Choices count from 1 as in ProjectionChoice(): 1 is perspective, 2 parallel.
  if (propertiesLocked_ || index != kPropProjection || (choice != 1 && choice != 2)) return;
  SetProjection(choice == 2);
}

void TCameraGL::SetPropertyVector(int index, const TVec3f& v) {
  if (propertiesLocked_) return;
  switch (index) {
    case kPropEye:
      SetEye(v);
      break;
    case kPropTarget:
      SetTarget(v);
      break;
    case kPropUp:
      SetUp(v);
      break;
    default:
      break;
  }
}

void TCameraGL::SetPropertyNumber(int index, double value) {
  if (propertiesLocked_ || !std::isfinite(value)) return;
  if (index == kPropDepth) SetDepth(static_cast<float>(value));
  // Inverse of ScaleValue(): a scale of 2.5 stores zoom 25 and reads back as 2.50. SetZoom's clamp
  // limits the scale to 0.001 ... 1000.
  if (index == kPropScale) SetZoom(static_cast<float>(10 * value));
}

}  // namespace homara
