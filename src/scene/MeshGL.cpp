// Faces: sections, appearance setters with their change reports, undo exchange and line uses.
#include "scene/MeshGL.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>

#include "foundation/Assert.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "scene/LineGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Keeps a face's parallel arrays (lines, vertices, indices, normals, material) in step while it is
// edited, transformed, undone or loses a boundary line. Appearance setters such as SetTransparency
// return early when nothing changes, then report the change, and only then write, so the report
// still finds the old state. A face in a container holds uses on its boundary lines, which
// SetLine, Exchange and RemoveBoundaryLine keep balanced. The container is also told when a face
// crosses between opaque and transparent.
std::uint32_t RgbWord(TRgb c, std::uint8_t a = 0) {
  return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) |
         (std::uint32_t(a) << 24);
}

}  // namespace

TVec3f TriangleNormal(const TVec3f& a, const TVec3f& b, const TVec3f& c) {
  const TVec3f n = Cross(b - a, c - a);
  const float len = Length(n);
  // The negated test also catches NaN, which a plain len <= 0 would let through; the second
  // catches a length that overflowed to infinity.
  if (!(len > 0) || !std::isfinite(len)) return Vec3(0, 0, 1);
  return n * (1.0f / len);
}

TMeshGL::~TMeshGL() = default;

std::uint64_t TMeshGL::NextSerial() {
  static std::uint64_t last = 0;
  return ++last;
}

TLineGL* TMeshGL::Line(int i) const {
  return i >= 0 && i < LineCount() ? lines_[static_cast<std::size_t>(i)] : nullptr;
}

int TMeshGL::IndexOfLine(const TLineGL* line) const {
  const auto it = std::find(lines_.begin(), lines_.end(), line);
  return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

TVertexGL* TMeshGL::Vertex(int i) const {
  return i >= 0 && i < VertexCount() ? vertices_[static_cast<std::size_t>(i)] : nullptr;
}

int TMeshGL::IndexOfVertex(const TVertexGL* vertex) const {
  const auto it = std::find(vertices_.begin(), vertices_.end(), vertex);
  return it == vertices_.end() ? -1 : static_cast<int>(it - vertices_.begin());
}

std::vector<TVertexGL*> TMeshGL::CornerVertices() const {
  std::vector<TVertexGL*> corners;
  corners.reserve(indices_.size());
  // Indices are used unchecked here and in Corner, so each must lie within vertices_.
  for (std::int32_t i : indices_) corners.push_back(vertices_[static_cast<std::size_t>(i)]);
  return corners;
}

TVec3f TMeshGL::Corner(int index) const {
  return vertices_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(index)])]->Position();
}

void TMeshGL::SetLine(int i, TLineGL* line) {
  if (i < 0 || i >= LineCount() || line == nullptr) return;
  TLineGL*& slot = lines_[static_cast<std::size_t>(i)];
  if (slot == line) return;
  Touch();
  if (Owner() != nullptr) {
    ChangingGeometry();
    slot->ReleaseUse();
    line->AddUse();
  }
  slot = line;
}

void TMeshGL::IncLineUses() {
  for (TLineGL* line : lines_) line->AddUse();
}

void TMeshGL::DecLineUses() {
  for (TLineGL* line : lines_) line->ReleaseUse();
}

TMeshsGL* TMeshGL::Container() const { return dynamic_cast<TMeshsGL*>(Owner()); }

void TMeshGL::SetContainer(TMeshsGL* container) {
  TMeshsGL* current = Container();
  if (current == container) return;
  // Leaving the old container comes first, so the face is not entered in two at once.
  if (current != nullptr) current->Detach(this);
  if (container != nullptr) container->Attach(this);
}

void TMeshGL::ChangingGeometry() {
  Touch();
  // Once per frame: the first report lets undo keep the state before the whole edit.
  if ((ChangeFlags() & change::Geometry) != 0 && UndoState() != recycle::None) return;
  AddChangeFlags(change::Geometry);
  Changing();
}

void TMeshGL::ChangingAppearance() {
  Touch();
  AddChangeFlags(change::Appearance);
  Changing();
}

