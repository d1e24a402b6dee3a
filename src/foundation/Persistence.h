// The tagged binary archive: objects that save themselves (TPersistentObject), the abstract writer
// and reader with their binary pair, and the process-wide class registry used to recreate objects
// by class name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/Streams.h"

namespace homara {

// Archive errors. EReadError (Streams.h) is the reader's error for a wrong tag or for data that
// does not fit in what remains. The others are failures of reading too: they derive from
// EStreamError, so that whoever reads a file catches every way the file can be bad in one place.
class EFilerException : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EInvalidFileSignature : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
// An archive names a class nobody registered.
class EClassNotFound : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
// A list archive holds a tag where an item should start ("Broken ObjectList archive").
class EBrokenArchive : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
// Assign between objects of different classes.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tag bytes of the archive format.
enum TArchiveTag : std::uint8_t {
  kTagListEnd = 0x00,
  kTagListStart = 0x01,
  kTagInt8 = 0x02,
  kTagInt16 = 0x03,
  kTagInt32 = 0x04,
  kTagExtended = 0x05,
  kTagShortString = 0x06,
  kTagFalse = 0x08,
  kTagTrue = 0x09,
  kTagLongString = 0x0C,
  kTagWideString = 0x12,
  kTagUtf8String = 0x14,
};

class TVirtualWriter;
class TVirtualReader;

// "Writer class" / "reader class": a factory making a writer or reader on a stream. Null where an
// argument allows it means the default named by the operation.
using TWriterClass = std::unique_ptr<TVirtualWriter> (*)(TStream& stream);
using TReaderClass = std::unique_ptr<TVirtualReader> (*)(TStream& stream);

class TVirtualWriter {
 public:
  explicit TVirtualWriter(TStream& stream) : stream_(stream) {}
  TVirtualWriter(const TVirtualWriter&) = delete;
  TVirtualWriter& operator=(const TVirtualWriter&) = delete;
  virtual ~TVirtualWriter() = default;

  virtual const char* ClassName() const = 0;
  virtual void Write(const void* buffer, std::size_t count) = 0;
  virtual void WriteInt(std::int32_t value) = 0;
  virtual void WriteBool(bool value) = 0;
  // Bytes in the program's code page (GBK).
  virtual void WriteStr(std::string_view text) = 0;
  // Stored as 80-bit extended.
  virtual void WriteFloat(double value) = 0;
  virtual void WriteListStart() = 0;
  virtual void WriteListStop() = 0;

  TStream& Stream() const { return stream_; }

 private:
  TStream& stream_;  // not owned
};

class TVirtualReader {
 public:
  explicit TVirtualReader(TStream& stream) : stream_(stream) {}
  TVirtualReader(const TVirtualReader&) = delete;
  TVirtualReader& operator=(const TVirtualReader&) = delete;
  virtual ~TVirtualReader() = default;

  virtual const char* ClassName() const = 0;
  // All or nothing: EReadError when fewer bytes remain.
  virtual void Read(void* buffer, std::size_t count) = 0;
  // The next tag byte without consuming it; EReadError at the end of the stream.
  virtual std::uint8_t PeekTag() = 0;
  virtual std::int32_t ReadInt() = 0;
  virtual bool ReadBool() = 0;
  // Wide and UTF-8 strings come back converted to GBK.
  virtual std::string ReadStr() = 0;
  virtual double ReadFloat() = 0;
  virtual void ReadListStart() = 0;
  virtual void ReadListStop() = 0;
  virtual bool AtListEnd() = 0;

  // Throws EReadError "<reader class>, read type error".
  [[noreturn]] void ReadTypeError() const;
  // Bytes left in the stream: every count or length read from an archive is checked against it
  // before anything is allocated.
  std::int64_t Remaining() const { return stream_.Remaining(); }
  TStream& Stream() const { return stream_; }

 private:
  TStream& stream_;  // not owned
};

class TBinaryWriter : public TVirtualWriter {
 public:
  using TVirtualWriter::TVirtualWriter;
  static std::unique_ptr<TVirtualWriter> New(TStream& stream);

