// TLitReader: the byte work of reading a project file. Wraps a stream it does not own. Every
// count and length is checked against the bytes that remain before anything is allocated or
// read; data that does not fit throws lit::ELitError (an EReadError).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/OptionsRecord.h"
#include "foundation/Streams.h"
#include "render/CameraState.h"
#include "render/SavedViews.h"

namespace homara {

class TCameraGL;
class TLineGL;
class TMeshGL;
class TVertexGL;

class TLitReader {
 public:
  explicit TLitReader(TStream& stream) : stream_(stream) {}

  // Reads the header from the start and applies the acceptance test (magic, the four marks, the
  // word at 20). Accepted: the position is at the first record and flags holds the layer-flag
  // byte in its low byte.
  bool CheckHeader(std::uint16_t& flags);
  // At or past the end of the stream, or the next byte is an end tag (low 7 bits 7).
  bool AtEnd();
  std::uint8_t ReadTag();
  std::uint8_t PeekTag();
  void ReadMasked(void* buffer, std::size_t count);
  std::int32_t ReadInt();
  // A masked length (0 up to what remains) and that many bytes.
  std::string ReadString();
  std::string PeekString();
  // Into the camera's state (its links stay); null skips the 81 bytes.
  void ReadCamera(TCameraGL* camera);
  TCameraStateBytes ReadCameraBytes();
  // Fills a fresh object from its block; the reading rules of the base image apply.
  void ReadVertex(TVertexGL& vertex);
  // The block of the line's class (rectangle, circle or plain line), then the raw vertex ids of
  // its tail (resolved by the caller).
  std::vector<std::int32_t> ReadLine(TLineGL& line);
  // A face record as read: the five section sizes of its block and its data words, raw. Sizes
  // and word count are checked against each other and the bytes that remain.
  struct TFaceWords {
    std::int32_t Sizes[5] = {};  // lines, vertices, indices, normals, material
    std::vector<std::int32_t> Words;
    std::int32_t RelativeAngle = 0;  // lofts only
  };
  TFaceWords ReadFace(TMeshGL& face);
  void ReadOptions(TOptionsRecord::TBytes& options);
  TSavedView ReadView();
  // The tag-15 payload: whole 4-byte ids only.
  std::vector<std::int32_t> ReadIdList();
  void SkipPicture();

  TStream& Stream() { return stream_; }

 private:
  // Throws when fewer than count bytes remain.
  void Need(std::int64_t count) const;
  void ReadPlain(void* buffer, std::size_t count);

  TStream& stream_;
};

}  // namespace homara
