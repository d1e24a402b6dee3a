// TBaseObject and TPickAbleObject: the base of every scene object. Holds the kind byte, state
// bits, name and use count, and runs the change protocol that lets the document record the old
// state of an object before any edit (undo) and schedule a redraw.
//
// Ownership. Objects are created on the heap (new, CreateByKind, Duplicate) and belong to whoever
// created them until a container takes them; a container owns what it holds and frees it when
// destroyed. Taking an object out of a container does not free it: ownership passes to whoever
// took it out (the undo history keeps removed objects), who either puts it back or frees it.
// Lines, faces and groups only reference the objects they use and keep their UseCount; a shared
// object lives as its users say (a vertex that no line uses leaves its container). Whoever owns a
// detached object frees it with TPickAbleObject::Free, which refuses an object still held.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Vectors.h"
#include "scene/PropertyInfo.h"
#include "scene/SceneConstants.h"

namespace homara {

class TbaseColl;
class TPickAbleObject;

// Whatever may hold a scene object: a container, or a group for its members.
class TObjectOwner {
 public:
  TObjectOwner() = default;
  TObjectOwner(const TObjectOwner&) = delete;
  TObjectOwner& operator=(const TObjectOwner&) = delete;
  virtual ~TObjectOwner() = default;
  virtual TPickAbleObject* AsPickAble() { return nullptr; }
  virtual TbaseColl* AsContainer() { return nullptr; }
};

// What a transform does, handed with the matrix to Transform.
enum class TTransformMode : std::uint8_t {
  Move = 0,
  Rotate = 1,
  Scale = 2,
  ScaleDirectional = 3,
  Mirror = 4,
  PlaceTemplate = 5,  // door and window models placing their templates
};

// A count that moves with every scene edit a drawing cache depends on: an object made, its kind
// stored, a change flag raised that was clear, its state bits (hidden or shown) written, a vertex
// position stored, a line's style or vertex list written, a face's drawn content edited (its
// DrawVersion). A cache that finds the count where it left it, over the same objects, knows that
// their change flags are still clear and that nothing they draw has changed. It never goes back,
// so an old value cannot come round again.
std::uint64_t SceneEdits();
void CountSceneEdit();

class TBaseObject : public TObjectOwner {
 public:
  // A new object may take a freed one's address: the count tells the caches that met the old one.
  TBaseObject() { CountSceneEdit(); }

  TObjectKind Kind() const { return kind_; }
  // Plain store here; scene objects report the change.
  virtual void SetKind(TObjectKind kind);

  // The undo history's mark for this object in the open step (recycle::*).
  std::uint8_t UndoState() const { return undoState_; }
  void SetUndoState(std::uint8_t state) { undoState_ = state; }

  // What changed since the last redraw (change::*); cleared by the container's render pass.
  std::uint8_t ChangeFlags() const { return changeFlags_; }
  void SetChangeFlags(std::uint8_t flags) {
    NoteRaised(flags);
    changeFlags_ = flags;
  }
  void AddChangeFlags(std::uint8_t flags) {
    NoteRaised(flags);
    changeFlags_ |= flags;
  }
  void ClearChangeFlags() { changeFlags_ = 0; }

  // Selection state (edit::*), owned by the selection manager.
  std::uint8_t EditState() const { return editState_; }
  void SetEditState(std::uint8_t state) { editState_ = state; }

  // The container holding the object, the group it belongs to, or null. Plain store: the
  // containers set it before adding and clear it before removing.
  TObjectOwner* Owner() const { return owner_; }
  void SetOwner(TObjectOwner* owner) { owner_ = owner; }

 protected:
  // Stores the kind byte without any report (construction, loading).
  void StoreKind(TObjectKind kind) {
    CountSceneEdit();
    kind_ = kind;
  }

 private:
  void NoteRaised(std::uint8_t flags) const {
    if ((flags & ~changeFlags_) != 0) CountSceneEdit();
  }

  TObjectKind kind_ = TObjectKind::UndoPresenceA;
  std::uint8_t undoState_ = 0;
  std::uint8_t changeFlags_ = 0;
  std::uint8_t editState_ = 0;
  TObjectOwner* owner_ = nullptr;
};

class TPickAbleObject : public TBaseObject {
 public:
  TPickAbleObject() = default;
  explicit TPickAbleObject(TObjectKind kind) { StoreKind(kind); }

  TPickAbleObject* AsPickAble() override { return this; }

  // Deletes an object that nothing holds (null does nothing). Freeing an object still held by a
  // container or group would leave the holder with a dangling pointer: that is a program fault.
  static void Free(TPickAbleObject* object);

  // A new empty object of the same class (Exchange swaps through one). Every concrete class
  // overrides it.
  virtual std::unique_ptr<TPickAbleObject> NewEmpty() const;

