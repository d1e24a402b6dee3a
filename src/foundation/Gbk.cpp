// GBK <-> UTF-8/UTF-16 through glibc's iconv.
#include "foundation/Gbk.h"

#include <iconv.h>
#include <cerrno>
#include <stdexcept>

namespace homara {
namespace {

// Converts with iconv, replacing each unconvertible or invalid input unit by `replacement`
// (already in the target encoding) and skipping `inputUnit` bytes.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    std::size_t inputUnit) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert text");
  std::string out;
  out.reserve(in.size() * 2 + 8);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buffer[512];
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (r != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (truncated sequence at the end): replace and step over one unit.
    out.append(replacement);
    const std::size_t skip = srcLeft < inputUnit ? srcLeft : inputUnit;
    src += skip;
    srcLeft -= skip;
  }
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, dst - buffer);
  iconv_close(cd);
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return Convert("UTF-8", "GBK", gbk, "\xEF\xBF\xBD", 1); }

std::string Utf8ToGbk(std::string_view utf8) {
  // An unconvertible character is a whole UTF-8 sequence: skip its continuation bytes too.
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t j = i;
    while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
    out.append(utf8.substr(i, j - i));
    if (j >= utf8.size()) break;
    const unsigned char lead = static_cast<unsigned char>(utf8[j]);
    std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (j + len > utf8.size()) len = utf8.size() - j;
    out.append(Convert("GBK", "UTF-8", utf8.substr(j, len), "?", len));
    i = j + len;
  }
  return out;
}

std::string Utf16LeToGbk(std::string_view utf16le) { return Convert("GBK", "UTF-16LE", utf16le, "?", 2); }

std::u16string GbkToUtf16(std::string_view gbk) {
  const std::string bytes = Convert("UTF-16LE", "GBK", gbk, std::string("\xFD\xFF", 2), 1);
  std::u16string out(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

std::string CutGbk(std::string_view gbk, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < gbk.size()) {
    const std::size_t len = IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) ? 2 : 1;
    if (i + len > maxBytes || i + len > gbk.size()) break;
    i += len;
  }
  return std::string(gbk.substr(0, i));
}

}  // namespace homara
