// TTransformTool: the tool of the selection command (选择). So far its selection part: hover at
// the pointer and the window or crossing rectangle drawn while the user drags it open.
#pragma once

#include "tools/ModifyTool.h"

namespace homara {

class TTransformTool : public TModifyTool {
 public:
  using TModifyTool::TModifyTool;

  // Hover pick at the pointer (the selection branch of the selection command).
  void MouseMove(int x, int y) override;
  // An open rectangle is abandoned; nothing else steps back, and the selection command never
  // ends itself.
  void Cancel() override;

 protected:
  // Nothing here places points on the working plane, and the next drawing tool would start in
  // the plane of whatever the pointer last crossed while selecting.
  bool HoverLendsPlane() const override { return false; }
  TMat4f CopyStep() const override { return IdentityMatrix(); }
  TTransformMode CopyKind() const override { return TTransformMode::Move; }
};

}  // namespace homara
