// What the modify tools need of the paste tool's clipboard to place transformed copies of the
// selection. The paste tool attaches it to the document when it exists.
#pragma once

#include "foundation/Vectors.h"
#include "scene/BaseObject.h"

namespace homara {

class TClipboardLink {
 public:
  virtual ~TClipboardLink() = default;
  // Puts the current clipboard contents aside (RestoreAside brings them back).
  virtual void SetAside() = 0;
  virtual void CopySelection() = 0;
  // Places the clipboard once with the transform, on top of the previous placement, so that n
  // calls give the copies at 1x, 2x ... nx the step.
  virtual void Place(const TMat4f& step, TTransformMode mode) = 0;
  // Frees the temporary clipboard contents.
  virtual void FreeTemporary() = 0;
  virtual void RestoreAside() = 0;
};

}  // namespace homara
