// See AtomicFile.h.
#include "foundation/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace homara {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The current target as its backup. A hard link costs nothing and cannot be half written; where
// the file system has none, a copy stands in. Either is made under a temporary name first, so an
// older backup is only replaced by a complete one.
void KeepBackup(const std::string& target) {
  std::error_code error;
  if (!fs::is_regular_file(target, error)) return;
  const std::string backup = BackupPathOf(target);
  const std::string staged = TemporaryPathBeside(backup);
  fs::create_hard_link(target, staged, error);
  if (error) {
    error.clear();
    fs::copy_file(target, staged, fs::copy_options::overwrite_existing, error);
  }
  if (!error) fs::rename(staged, backup, error);
  if (error) fs::remove(staged, error);
}

}  // namespace

std::string TemporaryPathBeside(const std::string& target) {
  static std::atomic<unsigned> serial{0};
  const fs::path path(target);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return (folder / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" +
                    std::to_string(serial++) + ".tmp"))
      .string();
}

std::string BackupPathOf(const std::string& target) { return target + ".bak"; }

bool ReplaceWithTemporary(const std::string& temporary, const std::string& target, TBackup backup) {
  if (backup == TBackup::Keep) KeepBackup(target);
  std::error_code error;
  fs::rename(temporary, target, error);
  if (!error) return true;
  fs::remove(temporary, error);
  return false;
}

bool WriteFileReplacing(const std::string& target, std::string_view bytes) {
  if (fs::path(target).filename().empty()) return false;
  const std::string temporary = TemporaryPathBeside(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Without the flush a power cut right after the rename may leave an empty file in its place.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return ReplaceWithTemporary(temporary, target, TBackup::None);
}

}  // namespace homara
