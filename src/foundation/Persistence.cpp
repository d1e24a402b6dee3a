// The binary writer and reader of the tagged archive, the stream/file/text forms of persistent
// objects, and the class registry.
#include "foundation/Persistence.h"

#include <bit>
#include <cstring>
#include <map>
#include <typeinfo>

#include "foundation/Extended80.h"
#include "foundation/Gbk.h"
#include "foundation/PersistentObjectList.h"
#include "foundation/VectorLists.h"

namespace homara {

// Values go out as one tag byte followed by a little-endian payload, and the reader checks that
// tag before it interprets what follows. Persistent objects build their stream form on this: a raw
// signature, then whatever SaveToWriter emits, and the file, text, Assign and Clone operations all
// end up in SaveToStream and LoadFromStream. The registry maps the class names found in list
// archives back to factories, so a class has to be registered before an archive naming it is
// loaded.
static_assert(std::endian::native == std::endian::little, "the archive is written little-endian");

// ---- TBinaryWriter ----

std::unique_ptr<TVirtualWriter> TBinaryWriter::New(TStream& stream) {
  return std::make_unique<TBinaryWriter>(stream);
}

void TBinaryWriter::Write(const void* buffer, std::size_t count) { Stream().WriteBuffer(buffer, count); }

// Picks the narrowest tag that holds the value. 200 is past 127, so it becomes 03 C8 00, while -1
// fits one byte and becomes 02 FF.
void TBinaryWriter::WriteInt(std::int32_t value) {
  std::uint8_t bytes[5];
  std::size_t size;
  if (value >= -128 && value <= 127) {
    bytes[0] = kTagInt8;
    size = 1;
  } else if (value >= -32768 && value <= 32767) {
    bytes[0] = kTagInt16;
    size = 2;
  } else {
    bytes[0] = kTagInt32;
    size = 4;
  }
  // Converted to unsigned so that the shifts are plain bit moves for negative values too; the low
  // size bytes are the two's complement form that ReadInt sign-extends.
  const auto u = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < size; ++i) bytes[1 + i] = static_cast<std::uint8_t>(u >> (8 * i));
  Write(bytes, 1 + size);
}

void TBinaryWriter::WriteBool(bool value) {
  const std::uint8_t tag = value ? kTagTrue : kTagFalse;
  Write(&tag, 1);
}

void TBinaryWriter::WriteStr(std::string_view text) {
  const std::size_t n = text.size();
  // Checked before the head is written, so a refused string leaves nothing in the stream.
  if (n > 0x7FFFFFFF) throw EWriteError("String too long for the archive");
  std::uint8_t head[5];
  std::size_t headSize;
  // One length byte reaches 255. A string of 300 bytes takes the long form, with head 0C 2C 01 00
  // 00.
  if (n <= 255) {
    head[0] = kTagShortString;
    head[1] = static_cast<std::uint8_t>(n);
    headSize = 2;
  } else {
    head[0] = kTagLongString;
    for (int i = 0; i < 4; ++i) head[1 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    headSize = 5;
  }
  Write(head, headSize);
  Write(text.data(), n);
}

void TBinaryWriter::WriteFloat(double value) {
  std::uint8_t bytes[11];
  bytes[0] = kTagExtended;
  const TExtended80Bytes ext = DoubleToExtended80(value);
  std::memcpy(bytes + 1, ext.data(), ext.size());
  Write(bytes, sizeof bytes);
}

void TBinaryWriter::WriteListStart() {
  const std::uint8_t tag = kTagListStart;
  Write(&tag, 1);
}

void TBinaryWriter::WriteListStop() {
  const std::uint8_t tag = kTagListEnd;
  Write(&tag, 1);
}

// ---- TVirtualReader / TBinaryReader ----

void TVirtualReader::ReadTypeError() const {
  // Being noreturn, this lets the switches below end in their default case without returning a
  // value. The offending tag has already been consumed by then.
  throw EReadError(std::string(ClassName()) + ", read type error");
}

std::unique_ptr<TVirtualReader> TBinaryReader::New(TStream& stream) {
  return std::make_unique<TBinaryReader>(stream);
}

void TBinaryReader::Read(void* buffer, std::size_t count) { Stream().ReadBuffer(buffer, count); }

std::uint8_t TBinaryReader::ReadByte() {
  std::uint8_t b;
  Read(&b, 1);
  return b;
}

// The length is 64 bits wide so that ReadStr can pass a doubled 32-bit count without wrapping.
std::string TBinaryReader::ReadBytes(std::uint64_t n) {
  if (n > static_cast<std::uint64_t>(Remaining()))
    throw EReadError(std::string(ClassName()) + ", string length " + std::to_string(n) + " exceeds the " +
                     std::to_string(Remaining()) + " bytes left");
  std::string bytes(static_cast<std::size_t>(n), '\0');
  Read(bytes.data(), bytes.size());
  return bytes;
}

namespace {
std::uint32_t LittleEndian32(const std::uint8_t* p) {
  // The top byte is widened before its shift: as a promoted int, a value of 128 or more shifted by
  // 24 would run into the sign bit.
  return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[3]) << 24;
}
}  // namespace