  // --- virtual operations, in the order every scene class overrides them ---
  void SetKind(TObjectKind kind) override;
  virtual void SetVisible(bool yes);
  // Bits 3..7 of StateBits; nothing reads the value, it only travels through files.
  virtual void SetLevel(std::uint8_t value);
  virtual void SetUseCount(std::uint16_t count);
  // Copies Kind and StateBits; subclasses copy their own fields after calling this. No change
  // report: undo and duplication use it on objects they hold themselves.
  virtual void Assign(const TPickAbleObject& source);
  // Swaps contents with another object of the same class through a temporary of that class.
  virtual void Exchange(TPickAbleObject& other);
  virtual void Transform(const TMat4f& matrix, TTransformMode mode);
  virtual void Render();
  // The shape only: the caller's pick colour must apply.
  virtual void RenderPick();
  virtual void RenderHighlight();
  virtual void RenderEdit();
  // Leaves the outputs as they are when the object has no centre.
  virtual void GetCenter(TVec3f& center, float& radius);
  // plane = (normal, distance)
  virtual void ProjectToPlane(const TVec4f& plane);
  virtual bool IsShown() const { return (stateBits_ & 0x07) == 0; }
  // The opening type of a prefabricated door or window symbol (a sort key); 0 for the rest.
  virtual std::uint8_t OpeningType() const { return 0; }

  // --- property protocol (1-based indices); the base has none ---
  virtual int PropertyCount() const { return 0; }
  virtual TPropertyKind GetPropertyKind(int index) const;
  virtual void GetProperty(int index, TPropertyInfo& info);
  virtual void SetProperty(int index, const TPropertyInfo& info);
  virtual void GetChoices(int index, std::string& text);

  // --- state bits ---
  std::uint8_t StateBits() const { return stateBits_; }
  bool IsVisible() const { return (stateBits_ & kHiddenBit) == 0; }
  std::uint8_t Level() const { return stateBits_ >> 3; }
  std::uint8_t GroupBits() const { return groupBits_; }
  bool IsGrouped() const { return (groupBits_ & 1) != 0; }
  void SetGrouped(bool yes) { groupBits_ = yes ? (groupBits_ | 1) : (groupBits_ & 0xFE); }
  // A 7-bit scratch value for geometry algorithms during one operation.
  std::uint8_t GetMark() const { return groupBits_ >> 1; }
  void SetMark(std::uint8_t value) {
    groupBits_ = static_cast<std::uint8_t>((groupBits_ & 1) | (value << 1));
  }

  // --- use count: how many lines, faces or groups reference this object ---
  std::uint16_t UseCount() const { return useCount_; }
  // SetUseCount(UseCount() + 1); a count that cannot grow any further is a program fault.
  void AddUse();
  // SetUseCount(UseCount() - 1); nothing at 0, so an unbalanced release cannot wrap the count
  // around and keep an unused object alive forever.
  void ReleaseUse();

  // --- name: GBK bytes, at most 7 ---
  const std::string& Name() const { return name_; }
  // Stores at most 7 bytes cut on a character boundary; reports a change only when the stored
  // name would differ.
  void SetName(std::string_view gbk);

  // --- scratch slots of single operations; meaningless between operations ---
  // Numbering while saving and loading, sort keys, the export's material index.
  std::int32_t Tag() const { return tag_; }
  void SetTag(std::int32_t tag) { tag_ = tag; }
  // Copy and paste map an object to its copy and back through this.
  TPickAbleObject* Link() const { return link_; }
  void SetLink(TPickAbleObject* link) { link_ = link; }

  // Reports the coming change to the document: only for objects held by a container; members
  // of a group report nothing themselves.
  void Changing();

  // --- the 24-byte record image of this part (project files); subclass fields follow ---
  // Pointer slots (Owner, Tag) are written as 0.
  void WriteBaseImage(std::span<std::uint8_t, kBaseImageSize> out) const;
  // Reads every field as stored; pointer slots are ignored and Owner, Tag and Link stay as they
  // are. A name length over 7 is cut to 7, and a name never ends inside a character.
  void ReadBaseImage(std::span<const std::uint8_t, kBaseImageSize> in);

 protected:
  static constexpr std::uint8_t kHiddenBit = 0x01;
  void StoreUseCount(std::uint16_t count) { useCount_ = count; }

 private:
  void StoreStateBits(std::uint8_t bits) {
    CountSceneEdit();
    stateBits_ = bits;
  }

  std::uint8_t stateBits_ = 0;
  std::uint8_t groupBits_ = 0;
  std::uint16_t useCount_ = 0;
  std::string name_;
  std::int32_t tag_ = 0;
  TPickAbleObject* link_ = nullptr;
};

}  // namespace homara
