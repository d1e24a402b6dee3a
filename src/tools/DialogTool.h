// TDialogTool: tools that keep a dialog open while they run (colour, texture, model).
#pragma once

#include "tools/CaptureAbleTool.h"

namespace homara {

class TDialogTool : public TCaptureAbleTool {
 public:
  // Clears the selection.
  explicit TDialogTool(TRootGL& root);
  // The dialog's effects on the picture need a full repaint (Dirty bit 2).
  ~TDialogTool() override;

  virtual void OpenDialog() = 0;
  virtual void CloseDialog() = 0;

  // The dialog opens once the concrete tool exists and closes before it goes.
  void Started() override { OpenDialog(); }
  void Stopping() override { CloseDialog(); }

  // Only hover-picks: the selection manager follows the pointer.
  void MouseMove(int x, int y) override;
  void Cancel() override { Finish(); }
};

}  // namespace homara
