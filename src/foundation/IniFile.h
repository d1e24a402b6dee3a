// A settings file in the Windows INI layout ("[section]" lines, then "key=value" lines), held as
// GBK bytes as the program's own settings are. The file is outside data: it is read whole up to a
// size cap, lines that fit no rule are skipped, and saving goes through a temporary file that is
// renamed over the old one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace homara {

// Settings files are a few kilobytes; anything this large is not one.
inline constexpr std::size_t kIniFileMaxBytes = 1024 * 1024;

struct TIniEntry {
  std::string Key;  // GBK
  std::string Value;
};

struct TIniSection {
  std::string Name;  // GBK
  std::vector<TIniEntry> Entries;
};

class TIniFile {
 public:
  // Reads GBK bytes (or UTF-8 after a byte-order mark, converted to GBK). Blank lines, comments
  // (";" or "#"), lines before the first section and lines that are neither a section nor
  // "key=value" are skipped. Names compare without regard to ASCII letter case, as on Windows; a
  // repeated key keeps its first value and a repeated section adds to the first.
  static TIniFile Parse(std::string_view bytes);
  // "[section]" and "key=value" lines ended by CR LF, a blank line between sections.
  std::string Serialize() const;

  // Replaces the contents by the file's; false (and empty) when it is missing, unreadable or
  // larger than kIniFileMaxBytes.
  bool Load(const std::string& path);
  // Writes a temporary file in the target's folder and renames it over the target; false on any
  // failure, the old file left as it was.
  bool Save(const std::string& path) const;

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // A decimal integer in the int range (optional sign); anything else gives the fallback.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // An integer, not 0.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // The section's key=value lines in file order; null when there is no such section.
  const TIniSection* Section(std::string_view name) const;
  const std::vector<TIniSection>& Sections() const { return sections_; }

  // Replaces the value of an existing key in place, or appends the key (and its section). Keys
  // that could not be read back as written (empty, with "=" or a line break, or starting with
  // "[", ";" or "#") are ignored; line breaks and NULs in a value become blanks.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  // "1" or "0".
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void DeleteKey(std::string_view section, std::string_view key);

 private:
  TIniSection* MutableSection(std::string_view name);

  std::vector<TIniSection> sections_;
};

// Equal GBK names without regard to ASCII letter case; the second byte of a two-byte character is
// compared exactly (it may look like a letter).
bool SameIniName(std::string_view a, std::string_view b);

}  // namespace homara