void TMeshGL::StoreFlag(std::uint8_t bit, bool yes) {
  flags_ = yes ? static_cast<std::uint8_t>(flags_ | bit) : static_cast<std::uint8_t>(flags_ & ~bit);
}

void TMeshGL::Assign(const TPickAbleObject& source) {
  TPickAbleObject::Assign(source);
  const auto* face = dynamic_cast<const TMeshGL*>(&source);
  if (face == nullptr) return;
  Touch();
  flags_ = face->flags_;
  mode_ = face->mode_;
  transparency_ = face->transparency_;
  selfIllumination_ = face->selfIllumination_;
  lines_ = face->lines_;
  vertices_ = face->vertices_;
  indices_ = face->indices_;
  normals_ = face->normals_;
  material_ = face->material_;
  texture_ = face->texture_;
  extra_ = face->extra_;
}

void TMeshGL::Exchange(TPickAbleObject& other) {
  auto* live = dynamic_cast<TMeshGL*>(&other);
  HOMARA_ASSERT(live != nullptr);
  // Adding uses before releasing keeps a line that bounds both states from touching zero in
  // between: 1 goes to 2 and back to 1.
  IncLineUses();
  live->DecLineUses();
  // Read before the base exchange and compared after it, since only a crossing between opaque and
  // transparent needs Reclassify.
  const bool wasOpaque = live->transparency_ == 0;
  TPickAbleObject::Exchange(other);
  if (TMeshsGL* container = live->Container()) {
    live->AddChangeFlags(change::Geometry);
    if (wasOpaque != (live->transparency_ == 0)) container->Reclassify(live);
  }
}

void TMeshGL::ReverseWinding() {
  Touch();
  const bool textured = mode_ == TMaterialMode::Texture && material_.size() >= indices_.size() + 2;
  // Triangles swap corners 1 and 2, quads 1 and 3.
  const auto size = static_cast<std::size_t>(PolygonSize());
  for (std::size_t t = 0; t + size - 1 < indices_.size(); t += size) {
    std::swap(indices_[t + 1], indices_[t + size - 1]);
    if (textured) std::swap(material_[2 + t + 1], material_[2 + t + size - 1]);
  }
}

TRgb TMeshGL::KindDefaultColour() const {
  return Kind() == TObjectKind::Loft ? OptionsRecord().LoftFaceColour() : OptionsRecord().ContourFaceColour();
}

void TMeshGL::StoreKindDefaultColour(TRgb color) const {
  if (Kind() == TObjectKind::Loft)
    OptionsRecord().SetLoftFaceColour(color);
  else
    OptionsRecord().SetContourFaceColour(color);
}

void TMeshGL::TransformPoints(const TMat4f& matrix, TTransformMode mode) {
  for (TVertexGL* v : vertices_)
    if ((v->ChangeFlags() & change::Geometry) == 0) v->Transform(matrix, mode);
  AddChangeFlags(change::Geometry);
}

void TMeshGL::Transform(const TMat4f& matrix, TTransformMode mode) {
  if ((ChangeFlags() & change::Geometry) != 0) return;
  TransformPoints(matrix, mode);
  switch (mode) {
    case TTransformMode::Move:
      return;
    case TTransformMode::Mirror:
      Changing();
      StoreFlag(face::Flipped, !IsFlipped());
      ReverseWinding();
      BuildNormals();
      return;
    case TTransformMode::Rotate:
    case TTransformMode::Scale:
    case TTransformMode::ScaleDirectional:
    case TTransformMode::PlaceTemplate:
      Changing();
      BuildNormals();
      if (mode_ == TMaterialMode::Texture && !IsGrouped() && !IsFitted() && mode != TTransformMode::Rotate)
        UpdateTextureCoords();
      return;
  }
}

// The sphere around the bounding box: corners (0,0,0) and (2,2,0) give centre (1,1,0) and radius
// about 1.41. Without vertices both outputs keep their old values.
void TMeshGL::GetCenter(TVec3f& center, float& radius) {
  if (vertices_.empty()) return;
  TVec3f lo = vertices_[0]->Position(), hi = lo;
  for (const TVertexGL* v : vertices_) {
    lo = Min(lo, v->Position());
    hi = Max(hi, v->Position());
  }
  center = (lo + hi) * 0.5f;
  radius = Distance(center, lo);
}

