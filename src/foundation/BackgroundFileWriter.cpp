// See BackgroundFileWriter.h.
#include "foundation/BackgroundFileWriter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/AtomicFile.h"

namespace homara {

// Callers queue jobs under mutex_, and one worker thread takes them from the front and does the
// disk work with the lock released. worker_ is the last member declared, so the state Run uses
// exists before the thread starts. The destructor sets stopping_, but Run returns only once the
// queue is empty.
TBackgroundFileWriter::TBackgroundFileWriter() : worker_([this] { Run(); }) {}

TBackgroundFileWriter::~TBackgroundFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void TBackgroundFileWriter::Write(const std::string& path, std::vector<std::uint8_t> bytes) {
  Queue({path, std::move(bytes), false});
}

void TBackgroundFileWriter::Remove(const std::string& path) { Queue({path, {}, true}); }

void TBackgroundFileWriter::Queue(TJob job) {
  {
    std::lock_guard lock(mutex_);
    // A replaced job keeps its place in the queue: Write a, Write b, Remove a runs as Remove a,
    // Write b.
    const auto same =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const TJob& j) { return j.path == job.path; });
    if (same != jobs_.end()) {
      *same = std::move(job);
    } else {
      jobs_.push_back(std::move(job));
    }
  }
  wake_.notify_one();
}

void TBackgroundFileWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void TBackgroundFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to do
    TJob job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set before unlocking, so Flush cannot take an emptied queue for finished work while this job
    // still runs.
    busy_ = true;
    lock.unlock();
    bool ok = true;
    if (job.remove) {
      std::error_code error;
      std::filesystem::remove(job.path, error);
      ok = !error;
    } else {
      ok = WriteFileReplacing(job.path, {reinterpret_cast<const char*>(job.bytes.data()), job.bytes.size()});
    }
    lastFailed_ = !ok;
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace homara
