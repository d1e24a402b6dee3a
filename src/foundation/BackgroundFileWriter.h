// Writes and removes files on a worker thread, so that a slow disk never holds up the interface.
// Jobs run in the order given; a job for a file supersedes one for the same file that has not
// started yet, so only the newest bytes reach the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace homara {

class TBackgroundFileWriter {
 public:
  TBackgroundFileWriter();
  // Finishes the jobs given so far, then stops the worker.
  ~TBackgroundFileWriter();
  TBackgroundFileWriter(const TBackgroundFileWriter&) = delete;
  TBackgroundFileWriter& operator=(const TBackgroundFileWriter&) = delete;

  // Replaces the file whole with bytes (see WriteFileReplacing).
  void Write(const std::string& path, std::vector<std::uint8_t> bytes);
  void Remove(const std::string& path);
  // Returns once every job given so far is done.
  void Flush();
  // Whether the last job that ran failed.
  bool LastFailed() const { return lastFailed_; }

 private:
  struct TJob {
    std::string path;
    std::vector<std::uint8_t> bytes;
    bool remove = false;
  };
  void Queue(TJob job);
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<TJob> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<bool> lastFailed_{false};
  std::thread worker_;
};

}  // namespace homara
