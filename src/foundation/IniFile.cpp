// See IniFile.h.
#include "foundation/IniFile.h"

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "foundation/Gbk.h"

namespace homara {
namespace fs = std::filesystem;

namespace {

// Holds an INI file in memory as ordered sections of ordered entries, with text treated as GBK.
// Load passes a file's bytes to Parse, and Save writes the text from Serialize. The typed readers
// go through Find and the typed writers through WriteString, which refuses names and cleans values
// that Parse could not read back. Names match without regard to ASCII case. Comments and malformed
// lines are not kept, so loading and then saving drops them.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's text, empty if all is blank. Working bytewise from the end is
// sound because the second byte of a GBK character is at least 0x40, above space and tab.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The name with ASCII letters lower-cased, skipping the second byte of two-byte characters.
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    // A second byte can have the value of a capital letter; changing it would make another
    // character and let different names match.
    const auto c = static_cast<unsigned char>(folded[i]);
    if (IsGbkLeadByte(c)) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return folded;
}

// Position of the first "]" that is a character of its own, or npos.
std::size_t FindClosingBracket(std::string_view line) {
  // Starts at 1 because the callers pass a line whose first character is "[". The second byte of a
  // GBK character can equal "]", hence the skipping.
  for (std::size_t i = 1; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (IsGbkLeadByte(c)) {
      ++i;
    } else if (c == ']') {
      return i;
    }
  }
  return std::string_view::npos;
}

// Windows drops one pair of quotes around a value when reading it.
std::string_view Unquoted(std::string_view value) {
  // The length test keeps a lone quote from counting as both ends of a pair.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

// Accepts only keys that Parse reads back unchanged: it trims blanks, splits at the first "=" and
// takes a leading "[", ";" or "#" as a header or comment.
bool WritableKey(std::string_view key) {
  if (key.empty() || key != Trim(key)) return false;
  if (key.front() == '[' || key.front() == ';' || key.front() == '#') return false;
  // The explicit length puts the NUL into the searched set; a plain literal would end before it.
  return key.find_first_of(std::string_view("=\r\n\0", 4)) == std::string_view::npos;
}

bool WritableSection(std::string_view name) {
  if (name.empty() || name != Trim(name) ||
      name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    return false;
  // A "]" of its own would end the header early.
  const std::string header = "[" + std::string(name) + "]";
  // The name "a]b" gives "[a]b]", whose first bracket is at 2 and not at 4, so it is refused. A
  // name ending in a lone lead byte swallows the bracket and is refused too.
  return FindClosingBracket(header) == header.size() - 1;
}

std::string CleanValue(std::string_view value) {
  std::string clean(value);
  // A line break would split the value over several lines, and a NUL would make Parse skip the
  // line.
  for (char& c : clean)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return clean;
}

TIniEntry* FindEntry(TIniSection& section, std::string_view key) {
  for (TIniEntry& entry : section.Entries)
    if (SameIniName(entry.Key, key)) return &entry;
  return nullptr;
}

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
  // Folding keeps the length, so unequal sizes settle the answer without building the folded
  // copies.
  return a.size() == b.size() && FoldedName(a) == FoldedName(b);
}

TIniFile TIniFile::Parse(std::string_view bytes) {
  // Declared outside the block because bytes views it for the rest of the function.
  std::string converted;
  if (bytes.starts_with(kUtf8Mark)) {
    converted = Utf8ToGbk(bytes.substr(kUtf8Mark.size()));
    bytes = converted;
  }
  TIniFile file;
  std::unordered_map<std::string, std::size_t> sectionIndex;
  // Runs parallel to file.sections_: the set at an index holds the folded keys of the section at
  // that index.
  std::vector<std::unordered_set<std::string>> keysSeen;
  // npos means no header has been read yet; entries before the first one are dropped.
  std::size_t current = std::string_view::npos;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without a line feed takes all that is left, so the loop still ends.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.find('\0') != std::string_view::npos) continue;
    if (line.front() == '[') {
      const std::size_t close = FindClosingBracket(line);
      // A header that is not closed is ignored, and the entries below it go to the section before.
      if (close == std::string_view::npos) continue;
      const std::string_view name = Trim(line.substr(1, close - 1));
      // A repeated header, such as "[view]" after "[View]", continues the earlier section, which
      // keeps its first spelling.
      auto [it, added] = sectionIndex.emplace(FoldedName(name), file.sections_.size());
      if (added) {
        file.sections_.push_back({std::string(name), {}});
        keysSeen.emplace_back();
      }
      current = it->second;
      continue;
    }
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c".
    const std::size_t equals = line.find('=');
    if (current == std::string_view::npos || equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    // The first of several equal keys wins; later ones are dropped.
    if (!keysSeen[current].insert(FoldedName(key)).second) continue;
    file.sections_[current].Entries.push_back(
        {std::string(key), std::string(Unquoted(Trim(line.substr(equals + 1))))});
  }
  return file;
}

std::string TIniFile::Serialize() const {
  std::string text;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    if (s > 0) text += "\r\n";
    text += '[';
    text += sections_[s].Name;
    text += "]\r\n";
    for (const TIniEntry& entry : sections_[s].Entries) {
      text += entry.Key;
      text += '=';
      // Reading trims blanks and drops one pair of quotes: such values go inside quotes of their own.
      const std::string& value = entry.Value;
      // The value "a" with its own quotes is written as ""a"", and reading takes off just the
      // outer pair.
      const bool quoted =
          !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                             (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
      if (quoted) text += '"';
      text += value;
      if (quoted) text += '"';
      text += "\r\n";
    }
  }
  return text;
}

bool TIniFile::Load(const std::string& path) {
  // Cleared first, so a failed load leaves the object empty rather than with its former content.
  sections_.clear();
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > kIniFileMaxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The file may grow between the size check and the read: never take more than the cap.
  std::string bytes(kIniFileMaxBytes + 1, '\0');
  // Asks for one byte more than the cap, so a file that has grown too large shows by its count.
  // Reaching the end early sets only the fail and end flags, so bad() alone tells of a read error.
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::streamsize got = in.gcount();
  if (in.bad() || got < 0 || static_cast<std::size_t>(got) > kIniFileMaxBytes) return false;
  bytes.resize(static_cast<std::size_t>(got));
  *this = Parse(bytes);
  return true;
}

bool TIniFile::Save(const std::string& path) const {
  static std::atomic<unsigned> serial{0};
  const fs::path target(path);
  if (target.filename().empty()) return false;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The temporary file lies in the target's folder because a rename cannot cross filesystems.
  // Process id and serial keep apart the names used by simultaneous saves.
  const fs::path temporary = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) +
                                       "-" + std::to_string(serial++) + ".tmp");
  const std::string text = Serialize();
  bool written = false;
  if (std::FILE* out = std::fopen(temporary.c_str(), "wb")) {
    written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Flush and close stand left of the "&&" so that they run even after a failed write; either
    // can report an error that fwrite did not see.
    written = (std::fflush(out) == 0) && written;
    written = (std::fclose(out) == 0) && written;
  }
  std::error_code error;
  if (written) {
    // Replaces the target in one step, so a save that fails earlier leaves the old file untouched.
    fs::rename(temporary, target, error);
    if (!error) return true;
  }
  fs::remove(temporary, error);
  return false;
}

