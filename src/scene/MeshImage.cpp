// The face record image and the checks that let a face read from a file stand.
#include <algorithm>

#include "scene/ImageBytes.h"
#include "scene/MeshGL.h"

namespace homara {

namespace {
// Byte positions within the whole image: four single bytes at 24 to 27, five 32-bit counts from 28
// to 47, then one 32-bit word at 48, so the image has to be 52 bytes long.
constexpr std::size_t kFlagsAt = 24, kModeAt = 25, kTransparencyAt = 26, kSelfAt = 27, kSizesAt = 28,
                      kDataAt = 48;
static_assert(kDataAt + 4 == kFaceImageSize);
}  // namespace

void TMeshGL::WriteImage(std::span<std::uint8_t, kFaceImageSize> out) const {
  WriteBaseImage(out.first<kBaseImageSize>());
  out[kFlagsAt] = flags_;
  out[kModeAt] = static_cast<std::uint8_t>(mode_);
  out[kTransparencyAt] = transparency_;
  out[kSelfAt] = selfIllumination_;
  const int sizes[5] = {LineCount(), VertexCount(), IndexCount(), NormalCount(), MaterialCount()};
  for (int i = 0; i < 5; ++i) image::PutU32(out, kSizesAt + 4 * i, static_cast<std::uint32_t>(sizes[i]));
  // ReadImage does not look at this word, so it carries nothing back into a face.
  image::PutU32(out, kDataAt, 0);
}

// Fills in only the fixed-size part; the counts go back to the caller exactly as read, so
// 0xFFFFFFFF arrives as -1. It has to run before LoadData, which judges its lists by the flags and
// mode set here.
void TMeshGL::ReadImage(std::span<const std::uint8_t, kFaceImageSize> in, std::int32_t sizes[5]) {
  const TObjectKind kind = Kind();
  ReadBaseImage(in.first<kBaseImageSize>());
  // The kind the object had before the read wins over whatever the base image brought in.
  StoreKind(kind);
  SetUndoState(0);
  SetChangeFlags(0);
  SetEditState(0);
  StoreUseCount(0);
  flags_ = in[kFlagsAt];
  mode_ = static_cast<TMaterialMode>(in[kModeAt]);
  transparency_ = in[kTransparencyAt];
  selfIllumination_ = in[kSelfAt];
  for (int i = 0; i < 5; ++i) sizes[i] = static_cast<std::int32_t>(image::GetU32(in, kSizesAt + 4 * i));
}

bool TMeshGL::LoadData(std::vector<TLineGL*> lines, std::vector<TVertexGL*> vertices,
                       std::vector<std::int32_t> indices, std::vector<std::uint32_t> normals,
                       std::vector<std::uint32_t> material, TFaceTexture* texture,
                       std::vector<TVertexGL*> extra) {
  const auto isNull = [](const auto* p) { return p == nullptr; };
  if (std::ranges::any_of(lines, isNull) || std::ranges::any_of(vertices, isNull) ||
      std::ranges::any_of(extra, isNull) || extra.size() % 2 != 0)
    return false;
  if (indices.size() % 3 != 0) return false;
  for (std::int32_t i : indices)
    if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
  const std::size_t triangles = indices.size() / 3;
  if (normals.size() != ((flags_ & face::Smooth) != 0 ? vertices.size() : triangles)) return false;
  if (transparency_ > 100 || selfIllumination_ > 100) return false;
  switch (mode_) {
    case TMaterialMode::Color:
      if (material.size() != 1) return false;
      break;
    case TMaterialMode::VertexColors:
      if (material.size() != vertices.size()) return false;
      break;
    case TMaterialMode::Texture:
      if (texture == nullptr || material.size() != indices.size() + 2) return false;
      break;
    default:
      return false;
  }
  Touch();
  lines_ = std::move(lines);
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  normals_ = std::move(normals);
  material_ = std::move(material);
  texture_ = mode_ == TMaterialMode::Texture ? texture : nullptr;
  extra_ = std::move(extra);
  return true;
}

}  // namespace homara
