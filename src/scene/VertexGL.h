// TVertexGL: a point in model space that lines and faces share. It lives by its use count: it
// stays in the document's vertex container while something uses it and leaves by itself when the
// last user lets go.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/Vectors.h"
#include "scene/BaseObject.h"

namespace homara {

class TPointsGl;

class TVertexGL : public TPickAbleObject {
 public:
  // Name "节点" and a random number below 255; at the origin; in no container.
  TVertexGL();
  // Name "节点" and a random number below 1000, then SetContainer(container) (null: detached).
  TVertexGL(const TVec3f& position, TPointsGl* container);

  std::unique_ptr<TPickAbleObject> NewEmpty() const override;

  // Reaching 0 takes the vertex out of its container with notification.
  void SetUseCount(std::uint16_t count) override;
  // Plain steps that never detach: lines moving between the document and the undo history.
  void IncUseCount();
  void DecUseCount();  // nothing at 0

  // Base fields and the position; no change report.
  void Assign(const TPickAbleObject& source) override;
  // Undo: the stored copy is this object, the live vertex the other.
  void Exchange(TPickAbleObject& other) override;
  // Once per operation: a vertex shared by several transformed objects moves once.
  void Transform(const TMat4f& matrix, TTransformMode mode) override;
  void Render() override;
  void RenderPick() override;
  void RenderHighlight() override;
  // The position, radius 0.
  void GetCenter(TVec3f& center, float& radius) override;
  // plane = (a, b, c, d) with a x + b y + c z + d = 0; a zero normal leaves the vertex alone.
  void ProjectToPlane(const TVec4f& plane) override;

  const TVec3f& Position() const { return position_; }
  float X() const { return position_.x; }
  float Y() const { return position_.y; }
  float Z() const { return position_.z; }
  // Nothing when bit-identical or not finite (no NaN enters the document); else the change
  // protocol with the geometry bit.
  void SetPosition(const TVec3f& position);
  void SetX(float x);
  void SetY(float y);
  void SetZ(float z);

  // The vertex container holding the vertex, or null.
  TPointsGl* Container() const;
  // Nothing when already there; a container attaches it, null detaches it from the current one.
  void SetContainer(TPointsGl* container);

  // Property protocol: 1 "名称" text, 2..4 "X", "Y", "Z" lengths. A descriptor of another kind
  // than the property's is ignored.
  int PropertyCount() const override { return 4; }
  TPropertyKind GetPropertyKind(int index) const override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;

  // The 36-byte record image: the base image, then X, Y, Z as little-endian floats at 24, 28, 32.
  void WriteImage(std::span<std::uint8_t, kVertexImageSize> out) const;
  // Kind is forced to 12, use count and the grouped bit cleared, the change and edit bytes
  // cleared. Throws EReadError when a coordinate is not a finite number.
  void ReadImage(std::span<const std::uint8_t, kVertexImageSize> in);

 private:
  // Every position goes in here: drawing caches trust SceneEdits to tell them of any move.
  void StorePosition(const TVec3f& position) {
    CountSceneEdit();
    position_ = position;
  }

  TVec3f position_{};
};

}  // namespace homara