// The pointer refers into sections_ and may dangle once a section is added.
const TIniSection* TIniFile::Section(std::string_view name) const {
  for (const TIniSection& section : sections_)
    if (SameIniName(section.Name, name)) return &section;
  return nullptr;
}

TIniSection* TIniFile::MutableSection(std::string_view name) {
  // The cast is allowed because this member is non-const, so the section found is not const
  // either.
  return const_cast<TIniSection*>(Section(name));
}

// An entry with an empty value gives an empty string; nullopt means that the section or key is
// absent.
std::optional<std::string> TIniFile::Find(std::string_view section, std::string_view key) const {
  const TIniSection* found = Section(section);
  if (found == nullptr) return std::nullopt;
  for (const TIniEntry& entry : found->Entries)
    if (SameIniName(entry.Key, key)) return entry.Value;
  return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
  std::optional<std::string> value = Find(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const std::optional<std::string> value = Find(section, key);
  if (!value) return fallback;
  std::string_view text = *value;
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // from_chars takes a minus but no plus, so the plus is removed above; without this test "+-5"
    // would read as -5.
    if (text.starts_with('-')) return fallback;
  }
  int result = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // The whole text must be a number in range: "12px", an empty value or an overflow gives the
  // fallback.
  if (error != std::errc() || end != text.data() + text.size()) return fallback;
  return result;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // A nonzero number is true; text such as "yes" is no number and gives the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // A refused write is silent, and comes before a section is created, so none is left behind
  // empty.
  if (!WritableKey(key) || !WritableSection(section)) return;
  TIniSection* target = MutableSection(section);
  if (target == nullptr) {
    sections_.push_back({std::string(section), {}});
    // Taken after push_back, which may move the sections.
    target = &sections_.back();
  }
  if (TIniEntry* entry = FindEntry(*target, key)) {
    // Overwriting keeps the entry's position and the spelling of its key.
    entry->Value = CleanValue(value);
  } else {
    target->Entries.push_back({std::string(key), CleanValue(value)});
  }
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  TIniSection* target = MutableSection(section);
  if (target == nullptr) return;
  // The section stays even when its last entry goes, and Serialize still writes its header.
  std::erase_if(target->Entries, [key](const TIniEntry& entry) { return SameIniName(entry.Key, key); });
}

}  // namespace homara
