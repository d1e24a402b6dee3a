// See ValueParsers.h.
#include "foundation/ValueParsers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace homara {
namespace {

// Turns typed text into numbers, vectors and planes, and answers nullopt where the text does not
// fit. Number tokens are checked character by character, converted as doubles and narrowed to
// float with a range check; expressions, vectors and planes are assembled from such tokens. A
// point entry tries the vector reading before the expression reading, and that order decides what
// a text with "/" means.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Values beyond single precision would turn into infinities inside the document.
std::optional<float> ToFloat(double value) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<double> NumberAsDouble(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  int digits = 0;
  int points = 0;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (IsDigit(text[k])) {
      ++digits;
    } else if (text[k] == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // "+.", ".5." and "..5" carry no single well-formed number.
  if (digits == 0 || points > 1) return std::nullopt;
  // std::from_chars accepts no leading "+", so the sign is cut off here and applied to the result.
  // A second sign, as in "--5", has already failed the character loop.
  const std::string_view body = text.substr(i);
  double value = 0;
  const auto [end, error] =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

// The last part keeps any separators beyond the limit: "1/2/3/4" with maxParts 3 gives "1", "2"
// and "3/4". Empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator, std::size_t maxParts) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < maxParts) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  parts.push_back(text);
  return parts;
}

}  // namespace

std::optional<int> ParseIntegerText(std::string_view text) {
  if (text.empty() || text.size() > 9 || text == "-") return std::nullopt;
  if (!IsDigit(text[0]) && text[0] != '-') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test rejects a stray character further in: "1-2" stops after the "1". Nine characters
  // reach at most 999999999, which fits a 32-bit int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseNumberToken(std::string_view text) {
  const auto value = NumberAsDouble(text);
  if (!value) return std::nullopt;
  return ToFloat(*value);
}

std::optional<float> ParseExpression(std::string_view text) {
  std::vector<double> operands;
  std::vector<char> operators;
  bool anyNumber = false;
  std::size_t start = 0;
  // Runs one step past the last character so that the final operand is closed by the same code as
  // the others.
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const bool atEnd = k == text.size();
    const char c = atEnd ? '\0' : text[k];
    if (!atEnd && c != '+' && c != '-' && c != '*' && c != '/') continue;
    const std::string_view operand = text.substr(start, k - start);
    if (operand.empty()) {
      operands.push_back(0.0);
    } else {
      const auto value = ParseNumberToken(operand);
      if (!value) return std::nullopt;
      operands.push_back(*value);
      anyNumber = true;
    }
    if (!atEnd) operators.push_back(c);
    start = k + 1;
  }
  if (!anyNumber) return std::nullopt;

  // First pass folds products and quotients into the terms of the sum.
  std::vector<double> terms{operands[0]};
  std::vector<char> signs;
  for (std::size_t k = 0; k < operators.size(); ++k) {
    const double next = operands[k + 1];
    // With "2+3*4-6/2" the terms grow to 2, 12 and 3 with signs + and -, and the sum below gives
    // 11.
    switch (operators[k]) {
      case '*':
        terms.back() *= next;
        break;
      case '/':
        // An empty operand is stored as 0, so a trailing slash as in "5/" is rejected here too.
        if (next == 0.0) return std::nullopt;
        terms.back() /= next;
        break;
      default:
        signs.push_back(operators[k]);
        terms.push_back(next);
        break;
    }
  }
  double result = terms[0];
  for (std::size_t k = 0; k < signs.size(); ++k) result += signs[k] == '+' ? terms[k + 1] : -terms[k + 1];
  // Operands that each fit a float can still combine to a value that does not, hence the second
  // range check.
  return ToFloat(result);
}

std::optional<TVec3f> ParseVectorText(std::string_view text) {
  float values[3] = {};
  int count = 0;
  for (const std::string_view token : Split(text, '/', 3)) {
    // Valid numbers close up over skipped tokens: "a/2/3" stores 2 and 3 in the first two places
    // and yields (2, 3, 0).
    if (const auto value = ParseNumberToken(token)) values[count++] = *value;
  }
  if (count >= 2) return TVec3f{values[0], values[1], count == 3 ? values[2] : 0.0f};
  if (text.empty()) return std::nullopt;
  switch (text[0]) {
    case 'X':
    case 'x':
      return TVec3f{1, 0, 0};
    case 'Y':
    case 'y':
      return TVec3f{0, 1, 0};
    case 'Z':
    case 'z':
      return TVec3f{0, 0, 1};
    default:
      return std::nullopt;
  }
}

std::optional<std::array<float, 4>> ParsePlaneText(std::string_view text) {
  // The limit is one more than needed, so a surplus field shows up as a fifth part and fails the
  // size test.
  const auto tokens = Split(text, '/', 5);
  if (tokens.size() != 4) return std::nullopt;
  std::array<float, 4> values{};
  for (int k = 0; k < 4; ++k) {
    const auto value = ParseNumberToken(tokens[k]);
    if (!value) return std::nullopt;
    values[k] = *value;
  }
  return values;
}

std::optional<TVec3f> ParsePointEntry(std::string_view text, const TVec3f* reference,
                                      const TVec3f& direction) {
  // "10/20" is therefore the point (0.01, 0.02, 0) and not the quotient 0.5.
  if (const auto point = ParseVectorText(text)) return *point * 0.001f;
  const auto distance = ParseExpression(text);
  if (!distance || !reference || SqrLength(direction) == 0.0f) return std::nullopt;
  // Normalizing makes the distance independent of the direction's length: "500" along (0, 0, 2)
  // moves 0.5 m in z. The zero-length test above keeps this from dividing by zero.
  return *reference + Normalize(direction) * (*distance * 0.001f);
}

bool IsPointEntryText(std::string_view text) {
  return ParseVectorText(text).has_value() || ParseExpression(text).has_value();
}

}  // namespace homara
