// TLitWriter: the byte work of writing a project file. Wraps a stream it does not own; the
// document-level walk (which object goes when, object ids) is ProjectFile's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/OptionsRecord.h"
#include "foundation/Streams.h"
#include "render/CameraState.h"

namespace homara {

class TLineGL;
class TMeshGL;
class TVertexGL;

class TLitWriter {
 public:
  explicit TLitWriter(TStream& stream) : stream_(stream) {}

  // The 31 header bytes at the current position: random 0-254, then the magic, the four marks,
  // a 0 at 24 and a word at 20 that is never the reserved one. Format number and trailer
  // offset are filled by FinishHeader.
  void WriteHeader();
  // The 4-byte diagnostic stamp at offset 6 of the header; the position is kept.
  void WriteStamp(std::span<const std::uint8_t, 4> stamp);
  void WriteTag(std::uint8_t tag);
  void WriteMasked(const void* buffer, std::size_t count);
  void WriteInt(std::int32_t value);
  void WriteString(std::string_view bytes);
  void WriteCamera(const TCameraState& state);
  void WriteVertex(const TVertexGL& vertex);
  // The block of the line's class (a circle's is longer), then the vertex count and each
  // vertex's id from its Tag.
  void WriteLine(const TLineGL& line);
  // The 52-byte face block, then the data tail: the word count and the words section by section,
  // lines and vertices (and the inner-edge vertices after the material) as the ids in their Tag,
  // a texture as its resource index (its Tag).
  void WriteFace(const TMeshGL& face);
  void WriteOptions(const TOptionsRecord& options);
  // A view name and its 81 camera bytes (the caller writes tag 14 first).
  void WriteView(std::string_view name, const TCameraState& state);
  // The tag-15 payload: the ids packed into one string.
  void WriteIdList(std::span<const std::int32_t> ids);
  // Tag 18, a plain length and the BMP bytes.
  void WritePicture(std::span<const std::uint8_t> bmp);
  // After the end tag: format number 2 and the trailer offset (the current length) into the
  // header, then back to the end.
  void FinishHeader();
  // The two trailer sections: kind 1 empty, kind 2 the note.
  void WriteTrailer(std::string_view note);
  // One more trailer section after those two.
  void WriteTrailerSection(std::uint8_t kind, std::string_view data);

 private:
  void WritePlain(const void* buffer, std::size_t count) { stream_.WriteBuffer(buffer, count); }

  TStream& stream_;
};

}  // namespace homara
