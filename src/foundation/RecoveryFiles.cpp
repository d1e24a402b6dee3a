// See RecoveryFiles.h.
#include "foundation/RecoveryFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/AtomicFile.h"
#include "foundation/FoundationConstants.h"
#include "foundation/ProgramFolder.h"

namespace homara {
namespace fs = std::filesystem;

namespace {

// Keeps one backup copy per running program in a common folder and finds the copies that earlier
// runs left. TRecoverySession::Claim picks a name and holds an flock on its .lock file, and the
// kernel drops that lock when the program ends, however it ends. TakeLeftCopies therefore takes a
// lock it can get as proof that the owner is gone, and hands out each copy as a TLeftCopy that
// keeps the descriptor open. The stamp file written by CloseCleanly decides which of those copies
// are too old to offer.
constexpr const char* kCopyExtension = ".lit";
constexpr const char* kLockExtension = ".lock";
// The stamp holds one decimal number; anything longer is not a stamp this program wrote.
constexpr std::size_t kMaxStampLength = 32;

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

// The name of a copy without its extension ("" when the entry is not a copy).
std::string CopyName(const fs::directory_entry& entry) {
  const std::string file = entry.path().filename().string();
  std::error_code error;
  // A file called just ".lit" would give an empty name, which callers read as "not a copy"; the
  // dot test catches it. An entry that vanishes during the scan fails is_regular_file without
  // throwing.
  if (file.empty() || file.front() == '.' || !EndsWith(file, kCopyExtension) || !entry.is_regular_file(error))
    return {};
  return file.substr(0, file.size() - std::string_view(kCopyExtension).size());
}

// An exclusive lock that no one else holds, or -1.
int TryLock(const std::string& lockPath, int openFlags) {
  // O_CLOEXEC matters for the lock: a child program that inherited the descriptor would keep the
  // lock held after this program ended.
  const int fd = ::open(lockPath.c_str(), openFlags | O_RDWR | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The lock was taken on the file that still carries the name: not on one another program has
// just removed (which a third may have created anew).
bool LockStillNamed(int fd, const std::string& lockPath) {
  struct stat held {
  }, named{};
  // flock binds to the inode, not the name. The open descriptor keeps the old inode in use, so a
  // newly created file of the same name cannot share its number.
  return ::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
         held.st_dev == named.st_dev;
}

// Temporary files of an unfinished write of the named copy.
void RemoveTemporaries(const std::string& folder, const std::string& name) {
  // The caller must hold the lock of this name, or a running program's unfinished write would be
  // deleted. The extension in the prefix keeps name "a-7" from matching the temporaries of
  // "a-7-2".
  const std::string prefix = "." + name + kCopyExtension + ".";
  std::error_code error;
  // Paths are gathered first because it is unspecified whether a directory iteration notices files
  // removed under it.
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (file.starts_with(prefix) && EndsWith(file, ".tmp")) found.push_back(it->path());
  }
  for (const fs::path& path : found) fs::remove(path, error);
}

// Local time to the second plus the process id. A clash is still possible, for instance after the
// clock is set back, and Claim then tries a suffix.
std::string SessionBaseName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text) + "-" + std::to_string(::getpid());
}

}  // namespace

std::string RecoveryFolder() { return ProgramFilePath(kRecoveryFolderName); }