// ---- appearance ----

TRgb TMeshGL::Color() const {
  if (material_.empty()) return KindDefaultColour();
  const std::uint32_t w = material_[0];
  return TRgb{static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>((w >> 8) & 0xFF),
              static_cast<std::uint8_t>((w >> 16) & 0xFF)};
}

void TMeshGL::SetColor(TRgb color) {
  if (mode_ != TMaterialMode::Color) return;
  if (!material_.empty() && (material_[0] & 0xFFFFFF) == RgbWord(color)) return;
  ChangingAppearance();
  material_.assign(1, RgbWord(color));
  StoreKindDefaultColour(color);
}

void TMeshGL::SetTransparency(int t) {
  const auto value = static_cast<std::uint8_t>(Clamp(t, 0, 100));
  if (value == transparency_) return;
  ChangingAppearance();
  // Going from 0 to 30 or back changes the class, 30 to 60 does not. Reclassify runs after the
  // store so that the container sees the new value.
  const bool wasOpaque = transparency_ == 0;
  transparency_ = value;
  if (TMeshsGL* container = Container(); container != nullptr && wasOpaque != (value == 0))
    container->Reclassify(this);
}

void TMeshGL::SetSelfIllumination(int s) {
  const auto value = static_cast<std::uint8_t>(Clamp(s, 0, 100));
  if (value == selfIllumination_) return;
  ChangingAppearance();
  selfIllumination_ = value;
}

void TMeshGL::SetTwoSided(bool yes) {
  if (yes == IsTwoSided()) return;
  ChangingAppearance();
  StoreFlag(face::TwoSided, yes);
}

void TMeshGL::SetLit(bool yes) {
  if (yes == IsLit()) return;
  ChangingAppearance();
  StoreFlag(face::Lit, yes);
}

void TMeshGL::SetFlipped(bool yes) {
  // Without this, a selection of faces flipped and unflipped would turn some of them twice.
  if (yes == IsFlipped()) return;
  ChangingAppearance();
  // Normals and winding turn together; changing just one would leave lighting and facing in
  // disagreement.
  NegatePackedNormals(normals_);
  ReverseWinding();
  StoreFlag(face::Flipped, yes);
}

void TMeshGL::SetSmooth(bool yes) {
  if (yes == IsSmooth()) return;
  ChangingAppearance();
  if (yes) {
    BuildSmoothNormals();
    StoreFlag(face::Smooth, true);
  } else {
    StoreFlag(face::Smooth, false);
    BuildNormals();
  }
}

void TMeshGL::ResetMaterialToDefault() {
  Touch();
  mode_ = TMaterialMode::Color;
  texture_ = nullptr;
  material_.assign(1, RgbWord(KindDefaultColour()));
}

void TMeshGL::SetMaterialMode(TMaterialMode mode) {
  // Texture mode needs a resource, so it is entered through SetTexture and ignored here.
  if (mode == mode_ || mode == TMaterialMode::Texture) return;
  if (mode == TMaterialMode::VertexColors) {
    SetVertexColoring(true);
    return;
  }
  ChangingAppearance();
  ResetMaterialToDefault();
}

void TMeshGL::SetTexture(TFaceTexture* texture) {
  if (texture == nullptr) return;
  if (mode_ != TMaterialMode::Texture) {
    ChangingAppearance();
    mode_ = TMaterialMode::Texture;
    texture_ = texture;
    // Two leading words plus one per corner: two triangles need 2 + 6 = 8. The array gets its size
    // before the coordinates are computed.
    material_.assign(indices_.size() + 2, 0);
    UpdateTextureCoords();
  } else if (texture_ != texture) {
    ChangingAppearance();
    // Exchanging one texture for another keeps the coordinates and scale already stored.
    texture_ = texture;
  }
}

float TMeshGL::TextureScale() const {
  return mode_ == TMaterialMode::Texture && material_.size() >= 2 ? std::bit_cast<float>(material_[1]) : 0.0f;
}

bool TMeshGL::IsFitted() const {
  // A zero scale word is the mark of a fitted face, which is why TextureScale also gives 0 for
  // one.
  return mode_ == TMaterialMode::Texture && material_.size() >= 2 && material_[1] == 0;
}

