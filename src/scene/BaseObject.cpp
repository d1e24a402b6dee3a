// The scene object base: state bits, name, use count and the change protocol.
#include "scene/BaseObject.h"

#include <atomic>
#include <typeinfo>

#include "foundation/Assert.h"
#include "foundation/Gbk.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/SceneConstants.h"
#include "scene/SceneHooks.h"

namespace homara {

namespace {
// Atomic only so that objects made on another thread (a loader) never race; a relaxed step is
// all a cache needs.
std::atomic<std::uint64_t> g_sceneEdits{1};
}  // namespace

std::uint64_t SceneEdits() { return g_sceneEdits.load(std::memory_order_relaxed); }
void CountSceneEdit() { g_sceneEdits.fetch_add(1, std::memory_order_relaxed); }

void TBaseObject::SetKind(TObjectKind kind) { kind_ = kind; }

std::unique_ptr<TPickAbleObject> TPickAbleObject::NewEmpty() const {
  return std::make_unique<TPickAbleObject>();
}

void TPickAbleObject::Free(TPickAbleObject* object) {
  if (object == nullptr) return;
  // Whoever took the object out must have cleared its Owner first, as Detach does.
  HOMARA_ASSERT(object->Owner() == nullptr);
  delete object;
}

// Must be called before the field is written, since the hook is handed the object itself and can
// record the old state only while it is still there. Silent for a detached object, for a group
// member (its owner is itself a TPickAbleObject) and when no hooks are installed.
void TPickAbleObject::Changing() {
  TObjectOwner* owner = Owner();
  if (owner == nullptr || owner->AsPickAble() != nullptr) return;
  if (TSceneHooks* hooks = InstalledSceneHooks()) hooks->ObjectChanged(*this);
}

void TPickAbleObject::SetKind(TObjectKind kind) {
  if (kind == Kind()) return;
  // The flag goes in first, so the hook can see what kind of change is coming.
  AddChangeFlags(change::Geometry);
  Changing();
  StoreKind(kind);
}

void TPickAbleObject::SetVisible(bool yes) {
  if (yes == IsVisible()) return;
  if (Owner() != nullptr) {
    AddChangeFlags(change::Appearance);
    Changing();
  }
  StoreStateBits(static_cast<std::uint8_t>(yes ? (stateBits_ & ~kHiddenBit) : (stateBits_ | kHiddenBit)));
  if (ReportsVisibility(Kind()) && Owner() != nullptr) UIRequest(kRequestToggleHidden, this);
}

void TPickAbleObject::SetLevel(std::uint8_t value) {
  StoreStateBits(static_cast<std::uint8_t>((stateBits_ & 0x07) | ((value & 0x1F) << 3)));
}

void TPickAbleObject::SetUseCount(std::uint16_t count) { useCount_ = count; }

void TPickAbleObject::AddUse() {
  HOMARA_ASSERT(useCount_ < 0xFFFF);
  SetUseCount(static_cast<std::uint16_t>(useCount_ + 1));
}

void TPickAbleObject::ReleaseUse() {
  if (useCount_ == 0) return;
  SetUseCount(static_cast<std::uint16_t>(useCount_ - 1));
}

void TPickAbleObject::Assign(const TPickAbleObject& source) {
  TObjectOwner* owner = Owner();
  const bool report = owner != nullptr && owner->AsContainer() != nullptr &&
                      ReportsVisibility(source.Kind()) && IsVisible() != source.IsVisible();
  StoreKind(source.Kind());
  StoreStateBits(source.stateBits_);
  if (report) UIRequest(kRequestToggleHidden, this);
}

// Three virtual Assign calls, so subclass fields travel along. Both objects stay at their
// addresses with their own Owner, and pointers to them remain valid.
void TPickAbleObject::Exchange(TPickAbleObject& other) {
  std::unique_ptr<TPickAbleObject> temp = NewEmpty();
  // A class that forgot NewEmpty would swap only the base fields and silently lose the rest.
  const TPickAbleObject& fresh = *temp;
  HOMARA_ASSERT(typeid(fresh) == typeid(*this) && typeid(other) == typeid(*this));
  temp->Assign(other);
  other.Assign(*this);
  Assign(*temp);
}

void TPickAbleObject::Transform(const TMat4f&, TTransformMode) {}
void TPickAbleObject::Render() {}
void TPickAbleObject::RenderPick() {}
void TPickAbleObject::RenderHighlight() {}
void TPickAbleObject::RenderEdit() {}
void TPickAbleObject::GetCenter(TVec3f&, float&) {}
void TPickAbleObject::ProjectToPlane(const TVec4f&) {}

TPropertyKind TPickAbleObject::GetPropertyKind(int) const { return TPropertyKind::None; }
// Resets info, so a caller reusing one structure does not see the previous property's values.
void TPickAbleObject::GetProperty(int, TPropertyInfo& info) { info = TPropertyInfo{}; }
void TPickAbleObject::SetProperty(int, const TPropertyInfo&) {}
void TPickAbleObject::GetChoices(int, std::string& text) { text.clear(); }

void TPickAbleObject::SetName(std::string_view gbk) {
  // Cut before comparing: with "ABCDEFG" stored, setting "ABCDEFGHI" changes nothing and reports
  // nothing.
  std::string cut = CutGbk(gbk, kNameBytes);
  if (cut == name_) return;
  AddChangeFlags(change::Name);
  Changing();
  name_ = std::move(cut);
}

}  // namespace homara