std::int64_t WallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::int64_t> FileWrittenMs(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  // Fractions of a millisecond are cut off: 5 s and 1999999 ns give 5001.
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

std::optional<std::int64_t> ReadCleanCloseStamp(const std::string& folder) {
  std::ifstream in(Join(folder, kCleanCloseStampName), std::ios::binary);
  if (!in) return std::nullopt;
  // One byte more than the limit is read, so an overlong file can be told from one that just fits.
  std::string text(kMaxStampLength + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  std::int64_t value = 0;
  // The whole text must be a number: "12x" stops at the x and is rejected, as is a value too large
  // for 64 bits. Without a valid stamp every copy counts as new.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || text.size() > kMaxStampLength || error != std::errc() ||
      end != text.data() + text.size())
    return std::nullopt;
  return value;
}

void WriteCleanCloseStamp(const std::string& folder, const std::string& ownCopy, std::int64_t nowMs) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  const std::string own = fs::path(ownCopy).filename().string();
  std::int64_t stamp = nowMs;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = CopyName(*it);
    // The closing program's copy is normally gone by now. If its removal failed, counting it here
    // would pull the stamp below it and offer it again.
    if (name.empty() || it->path().filename() == own) continue;
    // With nowMs 9000 and another copy written at 7000 the stamp becomes 6999, and 7000 > 6999
    // keeps that copy on offer.
    if (const std::optional<std::int64_t> written = FileWrittenMs(it->path().string()))
      stamp = std::min(stamp, *written - 1);
  }
  WriteFileReplacing(Join(folder, kCleanCloseStampName), std::to_string(stamp) + "\n");
}

// The comparison is strict, so a copy written in the very millisecond of the stamp is stale; that
// is why WriteCleanCloseStamp subtracts 1.
bool NewerThanCleanClose(std::int64_t writtenMs, std::optional<std::int64_t> cleanCloseMs) {
  return !cleanCloseMs || writtenMs > *cleanCloseMs;
}

// ---- TLeftCopy ----

TLeftCopy::TLeftCopy(std::string path, std::int64_t writtenMs, int lockFd)
    : path_(std::move(path)), writtenMs_(writtenMs), lockFd_(lockFd) {}

TLeftCopy::~TLeftCopy() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

TLeftCopy::TLeftCopy(TLeftCopy&& other) noexcept
    : path_(std::move(other.path_)), writtenMs_(other.writtenMs_), lockFd_(other.lockFd_) {
  // Only one object may own the descriptor. Otherwise the emptied one would close it, and so free
  // the lock, while the new owner still relies on it.
  other.lockFd_ = -1;
}

TLeftCopy& TLeftCopy::operator=(TLeftCopy&& other) noexcept {
  if (this == &other) return *this;
  if (lockFd_ >= 0) ::close(lockFd_);
  path_ = std::move(other.path_);
  writtenMs_ = other.writtenMs_;
  lockFd_ = other.lockFd_;
  other.lockFd_ = -1;
  return *this;
}

bool TLeftCopy::Discard() {
  std::error_code error;
  // A copy that is already gone is no error for fs::remove, so Discard then succeeds. On a real
  // error the lock stays held and the call can be repeated.
  fs::remove(path_, error);
  if (error) return false;
  DropLockFile();
  return true;
}

bool TLeftCopy::MoveTo(const std::string& target) {
  std::error_code error;
  fs::rename(path_, target, error);
  if (error) return false;
  // This must come before path_ changes, because the lock's name is derived from path_. Afterwards
  // it would delete the lock file belonging to target, which is this program's own claim.
  DropLockFile();
  path_ = target;
  return true;
}

