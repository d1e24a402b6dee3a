// The document's work manager behind the main window's input seam: events go into its record and
// its Dispatch; the window's gesture calls map one to one.
#pragma once

#include "ui/WorkInput.h"

namespace homara {

class TWorkManager;

class TWorkManagerInput final : public TWorkInput {
 public:
  // The work manager (owned by the document) must outlive the adapter.
  explicit TWorkManagerInput(TWorkManager& work) : work_(work) {}

  void Dispatch(const TWorkEvent& event) override;
  void Record(const TWorkEvent& event) override;
  int Mode() const override;
  void SetMode(int mode) override;
  bool Captured() const override;
  void SetCaptured(bool captured) override;
  void SetIdle(bool idle) override;
  void ResetGesture() override;
  // The document rebuilds its pick buffer after full paints itself; the mark only tells the
  // after-paint hook that a settled wheel or resize wants one.
  void MarkPickingStale() override { stale_ = true; }
  bool PickingStale() const override { return stale_; }
  void RefreshPicking() override { stale_ = false; }
  void CancelTool() override;
  void PointerLeft() override;
  void WalkKey(int key, bool ctrl) override;

 private:
  TWorkManager& work_;
  bool stale_ = false;
};

}  // namespace homara
