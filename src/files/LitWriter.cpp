// See LitWriter.h.
#include "files/LitWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "files/LitFormat.h"
#include "foundation/TextUtils.h"
#include "scene/CircleGL.h"
#include "scene/ImageBytes.h"
#include "scene/LineGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

namespace homara {

using namespace lit;

// Produces the byte layout that TLitReader takes apart: a header with forced marks, unmasked tags,
// masked record bodies, and a plain picture and trailer. The typed writers build a block in memory
// and pass it to WriteMasked. Lines and faces refer to other objects by the number in their Tag,
// so the caller must number objects before anything that refers to them is written. WriteStamp and
// FinishHeader seek to absolute offsets, so the stream must start out empty. FinishHeader comes
// right after the end tag, and the trailer sections follow it.
void TLitWriter::WriteHeader() {
  std::array<std::uint8_t, kHeaderSize> header{};
  RandomBytes(header);
  header[0] = kMagic0;
  header[1] = kMagic1;
  // The marks go in after the random fill, changing one bit each: at offset 5 a random 0x10
  // becomes 0x14, at offset 10 a 0x55 becomes 0x15.
  for (const THeaderMark& mark : kHeaderMarks) {
    if (mark.set) {
      header[mark.offset] |= mark.bit;
    } else {
      header[mark.offset] &= static_cast<std::uint8_t>(~mark.bit);
    }
  }
  // CheckHeader refuses a file with this word, so the rare random hit is moved on by one.
  if (image::GetU32(header, kReservedAt) == kReservedWord)
    image::PutU32(header, kReservedAt, kReservedWord + 1);
  header[kZeroAt] = 0;
  WritePlain(header.data(), header.size());
}

void TLitWriter::WriteStamp(std::span<const std::uint8_t, 4> stamp) {
  // The stamp lies inside the finished header, so the write position is kept and put back for the
  // records that follow.
  const std::int64_t back = stream_.Position();
  stream_.Seek(static_cast<std::int64_t>(kStampAt), TSeekOrigin::Begin);
  WritePlain(stamp.data(), stamp.size());
  stream_.Seek(back, TSeekOrigin::Begin);
}

void TLitWriter::WriteTag(std::uint8_t tag) { WritePlain(&tag, 1); }

void TLitWriter::WriteMasked(const void* buffer, std::size_t count) {
  // In chunks on the stack: a drawing has hundreds of thousands of small records.
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  std::array<std::uint8_t, 256> chunk;
  while (count > 0) {
    const std::size_t n = std::min(count, chunk.size());
    // Masked into the chunk, not in place, because the caller's buffer is const.
    for (std::size_t i = 0; i < n; ++i) chunk[i] = in[i] ^ kMask;
    WritePlain(chunk.data(), n);
    in += n;
    count -= n;
  }
}

void TLitWriter::WriteInt(std::int32_t value) {
  std::array<std::uint8_t, 4> bytes{};
  // The value 3 becomes the bytes 03 00 00 00 and is stored as A4 A7 A7 A7.
  image::PutU32(bytes, 0, static_cast<std::uint32_t>(value));
  WriteMasked(bytes.data(), bytes.size());
}

void TLitWriter::WriteString(std::string_view bytes) {
  WriteInt(static_cast<std::int32_t>(bytes.size()));
  WriteMasked(bytes.data(), bytes.size());
}

void TLitWriter::WriteCamera(const TCameraState& state) {
  const TCameraStateBytes bytes = EncodeCameraState(state);
  WriteMasked(bytes.data(), bytes.size());
}

void TLitWriter::WriteVertex(const TVertexGL& vertex) {
  std::array<std::uint8_t, kVertexImageSize> block{};
  vertex.WriteImage(block);
  WriteMasked(block.data(), block.size());
}

void TLitWriter::WriteLine(const TLineGL& line) {
  // A rectangle takes the plain line block; only a circle has its own size. ReadLine makes the
  // same choice from the object its tag produced.
  if (const auto* circle = dynamic_cast<const TCircleGL*>(&line)) {
    std::array<std::uint8_t, kCircleImageSize> block{};
    circle->WriteImage(block);
    WriteMasked(block.data(), block.size());
  } else {
    std::array<std::uint8_t, kLineImageSize> block{};
    line.WriteImage(block);
    WriteMasked(block.data(), block.size());
  }
  WriteInt(line.VertexCount());
  for (int i = 0; i < line.VertexCount(); ++i) WriteInt(line.Vertex(i)->Tag());
}

void TLitWriter::WriteFace(const TMeshGL& face) {
  std::array<std::uint8_t, kFaceImageSize> block{};
  face.WriteImage(block);
  WriteMasked(block.data(), block.size());
  const auto* loft = dynamic_cast<const TLoftGL*>(&face);
  // A loft's block goes on with its relative angle.
  if (loft != nullptr) WriteInt(loft->RelativeAngle());
  std::vector<std::int32_t> words;
  words.reserve(static_cast<std::size_t>(face.LineCount() + 3 * face.VertexCount() + face.IndexCount() +
                                         face.NormalCount() + face.MaterialCount()) +
                face.ExtraInput().size());
  for (const TLineGL* line : face.Lines()) words.push_back(line->Tag());
  for (const TVertexGL* vertex : face.Vertices()) words.push_back(vertex->Tag());
  if (loft != nullptr)
    for (const TVec3f& p : loft->Points())
      for (int c = 0; c < 3; ++c) words.push_back(std::bit_cast<std::int32_t>(p[c]));
  for (std::int32_t index : face.Indices()) words.push_back(index);
  for (std::uint32_t normal : face.Normals()) words.push_back(static_cast<std::int32_t>(normal));
  const std::size_t materialAt = words.size();
  for (std::uint32_t word : face.Material()) words.push_back(static_cast<std::int32_t>(word));
  if (face.MaterialMode() == TMaterialMode::Texture && face.MaterialCount() > 0 && face.Texture() != nullptr)
    words[materialAt] = face.Texture()->Tag();
  if (loft != nullptr && loft->HasVertexColors())
    for (const TVertexGL* vertex : loft->ColorVertices()) words.push_back(vertex->Tag());
  for (const TVertexGL* vertex : face.ExtraInput()) words.push_back(vertex->Tag());
  WriteInt(static_cast<std::int32_t>(words.size()));
  std::vector<std::uint8_t> bytes(words.size() * 4);
  for (std::size_t i = 0; i < words.size(); ++i)
    image::PutU32(bytes, i * 4, static_cast<std::uint32_t>(words[i]));
  WriteMasked(bytes.data(), bytes.size());
}

void TLitWriter::WriteOptions(const TOptionsRecord& options) {
  WriteMasked(options.Bytes().data(), options.Bytes().size());
}

void TLitWriter::WriteView(std::string_view name, const TCameraState& state) {
  WriteString(name);
  WriteCamera(state);
}

void TLitWriter::WriteIdList(std::span<const std::int32_t> ids) {
  std::string packed(ids.size() * 4, '\0');
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto v = static_cast<std::uint32_t>(ids[i]);
    // Low byte first, as GetU32 reads it back: id 258 becomes 02 01 00 00 before masking.
    for (std::size_t b = 0; b < 4; ++b) packed[i * 4 + b] = static_cast<char>(v >> (8 * b));
  }
  WriteString(packed);
}