void TMeshGL::SetFitted(bool yes) {
  if (mode_ != TMaterialMode::Texture || yes == IsFitted()) return;
  ChangingAppearance();
  if (yes)
    FitTexture();
  else
    UpdateTextureCoords();
}

void TMeshGL::FitTexture() {
  if (mode_ != TMaterialMode::Texture || material_.size() < 2) return;
  Touch();
  std::uint32_t lo[2] = {0xFFFF, 0xFFFF}, hi[2] = {0, 0};
  for (std::size_t i = 2; i < material_.size(); ++i)
    for (int c = 0; c < 2; ++c) {
      const std::uint32_t value = (material_[i] >> (16 * c)) & 0xFFFF;
      lo[c] = std::min(lo[c], value);
      hi[c] = std::max(hi[c], value);
    }
  for (int c = 0; c < 2; ++c) {
    if (material_.size() <= 2 || (lo[c] == 0 && hi[c] == 0xFFFF)) continue;
    // All corners at one coordinate: a zero range would divide by zero.
    const double range = hi[c] > lo[c] ? double(hi[c] - lo[c]) : 1.0;
    for (std::size_t i = 2; i < material_.size(); ++i) {
      const std::uint32_t value = (material_[i] >> (16 * c)) & 0xFFFF;
      const double scaled = std::nearbyint((value - lo[c]) / range * 65535.0);
      const auto fitted = static_cast<std::uint32_t>(Clamp(scaled, 0.0, 65535.0));
      material_[i] = (material_[i] & ~(0xFFFFu << (16 * c))) | (fitted << (16 * c));
    }
  }
  material_[1] = 0;
}

std::uint8_t TMeshGL::FirstVertexAlpha() const {
  if (mode_ != TMaterialMode::VertexColors) return 255;
  // Finds the first alpha below 255, not necessarily that of vertex 0: alphas 255, 128, 64 give
  // 128.
  for (std::uint32_t w : material_)
    if ((w >> 24) != 255) return static_cast<std::uint8_t>(w >> 24);
  return 255;
}

bool TMeshGL::VertexColorOf(const TVertexGL* vertex, std::uint32_t& rgba) const {
  if (mode_ != TMaterialMode::VertexColors) return false;
  // Material word i belongs to vertices_[i] in this mode, so the vertex index serves both arrays.
  const int i = IndexOfVertex(vertex);
  if (i < 0 || i >= MaterialCount()) return false;
  rgba = material_[static_cast<std::size_t>(i)];
  return true;
}

// Integer division rounds the subtracted part down: transparency 30 gives 255 - 76 = 179, and 100
// gives 0.
std::uint8_t TMeshGL::Alpha() const { return static_cast<std::uint8_t>(255 - 255 * transparency_ / 100); }

void TMeshGL::TakeSettings(const TMeshGL& source) {
  flags_ = static_cast<std::uint8_t>(source.flags_ & ~face::Flipped);
  mode_ = source.mode_;
  transparency_ = source.transparency_;
  selfIllumination_ = source.selfIllumination_;
  texture_ = source.texture_;
  switch (mode_) {
    case TMaterialMode::Color:
      material_.assign(1, source.material_.empty() ? RgbWord(KindDefaultColour()) : source.material_[0]);
      return;
    case TMaterialMode::VertexColors:
      material_.clear();
      return;
    case TMaterialMode::Texture:
      material_ = {0, source.material_.size() >= 2 ? source.material_[1] : 0u};
      return;
  }
}

// ---- boundary ----

void TMeshGL::RemoveBoundaryLine(TLineGL* line) {
  TMeshsGL* container = Container();
  if (container == nullptr || line == nullptr) return;
  // The line may occur more than once. Erasing shifts the later entries, so the search starts over
  // each time, and each occurrence gives back its own use.
  for (int i = IndexOfLine(line); i >= 0; i = IndexOfLine(line)) {
    ChangingGeometry();
    line->ReleaseUse();
    lines_.erase(lines_.begin() + i);
  }
  // Runs after the loop, when each removed entry has already released its use and the face holds
  // none.
  if (lines_.empty()) container->Detach(this);
}

}  // namespace homara
