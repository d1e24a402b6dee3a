// The descriptor through which the option bar reads and writes one property of a tool, the
// camera, the tracer, the selection manager or a scene object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Vectors.h"

namespace homara {

// How a property is shown and edited. Lengths are held in metres and shown in millimetres.
enum class TPropertyKind : std::uint8_t {
  None = 0,              // not shown
  Integer = 1,           // Value
  Length = 2,            // Number, metres
  Real = 3,              // Number
  Point = 4,             // Vector.x/y/z, metres
  Direction = 5,         // Vector.x/y/z
  Text = 6,              // Text, a short GBK string (an object's name)
  LongText = 7,          // Text, read-only
  Choice = 8,            // Value: 1-based index of the current choice, 0 = none
  YesNo = 9,             // Value: low byte 0 = no, otherwise yes
  Blank = 10,            // nothing
  SwitchAngle = 11,      // Switch + Value (whole degrees)
  SwitchLength = 12,     // Switch + Number
  SwitchDirection = 13,  // Switch + Vector.x/y/z
  SwitchPoint = 14,      // Switch + Vector.x/y/z
  SwitchPlane = 15,      // Switch + Vector (a, b, c, d)
  Counter = 16,          // Value, shown after the caption; display only
  ShowPoint = 17,        // Vector.x/y/z; display only
  ShowWhole = 18,        // Number with no decimals; display only
  ShowReal = 19,         // Number; display only
  ShowDouble = 20,       // Number with no decimals; display only
  Label = 21,            // caption only
};

// The record holds the value itself rather than a pointer into the object: the option bar edits
// a copy and hands it back through SetProperty, so every write goes through the object's
// setters and their change protocol.
struct TPropertyInfo {
  TPropertyKind Kind = TPropertyKind::None;
  std::string Caption;  // GBK, at most 8 bytes
  std::int32_t Value = 0;
  bool Switch = false;
  double Number = 0;
  TVec4f Vector{};
  std::string Text;  // GBK

  // Stores at most 8 bytes, cut on a character boundary.
  void SetCaption(std::string_view gbk);
  bool YesNo() const { return (Value & 0xFF) != 0; }

  static TPropertyInfo Make(TPropertyKind kind, std::string_view captionGbk);
};

}  // namespace homara
