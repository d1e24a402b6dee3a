// Memory and file streams and the redirectable CreateFileStream.
#include "foundation/Streams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace homara {

// Provides byte streams over memory and over file descriptors. Read and Write of the derived
// classes return how many bytes they moved, and ReadBuffer, WriteBuffer and CopyFrom turn a short
// count into an exception. Seeking past the end is allowed, which is why the remaining count is
// held at 0 or above. CreateFileStream chooses between an installed function, an installed
// provider and a plain TFileStream.
std::int64_t TStream::Remaining() const { return std::max<std::int64_t>(0, Size() - Position()); }

void TStream::ReadBuffer(void* buffer, std::size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  // A negative count copies from the source's current position to its end.
  if (count < 0) count = source.Remaining();
  char chunk[64 * 1024];
  std::int64_t copied = 0;
  while (copied < count) {
    // 150000 bytes go in pieces of 65536, 65536 and 18928.
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(count - copied, sizeof chunk));
    // A source that ends early throws here, after the earlier pieces have already been written.
    source.ReadBuffer(chunk, n);
    WriteBuffer(chunk, n);
    copied += static_cast<std::int64_t>(n);
  }
  return copied;
}

namespace {
std::int64_t SeekTarget(std::int64_t base, std::int64_t offset) {
  // The first test must come first: it stops the sum on the right from overflowing. With a base of
  // 0 or more, a negative offset cannot overflow.
  if ((offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) || base + offset < 0)
    throw EStreamError("Invalid stream position");
  return base + offset;
}
}  // namespace

TMemoryStream::TMemoryStream(std::string_view bytes) : data_(bytes.begin(), bytes.end()) {}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  const auto n =
      static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(Remaining()), count));
  // Covers a position past the end as well, where data_.data() + position_ would point outside the
  // buffer.
  if (n == 0) return 0;
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += static_cast<std::int64_t>(n);
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  const std::int64_t end = position_ + static_cast<std::int64_t>(count);
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  if (position_ == Size()) {
    // Appending, the usual case: no zero fill first.
    data_.insert(data_.end(), bytes, bytes + count);
    position_ = end;
    return count;
  }
  // Writing past the end fills the gap with zeros: size 3, position 5 and 2 bytes give size 7,
  // with bytes 3 and 4 zero.
  if (end > Size()) data_.resize(static_cast<std::size_t>(end));
  std::memcpy(data_.data() + position_, buffer, count);
  position_ = end;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const std::int64_t base = origin == TSeekOrigin::Begin     ? 0
                            : origin == TSeekOrigin::Current ? position_
                                                             : Size();
  // SeekTarget throws before the assignment, so a failed seek leaves the position as it was. The
  // data does not grow until something is written.
  position_ = SeekTarget(base, offset);
  return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
  if (size < 0) throw EStreamError("Invalid stream size");
  data_.resize(static_cast<std::size_t>(size));
  position_ = std::min(position_, size);
}

std::vector<std::uint8_t> TMemoryStream::TakeData() {
  std::vector<std::uint8_t> data = std::move(data_);
  // A moved-from vector has unspecified contents; clearing it leaves a valid empty stream that can
  // be used again.
  data_.clear();
  position_ = 0;
  return data;
}

void TMemoryStream::Clear() {
  data_.clear();
  // clear alone keeps the capacity; this asks for the memory to be given back.
  data_.shrink_to_fit();
  position_ = 0;
}

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) : fileName_(fileName) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case TFileMode::Create:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    case TFileMode::OpenReadDenyWrite:
    case TFileMode::OpenRead:
      flags |= O_RDONLY;
      break;
    case TFileMode::OpenReadWrite:
      flags |= O_RDWR;
      break;
  }
  fd_ = ::open(fileName.c_str(), flags, 0666);
  if (fd_ < 0) {
    const char* verb = mode == TFileMode::Create ? "Cannot create file \"" : "Cannot open file \"";
    throw EFOpenError(verb + fileName + "\". " + std::strerror(errno));
  }
  // Advisory only: a cooperating writer that asks for an exclusive lock waits or fails.
  if (mode == TFileMode::OpenReadDenyWrite) ::flock(fd_, LOCK_SH | LOCK_NB);
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  std::size_t done = 0;
  // One read may deliver less than asked, so the loop goes on until count is reached. End of file
  // and an error both end it and look the same to the caller: a short count.
  while (done < count) {
    const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const std::int64_t base = origin == TSeekOrigin::Begin     ? 0
                            : origin == TSeekOrigin::Current ? Position()
                                                             : Size();
  // SeekTarget has already made the offset absolute, so SEEK_SET is right for every origin.
  const off_t result = ::lseek(fd_, static_cast<off_t>(SeekTarget(base, offset)), SEEK_SET);
  if (result < 0) throw EStreamError("Invalid stream position");
  return result;
}

// Moving by 0 only reports the offset; the kernel keeps it, so there is no second copy to hold in
// step.
std::int64_t TFileStream::Position() const { return ::lseek(fd_, 0, SEEK_CUR); }

std::int64_t TFileStream::Size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

void TFileStream::SetSize(std::int64_t size) {
  if (size < 0 || ::ftruncate(fd_, static_cast<off_t>(size)) != 0)
    throw EStreamError("Cannot set the size of \"" + fileName_ + "\"");
  // ftruncate does not move the file offset. Left past the new end, the next write would leave a
  // gap of zeros.
  if (Position() > size) Seek(size, TSeekOrigin::Begin);
}

namespace {
// Both hooks apply to the whole process and have no locking, so install them before other threads
// open files. The provider is not owned and must outlive its use here.
TFileStreamFunction gStreamFunction = nullptr;
IFileStreamProvider* gStreamProvider = nullptr;
}  // namespace

TFileStreamFunction SetFileStreamFunction(TFileStreamFunction function) {
  // The previous hook is returned so that the caller can put it back later.
  return std::exchange(gStreamFunction, function);
}

IFileStreamProvider* SetFileStreamProvider(IFileStreamProvider* provider) {
  return std::exchange(gStreamProvider, provider);
}

std::unique_ptr<TStream> CreateFileStream(const std::string& fileName, TFileMode mode) {
  if (gStreamFunction) {
    std::unique_ptr<TStream> stream = gStreamFunction(fileName, mode);
    // Null from the function is an error, while null from the provider below means "not mine" and
    // falls through to the plain file.
    if (!stream) throw EFOpenError("Cannot open file \"" + fileName + "\"");
    return stream;
  }
  if (gStreamProvider) {
    if (std::unique_ptr<TStream> stream = gStreamProvider->CreateFileStream(fileName, mode)) return stream;
  }
  return std::make_unique<TFileStream>(fileName, mode);
}

}  // namespace homara