// Reads the tag and then moves the stream back, so the stream must be able to seek.
std::uint8_t TBinaryReader::PeekTag() {
  const std::int64_t position = Stream().Position();
  const std::uint8_t tag = ReadByte();
  Stream().SetPosition(position);
  return tag;
}

std::int32_t TBinaryReader::ReadInt() {
  std::uint8_t b[4];
  switch (ReadByte()) {
    case kTagInt8:
      Read(b, 1);
      // The signed cast restores the sign: FF comes back as -1, not 255.
      return static_cast<std::int8_t>(b[0]);
    case kTagInt16:
      Read(b, 2);
      return static_cast<std::int16_t>(b[0] | b[1] << 8);
    case kTagInt32:
      Read(b, 4);
      return static_cast<std::int32_t>(LittleEndian32(b));
    default:
      ReadTypeError();
  }
}

bool TBinaryReader::ReadBool() {
  switch (ReadByte()) {
    case kTagFalse:
      return false;
    case kTagTrue:
      return true;
    default:
      ReadTypeError();
  }
}

std::string TBinaryReader::ReadStr() {
  std::uint8_t b[4];
  switch (ReadByte()) {
    case kTagShortString:
      Read(b, 1);
      return ReadBytes(b[0]);
    case kTagLongString:
      Read(b, 4);
      return ReadBytes(LittleEndian32(b));
    case kTagWideString:
      Read(b, 4);
      // The stored count is in UTF-16 units, two bytes each. Doubling in 64 bits matters:
      // 0x80000000 units would wrap to 0 in 32 bits and pass the length check.
      return Utf16LeToGbk(ReadBytes(2ull * LittleEndian32(b)));
    case kTagUtf8String:
      Read(b, 4);
      return Utf8ToGbk(ReadBytes(LittleEndian32(b)));
    default:
      ReadTypeError();
  }
}

double TBinaryReader::ReadFloat() {
  if (ReadByte() != kTagExtended) ReadTypeError();
  TExtended80Bytes ext;
  Read(ext.data(), ext.size());
  return Extended80ToDouble(ext);
}

void TBinaryReader::ReadListStart() {
  if (ReadByte() != kTagListStart) ReadTypeError();
}

void TBinaryReader::ReadListStop() {
  if (ReadByte() != kTagListEnd) ReadTypeError();
}

// Only meaningful between values, where the next byte is a tag. The end mark stays in the stream,
// so ReadListStop must still follow; a stream that ends without the mark throws instead of
// returning true.
bool TBinaryReader::AtListEnd() { return PeekTag() == kTagListEnd; }

// ---- TPersistentObject ----

TPersistentObject* TPersistentObject::Clone() const {
  // Held by a unique_ptr so that the copy is freed if Assign throws. Create must yield this exact
  // class, which is why each subclass needs its own override; an inherited one would make Assign
  // refuse the copy.
  std::unique_ptr<TPersistentObject> copy(Create());
  copy->Assign(*this);
  return copy.release();
}

void TPersistentObject::SaveToWriter(TVirtualWriter&) const {}

// An override must read the same values in the same order as its SaveToWriter wrote them, since
// the archive holds tags but no field names.
void TPersistentObject::LoadFromReader(TVirtualReader&) {}

void TPersistentObject::SaveToStream(TStream& stream, TWriterClass writerClass) const {
  std::unique_ptr<TVirtualWriter> writer = (writerClass ? writerClass : &TBinaryWriter::New)(stream);
  const std::string signature = Signature();
  // Written raw, without tag or length; the loader knows the length from its own Signature().
  if (!signature.empty()) writer->Write(signature.data(), signature.size());
  SaveToWriter(*writer);
}

