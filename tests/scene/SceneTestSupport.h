// Fakes shared by the scene tests: recording document hooks and a probe scene object that counts
// its drawing; the stand-in user interface is TFakeUI.
#pragma once

#include <string>
#include <vector>

#include "FakeUI.h"
#include "foundation/UIBridge.h"
#include "scene/BaseColl.h"
#include "scene/BaseObject.h"
#include "scene/EditAbleObject.h"
#include "scene/SceneHooks.h"

namespace homara::test {

// Records each hook call with what the object looked like at that moment.
class TRecordingHooks : public TSceneHooks {
 public:
  struct TCall {
    std::string Hook;
    const void* Object = nullptr;
    std::string Name;        // the name when the hook ran
    bool Visible = true;     // visibility when the hook ran
    TObjectKind Kind;        // kind when the hook ran
    std::uint8_t Flags = 0;  // ChangeFlags when the hook ran
    const TObjectOwner* Owner = nullptr;
    int ListIndex = -1;  // where the owner's list held the object when the hook ran
  };

  TRecordingHooks() { InstallSceneHooks(this); }
  ~TRecordingHooks() override { InstallSceneHooks(nullptr); }

  void ObjectChanged(TPickAbleObject& o) override { Record("changed", o); }
  void EditableChanged(TEditAbleObject& o) override {
    TCall call;
    call.Hook = "editable";
    call.Object = &o;
    Calls.push_back(call);
  }
  void ObjectAdded(TPickAbleObject& o) override { Record("added", o); }
  void ObjectRemoved(TPickAbleObject& o) override { Record("removed", o); }

  std::vector<TCall> Calls;
  // The container whose list position is recorded (optional).
  const TbaseColl* Watched = nullptr;

 private:
  void Record(const char* hook, TPickAbleObject& o) {
    TCall call{hook, &o, o.Name(), o.IsVisible(), o.Kind(), o.ChangeFlags(), o.Owner(), -1};
    if (Watched) call.ListIndex = Watched->List().IndexOf(&o);
    Calls.push_back(call);
  }
};

// A scene object with one field of its own, a settable centre and a draw counter.
class TProbeObject : public TPickAbleObject {
 public:
  TProbeObject() = default;
  explicit TProbeObject(TObjectKind kind, int value = 0) : TPickAbleObject(kind), Value(value) {}
  std::unique_ptr<TPickAbleObject> NewEmpty() const override { return std::make_unique<TProbeObject>(); }
  void Assign(const TPickAbleObject& source) override {
    TPickAbleObject::Assign(source);
    Value = static_cast<const TProbeObject&>(source).Value;
  }
  void Render() override { ++Rendered; }
  void GetCenter(TVec3f& c, float& r) override {
    c = Center;
    r = 0;
  }
  int Value = 0;
  int Rendered = 0;
  TVec3f Center{};
};

// A concrete container for tests.
class TProbeContainer : public TbaseColl {
 public:
  TProbeContainer() : TbaseColl(std::make_unique<TCollectionGL>()) {}
};

// A group-like owner: a scene object that holds members.
class TProbeGroup : public TPickAbleObject {
 public:
  TProbeGroup() : TPickAbleObject(TObjectKind::Group) {}
};

}  // namespace homara::test
