// TCaptureAbleTool: tools that react to the object under the pointer; listens to the selection
// manager's picks while it lives.
#pragma once

#include "tools/BaseTool.h"

namespace homara {

class TSelectionLink;

class TCaptureAbleTool : public TBaseTool {
 public:
  // Registers OnPick as the selection manager's pick listener.
  explicit TCaptureAbleTool(TRootGL& root);
  // Unregisters it and clears the hover object.
  ~TCaptureAbleTool() override;

  // Code 32 (hover changed): remember whether a hover object exists, tell the option bar.
  virtual void OnPick(int code);
  bool HasHover() const { return hasHover_; }

 protected:
  TSelectionLink* Selection() const;

 private:
  bool hasHover_ = false;
};

}  // namespace homara
