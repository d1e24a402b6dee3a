// Conversion between the program's code page (GBK, code page 936) and UTF-8 / UTF-16.
// Model and file text is held as GBK bytes; the user interface and file-system paths use UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace homara {

// GBK bytes to UTF-8. Bytes that are not valid GBK become U+FFFD; never throws.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 to GBK. Characters GBK cannot hold become '?'; invalid UTF-8 bytes too.
std::string Utf8ToGbk(std::string_view utf8);
// UTF-16LE code units (as raw bytes, two per unit) to GBK.
std::string Utf16LeToGbk(std::string_view utf16le);
// GBK bytes to UTF-16 code units.
std::u16string GbkToUtf16(std::string_view gbk);

// True when the byte starts a two-byte GBK character.
inline bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// The longest prefix of at most maxBytes bytes that does not end inside a two-byte character.
std::string CutGbk(std::string_view gbk, std::size_t maxBytes);

// Shorthand for literals in source files, which are UTF-8.
inline std::string Gbk(std::string_view utf8) { return Utf8ToGbk(utf8); }

}  // namespace homara
