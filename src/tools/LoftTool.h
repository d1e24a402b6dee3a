// TLoftTool: 导边 (ALoft, mode 20). Pick a path line, then a profile line: a loft sweeps the
// profile along the path and becomes the target, whose profile vertices can then be picked as the
// profile's alignment point.
#pragma once

#include <string>

#include "tools/CaptureAbleTool.h"

namespace homara {

class TLineGL;
class TLoftGL;

class TLoftTool : public TCaptureAbleTool {
 public:
  explicit TLoftTool(TRootGL& root);

  // A primary-selected loft becomes the target; the selection is cleared and vertices, lines and
  // faces are shown while the tool runs.
  void Started() override;
  void Stopping() override;

  // 1 "目标" (the target's name) or, without a target, "路径" (the path's name); 2 the path's
  // name when both exist; 3 the hover object's name, a display item of the status prompt.
  int PropertyCount() override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetStatus(std::string& text) override;

  // Code 31 chooses the hover candidate that the next click can use.
  void OnPick(int code) override;
  void MouseMove(int x, int y) override;
  void LeftPress(int x, int y, std::uint32_t shift) override;
  // Drops the target, else the path; with neither the tool ends.
  void Cancel() override;
  void ObjectLeft(TPickAbleObject& object) override;
  void DrawOverlay() override;

  TLoftGL* Target() const { return target_; }
  TLineGL* Path() const { return path_; }

 private:
  // Whether the click would accept this hover object in the current state.
  bool Acceptable(const TPickAbleObject& object) const;
  TPickAbleObject* Hovered() const;

  TLoftGL* target_ = nullptr;
  TLineGL* path_ = nullptr;
};

}  // namespace homara
