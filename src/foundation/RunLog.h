// The diagnostic run log "Run.Log" in the program folder: one line per fatal event, written just
// before the fatal-error shutdown. Best effort: a log that cannot be written never stops that path.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace homara {

// UIRequest 49 fills this with the three state bytes of a diagnostic code.
inline constexpr int kRunLogStampRequest = 49;
struct TRunLogStamp {
  std::uint8_t mode = 0;         // the work manager's current mode
  std::uint8_t lastCommand = 0;  // LastCommand of the main window
  std::uint8_t fatalCode = 0;    // FatalCode of the main window
};

// mode + 256 * lastCommand + 65536 * fatalCode + 16777216 * subCode, as a signed 32-bit value.
std::int32_t DiagnosticCode(const TRunLogStamp& stamp, std::uint8_t subCode);

// The file's title line and one entry line, in GBK, each ending in CR LF.
std::string RunLogTitle();
std::string RunLogEntry(const std::tm& when, std::int32_t code);

// Appends the entry to the file, first writing the title when the file is new or empty. False
// when the file cannot be written; never throws.
bool AppendRunLogEntry(const std::string& filePath, std::string_view entry);

// Asks the user interface for the state bytes and appends an entry stamped with the local time,
// to "Run.Log" in the program folder or, failing that, in the data folder. Does nothing (false)
// when no user interface is installed. Never throws.
bool WriteRunLog(std::uint8_t subCode);

}  // namespace homara
