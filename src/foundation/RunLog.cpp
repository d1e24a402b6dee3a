// See RunLog.h.
#include "foundation/RunLog.h"

#include <cstdio>
#include <string>

#include "foundation/FoundationConstants.h"
#include "foundation/Gbk.h"
#include "foundation/ProgramFolder.h"
#include "foundation/UIBridge.h"

namespace homara {

// Packs four state bytes into one number and appends it, with a time, as a line of a GBK text
// file. WriteRunLog leads: it fetches the stamp over the UI bridge, has the code and the line
// built, and tries the program folder before the data folder. Bytes 1, 2, 3 and 4 give 0x04030201,
// logged as 67305985; a subCode of 128 or more makes the number negative.
std::int32_t DiagnosticCode(const TRunLogStamp& stamp, std::uint8_t subCode) {
  const std::uint32_t code = std::uint32_t(stamp.mode) | std::uint32_t(stamp.lastCommand) << 8 |
                             std::uint32_t(stamp.fatalCode) << 16 | std::uint32_t(subCode) << 24;
  return static_cast<std::int32_t>(code);
}

std::string RunLogTitle() { return Gbk("Orvane运行时诊断记录") + "\r\n"; }

std::string RunLogEntry(const std::tm& when, std::int32_t code) {
  char stamp[64] = {};
  // When strftime returns 0 the buffer's contents are undefined, so it is emptied.
  if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &when) == 0) stamp[0] = '\0';
  return std::string(stamp) + "  " + Gbk("诊断码") + " : " + std::to_string(code) + "\r\n";
}

bool AppendRunLogEntry(const std::string& filePath, std::string_view entry) {
  try {
    std::FILE* file = std::fopen(filePath.c_str(), "ab");
    if (!file) return false;
    // The position right after opening in append mode depends on the C library; seeking makes
    // ftell report the file's size.
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    if (ok && std::ftell(file) == 0) {
      const std::string title = RunLogTitle();
      ok = std::fwrite(title.data(), 1, title.size(), file) == title.size();
    }
    if (ok) ok = std::fwrite(entry.data(), 1, entry.size(), file) == entry.size();
    // Closing flushes; a full disk shows up here.
    if (std::fclose(file) != 0) ok = false;
    return ok;
  } catch (...) {
    return false;
  }
}

bool WriteRunLog(std::uint8_t subCode) {
  // This runs on the way to the fatal shutdown: nothing may escape, or the backup offer that
  // follows would be lost as well.
  try {
    if (!InstalledUIBridge()) return false;
    TRunLogStamp stamp;
    UIRequest(kRunLogStampRequest, &stamp);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, the code is still logged, with a meaningless time.
    if (!localtime_r(&now, &local)) local = std::tm{};
    const std::string entry = RunLogEntry(local, DiagnosticCode(stamp, subCode));
    const std::string folder = ProgramFolder();
    if (EnsureFolder(folder) && AppendRunLogEntry(ProgramFilePath(kRunLogFileName), entry)) return true;
    const std::string fallback = DataFolder();
    return EnsureFolder(fallback) && AppendRunLogEntry(fallback + "/" + kRunLogFileName, entry);
  } catch (...) {
    return false;
  }
}

}  // namespace homara