void TLitWriter::WritePicture(std::span<const std::uint8_t> bmp) {
  WriteTag(tag::Picture);
  std::array<std::uint8_t, 4> length{};
  image::PutU32(length, 0, static_cast<std::uint32_t>(bmp.size()));
  // Length and pixels stay unmasked; SkipPicture reads the length plain too.
  WritePlain(length.data(), length.size());
  WritePlain(bmp.data(), bmp.size());
}

void TLitWriter::FinishHeader() {
  // Taken while the end tag is the last byte written, so the length is also the offset at which
  // the trailer will start.
  const std::int64_t length = stream_.Size();
  // Two bytes of format number at 25 and four of offset at 27 end at byte 30, just short of the
  // layer byte at 31.
  std::array<std::uint8_t, 6> tail{};
  image::PutU16(tail, 0, kFormatComplete);
  image::PutU32(tail, 2, static_cast<std::uint32_t>(length));
  stream_.Seek(static_cast<std::int64_t>(kFormatAt), TSeekOrigin::Begin);
  WritePlain(tail.data(), tail.size());
  stream_.Seek(0, TSeekOrigin::End);
}

void TLitWriter::WriteTrailer(std::string_view note) {
  std::array<std::uint8_t, kTrailerSectionHead> head{};
  // The length bytes stay zero, which makes this an empty section of five bytes.
  head[0] = kTrailerFirstKind;
  WritePlain(head.data(), head.size());
  WriteTrailerSection(kTrailerNoteKind, note);
}

void TLitWriter::WriteTrailerSection(std::uint8_t kind, std::string_view data) {
  std::array<std::uint8_t, kTrailerSectionHead> head{};
  head[0] = kind;
  image::PutU32(head, 1, static_cast<std::uint32_t>(data.size()));
  WritePlain(head.data(), head.size());
  WritePlain(data.data(), data.size());
}

}  // namespace homara