void TLeftCopy::DropLockFile() {
  const fs::path copy(path_);
  std::error_code error;
  // The file is removed while the lock is still held. Were it closed first, another program could
  // lock the name in between and lose its lock file.
  fs::remove(copy.parent_path() / (copy.stem().string() + kLockExtension), error);
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

std::vector<TLeftCopy> TakeLeftCopies(const std::string& folder) {
  std::vector<TLeftCopy> copies;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return copies;
  const std::optional<std::int64_t> stamp = ReadCleanCloseStamp(folder);
  // The scan only collects names, since the steps below create and remove files in the same
  // folder.
  std::vector<std::string> names, lockNames;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = CopyName(*it);
    if (!name.empty()) names.push_back(name);
    const std::string file = it->path().filename().string();
    if (!file.empty() && file.front() != '.' && EndsWith(file, kLockExtension))
      lockNames.push_back(file.substr(0, file.size() - std::string_view(kLockExtension).size()));
  }
  for (const std::string& name : names) {
    const std::string lockPath = Join(folder, name + kLockExtension);
    // O_CREAT lets a copy whose lock file is missing be locked and offered too.
    const int fd = TryLock(lockPath, O_CREAT);
    if (fd < 0) continue;  // its program still runs, or another program is offering it right now
    const std::string copy = Join(folder, name + kCopyExtension);
    // Looked up again under the lock: another program may have discarded or moved the copy since
    // the scan.
    const std::optional<std::int64_t> written = FileWrittenMs(copy);
    if (!LockStillNamed(fd, lockPath) || !written) {
      ::close(fd);
      continue;
    }
    RemoveTemporaries(folder, name);
    if (!NewerThanCleanClose(*written, stamp)) {
      ::close(fd);
      continue;
    }
    copies.emplace_back(copy, *written, fd);
  }
  // A program that ended before it wrote any copy leaves only its lock.
  for (const std::string& name : lockNames) {
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    const std::string lockPath = Join(folder, name + kLockExtension);
    // No O_CREAT here, so a lock file that has disappeared since the scan is not created anew.
    const int fd = TryLock(lockPath, 0);
    if (fd < 0) continue;
    // The owner may have written its first copy and ended after the scan; the lock then stays and
    // a later call finds the copy.
    if (LockStillNamed(fd, lockPath) && !fs::exists(Join(folder, name + kCopyExtension), error)) {
      RemoveTemporaries(folder, name);
      fs::remove(lockPath, error);
    }
    ::close(fd);
  }
  std::sort(copies.begin(), copies.end(),
            [](const TLeftCopy& a, const TLeftCopy& b) { return a.WrittenMs() > b.WrittenMs(); });
  return copies;
}

// ---- TRecoverySession ----

TRecoverySession::TRecoverySession(std::string folder) : folder_(std::move(folder)) {}

TRecoverySession::~TRecoverySession() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool TRecoverySession::Claim() {
  if (Claimed()) return true;
  if (!EnsureFolder(folder_)) return false;
  const std::string base = SessionBaseName();
  for (int attempt = 0; attempt < kRecoveryNameAttempts; ++attempt) {
    // The names tried are base, base-2, base-3 and so on.
    const std::string name = attempt == 0 ? base : base + "-" + std::to_string(attempt + 1);
    const std::string lockPath = Join(folder_, name + kLockExtension);
    const std::string copyPath = Join(folder_, name + kCopyExtension);
    // The lock is taken before the name becomes visible, so no one ever sees it free.
    const std::string staged = TemporaryPathBeside(lockPath);
    int fd = TryLock(staged, O_CREAT | O_EXCL);
    if (fd < 0) return false;
    // link fails when the name exists instead of replacing it. Both names share one inode, so the
    // lock held through fd also covers lockPath once the staged name is gone.
    bool linked = ::link(staged.c_str(), lockPath.c_str()) == 0;
    // errno is read before unlink can overwrite it.
    const bool taken = !linked && errno == EEXIST;
    ::unlink(staged.c_str());
    if (!linked && !taken) {
      // A file system without hard links: the lock is created under its name and taken at once.
      ::close(fd);
      // O_EXCL refuses an existing name, as link would. On failure fd is -1, so the loop moves on
      // without reaching the close below.
      fd = TryLock(lockPath, O_CREAT | O_EXCL);
      linked = fd >= 0;
      if (!linked) continue;
    }
    std::error_code error;
    if (linked && !fs::exists(copyPath, error)) {
      lockFd_ = fd;
      lockPath_ = lockPath;
      copyPath_ = copyPath;
      return true;
    }
    // The name is taken, or a copy left under it is someone's work: another name.
    if (linked) ::unlink(lockPath.c_str());
    ::close(fd);
  }
  return false;
}

void TRecoverySession::CloseCleanly() {
  if (!Claimed()) return;
  std::error_code error;
  // The lock is held to the end, so no other program can offer the copy during the close. If this
  // removal fails, the stamp makes the copy stale unless an older copy of another program lowers
  // it.
  fs::remove(copyPath_, error);
  WriteCleanCloseStamp(folder_, copyPath_, WallClockMs());
  fs::remove(lockPath_, error);
  ::close(lockFd_);
  lockFd_ = -1;
  lockPath_.clear();
  copyPath_.clear();
}

}  // namespace homara