void TPersistentObject::LoadFromStream(TStream& stream, TReaderClass readerClass) {
  std::unique_ptr<TVirtualReader> reader = (readerClass ? readerClass : &TBinaryReader::New)(stream);
  const std::string signature = Signature();
  if (!signature.empty()) {
    std::string found(signature.size(), '\0');
    // Read directly from the stream, whose returned count exposes short input, so a file shorter
    // than the signature is reported as a bad signature and not as a read error. The object is
    // still untouched at this point.
    if (stream.Read(found.data(), found.size()) != found.size() || found != signature)
      throw EInvalidFileSignature("Invalid file signature");
  }
  LoadFromReader(*reader);
}

void TPersistentObject::SaveToFile(const std::string& fileName, TWriterClass writerClass) const {
  std::unique_ptr<TStream> stream = CreateFileStream(fileName, TFileMode::Create);
  // The default is resolved here because SaveToStream would turn null into TBinaryWriter and
  // bypass an overridden DefaultWriterClass.
  SaveToStream(*stream, writerClass ? writerClass : DefaultWriterClass());
}

void TPersistentObject::LoadFromFile(const std::string& fileName, TReaderClass readerClass) {
  std::unique_ptr<TStream> stream = CreateFileStream(fileName, TFileMode::OpenReadDenyWrite);
  LoadFromStream(*stream, readerClass ? readerClass : DefaultReaderClass());
}

std::string TPersistentObject::SaveToText(TWriterClass writerClass) const {
  TMemoryStream stream;
  SaveToStream(stream, writerClass ? writerClass : DefaultWriterClass());
  return stream.Bytes();
}

void TPersistentObject::LoadFromText(std::string_view text, TReaderClass readerClass) {
  TMemoryStream stream(text);
  LoadFromStream(stream, readerClass ? readerClass : DefaultReaderClass());
}

void TPersistentObject::Assign(const TPersistentObject& source) {
  // The type check catches a subclass that inherited its parent's ClassName, which the name
  // comparison alone would let through.
  if (std::strcmp(source.ClassName(), ClassName()) != 0 || typeid(source) != typeid(*this))
    throw EConvertError(std::string("Cannot assign a ") + source.ClassName() + " to a " + ClassName());
  // Without this, a list assigned to itself would free its items and hold recreated ones, leaving
  // outside pointers to them dangling.
  if (&source == this) return;
  TMemoryStream stream;
  // Both directions use the binary default, so the formats match. Only what the archive stores is
  // carried over: a list's items are duplicated, its foreign pointers arrive as 0, and an item of
  // an unregistered class throws after the target's old items are freed.
  source.SaveToStream(stream);
  stream.SetPosition(0);
  LoadFromStream(stream);
}

void TPersistentObject::RaiseVersionError(int version) const {
  throw EFilerException(std::string(ClassName()) + " : unknown archive version " + std::to_string(version));
}

// ---- class registry ----

namespace {
// Folds only ASCII letters, independent of locale, and compares bytes as unsigned. Names differing
// only in case are one key, and a name that is a prefix of another sorts first.
struct TCaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      const int ca = Fold(a[i]), cb = Fold(b[i]);
      if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
  }
  static int Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
  }
};

using TRegistry = std::map<std::string, TPersistentFactory, TCaseInsensitiveLess>;

// Fills a local map instead of calling RegisterPersistentClass, which would re-enter Registry()
// while its static is still being initialised.
TRegistry MakeRegistry() {
  TRegistry registry;
  // Registered here rather than by static initialisers, which a static library may drop.
  registry[TPersistentObjectList::StaticClassName()] = []() -> TPersistentObject* {
    return new TPersistentObjectList();
  };
  RegisterVectorListClasses([&registry](std::string_view name, TPersistentFactory factory) {
    registry[std::string(name)] = factory;
  });
  return registry;
}

// Built on first use, so registering from another file's static initialiser works. The map has no
// lock: finish registering before several threads use it.
TRegistry& Registry() {
  static TRegistry registry = MakeRegistry();
  return registry;
}
}  // namespace

void RegisterPersistentClass(std::string_view name, TPersistentFactory factory) {
  // Registering a name again replaces its factory.
  Registry()[std::string(name)] = factory;
}

TPersistentFactory FindPersistentClass(std::string_view name) {
  const TRegistry& registry = Registry();
  // Uses find because operator[] would insert a null factory for an unknown name.
  const auto it = registry.find(std::string(name));
  return it == registry.end() ? nullptr : it->second;
}

// The list loader calls the result at once, so an unknown name has to throw here instead of
// returning null.
TPersistentFactory GetPersistentClass(std::string_view name) {
  if (TPersistentFactory factory = FindPersistentClass(name)) return factory;
  throw EClassNotFound("Class " + std::string(name) + " not found");
}

}  // namespace homara
