// See TextUtils.h.
#include "foundation/TextUtils.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "foundation/FoundationConstants.h"
#include "foundation/Gbk.h"

namespace homara {

// Provides small text conversions and checks that keep no state between calls. Field lookup
// re-encodes the chosen UTF-16 field as little-endian bytes for Utf16LeToGbk, and the string form
// of RandomBytes passes its own buffer to the span form.
std::string SpacesToUnderscores(std::string_view text) {
  std::string result(text);
  std::replace(result.begin(), result.end(), ' ', '_');
  return result;
}

std::string NthField(std::u16string_view text, char16_t separator, int n) {
  if (n < 0) return {};
  std::size_t start = 0;
  for (int field = 0; field < n; ++field) {
    const std::size_t next = text.find(separator, start);
    if (next == std::u16string_view::npos) return {};
    start = next + 1;
  }
  // The last field has no separator after it, so npos is clamped to the text length. For "a,b"
  // with n = 1, start is 2 and end is 3, giving "b".
  const std::size_t end = std::min(text.find(separator, start), text.size());
  std::string utf16le;
  utf16le.reserve((end - start) * 2);
  for (std::size_t i = start; i < end; ++i) {
    // Low byte first, whatever the host's byte order.
    utf16le.push_back(static_cast<char>(text[i] & 0xFF));
    utf16le.push_back(static_cast<char>(text[i] >> 8));
  }
  return Utf16LeToGbk(utf16le);
}

bool IsIntegerText(std::string_view text) {
  if (text.empty() || text.size() > kMaxIntegerTextLength || text == "-") return false;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(text[0]) && text[0] != '-') return false;
  return std::all_of(text.begin() + 1, text.end(), digit);
}

void RandomBytes(std::span<std::uint8_t> bytes) {
  std::minstd_rand generator(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<int> byte(0, 254);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(generator));
}

void RandomBytes(std::string& bytes) {
  // Overwrites in place; the string's length is unchanged.
  RandomBytes(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace homara
