// The recovery copies of unsaved work in the program folder: each running program claims a name of
// its own and holds a lock on it for its life, so two programs never write over each other's copy;
// a copy whose lock is free was left by a program that did not close cleanly. A clean close records
// the time, and copies written before it by the closing program itself are stale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace homara {

// ProgramFolder + "/恢复".
std::string RecoveryFolder();

// Wall-clock milliseconds since 1970 (the time base of file times).
std::int64_t WallClockMs();
// The file's modification time in that base; nullopt when it does not exist.
std::optional<std::int64_t> FileWrittenMs(const std::string& path);

// The time a copy must be newer than to be offered; nullopt when no clean close is recorded.
std::optional<std::int64_t> ReadCleanCloseStamp(const std::string& folder);
// A clean close at nowMs. The stamp never passes a copy still in the folder other than the closing
// program's own: such a copy belongs to a program still running or was kept for later by the user,
// and must be offered again.
void WriteCleanCloseStamp(const std::string& folder, const std::string& ownCopy, std::int64_t nowMs);
bool NewerThanCleanClose(std::int64_t writtenMs, std::optional<std::int64_t> cleanCloseMs);

// A copy another program left, held (locked) while this program decides about it; released, and
// left as it is, when the object goes.
class TLeftCopy {
 public:
  TLeftCopy(std::string path, std::int64_t writtenMs, int lockFd);
  ~TLeftCopy();
  TLeftCopy(TLeftCopy&& other) noexcept;
  TLeftCopy& operator=(TLeftCopy&& other) noexcept;
  TLeftCopy(const TLeftCopy&) = delete;

  const std::string& Path() const { return path_; }
  std::int64_t WrittenMs() const { return writtenMs_; }
  // Removes the copy and its lock; false when the copy stays.
  bool Discard();
  // Moves the copy to target (this program's own copy); false when it stays where it was.
  bool MoveTo(const std::string& target);

 private:
  void DropLockFile();

  std::string path_;
  std::int64_t writtenMs_ = 0;
  int lockFd_ = -1;
};

// The copies in folder that no running program holds and that are newer than the last clean close,
// newest first, each locked for the caller. Leftovers of the programs that wrote them (unfinished
// temporary files, locks without a copy) are cleared on the way.
std::vector<TLeftCopy> TakeLeftCopies(const std::string& folder);

// This program's claim: a name no other copy has, locked for the program's life. The claim is made
// on first use, so a program that never needs a copy leaves nothing behind.
class TRecoverySession {
 public:
  explicit TRecoverySession(std::string folder);
  // Releases the lock; the copy stays (only a clean close removes it).
  ~TRecoverySession();
  TRecoverySession(const TRecoverySession&) = delete;
  TRecoverySession& operator=(const TRecoverySession&) = delete;

  // Claims a name (creating the folder) unless done already; false when the folder refuses.
  bool Claim();
  bool Claimed() const { return lockFd_ >= 0; }
  const std::string& Folder() const { return folder_; }
  // folder/<name>.lit; empty before the claim.
  const std::string& CopyPath() const { return copyPath_; }
  // Removes the copy and the lock and records the clean close; the claim ends.
  void CloseCleanly();

 private:
  std::string folder_;
  std::string copyPath_, lockPath_;
  int lockFd_ = -1;
};

}  // namespace homara
