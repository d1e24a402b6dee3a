// Byte streams: the one abstraction through which archives, files and in-memory buffers are read
// and written, and CreateFileStream, the single place where the foundation layer opens files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace homara {

// Failures of the stream layer. EReadError is also the archive reader's error for data that does
// not fit (wrong tag, a length beyond the end, a bad count).
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

enum class TSeekOrigin { Begin, Current, End };

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // Reads up to count bytes; returns how many were read (fewer only at the end of the stream).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Writes up to count bytes; returns how many were written.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // Returns the new position. A resulting negative position throws EStreamError; seeking beyond
  // the end is allowed (a later write fills the gap with zeros).
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Position() const = 0;
  virtual std::int64_t Size() const = 0;
  // Cuts or extends (with zeros) the stream; the position is clamped to the new size.
  virtual void SetSize(std::int64_t size) = 0;

  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::Begin); }
  // Bytes between the position and the end (0 when positioned beyond the end).
  std::int64_t Remaining() const;
  // All or nothing: throw EReadError / EWriteError when the stream cannot supply or take count bytes.
  void ReadBuffer(void* buffer, std::size_t count);
  void WriteBuffer(const void* buffer, std::size_t count);
  // Copies count bytes (all remaining ones when count is negative) from source; returns the number copied.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

// A growable buffer in memory.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string_view bytes);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Position() const override { return position_; }
  std::int64_t Size() const override { return static_cast<std::int64_t>(data_.size()); }
  void SetSize(std::int64_t size) override;

  const std::vector<std::uint8_t>& Data() const { return data_; }
  // The whole content as a byte string.
  std::string Bytes() const { return std::string(data_.begin(), data_.end()); }
  // Room for that many bytes, so a large content is not moved again as it grows.
  void Reserve(std::size_t bytes) { data_.reserve(bytes); }
  // Hands the content over without copying it; the stream is empty afterwards.
  std::vector<std::uint8_t> TakeData();
  void Clear();

 private:
  std::vector<std::uint8_t> data_;
  std::int64_t position_ = 0;
};

// How CreateFileStream opens a file. Linux has no mandatory sharing modes: the "deny writes" mode
// opens read-only and takes an advisory shared lock that cooperating writers respect.
enum class TFileMode {
  Create,             // create or truncate, read and write
  OpenReadDenyWrite,  // read-only, writes by others denied
  OpenRead,           // read-only, no sharing restriction
  OpenReadWrite,      // existing file, read and write
};

class TFileStream : public TStream {
 public:
  // Throws EFOpenError with the file name and the system's reason.
  TFileStream(const std::string& fileName, TFileMode mode);
  ~TFileStream() override;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Position() const override;
  std::int64_t Size() const override;
  void SetSize(std::int64_t size) override;

  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
  int fd_ = -1;
};

// Redirection of CreateFileStream, for callers that want files to come from elsewhere (an archive,
// memory). The function hook, when installed, supplies every stream by itself; otherwise the
// provider may answer, and a null answer falls through to opening the file.
using TFileStreamFunction = std::unique_ptr<TStream> (*)(const std::string& fileName, TFileMode mode);

class IFileStreamProvider {
 public:
  virtual ~IFileStreamProvider() = default;
  virtual std::unique_ptr<TStream> CreateFileStream(const std::string& fileName, TFileMode mode) = 0;
};

// Both return the previous hook; pass null to remove. The provider is not owned.
TFileStreamFunction SetFileStreamFunction(TFileStreamFunction function);
IFileStreamProvider* SetFileStreamProvider(IFileStreamProvider* provider);

// Opens a file through the hooks above. Never returns null: failures throw EFOpenError.
std::unique_ptr<TStream> CreateFileStream(const std::string& fileName, TFileMode mode);

}  // namespace homara
