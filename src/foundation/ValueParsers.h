// Parsers of typed values: integer text, number token, expression, vector / point and four-value
// plane text. Lengths are typed in millimetres; callers scale by 0.001 where the value is a length.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "foundation/Vectors.h"

namespace homara {

// 1 to 9 characters, the first a digit or "-", the rest digits, not "-" alone.
std::optional<int> ParseIntegerText(std::string_view text);

// Optional sign, digits with at most one ".", at least one digit; nothing else (no exponent,
// no spaces, no commas).
std::optional<float> ParseNumberToken(std::string_view text);

// Numbers joined by + - * /, "*" and "/" before "+" and "-", each left to right. An empty operand
// counts as 0 (so "-5" negates); a text without any number, an invalid operand or a division by
// zero rejects the whole text.
std::optional<float> ParseExpression(std::string_view text);

// "x/y/z" or "x/y" (z = 0); invalid tokens are skipped. With fewer than two numbers a leading
// X, Y or Z gives that axis.
std::optional<TVec3f> ParseVectorText(std::string_view text);

// Exactly four numbers separated by "/": a plane's a, b, c and d.
std::optional<std::array<float, 4>> ParsePlaneText(std::string_view text);

// Point entry of the drawing tools, in metres. A vector text is an absolute point in millimetres;
// otherwise an expression is a distance in millimetres from the reference point along the
// direction, which needs a reference and a non-zero direction.
std::optional<TVec3f> ParsePointEntry(std::string_view text, const TVec3f* reference,
                                      const TVec3f& direction);
// Whether the text is a point entry at all (a vector or an expression), whatever the reference.
bool IsPointEntryText(std::string_view text);

}  // namespace homara
