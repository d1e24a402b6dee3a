// The camera seen through the property protocol, so that the option bar shows and edits its six
// properties in the camera modes like any tool's.
#pragma once

#include "scene/EditAbleObject.h"

namespace homara {

class TCameraGL;

class TCameraEditAble final : public TEditAbleObject {
 public:
  // The camera is not owned and must outlive the adapter.
  explicit TCameraEditAble(TCameraGL& camera) : camera_(camera) {}

  TCameraGL& Camera() const { return camera_; }

  void GetProperty(int index, TPropertyInfo& info) override;
  // Writes through the camera's setters, which ignore what makes no view and clamp the zoom;
  // reading back shows what the camera took.
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  int PropertyCount() override;

 private:
  TCameraGL& camera_;
};

}  // namespace homara
