// TModifyTool: transform tools (move, rotate, scale, mirror and the selection's own transform).
// Adds the copy count and places transformed copies of the selection through the clipboard.
#pragma once

#include "foundation/Vectors.h"
#include "scene/BaseObject.h"
#include "tools/SelectAbleTool.h"

namespace homara {

class TModifyTool : public TSelectAbleTool {
 public:
  explicit TModifyTool(TRootGL& root);
  // The tracer's orthogonal mode returns to the tool-independent setting; its reference point
  // and the snap candidates go.
  ~TModifyTool() override;

  int CopyCount() const { return copyCount_; }
  void SetCopyCount(int count);

  // Code 29 from a click: the solid rules; code 32: a hovered face or line lends its plane to
  // the tracer unless the plane is locked.
  void OnPick(int code) override;

  // Places CopyCount copies of the selection, each one step further. False when there is
  // nothing to place.
  virtual bool ApplyCopies();

  // 1 the name (only with a selection), 2 "复制数量", 3 to 5 the tracer's properties 1 to 3.
  int PropertyCount() override { return 5; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

 protected:
  // The transform of one copy step and its kind (move, rotate, uniform or directional scale,
  // mirror).
  virtual TMat4f CopyStep() const = 0;
  virtual TTransformMode CopyKind() const = 0;
  // Scale tools: directional when the tracer has an axis or a locked plane, else uniform.
  TTransformMode ScaleKind() const;
  // Whether a hovered face or line gives the tracer its plane (code 32).
  virtual bool HoverLendsPlane() const { return true; }

 private:
  int copyCount_ = 0;
};

}  // namespace homara