  const char* ClassName() const override { return "TBinaryWriter"; }
  void Write(const void* buffer, std::size_t count) override;
  void WriteInt(std::int32_t value) override;
  void WriteBool(bool value) override;
  void WriteStr(std::string_view text) override;
  void WriteFloat(double value) override;
  void WriteListStart() override;
  void WriteListStop() override;
};

class TBinaryReader : public TVirtualReader {
 public:
  using TVirtualReader::TVirtualReader;
  static std::unique_ptr<TVirtualReader> New(TStream& stream);

  const char* ClassName() const override { return "TBinaryReader"; }
  void Read(void* buffer, std::size_t count) override;
  std::uint8_t PeekTag() override;
  std::int32_t ReadInt() override;
  bool ReadBool() override;
  std::string ReadStr() override;
  double ReadFloat() override;
  void ReadListStart() override;
  void ReadListStop() override;
  bool AtListEnd() override;

 private:
  std::uint8_t ReadByte();
  // Reads n bytes after checking that n fit in what remains.
  std::string ReadBytes(std::uint64_t n);
};

// Declares the class-level members every persistent class needs: its name (the one written to
// list archives and registered) and the parameterless virtual constructor. Use inside the class.
#define HOMARA_PERSISTENT_CLASS(Class)                              \
 public:                                                            \
  static constexpr const char* StaticClassName() { return #Class; } \
  const char* ClassName() const override { return #Class; }         \
  ::homara::TPersistentObject* Create() const override { return new Class(); }

// Base of everything that saves itself into the archive. Objects of this family are not reference
// counted: whoever creates one frees it.
class TPersistentObject {
 public:
  TPersistentObject() = default;
  TPersistentObject(const TPersistentObject&) = delete;
  TPersistentObject& operator=(const TPersistentObject&) = delete;
  virtual ~TPersistentObject() = default;

  static constexpr const char* StaticClassName() { return "TPersistentObject"; }
  virtual const char* ClassName() const { return "TPersistentObject"; }
  // Virtual constructor: a new, empty object of this object's class (owned by the caller).
  virtual TPersistentObject* Create() const { return new TPersistentObject(); }
  // Raw bytes that prefix the stream form; empty in the base.
  virtual std::string Signature() const { return {}; }
  virtual TWriterClass DefaultWriterClass() const { return &TBinaryWriter::New; }
  virtual TReaderClass DefaultReaderClass() const { return &TBinaryReader::New; }

  // A new object of this class with this object's content (owned by the caller).
  virtual TPersistentObject* Clone() const;
  // The class's own archive; empty in the base.
  virtual void SaveToWriter(TVirtualWriter& writer) const;
  virtual void LoadFromReader(TVirtualReader& reader);
  // Signature, then the own archive. A null class means TBinaryWriter / TBinaryReader.
  virtual void SaveToStream(TStream& stream, TWriterClass writerClass = nullptr) const;
  virtual void LoadFromStream(TStream& stream, TReaderClass readerClass = nullptr);
  // A null class means DefaultWriterClass() / DefaultReaderClass().
  virtual void SaveToFile(const std::string& fileName, TWriterClass writerClass = nullptr) const;
  virtual void LoadFromFile(const std::string& fileName, TReaderClass readerClass = nullptr);
  virtual std::string SaveToText(TWriterClass writerClass = nullptr) const;
  virtual void LoadFromText(std::string_view text, TReaderClass readerClass = nullptr);
  // Same class only, through an in-memory archive; any other source throws EConvertError.
  virtual void Assign(const TPersistentObject& source);

  // Throws EFilerException "<class> : unknown archive version <version>".
  [[noreturn]] void RaiseVersionError(int version) const;
};

// The process-wide class registry: class name -> parameterless factory. Names are compared
// without regard to ASCII case. The foundation's own persistent classes (the object list and the
// typed lists) are registered before the first lookup.
using TPersistentFactory = TPersistentObject* (*)();

void RegisterPersistentClass(std::string_view name, TPersistentFactory factory);
// Null when the name is unknown.
TPersistentFactory FindPersistentClass(std::string_view name);
// Throws EClassNotFound "Class <name> not found".
TPersistentFactory GetPersistentClass(std::string_view name);

template <class T>
void RegisterPersistentClass() {
  RegisterPersistentClass(T::StaticClassName(), []() -> TPersistentObject* { return new T(); });
}

}  // namespace homara
