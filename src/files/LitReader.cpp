// See LitReader.h.
#include "files/LitReader.h"

#include <array>

#include "files/LitFormat.h"
#include "render/CameraGL.h"
#include "scene/CircleGL.h"
#include "scene/ImageBytes.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

namespace homara {

using namespace lit;

// Turns the bytes of a project file back into numbers, strings, cameras and scene objects. Past
// the header check, reads go through ReadPlain, whose Need call throws before the stream is
// touched when too few bytes remain; ReadMasked adds the XOR on top, and the typed readers build
// on that. Tags and the picture length are stored unmasked. The shared state is the stream
// position, so calls must follow the record layout: CheckHeader first, then a tag, then the reader
// that matches it.
void TLitReader::Need(std::int64_t count) const {
  if (count < 0 || count > stream_.Remaining()) throw ELitError("Project file: record beyond the end");
}

void TLitReader::ReadPlain(void* buffer, std::size_t count) {
  Need(static_cast<std::int64_t>(count));
  stream_.ReadBuffer(buffer, count);
}

bool TLitReader::CheckHeader(std::uint16_t& flags) {
  flags = 0;
  // The header's 31 bytes and the layer byte behind them must exist, so the two direct reads below
  // cannot run short.
  if (stream_.Size() < static_cast<std::int64_t>(kRecordsAt)) return false;
  stream_.SetPosition(0);
  std::array<std::uint8_t, kCheckedHeaderSize> header{};
  stream_.ReadBuffer(header.data(), header.size());
  if (header[0] != kMagic0 || header[1] != kMagic1) return false;
  for (const THeaderMark& mark : kHeaderMarks) {
    // The bit must match the state the mark wants. At offset 10 with bit 0x40, a byte 0x55 has the
    // bit set while the mark wants it clear, so the header is refused.
    if (((header[mark.offset] & mark.bit) != 0) != mark.set) return false;
  }
  if (image::GetU32(header, kReservedAt) == kReservedWord) return false;
  // The position is 26 after the first read; reading the one byte at 31 leaves it at 32, the first
  // record.
  stream_.SetPosition(static_cast<std::int64_t>(kLayerFlagsAt));
  std::uint8_t layers = 0;
  stream_.ReadBuffer(&layers, 1);
  flags = layers;
  return true;
}

bool TLitReader::AtEnd() {
  // Tested before PeekTag, which would throw at the end of the stream.
  if (stream_.Position() >= stream_.Size()) return true;
  return (PeekTag() & tag::Mask) == tag::End;
}

std::uint8_t TLitReader::ReadTag() {
  std::uint8_t t = 0;
  ReadPlain(&t, 1);
  return t;
}

std::uint8_t TLitReader::PeekTag() {
  const std::int64_t at = stream_.Position();
  const std::uint8_t t = ReadTag();
  stream_.SetPosition(at);
  return t;
}

void TLitReader::ReadMasked(void* buffer, std::size_t count) {
  ReadPlain(buffer, count);
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  // XOR is its own inverse, so this undoes WriteMasked: a stored 0xA4 becomes 0x03.
  for (std::size_t i = 0; i < count; ++i) bytes[i] ^= kMask;
}

std::int32_t TLitReader::ReadInt() {
  std::array<std::uint8_t, 4> bytes{};
  ReadMasked(bytes.data(), bytes.size());
  return static_cast<std::int32_t>(image::GetU32(bytes, 0));
}

std::string TLitReader::ReadString() {
  const std::int32_t length = ReadInt();
  // A negative or oversized length throws here, before the string is allocated; zero passes and
  // gives an empty string.
  Need(length);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  ReadMasked(bytes.data(), bytes.size());
  return bytes;
}

std::string TLitReader::PeekString() {
  const std::int64_t at = stream_.Position();
  std::string bytes = ReadString();
  stream_.SetPosition(at);
  return bytes;
}

TCameraStateBytes TLitReader::ReadCameraBytes() {
  TCameraStateBytes bytes{};
  ReadMasked(bytes.data(), bytes.size());
  return bytes;
}

void TLitReader::ReadCamera(TCameraGL* camera) {
  // Read even when there is no camera, so the stream still moves past the block.
  const TCameraStateBytes bytes = ReadCameraBytes();
  if (camera != nullptr) camera->RestoreState(bytes);
}

void TLitReader::ReadVertex(TVertexGL& vertex) {
  std::array<std::uint8_t, kVertexImageSize> block{};
  ReadMasked(block.data(), block.size());
  vertex.ReadImage(block);
  vertex.SetTag(0);
}

std::vector<std::int32_t> TLitReader::ReadLine(TLineGL& line) {
  // The block size follows the object's class, so the caller must have built the object its tag
  // names.
  if (auto* circle = dynamic_cast<TCircleGL*>(&line)) {
    std::array<std::uint8_t, kCircleImageSize> block{};
    ReadMasked(block.data(), block.size());
    circle->ReadImage(block);
  } else {
    std::array<std::uint8_t, kLineImageSize> block{};
    ReadMasked(block.data(), block.size());
    line.ReadImage(block);
  }
  line.SetTag(0);
  const std::int32_t count = ReadInt();
  if (count < 0) throw ELitError("Project file: negative vertex count");
  // Widened before multiplying: a count of 0x40000000 times 4 does not fit in 32 bits.
  Need(static_cast<std::int64_t>(count) * 4);
  std::vector<std::int32_t> ids(static_cast<std::size_t>(count));
  for (std::int32_t& id : ids) id = ReadInt();
  return ids;
}

TLitReader::TFaceWords TLitReader::ReadFace(TMeshGL& face) {
  std::array<std::uint8_t, kFaceImageSize> block{};
  ReadMasked(block.data(), block.size());
  TFaceWords out;
  face.ReadImage(block, out.Sizes);
  face.SetTag(0);
  const bool loft = face.Kind() == TObjectKind::Loft;
  if (loft) out.RelativeAngle = ReadInt();
  const std::int32_t count = ReadInt();
  if (count < 0) throw ELitError("Project file: negative face data length");
  Need(static_cast<std::int64_t>(count) * 4);
  std::int64_t sections = 0;
  for (int i = 0; i < 5; ++i) {
    const std::int32_t size = out.Sizes[i];
    if (size < 0) throw ELitError("Project file: negative face section");
    // A loft's vertex section holds three coordinates per point.
    sections += loft && i == 1 ? 3 * static_cast<std::int64_t>(size) : size;
  }
  if (sections > count) throw ELitError("Project file: face sections beyond their data");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 4);
  ReadMasked(bytes.data(), bytes.size());
  out.Words.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < out.Words.size(); ++i)
    out.Words[i] = static_cast<std::int32_t>(image::GetU32(bytes, i * 4));
  return out;
}

void TLitReader::ReadOptions(TOptionsRecord::TBytes& options) { ReadMasked(options.data(), options.size()); }

TSavedView TLitReader::ReadView() {
  TSavedView view;
  view.name = ReadString();
  view.state = DecodeCameraState(ReadCameraBytes());
  return view;
}

std::vector<std::int32_t> TLitReader::ReadIdList() {
  const std::string packed = ReadString();
  if (packed.size() % 4 != 0) throw ELitError("Project file: broken id list");
  std::vector<std::int32_t> ids(packed.size() / 4);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(packed.data() + i * 4);
    ids[i] = static_cast<std::int32_t>(image::GetU32(std::span<const std::uint8_t>(p, 4), 0));
  }
  return ids;
}

void TLitReader::SkipPicture() {
  std::array<std::uint8_t, 4> length{};
  ReadPlain(length.data(), length.size());
  const std::uint32_t n = image::GetU32(length, 0);
  Need(n);
  stream_.Seek(n, TSeekOrigin::Current);
}

}  // namespace homara
