// Vertices: use-count life cycle, position edits, drawing, properties and the record image.
#include "scene/VertexGL.h"

#include <GL/gl.h>

#include <cmath>

#include "foundation/Assert.h"
#include "foundation/Gbk.h"
#include "foundation/Streams.h"
#include "scene/DefaultName.h"
#include "scene/ImageBytes.h"
#include "scene/PointsGl.h"

namespace homara {

namespace {

// Keeps a vertex's coordinates finite and reports its moves. The setters, the property protocol,
// plane projection and transforms end in SetPosition, which raises the geometry flag and calls
// Changing while the old point is still stored; Assign and ReadImage write the field directly
// instead. The raised flag also stops Transform from moving the vertex again until it is cleared.
// SetUseCount ties the use count to the container: a change to 0 detaches the vertex.
bool Finite(const TVec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr std::size_t kXAt = kBaseImageSize, kYAt = kXAt + 4, kZAt = kYAt + 4;
// Ties the offsets to the declared record size, so a change to the base image or a field stops the
// build instead of shifting the coordinates.
static_assert(kZAt + 4 == kVertexImageSize);

}  // namespace

TVertexGL::TVertexGL() : TPickAbleObject(TObjectKind::Vertex) {
  SetName(RandomName("节点", kBareVertexNameRange));
}

TVertexGL::TVertexGL(const TVec3f& position, TPointsGl* container) : TPickAbleObject(TObjectKind::Vertex) {
  if (Finite(position)) StorePosition(position);
  SetName(RandomName("节点", kVertexNameRange));
  SetContainer(container);
}

std::unique_ptr<TPickAbleObject> TVertexGL::NewEmpty() const { return std::make_unique<TVertexGL>(); }

void TVertexGL::SetUseCount(std::uint16_t count) {
  if (count == UseCount()) return;
  // Stored first, so the count is already 0 when the container's Detach runs.
  StoreUseCount(count);
  if (count == 0) SetContainer(nullptr);
}

void TVertexGL::IncUseCount() {
  // The count has 16 bits: 65535 + 1 would be cut to 0 by the cast, as if nothing used the vertex.
  HOMARA_ASSERT(UseCount() < 0xFFFF);
  StoreUseCount(static_cast<std::uint16_t>(UseCount() + 1));
}

void TVertexGL::DecUseCount() {
  if (UseCount() > 0) StoreUseCount(static_cast<std::uint16_t>(UseCount() - 1));
}

void TVertexGL::Assign(const TPickAbleObject& source) {
  TPickAbleObject::Assign(source);
  if (const auto* vertex = dynamic_cast<const TVertexGL*>(&source)) StorePosition(vertex->position_);
}

void TVertexGL::Exchange(TPickAbleObject& other) {
  TPickAbleObject::Exchange(other);
  if (other.Owner() != nullptr) other.AddChangeFlags(change::Geometry);
}

void TVertexGL::Transform(const TMat4f& matrix, TTransformMode) {
  if ((ChangeFlags() & change::Geometry) != 0) return;
  SetPosition(TransformPointKeepingFixed(position_, matrix));
  // Also when the transform left this vertex where it was: the guard is per operation.
  AddChangeFlags(change::Geometry);
}

void TVertexGL::Render() {
  glBegin(GL_POINTS);
  glVertex3f(position_.x, position_.y, position_.z);
  glEnd();
}

void TVertexGL::RenderPick() { Render(); }

void TVertexGL::RenderHighlight() {
  glPointSize(static_cast<float>(kVertexHighlightPointSize));
  Render();
}

void TVertexGL::GetCenter(TVec3f& center, float& radius) {
  center = position_;
  radius = 0;
}

void TVertexGL::ProjectToPlane(const TVec4f& plane) {
  const TVec3f normal = AsVec3(plane);
  const float n2 = SqrLength(normal);
  if (!(n2 > 0)) return;
  // Dividing by the squared length allows a normal of any length. With plane (0, 0, 2, -4) and z =
  // 5 this gives (10 - 4) / 4 = 1.5, and z becomes 5 - 2 * 1.5 = 2, which lies on the plane.
  const float distance = (Dot(normal, position_) + plane.w) / n2;
  SetPosition(position_ - normal * distance);
}

void TVertexGL::SetPosition(const TVec3f& position) {
  if (position == position_ || !Finite(position)) return;
  AddChangeFlags(change::Geometry);
  Changing();
  StorePosition(position);
}

void TVertexGL::SetX(float x) { SetPosition({x, position_.y, position_.z}); }
void TVertexGL::SetY(float y) { SetPosition({position_.x, y, position_.z}); }
void TVertexGL::SetZ(float z) { SetPosition({position_.x, position_.y, z}); }

TPointsGl* TVertexGL::Container() const {
  TObjectOwner* owner = Owner();
  // An owner that is not a vertex container also gives null, so SetContainer(nullptr) leaves such
  // an owner in place.
  return owner != nullptr ? dynamic_cast<TPointsGl*>(owner->AsContainer()) : nullptr;
}

void TVertexGL::SetContainer(TPointsGl* container) {
  TPointsGl* current = Container();
  if (container == current) return;
  if (current != nullptr) current->Detach(this);
  if (container != nullptr) container->Attach(this);
}

TPropertyKind TVertexGL::GetPropertyKind(int index) const {
  switch (index) {
    case 1:
      return TPropertyKind::Text;
    case 2:
    case 3:
    case 4:
      return TPropertyKind::Length;
    default:
      return TPropertyKind::None;
  }
}

void TVertexGL::GetProperty(int index, TPropertyInfo& info) {
  static const char* const kCaptions[] = {"名称", "X", "Y", "Z"};
  const TPropertyKind k = GetPropertyKind(index);
  if (k == TPropertyKind::None) {
    info = TPropertyInfo{};
    return;
  }
  // Only 1 to 4 get this far, so the caption index stays within 0 to 3. Index 3 gives "Y" here and
  // axis 1 below.
  info = TPropertyInfo::Make(k, Gbk(kCaptions[index - 1]));
  if (index == 1)
    info.Text = Name();
  else
    info.Number = position_[index - 2];
}

void TVertexGL::SetProperty(int index, const TPropertyInfo& info) {
  const TPropertyKind k = GetPropertyKind(index);
  if (k == TPropertyKind::None || info.Kind != k) return;
  if (index == 1) {
    SetName(info.Text);
    return;
  }
  TVec3f p = position_;
  p[index - 2] = static_cast<float>(info.Number);
  SetPosition(p);
}

void TVertexGL::WriteImage(std::span<std::uint8_t, kVertexImageSize> out) const {
  WriteBaseImage(out.first<kBaseImageSize>());
  image::PutF32(out, kXAt, position_.x);
  image::PutF32(out, kYAt, position_.y);
  image::PutF32(out, kZAt, position_.z);
}

void TVertexGL::ReadImage(std::span<const std::uint8_t, kVertexImageSize> in) {
  const TVec3f p{image::GetF32(in, kXAt), image::GetF32(in, kYAt), image::GetF32(in, kZAt)};
  if (!Finite(p)) throw EReadError("Invalid vertex position");
  ReadBaseImage(in.first<kBaseImageSize>());
  StoreKind(TObjectKind::Vertex);
  StoreUseCount(0);
  SetGrouped(false);
  SetUndoState(recycle::None);
  ClearChangeFlags();
  SetEditState(0);
  StorePosition(p);
}

}  // namespace homara
